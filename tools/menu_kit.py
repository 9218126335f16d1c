"""Building blocks of the menu's templates: rect transforms, labels, buttons, badges, popups, and
the writer. Every screen's generator (tools/menu_*.py) draws with these.
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
INK = "#5B3A29"
CREAM = "#FFF4D6"


def rt(size=(0, 0), pos=(0, 0), amin=(0.5, 0.5), amax=None, pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax or amin), "pivot": list(pivot),
            "sizeDelta": list(size), "anchoredPosition": list(pos)}


def fill(inset=0):
    return rt((-2 * inset, -2 * inset), (0, 0), (0, 0), (1, 1))


def node(name, comps=None, children=None, id=None, active=True):
    n = {"name": name}
    if id:
        n["id"] = id
    if not active:
        n["active"] = False
    n["components"] = comps or []
    if children:
        n["children"] = children
    return n


def image(sprite=None, color="#FFFFFF", hits=False):
    c = {"type": "Image", "color": color, "raycastTarget": hits}
    if sprite:
        c["sprite"] = sprite
    return c


def label(text, size=36, color=INK, bold=True, align="Center"):
    return {"type": "Label", "text": text, "fontSize": size, "color": color, "bold": bold, "alignment": align,
            "raycastTarget": False}


def text_node(name, text, size, pos, box, color=INK, id=None, amin=(0.5, 0.5), align="Center", active=True):
    return node(name, [rt(box, pos, amin), label(text, size, color, align=align)], id=id, active=active)


def icon(name, sprite, size, pos, amin=(0.5, 0.5), id=None, active=True, color="#FFFFFF"):
    return node(name, [rt(size, pos, amin), image(sprite, color)], id=id, active=active)


def button(name, id, size, pos, face, caption=None, caption_size=32, icon_sprite=None, amin=(0.5, 0.5), kind="UniButton",
           caption_color=INK, extra=None, active=True, onclick=None):
    children = []
    comps = [rt(size, pos, amin), image(face, hits=True)]
    b = {"type": kind}
    if onclick:
        b["onClick"] = onclick
    comps.append(b)
    if icon_sprite and caption:
        s = min(size[1] - 20, 72)
        children.append(icon("Icon", icon_sprite, (s, s), (14 + s / 2, 0), amin=(0, 0.5)))
        children.append(node("Text", [rt((-(s + 24), 0), ((s + 14) / 2, 0), (0, 0), (1, 1)), label(caption, caption_size, caption_color)]))
    elif icon_sprite:
        s = min(size) - 16
        children.append(icon("Icon", icon_sprite, (s, s), (0, 0)))
    elif caption:
        children.append(node("Text", [fill(6), label(caption, caption_size, caption_color)]))
    if kind == "UniButtonTMP":
        b["text"] = {"ref": f"{id}/Text"}
    children += extra or []
    return node(name, comps, children, id=id, active=active)


def badge(name, id, pos=(-6, -6), active=False):
    # A red dot at a button's top-right corner: something there can be had now.
    return node(name, [rt((30, 30), pos, (1, 1), pivot=(0.5, 0.5)), image("Circle", "#E2403A")], id=id, active=active)


def coin_pill(id, pos, amin=(0, 1)):
    return node("Coins", [rt((230, 70), pos, amin, pivot=(amin[0], 1)), image("PanelDark", "#FFFFFF")], [
        icon("Coin", "Coin", (52, 52), (34, 0), amin=(0, 0.5)),
        node("Text", [rt((-80, 0), (32, 0), (0, 0), (1, 1)), label("0", 34, "#FFD23F")], id=id)])


def popup(name, comp, panel_children, panel_size, template_id, panel_sprite="PanelPlain", extra=None):
    """A popup: its own canvas over the dimmed screen, a panel in the middle."""
    root = node(name, [fill(), {"type": "Canvas", "overrideSorting": True}, comp], [
        node("Dim", [fill(), image(None, "#000000A0", hits=True)]),
        node("Panel", [rt(panel_size, (0, 0)), image(panel_sprite, hits=True)], panel_children, id=f"{template_id}Panel"),
    ] + (extra or []), id=template_id)
    comp["canvas"] = {"ref": template_id}
    return root


def write(rel, data):
    path = os.path.join(ROOT, rel)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, separators=(",", ":"))
        f.write("\n")

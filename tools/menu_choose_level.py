"""The room chooser: a grid of the twelve house rooms, the first always open and one more for every
40 levels played; the menu's level pill opens it. Run through tools/menu_templates.py."""
from menu_kit import CREAM, button, icon, image, label, node, popup, rt, text_node, write

PREFABS = {"popupChooseLevelPrefab": "PopupChooseLevel"}
MENU_REFS = {"btnLevel": {"ref": "btnLevel"}}

ROOMS = 12
LEVELS_PER_ROOM = 40


def room_button(k):
    # Each button names its room in the operation it calls; the popup reads the index from the name.
    onclick = [{"target": {"ref": "chooseLevel"}, "component": "PopupChooseLevel", "operation": f"UseRoom{k}"}]
    children = [text_node("Name", f"房间 {k + 1}", 34, (0, 34), (150, 44), CREAM),
                text_node("English", f"Room {k + 1}", 24, (0, -2), (150, 32), CREAM)]
    if k:
        # The menu's pill shows the level index + 1, so room k opens when it reads 40k + 1.
        children.append(node("Lock", [rt((144, 48), (0, -46)), image("PanelDark")], [
            icon("Icon", "IconLock", (34, 34), (24, 0), amin=(0, 0.5)),
            node("Text", [rt((-50, 0), (20, 0), (0, 0), (1, 1)), label(f"等级 {k * LEVELS_PER_ROOM + 1}", 22, "#FFD23F")])],
            id=f"roomLock{k}"))
    return button(f"Room{k + 1}", f"room{k}", (160, 160), (0, 0), "ButtonBlue", onclick=onclick, extra=children)


def chooser():
    grid = node("Grid", [rt((560, 790), (0, -30)),
                         {"type": "GridLayoutGroup", "cellSize": [160, 160], "spacing": [40, 50],
                          "constraint": "FixedColumnCount", "constraintCount": 3, "childAlignment": "MiddleCenter"}],
                [room_button(k) for k in range(ROOMS)], id="roomGrid")
    children = [text_node("Title", "选择房间 Choose a Room", 44, (0, 470), (520, 60)),
                button("Back", "roomsBack", (84, 84), (-18, -18), "PanelGold", icon_sprite="IconClose", amin=(1, 1)),
                grid]
    comp = {"type": "PopupChooseLevel", "btnBack": {"ref": "roomsBack"}, "gridLayout": {"ref": "roomGrid"},
            "lockeds": [None] + [{"ref": f"roomLock{k}"} for k in range(1, ROOMS)],
            "buttonSelects": [{"ref": f"room{k}"} for k in range(ROOMS)],
            "spriteLock": "ButtonGrey", "spriteNormal": "ButtonBlue"}
    write("templates/popup_choose_level.json", popup("PopupChooseLevel", comp, children, (640, 1060), "chooseLevel"))


def write_all():
    chooser()

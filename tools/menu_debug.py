"""The developer panel (level, coins, unlock all skins) and its menu button, shown only with
Config.isDebug. Run through tools/menu_templates.py."""
from menu_kit import CREAM, INK, button, icon, image, label, node, popup, rt, text_node, write

PREFABS = {"popupDebugPrefab": "PopupDebug"}
MENU_REFS = {"btnDebug": {"ref": "btnDebug"}}


def menu_nodes():
    # Icon-only, with its caption under it; the menu switches it on with Config.isDebug.
    return [button("Debug", "btnDebug", (100, 100), (-74, -260), "PanelPlain", amin=(1, 1), active=False, extra=[
        icon("Icon", "IconHammer", (64, 64), (0, 4)),
        node("Caption", [rt((140, 34), (0, -68)), label("调试 Debug", 24, CREAM)])])]


def field(name, id, caption, y, hint):
    return node(name, [rt((520, 130), (0, y))], [
        text_node("Caption", caption, 30, (0, 40), (520, 44), align="Left"),
        node("Input", [rt((520, 72), (0, -24)), image("PanelDark", "#FFFFFF", hits=True),
                       {"type": "InputField", "characterLimit": 12, "textComponent": {"ref": f"{id}/Text"},
                        "placeholder": {"ref": f"{id}/Hint"}, "caret": {"ref": f"{id}/Caret"}}], [
            node("Text", [rt((-32, 0), (0, 0), (0, 0), (1, 1)), label("", 34, "#FFD23F", align="Left")]),
            node("Hint", [rt((-32, 0), (0, 0), (0, 0), (1, 1)), label(hint, 30, "#FFFFFF80", bold=False, align="Left")]),
            node("Caret", [rt((3, 40), (0, 0)), image(None, "#FFD23F")], active=False)], id=id)])


def panel():
    toggle = node("UnlockSkins", [rt((520, 72), (0, -110)), image(None, "#00000000", hits=True),
                                  {"type": "Toggle", "isOn": False, "graphic": {"ref": "debugSkinsMark"}}], [
        node("Box", [rt((60, 60), (30, 0), (0, 0.5)), image("PanelDark")], [
            icon("Mark", "IconTick", (48, 48), (0, 0), id="debugSkinsMark")]),
        node("Text", [rt((-80, 0), (40, 0), (0, 0), (1, 1)), label("解锁全部皮肤 Unlock all skins", 28, INK, align="Left")])],
        id="debugSkins")
    children = [
        text_node("Title", "调试 Debug", 44, (0, 300), (400, 60)),
        button("Back", "debugBack", (76, 76), (-14, -14), "PanelGold", icon_sprite="IconClose", amin=(1, 1)),
        field("Level", "debugLevel", "等级 (从 0 起) Level index", 170, "0 = 不变 unchanged"),
        field("Coins", "debugCoins", "金币 Coins", 20, "空 = 0  empty = 0"),
        toggle,
        text_node("Error", "", 26, (0, -190), (540, 70), "#C0392B", id="debugError", active=False),
        button("Ok", "debugOk", (220, 90), (0, -280), "ButtonGreen", "好 OK", 36, caption_color="#FFFFFF"),
    ]
    comp = {"type": "PopupDebug", "btnBack": {"ref": "debugBack"}, "btnOk": {"ref": "debugOk"},
            "levelInput": {"ref": "debugLevel"}, "coinInput": {"ref": "debugCoins"},
            "unlockAllSkin": {"ref": "debugSkins"}, "txtError": {"ref": "debugError"}}
    write("templates/popup_debug.json", popup("PopupDebug", comp, children, (600, 700), "debug"))


def write_all():
    panel()

"""The hard-mode screens: the grid of the 60 hard levels and the one-time notice that hard mode is
open. Run through tools/menu_templates.py."""
from menu_kit import INK, button, icon, image, label, node, popup, rt, text_node, write

# One button per hard level, index = hard level; the gameplay scene loads "HardLevel{i + 1}".
HARD_LEVELS = 60
COLUMNS = 6


def grid():
    buttons = []
    for i in range(HARD_LEVELS):
        x, y = (i % COLUMNS) * 104 - 260, 430 - (i // COLUMNS) * 96
        buttons.append(button(f"Level{i + 1}", f"hardLevel{i}", (94, 84), (x, y), "ButtonBlue", str(i + 1), 34,
                              kind="UniButtonTMP", caption_color="#FFFFFF"))
    # What the three looks mean, under the grid.
    legend = [node(f"Key{k}", [rt((200, 44), (x, -530))], [
        node("Swatch", [rt((40, 36), (20, 0), (0, 0.5)), image(sprite)]),
        node("Text", [rt((-50, 0), (25, 0), (0, 0), (1, 1)), label(caption, 24, INK, align="Left")])])
        for k, (x, sprite, caption) in enumerate([(-210, "ButtonGreen", "当前 Current"), (0, "ButtonBlue", "已过 Reached"),
                                                  (210, "ButtonGrey", "锁定 Locked")])]
    children = [text_node("Title", "困难模式 Hard Mode", 44, (0, 535), (520, 60)),
                button("Close", "hardClose", (84, 84), (-18, -18), "PanelGold", icon_sprite="IconClose", amin=(1, 1))] + buttons + legend
    comp = {"type": "PopupHardMode", "btnClose": {"ref": "hardClose"},
            "btnHardLevel": [{"ref": f"hardLevel{i}"} for i in range(HARD_LEVELS)],
            "normalSprite": "ButtonBlue", "currentSprite": "ButtonGreen", "lockedSprite": "ButtonGrey"}
    write("templates/popup_hard_mode.json", popup("PopupHardMode", comp, children, (660, 1180), "hard"))


def notice():
    children = [icon("Skull", "IconSkull", (120, 120), (0, 130)),
                text_node("Text", "困难模式已开启!\nHard mode is open!", 36, (0, 10), (480, 100)),
                text_node("Hint", "60 个更难的关卡\n60 harder levels", 28, (0, -70), (480, 80)),
                button("Back", "notiBack", (76, 76), (-14, -14), "PanelGold", icon_sprite="IconClose", amin=(1, 1)),
                button("Ok", "notiOk", (220, 90), (0, -170), "ButtonGreen", "好 OK", 36, caption_color="#FFFFFF")]
    comp = {"type": "PopupHardModeNoti", "btnBack": {"ref": "notiBack"}, "btnOk": {"ref": "notiOk"}}
    write("templates/popup_hard_mode_noti.json", popup("PopupHardModeNoti", comp, children, (560, 480), "noti"))


def write_all():
    grid()
    notice()

"""The settings screen, the rate-us prompt and the notices (update, message, social invitation, cloud
comparison), and the menu's settings button. tools/menu_templates.py runs write_all() with the other
screens and adds PREFABS, MENU_REFS and menu_nodes() to the menu scene.
"""
from menu_kit import INK, button, fill, icon, image, label, node, popup, rt, text_node, write

PREFABS = {
    "popupSettingPrefab": "PopupSetting",
    "popupRatePrefab": "PopupRate",
    "popupUpdatePrefab": "PopupUpdate",
    "popupNotificationPrefab": "PopupNotification",
    "popupOkNotificationPrefab": "PopupOkNotification",
    "popupOkCloseNotificationPrefab": "PopupOkCloseNotification",
}
MENU_REFS = {"btnSetting": {"ref": "btnSetting"}}

# The knob's centre inside its 140-wide switch, on and off.
KNOB_ON_X, KNOB_OFF_X = 38, -38


def menu_nodes():
    # Top-left slot under the coins: the icon, its caption under it inside the button.
    return [button("Settings", "btnSetting", (100, 100), (74, -150), "PanelPlain", amin=(0, 1), extra=[
        icon("Icon", "IconGear", (50, 50), (0, 20)),
        node("Text", [rt((96, 44), (0, -26)), label("设置\nSettings", 18)])])]


def call(target, component, operation):
    return [{"target": {"ref": target}, "component": component, "operation": operation}]


def close_button(id):
    return button("Close", id, (76, 76), (-14, -14), "PanelGold", icon_sprite="IconClose", amin=(1, 1))


def dont_show_toggle(id, pos):
    """A tick box with its caption: the template starts it off."""
    return node("DontShow", [rt((340, 56), pos), image(None, "#FFFFFF00", hits=True),
                             {"type": "Toggle", "isOn": False, "graphic": {"ref": f"{id}Tick"}}], [
        node("Box", [rt((44, 44), (22, 0), (0, 0.5)), image("PanelPlain")], [
            icon("Tick", "IconTick", (40, 40), (0, 0), id=f"{id}Tick")]),
        node("Text", [rt((-60, 0), (30, 0), (0, 0), (1, 1)), label("不再提醒 Don't ask again", 24, align="Left")])],
        id=id)


# --- Settings ---
def switch_row(name, y, sprite, caption, id):
    knob = f"{id}Knob"
    return [
        icon(f"{name}Icon", sprite, (64, 64), (-220, y)),
        text_node(f"{name}Label", caption, 30, (-60, y), (220, 50), align="Left"),
        button(name, id, (140, 64), (170, y), "SwitchOn", extra=[
            node("On", [rt((70, 40), (-30, 0)), label("开 ON", 20, "#FFFFFF")], id=f"{id}On"),
            node("Off", [rt((70, 40), (30, 0)), label("关 OFF", 20, "#FFFFFF")], id=f"{id}Off", active=False),
            node("Knob", [rt((56, 56), (KNOB_ON_X, 0)), image("KnobOn")], id=knob)]),
    ]


def settings():
    children = [
        text_node("Title", "设置 Settings", 44, (0, 320), (480, 60)),
        close_button("settingBack"),
    ] + switch_row("Sound", 190, "IconSound", "声音 Sound", "settingSound") \
      + switch_row("Music", 80, "IconMusic", "音乐 Music", "settingMusic") \
      + switch_row("Vibration", -30, "IconVibrate", "振动 Vibration", "settingVibrate") + [
        button("Store", "settingStore", (300, 84), (0, -170), "ButtonBlue", "商店 Store", 30, icon_sprite="IconUpdate",
               caption_color="#FFFFFF", onclick=call("settings", "PopupSetting", "OnUpdateButtonPressed")),
        text_node("Version", "版本", 26, (0, -300), (400, 40), id="settingVersion"),
    ]
    # The cloud restore's cover: over the whole screen, taking every touch while it runs.
    cover = node("Block", [fill(), image(None, "#000000A0", hits=True)], [
        text_node("Text", "恢复中… Restoring…", 40, (0, 0), (600, 60), "#FFFFFF")], id="settingBlock", active=False)
    comp = {"type": "PopupSetting", "btnBack": {"ref": "settingBack"}, "btnSound": {"ref": "settingSound"},
            "btnMusic": {"ref": "settingMusic"}, "btnVibration": {"ref": "settingVibrate"}, "block": {"ref": "settingBlock"},
            "txtSoundOn": {"ref": "settingSoundOn"}, "txtSoundOff": {"ref": "settingSoundOff"},
            "txtMusicOn": {"ref": "settingMusicOn"}, "txtMusicOff": {"ref": "settingMusicOff"},
            "txtVibrateOn": {"ref": "settingVibrateOn"}, "txtVibrateOff": {"ref": "settingVibrateOff"},
            "txtVersion": {"ref": "settingVersion"}, "soundHandle": {"ref": "settingSoundKnob"},
            "musicHandle": {"ref": "settingMusicKnob"}, "vibrateHandle": {"ref": "settingVibrateKnob"},
            "spriteOff": "SwitchOff", "spriteOn": "SwitchOn", "ballSpriteOff": "KnobOff", "ballSpriteOn": "KnobOn",
            "rightPosX": KNOB_ON_X, "leftPosX": KNOB_OFF_X, "timeMove": 0.2}
    write("templates/popup_setting.json", popup("PopupSetting", comp, children, (600, 720), "settings", extra=[cover]))


# --- Rate us ---
def rate():
    stars = [icon(f"Star{i}", "IconStar", (76, 76), (-168 + i * 84, 120)) for i in range(5)]
    children = [
        text_node("Title", "喜欢这个游戏吗?\nEnjoying the game?", 38, (0, 235), (520, 110)),
    ] + stars + [
        text_node("Text", "给我们评个五星吧!\nRate us five stars!", 30, (0, 10), (500, 90)),
        dont_show_toggle("rateDontShow", (0, -85)),
        button("Later", "rateBack", (220, 88), (-125, -200), "ButtonGrey", "以后 Later", 30, caption_color="#FFFFFF"),
        button("Rate", "rateOk", (220, 88), (125, -200), "ButtonGreen", "评分 Rate", 30, caption_color="#FFFFFF",
               onclick=call("rate", "PopupRate", "RateUs")),
    ]
    comp = {"type": "PopupRate", "btnBack": {"ref": "rateBack"}, "btnOk": {"ref": "rateOk"},
            "toggleDontShow": {"ref": "rateDontShow"}}
    write("templates/popup_rate.json", popup("PopupRate", comp, children, (600, 600), "rate"))


# --- Update notice ---
def update():
    children = [
        text_node("Title", "新版本 New version", 40, (0, 245), (500, 60)),
        icon("Icon", "IconUpdate", (110, 110), (0, 145)),
        text_node("Text", "", 28, (0, 10), (500, 140), id="updateText"),
        dont_show_toggle("updateDontShow", (0, -100)),
        button("Later", "updateBack", (220, 88), (-125, -205), "ButtonGrey", "以后 Later", 30, caption_color="#FFFFFF"),
        button("Update", "updateOk", (220, 88), (125, -205), "ButtonGreen", "更新 Update", 30, caption_color="#FFFFFF"),
    ]
    comp = {"type": "PopupUpdate", "btnBack": {"ref": "updateBack"}, "btnOk": {"ref": "updateOk"},
            "txtUpdateDescription": {"ref": "updateText"}, "toggleDontShow": {"ref": "updateDontShow"}}
    write("templates/popup_update.json", popup("PopupUpdate", comp, children, (600, 600), "update"))


# --- Message notice ---
def notification():
    children = [
        icon("Icon", "IconInfo", (100, 100), (0, 125)),
        text_node("Text", "", 32, (0, 0), (480, 130), id="noticeText"),
        button("Ok", "noticeOk", (220, 88), (0, -140), "ButtonGreen", "好 OK", 34, caption_color="#FFFFFF"),
    ]
    comp = {"type": "PopupNotification", "txtMessage": {"ref": "noticeText"}, "btnOk": {"ref": "noticeOk"}}
    write("templates/popup_notification.json", popup("PopupNotification", comp, children, (560, 440), "notice"))


# --- Social invitation ---
def ok_notification():
    children = [
        close_button("socialBack"),
        icon("Icon", "IconGroup", (120, 120), (0, 130)),
        text_node("Text", "加入我们的粉丝群!\nJoin our fan group!", 32, (0, -5), (480, 100)),
        button("Join", "socialOk", (240, 88), (0, -140), "ButtonBlue", "加入 Join", 34, caption_color="#FFFFFF"),
    ]
    comp = {"type": "PopupOkNotification", "btnBack": {"ref": "socialBack"}, "btnOk": {"ref": "socialOk"}}
    write("templates/popup_ok_notification.json", popup("PopupOkNotification", comp, children, (560, 460), "social"))


# --- Cloud comparison ---
def ok_close_notification():
    rows = []
    for i, (key, sprite) in enumerate((("Level", "IconStar"), ("Coin", "Coin"), ("TotalSkin", "IconShirt"))):
        y = -20 - i * 70
        rows += [
            text_node(f"{key}Left", "0", 30, (-160, y), (200, 50), id=f"cloud{key}Left"),
            icon(f"{key}Icon", sprite, (48, 48), (0, y)),
            text_node(f"{key}Right", "0", 30, (140, y), (180, 50), id=f"cloud{key}Right"),
            icon(f"{key}Arrow", "ArrowGain", (40, 40), (255, y), id=f"cloud{key}Arrow", active=False),
        ]
    children = [
        text_node("Title", "", 40, (0, 330), (500, 60), id="cloudTitle"),
        close_button("cloudClose"),
        icon("Icon", "IconCloud", (96, 96), (0, 245)),
        text_node("Text", "", 28, (0, 130), (560, 120), id="cloudText"),
        text_node("TitleLeft", "", 28, (-160, 45), (220, 44), "#23508A", id="cloudTitleLeft"),
        text_node("TitleRight", "", 28, (140, 45), (220, 44), "#23508A", id="cloudTitleRight"),
        node("Rule", [rt((520, 4), (0, 18)), image(None, "#5B3A2960")]),
    ] + rows + [
        button("Ok", "cloudOk", (240, 88), (0, -310), "ButtonGreen", "确定 OK", 34, caption_color="#FFFFFF"),
    ]
    comp = {"type": "PopupOkCloseNotification", "txtMessage": {"ref": "cloudText"}, "txtTitle": {"ref": "cloudTitle"},
            "btnOk": {"ref": "cloudOk"}, "btnClose": {"ref": "cloudClose"}, "greenArrow": "ArrowGain",
            "redArrow": "ArrowLoss", "txtLevelLeft": {"ref": "cloudLevelLeft"}, "txtCoinLeft": {"ref": "cloudCoinLeft"},
            "txtTotalSkinLeft": {"ref": "cloudTotalSkinLeft"}, "txtTitleLeft": {"ref": "cloudTitleLeft"},
            "txtLevelRight": {"ref": "cloudLevelRight"}, "arrowLevelRigth": {"ref": "cloudLevelArrow"},
            "txtCoinRight": {"ref": "cloudCoinRight"}, "arrowCoinRigth": {"ref": "cloudCoinArrow"},
            "txtTotalSkinRight": {"ref": "cloudTotalSkinRight"}, "arrowSkinRigth": {"ref": "cloudTotalSkinArrow"},
            "txtTitleRight": {"ref": "cloudTitleRight"}}
    write("templates/popup_ok_close_notification.json",
          popup("PopupOkCloseNotification", comp, children, (640, 780), "cloud"))


def write_all():
    settings()
    rate()
    update()
    notification()
    ok_notification()
    ok_close_notification()

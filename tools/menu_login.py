"""The ranking name and country screens: the login popup (name field, flag, country and the
button to the chooser) and the country chooser (a recycling list of 230 flags over one cell
template kept outside the list's content). Drawn with tools/menu_kit.py; run
tools/menu_templates.py to write them.
"""
from menu_kit import *  # noqa: F401,F403

PREFABS = {"popupLoginPrefab": "PopupLogin", "popupFlagPrefab": "PopupFlag"}
WARN = "#D8342C"


def login():
    field = node("Name", [rt((480, 90), (0, 90)), image("PanelPlain", hits=True),
                          {"type": "InputField", "textComponent": {"ref": "loginName/Text"},
                           "placeholder": {"ref": "loginName/Placeholder"}, "caret": {"ref": "loginName/Caret"},
                           "characterLimit": 16}], [
        # Names are shown as typed: markup in a name never takes effect.
        node("Text", [fill(18), {**label("", 38, INK, bold=False, align="Left"), "richText": False, "wrap": False}]),
        node("Placeholder", [fill(18), label("输入名字 Your name", 34, "#A08C7A", bold=False, align="Left")]),
        node("Caret", [rt((4, 50), (24, 0), (0, 0.5)), image(None, INK)])], id="loginName")
    country = node("Country", [rt((520, 110), (0, -60)), image("PanelDark")], [
        node("Flag", [rt((96, 72), (64, 0), (0, 0.5)), image("flags/US")], id="loginFlag"),
        node("Name", [rt((250, 90), (130, 0), (0, 0.5), pivot=(0, 0.5)), label("United States", 30, CREAM, align="Left")],
             id="loginCountry"),
        button("Change", "loginFlagButton", (120, 80), (-70, 0), "ButtonBlue", "更改\nChange", 24, amin=(1, 0.5),
               caption_color="#FFFFFF")])
    children = [
        text_node("Title", "排行榜名字 Ranking name", 38, (0, 245), (560, 60)),
        button("Back", "loginBack", (76, 76), (-14, -14), "PanelGold", icon_sprite="IconClose", amin=(1, 1)),
        field,
        text_node("Warning", "", 26, (0, 20), (520, 40), WARN, id="loginWarning", active=False),
        country,
        button("Ok", "loginOk", (220, 90), (0, -215), "ButtonGreen", "好 OK", 36, caption_color="#FFFFFF"),
    ]
    comp = {"type": "PopupLogin", "countryCode": "CountryCode", "waringName": {"ref": "loginWarning"},
            "inputName": {"ref": "loginName"}, "countryName": {"ref": "loginCountry"}, "iconCountry": {"ref": "loginFlag"},
            "btnBack": {"ref": "loginBack"}, "btnOk": {"ref": "loginOk"}, "btnFlag": {"ref": "loginFlagButton"}}
    write("templates/popup_login.json", popup("PopupLogin", comp, children, (600, 600), "login"))


def flags():
    # The cell template: a plain button with the flag, the name, the tick and the highlight over all.
    cell = node("Cell", [rt((560, 88), (0, 0), (0.5, 1), pivot=(0.5, 1)), image("PanelPlain", hits=True), {"type": "Button"},
                         {"type": "FlagScrollView", "foreground": {"ref": "flagCell/Highlight"},
                          "imgIconCountry": {"ref": "flagCell/Flag"}, "txtNameCountry": {"ref": "flagCell/Name"},
                          "checkmark": {"ref": "flagCell/Tick"}}], [
        node("Flag", [rt((80, 60), (56, 0), (0, 0.5)), image("flags/US")]),
        node("Name", [rt((360, 80), (110, 0), (0, 0.5), pivot=(0, 0.5)), label("", 28, INK, align="Left")]),
        icon("Tick", "IconTick", (56, 56), (-44, 0), amin=(1, 0.5), active=False),
        node("Highlight", [fill(), image("PanelGold", "#FFFFFF00")])], id="flagCell")
    content = node("Content", [rt((0, 0), (0, 0), (0, 1), (1, 1), pivot=(0.5, 1))], id="flagContent")
    scroll = node("List", [rt((580, 820), (0, 10)), image("PanelDark", "#FFFFFF40", hits=True),
                           {"type": "Scroller", "content": {"ref": "flagContent"}, "viewport": {"ref": "flagViewport"},
                            "prototypeCell": {"ref": "flagCell"}, "movementType": "Unrestricted",
                            "selfInitialize": False},
                           {"type": "FlagScrollController", "scroller": {"ref": "flagList"}, "selfInitialize": True,
                            "countryCode": "CountryCode"}], [
        node("Viewport", [fill(), {"type": "RectMask"}], [content], id="flagViewport"),
        {**cell, "active": False}], id="flagList")
    children = [
        text_node("Title", "选择国家 Country", 42, (0, 500), (500, 60)),
        button("Back", "flagBack", (76, 76), (-14, -14), "PanelGold", icon_sprite="IconClose", amin=(1, 1),
               onclick=[{"target": {"ref": "flag"}, "component": "PopupFlag", "operation": "OnCloseButtonPressed"}]),
        scroll,
        button("Ok", "flagOk", (220, 90), (0, -485), "ButtonGreen", "好 OK", 36, caption_color="#FFFFFF",
               onclick=[{"target": {"ref": "flag"}, "component": "PopupFlag", "operation": "OnOkButtonPresed"}]),
    ]
    comp = {"type": "PopupFlag", "scroller": {"ref": "flagList"}, "container": {"ref": "flagContent"}}
    write("templates/popup_flag.json", popup("PopupFlag", comp, children, (630, 1140), "flag"))


def write_all():
    login()
    flags()

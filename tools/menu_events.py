"""The seasonal events' screens: the Valentine and Lunar New Year popups (currency, a bar of five
milestones, a prize per milestone, the rank button), their top-100 prize popups, and the two event
buttons on the menu's home (hidden while their event is off). Written by tools/menu_templates.py.
"""
from menu_kit import INK, CREAM, button, icon, node, popup, rt, fill, image, label, text_node, write

# The milestones agree with the level's event badges (LevelButtons::kEventTiers).
MILESTONES = [50, 100, 200, 300, 500]
BAR_WIDTH = 560

EVENTS = [
    {"type": "PopupValentine", "key": "PopupValentine", "file": "popup_valentine.json", "id": "valentine",
     "title": "情人节 Valentine", "currency_field": "txtCurrentLetter", "currency": "Love Letter: 0",
     "coin": "IconLoveLetter", "tint": "#F28DB2", "heroes": [38, 39, 40], "princesses": [11, 12],
     "top100": {"key": "PopupValentineTop100", "file": "popup_top100_valentine.json", "princess": 13}},
    {"type": "PopupLunaNewYear", "key": "PopupLunaNewYear", "file": "popup_luna_new_year.json", "id": "lunar",
     "title": "春节 Lunar New Year", "currency_field": "txtCurrentLuckyMoney", "currency": "Lucky Money: 0",
     "coin": "IconLuckyMoney", "tint": "#E2403A", "heroes": [31, 32, 33], "princesses": [7, 8],
     "top100": {"key": "PopupLunarNewYearTop100", "file": "popup_top100_luna_new_year.json", "princess": 9}},
]

PREFABS = {"popupValentinePrefab": "PopupValentine", "popupLunaNewYearPrefab": "PopupLunaNewYear",
           "popupValentineTop100Prefab": "PopupValentineTop100",
           "popupLunarNewYearTop100Prefab": "PopupLunarNewYearTop100"}


def hero_figure(i, pet_skin=None):
    from menu_templates import boss_skin  # noqa: E402 (the skin-shop rule for a hero's look)
    pet = [node("Pet", [rt((46, 46), (30, 62)), {"type": "UiSkeleton", "skeletonData": "PetSkeleton", "initialSkin": pet_skin,
                                                 "startingAnimation": "Idle", "startingLoop": True}])] if pet_skin else []
    return node("Figure", [rt((110, 150), (0, 30)), {"type": "UiSkeleton", "skeletonData": "HeroSkeleton",
                                                     "initialSkin": boss_skin(i), "startingAnimation": "Idle",
                                                     "startingLoop": True}], pet)


def princess_figure(i, size=(110, 150), pos=(0, 30)):
    return node("Figure", [rt(size, pos), {"type": "UiSkeleton", "skeletonData": "HostageSkeleton",
                                           "initialSkin": f"Wife{i}", "startingAnimation": "Win", "startingLoop": True}])


def event_popup(ev):
    p = ev["id"]
    pets = {33: "Lunar", 40: "Vlt"}
    markers, values, cards = [], [], []
    for i, value in enumerate(MILESTONES):
        x = -BAR_WIDTH / 2 + BAR_WIDTH * (i + 1) / 5
        # The marker sits where its part of the bar ends; the one at the bar's end a little inside.
        mx = min(x, BAR_WIDTH / 2 - 24)
        markers.append(node(f"Marker{i}", [rt((58, 58), (mx, 250)), image("IconStarEmpty"), {"type": "MilestonePulse"}],
                            id=f"{p}Marker{i}"))
        values.append(text_node(f"Value{i}", str(value), 28, (mx, 306), (100, 40), id=f"{p}Value{i}"))
        cx = (i - 2) * 124
        kind = "英雄 Hero" if i < 3 else "公主 Princess"
        skin = ev["heroes"][i] if i < 3 else ev["princesses"][i - 3]
        figure = hero_figure(skin, pets.get(skin)) if i < 3 else princess_figure(skin)
        cards.append(node(f"Prize{i}", [rt((118, 400), (cx, -40)), image("PanelDark", "#FFFFFF")], [
            text_node("Kind", kind, 18, (0, 166), (116, 50), CREAM),
            figure,
            node("Cost", [rt((112, 56), (0, -150))], [
                icon("Icon", ev["coin"], (40, 40), (-30, 0)),
                text_node("Text", str(value), 28, (18, 0), (70, 40), CREAM, id=f"{p}Cost{i}")], id=f"{p}CostLabel{i}"),
            button("Claim", f"{p}Claim{i}", (112, 60), (0, -150), "ButtonGreen", "领取 Claim", 20, caption_color="#FFFFFF",
                   active=False)]))
    bar = node("Bar", [rt((BAR_WIDTH, 40), (0, 250)), image("PanelDark")], [
        node("Fill", [fill(6), {"type": "Image", "color": ev["tint"], "raycastTarget": False, "imageType": "Filled",
                                "fillMethod": "Horizontal", "fillOrigin": 0, "fillAmount": 0}], id=f"{p}Fill")])
    children = [
        node("Header", [rt((660, 110), (0, -10), (0.5, 1), pivot=(0.5, 1)), image("PanelPlain", ev["tint"])]),
        text_node("Title", ev["title"], 44, (0, 465), (520, 60), "#FFFFFF"),
        button("Close", f"{p}Close", (76, 76), (-52, -64), "PanelGold", icon_sprite="IconClose", amin=(1, 1)),
        icon("CurrencyIcon", ev["coin"], (56, 56), (-170, 368)),
        node("Currency", [rt((340, 56), (30, 368)), label(ev["currency"], 34, INK, align="Left")], id=f"{p}Currency"),
        bar] + markers + values + cards + [
        button("Rank", f"{p}Rank", (280, 90), (0, -420), "ButtonBlue", "排行 Rank", 32, icon_sprite="IconLaurel",
               caption_color="#FFFFFF"),
        button("Top100", f"{p}Top100", (150, 70), (-235, -420), "ButtonGrey", "前100 Top", 22, caption_color="#FFFFFF",
               active=False),
    ]
    refs = lambda fmt: [{"ref": fmt.format(p=p, i=i)} for i in range(5)]  # noqa: E731
    comp = {"type": ev["type"], "btnClose": {"ref": f"{p}Close"}, ev["currency_field"]: {"ref": f"{p}Currency"},
            "costEvent": refs("{p}Cost{i}"), "progressValues": refs("{p}Value{i}"), "progresImages": refs("{p}Marker{i}"),
            "btnClaims": refs("{p}Claim{i}"), "costLabels": refs("{p}CostLabel{i}"), "eventValue": MILESTONES,
            "progress": {"ref": f"{p}Fill"}, "lockProgresSprite": "IconStarEmpty", "progresSprite": "IconStar",
            "lockClaimSprite": "ButtonGrey", "btnTop100": {"ref": f"{p}Rank"}, "btnDebugTop100": {"ref": f"{p}Top100"}}
    write(f"templates/{ev['file']}", popup(ev["type"], comp, children, (660, 1040), p))


def top100_popup(ev):
    t = ev["top100"]
    p = f"{ev['id']}Top"
    children = [
        node("Header", [rt((560, 100), (0, -10), (0.5, 1), pivot=(0.5, 1)), image("PanelPlain", ev["tint"])]),
        text_node("Title", "前100名奖励 Top 100", 40, (0, 278), (500, 56), "#FFFFFF"),
        icon("Laurel", "IconLaurel", (300, 300), (0, 50)),
        princess_figure(t["princess"], (150, 200), (0, 40)),
        text_node("Text", f"{ev['title']}\n公主 Princess", 30, (0, -138), (480, 80)),
        button("Claim", f"{p}Claim", (240, 90), (0, -258), "ButtonGreen", "领取 Claim", 34, caption_color="#FFFFFF"),
    ]
    comp = {"type": "PopupCollectTop100", "btnClaim": {"ref": f"{p}Claim"}}
    write(f"templates/{t['file']}", popup("PopupCollectTop100", comp, children, (560, 660), p))


def write_all():
    for ev in EVENTS:
        event_popup(ev)
        top100_popup(ev)


MENU_REFS = {}


def menu_nodes():
    def event_button(name, id, y, sprite, caption):
        # Icon and caption inside the face, like the row of screen buttons: the slots are 110 apart.
        return button(name, id, (100, 100), (74, y), "PanelPlain", amin=(0, 1), active=False, extra=[
            icon("Icon", sprite, (50, 50), (0, 18)),
            node("Text", [rt((96, 40), (0, -26)), label(caption, 16)])])
    return [node("Events", [fill(), {"type": "EventMenuButtons", "btnValentine": {"ref": "btnValentine"},
                                     "btnLunarNewYear": {"ref": "btnLunarNewYear"}}], [
        event_button("Valentine", "btnValentine", -260, "IconLoveLetter", "情人节\nValentine"),
        event_button("LunarNewYear", "btnLunarNewYear", -370, "IconLuckyMoney", "春节\nLunar")])]

#!/usr/bin/env python3
"""Writes the menu scene and the menu's popup templates under assets/ (run from the repository
root). The screens repeat one card per castle and per skin, so they are drawn here from a few
helpers instead of by hand; edit this file (or a screen's tools/menu_<screen>.py) and run it again
to change a layout.

    tools/menu_templates.py
"""
import glob
import importlib
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from menu_kit import *  # noqa: E402,F401,F403


def screen_modules():
    """The other screens' generators, tools/menu_<screen>.py. Each has write_all() and may add to the
    menu scene: PREFABS (GamePopup's template fields), MENU_REFS (MenuController's fields) and
    menu_nodes() (nodes under the menu's home, drawn over the room frame's sides)."""
    here = os.path.dirname(os.path.abspath(__file__))
    names = sorted(os.path.basename(f)[:-3] for f in glob.glob(os.path.join(here, "menu_*.py")))
    return [importlib.import_module(n) for n in names if n not in ("menu_kit", "menu_templates")]

# --- Daily reward ---
def daily_reward():
    cells, refs = [], []
    for i in range(6):
        x, y = (i % 3 - 1) * 200, 170 - (i // 3) * 210
        cid = f"dailyCell{i}"
        cells.append(node(f"Day{i + 1}", [rt((186, 196), (x, y)), image("PanelPlain"),
                                          {"type": "RewardItem", "dailyReward": {"ref": "daily"}, "sprSelected": "PanelGold",
                                           "sprHasClaim": "PanelPlain", "gTick": {"ref": f"{cid}/Tick"},
                                           "imgPreview": {"ref": cid}, "dayIndex": i + 1, "txtDay": {"ref": f"{cid}/Day"}}], [
            text_node("Day", f"天 {i + 1}", 30, (0, 70), (170, 40)),
            icon("Coin", "Coin", (72, 72), (0, 4)),
            text_node("Amount", str([100, 200, 300, 400, 500, 600][i]), 32, (0, -64), (170, 40)),
            icon("Tick", "IconTick", (64, 64), (56, 56), active=False)], id=cid))
        refs.append({"ref": cid})
    prizes = []
    skins = ["Boss5/Boss", "Boss27/Boss", "Boss27/Boss"]
    for w in range(3):
        cid = f"dailyCell{6 + w}"
        refs.append({"ref": cid})
        cell = node("Cell", [fill(), image("PanelPlain"),
                             {"type": "RewardItem", "dailyReward": {"ref": "daily"}, "sprSelected": "PanelGold",
                              "sprHasClaim": "PanelPlain", "gTick": {"ref": f"{cid}/Tick"}, "imgPreview": {"ref": cid},
                              "dayIndex": 7, "txtDay": {"ref": f"{cid}/Day"}}], [
            text_node("Day", "天 7", 32, (-190, 50), (200, 44)),
            text_node("Prize", "英雄 Hero", 30, (-190, -10), (220, 40)),
            node("Hero", [rt((150, 170), (150, -4)), {"type": "UiSkeleton", "skeletonData": "HeroSkeleton",
                                                      "initialSkin": skins[w], "startingAnimation": "Idle", "startingLoop": True}]),
            icon("Tick", "IconTick", (64, 64), (260, 60), active=False)], id=cid)
        prizes.append(button(f"Special{w + 1}", f"dailySpecial{w + 1}", (600, 190), (0, -250), None, extra=[cell],
                             active=w == 0))
        prizes[-1]["components"][1]["color"] = "#FFFFFF00"  # the cell is the face
    prizes.append(button("Special4", "dailySpecial4", (600, 190), (0, -250), "PanelPlain", active=False, extra=[
        text_node("Day", "天 7", 32, (-190, 50), (200, 44)),
        icon("Coin", "Coin", (96, 96), (120, 0)),
        text_node("Amount", "1000", 36, (-190, -10), (220, 44))]))
    children = [
        text_node("Title", "每日奖励 Daily Reward", 44, (0, 440), (560, 60)),
        coin_pill("dailyCoins", (24, -80)),
        button("Back", "dailyBack", (84, 84), (-18, -18), "PanelGold", icon_sprite="IconClose", amin=(1, 1)),
    ] + cells + prizes + [
        button("Claim", "dailyClaim", (250, 96), (-140, -410), "ButtonGreen", "领取 Claim", 34, caption_color="#FFFFFF"),
        button("Video", "dailyVideo", (250, 96), (140, -410), "ButtonBlue", "x3", 40, icon_sprite="IconVideo",
               caption_color="#FFFFFF", extra=[text_node("Fetch", "…", 40, (100, 30), (40, 40), "#FFFFFF", id="dailyFetch",
                                                         active=False)]),
    ]
    children[1]["components"][0]["pivot"] = [0, 1]
    comp = {"type": "PopupDailyReward", "btnBack": {"ref": "dailyBack"}, "btnClaim": {"ref": "dailyClaim"},
            "btnClaimByVideo": {"ref": "dailyVideo"}, "btnSpecial": {"ref": "dailySpecial1"},
            "btnSpecial2": {"ref": "dailySpecial2"}, "btnSpecial3": {"ref": "dailySpecial3"},
            "btnSpecial4": {"ref": "dailySpecial4"}, "txtCurrency": {"ref": "dailyCoins"},
            "fetchVideoReward": {"ref": "dailyFetch"}, "rewardItems": refs,
            "valueRewards": [100, 200, 300, 400, 500, 600, 1000], "videoValueCoefficient": 3}
    write("templates/popup_daily_reward.json", popup("PopupDailyReward", comp, children, (660, 1000), "daily"))


# --- Skin shop ---
def hero_catalogue():
    with open(os.path.join(ROOT, "resources", "HeroData.json"), encoding="utf-8") as f:
        return json.load(f)


def boss_skin(i):
    return f"Boss{i - 1 if i in (22, 28, 33, 40) else i}/Boss"


def skin_shop():
    data = hero_catalogue()
    heroes, princesses = data["infos"], data["infoPrincess"]
    cols, cw, ch = 4, 160, 210
    hero_cards, hero_refs, wife_cards, wife_refs = [], [], [], []

    def card(kind, i, x, y, figure, price):
        cid = f"{kind}{i}"
        buy = button("Buy", f"{cid}Buy", (140, 48), (0, -78), "ButtonGreen", extra=[
            node("Price", [fill(), {"type": "CanvasGroup", "blocksRaycasts": False}], [
                icon("Coin", "Coin", (34, 34), (24, 0), amin=(0, 0.5)),
                node("Text", [rt((-50, 0), (20, 0), (0, 0), (1, 1)), label(str(price), 26, "#FFFFFF")])], active=price > 0),
            icon("Video", "IconVideo", (44, 36), (0, 0), active=False),
            icon("Daily", "IconGift", (40, 40), (0, 0), active=False)])
        comp = {"type": "SkinShopItem" if kind == "hero" else "SkinShopPrincessItem", "popupSkin": {"ref": "skins"},
                "skeleton": {"ref": f"{cid}/Figure"}, "btnPurchase": {"ref": f"{cid}Buy"},
                "txtCoinPurchase": {"ref": f"{cid}Buy/Price/Text"}, "effectSelect": {"ref": f"{cid}/Select"}, "index": i}
        if kind == "hero":
            comp["objectVideo"] = {"ref": f"{cid}Buy/Video"}
            comp["objectDailyReward"] = {"ref": f"{cid}Buy/Daily"}
        else:
            comp["lockSprite"] = "ButtonGrey"
        return node(f"{kind.capitalize()}{i}", [rt((cw - 10, ch - 10), (x, y), (0, 1)), image("PanelPlain", hits=True),
                                               {"type": "Button", "onClick": [{"target": {"ref": cid}, "component": comp["type"],
                                                                                "operation": "Click"}]}, comp], [
            node("Select", [rt((cw + 2, ch + 2), (0, 0)), image("PanelGold")], active=False),
            figure, buy], id=cid)

    for i, info in enumerate(heroes):
        x, y = (i % cols) * cw + cw / 2 + 10, -((i // cols) * ch + ch / 2) - 60
        pet = []
        if info.get("hasPet"):
            pet = [node("Pet", [rt((60, 60), (48, 50)), {"type": "UiSkeleton", "skeletonData": "PetSkeleton",
                                                        "initialSkin": info.get("petSkin", "default"), "startingAnimation": "Idle",
                                                        "startingLoop": True, "timeScale": 0}])]
        figure = node("Figure", [rt((110, 130), (0, 20)), {"type": "UiSkeleton", "skeletonData": "HeroSkeleton",
                                                           "initialSkin": boss_skin(i), "startingAnimation": "Idle",
                                                           "startingLoop": True, "timeScale": 0}], pet)
        hero_cards.append(card("hero", i, x, y, figure, info.get("price", 0) if info["typeUnlock"] == "Coin" else 0))
        hero_refs.append({"ref": f"hero{i}"})
    rows = (len(heroes) + cols - 1) // cols
    top = rows * ch + 140
    for i, info in enumerate(princesses):
        x, y = (i % cols) * cw + cw / 2 + 10, -top - ((i // cols) * ch + ch / 2)
        figure = node("Figure", [rt((110, 130), (0, 20)), {"type": "UiSkeleton", "skeletonData": "HostageSkeleton",
                                                           "initialSkin": f"Wife{i}", "startingAnimation": "Idle",
                                                           "startingLoop": True, "timeScale": 0}])
        wife_cards.append(card("wife", i, x, y, figure, info.get("price", 0) if info["typeUnlock"] == "Coin" else 0))
        wife_refs.append({"ref": f"wife{i}"})
    height = top + ((len(princesses) + cols - 1) // cols) * ch + 40
    content = node("Content", [rt((0, height), (0, 0), (0, 1), (1, 1), (0.5, 1))], [
        text_node("Heroes", "英雄 Heroes", 36, (330, -30), (400, 50), amin=(0, 1)),
        text_node("Princesses", "公主 Princesses", 36, (330, -top + 60), (400, 50), amin=(0, 1))] + hero_cards + wife_cards,
        id="skinsContent")
    scroll = node("Scroll", [rt((660, 620), (0, -230)), image("PanelDark", "#FFFFFF40", hits=True),
                             {"type": "ScrollView", "content": {"ref": "skinsContent"}, "viewport": {"ref": "skinsViewport"},
                              "horizontal": False, "vertical": True, "movementType": "Clamped"}], [
        node("Viewport", [fill(), {"type": "RectMask"}], [content], id="skinsViewport")])
    children = [
        text_node("Title", "皮肤 Skins", 46, (0, 545), (400, 64)),
        coin_pill("skinsCoins", (20, -95)),
        button("Back", "skinsBack", (80, 80), (-16, -16), "PanelGold", icon_sprite="IconClose", amin=(1, 1)),
        node("Stage", [rt((640, 300), (0, 260)), image("PanelDark")], [
            node("Preview", [rt((220, 270), (-40, 0)), {"type": "UiSkeleton", "skeletonData": "HeroSkeleton",
                                                        "startingAnimation": "Idle", "startingLoop": True}], id="skinsPreview"),
            node("Pet", [rt((110, 110), (130, 70)), {"type": "UiSkeleton", "skeletonData": "PetSkeleton",
                                                     "startingAnimation": "Idle", "startingLoop": True}], id="skinsPet",
                 active=False)]),
        scroll,
    ]
    comp = {"type": "PopupSkin", "btnBack": {"ref": "skinsBack"}, "txtCurrency": {"ref": "skinsCoins"},
            "skeleton": {"ref": "skinsPreview"}, "pet": {"ref": "skinsPet"}, "skinShopItems": hero_refs,
            "skinShopPrincessItems": wife_refs, "purchaseButtonSprite": "ButtonGreen",
            "purchaseButtonLockSprite": "ButtonGrey", "textPurchaseEnoughColor": "#FFFFFF",
            "textPurhcaseNotEnoughColor": "#FFB0A8"}
    write("templates/popup_skin.json", popup("PopupSkin", comp, children, (690, 1200), "skins"))


# --- Castle ---
MAP_COLOURS = ["#7FB77E", "#C9B27C", "#8FB8D8", "#B48CC8", "#D89A7A", "#9AA4B2"]
MAP_NAMES = ["草原 Meadow", "沙漠 Desert", "冰原 Ice", "魔林 Woods", "火山 Volcano", "天空 Sky"]


def castle():
    maps, pictures, groups, cards = [], [], [], []
    spots = [(-220, 300), (0, 340), (220, 300), (-200, 60), (200, 60), (-110, -170), (110, -170)]
    for m in range(6):
        pics = []
        for p, (x, y) in enumerate(spots):
            cid = m * 7 + p
            pics.append(node(f"Castle{cid}", [rt((170, 170), (x, y)), image("Castle1")], id=f"castlePic{cid}", active=False))
            pictures.append({"ref": f"castlePic{cid}"})
            pics.append(node(f"Plot{cid}", [rt((120, 40), (x, y - 70)), image("Circle", "#00000030")]))
        maps.append(node(f"Map{m}", [fill(), image(None, MAP_COLOURS[m])],
                         [text_node("Name", MAP_NAMES[m], 40, (0, -150), (500, 60), "#FFFFFF", amin=(0.5, 1))] + pics,
                         id=f"castleMap{m}", active=m == 0))
        rows = []
        for p in range(7):
            cid = m * 7 + p
            k = f"castleCard{cid}"
            rows.append(node(f"Card{cid}", [rt((620, 126), (0, 380 - p * 132)), image("PanelPlain"),
                                            {"type": "CastleBuildElement", "idElement": cid, "imgCurrentLevel": {"ref": f"{k}/Now"},
                                             "imgNextLevel": {"ref": f"{k}/Next"}, "imgArrow": {"ref": f"{k}/Arrow"},
                                             "txtCost": {"ref": f"{k}/Info/Cost"}, "txtMax": {"ref": f"{k}/Max"},
                                             "groupInfo": {"ref": f"{k}/Info"}, "btnBuild": {"ref": f"{k}Build"},
                                             "slotStar": [{"ref": f"{k}/Stars/S{s}"} for s in range(5)],
                                             "upgradeSprites": [f"Castle{s}" for s in range(1, 6)],
                                             "positionStart": [-250, 0, 0], "positionMaxLevel": [-250, 0, 0]}], [
                node("Now", [rt((100, 100), (-250, 0)), image("Castle1")]),
                node("Arrow", [rt((40, 34), (-178, 0)), image("IconArrowRight")]),
                node("Next", [rt((84, 84), (-112, 0)), image("Castle2")]),
                node("Stars", [rt((170, 34), (20, 26))], [icon(f"S{s}", "IconStarEmpty", (32, 32), (-68 + s * 34, 0)) for s in range(5)]),
                node("Info", [rt((170, 40), (20, -26))], [icon("Coin", "Coin", (34, 34), (-64, 0)),
                                                         node("Cost", [rt((120, 40), (16, 0)), label("0", 30)])]),
                text_node("Max", "满级 MAX", 30, (20, -26), (170, 40), "#B8860B"),
                button("Build", f"{k}Build", (150, 72), (222, 0), "ButtonGreen", "开发", 30, caption_color="#FFFFFF")],
                id=k))
            cards.append({"ref": k})
        groups.append(node(f"Group{m}", [fill()], rows, id=f"castleGroup{m}", active=m == 0))
    visits, locks, noti = [], [], []
    sel = []
    for m in range(6):
        x, y = (m % 2) * 300 - 150, 180 - (m // 2) * 200
        sel.append(button(f"Visit{m}", f"castleVisit{m}", (260, 160), (x, y), None, MAP_NAMES[m], 32,
                          extra=[badge("Badge", f"castleVisitBadge{m}")]))
        sel[-1]["components"][1]["color"] = MAP_COLOURS[m]
        sel[-1]["components"][1]["sprite"] = "PanelPlain"
        sel.append(node(f"Lock{m}", [rt((260, 160), (x, y)), image("ButtonGrey")], [
            icon("Icon", "IconLock", (64, 64), (0, 18)),
            text_node("Level", f"等级 {[0, 200, 500, 1000, 1500, 2000][m]}", 28, (0, -46), (240, 40), "#FFFFFF")],
            id=f"castleLock{m}", active=False))
        visits.append({"ref": f"castleVisit{m}"})
        locks.append({"ref": f"castleLock{m}"})
        noti.append({"ref": f"castleVisitBadge{m}"})
    children = [
        node("MapContent", [rt((690, 1200), (0, 0))], maps, id="castleMapContent"),
        node("Hammer", [rt((140, 140), (0, 0)), {"type": "UiSkeleton"}], [icon("Icon", "IconHammer", (120, 120), (0, 0))],
             id="castleHammer", active=False),
        icon("Effect", "IconStar", (180, 180), (0, 0), id="castleEffect", active=False),
        icon("Smoke", "Circle", (200, 120), (0, -60), id="castleSmoke", active=False, color="#FFFFFF80"),
        node("Buttons", [fill()], [
            coin_pill("castleCoins", (20, -20)),
            button("Back", "castleBack", (150, 96), (100, 70), "PanelGold", icon_sprite="IconBack", amin=(0, 0)),
            button("Build", "castleBuild", (236, 96), (-20, 70), "ButtonGreen", "建造 Build", 26, icon_sprite="IconHammer",
                   amin=(0.5, 0), caption_color="#FFFFFF", extra=[badge("Badge", "castleBuildBadge")]),
            button("Map", "castleMapButton", (224, 96), (-120, 70), "ButtonBlue", "地图 Map", 26, icon_sprite="IconMap",
                   amin=(1, 0), caption_color="#FFFFFF", extra=[badge("Badge", "castleMapBadge")])], id="castleButtons"),
        node("Board", [fill(), image(None, "#000000A0", hits=True)], [
            node("Sheet", [rt((660, 1060), (0, 20)), image("PanelDark")], [
                text_node("Title", "建造 Build", 40, (0, 485), (400, 56), "#FFFFFF"),
                button("Close", "castleClose", (76, 76), (-14, -14), "PanelGold", icon_sprite="IconClose", amin=(1, 1))]
                + groups)], id="castleBoard", active=False),
        node("Select", [fill(), image(None, "#000000A0", hits=True)], [
            node("Sheet", [rt((640, 760), (0, 0)), image("PanelPlain")],
                 [text_node("Title", "地图 Maps", 40, (0, 330), (400, 56))] + sel)], id="castleSelect", active=False),
    ]
    comp = {"type": "PopupCastle", "btnBack": {"ref": "castleBack"}, "btnCloseBoard": {"ref": "castleClose"},
            "btnBuild": {"ref": "castleBuild"}, "btnMap": {"ref": "castleMapButton"}, "txtCurrency": {"ref": "castleCoins"},
            "hammerSkeleton": {"ref": "castleHammer"}, "effectBuild": {"ref": "castleEffect"},
            "effectsmokehouse": {"ref": "castleSmoke"}, "buildBoard": {"ref": "castleBoard"},
            "groupButton": {"ref": "castleButtons"}, "buildElements": cards, "elements": pictures,
            "maps": [{"ref": f"castleMap{m}"} for m in range(6)], "groupBuildCastle": [{"ref": f"castleGroup{m}"} for m in range(6)],
            "btnVisits": visits, "locks": locks, "notiCastleBuild": {"ref": "castleBuildBadge"},
            "notiCastleMap": {"ref": "castleMapBadge"}, "notiCastleMaps": noti, "mapContent": {"ref": "castleMapContent"},
            "slotStarSprite": "IconStarEmpty", "lightStarSprite": "IconStar", "avaiableButtonBuildSprite": "ButtonGreen",
            "unAvaiableButtonBuildSprite": "ButtonGrey", "upgradeButtonSprite": "ButtonBlue",
            "enoughCostColor": INK, "notEnoughtCostColor": "#C0392B", "selectMap": {"ref": "castleSelect"}}
    write("templates/popup_castle.json", popup("PopupCastle", comp, children, (690, 1200), "castle"))


def merged(modules, attr):
    out = {}
    for m in modules:
        out.update(getattr(m, attr, {}))
    return out


# --- The menu scene ---
# The menu room's scale and centre (canvas units above the middle): under the coins and level bar
# (y 30..100 from the top), over the row of screen buttons (200..350 from the bottom).
ROOM_SCALE = 0.62
ROOM_Y = 128

def menu_scene(modules):
    side = []

    def side_button(name, id, x, sprite, caption, extra=None):
        return button(name, id, (150, 150), (x, 275), "PanelPlain", amin=(0.5, 0), extra=[
            icon("Icon", sprite, (84, 84), (0, 18)),
            node("Text", [rt((150, 40), (0, -50)), label(caption, 26)])] + (extra or []))

    # One row between the room and the start button.
    side.append(side_button("Skins", "btnSkins", -255, "IconShirt", "皮肤 Skins"))
    side.append(side_button("Castle", "btnCastle", -85, "IconCastle", "城堡 Castle", [badge("Badge", "warnCastle")]))
    side.append(side_button("Daily", "btnDaily", 85, "IconGift", "每日 Daily", [badge("Badge", "warnDaily")]))
    side.append(side_button("Hard", "btnHard", 255, "IconSkull", "困难 Hard",
                            [node("Lock", [rt((150, 150), (0, 0)), image("PanelDark")], [
                                icon("Icon", "IconLock", (64, 64), (0, 22)),
                                node("Level", [rt((150, 40), (0, -44)), label("等级 300", 26, "#FFFFFF")])], id="hardLock")]))
    loading = node("Loading", [fill(), image(None, "#1B2838", hits=True), {"type": "EventPopupDone"},
                               {"type": "ClipPlayer", "defaultClip": "Loading", "clips": [
                                   {"name": "Loading", "duration": 0.6, "loop": False,
                                    "events": [{"time": 0.3, "operation": "EventLoadScene"}]}]}],
                   [text_node("Text", "加载中 Loading…", 44, (0, 0), (600, 80), CREAM)], id="loading", active=False)
    scene = {
        "name": "MainMenu",
        "comment": "Drawn by tools/menu_templates.py: the house room in its frame, coins and level, the screens' buttons and the start button.",
        "objects": [
            {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
             "components": [{"type": "Camera", "orthographicSize": 6.4, "backgroundColor": "#3A5A7E"}]},
            {"name": "Notifications", "id": "notifications",
             "components": [{"type": "NotificationHub"},
                            {"type": "NotificationConsole", "title": "Velgard", "message": "Your hero is waiting!",
                             "manager": {"ref": "notifications"}}]},
            node("CanvasRoom", [{"type": "RectTransform"}, {"type": "Canvas", "sortingOrder": 0},
                                {"type": "CanvasScaler", "scaleMode": "ScaleWithScreenSize", "referenceResolution": [720, 1280],
                                 "matchWidthOrHeight": 0.5}], [
                # The room is laid out for the whole screen; the menu shows it scaled between the top
                # bar and the buttons, so nothing of the menu covers it. Nothing else is drawn here:
                # the story intro's outside view is in the world, under every canvas.
                {**node("RoomFrame", [rt((720, 1280), (0, ROOM_Y))], id="menuRoomFrame"), "scale": [ROOM_SCALE, ROOM_SCALE, 1]}],
                 id="canvasRoom"),
            node("MenuCanvas", [{"type": "RectTransform"}, {"type": "Canvas", "sortingOrder": 10},
                                {"type": "CanvasScaler", "scaleMode": "ScaleWithScreenSize", "referenceResolution": [720, 1280],
                                 "matchWidthOrHeight": 0.5}], [
                node("Menu", [fill(), {"type": "MenuController", "btnSkinShop": {"ref": "btnSkins"}, "btnCastle": {"ref": "btnCastle"},
                                       "btnDailyReward": {"ref": "btnDaily"}, "btnHardMode": {"ref": "btnHard"},
                                       "btnStartLevel": {"ref": "btnStart"}, "playAnimLoading": {"ref": "loading"},
                                       "block": {"ref": "block"}, "txtCoin": {"ref": "menuCoins"},
                                       "txtCurrentLevel": {"ref": "menuLevel"}, "warningDailyReward": {"ref": "warnDaily"},
                                       "warningCastle": {"ref": "warnCastle"}, "homeGameObject": {"ref": "home"},
                                       "hardModeSprite": "ButtonBlue", "hardModeSpriteLock": "ButtonGrey",
                                       "hardModeLockLevel": {"ref": "hardLock"}, "hardModeText": {"ref": "btnHard/Text"},
                                       "hardModeTextLockColor": "#5A5A5A",
                                       **merged(modules, "MENU_REFS")}], [
                    node("Home", [fill()], [
                        coin_pill("menuCoins", (24, -30)),
                        node("Level", [rt((260, 70), (-24, -30), (1, 1), pivot=(1, 1)), image("PanelDark", hits=True),
                                       {"type": "UniButton"}], [
                            node("Text", [fill(), label("等级 1", 40, "#FFD23F")], id="menuLevel")], id="btnLevel"),
                        node("Buttons", [fill()], side),
                        button("StartButton", "btnStart", (380, 130), (0, 120), "PanelGold", "开始 Play", 48, icon_sprite="IconPlay",
                               amin=(0.5, 0))] + [n for m in modules if hasattr(m, "menu_nodes") for n in m.menu_nodes()],
                         id="home", active=False),
                    node("Block", [fill(), image(None, "#00000000", hits=True)], id="block", active=False)], id="menu"),
                loading]),
            node("PopupCanvas", [{"type": "RectTransform"}, {"type": "Canvas", "sortingOrder": 20},
                                 {"type": "CanvasScaler", "scaleMode": "ScaleWithScreenSize", "referenceResolution": [720, 1280],
                                  "matchWidthOrHeight": 0.5},
                                 {"type": "GamePopup", "canvas": {"ref": "popupCanvas"}, "canvasRoom": {"ref": "canvasRoom"},
                                  "menuRoomFrame": {"ref": "menuRoomFrame"}, "popupDailyrewardPrefb": "PopupDailyReward", "popupSkinPrefab": "PopupSkin",
                                  "popupCastlePrefab": "PopupCastle", "popupHardModePrefab": "PopupHardMode",
                                  "popupHardModeNotiPrefab": "PopupHardModeNoti", **merged(modules, "PREFABS")}],
                 id="popupCanvas"),
        ]}
    write("scenes/MainMenu.json", scene)


if __name__ == "__main__":
    daily_reward()
    skin_shop()
    castle()
    modules = screen_modules()
    for m in modules:
        m.write_all()
    menu_scene(modules)

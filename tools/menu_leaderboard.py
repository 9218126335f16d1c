"""The ranking screens: the main leaderboard with its world and country tabs, and the two event
rankings (the world view alone), ten rows a page; the menu's leaderboard button.
"""
from menu_kit import INK, CREAM, button, icon, image, label, node, popup, rt, text_node, write

PREFABS = {"popupLeaderboardPrefab": "PopupLeaderboard", "popupRankLunarNewYearPrefab": "PopupRankLunarNewYear",
           "popupRankValentinePrefab": "PopupRankValentine"}
MENU_REFS = {"btnLeaderBoard": {"ref": "btnLeaderBoard"}}

# Ranks 1, 2, 3, other players, the player's own row.
FIVE_COLORS = ["#FFD54F", "#D5DEE3", "#E8B07E", "#FFF4D6", "#A8E6A1"]
ROW_H, ROW_TOP = 72, 250


def row(t, k):
    rid = f"{t}Row{k}"
    y = 4.5 * ROW_H - k * ROW_H  # inside the rows' container
    comp = {"type": "LeaderboardElement", "rank": {"ref": f"{rid}/Rank"}, "countryIcon": {"ref": f"{rid}/Flag"},
            "userName": {"ref": f"{rid}/Name"}, "userLevel": {"ref": f"{rid}/Level"}, "itemImg": {"ref": rid},
            "effect": {"ref": f"{rid}/Crown"}}
    return node(f"Row{k}", [rt((600, ROW_H - 8), (0, y)), image("PanelPlain", FIVE_COLORS[3]), comp], [
        icon("Crown", "IconStar", (30, 30), (22, 0), amin=(0, 0.5), active=False),
        node("Rank", [rt((64, 50), (72, 0), (0, 0.5)), label(str(k + 1), 30)]),
        icon("Flag", "flags/US", (54, 36), (136, 0), amin=(0, 0.5)),
        node("Name", [rt((250, 50), (300, 0), (0, 0.5)), label("", 28, align="Left")]),
        node("Level", [rt((130, 50), (-76, 0), (1, 0.5)), label("", 28, align="Right")]),
    ], id=rid)


def ranking(t, name, title, page_text, tabs):
    rows = [row(t, k) for k in range(10)]
    children = [
        text_node("Title", title, 40, (0, 500), (560, 60)),
        button("Back", f"{t}Back", (80, 80), (-16, -16), "PanelGold", icon_sprite="IconClose", amin=(1, 1)),
        node("Own", [rt((600, 60), (0, 328)), image("PanelDark")], [
            node("Name", [rt((300, 50), (20, 0), (0, 0.5), pivot=(0, 0.5)), label("", 28, CREAM, align="Left")],
                 id=f"{t}Name"),
            node("Rank", [rt((260, 50), (-20, 0), (1, 0.5), pivot=(1, 0.5)), label("", 28, "#FFD23F", align="Right")],
                 id=f"{t}Rank")]),
        node("Rows", [rt((600, 10 * ROW_H), (0, ROW_TOP - 4.5 * ROW_H))], rows, id=f"{t}Rows", active=False),
        node("Fetch", [rt((400, 120), (0, -60))], [
            icon("Icon", "IconStar", (64, 64), (0, 24)),
            text_node("Text", "加载中 Loading…", 30, (0, -34), (400, 44))], id=f"{t}Fetch"),
        node("Warning", [rt((560, 130), (0, -60)), label("", 30, INK)], id=f"{t}Warning", active=False),
        button("BackPage", f"{t}BackPage", (110, 80), (-200, -490), "ButtonBlue", icon_sprite="IconBack", active=False),
        node("Page", [rt((220, 60), (0, -490)), label(page_text, 32)], id=f"{t}Page"),
        button("NextPage", f"{t}NextPage", (110, 80), (200, -490), "ButtonBlue", icon_sprite="IconArrowRight", active=False),
    ]
    comp = {"type": name, "btnBack": {"ref": f"{t}Back"}, "btnNextPage": {"ref": f"{t}NextPage"},
            "btnBackPage": {"ref": f"{t}BackPage"}, "leaderboardContentObj": {"ref": f"{t}Rows"},
            "fetchObj": {"ref": f"{t}Fetch"}, "txtName": {"ref": f"{t}Name"}, "txtRank": {"ref": f"{t}Rank"},
            "txtCurrentPage": {"ref": f"{t}Page"}, "txtWarning": {"ref": f"{t}Warning"},
            "datas": [{"ref": f"{t}Row{k}"} for k in range(10)], "fiveColors": FIVE_COLORS}
    if tabs:
        children += [
            button("World", f"{t}World", (250, 76), (-135, 412), "ButtonBlue", "世界 World", 30, caption_color="#FFFFFF"),
            button("Country", f"{t}Country", (250, 76), (135, 412), "ButtonGrey", "国家 Country", 30, caption_color="#FFFFFF"),
        ]
        comp.update({"btnWorld": {"ref": f"{t}World"}, "btnCountry": {"ref": f"{t}Country"},
                     "txtWorld": {"ref": f"{t}World/Text"}, "txtCountry": {"ref": f"{t}Country/Text"},
                     "worldSelect": "ButtonBlue", "worldDeSelect": "ButtonGrey", "colorUnSelectTab": "#3A3A3A"})
    return popup(name, comp, children, (660, 1120), t)


def write_all():
    write("templates/popup_leaderboard.json", ranking("lb", "PopupLeaderboard", "排行榜 Leaderboard", "页: 1", True))
    write("templates/popup_rank_lunar_new_year.json",
          ranking("lny", "PopupRankLunarNewYear", "春节排名 Lunar New Year", "页: 1", False))
    write("templates/popup_rank_valentine.json",
          ranking("val", "PopupRankValentine", "情人节排名 Valentine", "Page: 1", False))


def menu_nodes():
    # The leaderboard's slot: the home's top-right corner, under the level bar, beside the room.
    return [button("Leaderboard", "btnLeaderBoard", (100, 100), (-74, -150), "PanelPlain", amin=(1, 1), extra=[
        icon("Icon", "IconTrophy", (66, 66), (0, 0)),
        node("Text", [rt((136, 34), (0, -70)), label("排行 Rank", 24, CREAM)])])]

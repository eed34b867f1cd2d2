#!/usr/bin/python3
"""Writes the page of scripts/read-texts from a small run's records and checks what a reader finds on it: the walks in
the order in which a player meets them, each stop's picture and texts with their keys and fillers, the counted texts
filled as a screen filled them, and the keys that no stop showed with the reason."""

import json
import subprocess
import sys
import tempfile
from pathlib import Path

SCRIPT = Path(__file__).resolve().parents[2] / "scripts" / "read-texts"


def text(shown, source="key", bundle="ui", key="", fillers=(), pieces=(), holder="HomeScreen", stem="", counts=(),
         alike=()):
    return {"shown": shown, "source": source, "bundle": bundle if key else "", "key": key, "stem": stem,
            "counts": list(counts), "fillers": [dict(zip(("value", "bundle", "key"), f)) for f in fillers],
            "pieces": [dict(zip(("value", "bundle", "key"), p)) for p in pieces], "path": f"Shell > {holder} > Label",
            "holder": holder, "alike": [dict(zip(("value", "bundle", "key"), a)) for a in alike]}


def line(shown, key, about, fillers):
    """A line that the battle log wrote for the player, as the sweeps record it."""
    return dict(text(shown, bundle="battlelog", key=key, fillers=fillers, holder="BattleLog"),
                path=f"BattleLog > {about}")


def counted(filled, text_at_two):
    return [{"bundle": "ui", "stem": "days", "filled": filled,
             "rows": [{"counts": [1], "key": "days_1", "text": "1 dzień"},
                      {"counts": [2], "key": "days_few", "text": text_at_two}]}]


# A counted text that no stop made, filled as its caller fills it.
STARS = {"bundle": "callouts", "stem": "stars", "filled": "as the game fills it",
         "as": "a hidden opponent", "content": [{"placeholder": 1, "text": "Fluffin", "bundle": "monsters_monsters",
                                                 "key": "title_fluffin"}],
         "rows": [{"counts": [2], "key": "stars_few", "text": "2 gwiazdki dla Fluffin"}]}


# Written as the sweeps write them, whose names sort otherwise than a player meets their places: the test program
# lists the intro before the downloads.
ORDER = ["Everywhere/FirstStartSweep.TheIntro/shape16x9_pl", "Everywhere/FirstStartSweep.TheDownloads/shape16x9_pl",
         "Everywhere/MiniGameSweep.TheTappingGames/shape16x9_pl",
         "Everywhere/ReturningPlayerSweep.EveryScreen/shape16x9_pl"]
CASES = {
    "FirstStartSweep.TheDownloads": {
        "case": "FirstStartSweep.TheDownloads", "whole": True,
        "stops": [{"stop": "downloads", "screenshot": "journey-FirstStartSweep.TheDownloads-01-downloads.png",
                   "texts": []}],
        "made": [], "counted": [],
    },
    "MiniGameSweep.TheTappingGames": {
        "case": "MiniGameSweep.TheTappingGames", "whole": True,
        "stops": [{"stop": "tapping help", "screenshot": "journey-MiniGameSweep.TheTappingGames-01-tapping-help.png",
                   "texts": []}],
        "made": [], "counted": counted("with the counts alone", "2 dni") + [STARS],
    },
    "ReturningPlayerSweep.EveryScreen": {
        "case": "ReturningPlayerSweep.EveryScreen", "whole": False,
        "stops": [{"stop": "shop", "screenshot": "journey-ReturningPlayerSweep.EveryScreen-01-shop.png", "texts": [
            text("Sklep", key="shopTitle", holder="ShopScreen", alike=[("Sklep", "ui", "shopTab")]),
            text("Umiejętności : 4", "joined in code", key="skills", pieces=[("Umiejętności", "ui", "skills")],
                 holder="ShopScreen"),
            text("45%", "made in code", holder="ShopScreen"),
        ]}],
        "made": [{"bundle": "ui", "key": "shopTitle"}, {"bundle": "ui", "key": "loading"}],
        "counted": counted("with the counts alone", "2 dni"),
    },
    "FirstStartSweep.TheIntro": {
        "case": "FirstStartSweep.TheIntro", "whole": True,
        "stops": [
            {"stop": "sign in", "screenshot": "journey-FirstStartSweep.TheIntro-01-sign-in.png", "texts": [
                text("Witaj, Gloomoth!", key="hello", fillers=[("Gloomoth", "monsters_monsters", "title_gloomoth")],
                     holder="StartupSplash"),
            ]},
            {"stop": "home", "screenshot": "journey-FirstStartSweep.TheIntro-02-home.png", "texts": [
                text("Nagroda", key="reward", holder="DailyBonusPopup"),
                text("Witaj, Gloomoth!", key="hello", fillers=[("Gloomoth", "monsters_monsters", "title_gloomoth")]),
                text("2 dni", key="days_few", stem="days", counts=[2], fillers=[("2", "", "")]),
            ], "battleLog": [
                line("Pojawia się dziki Sproutle!", "wildAppears", "opponent",
                     [("Sproutle", "monsters_monsters", "title_sproutle")]),
                line("Gloomoth wykonuje unik!", "dodges", "player",
                     [("Gloomoth", "monsters_monsters", "title_gloomoth")]),
            ], "notifications": [
                dict(text("Dzienny bonus czeka", bundle="notifications", key="title_dailyBonusAvailable"),
                     path="notification 103 (bonus) > title", holder="the device's notification list"),
            ]},
        ],
        "battleLogAfterTheLastStop": [line("Ani Gloomoth, ani Sproutle nie ma przewagi żywiołu.", "elementEqual",
                                           "neutral", [("Gloomoth", "", ""), ("Sproutle", "", "")])],
        "made": [{"bundle": "ui", "key": "hello"}, {"bundle": "generic", "key": "tutorialBubbleWaitForContinue"}],
        "counted": counted("as shown", "2 dni z rzędu"),
        "durations": [{"seconds": 185, "units": 2, "bundle": "ui", "key": "time_MS", "text": "3 min 05 s"}],
    },
}

BUNDLES = {
    "en_US/ui.properties": "hello=Hello, {0}!\nreward=Reward\nshopTitle=Shop\nshopTab=Shop\nskills=Skills\nloading=Loading\n"
                           "days_1=1 day\ndays_X={0} days\nunused=Never seen\ntime_MS={0} min {1} s\n",
    "pl_PL/ui.properties": "hello=Witaj, {0}!\nreward=Nagroda\nshopTitle=Sklep\nshopTab=Sklep\nskills=Umiejętności\n"
                           "loading=Wczytywanie\ndays_1=1 dzień\ndays_X={0} dni\ndays_few={0} dni z rzędu\n",
    "pl_PL/monsters/monsters.properties": "title_gloomoth=Gloomoth\ntitle_sproutle=Sproutle\n"
                                          "title_fluffin=Fluffin\n",
    "pl_PL/battlelog.properties": "wildAppears=Pojawia się dziki {0}!\ndodges={0} wykonuje unik!\n"
                                  "elementEqual=Ani {0}, ani {1} nie ma przewagi żywiołu.\n"
                                  "usesItem={0} używa: {1}.\n"
                                  "healsOther={0} zostaje uleczony o {1}.\n",
    "pl_PL/callouts.properties": "actionPassive=Ta umiejętność działa sama.\n",
    "pl_PL/generic.properties": "tutorialBubbleWaitForContinue=*Gra będzie kontynuowana automatycznie\n",
    "pl_PL/notifications.properties": "title_dailyBonusAvailable=Dzienny bonus czeka\n",
    "pl_PL/news.properties": "title_welcome=Witaj na Orbisie\n",
}


def main():
    with tempfile.TemporaryDirectory() as temporary:
        root = Path(temporary)
        run = root / "pl_PL-16x9"
        (run / "cases").mkdir(parents=True)
        (run / "cases" / "order.txt").write_text("\n".join(ORDER) + "\n", encoding="utf-8")
        for name, record in CASES.items():
            (run / "cases" / f"{name}.json").write_text(json.dumps(record, ensure_ascii=False), encoding="utf-8")
        for name, lines in BUNDLES.items():
            path = root / "content/all/data/locale" / name
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(lines, encoding="utf-8")
        done = subprocess.run([str(SCRIPT), "--lang", "pl", "--shape", "16x9", "--assemble", str(run), "--content",
                               str(root / "content")], capture_output=True, text=True)
        if done.returncode:
            sys.exit(f"read-texts failed:\n{done.stdout}{done.stderr}")
        page = (run / "texts.md").read_text(encoding="utf-8")

    faults = []

    def expect(condition, what):
        if not condition:
            faults.append(what)

    expect(page.startswith("# What a player reads in Polski (pl_PL) at 16:9"), "the title names the language and shape")
    first, returning = page.find("## FirstStartSweep.TheIntro"), page.find("## ReturningPlayerSweep.EveryScreen")
    expect(0 < first < page.find("## FirstStartSweep.TheDownloads") < returning
           < page.find("## MiniGameSweep.TheTappingGames"),
           "the first start comes first, its walks in the program's order, then the returning player's screens, and "
           "they before the mini-games")
    expect(page.find("### 1. sign in") < page.find("### 2. home") < returning, "a walk's stops stand in their order")
    expect("![sign in](shots/journey-FirstStartSweep.TheIntro-01-sign-in.png)" in page, "each stop links its picture")
    expect("| 1 | Witaj, Gloomoth! | `ui/hello` | {0} = Gloomoth (`monsters_monsters/title_gloomoth`) | "
           "Shell > StartupSplash > Label |  |" in page, "a text names its key, its filler and the filler's key")
    expect("| | **DailyBonusPopup** | | | | |" in page.split("### 2. home")[1],
           "the texts of each popup or screen stand under its name")
    expect("| 2 | Witaj, Gloomoth! | `ui/hello` |" in page and "Shell > HomeScreen > Label | 1 |" in page,
           "a text that an earlier stop showed names that stop")
    expect("| 3 | 2 dni | `ui/days_few` (counted `days` at 2) |" in page, "a counted text names its stem and count")
    expect("joined in code from `ui/skills`" in page, "a text joined in code names the bundle texts inside it")
    expect("| 3 | 45% | made in code |" in page, "a text that no bundle made says so")
    stopped = page.split("## ReturningPlayerSweep.EveryScreen")[1].split("###")[0]
    expect("stopped short" in stopped, "a walk that did not end says so")
    expect("| 2 | `days_few` | 2 dni z rzędu |" in page and "| 2 | `days_few` | 2 dni |" not in page,
           "the counted table is the one filled as a screen filled it")
    stars = page.split("### `callouts/stars`, filled as the game fills it")[1].split("###")[0]
    expect("Filled for a hidden opponent: {1} = Fluffin (`monsters_monsters/title_fluffin`)." in stars
           and "| 2 | `stars_few` | 2 gwiazdki dla Fluffin |" in stars,
           "a counted text that no stop made names what fills its other placeholders")
    in_code = page.split("## Texts made or joined in code")[1].split("## Counted texts")[0]
    expect("| 45% | made in code | Shell > ShopScreen > Label | ReturningPlayerSweep.EveryScreen, 1. shop |" in in_code
           and "Umiejętności : 4" in in_code and "Witaj" not in in_code and "| 2 dni" not in in_code,
           "the texts made or joined in code are listed once more together, and no other")
    home = page.split("### 2. home")[1].split("## ")[0]
    expect("The battle log's lines written since the stop before:" in home
           and "| 1 | Pojawia się dziki Sproutle! | `battlelog/wildAppears` | {0} = Sproutle "
               "(`monsters_monsters/title_sproutle`) | opponent |" in home
           and home.find("Pojawia się") < home.find("| 2 | Gloomoth wykonuje unik! | `battlelog/dodges` |"),
           "a stop lists the battle log's lines written before it, in order, with their keys, fillers and sides")
    expect("The notifications that the game scheduled since the stop before" in home
           and "| 1 | Dzienny bonus czeka | `notifications/title_dailyBonusAvailable` |  | "
               "notification 103 (bonus) > title |" in home,
           "a stop lists the notifications that the game scheduled before it, with their keys")
    expect("The battle log's lines written since" not in page.split("### 2. home")[0],
           "a stop before which the log wrote nothing has no list")
    intro = page.split("## FirstStartSweep.TheIntro")[1].split("## FirstStartSweep.TheDownloads")[0]
    expect("The battle log's lines written after the last stop:" in intro
           and "| 1 | Ani Gloomoth, ani Sproutle nie ma przewagi żywiołu. | `battlelog/elementEqual` |" in intro,
           "the lines written after a walk's last stop close the walk")
    unshown = page.split("## Texts that no stop showed")[1]
    for key in ("hello", "reward", "shopTitle", "shopTab", "skills", "title_gloomoth", "title_sproutle", "wildAppears", "dodges",
                "elementEqual", "title_dailyBonusAvailable"):
        expect(f"| `{key}` |" not in unshown, f"{key}, shown or filling a text shown, is not among the unshown")
    expect("| `loading` | Wczytywanie | made, never on show at a stop |" in unshown,
           "a text made but never on show says so, in the language")
    expect("| `tutorialBubbleWaitForContinue` | *Gra będzie kontynuowana automatycznie | made, never on show at a "
           "stop: no slide of the content's tutorials" in unshown,
           "a text made in a control that the content never shows gives the reason after saying so")
    expect("| `unused` | Never seen |  |" in unshown, "a key that the language lacks shows the English")
    expect("| `days_1` | 1 dzień | in the counted table |" in unshown, "a counted form read only in the table says so")
    expect("| `title_fluffin` | Fluffin |" in unshown, "the bundles of sub-folders count")
    expect("| `usesItem` | {0} używa: {1}. | no fight of the walks wrote it |" in unshown,
           "a line that the battle log never wrote stays unshown, and says why")
    expect("| `actionPassive` | Ta umiejętność działa sama. | no slot shows a passive skill" in unshown,
           "a text that no screen can show says why")
    expect("| `healsOther` | {0} zostaje uleczony o {1}. | every heal of the content" in unshown,
           "a line that no fight the game can have writes names its own reason")
    durations = page.split("## Durations")[1].split("## ")[0] if "## Durations" in page else ""
    expect("| 185 | 2 | `ui/time_MS` | 3 min 05 s |" in durations and page.find("## Counted texts")
           < page.find("## Durations") < page.find("## Texts that no stop showed"),
           "the durations that the game writes stand in a table of their own after the counted texts")
    expect("| `time_MS` | {0} min {1} s | in the durations table |" in unshown,
           "a form of a duration read only in that table says so")
    expect("| `title_welcome` | Witaj na Orbisie | no screen of the game shows them |" in unshown,
           "a text of a bundle that no screen shows says so")
    if faults:
        print(page)
        sys.exit("Faults:\n  " + "\n  ".join(faults))
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main()

#!/usr/bin/python3
"""Plants one mistake at a time in the content's data files and tables, and shows that each is noted in one line that
names the source file and the place, and says what is wrong; that the content as it is has none; and that a table
with a mistake writes nothing, where it stopped the build with a trace."""

import copy
import sys
import tempfile
import unittest
from pathlib import Path

CHECKOUT = Path(__file__).resolve().parents[2]
sys.path[:0] = [str(CHECKOUT / "tools" / "content"), str(CHECKOUT / "content" / "game")]

import animations  # noqa: E402
import config  # noqa: E402
import datafiles  # noqa: E402
import sources  # noqa: E402
from mistakes import Mistakes  # noqa: E402
from output import Output  # noqa: E402

DATA = "content/data/xml"


def changed(files, path, old, new):
    """The files with one text of one file changed; the text must be there."""
    assert old.encode() in files[path], (path, old)
    return files | {path: files[path].replace(old.encode(), new.encode(), 1)}


class DataFiles(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        found = Mistakes()
        out = sources.read_all(found)
        assert not found, found.lines()
        cls.files, cls.pictures, cls.texts = out.files_so_far(), out.texture_names(), out.texts()
        cls.textures3d = out.texture3d_names()
        cls.copied = datafiles.copied_files()

    def check(self, files):
        found = Mistakes()
        datafiles.check(files, self.pictures, self.textures3d, self.texts, self.copied, found)
        return found.lines()

    def test_the_content_as_it_is_has_no_mistake(self):
        self.assertEqual(self.check(self.files), [])

    def test_each_planted_mistake_gives_its_line(self):
        common, bonus, achievements = "xml/common.xml", "xml/dailyBonus.xml", "xml/achievements.xml"
        scene = "mk/monsters_new/Tidewyrm.mk"
        cases = {
            "common.xml not well formed": (
                common, "</changeSide>", "</changeSides>",
                f"{DATA}/common.xml, line 4: not well formed XML (mismatched tag)"),
            "dailyBonus.xml not well formed": (
                bonus, 'factor="1.2"/>', 'factor="1.2">',
                f"{DATA}/dailyBonus.xml, line 8: not well formed XML (mismatched tag)"),
            "a lone & in a text": (
                bonus, "<picUrl>hud/icons/icon_gold", "<picUrl>hud & icons",
                f"{DATA}/dailyBonus.xml, line 20: not well formed XML (a character that XML does not allow there: a "
                f"lone & is written &amp;"),
            "a reward naming a monster that does not exist": (
                bonus, 'subtype="Tidewyrm"', 'subtype="Tidewyrn"',
                f"{DATA}/dailyBonus.xml, line 27: <reward> subtype names the monster \"Tidewyrn\", which the build "
                "does not make"),
            "a factor written with a comma": (
                bonus, 'factor="1.2"', 'factor="1,2"',
                f"{DATA}/dailyBonus.xml, line 4: <bonus> factor is \"1,2\", not a number (with a point, not a comma)"),
            "a bonus without its day": (
                bonus, '<bonus day="4">', "<bonus>", f"{DATA}/dailyBonus.xml, line 14: <bonus> has no day"),
            "two achievements with one id": (
                achievements, 'id="reachStars"', 'id="collector"',
                f"{DATA}/achievements.xml, line 9: <achievement> id \"collector\" is there twice, also on line 2"),
            "a picture that the build does not make": (
                bonus, "hud/icons/icon_gold", "hud/icons/icon_golden",
                f"{DATA}/dailyBonus.xml, line 20: <picUrl> names the picture \"hud/icons/icon_golden\""),
            "a whole number with a fraction": (
                "xml/pvp.xml", 'maxSkippable="3"', 'maxSkippable="3.5"',
                f"{DATA}/pvp.xml, line 2: <opponents> maxSkippable is \"3.5\", not a whole number"),
            "an amount drawn from a range without its end": (
                "xml/newPlayer.xml", 'amount="300"', 'amount="300-"',
                f"{DATA}/newPlayer.xml, line 4: <reward> amount is \"300-\", not a whole number or two joined by"),
            "a reward of no kind that the game pays": (
                "xml/newPlayer.xml", 'type="currency" subtype="free"', 'type="coins" subtype="free"',
                f"{DATA}/newPlayer.xml, line 4: <reward> type is \"coins\", not one of currency, functionalItem"),
            "a currency that the game has not": (
                common, 'currency="premium" amount="500"', 'currency="gems" amount="500"',
                f"{DATA}/common.xml, line 3: <price> currency names the currency \"gems\""),
            "a sound that the build does not make": (
                "xml/sounds.xml", ">story_Intro<", ">story_Intra<",
                f"{DATA}/sounds.xml, line 6: <sound> names the sound \"story_Intra\""),
            "an achievement without its title": (
                achievements, 'id="veteran"', 'id="veterans"',
                f"{DATA}/achievements.xml, line 20: <achievement> id \"veterans\" has no text achievements/"
                "title_veterans"),
            "a story's slide without a text": (
                "xml/stories/Rift.xml", '<slide id="2">', '<slide id="3">',
                f"{DATA}/stories/Rift.xml, line 3: <slide> id \"3\" has no text stories/Rift/title_3 or "
                "stories/Rift/description_3"),
            "a story that is only in the overview": (
                "xml/stories/stories.xml", 'id="Rift"', 'id="Rifts"',
                f"{DATA}/stories/stories.xml, line 4: <story> id names the story \"Rifts\""),
            "a tutorial that waits for one that does not exist": (
                "xml/tutorials/tutorials.xml", 'dependsOn="FirstChest"', 'dependsOn="FirstChests"',
                f"{DATA}/tutorials/tutorials.xml, line 7: <tutorial> dependsOn names the tutorial \"FirstChests\""),
            "a condition about a monster that does not exist": (
                "xml/tutorials/Training.xml", "monster:Cindercub|canUpgrade", "monster:Cindercob|canUpgrade",
                f"{DATA}/tutorials/Training.xml, line 10: <showOnlyIf> names the monster \"Cindercob\""),
            "a condition of a kind that the game does not know": (
                "xml/tutorials/FirstFight.xml", "combat:running", "fight:running",
                f"{DATA}/tutorials/FirstFight.xml, line 12: <showOnlyIf> asks about \"fight\", not one of monster"),
            "a story that a tutorial waits for and that does not exist": (
                "xml/tutorials/tutorials.xml", 'value="Intro"', 'value="Intr"',
                f"{DATA}/tutorials/tutorials.xml, line 3: <tutorial> value names the story \"Intr\""),
            "a place of the map that a story waits for and that does not exist": (
                "xml/stories/stories.xml", 'trigger="MAP_DUNGEON_UNLOCKED" value="1_1_1"',
                'trigger="MAP_DUNGEON_UNLOCKED" value="1_1_9"',
                f"{DATA}/stories/stories.xml, line 3: <story> value names the dungeon \"1_1_9\""),
            "a spot that a tutorial's action moves to and that does not exist": (
                "xml/tutorials/Harvest.xml", 'aheadParam="1_1_1"', 'aheadParam="1_9_1"',
                f"{DATA}/tutorials/Harvest.xml, line 3: <actions> aheadParam names the spot \"1_9_1\""),
            "a mini-game that a skill names and that does not exist": (
                "xml/monsterskills/FlameRush.xml", 'miniGame="rapidclicking"', 'miniGame="rapidclick"',
                "content/game/equipment.toml (as xml/monsterskills/FlameRush.xml), line 1: <skill> miniGame names the "
                "game \"rapidclick\""),
            "a shop's goods of no kind": (
                "xml/shop/SmallOrbs.xml", 'type="functionalitem"', 'type="potion"',
                "content/game/economy.toml (as xml/shop/SmallOrbs.xml), line 3: <item> type is \"potion\""),
            "a monster's scene without the node of its body": (
                scene, "geom-body-skin1", "geom-body-skin2",
                "content/game/monsters.toml (as xml/monsters/Tidewyrm.xml): the scene mk/monsters_new/Tidewyrm.mk of "
                "Tidewyrm lacks the node geom-body-skin1, which the fight draws"),
            "a monster's timeline without a label that a tree plays": (
                "assets/properties/monsters/Tidewyrm.properties", '"charge_0_peak"', '"charge_0_top"',
                "the timeline assets/properties/monsters/Tidewyrm.properties of Tidewyrm lacks charge_0_peak, "
                "which the animation trees play"),
            "a projectile's mesh renamed, which a tree plays": (
                "mk/library/projectiles.mk", "orb_fire", "orb_fyre",
                "content/game/animations.py (as assets/animations/bolt_fire.json): a projectile node plays the mesh "
                "\"orb_fire\", which mk/library/projectiles.mk lacks"),
            "an emitter renamed, which a tree plays": (
                "mk/library/emitter_library.json", '"charge_air"', '"charge_aer"',
                "content/game/animations.py (as assets/animations/burst_air.json): a particles node plays the emitter "
                "\"charge_air\", which mk/library/emitter_library.json lacks"),
            "a tree that plays a 2D animation of no sheet": (
                "assets/animations/heal.json", '"animation": "sparkle"', '"animation": "sparkles"',
                "content/game/animations.py (as assets/animations/heal.json): a 2D node plays the animation "
                "\"sparkles\", which the sheet 3d-particles (its 3D textures 3d-particles/NAME/…) lacks"),
        }
        for name, (path, old, new, line) in cases.items():
            with self.subTest(name):
                lines = self.check(changed(self.files, path, old, new))
                self.assertEqual(len(lines), 1, lines)
                self.assertIn(line, lines[0])

    def test_every_mistake_of_a_run_is_listed(self):
        files = changed(self.files, "xml/common.xml", 'payAfter="2"', 'payAfter="two"')
        files = changed(files, "xml/news.xml", "hud/icons/icon_quorbits", "hud/icons/icon_quorbit")
        files = changed(files, "xml/monsterskills/Ember.xml", 'id="bolt_fire"', 'id="bolt_lava"')
        self.assertEqual([line.split(":")[0] for line in self.check(files)], [
            f"{DATA}/common.xml, line 2", f"{DATA}/news.xml, line 2",
            "content/game/equipment.toml (as xml/monsterskills/Ember.xml), line 2"])


class Tables(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tables = {name: config.table(name) for name in config.SCHEMAS}

    def check(self, change):
        tables = copy.deepcopy(self.tables)
        change(tables)
        found = Mistakes()
        self.assertEqual(config.check_tables(tables, found), not found)
        return found.lines()

    def test_the_tables_as_they_are_have_no_mistake(self):
        self.assertEqual(self.check(lambda tables: None), [])

    def test_each_planted_mistake_gives_its_line(self):
        monsters = lambda tables: tables["monsters"]["monster"]  # noqa: E731
        skills = lambda tables: tables["equipment"]["skill"]  # noqa: E731
        stages = lambda tables: tables["world"]["continent"][0]["location"]  # noqa: E731
        cases = {
            "stats with three numbers in place of four": (
                lambda tables: monsters(tables)["Cindercub"].update(stats=[1.1, 1.15, 0.9]),
                "content/game/monsters.toml: monster.Cindercub.stats: has 3 numbers, not 4"),
            "a damage written as text": (
                lambda tables: skills(tables)["Ember"].update(damage="24"),
                "content/game/equipment.toml: skill.Ember.damage: is \"24\", a text, not a number"),
            "a monster's skill that does not exist": (
                lambda tables: monsters(tables)["Stormowl"].update(skill="EyeOfTheStrom"),
                "content/game/monsters.toml: monster.Stormowl.skill: names the skill \"EyeOfTheStrom\", which is no "
                "skill of the tables"),
            "an element that does not exist": (
                lambda tables: monsters(tables)["Zapkit"].update(element="lightning"),
                "content/game/monsters.toml: monster.Zapkit.element: names the element \"lightning\", which is none of "
                "fire, earth, water, air, neutral"),
            "a field that is needed and missing": (
                lambda tables: monsters(tables)["Zapkit"].pop("rarity"),
                "content/game/monsters.toml: monster.Zapkit: has no rarity"),
            "a field missing at the top of a table": (
                lambda tables: tables["economy"].pop("max_level"), "content/game/economy.toml: has no max_level"),
            "a misspelt field that would be left out": (
                lambda tables: skills(tables)["Spark"].update(coolDown=3),
                "content/game/equipment.toml: skill.Spark.coolDown: is no field that the build reads; the fields are"),
            "a shop's goods that are nothing": (
                lambda tables: tables["economy"]["product"]["SmallOrbs"]["items"].update(Convert_Smal=3),
                "content/game/economy.toml: product.SmallOrbs.items.Convert_Smal: names the goods \"Convert_Smal\""),
            "a team member that does not exist": (
                lambda tables: stages(tables)[0].update(teams=["Sproutel:1"]),
                "content/game/world.toml: continent[1].location[1].teams[1]: names Sproutel, which is no monster"),
            "two stages with one number": (
                lambda tables: stages(tables)[1].update(number=1),
                "content/game/world.toml: continent[1].location[2].number: is 1, as in item 1 of the list of the same "
                "kind"),
            "an effect that spawns nothing": (
                lambda tables: tables["impacts"]["drain"][1].update(spawn="draining"),
                "content/game/impacts.toml: drain[2].spawn: names the impact \"draining\""),
            "a whole number with a fraction": (
                lambda tables: tables["economy"].update(max_level=20.5),
                "content/game/economy.toml: max_level: is 20.5, not a whole number"),
            "a talent learnt at a level by nobody": (
                lambda tables: tables["equipment"]["talent"]["Nimble"].pop("access"),
                "content/game/equipment.toml: talent.Nimble: has no access"),
            "a skill and a talent of one name": (
                lambda tables: tables["equipment"]["talent"].update(Spark={"impact": "nimble"}),
                "content/game/equipment.toml: talent.Spark: has the name of skill.Spark"),
        }
        for name, (change, line) in cases.items():
            with self.subTest(name):
                lines = self.check(change)
                self.assertEqual(len(lines), 1, lines)
                self.assertIn(line, lines[0])

    def test_a_table_with_a_mistake_writes_nothing_and_names_it(self):
        cases = {
            "a duplicate monster": (
                "monsters", "[monster.Sproutle]", "[monster.Cindercub]",
                "content/game/monsters.toml, line 16: the monster Cindercub is given twice"),
            "a value given twice": (
                "economy", "player_xp = [0, 20]", "max_level = 5", "content/game/economy.toml, line 4: max_level is "
                "given twice"),
            "a key without its \"=\"": (
                "economy", "max_level = 20", "max_level 20", "content/game/economy.toml, line 3: there is no \"=\" "
                "after the key"),
            "a text that is not closed": (
                "equipment", "honest charge.\"", "honest charge.", "content/game/equipment.toml, line 18: a text is "
                "not closed"),
            "a list that is not closed": (
                "economy", "player_xp = [0, 20]", "player_xp = [0, 20", "content/game/economy.toml, line 5: a list is "
                "not closed"),
            "a mistake of another kind, in the reader's words": (
                "economy", "max_level = 20", "max_level = 20 21", "content/game/economy.toml, line 3: Expected "
                "newline or end of document after a statement (column 16)"),
            "a damage written as text": (
                "equipment", "damage = 24,", "damage = \"24\",", "content/game/equipment.toml: skill.Ember.damage"),
        }
        for name, (table, old, new, line) in cases.items():
            with self.subTest(name), tempfile.TemporaryDirectory() as folder:
                for path in config.TABLES.glob("*.toml"):
                    text = path.read_text(encoding="utf-8")
                    (Path(folder) / path.name).write_text(
                        text.replace(old, new, 1) if path.stem == table else text, encoding="utf-8")
                original, config.TABLES = config.TABLES, Path(folder)
                try:
                    out, found = Output(), Mistakes()
                    config.build(out, found)
                finally:
                    config.TABLES = original
                self.assertEqual(len(found.lines()), 1, found.lines())
                self.assertTrue(found.lines()[0].startswith(line), found.lines())
                self.assertEqual(out.files_so_far(), {})

    def test_a_world_that_names_an_arena_or_a_decoration_without_a_drawing_makes_nothing(self):
        sys.path.append(str(CHECKOUT / "content"))
        from art import map as drawings  # The generators read the tables through the configuration that they import.
        from game import config as shared
        from models import arenas
        world = (shared.TABLES / "world.toml").read_text(encoding="utf-8")
        cases = {
            "an arena": ((drawings, arenas), 'arena = "meadow"', 'arena = "meadw"',
                         "content/game/world.toml: continent[1].location[1].arena: names \"meadw\", which is none of "
                         "canyon, cavern, lagoon, meadow"),
            "a decoration": ((drawings,), 'name = "Drifting Cloud"', 'name = "Drifting Clod"',
                             "content/game/world.toml: continent[1].decoration[2].name: names \"Drifting Clod\""),
        }
        for name, (generators, old, new, line) in cases.items():
            with self.subTest(name), tempfile.TemporaryDirectory() as folder:
                for path in shared.TABLES.glob("*.toml"):
                    (Path(folder) / path.name).write_text(path.read_text(encoding="utf-8"), encoding="utf-8")
                (Path(folder) / "world.toml").write_text(world.replace(old, new, 1), encoding="utf-8")
                original, shared.TABLES = shared.TABLES, Path(folder)
                shared.checked_tables.cache_clear()
                try:
                    out, found = Output(), Mistakes()
                    for generator in generators:
                        generator.build(out, found)
                finally:
                    shared.TABLES = original
                    shared.checked_tables.cache_clear()
                self.assertEqual(len(found.lines()), 1, found.lines())
                self.assertTrue(found.lines()[0].startswith(line), found.lines())
                self.assertEqual(out.files_so_far(), {})

    def test_a_skill_that_plays_no_animation_tree_is_named(self):
        with tempfile.TemporaryDirectory() as folder:
            equipment = Path(folder) / "equipment.toml"
            equipment.write_text(animations.EQUIPMENT.read_text(encoding="utf-8").replace(
                'animation = "bolt"', 'animation = "blot"', 1), encoding="utf-8")
            original, animations.EQUIPMENT = animations.EQUIPMENT, equipment
            try:
                found = Mistakes()
                animations.build(Output(), found)
            finally:
                animations.EQUIPMENT = original
        self.assertEqual(len(found.lines()), 1, found.lines())
        self.assertTrue(found.lines()[0].startswith(
            "content/game/equipment.toml: skill.Ember.animation: names \"blot\", which has no animation tree"))


if __name__ == "__main__":
    unittest.main()

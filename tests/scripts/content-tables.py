#!/usr/bin/python3
"""Runs the content's configuration writers on tiny tables, and shows that a number outside the range that the game's
arithmetic works in, or effect descriptions that spawn one another without end, stop the build with a message that
names the table, the file and the field, that an arena without a node that a fight looks up stops it too, and so
does a picture larger than the game reads."""

import sys
import unittest
from pathlib import Path

CHECKOUT = Path(__file__).resolve().parents[2]
sys.path[:0] = [str(CHECKOUT / "tools" / "content"), str(CHECKOUT / "content" / "game")]

import atlas  # noqa: E402
import config  # noqa: E402
from modelling import gltf  # noqa: E402
from modelling.arena import FIGHT_NODES, check_fight_nodes  # noqa: E402
from output import Output  # noqa: E402
from PIL import Image  # noqa: E402
from raster import Picture, encode  # noqa: E402

LARGEST_INT64 = 2**63 - 1
RATING = {"rating": {"attack": "0.5"}, "mastery": {}}
ECONOMY = {"max_level": 3, "player_xp": [0, 20],
           "monster_level": {"price": [0, 30], "recovery_seconds": [90, 20], "training_points": [0, 10],
                             "training_yield": [4, 2]}}


def skill(**fields):
    return config.skill_node("Ember", {"element": "fire", "animation": "bolt"} | fields, RATING)


def levels(**monster_level):
    economy = ECONOMY | {"monster_level": ECONOMY["monster_level"] | monster_level}
    return lambda out: config.write_levels(out, economy)


class Numbers(unittest.TestCase):
    def write(self, table_file, writer):
        out = config.ConfigOutput(Output())
        out.table_file = table_file
        writer(out)
        return out

    def test_numbers_at_the_edges_of_their_ranges_are_written(self):
        self.write("equipment.toml", lambda out: out.xml("monsterskills/Ember", skill(
            damage=config.MOST_DAMAGE, charges=-1, cooldown=config.INT32_MAX)))
        self.write("economy.toml", lambda out: out.xml("shop/Free", config.node("product", config.node(
            "price", currency="free", amount=-1), buyableAmount=-1)))
        self.write("economy.toml", levels(price=[0, config.INT32_MAX // 3]))

    def test_a_number_outside_its_range_is_refused_with_its_table_file_and_field(self):
        cases = {
            "the largest damage of 64 bits": (
                "equipment.toml", lambda out: out.xml("monsterskills/Ember", skill(damage=LARGEST_INT64)),
                f"content/game/equipment.toml (as xml/monsterskills/Ember.xml): skill damage: is {LARGEST_INT64}, "
                "outside 0 to"),
            "a damage that its factors take past 32 bits": (
                "equipment.toml", lambda out: out.xml("monsterskills/Ember", skill(damage=config.MOST_DAMAGE + 1)),
                "skill damage: is 2097152, outside 0 to 2097151: a hit multiplies it"),
            "a negative damage": (
                "equipment.toml", lambda out: out.xml("monsterskills/Ember", skill(damage=-5)),
                "skill damage: is -5"),
            "charges below none": (
                "equipment.toml", lambda out: out.xml("monsterskills/Ember", skill(charges=-2)),
                "skill maxcharges: is -2, outside -1 to"),
            "a price that the levels take past 32 bits": (
                "economy.toml", levels(price=[0, config.INT32_MAX // 2]),
                "content/game/economy.toml (as xml/level.xml): price amount: is 3221225469"),
            "a chest's minutes past 32 bits of seconds": (
                "economy.toml",
                lambda out: out.xml("chests", config.node("chest", duration=config.INT32_MAX // 60 + 1)),
                "(as xml/chests.xml): chest duration: is 35791395, outside 0 to 35791394: the client counts the time "
                "in seconds"),
            "a reward range whose upper end is too large": (
                "economy.toml", lambda out: out.xml("chests", config.node("chest", config.reward(
                    "currency", "free", [40, 2**32]))),
                "(as xml/chests.xml): reward amount: is 4294967296"),
            "a lasting effect's turns": (
                "impacts.toml", lambda out: out.xml("impacts/burning", config.impact_node([
                    {"id": "burning", "type": "debuff", "turns": 2**40}])),
                "content/game/impacts.toml (as xml/impacts/burning.xml): continuous count: is 1099511627776"),
            "an unending parameter of a formula": (
                "impacts.toml", lambda out: out.xml("impacts/rally", config.impact_node([
                    {"id": "rally", "formula": "SkillBaseDamageModifierAttribute α=inf"}])),
                "(as xml/impacts/rally.xml): param α: is inf"),
            "a number that is no number": (
                "world.toml", lambda out: out.xml("continent_1_1", config.node("stage", unlockLevel=float("nan"))),
                "content/game/world.toml (as xml/continent_1_1.xml): stage unlockLevel: is nan"),
        }
        for name, (table_file, writer, named) in cases.items():
            with self.subTest(name):
                with self.assertRaises(ValueError) as refusal:
                    self.write(table_file, writer)
                self.assertIn(named, str(refusal.exception))

    def test_a_number_out_of_range_is_named_by_the_key_of_the_table_that_gives_it(self):
        # The key is named where one key gives the number; a number given by no key, or by several, is named by the
        # file that the build writes and its field.
        equipment = {"skill": {"Ember": {"damage": -5, "level": -5}, "Spark": {"damage": -5}}}
        cases = {
            "one key": ({"skill": {"Ember": {"damage": -5, "level": 1}}}, "content/game/equipment.toml: "
                        "skill.Ember.damage: is -5, outside 0 to 2097151: a hit multiplies it"),
            "its field among others of the number": ({"skill": {"Ember": {"level": -5, "damage": -5}}},
                                                     "content/game/equipment.toml: skill.Ember.damage: is -5"),
            "its file's name among others of the field": (equipment,
                                                          "content/game/equipment.toml: skill.Ember.damage: is -5"),
            "no key": ({"skill": {"Ember": {"damage": 3}}},
                       "content/game/equipment.toml (as xml/monsterskills/Ember.xml): skill damage: is -5"),
        }
        for name, (table, named) in cases.items():
            with self.subTest(name):
                out = config.ConfigOutput(Output())
                out.table_file, out.tables = "equipment.toml", {"equipment": table}
                with self.assertRaises(ValueError) as refusal:
                    out.xml("monsterskills/Ember", skill(damage=-5))
                self.assertTrue(str(refusal.exception).startswith(named), str(refusal.exception))

    def test_texts_that_merely_hold_digits_are_no_numbers(self):
        self.write("world.toml", lambda out: out.xml("continent_1_1", config.node(
            "stage", config.node("sorting", text="(g_r == 0) * 0.5 + rand / 3"), id="1_1_1", skyBox="3d-skybox/1")))


class SpawnCycles(unittest.TestCase):
    def write(self, impacts):
        config.write_impacts(config.ConfigOutput(Output()), impacts)

    def test_descriptions_that_spawn_others_without_returning_are_written(self):
        # Two paths lead to the same description, which is no cycle.
        self.write({"r": [{"id": "r", "spawn": "a"}, {"id": "r2", "spawn": "b"}], "a": [{"id": "a", "spawn": "b"}],
                    "b": [{"id": "b", "spawn": "gone"}], "c": ["r"]})

    def test_a_description_that_spawns_itself_is_refused_with_the_cycle(self):
        cases = {
            "directly": ({"a": [{"id": "a", "spawn": "a"}]}, "a -> a"),
            "through others": ({"r": [{"id": "r", "spawn": "a"}], "a": [{"id": "a", "spawn": "b"}],
                                "b": [{"id": "b", "spawn": "a"}]}, "a -> b -> a"),
            "through the effects of another description that it takes in": (
                {"loop": ["echo"], "echo": [{"id": "echo", "spawn": "loop"}]}, "loop -> loop"),
        }
        for name, (impacts, cycle) in cases.items():
            with self.subTest(name):
                with self.assertRaises(ValueError) as refusal:
                    self.write(impacts)
                self.assertIn(f"impacts.toml: {cycle.split()[0]} spawns itself", str(refusal.exception))
                self.assertIn(cycle, str(refusal.exception))


class ArenaNodes(unittest.TestCase):
    @staticmethod
    def scene(names):
        """A scene with these nodes, the second side's slot below another group, as an arena may hold it."""
        scene = gltf.Scene()
        props = scene.node("props")
        lens = scene.add("cameras", {"type": "perspective", "perspective": {"yfov": 0.7, "znear": 0.1}})
        for name in names:
            if name.startswith("Camera_"):
                scene.node(name, camera=lens)
            else:
                scene.node(name, parent=props if name == "player_1" else None)
        return scene.to_bytes()

    def test_an_arena_with_every_node_that_a_fight_looks_up_is_written(self):
        check_fight_nodes("mk/worlds/stage_1_1_1.mk", self.scene(FIGHT_NODES))

    def test_an_arena_without_one_is_refused_with_its_file_and_the_nodes_it_lacks(self):
        cases = {"a side's slot": ["player_0"], "the other side's slot": ["player_1"],
                 "a camera": ["Camera_START"], "every one": list(FIGHT_NODES)}
        for name, lacking in cases.items():
            with self.subTest(name):
                with self.assertRaises(ValueError) as refusal:
                    check_fight_nodes("mk/worlds/boss_1_1_1.mk",
                                      self.scene([node for node in FIGHT_NODES if node not in lacking]))
                self.assertIn(f"mk/worlds/boss_1_1_1.mk lacks {', '.join(lacking)}", str(refusal.exception))


class PictureSizes(unittest.TestCase):
    @staticmethod
    def picture(width, height):
        return Picture(Image.new("RGBA", (width, height), "#369"))

    def test_a_picture_that_fills_a_page_with_its_border_is_packed(self):
        inner = atlas.PAGE_SIZE - 2 * atlas.BORDER
        [(size, _, _)] = atlas.pack("map", {"map/plan": self.picture(inner, 8)}, 1)
        self.assertEqual(size, [atlas.PAGE_SIZE, 12])
        Output().file("assets/clips/water.png", encode(Image.new("RGBA", (atlas.PAGE_SIZE, atlas.PAGE_SIZE))))

    def test_a_larger_one_is_refused_with_its_name(self):
        inner = atlas.PAGE_SIZE - 2 * atlas.BORDER
        cases = {
            "a picture one pixel too wide for a page": (
                lambda: atlas.pack("map", {"map/plan": self.picture(inner + 1, 8)}, 1),
                "map: map/plan is 2049 x 12 pixels with its border, more than a page of 2048"),
            "one that its scale takes past a page": (
                lambda: atlas.pack("hud", {"hud/sky": self.picture(8, inner // 2 + 1)}, 2),
                "hud: hud/sky is 20 x 2050 pixels"),
            "a drawing whose points are more pixels than a page holds": (
                lambda: Output().sprite("hud/wide", 682.4, 10, ""),
                "hud/wide is 682.4 x 10 points, 2051 x 34 pixels with its border, more than a page of 2048"),
            "a picture file": (
                lambda: Output().file("assets/clips/water.png", encode(Image.new("RGBA", (2049, 1)))),
                "assets/clips/water.png is 2049 x 1 pixels, more than the 2048 a side that the game reads"),
            "a texture page file": (
                lambda: Output().file("assets/x/sky-1.atf", atlas.texture_page(
                    (8192, 8192), encode(Image.new("1", (8192, 8192))), 1)),
                "assets/x/sky-1.atf is 8192 x 8192 pixels"),
        }
        for name, (write, named) in cases.items():
            with self.subTest(name):
                with self.assertRaises(ValueError) as refusal:
                    write()
                self.assertIn(named, str(refusal.exception))


if __name__ == "__main__":
    unittest.main()

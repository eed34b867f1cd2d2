#!/usr/bin/python3
"""Shows that the pack list gives every file one pack and the package what the game reads before any download, that
a changed pack's version is newer than any that it had, that the content's workers follow the build's job count, and,
on a copy of the content, that a build lists every mistake of a run and that one killed midway leaves the last good
output."""

import hashlib
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest
from pathlib import Path
from unittest import mock

CHECKOUT = Path(__file__).resolve().parents[2]
sys.path[:0] = [str(CHECKOUT / "tools" / "content")]

import cache  # noqa: E402
import packs  # noqa: E402
from mistakes import Mistakes  # noqa: E402
from PIL import Image  # noqa: E402

# One file for each of the package's patterns, as a build makes them.
STARTUP = {pattern.replace("*", "1x"): b"start" for pattern in packs.BEFORE_ANY_DOWNLOAD}
FILES = STARTUP | {"mk/worlds/stage_1_1_2.mk": b"2", "mk/worlds/stage_1_2_1.mk": b"3",
                   "assets/android/2x/map_1_2-1.atf": b"4", "xml/dailyBonus.xml": b"5"}
LIST = f"""# Where each file goes.
package {" ".join(STARTUP)}
bootstrap *

core mk/worlds/stage_1_1_[2-4].mk
continent_1_2 mk/worlds/*_1_2_* assets/*/map_1_2-*
"""


class PackList(unittest.TestCase):
    def share(self, text, files=FILES):
        mistakes = Mistakes()
        shares = packs.share_out(files, mistakes, text)
        return shares, mistakes.lines()

    def test_each_file_goes_to_the_one_pack_that_names_it_and_the_rest_to_the_pack_for_every_other_file(self):
        shares, mistakes = self.share(LIST)
        self.assertEqual(mistakes, [])
        self.assertEqual(shares[packs.PACKAGE], STARTUP)
        self.assertEqual({key: set(files) for key, files in shares.items() if key != packs.PACKAGE}, {
            "core": {"mk/worlds/stage_1_1_2.mk"}, "continent_1_2": {"mk/worlds/stage_1_2_1.mk"},
            "continent_1_2_android_2x": {"assets/android/2x/map_1_2-1.atf"}, "bootstrap": {"xml/dailyBonus.xml"}})

    def test_a_mistake_of_the_list_is_named_with_its_line(self):
        music = "sounds/ambient_app_loading.mp3"
        cases = {
            "a pack's name alone": (LIST + "core\n", FILES, [
                "content/packs.txt, line 7: the pack core names no file; a line gives a pack and its patterns, and "
                "'core *' would give it every file"]),
            "a pattern that matches nothing": (LIST.replace("[2-4].mk", "[2-4].mk mk/wolds/*"), FILES, [
                "content/packs.txt, line 5: mk/wolds/* matches no file"]),
            "a file that two packs name": (LIST + "continent_1_1 mk/worlds/stage_*\n", FILES, [
                "content/packs.txt, lines 5 and 7: mk/worlds/stage_1_1_2.mk matched by mk/worlds/stage_1_1_[2-4].mk "
                "(core, line 5) and by mk/worlds/stage_* (continent_1_1, line 7); a file belongs to one pack",
                "content/packs.txt, lines 6 and 7: mk/worlds/stage_1_2_1.mk matched by"]),
            "a typo that moves the loading music into a pack": (
                LIST.replace(music, "sounds/ambient_app_loadng.mp3"), FILES, [
                    "content/packs.txt, line 2: sounds/ambient_app_loadng.mp3 matches no file",
                    f"content/packs.txt: {music} is in the pack bootstrap, but the game reads it before any download: "
                    f"it belongs to the package"]),
            "a start-up file that the content does not make": (
                LIST.replace("sounds/fx_app_start.mp3 ", ""),
                {path: content for path, content in FILES.items() if path != "sounds/fx_app_start.mp3"}, [
                    "content/packs.txt: the content makes no sounds/fx_app_start.mp3, which the game reads before any "
                    "download"]),
            "a pattern beside the one for every other file": (
                LIST.replace("bootstrap *", "bootstrap * xml/dailyBonus.xml"), FILES, [
                "content/packs.txt, line 3: '*' stands alone on its line"]),
            "two packs for every other file": (LIST + "core *\n", FILES, [
                "content/packs.txt, line 7: a second pack for every other file, after bootstrap on line 3"]),
            "no pack for every other file": (LIST.replace("bootstrap *\n", ""), FILES, [
                "content/packs.txt: xml/dailyBonus.xml is in no pack"]),
            "a pack of a name that the game does not keep": (LIST + "extras xml/dailyBonus.xml\n", FILES, [
                "content/packs.txt, line 7: extras is no name of a pack that the game keeps: a pack is named package, "
                "or bootstrap, core or continent, alone or followed by \"_\" and letters, digits or \"-\", as "
                "continent_1_2"]),
            "a pack's name with a point": (LIST.replace("continent_1_2 ", "continent_1.2 "), FILES, [
                "content/packs.txt, line 6: continent_1.2 is no name of a pack that the game keeps"]),
            "no pack for every other file, which leaves many out": (
                LIST.replace("bootstrap *\n", ""), FILES | {"xml/news.xml": b"6", "xml/pvp.xml": b"7"}, [
                    "content/packs.txt: xml/dailyBonus.xml and 2 more are in no pack; add a pattern for them, or a "
                    "line '<pack> *'"]),
        }
        for name, (text, files, expected) in cases.items():
            with self.subTest(name):
                _, mistakes = self.share(text, files)
                self.assertEqual(len(mistakes), len(expected), mistakes)
                for line, start in zip(mistakes, expected):
                    self.assertTrue(line.startswith(start), f"{line!r} does not start with {start!r}")


class Versions(unittest.TestCase):
    def builds(self, steps):
        """Runs builds one after another, each from (the content's commit time, {pack: its one file}), and returns the
        versions of each build's index."""
        tree, had, indexes = {}, {}, []
        for committed, contents in steps:
            shares = {key: {f"{key}.txt": content.encode()} for key, content in contents.items()}
            with mock.patch.object(packs, "_committed_version", lambda: committed):
                tree, had = packs.server_tree(shares, tree.get, had)
            indexes.append(packs.read_versions(tree[packs.INDEX].decode()))
        return indexes

    def test_a_changed_pack_is_newer_than_every_version_that_it_had_and_an_unchanged_one_keeps_its_own(self):
        early, late = "20261230225717", "20261230225730"
        cases = {
            "content unchanged": ([(early, {"core": "a"}), (late, {"core": "a"})], [early, early]),
            "changed at a later commit": ([(early, {"core": "a"}), (late, {"core": "b"})], [early, late]),
            "changed without a commit": ([(early, {"core": "a"}), (early, {"core": "b"}), (early, {"core": "c"})],
                                         [early, "20261230225718", "20261230225719"]),
            "built from an older commit": ([(late, {"core": "a"}), (early, {"core": "b"})], [late, "20261230225731"]),
            "back to what it held before": ([(early, {"core": "a"}), (early, {"core": "b"}), (early, {"core": "a"})],
                                            [early, "20261230225718", "20261230225719"]),
            "left out by a mistake, and back once mended from an older commit": (
                [(late, {"core": "a", "bootstrap": "texts"}), (late, {"core": "a"}),
                 (early, {"core": "a", "bootstrap": "newer texts"})], [late, late, "20261230225731"]),
        }
        for name, (steps, expected) in cases.items():
            with self.subTest(name):
                pack = "bootstrap" if "bootstrap" in steps[0][1] else "core"
                versions = [index.get(pack) for index in self.builds(steps)]
                if pack == "bootstrap":
                    self.assertEqual([versions[0], versions[2]], [expected[0], expected[2]])
                    self.assertIsNone(versions[1])
                else:
                    self.assertEqual(versions, expected)
                self.assertTrue(all(re.fullmatch(r"\d{14}", version) for version in filter(None, versions)))


class Workers(unittest.TestCase):
    def test_the_workers_follow_the_job_count_that_the_build_was_started_with(self):
        if not shutil.which("ninja"):
            self.skipTest("no ninja")
        with tempfile.TemporaryDirectory() as folder:
            script = Path(folder) / "workers.py"
            script.write_text(f"import sys\nsys.path.insert(0, {str(CHECKOUT / 'tools' / 'content')!r})\n"
                              "import cache\nprint('workers', cache.workers())\n")
            (Path(folder) / "build.ninja").write_text(f"rule count\n  command = {sys.executable} {script}\n"
                                                      "build counted: count\n")
            for jobs in (1, 2):
                with self.subTest(jobs=jobs):
                    done = subprocess.run(["ninja", "-C", folder, f"-j{jobs}", "counted"], capture_output=True,
                                          text=True, check=True)
                    self.assertIn(f"workers {min(jobs, os.cpu_count())}\n", done.stdout)


def snapshot(folder):
    """{tree/path: digest} of what a reader sees through the output's trees."""
    found = {}
    for tree in ("all", "package", "server"):
        for path in sorted((folder / tree).rglob("*")):
            if path.is_file():
                found[str(path.relative_to(folder))] = hashlib.md5(path.read_bytes()).hexdigest()
    return found


def part(found, tree):
    """The files of one tree of a snapshot."""
    return {path: digest for path, digest in found.items() if path.startswith(f"{tree}/")}


def copy_checkout(folder):
    """Copies the content and the build's code, which builds as the checkout's and shares its cache."""
    for part in ("content", "tools/content"):
        shutil.copytree(CHECKOUT / part, folder / part, ignore=shutil.ignore_patterns("__pycache__"))


def build_command(folder, out):
    return ["env", "OPENBLAS_NUM_THREADS=1", "/usr/bin/python3", str(folder / "tools/content/build.py"), str(out)]


class Build(unittest.TestCase):
    """Builds a copy of the content, which the build's cache makes quick once a build of the checkout has run."""

    @classmethod
    def setUpClass(cls):
        cls.first = Path(tempfile.mkdtemp(prefix="content-build-"))
        copy_checkout(cls.first)
        built = subprocess.run(build_command(cls.first, cls.first / "out"), capture_output=True, text=True)
        if built.returncode:
            raise AssertionError(f"the checkout's content does not build:\n{built.stderr}")
        cls.good = snapshot(cls.first / "out")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.first)

    def setUp(self):
        """A copy of the content and of the output that it was built into."""
        self.folder = Path(tempfile.mkdtemp(prefix="content-build-"))
        self.addCleanup(shutil.rmtree, self.folder)
        copy_checkout(self.folder)
        self.content = self.folder / "content"
        self.out = self.folder / "out"
        shutil.copytree(self.first / "out", self.out, symlinks=True, copy_function=os.link)

    def build(self):
        done = subprocess.run(build_command(self.folder, self.out), capture_output=True, text=True)
        return done.returncode, done.stderr

    def edit(self, path, old, new):
        file = self.content / path
        text = file.read_text()
        self.assertIn(old, text, path)
        file.write_text(text.replace(old, new, 1))

    def test_a_mistake_in_each_of_seven_files_of_seven_kinds_is_listed_in_one_run_and_nothing_is_written(self):
        self.edit("texts/shop.txt", "buyAmount = x{0} | x{0} |", "buyAmount = x{0} |")
        self.edit("packs.txt", "\ncore locale", "\ncore\ncore locale")
        self.edit("game/equipment.toml", "damage = 20,", "damage = 99999999999,")
        (self.content / "data/xml/monsters").write_text("<monster/>")
        Image.new("RGB", (4096, 8)).save(self.content / "data/wide.png")
        (self.content / "data/sounds").mkdir()
        (self.content / "data/sounds/chime.mp3").write_text("a chime, to be recorded")
        self.edit("data/xml/dailyBonus.xml", "</", "<")
        lone = (self.content / "packs.txt").read_text().splitlines().index("core") + 1
        buy = next(number for number, line in enumerate((self.content / "texts/shop.txt").read_text().splitlines(), 1)
                   if line.startswith("buyAmount ="))
        status, told = self.build()
        lines = told.splitlines()
        self.assertEqual(status, 1, told)
        self.assertNotIn("Traceback", told)
        self.assertEqual(lines[-1], "The content has 7 mistakes; nothing was written.", told)
        for named in (r"^content/data/wide\.png: wide\.png is 4096 x 8 pixels",
                      rf"^content/texts/shop\.txt, line {buy}: ui/buyAmount",
                      r"^content/data/sounds/chime\.mp3: holds text",
                      r"^content/data/xml/dailyBonus\.xml, line \d+: not well formed",
                      r"^content/game/equipment\.toml: skill\.Tackle\.damage: is 99999999999, outside 0 to 2097151: ",
                      r"^content/data/xml/monsters: this file has the name of a folder that the build also makes",
                      rf"^content/packs\.txt, line {lone}: the pack core names no file"):
            self.assertEqual(len([line for line in lines if re.search(named, line)]), 1, f"{named!r} in\n{told}")
        self.assertEqual(snapshot(self.out), self.good)

    def test_a_build_killed_midway_leaves_the_last_good_output(self):
        # Enough new files that the writing takes a while, and a changed text that the package holds.
        noise = random.Random(5)
        (self.content / "data/filler").mkdir()
        for number in range(60):
            (self.content / f"data/filler/{number}.txt").write_text(noise.randbytes(50_000).hex())
        self.edit("texts/generic.txt", "[generic]", "[generic]\nfiller = F | F | F | F | F | F | F | F | F | F")

        # Killed while it reads the sources, and at moments after it has begun to write the new output aside.
        found = {}
        for moment in ("reading", 0, 0.2, 0.5):
            if found and found[list(found)[-1]] != self.good:
                shutil.rmtree(self.out)
                shutil.copytree(self.first / "out", self.out, symlinks=True, copy_function=os.link)
            aside = set(os.listdir(self.out / ".made"))
            build = subprocess.Popen(build_command(self.folder, self.out), stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL)
            if moment == "reading":
                time.sleep(0.5)
            else:
                while build.poll() is None and set(os.listdir(self.out / ".made")) == aside:
                    time.sleep(0.005)
                time.sleep(moment)
            build.send_signal(signal.SIGKILL)
            build.wait()
            found[moment] = snapshot(self.out)
        self.assertEqual(self.build(), (0, ""))
        new = snapshot(self.out)
        self.assertNotEqual(new, self.good)
        self.assertEqual(len(os.listdir(self.out / ".made")), 1)
        for moment, output in found.items():
            trees = {tree: "the new build" if part(output, tree) == part(new, tree) else
                     "the last build" if part(output, tree) == part(self.good, tree) else "neither"
                     for tree in ("all", "package", "server")}
            self.assertTrue(output in (self.good, new), f"killed at {moment}, the output holds {trees}")


if __name__ == "__main__":
    unittest.main()

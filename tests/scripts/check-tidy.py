#!/usr/bin/python3
"""Shows that scripts/check-tidy, with the project's own .clang-tidy, fails on planted faults and passes on sound code,
that its memory of clean files is not fooled by a change in a header or in a NOLINT comment and serves another clone,
and that outside CI it judges the units that a change touches, and those alone."""

import json
import os
import shutil
import subprocess
import tempfile
import textwrap
import unittest
from pathlib import Path

CHECKOUT = Path(__file__).resolve().parents[2]
SCRIPT = CHECKOUT / "scripts" / "check-tidy"

SOUND = """\
    #include "lib/thing.h"
    #include <string>
    #include <utility>

    int twice(int value) { return value * 2; }
    std::string moved(std::string text) { return std::move(text); }
    """
SOUND_HEADER = "#pragma once\ninline int three() { return 3; }\n"
UNITS = ["src/lib/thing.cpp", "src/platform/core/numbers.cpp", "src/lib/usesGenerated.cpp"]


class TidyFixture(unittest.TestCase):
    def setUp(self):
        # A folder named src above the checkout: only the checkout's own folders may be checked, not generated code.
        self.folder = Path(tempfile.mkdtemp(prefix="check-tidy-"))
        self.checkout = self.folder / "src" / "checkout"
        (self.checkout / "src" / "lib").mkdir(parents=True)
        (self.checkout / "src" / "platform" / "core").mkdir(parents=True)
        (self.checkout / "build" / "generated").mkdir(parents=True)
        shutil.copy(CHECKOUT / ".clang-tidy", self.checkout)
        self.write("src/lib/thing.h", SOUND_HEADER)
        self.write("src/lib/thing.cpp", SOUND)
        self.write("src/platform/core/numbers.cpp", "int toInt(double value) { return static_cast<int>(value); }\n")
        self.write("build/generated/made.h", "#pragma once\ninline int made(double value) { return value; }\n")
        self.write("src/lib/usesGenerated.cpp", '#include "made.h"\nint twiceMade() { return made(1) * 2; }\n')
        self.write_database(self.checkout)
        # The memory of clean units is the test's own, and CI, where the suite may run, would judge every unit.
        self.environment = {name: value for name, value in os.environ.items() if name != "CI"}
        self.environment["XDG_CACHE_HOME"] = str(self.folder / "cache")

    def tearDown(self):
        shutil.rmtree(self.folder)

    @staticmethod
    def write_database(checkout):
        build = checkout / "build"
        database = [{"directory": str(build), "file": str(checkout / unit),
                     "command": f"clang++ -std=c++20 -I{checkout}/src -I{build}/generated -o {unit}.o "
                                f"-c {checkout / unit}"} for unit in UNITS]
        (build / "compile_commands.json").write_text(json.dumps(database))

    def write(self, name, text):
        (self.checkout / name).write_text(textwrap.dedent(text))

    def run_check(self, *words, checkout=None, ci=False):
        checkout = checkout or self.checkout
        environment = dict(self.environment, **({"CI": "1"} if ci else {}))
        result = subprocess.run([SCRIPT, checkout / "build", "--source", checkout, "--jobs", "3", *words],
                                capture_output=True, text=True, env=environment)
        return result.returncode, result.stdout + result.stderr

    def assertClean(self, *words, **options):
        code, output = self.run_check(*(words or ("--all",)), **options)
        self.assertEqual(code, 0, output)
        self.assertRegex(output, r"^check-tidy: 0 findings in ")
        return output

    def assertFinds(self, *texts, words=("--all",), **options):
        code, output = self.run_check(*words, **options)
        self.assertEqual(code, 1, output)
        for text in texts:
            self.assertIn(text, output)
        return output


class CheckTidy(TidyFixture):
    def test_sound_code_passes_and_is_remembered_as_clean(self):
        self.assertIn("in all 3 translation units (3 checked, 0 unchanged", self.assertClean())
        self.assertIn("in all 3 translation units (0 checked, 3 unchanged", self.assertClean())

    def test_a_second_clone_elsewhere_finds_what_the_first_found_clean(self):
        self.assertClean()
        clone = self.folder / "elsewhere" / "clone"
        shutil.copytree(self.checkout, clone)
        self.write_database(clone)
        self.assertIn("(0 checked, 3 unchanged", self.assertClean(checkout=clone))
        # What the clone's own text changes is judged again there.
        (clone / "src/lib/thing.cpp").write_text(SOUND + "int whole(double value) { return (int)value; }\n")
        self.assertIn("(1 checked, 2 unchanged", self.assertFinds("clone/src/lib/thing.cpp:", checkout=clone))

    def test_planted_faults_are_found(self):
        faults = [
            ("an explicit cast of a real", "int whole(double value) { return static_cast<int>(value); }\n",
             ["thing.cpp:", "[real-to-integer]"]),
            ("a C-style cast of a real", "int whole(double value) { return (int)(value * 1000); }\n",
             ["[real-to-integer]"]),
            ("an implicit narrowing of a real", "int whole(double value) { int result = value; return result; }\n",
             ["[bugprone-narrowing-conversions]", "[real-to-integer]"]),
            ("the C library's rounding", "#include <cmath>\nlong whole(double value) { return std::lround(value); }\n",
             ["[real-to-integer]"]),
            ("a use after a move", "#include <string>\n#include <utility>\n"
             "std::size_t both(std::string a) { std::string b = std::move(a); return a.size() + b.size(); }\n",
             ["[bugprone-use-after-move]"]),
        ]
        for name, code, expected in faults:
            with self.subTest(name):
                self.write("src/lib/thing.cpp", SOUND + code)
                self.assertFinds(*expected)

    def test_a_fault_planted_in_a_header_after_a_clean_run_is_found(self):
        self.assertClean()
        self.write("src/lib/thing.h", SOUND_HEADER + "inline int whole(double value) { return static_cast<int>(value); }\n")
        output = self.assertFinds("thing.h:3:", "[real-to-integer]")
        self.assertEqual(output.count("thing.h:3:"), 1, "a header's finding is shown once")

    def test_removing_a_nolint_from_a_header_after_a_clean_run_brings_the_finding_back(self):
        use_after_move = ("#include <string>\n#include <utility>\n"
                          "inline std::size_t both(std::string a) { std::string b = std::move(a); return a.size() + b.size(); }")
        self.write("src/lib/thing.h", SOUND_HEADER + use_after_move + "  // NOLINT(bugprone-use-after-move)\n")
        self.assertClean()
        self.write("src/lib/thing.h", SOUND_HEADER + use_after_move + "  // (bugprone-use-after-move)\n")
        self.assertFinds("thing.h:5:", "[bugprone-use-after-move]")


class CheckTidyOfAChange(TidyFixture):
    """A clone whose main has a fault that only a full run finds (a check added to .clang-tidy would leave the same),
    and a branch off it; the changes are planted on that branch."""

    UNTOUCHED_FAULT = "int twiceMade() { return static_cast<int>(made(1) * 2.5); }\n"

    def setUp(self):
        super().setUp()
        self.write("src/lib/usesGenerated.cpp", '#include "made.h"\n' + self.UNTOUCHED_FAULT)
        self.write(".gitignore", "build/\n")
        self.git("init", "--quiet", "--initial-branch", "main")
        self.commit("The start")
        self.git("switch", "--quiet", "--create", "change")

    def git(self, *words):
        subprocess.run(["git", "-C", self.checkout, "-c", "core.hooksPath=/dev/null", "-c", "user.name=Tester", "-c",
                        "user.email=tester@example.invalid", *words], check=True, capture_output=True)

    def commit(self, message):
        self.git("add", "--all")
        self.git("commit", "--quiet", "--message", message)

    def test_outside_ci_only_the_units_that_the_change_touches_are_judged(self):
        header_fault = "inline int whole(double value) { return static_cast<int>(value); }\n"
        changes = [
            ("none", lambda: None, "0 of 3", []),
            ("a text that no unit includes", lambda: self.write("README.md", "A change.\n"), "0 of 3", []),
            ("a fault in a header, committed", lambda: (self.write("src/lib/thing.h", SOUND_HEADER + header_fault),
                                                       self.commit("A fault")), "1 of 3", ["thing.h:3:"]),
            ("a fault in a unit, not yet committed",
             lambda: self.write("src/lib/thing.cpp", SOUND + "int whole(double value) { return (int)value; }\n"),
             "1 of 3", ["thing.cpp:", "[real-to-integer]"]),
            ("a new header that a unit includes", lambda: (
                self.write("src/lib/fresh.h", "#pragma once\n" + header_fault),
                self.write("src/lib/thing.cpp", SOUND + '#include "lib/fresh.h"\n')), "1 of 3", ["fresh.h:2:"]),
        ]
        for name, change, judged, expected in changes:
            with self.subTest(name):
                self.git("reset", "--quiet", "--hard", "main")
                self.git("clean", "--quiet", "--force")
                change()
                code, output = self.run_check()
                self.assertEqual(code, 1 if expected else 0, output)
                self.assertIn(f"in the {judged} translation units that the changes since the merge base with main",
                              output)
                for text in expected:
                    self.assertIn(text, output)
                self.assertNotIn("usesGenerated.cpp", output, "a unit that the change leaves alone is not judged")
                self.assertFinds("usesGenerated.cpp:2:", *expected, words=(), ci=True)

    def test_a_change_to_what_every_unit_depends_on_judges_every_unit(self):
        with open(self.checkout / ".clang-tidy", "a") as settings:
            settings.write("# A change to the settings.\n")
        output = self.assertFinds("usesGenerated.cpp:2:", words=())
        self.assertIn("in all 3 translation units, as the changes since the merge base with main touch", output)

    def test_without_a_merge_base_every_unit_is_judged(self):
        output = self.assertFinds("usesGenerated.cpp:2:", words=("--base", "nowhere"))
        self.assertIn("in all 3 translation units, as there is no merge base with nowhere", output)


if __name__ == "__main__":
    unittest.main()

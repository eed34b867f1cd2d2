#!/usr/bin/python3
"""Shows that scripts/check-tidy, with the project's own .clang-tidy, fails on planted faults and passes on sound code,
and that its memory of clean files is not fooled by a change in a header or in a NOLINT comment."""

import json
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


class CheckTidy(unittest.TestCase):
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
        units = ["src/lib/thing.cpp", "src/platform/core/numbers.cpp", "src/lib/usesGenerated.cpp"]
        build = self.checkout / "build"
        database = [{"directory": str(build), "file": str(self.checkout / unit),
                     "command": f"clang++ -std=c++20 -I{self.checkout}/src -I{build}/generated -o {unit}.o "
                                f"-c {self.checkout / unit}"} for unit in units]
        (build / "compile_commands.json").write_text(json.dumps(database))

    def tearDown(self):
        shutil.rmtree(self.folder)

    def write(self, name, text):
        (self.checkout / name).write_text(textwrap.dedent(text))

    def run_check(self):
        result = subprocess.run([SCRIPT, self.checkout / "build", "--source", self.checkout, "--jobs", "3"],
                                capture_output=True, text=True)
        return result.returncode, result.stdout + result.stderr

    def assertClean(self):
        code, output = self.run_check()
        self.assertEqual(code, 0, output)
        self.assertRegex(output, r"^check-tidy: 0 findings in 3 translation units")
        return output

    def assertFinds(self, *texts):
        code, output = self.run_check()
        self.assertEqual(code, 1, output)
        for text in texts:
            self.assertIn(text, output)
        return output

    def test_sound_code_passes_and_is_remembered_as_clean(self):
        self.assertIn("(3 checked, 0 unchanged", self.assertClean())
        self.assertIn("(0 checked, 3 unchanged", self.assertClean())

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

if __name__ == "__main__":
    unittest.main()

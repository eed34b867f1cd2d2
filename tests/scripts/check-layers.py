#!/usr/bin/python3
"""Builds a small tree that breaks the layers in every way an include can be written, and checks that
scripts/check-layers names each fault and nothing that keeps to the layers."""

import json
import subprocess
import sys
import tempfile
from pathlib import Path

CHECK = Path(__file__).resolve().parents[2] / "scripts" / "check-layers"

# Files that keep to the layers.
CLEAN = {
    "src/platform/core/Base.h": "#pragma once\nstruct Base {};\n",
    "src/platform/display/Shape.h": '#pragma once\n#include "platform/core/Base.h"\n',
    "src/kernel/Rules.h": '#pragma once\n#include "platform/display/Shape.h"\n',
    "src/gui/Panel.h": '#pragma once\n#include "kernel/Rules.h"\n',
    "src/gui/Panel.cpp": '#include "gui/Panel.h"\n#include <vector>\n',
    "src/net/Reply.h": "#pragma once\n",
    "tools/devserver/Calls.h": '#pragma once\n#include "kernel/Rules.h"\n',
    "tests/gui/PanelTest.cpp": '#include "gui/Panel.h"\n',
    "src/gui/UsesHidden.cpp": '#include "kernel/Hidden.h"\n',
    "tests/main.cpp": "#include <vector>\n",
}

# Each file breaks a layer in one way, and the line that the check must print for it.
PLANTED = {
    "src/kernel/Angle.cpp": ("#include <gui/Panel.h>\n", "src/kernel/Angle.cpp must not include src/gui/Panel.h"),
    "src/kernel/Indented.cpp": ('  #include "gui/Panel.h"\n',
                                "src/kernel/Indented.cpp must not include src/gui/Panel.h"),
    "src/kernel/Spaced.cpp": ('#  include "gui/Panel.h"\n', "src/kernel/Spaced.cpp must not include src/gui/Panel.h"),
    "src/kernel/Dotted.cpp": ('#include "kernel/../gui/Panel.h"\n',
                              "src/kernel/Dotted.cpp must not include src/gui/Panel.h"),
    "src/kernel/Macro.cpp": ('#define PANEL "gui/Panel.h"\n#include PANEL\n',
                             "src/kernel/Macro.cpp must not include src/gui/Panel.h"),
    "src/kernel/Graphics.cpp": ("#include <SDL2/SDL_opengl.h>\n",
                                "src/kernel/Graphics.cpp must leave OpenGL to platform/gpu"),
    "src/platform/core/Up.cpp": ('#include "platform/display/Shape.h"\n',
                                 "src/platform/core/Up.cpp must not include src/platform/display/Shape.h"),
    "tests/platform/core/UpTest.cpp": ('#include "gui/Panel.h"\n',
                                       "tests/platform/core/UpTest.cpp must not include src/gui/Panel.h"),
    "tools/devserver/Server.cpp": ('#include "gui/Panel.h"\n',
                                   "tools/devserver/Server.cpp must not include src/gui/Panel.h"),
    "benchmarks/floor/Floor.cpp": ('#include "kernel/Rules.h"\n',
                                   "benchmarks/floor/Floor.cpp must not include src/kernel/Rules.h"),
    "src/gui/Sideways.cpp": ('#include "net/Reply.h"\n', "src/gui/Sideways.cpp must not include src/net/Reply.h"),
    "src/gui/Serving.cpp": ('#include "devserver/Calls.h"\n',
                            "src/gui/Serving.cpp must not include tools/devserver/Calls.h"),
    # Only the GUI includes this kernel header, so only its own rule shows its fault.
    "src/kernel/Hidden.h": ('#pragma once\n#include "gui/Panel.h"\n', "src/kernel/Hidden.h must not include src/gui/Panel.h"),
    # Nothing compiles these two, so only the preprocessor can tell what they include.
    "src/gui/Unused.h": ('#pragma once\n#include "net/Reply.h"\n', "src/gui/Unused.h must not include src/net/Reply.h"),
    "fuzz/reader.cpp": ('#include "gui/Panel.h"\n', "fuzz/reader.cpp must not include src/gui/Panel.h"),
    # Files that no rule covers, whether compiled or not, are named rather than passed over.
    "tests/newSuite/NewTest.cpp": ('#include "newSuite/Helper.h"\n',
                                   "tests/newSuite/NewTest.cpp lies where no rule of the layers covers it"),
    "tests/newSuite/Helper.h": ("#pragma once\n", "tests/newSuite/Helper.h lies where no rule of the layers covers it"),
    "src/newLayer/Thing.h": ("#pragma once\n", "src/newLayer/Thing.h lies where no rule of the layers covers it"),
    "src/Loose.cpp": ("int loose;\n", "src/Loose.cpp lies where no rule of the layers covers it"),
}
NOT_BUILT = {"src/gui/Unused.h", "fuzz/reader.cpp", "src/newLayer/Thing.h"}


def build(tree):
    folder = tree / "build"
    (folder / "generated").mkdir(parents=True)
    flags = f"-std=c++20 -I{tree}/src -I{tree}/tools -I{tree}/tests -I{folder}/generated"
    sources = [name for name in [*CLEAN, *PLANTED] if name.endswith(".cpp") and name not in NOT_BUILT]
    lines = [f"rule cxx\n  command = clang++ {flags} -MD -MF $out.d -c $in -o $out\n  depfile = $out.d\n  deps = gcc\n"]
    lines += [f"build {name}.o: cxx {tree / name}\n" for name in sources]
    (folder / "build.ninja").write_text("".join(lines))
    commands = [{"directory": str(folder), "file": str(tree / name),
                 "command": f"clang++ {flags} -o {name}.o -c {tree / name}"} for name in sources]
    (folder / "compile_commands.json").write_text(json.dumps(commands))
    subprocess.run(["ninja", "-C", str(folder)], check=True, capture_output=True)
    return folder


def main():
    with tempfile.TemporaryDirectory() as temporary:
        tree = Path(temporary)
        for name, text in [*CLEAN.items(), *((name, text) for name, (text, _) in PLANTED.items())]:
            (tree / name).parent.mkdir(parents=True, exist_ok=True)
            (tree / name).write_text(text)
        folder = build(tree)
        run = subprocess.run([str(CHECK), "--source", str(tree), str(folder)], capture_output=True, text=True)

    found = [line.split(" (")[0] for line in run.stderr.splitlines()]
    expected = sorted(fault for _, fault in PLANTED.values())
    missed = [fault for fault in expected if fault not in found]
    # A planted file may be named more than once, for each header that it should not see; a clean one never.
    extra = [fault for fault in found if fault.split(" ")[0] in CLEAN]
    if run.returncode == 0 or missed or extra:
        print(f"exit {run.returncode}\nmissed:\n  " + "\n  ".join(missed) + "\nnamed though clean:\n  " + "\n  ".join(extra))
        sys.exit(1)
    print(f"each of the {len(expected)} planted faults was named, and no clean file")


if __name__ == "__main__":
    main()

"""Shares the files out between the app package and the content packs, and lays out the content server's tree."""

import hashlib
import io
import os
import re
import subprocess
import zipfile
from collections import defaultdict
from datetime import datetime, timedelta
from fnmatch import translate

from sources import CONTENT

PACKAGE = "package"
LIST_FILE = "packs.txt"
# The names of the packs that a client keeps as installed: one of these words, alone or with "_" and more after it.
# The client forgets having a pack of another name, and it splits an archive's name at "." and at the last "_".
KEPT_PACKS = ("bootstrap", "core", "continent")
PACK_NAME = re.compile(rf"({'|'.join(KEPT_PACKS)})(_[A-Za-z0-9-]+)*")
# The one pattern of the line whose pack takes every file that no other line names.
EVERY_OTHER_FILE = "*"
VERSION_FORMAT = "%Y%m%d%H%M%S"
VERSION_WITHOUT_HISTORY = "20260101000000"
INDEX = "latest/latest.txt"
# The oldest client that may play, and the file whose arrival tells a client that it is online.
FIXED_FILES = {"latest/appVersion.txt": b"android=1.0.0", "assetsPackage.txt": b"online"}
# What the client reads before it has downloaded anything: the start-up and its texts, the splash and the loading
# screen with their sounds and pictures, the pop-ups and buttons of the download screen and the network dialogs, the
# languages, and the opening story. Each pattern names at least one file, and the package holds every file that it
# names.
BEFORE_ANY_DOWNLOAD = [
    "basics.properties", "xml/languages.xml", "xml/common.xml", "xml/stories/stories.xml",
    "xml/stories/Intro.xml", "locale/*/startup.properties", "locale/*/generic.properties",
    "locale/*/stories/Intro.properties", "assets/logo.png", "assets/android/*/splash-*", "assets/android/*/hud-*",
    "assets/android/*/story_Intro-*", "assets/properties/splash.properties", "assets/properties/hud.properties",
    "sounds/fx_app_start.mp3", "sounds/ambient_app_loading.mp3", "sounds/loading_screen.mp3",
    "sounds/splash_screen*.mp3", "sounds/story_Intro.mp3", "sounds/btn_*", "sounds/popup_*",
]


class Rule:
    """One pattern of the pack list, with the line that it stands on."""

    def __init__(self, pack, pattern, line):
        self.pack, self.pattern, self.line = pack, pattern, line
        self.matches = re.compile(translate(pattern)).match

    def __str__(self):
        return f"{self.pattern} ({self.pack}, line {self.line})"


def read_rules(text, mistakes):
    """[Rule] and the pack that takes every other file (or None), from the pack list's text."""
    rules, rest = [], None
    for number, line in enumerate(text.splitlines(), 1):
        words = line.split()
        if not words or words[0].startswith("#"):
            continue
        pack, patterns = words[0], words[1:]
        where = f"{LIST_FILE}, line {number}"
        if pack != PACKAGE and not PACK_NAME.fullmatch(pack):
            mistakes.add(where, f"{pack} is no name of a pack that the game keeps: a pack is named {PACKAGE}, or "
                                f"{', '.join(KEPT_PACKS[:-1])} or {KEPT_PACKS[-1]}, alone or followed by \"_\" and "
                                f"letters, digits or \"-\", as continent_1_2")
        if not patterns:
            mistakes.add(where, f"the pack {pack} names no file; a line gives a pack and its patterns, and "
                                f"'{pack} {EVERY_OTHER_FILE}' would give it every file that no other line names")
        elif EVERY_OTHER_FILE in patterns and patterns != [EVERY_OTHER_FILE]:
            mistakes.add(where, f"'{EVERY_OTHER_FILE}' stands alone on its line, as the pack that takes every other "
                                f"file")
        elif patterns == [EVERY_OTHER_FILE]:
            if rest:
                mistakes.add(where, f"a second pack for every other file, after {rest[0]} on line {rest[1]}")
            rest = rest or (pack, number)
        rules += [Rule(pack, pattern, number) for pattern in patterns if pattern != EVERY_OTHER_FILE]
    return rules, rest and rest[0]


def assign(paths, rules, rest, mistakes):
    """{path: pack}. A file belongs to the one pack whose patterns match it, or else to the rest's pack."""
    matched, unused, clashes, unplaced = {}, set(rules), {}, []
    for path in paths:
        found = [rule for rule in rules if rule.matches(path)]
        unused.difference_update(found)
        packs = {rule.pack for rule in found}
        if len(packs) > 1:
            first, second = found[0], next(rule for rule in found if rule.pack != found[0].pack)
            clashes.setdefault((first, second), []).append(path)
        if found:
            matched[path] = found[0].pack
        elif rest:
            matched[path] = rest
        else:
            unplaced.append(path)
    if unplaced:
        # One line for all: a list without its line for every other file leaves most of the files out.
        others, them = (f" and {len(unplaced) - 1} more are", "them") if len(unplaced) > 1 else (" is", "it")
        mistakes.add(LIST_FILE, f"{unplaced[0]}{others} in no pack; add a pattern for {them}, or a line "
                                f"'<pack> {EVERY_OTHER_FILE}'")
    for (first, second), clashing in clashes.items():
        others = f" and {len(clashing) - 1} more" if len(clashing) > 1 else ""
        mistakes.add(f"{LIST_FILE}, lines {first.line} and {second.line}",
                     f"{clashing[0]}{others} matched by {first} and by {second}; a file belongs to one pack")
    for rule in sorted(unused, key=lambda rule: rule.line):
        mistakes.add(f"{LIST_FILE}, line {rule.line}", f"{rule.pattern} matches no file")
    return matched


def check_package(packed, mistakes):
    """Each file that the client reads before any download must be in the package."""
    for pattern in BEFORE_ANY_DOWNLOAD:
        matches = re.compile(translate(pattern)).match
        found = [path for path in packed if matches(path)]
        if not found:
            mistakes.add(LIST_FILE, f"the content makes no {pattern}, which the game reads before any download")
        for path in found:
            if packed[path] != PACKAGE:
                mistakes.add(LIST_FILE, f"{path} is in the pack {packed[path]}, but the game reads it before any "
                                        f"download: it belongs to the package")


def list_text():
    return (CONTENT / LIST_FILE).read_text()


def share_out(files, mistakes, text=None):
    """Returns {pack key: {path: bytes}}. A pack's atlases go into its variants for the device and the scale.

    Notes each mistake of the pack list in `mistakes`; the shares are whole only when it found none.
    """
    rules, rest = read_rules(list_text() if text is None else text, mistakes)
    packed = assign(files, rules, rest, mistakes)
    check_package(packed, mistakes)
    packs = defaultdict(dict)
    for path, pack in packed.items():
        variant = re.match(r"assets/(android)/(\d?x)/", path)
        packs[f"{pack}_{variant[1]}_{variant[2]}" if variant and pack != PACKAGE else pack][path] = files[path]
    return packs


def _committed_version():
    command = ["git", "log", "-1", "--format=%cd", f"--date=format-local:{VERSION_FORMAT}", "--", ".", "../tools/content"]
    try:
        return subprocess.run(command, cwd=CONTENT, env=os.environ | {"TZ": "UTC"}, capture_output=True, text=True,
                              check=True).stdout.strip() or VERSION_WITHOUT_HISTORY
    except (OSError, subprocess.CalledProcessError):
        return VERSION_WITHOUT_HISTORY


def _list_path(key, version):
    return f"versions/{version}/{key}.zip.csv"


def _archive_path(key, version):
    return f"{version[:4]}/{version[4:6]}/{key}_{version}.zip"


def _single_path(path, digest):
    return f"_{digest[:2]}/{digest[2:4]}/{digest[4:6]}/{digest[6:]}/{path.split('/')[-1]}"


def _archive(files):
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w") as archive:
        for path, content in files.items():
            method = zipfile.ZIP_STORED if path.endswith((".atf", ".png", ".mp3")) else zipfile.ZIP_DEFLATED
            archive.writestr(zipfile.ZipInfo(path), content, method, compresslevel=1)
    return buffer.getvalue()


def _after(version):
    return (datetime.strptime(version, VERSION_FORMAT) + timedelta(seconds=1)).strftime(VERSION_FORMAT)


def read_versions(text):
    """{pack key: version} from an index, or from the record of the latest versions that each pack has had."""
    return dict(line.split() for line in text.splitlines() if line.strip())


def write_versions(versions):
    return "\n".join(f"{key} {version}" for key, version in sorted(versions.items())).encode()


def server_tree(packs, previous, had):
    """Returns the content server's files, and the latest version that each pack has ever had, its new one included.

    `previous(path)` gives a file of the last build, or None, and `had` the latest versions of the earlier builds,
    which outlive a pack that a build left out. An unchanged pack keeps its version. A changed one gets the time of
    the content's last commit or, where the pack has had that or a later one, a second more than the latest that it
    has had: newer than any that a player may have installed, whatever commit the build was made from.
    """
    versions = read_versions((previous(INDEX) or b"").decode())
    latest = {key: max(version, had.get(key, version)) for key, version in versions.items()}
    latest = had | latest
    committed = _committed_version()
    tree, index = {}, []
    for key, files in sorted(packs.items()):
        digests = {path: hashlib.md5(content).hexdigest() for path, content in files.items()}
        file_list = "\n".join(f"{path};{digest}" for path, digest in digests.items()).encode()
        version = versions.get(key)
        archive = version and previous(_list_path(key, version)) == file_list and previous(_archive_path(key, version))
        if not archive:
            version = max(committed, _after(latest[key])) if key in latest else committed
            archive = _archive(files | {f"csv/{key}.zip.csv": file_list})
        latest[key] = max(version, latest.get(key, version))
        tree[_archive_path(key, version)] = archive
        tree[_list_path(key, version)] = file_list
        tree.update({_single_path(path, digest): files[path] for path, digest in digests.items()})
        index.append(f"{key} {version}")
    return tree | FIXED_FILES | {INDEX: "\n".join(index).encode()}, latest

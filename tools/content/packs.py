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
VERSION_FORMAT = "%Y%m%d%H%M%S"
VERSION_WITHOUT_HISTORY = "20260101000000"
INDEX = "latest/latest.txt"
# The oldest client that may play, and the file whose arrival tells a client that it is online.
FIXED_FILES = {"latest/appVersion.txt": b"android=1.0.0", "assetsPackage.txt": b"online"}


def _rules():
    """[(pack, compiled pattern)] from content/packs.txt."""
    lines = [line.split() for line in (CONTENT / "packs.txt").read_text().splitlines() if not line.startswith("#")]
    return [(words[0], re.compile("|".join(map(translate, words[1:])))) for words in lines if words]


def share_out(files):
    """Returns {pack key: {path: bytes}}. A pack's atlases go into its variants for the device and the scale."""
    rules = _rules()
    packs = defaultdict(dict)
    for path, content in files.items():
        pack = next(pack for pack, pattern in rules if pattern.match(path))
        variant = re.match(r"assets/(android)/(\d?x)/", path)
        packs[f"{pack}_{variant[1]}_{variant[2]}" if variant and pack != PACKAGE else pack][path] = content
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


def server_tree(packs, previous):
    """Returns the content server's files. `previous(path)` gives a file of the last build, or None.

    An unchanged pack keeps its version. A changed one gets the time of the content's last commit, or, to be newer than
    what players have installed, a second more than before.
    """
    versions = dict(line.split() for line in (previous(INDEX) or b"").decode().splitlines())
    committed = _committed_version()
    tree, index = {}, []
    for key, files in sorted(packs.items()):
        digests = {path: hashlib.md5(content).hexdigest() for path, content in files.items()}
        file_list = "\n".join(f"{path};{digest}" for path, digest in digests.items()).encode()
        version = versions.get(key)
        archive = version and previous(_list_path(key, version)) == file_list and previous(_archive_path(key, version))
        if not archive:
            version = max(committed, _after(version)) if version else committed
            archive = _archive(files | {f"csv/{key}.zip.csv": file_list})
        tree[_archive_path(key, version)] = archive
        tree[_list_path(key, version)] = file_list
        tree.update({_single_path(path, digest): files[path] for path, digest in digests.items()})
        index.append(f"{key} {version}")
    return tree | FIXED_FILES | {INDEX: "\n".join(index).encode()}

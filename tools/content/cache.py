"""A store of finished work, addressed by what it was made from, which all checkouts and presets share."""

import functools
import hashlib
import inspect
import os
import pickle
import re
import sys
import tempfile
from concurrent.futures import ProcessPoolExecutor
from pathlib import Path

PROJECT = Path(__file__).resolve().parents[2]
FOLDER = Path(os.environ.get("XDG_CACHE_HOME") or Path.home() / ".cache") / "quorbits" / "content"


def _jobs_of(pid):
    """The job count that a ninja or make process was started with (-j N), or None."""
    try:
        name = Path(f"/proc/{pid}/comm").read_text().strip()
        words = Path(f"/proc/{pid}/cmdline").read_bytes().decode(errors="replace").split("\0")
    except OSError:
        return None
    if name not in ("ninja", "make", "gmake"):
        return None
    found = re.search(r"(?:^|\s)(?:-j|--jobs[= ]?)\s*(\d+)(?=\s|$)", " ".join(words))
    return int(found[1]) or os.cpu_count() if found else os.cpu_count()


@functools.cache
def workers():
    """As many as the build that runs this may run jobs at once: its tool's -j, or else every core."""
    pid = os.getppid()
    while pid > 1:
        if jobs := _jobs_of(pid):
            return max(1, min(jobs, os.cpu_count()))
        try:
            pid = int(Path(f"/proc/{pid}/stat").read_text().rpartition(")")[2].split()[1])
        except (OSError, ValueError, IndexError):
            break
    return os.cpu_count()


def _project_modules(module, found):
    """The module and, recursively, every module of this project that it imports."""
    path = Path(getattr(module, "__file__", None) or "/")
    if PROJECT in path.parents and path not in found:
        found.add(path)
        for value in vars(module).values():
            imported = value if inspect.ismodule(value) else sys.modules.get(getattr(value, "__module__", None))
            _project_modules(imported, found)
    return found


@functools.cache
def _code_digest(module_name):
    sources = sorted(_project_modules(sys.modules[module_name], set()))
    return hashlib.sha1(b"".join(path.read_bytes() for path in sources)).hexdigest()


def _entry(function, arguments):
    recipe = repr((_code_digest(function.__module__), function.__name__, arguments))
    return FOLDER / hashlib.sha1(recipe.encode()).hexdigest()


def _compute(function, arguments, entry):
    result = pickle.dumps(function(*arguments))
    with tempfile.NamedTemporaryFile(dir=FOLDER, delete=False) as file:
        file.write(result)
    os.replace(file.name, entry)


def cached_map(function, calls):
    """Returns [function(*arguments) for arguments in calls], computing on `workers()` processes what no earlier build
    has.

    The function is a module's own, and its result depends only on its arguments and on this project's code.
    """
    FOLDER.mkdir(parents=True, exist_ok=True)
    entries = [_entry(function, arguments) for arguments in calls]
    missing = {entry: arguments for entry, arguments in zip(entries, calls) if not entry.exists()}
    if missing:
        with ProcessPoolExecutor(min(len(missing), workers())) as pool:
            for job in [pool.submit(_compute, function, arguments, entry) for entry, arguments in missing.items()]:
                job.result()
    return [pickle.loads(entry.read_bytes()) for entry in entries]

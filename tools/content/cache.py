"""A store of finished work, addressed by what it was made from, which all checkouts and presets share."""

import functools
import hashlib
import inspect
import os
import pickle
import sys
import tempfile
from concurrent.futures import ProcessPoolExecutor
from pathlib import Path

PROJECT = Path(__file__).resolve().parents[2]
FOLDER = Path(os.environ.get("XDG_CACHE_HOME") or Path.home() / ".cache") / "quorbits" / "content"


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
    """Returns [function(*arguments) for arguments in calls], computing on all cores what no earlier build has.

    The function is a module's own, and its result depends only on its arguments and on this project's code.
    """
    FOLDER.mkdir(parents=True, exist_ok=True)
    entries = [_entry(function, arguments) for arguments in calls]
    missing = {entry: arguments for entry, arguments in zip(entries, calls) if not entry.exists()}
    if missing:
        with ProcessPoolExecutor(min(len(missing), os.cpu_count())) as pool:
            for job in [pool.submit(_compute, function, arguments, entry) for entry, arguments in missing.items()]:
                job.result()
    return [pickle.loads(entry.read_bytes()) for entry in entries]

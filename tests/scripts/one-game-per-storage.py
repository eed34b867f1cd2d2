#!/usr/bin/python3
"""Starts the real program twice on one storage: the second ends at once with its own status and a line that says
why, and leaves every file and folder of the storage as it was. Once the first has been killed, the next start takes
the storage and does its work."""

import os
import signal
import subprocess
import sys
import tempfile
import time
from pathlib import Path

# What the program's start reports once it holds the storage and has removed a write that an earlier process cut.
CLEANED = "removed 1 unfinished files"
STORAGE_IN_USE_STATUS = 2
PATIENCE_SECONDS = 20
# A server that no one answers: the start goes no further than its first call, which is all that the test needs.
NOWHERE = "http://127.0.0.1:9/"


def environment(storage):
    return dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy", QUORBITS_DEBUG="1",
                QUORBITS_STORAGE_DIR=str(storage), QUORBITS_CONFIG_URL=NOWHERE + "content/",
                QUORBITS_API_URL=NOWHERE + "api/", QUORBITS_AUTH_URL=NOWHERE + "auth",
                QUORBITS_TOKEN_URL=NOWHERE + "auth")


def listing(storage):
    """Each file and folder below the storage with its size and the moment of its last change."""
    found = {}
    for folder, folders, files in os.walk(storage):
        for name in folders + files:
            path = Path(folder) / name
            status = path.lstat()
            found[str(path.relative_to(storage))] = (status.st_size, status.st_mtime_ns)
    return found


def plant_cut_write(storage):
    path = storage / "data/xml/universe.xml.unfinished"
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text("half of it")


class Game:
    """The program, running, with its output gathered in a file."""

    def __init__(self, program, storage, folder, name):
        self.output = Path(folder) / f"{name}.log"
        with open(self.output, "w") as out:
            self.process = subprocess.Popen([program], env=environment(storage), stdout=out, stderr=subprocess.STDOUT)

    def wait_for(self, line):
        deadline = time.monotonic() + PATIENCE_SECONDS
        while time.monotonic() < deadline:
            if line in self.output.read_text(errors="replace"):
                return True
            if self.process.poll() is not None:
                return False
            time.sleep(0.05)
        return False

    def kill(self):
        self.process.kill()
        self.process.wait()


def main(program):
    with tempfile.TemporaryDirectory() as folder:
        storage = Path(folder) / "storage"
        plant_cut_write(storage)
        first = Game(program, storage, folder, "first")
        try:
            if not first.wait_for(CLEANED):
                print("the first start did not take the storage:\n" + first.output.read_text(errors="replace"))
                return 1
            # Held still, so that it changes nothing while the second one starts.
            first.process.send_signal(signal.SIGSTOP)
            plant_cut_write(storage)
            before = listing(storage)

            started = time.monotonic()
            try:
                second = subprocess.run([program], env=environment(storage), capture_output=True, text=True,
                                        timeout=PATIENCE_SECONDS)
            except subprocess.TimeoutExpired:
                print(f"the second start still ran after {PATIENCE_SECONDS} s")
                return 1
            took = time.monotonic() - started
            if second.returncode != STORAGE_IN_USE_STATUS or "already running" not in second.stderr:
                print(f"the second start ended with status {second.returncode}:\n{second.stdout}{second.stderr}")
                return 1
            if listing(storage) != before:
                print("the second start changed the storage")
                return 1
            print(f"the second start ended after {took:.2f} s: {second.stderr.strip()}")
        finally:
            first.kill()

        third = Game(program, storage, folder, "third")
        try:
            if not third.wait_for(CLEANED):
                print("the start after the first was killed did not take the storage:\n" +
                      third.output.read_text(errors="replace"))
                return 1
        finally:
            third.kill()
        print("the start after the first was killed took the storage")
        return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))

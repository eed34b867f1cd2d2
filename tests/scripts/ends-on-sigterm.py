#!/usr/bin/python3
"""Sends SIGTERM to a test program in the middle of a journey that it would play over and over, and checks that the
program ends within a few seconds, killed by the signal, as a time limit expects."""

import signal
import subprocess
import sys
import time

JOURNEY = "Journey.CombatFightsByTouchesAndReturnsToTheMap"
# Time for the window, the dev server and the client to be well under way.
UNDER_WAY_SECONDS = 2
PATIENCE_SECONDS = 5


def main(program):
    running = subprocess.Popen([program, f"--gtest_filter={JOURNEY}", "--gtest_repeat=-1"],
                               stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    for line in running.stdout:
        if line.startswith("[ RUN"):
            break
    time.sleep(UNDER_WAY_SECONDS)
    if running.poll() is not None:
        print(f"the program ended by itself, with status {running.returncode}")
        return 1

    sent = time.monotonic()
    running.send_signal(signal.SIGTERM)
    try:
        running.wait(timeout=PATIENCE_SECONDS)
    except subprocess.TimeoutExpired:
        running.kill()
        running.wait()
        print(f"the program still ran {PATIENCE_SECONDS} s after SIGTERM")
        return 1
    if running.returncode != -signal.SIGTERM:
        print(f"the program ended with status {running.returncode}, not by SIGTERM")
        return 1
    print(f"the program ended {time.monotonic() - sent:.2f} s after SIGTERM")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))

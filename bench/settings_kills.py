#!/usr/bin/env python3
"""Kills copies of the program while they save their colours, two at once.

    bench/settings_kills.py [--kills N] [--seed S] [--build DIR]

Each round starts two copies of the program (the test helper program_copy,
which runs the real main window and Colours window) on one settings folder.
Each opens the Colours window and picks one or two colours of its own; then
both are told to close the Colours window and exit, which saves both pairs,
and after a random few milliseconds one of them, or both, is killed. The
survivors end normally.

Every write of the settings file is logged by the copy that makes it, while
it holds the lock, just before the new file takes the old one's place, so
the log is in the order of the files; a copy prints "saved N" once write N
is in place. After each round the file must be what the log gives when
every finished write is applied and each unfinished one (its copy killed
in the middle of it) either is or is not, every write whole. Every
value a copy wrote must be a colour it picked, or a default where the file
had no colour yet; a copy that picked both colours writes each pair in one
write; and a copy that was not killed made both its saves, however the
other copy died. So no change that a copy finished saving is lost, no
copy undoes another's change with an old value, and no pair is split.

Prints the number of kills, where in the copy's life they landed, and the
number of rounds whose file broke a rule (which should be 0).
"""

import argparse
import os
import random
import signal
import subprocess
import sys
import tempfile
import threading
import time
from itertools import product

KEYS = {"s1": ("txtc", "txtbc"), "s2": ("pic1", "pic2")}
DEFAULTS = {"txtc": "-2147483640", "txtbc": "-2147483643", "pic1": "16777215", "pic2": "0"}
KIND = {"txtc": "text", "pic1": "text", "txtbc": "background", "pic2": "background"}


def read_settings(path):
    """The four colours as the program reads them: the first entry of each key."""
    values = {}
    section = None
    try:
        with open(path, encoding="utf-8") as file:
            for line in file:
                line = line.strip()
                if line.startswith("["):
                    section = line.strip("[]").lower()
                elif "=" in line and section in KEYS:
                    key, value = line.split("=", 1)
                    values.setdefault(key.strip().lower(), value.strip())
    except FileNotFoundError:
        pass
    return {key: values.get(key) for keys in KEYS.values() for key in keys}


def is_colour(text):
    try:
        number = int(text)
    except (TypeError, ValueError):
        return False
    if number < 0:
        return (number + 2**32) - 0x80000000 < 25
    return number <= 0xFFFFFF


class Copy:
    def __init__(self, program, folder, log):
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
        self.process = subprocess.Popen(
            [program, folder, "--log", log], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
            stderr=subprocess.DEVNULL, env=env, text=True, bufsize=1)
        self.lines = []
        self.changed = threading.Condition()
        self.picks = {"text": set(), "background": set()}
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.process.stdout:
            with self.changed:
                self.lines.append(line.rstrip("\n"))
                self.changed.notify_all()
        with self.changed:
            self.lines.append(None)
            self.changed.notify_all()

    def send(self, command, wait=True):
        self.process.stdin.write(command + "\n")
        self.process.stdin.flush()
        if wait:
            self.wait_for("ok " + command)

    def wait_for(self, line):
        with self.changed:
            if not self.changed.wait_for(lambda: line in self.lines or None in self.lines, 30):
                raise RuntimeError(f"no {line!r}: {self.lines}")
            if line not in self.lines:
                raise RuntimeError(f"copy ended before {line!r}: {self.lines}")

    def pick(self, kind, colour):
        self.picks[kind].add(str(colour))
        self.send(f"pick {kind} {colour}")

    def finish(self):
        self.process.wait(30)
        with self.changed:
            self.changed.wait_for(lambda: None in self.lines, 30)
        return {int(line.split()[1]) for line in self.lines if line and line.startswith("saved ")}


def check_round(before, after, log, copies):
    """The broken rules of one round; empty when the file is as it must be."""
    finished = {copy.process.pid: copy.saves for copy in copies}
    picks = {copy.process.pid: copy.picks for copy in copies}
    entries = []
    for line in log:
        pid, number, section, *values = line.split()
        pid, number = int(pid), int(number)
        entries.append((pid, number in finished.get(pid, ()), section.lower(),
                        [tuple(value.split("=", 1)) for value in values]))
    problems = []
    # A copy that picked both colours changed both of each pair: they go in one write.
    for pid, _, section, values in entries:
        if all(picks[pid].values()) and len(values) != 2:
            problems.append(f"{pid} wrote half of a changed pair in {section}: {values}")
    if problems:
        return problems
    unfinished = [i for i, entry in enumerate(entries) if not entry[1]]
    for choice in product((False, True), repeat=len(unfinished)):
        applied = set(i for i, chosen in zip(unfinished, choice) if chosen)
        state = dict(before)
        stale = []
        for i, (pid, done, section, values) in enumerate(entries):
            if not done and i not in applied:
                continue
            for key, value in values:
                key = key.lower()
                own = value in picks[pid][KIND[key]]
                if not own and (value != DEFAULTS[key] or is_colour(state[key])):
                    stale.append(f"{pid} wrote {key}={value} over {state[key]}")
                state[key] = value
        if state == after and not stale:
            return []
        problems.append(f"{state} {stale}")
    return [f"file {after} from {before}, log {log}: no way: {problems}"]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[1])
    parser.add_argument("--kills", type=int, default=200)
    parser.add_argument("--seed", type=int, default=int(time.time()))
    parser.add_argument("--build", default=os.path.join(os.path.dirname(__file__), "..", "build"))
    arguments = parser.parse_args()
    program = os.path.join(arguments.build, "tests", "ui", "program_copy")
    generator = random.Random(arguments.seed)
    used = set()

    def new_colour():
        while True:
            colour = generator.randrange(1, 0xFFFFFF)
            if colour not in used and str(colour) not in DEFAULTS.values():
                used.add(colour)
                return colour

    kills = rounds = broken = 0
    landed = {"before its first write": 0, "inside a write": 0, "after its writes": 0}
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "quillapp.ini")
        log_path = os.path.join(folder, "log")
        while kills < arguments.kills:
            rounds += 1
            before = read_settings(path)
            open(log_path, "w").close()
            copies = [Copy(program, folder, log_path) for _ in range(2)]
            for copy in copies:
                copy.send("colours")
                for kind in generator.sample(["text", "background"], generator.randint(1, 2)):
                    copy.pick(kind, new_colour())
            for copy in copies:
                copy.send("close", wait=False)
                copy.send("exit", wait=False)
            time.sleep(generator.uniform(0.001, 0.005))
            victims = copies if generator.random() < 0.2 else [generator.choice(copies)]
            for victim in victims:
                victim.process.send_signal(signal.SIGKILL)
            for copy in copies:
                copy.saves = copy.finish()
            with open(log_path) as file:
                log = [line.strip() for line in file if line.strip()]
            for victim in victims:
                kills += 1
                written = [line for line in log if int(line.split()[0]) == victim.process.pid]
                numbers = {int(line.split()[1]) for line in written}
                if numbers - victim.saves:
                    landed["inside a write"] += 1
                elif not written:
                    landed["before its first write"] += 1
                else:
                    landed["after its writes"] += 1
            problems = check_round(before, read_settings(path), log, copies)
            # A copy that was not killed saved both its pairs, at close and at exit.
            for copy in copies:
                if copy not in victims and (len(copy.saves) != 2 or
                                            any(line and line.startswith("failed")
                                                for line in copy.lines)):
                    problems.append(f"{copy.process.pid} did not save both pairs: {copy.lines}")
            if problems:
                broken += 1
                print("\n".join(problems), file=sys.stderr)
    print(f"seed {arguments.seed}: {kills} kills in {rounds} rounds of two copies; kills landed "
          + ", ".join(f"{where}: {count}" for where, count in landed.items()))
    print(f"rounds that broke a rule (lost a finished change, wrote an old value, split a pair"
          f" or held up the other copy): {broken}")
    return 1 if broken else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""qvr on a terminal asks a command's open questions before the command touches the league.

Each case runs qvr under a pseudo-terminal on a copy of a sample league. At every question in
turn it answers the ones before and sends Ctrl+C (through the terminal, as a person would): the
league folder, its journal included, must be byte for byte as it was. Then it answers them all:
the league files must come out as the same command with the answers given as options makes them.

Usage: terminal_questions_test.py QVR
"""
import os
import pty
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time
from dataclasses import dataclass, field

CHOICES = (b" [y]es/[n]o: ", b" [y]es/[n]o/[c]ancel: ")
CTRL_C = b"\x03"
WAIT_SECONDS = 60


@dataclass
class Case:
    name: str
    # What the person sees of each question, in the order it must come, and what they type.
    questions: list
    args: list
    # The same command with every answer given as an option.
    answered: list
    # Files written into the league folder first: (name, text for args, text for answered).
    files: list = field(default_factory=list)


CASES = [
    Case("holdouts", [("Unsuspend as well?", "y"), ("Decrease Condition?", "n")],
         ["holdouts", "league.ros"], ["holdouts", "league.ros", "--unsuspend", "yes", "--condition", "no"]),
    Case("contract-age", [("every player's age by one", "y"), ("every player's contract by one", "n")],
         ["contract-age", "league.ros"], ["contract-age", "league.ros", "--age", "up", "--contract", "down"]),
    Case("develop", [("Age players as well?", "y"), ("Contract decrease?", "y")],
         ["develop", "league.ros"], ["develop", "league.ros", "--age", "yes", "--contract", "yes"]),
    Case("rerate-drs", [("in the unassigned list by one year", "y")],
         ["rerate-drs", "league.drs"], ["rerate-drs", "league.drs", "--age", "yes"]),
    Case("zero-stats", [("Will now rewrite the file. OK?", "y")],
         ["zero-stats", "league.drs"], ["zero-stats", "league.drs", "--confirm", "yes"]),
    # A script's questions, every line's, come before its first line runs.
    Case("run", [("Unsuspend as well?", "n"), ("Decrease Condition?", "y"), ("every player's contract by one", "c")],
         ["run", "season.qvr"], ["run", "season.qvr"],
         [("season.qvr", "zero-hits league.ros\nholdouts league.ros\ncontract-age league.ros --age down\n",
           "zero-hits league.ros\nholdouts league.ros --unsuspend no --condition yes\n"
           "contract-age league.ros --age down --contract cancel\n")]),
]

failures = []


def fail(case, text):
    failures.append(f"{case.name}: {text}")
    print(f"FAIL: {case.name}: {text}")


def snapshot(folder):
    """Every folder and file under `folder`, each file with its bytes."""
    seen = {}
    for root, dirs, files in os.walk(folder):
        for name in dirs:
            seen[os.path.relpath(os.path.join(root, name), folder) + "/"] = None
        for name in files:
            path = os.path.join(root, name)
            with open(path, "rb") as f:
                seen[os.path.relpath(path, folder)] = f.read()
    return seen


def league_files(folder):
    return {name: data for name, data in snapshot(folder).items() if not name.startswith(".qvrstuff/")}


def journal_entries(folder):
    changes = os.path.join(folder, ".qvrstuff", "changes")
    return sorted(name for name in os.listdir(changes) if os.path.isdir(os.path.join(changes, name)))


class Terminal:
    """qvr with a pseudo-terminal for its standard streams, in `folder`."""

    def __init__(self, qvr, folder, args):
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            os.chdir(folder)
            os.execv(qvr, [qvr] + args)
        self.seen = b""
        self.ended = False

    def read_until_question(self):
        """What qvr says up to its next question; None when it ends first."""
        start = len(self.seen)
        deadline = time.monotonic() + WAIT_SECONDS
        while not self.seen[start:].endswith(CHOICES):
            if not self._read(deadline):
                return None
        return self.seen[start:].decode(errors="replace")

    def type(self, data):
        os.write(self.fd, data)

    def wait(self):
        """The status as waitpid gives it, after reading what is left."""
        deadline = time.monotonic() + WAIT_SECONDS
        while self._read(deadline):
            pass
        os.close(self.fd)
        return os.waitpid(self.pid, 0)[1]

    def _read(self, deadline):
        if self.ended:
            return False
        remaining = deadline - time.monotonic()
        if remaining <= 0:
            os.kill(self.pid, signal.SIGKILL)
            raise TimeoutError("qvr said nothing more for %d seconds: %r" % (WAIT_SECONDS, self.seen[-200:]))
        ready, _, _ = select.select([self.fd], [], [], remaining)
        if not ready:
            return True
        try:
            data = os.read(self.fd, 4096)
        except OSError:  # the other side closed: qvr has ended
            data = b""
        if not data:
            self.ended = True
            return False
        self.seen += data
        return True


def prepare(sample, folder, case, answered):
    shutil.copytree(sample, folder)
    for name, text, answered_text in case.files:
        with open(os.path.join(folder, name), "w") as f:
            f.write(answered_text if answered else text)


def interrupt_at(qvr, sample, work, case, stop):
    """Answers the questions before `stop` and sends Ctrl+C at it."""
    folder = os.path.join(work, f"{case.name}-stop{stop}")
    prepare(sample, folder, case, False)
    before = snapshot(folder)
    entries = journal_entries(folder)
    run = Terminal(qvr, folder, case.args)
    for number, (wanted, reply) in enumerate(case.questions[: stop + 1]):
        said = run.read_until_question()
        if said is None:
            return fail(case, f"ended before question {number + 1} ({wanted!r}): {run.seen[-300:]!r}")
        if wanted not in said:
            return fail(case, f"question {number + 1} is not {wanted!r}: {said!r}")
        run.type(CTRL_C if number == stop else reply.encode() + b"\n")
    status = run.wait()
    if not (os.WIFSIGNALED(status) and os.WTERMSIG(status) == signal.SIGINT):
        fail(case, f"Ctrl+C at question {stop + 1} did not end qvr by its signal (status {status})")
    if journal_entries(folder) != entries:
        fail(case, f"Ctrl+C at question {stop + 1} left a journal entry: {journal_entries(folder)}")
    after = snapshot(folder)
    changed = sorted(name for name in set(before) | set(after) if before.get(name, 0) != after.get(name, 0))
    if changed:
        fail(case, f"Ctrl+C at question {stop + 1} changed {changed}")


def answer_all(qvr, sample, work, case):
    asked = os.path.join(work, f"{case.name}-asked")
    given = os.path.join(work, f"{case.name}-given")
    prepare(sample, asked, case, False)
    prepare(sample, given, case, True)
    entries = journal_entries(asked)
    run = Terminal(qvr, asked, case.args)
    for number, (wanted, reply) in enumerate(case.questions):
        said = run.read_until_question()
        if said is None or wanted not in said:
            return fail(case, f"question {number + 1} is not {wanted!r}: {said!r}")
        run.type(reply.encode() + b"\n")
    if run.read_until_question() is not None:
        return fail(case, f"asked more than {len(case.questions)} questions: {run.seen[-300:]!r}")
    status = run.wait()
    if not os.WIFEXITED(status) or os.WEXITSTATUS(status) != 0:
        fail(case, f"answered on the terminal, status {status}: {run.seen[-300:]!r}")
    options = subprocess.run([qvr] + case.answered, cwd=given, stdin=subprocess.DEVNULL, capture_output=True)
    if options.returncode != 0:
        fail(case, f"with the options, status {options.returncode}: {options.stderr!r}")
    if journal_entries(asked) == entries:
        fail(case, "answered on the terminal, the command kept no change in the journal")
    mine, theirs = league_files(asked), league_files(given)
    for name, _, _ in case.files:  # the script differs: its answers are options in one of them
        mine.pop(name, None)
        theirs.pop(name, None)
    if mine != theirs:
        differ = sorted(name for name in set(mine) | set(theirs) if mine.get(name) != theirs.get(name))
        fail(case, f"answered on the terminal, these files differ from the command with options: {differ}")
    if mine == league_files(sample):
        fail(case, "the command changed no file: the case shows nothing")


def main():
    qvr = os.path.abspath(sys.argv[1])
    with tempfile.TemporaryDirectory() as work:
        sample = os.path.join(work, "sample")
        subprocess.run([qvr, "sample-league", sample], check=True, capture_output=True)
        for case in CASES:
            for stop in range(len(case.questions)):
                interrupt_at(qvr, sample, work, case, stop)
            answer_all(qvr, sample, work, case)
    if failures:
        print(f"{len(failures)} failed")
        return 1
    print(f"{len(CASES)} commands: every question asked first, Ctrl+C at each changed nothing")
    return 0


if __name__ == "__main__":
    sys.exit(main())

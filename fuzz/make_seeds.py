#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz harnesses from a small sample league.

Usage: fuzz/make_seeds.py path/to/qvr
"""
import os
import subprocess
import sys
import tempfile

here = os.path.dirname(os.path.abspath(__file__))
qvr = sys.argv[1]


def write(folder, name, data):
    os.makedirs(os.path.join(here, "corpus", folder), exist_ok=True)
    with open(os.path.join(here, "corpus", folder, name), "wb") as f:
        f.write(data)


def share(part, rest):
    """The 16-bit share that makes the harness cut exactly `part` bytes off `rest`."""
    for v in range(65536):
        if rest * v // 65536 == part:
            return v
    raise ValueError("no share gives %d of %d" % (part, rest))


with tempfile.TemporaryDirectory() as tmp:
    subprocess.run([qvr, "sample-league", tmp, "--teams", "1"], check=True, stdout=subprocess.DEVNULL)
    ros = open(os.path.join(tmp, "league.ros"), "rb").read()
    tms = open(os.path.join(tmp, "league.tms"), "rb").read()
    drs = open(os.path.join(tmp, "league.drs"), "rb").read()[: 12 * 88]

rest = len(ros) + len(tms) + len(drs)
a = share(len(ros), rest)
b = share(len(tms), rest - len(ros))
body = bytes([a & 255, a >> 8, b & 255, b >> 8]) + ros + tms + drs
for command in range(24):
    for answers in (bytes(8), bytes([1, 0, 2, 1, 0, 254, 255, 3])):
        write("league", "c%02d-%s" % (command, answers.hex()[:4]), bytes([command]) + answers + body)

scripts = {
    "season": b"# season end\nzero-hits 'My League/league.ros'\ncontract-age a.ros --age up --contract down\n",
    "quotes": b"retire \"a \\\"b\\\".ros\" --games=82 # c\r\ndump-overage x.ros --cutoff cancel\n",
    "bad": b"frobnicate\nzero-hits 'open\nrun other.qvr\n--help\n\xef\xbb\xbfzero-hits a\\ b.ros\n",
}
for name, text in scripts.items():
    write("script", name, text)

for i, text in enumerate([b"82", b"  -5", b"$FFFFFFFF", b"-2147483648", b"0x7fffffff", b"2001x", b"+", b"-12a"]):
    write("number", "n%d" % i, text)

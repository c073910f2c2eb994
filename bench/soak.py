#!/usr/bin/env python3
"""A compressed night: velmar on velmar-sim at a time scale, driven by a
remote client that starts step, quick, fluorescence and dark runs one after
the other, while faults drawn from a seed hit the driver nodes (a channel
stuck busy, "Er:" answers, a node gone and back, a short detector frame)
and the data folder (a full disk, when the folder can be a small tmpfs);
the last run meets a message server that drops every connection and comes
back.

Checked: every data file the program announces is whole (head finished,
every row of the same width, ended by a line end); every value of its rows
is what the simulator answered (its record of the answers that carry
readings, velmar-sim --answers), within the precision the file prints;
every fault that a run meets is told in the log and, as the run's pause or
its error end, to the remote client within its bound; a stopped run sends
its end event; nothing hangs (each run ends or pauses within its bound,
the program answers within 10 s); the program's resident memory and its CPU
while idle between runs stay flat after the warm-up.

Usage: soak.py --bin-dir build/bin [--minutes 40] [--seed 2027]
               [--time-scale 20] [--warmup 5] [--rss-bound 5] [--cpu-bound 0.5]
Prints its figures; exits 1 when a check fails.
"""

import argparse
import errno
import math
import os
import random
import re
import select
import shlex
import signal
import socket
import subprocess
import sys
import tempfile
import time

NODE = "Soak"
PROGRAM = "Velmar"
KEY = "soakkey7"
TOLD_BOUND = 45.0  # s from a fault to its line in the log and its event
END_BOUND = 90.0  # s beyond a run's expected length
FAULT_TEXTS = ("did not answer", "answered \"Er:", "was lost", "too few readings",
               "is paused", "is lost", "No space left on device")
DATA = "data"  # the data folder under the work folder: a small tmpfs when it can be
DISK_MB = 64
DROP_MS = 3000  # how long the dropped message server stays away
SKIP = 2  # answers a row's reading may follow the previous row's by, less one


def clk():
    return time.monotonic()


class Proc:
    """/proc figures of a process."""

    def __init__(self, pid):
        self.pid = pid
        self.tick = os.sysconf("SC_CLK_TCK")

    def rss_kib(self):
        with open(f"/proc/{self.pid}/status") as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
        return -1

    def cpu_s(self):
        with open(f"/proc/{self.pid}/stat") as f:
            rest = f.read().rsplit(")", 1)[1].split()
        return (int(rest[11]) + int(rest[12])) / self.tick


class Client:
    """A node of the message server: requests, their replies, events."""

    def __init__(self, port):
        self.sock = socket.create_connection(("127.0.0.1", port), timeout=10)
        self.sock.setblocking(False)
        self.buf = b""
        self.events = []  # (time, line)
        self.replies = []  # lines "Velmar... @Word text"
        challenge = self.line(10)
        if challenge is None or not challenge.strip().lstrip("-").isdigit():
            raise RuntimeError("no log-in challenge from the server")
        self.send(f"{NODE} {KEY}")
        ok = self.line(10)
        if ok is None or "Ok:" not in ok:
            raise RuntimeError(f"log-in refused: {ok}")

    def send(self, line):
        self.sock.setblocking(True)
        self.sock.sendall((line + "\n").encode())
        self.sock.setblocking(False)

    def line(self, timeout):
        end = clk() + timeout
        while b"\n" not in self.buf:
            left = end - clk()
            if left <= 0:
                return None
            r, _, _ = select.select([self.sock], [], [], left)
            if r:
                data = self.sock.recv(65536)
                if not data:
                    raise RuntimeError("the server closed the connection")
                self.buf += data
        line, self.buf = self.buf.split(b"\n", 1)
        return line.decode(errors="replace").strip()

    def pump(self, timeout, first=False):
        """Reads what comes within timeout (or the first line, when first);
        events and replies are kept."""
        end = clk() + timeout
        while True:
            l = self.line(max(0.0, end - clk()))
            if l is None:
                return
            body = l.split(" ", 1)[1] if " " in l else ""
            if body.startswith("_"):
                self.events.append((clk(), l))
            else:
                self.replies.append(l)
            if first:
                return

    def ask(self, to, word, args="", timeout=10.0):
        """The reply's text to a request, None after the time-out."""
        self.send(f"{NODE}>{to} {word} {args}".rstrip())
        end = clk() + timeout
        while clk() < end:
            for i, l in enumerate(self.replies):
                body = l.split(" ", 1)[1] if " " in l else ""
                if body == "@" + word or body.startswith("@" + word + " "):
                    del self.replies[i]
                    return body[len(word) + 2:]
            self.pump(max(0.0, end - clk()), first=True)
        return None

    def remote(self, word, args="", timeout=10.0):
        return self.ask(f"{PROGRAM}.REMOTE", word, args, timeout)


class Answers:
    """The simulator's record of its answers that carry readings: lines
    "<address> <word> <answer>", read as they grow."""

    def __init__(self, path):
        self.path = path
        self.pos = 0
        self.base = 0  # index of items[0]
        self.items = []  # (address, word, fields)

    def read(self):
        try:
            with open(self.path, "rb") as f:
                f.seek(self.pos)
                data = f.read()
        except OSError:
            return
        end = data.rfind(b"\n") + 1
        self.pos += end
        for line in data[:end].decode(errors="replace").splitlines():
            parts = line.split()
            if len(parts) >= 2:
                self.items.append((parts[0], parts[1], parts[2:]))

    def mark(self):
        self.read()
        return self.base + len(self.items)

    def since(self, mark, address, word):
        self.read()
        """(record index, fields) of the answers to `word` from `address`."""
        start = max(0, mark - self.base)
        return [(self.base + start + k, f) for k, (a, w, f) in enumerate(self.items[start:])
                if a == address and w == word]

    def forget_before(self, mark):
        drop = max(0, min(len(self.items), mark - self.base))
        del self.items[:drop]
        self.base += drop


def number(text):
    try:
        v = float(text)
    except ValueError:
        return None
    return v if math.isfinite(v) else None


class Soak:
    def __init__(self, a):
        self.a = a
        self.rng = random.Random(a.seed)
        self.work = tempfile.mkdtemp(prefix="velmar-soak-")
        self.keys = os.path.join(self.work, "keys")
        os.makedirs(self.keys)
        with open(os.path.join(self.keys, NODE + ".key"), "w") as f:
            f.write(KEY + "\n")
        self.failures = []
        self.faults = []  # dicts: kind, run, at, told_log, told_event, hit
        self.files = []  # (path, verdict)
        self.samples = []  # (time, runs, rss KiB, idle CPU %)
        self.runs = {"step": 0, "quick": 0, "fluo": 0, "dark": 0}
        self.drop = None
        self.hangs = 0
        self.sim = self.velmar = None
        self.data = os.path.join(self.work, DATA)
        os.makedirs(self.data)
        self.tmpfs = self.mount_data()
        self.answers = Answers(os.path.join(self.work, "answers.txt"))
        self.checked = 0  # values compared with the simulator's answers
        self.mismatches = 0
        self.stops = 0  # remote stops of a paused run
        self.ends_missing = 0

    def fail(self, what):
        print("FAIL:", what, flush=True)
        self.failures.append(what)

    # --- the processes -------------------------------------------------
    def start(self):
        bins = self.a.bin_dir
        self.sim = subprocess.Popen(
            [os.path.join(bins, "velmar-sim"), "--port", "0", "--keys", self.keys,
             "--time-scale", str(self.a.time_scale), "--seed", str(self.a.seed),
             "--answers", self.answers.path],
            stdout=subprocess.PIPE, stderr=open(os.path.join(self.work, "sim.err"), "w"))
        first = self.sim.stdout.readline().decode()
        m = re.search(r":(\d+)\s*$", first)
        if not m:
            raise RuntimeError(f"velmar-sim did not start: {first!r}")
        self.port = int(m.group(1))
        with open(os.path.join(self.work, "SSVHistory.dat"), "w") as f:
            f.write(f"A: 127.0.0.1\nP: {self.port}\n")
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen", VELMAR_KEY_DIR=self.keys,
                   XDG_CONFIG_HOME=os.path.join(self.work, "config"))
        self.velmar = subprocess.Popen(
            shlex.split(self.a.wrap) + [os.path.join(bins, "velmar"), "-e"], cwd=self.work, env=env,
            stdout=open(os.path.join(self.work, "velmar.out"), "w"), stderr=subprocess.STDOUT)
        self.proc = Proc(self.program_pid())
        self.c = Client(self.port)
        end = clk() + 60
        while clk() < end:
            nodes = self.c.ask("System", "listnodes", timeout=5) or ""
            if PROGRAM in nodes.split():
                break
            time.sleep(0.3)
        else:
            raise RuntimeError("velmar did not log in within 60 s")
        while clk() < end:
            r = self.c.remote("GetBlockNum", timeout=5)
            if r is not None and not r.startswith("Er:"):
                break
            time.sleep(0.5)
        else:
            raise RuntimeError("velmar's remote unit did not get ready within 60 s")
        self.c.send(f"{NODE}>System flgon {PROGRAM}")
        self.c.remote("SetAutoShutter", "1")
        self.c.remote("SelectAtom", "29")
        self.c.remote("SelectEdge", "K")

    def mount_data(self):
        """A tmpfs of DISK_MB for the data folder, so that a disk can be
        filled; False where it cannot be mounted (not root)."""
        if os.geteuid() != 0:
            return False
        r = subprocess.run(["mount", "-t", "tmpfs", "-o", f"size={DISK_MB}m,mode=0755", "tmpfs", self.data],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return r.returncode == 0

    def unmount_data(self, keep=False):
        if self.tmpfs:
            if keep:
                subprocess.run(["cp", "-a", self.data, self.data + "-kept"])
            subprocess.run(["umount", "-l", self.data], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            self.tmpfs = False

    def fill_disk(self):
        """Fills the data folder's tmpfs to its last byte; what undoes it."""
        filler = os.path.join(self.data, ".filler")
        with open(filler, "wb", buffering=0) as f:
            for size in (1 << 20, 1 << 12, 1):
                chunk = b"\0" * size
                while True:
                    try:
                        f.write(chunk)
                    except OSError as e:
                        if e.errno != errno.ENOSPC:
                            raise
                        break
        return lambda: os.path.exists(filler) and os.remove(filler)

    def program_pid(self):
        """velmar's own process, under a wrapper as well."""
        end = clk() + 20
        while clk() < end:
            todo = [self.velmar.pid]
            while todo:
                pid = todo.pop()
                try:
                    if os.path.basename(os.readlink(f"/proc/{pid}/exe")) == "velmar":
                        return pid
                    with open(f"/proc/{pid}/task/{pid}/children") as f:
                        todo += [int(x) for x in f.read().split()]
                except OSError:
                    pass
            time.sleep(0.1)
        raise RuntimeError("velmar did not start")

    def stop(self):
        if self.a.kill and getattr(self, "proc", None) and self.velmar.poll() is None:
            os.kill(self.proc.pid, signal.SIGKILL)  # what it holds stays unfreed
        for p in (self.velmar, self.sim):
            if p and p.poll() is None:
                p.send_signal(signal.SIGTERM)
                try:
                    p.wait(10)
                except subprocess.TimeoutExpired:
                    p.kill()
                    p.wait()

    # --- the log ---------------------------------------------------------
    def log_lines(self):
        lines = []
        for name in sorted(os.listdir(self.work)):
            if name.startswith("Log-") and name.endswith(".dat"):
                with open(os.path.join(self.work, name), errors="replace") as f:
                    lines += f.read().splitlines()
        return lines

    # --- the runs ----------------------------------------------------------
    def setup(self, kind, points):
        """The page's settings for a run of this kind, by remote requests."""
        c = self.c
        c.remote("SetXafsMode", "1" if kind == "quick" else "0")
        # Blocks made for the selected edge, then narrowed to one.
        c.remote("SelectXafsMeasType", "2")
        c.remote("SetBlockUnit", "0")
        c.remote("SetBlockNum", "1")
        if kind == "quick":
            r = c.remote("SetBlock", f"0 8940 9040 0 20 {points * 10}")
        else:
            r = c.remote("SetBlock", f"0 8950 {8950 + points} 1 1 0")
        c.remote("SetXafsRpt", "1")
        if kind == "quick":
            c.remote("SetXafsSensor", "I0 S010 1")
            c.remote("SetXafsSensor", "I1 S012 1")
        else:
            c.remote("SetXafsSensor", "I0 S000 1")
            c.remote("SetXafsSensor", "I1 S001 1")
        c.remote("SetXafsSensor", f"F S021 {1 if kind == 'fluo' else 0}")
        c.remote("SetXafsSensor", "A1 - 0")
        c.remote("SetXafsSensor", "A2 - 0")
        return r

    def inject(self, kind, run):
        """A fault on a unit the run uses, or on the data folder; what undoes it."""
        # The log's length before the fault: a node that leaves is told at once.
        f = {"run": run, "at": clk(), "told_log": None, "told_event": None,
             "log_from": len(self.log_lines())}
        choices = ["stuck", "fail", "leave"] + (["short"] if kind == "fluo" else []) \
            + (["disk"] if self.tmpfs else [])
        f["kind"] = self.rng.choice(choices)
        c = self.c
        # The run's I0: a counter, or in a quick run a voltmeter's series.
        ch = "dv.0" if kind == "quick" else "counter.0"
        words = "qGetData GetDataPoints ReadDataPoints" if kind == "quick" else "CountStart GetValue"
        if f["kind"] == "stuck":
            c.ask(ch, "SimStuck", "1")
            f["undo"] = lambda: c.ask(ch, "SimStuck", "0")
        elif f["kind"] == "fail":
            c.ask(ch, "SimFail", words)
            f["undo"] = lambda: c.ask(ch, "SimFail")
        elif f["kind"] == "leave":
            c.ask(ch.split(".")[0], "SimLeave", "3000")
            f["undo"] = lambda: None
        elif f["kind"] == "disk":
            # A row that still fits the last page goes in; the next page or
            # the end's head patch does not.
            f["undo"] = self.fill_disk()
        else:
            c.ask("ssd", "SimFault", "short")
            f["undo"] = lambda: None
        self.faults.append(f)
        print(f"  fault {f['kind']} in run {run}", flush=True)
        return f

    def check_file(self, path):
        if not os.path.isabs(path):
            path = os.path.join(self.work, path)
        try:
            with open(path, "rb") as f:
                data = f.read()
        except OSError as e:
            return f"cannot read: {e.strerror}"
        if not data.endswith(b"\n"):
            return "no line end at its end"
        text = data.decode(errors="replace")
        lines = text.splitlines()
        heads = [i for i, l in enumerate(lines) if l.split()[:1] == ["Offset"]]
        if not heads:
            return "no head"
        widths = set()
        for line in lines[heads[-1] + 1:]:
            fields = line.split()
            if not fields:
                continue
            try:
                [float(x) for x in fields]
            except ValueError:
                return f"a row that is not numbers: {line[:60]!r}"
            widths.add(len(fields))
        if len(widths) > 1:
            return f"rows of different widths {sorted(widths)}"
        if re.search(r"%0\d\d%", text):
            return "its head keeps a placeholder"
        return "whole"

    # --- the values against the simulator's answers ------------------------
    def read_rows(self, path):
        """The head's lines and the rows (lists of numbers) after its
        offsets' line; None when the file has none."""
        try:
            with open(path, errors="replace") as f:
                lines = f.read().splitlines()
        except OSError:
            return None, None
        heads = [i for i, l in enumerate(lines) if l.split()[:1] == ["Offset"]]
        if not heads:
            return None, None
        rows = []
        for line in lines[heads[-1] + 1:]:
            vals = [number(x) for x in line.split()]
            if vals and None not in vals:
                rows.append(vals)
        return lines[:heads[-1] + 1], rows

    def mismatch(self, run, what):
        self.mismatches += 1
        if self.mismatches <= 20:
            self.fail(f"run {run}: {what}")

    @staticmethod
    def printed(v):
        """What printing may have lost: a row keeps 6 digits ("%9.6g") of
        a value that is no whole number."""
        return 0.5 * 10 ** (math.floor(math.log10(abs(v))) - 5) if v else 0.0

    def match_counts(self, run, rows, col, answers, dark, name, within=None):
        """Each row's value at col is an answered count less dark counts a
        second times the row's dwell (the head prints the dark to 3
        decimals); answers are (record index, count) in the record's order.
        A row takes the first answer after the previous row's that fits,
        skipping at most SKIP; `within` bounds each row's answer to the
        record between two indexes (another sensor's reading of the same
        point and the next). dark None: one offset for the whole file,
        found from the first row (at most 1000 counts a second). The record
        indexes of the answers taken; None on a mismatch."""
        at, taken, offset = 0, [], None
        for r, row in enumerate(rows):
            v, dwell = row[col], row[2]
            tol = self.printed(v) + (0.0005 * dwell if dark is not None else 0) + 1e-6
            if within:
                lo, hi = within[r]
                window = [i for i in range(at, len(answers)) if lo < answers[i][0] < hi][:SKIP + 1]
            else:
                window = range(at, len(answers) if r == 0 else min(len(answers), at + SKIP + 1))
            found = None
            for i in window:
                a = answers[i][1]
                if dark is not None:
                    ok = abs(a - dark * dwell - v) <= tol
                elif offset is None:
                    ok = 0 <= a - v <= 1000 * dwell
                else:
                    ok = abs(a - offset - v) <= tol + self.printed(rows[0][col]) + 1e-6
                if ok:
                    found = i
                    break
            if found is None:
                self.mismatch(run, f"{name} row {r + 1}: {v:g} is not the next answered value "
                              f"({len(answers) - at} answers left)")
                return None
            if dark is None and offset is None:
                offset = answers[found][1] - v
            taken.append(answers[found][0])
            at = found + 1
            self.checked += 1
        return taken

    def check_values(self, run, kind, path, mark):
        head, rows = self.read_rows(path)
        if not rows:
            return
        offsets = [number(x) for x in head[-1].split()[1:]]
        counts = {}
        for a in ("counter.0", "counter.1"):
            got = [(i, number(f[0]) if f else None) for i, f in self.answers.since(mark, a, "GetValue")]
            counts[a] = [(i, x) for i, x in got if x is not None]
        if kind == "step":
            # angle, angle, time, I0, I1; the offsets' line names a dark a second of each.
            self.check_pair(run, rows, 3, 4, counts, offsets[2], offsets[3])
        elif kind == "fluo":
            self.check_fluo(run, head, rows, offsets, counts, mark)
        else:
            self.check_quick(run, rows, offsets, mark)

    def check_pair(self, run, rows, c0, c1, counts, dark0, dark1):
        """I0 and I1 of a row: readings of the same point, I1's between
        that I0 reading and the next."""
        i0 = self.match_counts(run, rows, c0, counts["counter.0"], dark0, "I0")
        if i0 is None:
            return
        within = [(i0[r], i0[r + 1] if r + 1 < len(i0) else float("inf")) for r in range(len(rows))]
        self.match_counts(run, rows, c1, counts["counter.1"], dark1, "I1", within)

    def check_fluo(self, run, head, rows, offsets, counts, mark):
        """The detector's ROI counts less their darks, I0, the input counts
        (the frame's input count rate times the dwell), a zero, I1. The
        input counts of a row are those of one frame the detector sent; the
        ROI sums are velmar's own over its windows, not checked."""
        ndch = [l for l in head if "NDCH" in l]
        chs = int(ndch[-1].split("=")[-1]) - 1 if ndch else 0
        if chs < 1 or len(rows[0]) < 2 * chs + 5:
            self.mismatch(run, f"a fluorescence file of {chs} channels and {len(rows[0])} columns")
            return
        frames = [[number(x) for x in f] for _, f in self.answers.since(mark, "ssd", "frame")]
        frames = [f for f in frames if len(f) == chs and None not in f]
        at = 0
        for r, row in enumerate(rows):
            dwell = row[2]
            for i in range(at, len(frames)):
                if all(row[4 + chs + c] == math.trunc(frames[i][c] * dwell) for c in range(chs)):
                    at = i + 1
                    self.checked += chs
                    break
            else:
                self.mismatch(run, f"SSD row {r + 1}: its input counts are those of no frame sent "
                              f"({len(frames) - at} frames left)")
                return
        # The head names no dark of I1 here: one offset for the file.
        self.check_pair(run, rows, 3 + chs, 5 + 2 * chs, counts, offsets[2 + chs], None)

    def check_quick(self, run, rows, offsets, mark):
        """Row j holds reading j of each series (the voltmeter's volts in
        microvolts, the counter's counts), less one dark a file."""
        for col, (address, scale) in ((3, ("dv.0", 1e6)), (4, ("dv3.0", 1.0))):
            series = [f for _, f in self.answers.since(mark, address, "qGetData")]
            series = max(series, key=len, default=[])
            vals = [number(x) for x in series[1:]]
            if len(vals) < len(rows) or None in vals[:len(rows)]:
                self.mismatch(run, f"{address}: {len(rows)} rows, {len(vals)} readings answered")
                continue
            darks = [vals[j] - row[col] / scale for j, row in enumerate(rows)]
            if max(darks) - min(darks) > 1.0001 / scale:
                j = max(range(len(rows)), key=lambda j: abs(darks[j] - darks[0]))
                self.mismatch(run, f"{address} row {j + 1}: {rows[j][col]:g} is not reading {j + 1} "
                              f"({vals[j]:g}) less the file's dark")
                continue
            self.checked += len(rows)

    # --- a run's end -------------------------------------------------------
    def wait_end(self, run, expected, fault):
        """Until the run's end event; a pause is stopped. True when it ended."""
        c = self.c
        deadline = clk() + expected + END_BOUND
        path = None
        seen = len(c.events)
        while clk() < deadline:
            c.pump(0.2)
            for t, l in c.events[seen:]:
                ev = l.split(" ", 1)[1]
                if ev.startswith("_EvNewFileEnd "):
                    path = ev.split(" ", 1)[1]
                if ev.startswith("_EvErr") and fault and fault["told_event"] is None:
                    fault["told_event"] = t - fault["at"]
                if ev.startswith("_EvErr"):
                    print(f"  told: {ev[:140]}", flush=True)
                    if fault:
                        self.note_log(fault, wait=5)
                        fault["undo"]()
                    # An error end comes with its end event; a pause waits.
                    end = clk() + 1.0
                    while clk() < end and not any(x[1].endswith(" _EvEndMeas") for x in c.events[seen:]):
                        c.pump(0.1)
                    if any(x[1].endswith(" _EvEndMeas") for x in c.events[seen:]):
                        return True
                    return self.stop_run(run)
                if ev == "_EvEndMeas":
                    if not path:
                        self.fail(f"run {run} ended without its file's end event")
                    return True
            seen = len(c.events)
            if fault and fault["told_event"] is None and clk() - fault["at"] > TOLD_BOUND:
                fault["undo"]()
        self.hangs += 1
        self.fail(f"run {run} neither ended nor paused within {expected + END_BOUND:.0f} s")
        self.stop_run(run)
        return False

    def stop_run(self, run):
        """A remote stop: its end event (which may come before the stop's
        reply), then the program idle."""
        c = self.c
        seen = len(c.events)
        deadline = clk() + END_BOUND
        self.stops += 1
        c.remote("XafsMeasStop")
        while clk() < deadline and not any(l.endswith(" _EvEndMeas") for _, l in c.events[seen:]):
            c.pump(0.2)
        if not any(l.endswith(" _EvEndMeas") for _, l in c.events[seen:]):
            self.ends_missing += 1
            self.fail(f"run {run}: the stop sent no end event within {END_BOUND:.0f} s")
        return self.wait_idle(run, deadline)

    def wait_idle(self, run, deadline):
        """After a stop: until a request refused while a process runs is taken."""
        while clk() < deadline:
            if self.c.remote("SetXafsRpt", "1") == "Ok:":
                return True
            time.sleep(0.5)
        self.hangs += 1
        self.fail(f"run {run} did not end within {END_BOUND:.0f} s of its stop")
        return False

    def note_log(self, fault, wait):
        end = clk() + wait
        while clk() < end and fault["told_log"] is None:
            for l in self.log_lines()[fault["log_from"]:]:
                if any(t in l for t in FAULT_TEXTS):
                    fault["told_log"] = clk() - fault["at"]
                    break
            else:
                time.sleep(0.2)

    def wait_head(self, path, wait):
        """A head patch kept aside is written once the disk has room."""
        end = clk() + wait
        while clk() < end and self.check_file(path) == "its head keeps a placeholder":
            self.c.pump(0.5)

    def run_xafs(self, kind, n, fault_kind=None):
        points = self.rng.randint(10, 30)
        if self.setup(kind, points) != "Ok:" and kind == "quick":
            kind = "step"
            self.setup(kind, points)
        name = f"soak-{n:04d}-{kind}"
        if self.c.remote("SetXafsFileName", f"{DATA}/{name}") != "Ok:":
            self.fail(f"run {n}: the file name {name} was refused")
            return
        mark = self.answers.mark()
        ev0 = len(self.c.events)
        r = self.c.remote("XafsMeasStart")
        if r != "Ok:":
            self.fail(f"run {n} ({kind}): the start was refused: {r}")
            return
        self.runs[kind] += 1
        fault = None
        if self.rng.random() < self.a.fault_rate:
            self.c.pump(self.rng.uniform(0.3, 1.5))
            fault = self.inject(kind, n)
        expected = 10 + points * 2.0 / self.a.time_scale
        self.wait_end(n, expected, fault)
        # The files the run announced (a quick run's sweeps name theirs), else its own.
        paths = [os.path.join(self.work, l.split(" ", 2)[2]) for _, l in self.c.events[ev0:]
                 if l.split(" ", 2)[1:2] == ["_EvNewFileEnd"] and len(l.split(" ", 2)) == 3]
        if not paths and os.path.exists(os.path.join(self.data, name + ".dat")):
            paths = [os.path.join(self.data, name + ".dat")]
        if fault:
            fault["undo"]()
            if fault["told_event"] is not None and fault["told_log"] is None:
                self.note_log(fault, wait=5)
            if fault["kind"] in ("leave",):
                time.sleep(3.5)
            if fault["kind"] == "disk":
                for path in paths:
                    self.wait_head(path, 20)
        for path in dict.fromkeys(paths):
            self.files.append((path, self.check_file(path)))
            self.check_values(n, kind, path, mark)
        self.answers.forget_before(self.answers.mark())

    def drop_server(self, n):
        """The last run: the message server drops every connection and
        comes back. The program tells it in its log and pauses; it logs in
        again only when asked on its window (no automatic reconnection), so
        the remote client learns it from the server alone."""
        self.setup("step", 30)
        name = f"soak-{n:04d}-drop"
        if self.c.remote("SetXafsFileName", f"{DATA}/{name}") != "Ok:" or \
                self.c.remote("XafsMeasStart") != "Ok:":
            self.fail(f"run {n}: the last run did not start")
            return
        mark = self.answers.mark()
        self.c.pump(self.rng.uniform(1.0, 2.0))
        d = {"at": clk(), "told_log": None, "log_from": len(self.log_lines())}
        closed = None
        try:
            self.c.ask("System", "SimDrop", str(DROP_MS))
            self.c.pump(10)
        except (RuntimeError, OSError):
            closed = clk() - d["at"]
        print(f"  fault drop in run {n}", flush=True)
        self.note_log(d, wait=TOLD_BOUND)
        self.drop = {"told_log": d["told_log"], "closed": closed, "velmar_back": None}
        if d["told_log"] is None or d["told_log"] > TOLD_BOUND:
            self.fail(f"the dropped server was not told in the log within {TOLD_BOUND:.0f} s")
        if closed is None:
            self.fail("the remote client's connection outlived the dropped server")
        # The server back: the client logs in again and looks for the program.
        end = clk() + DROP_MS / 1000 + 20
        while clk() < end:
            try:
                self.c = Client(self.port)
                break
            except (RuntimeError, OSError):
                time.sleep(0.3)
        else:
            self.fail("the message server did not come back")
            return
        time.sleep(2)
        nodes = (self.c.ask("System", "listnodes", timeout=5) or "").split()
        self.drop["velmar_back"] = PROGRAM in nodes
        if self.velmar.poll() is not None:
            self.fail(f"velmar ended after the dropped server ({self.velmar.returncode})")
        path = os.path.join(self.data, name + ".dat")
        verdict = self.check_file(path) if os.path.exists(path) else "absent"
        # The run is paused, never ended: its head keeps its placeholders.
        self.drop["file"] = verdict
        if verdict not in ("whole", "its head keeps a placeholder"):
            self.fail(f"file {path}: {verdict}")
        self.check_values(n, "step", path, mark)

    def run_dark(self, n):
        r = self.c.remote("MeasDark")
        self.runs["dark"] += 1
        if r != "Ok:":
            print(f"  dark {n}: {r}", flush=True)
            return
        end = clk() + 60
        while clk() < end:
            r = self.c.remote("SetBlockNum", "1")
            if r == "Ok:":
                return
            time.sleep(0.5)
        self.hangs += 1
        self.fail(f"the dark measurement {n} did not end within 60 s")
        self.c.remote("XafsMeasStop")

    def idle_sample(self, runs):
        """Resident memory and CPU over 3 s without a run."""
        self.c.pump(0.5)
        c0, t0 = self.proc.cpu_s(), clk()
        self.c.pump(3.0)
        cpu = (self.proc.cpu_s() - c0) / (clk() - t0) * 100
        t1 = clk()
        alive = self.c.ask("System", "hello", timeout=10)
        if alive is None or self.c.remote("GetBlockNum") is None:
            self.hangs += 1
            self.fail("the program did not answer within 10 s")
        self.samples.append((clk() - self.t_start, runs, self.proc.rss_kib(), cpu))
        _ = t1

    def go(self):
        self.start()
        self.t_start = clk()
        end = self.t_start + self.a.minutes * 60
        n = 0
        kinds = ["step", "quick", "fluo", "step", "dark"]
        self.idle_sample(0)
        while clk() < end:
            n += 1
            kind = self.rng.choice(kinds)
            if kind == "dark":
                self.run_dark(n)
            else:
                self.run_xafs(kind, n)
            if self.velmar.poll() is not None:
                self.fail(f"velmar ended ({self.velmar.returncode})")
                break
            self.idle_sample(n)
        if self.a.drop and self.velmar.poll() is None:
            n += 1
            self.drop_server(n)
        self.report(n)

    # --- the figures ---------------------------------------------------
    def report(self, n):
        a = self.a
        print(f"\nsoak: seed {a.seed}, time scale {a.time_scale}, {a.minutes} min, {n} runs "
              f"({', '.join(f'{k} {v}' for k, v in self.runs.items())})")
        bad = [(p, v) for p, v in self.files if v != "whole"]
        print(f"files: {len(self.files)} written, {len(self.files) - len(bad)} whole")
        for p, v in bad:
            self.fail(f"file {p}: {v}")
        print(f"values: {self.checked} checked equal to the simulator's answers, "
              f"{self.mismatches} not")
        if self.checked == 0 and self.files:
            self.fail("no value was checked")
        print(f"stops: {self.stops} remote stops of a paused run, {self.ends_missing} without their end event")
        told = unhit = 0
        for f in self.faults:
            if f["told_event"] is not None or f["told_log"] is not None:
                ok = (f["told_event"] is not None and f["told_log"] is not None
                      and max(f["told_event"], f["told_log"]) <= TOLD_BOUND)
                if ok:
                    told += 1
                else:
                    self.fail(f"fault {f['kind']} in run {f['run']}: told in the log after "
                              f"{f['told_log']} s, to the client after {f['told_event']} s")
            else:
                unhit += 1
        worst = max([max(f["told_event"] or 0, f["told_log"] or 0) for f in self.faults] or [0])
        print(f"faults: {len(self.faults)} injected, {told} told in the log and to the client "
              f"(slowest {worst:.1f} s), {unhit} met by no request (released inside the time-out)")
        kinds = sorted({f["kind"] for f in self.faults})
        print("  by kind: " + ", ".join(
            f"{k} {sum(1 for f in self.faults if f['kind'] == k and f['told_event'] is not None)}"
            f"/{sum(1 for f in self.faults if f['kind'] == k)}" for k in kinds)
            + ("" if self.tmpfs else "; full disk not injected (no tmpfs for the data folder: not root)"))
        if self.drop:
            d = self.drop
            print(f"dropped server: told in the log after {d['told_log'] or -1:.1f} s; the client's "
                  f"connection closed after {d['closed'] or -1:.1f} s; velmar "
                  f"{'logged in again' if d['velmar_back'] else 'stays off until ReConnect'}; "
                  f"its file: {d['file']}")
        print(f"hangs: {self.hangs}")
        warm = min(a.warmup * 60, a.minutes * 60 / 3)
        after = [s for s in self.samples if s[0] >= warm] or self.samples[-3:]
        if len(after) >= 2:
            base = sorted(x[2] for x in after[:3])[len(after[:3]) // 2]
            last = sorted(x[2] for x in after[-3:])[len(after[-3:]) // 2]
            runs = max(1, after[-1][1] - after[0][1])
            mins = max(1e-6, (after[-1][0] - after[0][0]) / 60)
            print(f"resident: {self.samples[0][2] / 1024:.1f} MB at start, {base / 1024:.1f} MB after "
                  f"the warm-up ({warm / 60:.1f} min), {last / 1024:.1f} MB at the end: "
                  f"{(last - base) / 1024:+.2f} MB, {(last - base) / runs:+.1f} kB a run, "
                  f"{(last - base) / 1024 / mins:+.2f} MB a minute")
            if (last - base) / 1024 > a.rss_bound:
                self.fail(f"resident memory grew {(last - base) / 1024:.1f} MB after the warm-up "
                          f"(bound {a.rss_bound} MB)")
            idle = [s[3] for s in self.samples[1:]] or [self.samples[0][3]]
            first = sorted(idle[:3])[len(idle[:3]) // 2]
            end = sorted(idle[-3:])[len(idle[-3:]) // 2]
            print(f"idle CPU: {first:.2f} % first, {end:.2f} % at the end")
            if end - first > a.cpu_bound:
                self.fail(f"idle CPU rose {end - first:.2f} points (bound {a.cpu_bound})")
        if a.samples:
            with open(a.samples, "w") as f:
                f.write("# seconds runs rss_kib idle_cpu_percent\n")
                for s in self.samples:
                    f.write(f"{s[0]:.1f} {s[1]} {s[2]} {s[3]:.3f}\n")
        print(f"{0 if self.failures else 1} passed, {1 if self.failures else 0} failed", flush=True)


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("--bin-dir", required=True, help="directory of velmar and velmar-sim")
    p.add_argument("--minutes", type=float, default=40)
    p.add_argument("--seed", type=int, default=2027)
    p.add_argument("--time-scale", type=float, default=20)
    p.add_argument("--warmup", type=float, default=5, help="minutes before memory is compared")
    p.add_argument("--rss-bound", type=float, default=5, help="MB of growth after the warm-up")
    p.add_argument("--cpu-bound", type=float, default=0.5, help="points of idle CPU over the first")
    p.add_argument("--fault-rate", type=float, default=0.4, help="share of runs with a fault")
    p.add_argument("--samples", help="file for the idle samples")
    p.add_argument("--no-drop", dest="drop", action="store_false",
                   help="no dropped message server at the end")
    p.add_argument("--keep", action="store_true", help="keep the work folder")
    p.add_argument("--wrap", default="", help="a command that runs velmar, e.g. heaptrack")
    p.add_argument("--kill", action="store_true",
                   help="end velmar by SIGKILL, so that a heap profile counts what it holds")
    a = p.parse_args()
    # The programs run in the soak's own work folder.
    a.bin_dir = os.path.abspath(a.bin_dir)
    s = Soak(a)
    try:
        s.go()
    except Exception as e:  # the reason, and the processes ended
        s.fail(f"the soak stopped: {e}")
        print("0 passed, 1 failed")
    finally:
        s.stop()
        s.unmount_data(keep=a.keep)
        print(f"work folder: {s.work}" + ("" if a.keep else " (removed)"))
        if not a.keep:
            subprocess.run(["rm", "-rf", s.work])
    return 1 if s.failures else 0


if __name__ == "__main__":
    sys.exit(main())

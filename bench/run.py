#!/usr/bin/env python3
"""Benchmarks of the real binary in a pseudo-terminal (80 x 25, xterm-256color, UTF-8).

Prints: CPU used over 3 idle seconds in each waiting state; per-key latency (median and
90th percentile, from writing the key to the end of the terminal output it causes) and
bytes written to the terminal per key; start-up time to the first full screen; peak
memory. Figures, not pass/fail: the machine may be shared and noisy.

Usage: python3 bench/run.py path/to/glyphoramascope [--quick]
"""
import fcntl
import os
import select
import shutil
import signal
import statistics
import struct
import sys
import tempfile
import termios
import time

# Keys sent first after launch, each once the screen has settled. The opening pages need
# none listed here: while the editor's soft-key line has not been drawn, a space is sent
# to pass the page shown (at most MAX_PAGES times).
START_KEYS = []
EDITOR_MARK = b"Exit"  # the last soft-key label, drawn with the editor's screen
MAX_PAGES = 4

ROWS, COLS = 25, 80
QUIET = 0.015  # seconds without output that end a burst
SETTLE = 0.25  # seconds without output that count as a settled screen
IDLE_SECONDS = 3.0

# What xterm sends for the keys used here (cursor keys in normal mode).
K = {
    "F1": b"\x1bOP", "F2": b"\x1bOQ", "F3": b"\x1bOR", "F4": b"\x1bOS",
    "F5": b"\x1b[15~", "F6": b"\x1b[17~", "F7": b"\x1b[18~",
    "Up": b"\x1b[A", "Down": b"\x1b[B", "Right": b"\x1b[C", "Left": b"\x1b[D",
    "Home": b"\x1b[H", "CtrlHome": b"\x1b[1;5H", "PgDn": b"\x1b[6~",
    "AltB": b"\x1bb", "AltK": b"\x1bk", "AltP": b"\x1bp", "AltF": b"\x1bf",
    "AltJ": b"\x1bj", "AltZ": b"\x1bz", "AltY": b"\x1by", "a": b"a",
    "AltA": b"\x1ba", "Enter": b"\r",
}

# Waiting states: the keys that lead there from the editor.
STATES = [
    ("editor", []),
    ("editor after a change", ["a"]),
    ("file menu (F2)", ["F2"]),
    ("character menu (F3)", ["F3"]),
    ("line draw mode (F6)", ["F6"]),
    ("intersection wait (F5)", ["F5"]),
    ("main help (F1)", ["F1"]),
    ("file help (F2 F1)", ["F2", "F1"]),
    ("character help (F3 F1)", ["F3", "F1"]),
    ("line draw help (F6 F1)", ["F6", "F1"]),
    ("prompt (F4)", ["F4"]),
]


class Program:
    """The binary running on the slave side of a fresh pseudo-terminal."""

    def __init__(self, binary, workdir):
        os.chdir(workdir)  # the child starts there (rescue files land in the scratch directory)
        master, slave = os.openpty()
        fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLS, 0, 0))
        slave_name = os.ttyname(slave)
        os.close(slave)
        # Copies of changed designs go to the scratch directory, not the user's own state.
        env = dict(os.environ, TERM="xterm-256color", LANG="C.UTF-8",
                   XDG_STATE_HOME=os.path.join(workdir, "state"))
        env.pop("NO_COLOR", None)
        env.pop("LC_ALL", None)
        env.pop("ESCDELAY", None)
        os.set_inheritable(master, False)
        self.started = time.perf_counter()
        # A new session whose controlling terminal is the slave, opened first thing.
        pid = os.posix_spawn(
            binary, [binary], env, setsid=True,
            file_actions=[
                (os.POSIX_SPAWN_OPEN, 0, slave_name, os.O_RDWR, 0),
                (os.POSIX_SPAWN_DUP2, 0, 1),
                (os.POSIX_SPAWN_DUP2, 0, 2),
            ])
        self.pid, self.fd = pid, master
        self.rusage = None

    def read_for(self, timeout):
        """Bytes that arrive within `timeout` seconds, or b'' (and the arrival time)."""
        ready, _, _ = select.select([self.fd], [], [], timeout)
        if not ready:
            return b"", None
        try:
            data = os.read(self.fd, 65536)
        except OSError:
            return b"", None
        return data, time.perf_counter()

    def burst(self, quiet=QUIET, first_timeout=2.0):
        """Reads one burst of output: returns (bytes, time of its last byte)."""
        total, last = b"", None
        data, at = self.read_for(first_timeout)
        while data:
            total, last = total + data, at
            data, at = self.read_for(quiet)
        return total, last

    def settle(self):
        return self.burst(quiet=SETTLE, first_timeout=SETTLE)

    def press(self, key, first_timeout=1.0):
        """Writes a key; returns (latency in seconds, bytes written to the terminal).
        The latency is None when the key wrote nothing within `first_timeout`."""
        sent = time.perf_counter()
        os.write(self.fd, key)
        out, last = self.burst(first_timeout=first_timeout)
        return (last - sent if last else None), len(out)

    def peak_memory_kb(self):
        """The high-water mark of resident memory since exec (VmHWM)."""
        with open(f"/proc/{self.pid}/status") as f:
            for line in f:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
        return 0

    def cpu_seconds(self):
        with open(f"/proc/{self.pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")

    def stop(self):
        try:
            os.kill(self.pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
        deadline = time.monotonic() + 5
        while True:
            self.read_for(0.01)  # keep the terminal drained while it says goodbye
            pid, status, rusage = os.wait4(self.pid, os.WNOHANG)
            if pid:
                self.rusage = rusage
                break
            if time.monotonic() > deadline:
                os.kill(self.pid, signal.SIGKILL)
        os.close(self.fd)
        return self.rusage


def start(binary, workdir):
    prog = Program(binary, workdir)
    out, last = prog.burst(quiet=0.05, first_timeout=5.0)
    startup = (last - prog.started) if last else None
    shown = out
    for key in START_KEYS:
        os.write(prog.fd, key)
        shown += prog.settle()[0]
    shown += prog.settle()[0]
    for _ in range(MAX_PAGES):
        if EDITOR_MARK in shown:
            break
        os.write(prog.fd, b" ")
        shown = prog.settle()[0]
    else:
        raise SystemExit("the editor did not come up (no soft-key line drawn)")
    return prog, startup, len(out)


def percentile(values, p):
    values = sorted(values)
    return values[min(len(values) - 1, int(round(p / 100 * (len(values) - 1))))]


def ms(seconds):
    return f"{seconds * 1000:8.2f}"


def report(name, latencies, sizes):
    """Prints one row of the per-key table: median and 90th percentile, bytes per key."""
    if not latencies:
        print(f"{name:24} {'no output':>30}")
        return
    print(f"{name:24} {ms(statistics.median(latencies)):>9} {ms(percentile(latencies, 90)):>8}"
          f" {statistics.median(sizes):10.0f}")


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    quick = "--quick" in sys.argv
    if not args:
        print(__doc__)
        return 2
    binary = os.path.abspath(args[0])
    workdir = tempfile.mkdtemp(prefix="glyph-bench.")
    peak_kb = 0  # VmHWM, the program's own peak
    maxrss_kb = 0  # ru_maxrss from wait4: also counts the spawning process before exec
    try:
        print(f"binary: {binary}")
        print(f"terminal: {COLS} x {ROWS}, TERM=xterm-256color, LANG=C.UTF-8\n")

        # Start-up: from fork to the end of the first full screen.
        startups, first_bytes = [], 0
        for _ in range(3 if quick else 10):
            prog, startup, nbytes = start(binary, workdir)
            startups.append(startup)
            first_bytes = nbytes
            peak_kb = max(peak_kb, prog.peak_memory_kb())
            maxrss_kb = max(maxrss_kb, prog.stop().ru_maxrss)
        print(f"start-up to first full screen: median {statistics.median(startups) * 1000:.1f} ms,"
              f" best {min(startups) * 1000:.1f} ms ({first_bytes} bytes)\n")

        # Idle CPU in each waiting state.
        print(f"{'waiting state':28} {'CPU s over ' + str(int(IDLE_SECONDS)) + ' s':>16}")
        for name, keys in STATES:
            prog, _, _ = start(binary, workdir)
            for key in keys:
                os.write(prog.fd, K[key])
                prog.settle()
            before = prog.cpu_seconds()
            time.sleep(IDLE_SECONDS)
            used = prog.cpu_seconds() - before
            peak_kb = max(peak_kb, prog.peak_memory_kb())
            maxrss_kb = max(maxrss_kb, prog.stop().ru_maxrss)
            print(f"{name:28} {used:16.2f}")
        print()

        # Per-key latency and output.
        presses = 40 if quick else 200
        print(f"{'key':24} {'median ms':>9} {'p90 ms':>8} {'bytes/key':>10}  ({presses} presses)")
        prog, _, _ = start(binary, workdir)
        cases = [("typed character", [b"a"]), ("arrow (Right)", [K["Right"]]), ("F7 redraw", [K["F7"]])]
        for name, seq in cases:
            lat, size = [], []
            for i in range(presses):
                t, n = prog.press(seq[i % len(seq)])
                if t is not None:
                    lat.append(t)
                    size.append(n)
            report(name, lat, size)

        # A 20 x 10 box: Home at one corner, move to the other, Page Down; the figures are
        # those of the Page Down that draws it.
        # Single-line and double-line boxes take turns, so that every box changes cells.
        lat, size = [], []
        for i in range(presses // 10):
            prog.press(K["Home" if i % 2 == 0 else "CtrlHome"], first_timeout=0.2)
            for _ in range(19):
                prog.press(K["Right"])
            for _ in range(9):
                prog.press(K["Down"])
            t, n = prog.press(K["PgDn"], first_timeout=0.2)
            size.append(n)
            if t is not None:
                lat.append(t)
            for _ in range(19):
                prog.press(K["Left"])
            for _ in range(9):
                prog.press(K["Up"])
        report("20 x 10 box (Page Down)", lat, size)
        peak_kb = max(peak_kb, prog.peak_memory_kb())
        maxrss_kb = max(maxrss_kb, prog.stop().ru_maxrss)

        # Typing in colour, on a fresh editor. Yellow on blue chosen on the colour page,
        # then characters typed one after another: each in the colour of the one before.
        prog, _, _ = start(binary, workdir)
        for key in (K["AltA"], K["Right"], K["Down"], K["Enter"]):
            prog.press(key, first_timeout=0.3)
        lat, size = [], []
        for _ in range(presses):
            t, n = prog.press(b"b")
            if t is not None:
                lat.append(t)
                size.append(n)
        report("typed char, same colour", lat, size)
        # Another colour before every character (the next foreground, chosen on the colour
        # page, not timed): each typed character changes the terminal's colour.
        lat, size = [], []
        for _ in range(presses // 4):
            for key in (K["AltA"], K["Right"], K["Enter"]):
                prog.press(key, first_timeout=0.3)
            t, n = prog.press(b"c")
            if t is not None:
                lat.append(t)
                size.append(n)
        report("typed char, new colour", lat, size)
        peak_kb = max(peak_kb, prog.peak_memory_kb())
        maxrss_kb = max(maxrss_kb, prog.stop().ru_maxrss)

        # Blocks, on a fresh editor: the arrow with a block marked (the highlight follows
        # the cursor), and Alt+P of a whole 24 x 80 block over a design it changes.
        prog, _, _ = start(binary, workdir)
        prog.press(K["AltB"])
        lat, size = [], []
        for i in range(presses):
            t, n = prog.press(K["Right"] if (i // 20) % 2 == 0 else K["Left"])
            if t is not None:
                lat.append(t)
                size.append(n)
        prog.press(K["AltB"])
        report("arrow, block marked", lat, size)
        # The cursor is back at row 1, column 1. Fill the design with x, copy it whole.
        for key in (K["AltB"], K["Left"], K["AltF"], b"x", K["AltK"], K["Right"]):
            prog.press(key, first_timeout=0.3)
        lat, size = [], []
        for _ in range(presses // 10):
            # From (1, 1) Left wraps to (24, 80): mark all, fill with y, unmark, back to
            # (1, 1), then paste the x block over it.
            for key in (K["AltB"], K["Left"], K["AltF"], b"y", K["AltB"], K["Right"]):
                prog.press(key, first_timeout=0.3)
            t, n = prog.press(K["AltP"])
            if t is not None:
                lat.append(t)
                size.append(n)
        report("Alt+P of 24 x 80 block", lat, size)
        # Alt+J over a whole-design block: fill it with crossings, then repair it (the
        # edges lose the arms that point outside).
        lat, size = [], []
        for key in (K["AltB"], K["Left"]):  # from (1, 1) to (24, 80): the whole design
            prog.press(key, first_timeout=0.3)
        for _ in range(presses // 10):
            for key in (K["AltF"], "┼".encode()):
                prog.press(key, first_timeout=0.3)
            t, n = prog.press(K["AltJ"])
            if t is not None:
                lat.append(t)
                size.append(n)
        report("Alt+J repairing it all", lat, size)
        peak_kb = max(peak_kb, prog.peak_memory_kb())
        maxrss_kb = max(maxrss_kb, prog.stop().ru_maxrss)

        # Undo after 1,000 changes: a character typed and a move, a thousand times (each
        # character its own change), sent in bursts the key buffer holds; then Alt+Z.
        prog, _, _ = start(binary, workdir)
        for _ in range(10):
            os.write(prog.fd, (b"a" + K["Down"]) * 100)
            prog.settle()
        lat, size = [], []
        for _ in range(min(presses, 200)):
            t, n = prog.press(K["AltZ"])
            if t is not None:
                lat.append(t)
                size.append(n)
        report("Alt+Z after 1000 changes", lat, size)
        history_kb = prog.peak_memory_kb()
        print(f"resident memory with a full history: {history_kb / 1024:.1f} MiB (VmHWM)")
        peak_kb = max(peak_kb, history_kb)
        maxrss_kb = max(maxrss_kb, prog.stop().ru_maxrss)
        print(f"\npeak memory: {peak_kb / 1024:.1f} MiB (VmHWM);"
              f" ru_maxrss from wait4 {maxrss_kb / 1024:.1f} MiB")
    finally:
        shutil.rmtree(workdir, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Memory and time of `wetgas batch` on inputs that are no CSV or have
very long lines, measured on the command itself (peak resident memory from
wait4, wall-clock time):

  - a header line of 10 MB, 80 MB of NUL bytes on standard input, and
    /dev/zero as the input file: each refused at the longest line read
    (1 MB by default) in bounded memory, which must stay under 64 MB;
  - with --max-line raised, a header of one unknown name and a data line
    with a long text column, of 1, 4 and 16 MB: the time per MB is printed
    for each, and stays about the same when the time is linear in the
    length of the line (reported, not judged: a busy machine moves it).

A child's peak memory as the kernel reports it is at least its parent's at
the fork, so this script keeps its own small (files are written a MB at a
time) and prints it as the floor under each figure.

Usage: bench/batch_limits.py path/to/wetgas
Exits 1 when a malformed input is not refused or takes 64 MB or more."""

import os
import resource
import subprocess
import sys
import tempfile
import threading
import time

MEMORY_LIMIT_KB = 64 * 1024


def run(wetgas, args, stdin_bytes=None):
    """Runs the command; returns (exit status, stderr, peak RSS in kB, seconds)."""
    start = time.perf_counter()
    proc = subprocess.Popen([wetgas, *args], stdin=subprocess.PIPE if stdin_bytes else subprocess.DEVNULL,
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    feeder = None
    if stdin_bytes:
        def feed():
            # The command stops reading at the limit: a closed pipe ends the feed.
            try:
                chunk = b"\0" * (1 << 20)
                for _ in range(stdin_bytes >> 20):
                    proc.stdin.write(chunk)
                proc.stdin.close()
            except (BrokenPipeError, ValueError):
                pass
        feeder = threading.Thread(target=feed)
        feeder.start()
    err = proc.stderr.read()
    _, status, usage = os.wait4(proc.pid, 0)
    seconds = time.perf_counter() - start
    proc.returncode = os.waitstatus_to_exitcode(status)
    if feeder:
        feeder.join()
    return proc.returncode, err.decode("utf-8", "replace"), usage.ru_maxrss, seconds


def write(path, head, fill_bytes, tail):
    """A file of head, fill_bytes of 'x' and tail, written a MB at a time."""
    with open(path, "w") as f:
        f.write(head)
        chunk = "x" * (1 << 20)
        for _ in range(fill_bytes >> 20):
            f.write(chunk)
        f.write("x" * (fill_bytes & ((1 << 20) - 1)))
        f.write(tail)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    wetgas = sys.argv[1]
    failed = False
    with tempfile.TemporaryDirectory() as work:
        header = os.path.join(work, "header.csv")
        write(header, "tdb,", 10_000_000, "\n30,0.5\n")
        floor = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss
        print(f"(the peak memory of this script, under every figure: {floor / 1024:.1f} MB)")
        print(f"{'input':42} {'status':>6} {'peak memory':>12} {'time':>9}")
        for name, args, stdin_bytes in [
            ("a 10 MB header line", ["batch", "-i", header], None),
            ("80 MB of NUL bytes on standard input", ["batch"], 80 << 20),
            ("-i /dev/zero", ["batch", "-i", "/dev/zero"], None),
        ]:
            status, err, rss, seconds = run(wetgas, args, stdin_bytes)
            refused = status == 1 and "is longer than" in err
            bad = not refused or rss >= MEMORY_LIMIT_KB
            failed |= bad
            print(f"{name:42} {status:>6} {rss / 1024:>9.1f} MB {seconds:>7.3f} s"
                  f"{'  <- FAILS (refused in under 64 MB expected)' if bad else ''}")

        print()
        print(f"{'--max-line 32MB, line of':42} {'MB':>6} {'peak memory':>12} {'time':>9} {'s per MB':>9}")
        for kind in ("header name", "data line"):
            for mb in (1, 4, 16):
                path = os.path.join(work, f"{kind[0]}{mb}.csv")
                if kind == "header name":
                    write(path, "tdb,", mb << 20, "\n30,0.5\n")
                else:
                    write(path, "tdb,rh,note\n30,0.5,", mb << 20, "\n")
                status, err, rss, seconds = run(
                    wetgas, ["batch", "-i", path, "--max-line", "32MB", "--props", "HM", "--threads", "1"])
                expected = 1 if kind == "header name" else 0
                if status != expected:
                    failed = True
                    print(f"{kind}: exit status {status}, expected {expected}: {err.strip()[:200]}")
                print(f"{kind:42} {mb:>6} {rss / 1024:>9.1f} MB {seconds:>7.3f} s {seconds / mb:>9.4f}")
    print("batch limits:", "failed" if failed else "passed")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()

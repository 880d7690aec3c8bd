#!/usr/bin/env python3
"""The whole-process cost of velmora-preview on a page, paired with cat and with iconv on the same
page in the same run: median wall and CPU time of each, over interleaved runs, and the ratios to
cat and to iconv; then the cost split into a fixed part and a part a byte, from an empty page and
pages of 256 KiB and 1 MiB.

    tools/measure-batch-command.py [--runs N] BUILD...

Each BUILD is a build folder holding velmora-preview (today's main beside a change, say). The
pages are tools/make-large-page.py's; what each command writes is read from a pipe and thrown
away.
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time

from measure_run import build_arguments

SIZES = [0, 262144, 1048575]


def timed(command):
    """(wall seconds, CPU seconds) of one run of `command` as a whole process, its output read
    from a pipe and thrown away, as a caller that takes it would."""
    started = time.perf_counter()
    process = subprocess.Popen(command, stdout=subprocess.PIPE)
    while os.read(process.stdout.fileno(), 1 << 20):
        pass
    _, status, usage = os.wait4(process.pid, 0)
    wall = time.perf_counter() - started
    process.stdout.close()
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{' '.join(command)} failed")
    return wall, usage.ru_utime + usage.ru_stime


def main():
    parser = build_arguments(__doc__.splitlines()[0], default_runs=200)
    args = parser.parse_args()
    scratch = tempfile.mkdtemp(prefix="velmora-batch-")
    pages = {}
    for size in SIZES:
        pages[size] = os.path.join(scratch, f"page-{size}.jsp")
        if size == 0:
            open(pages[size], "wb").close()
        else:
            subprocess.run([sys.executable, os.path.join(os.path.dirname(__file__), "make-large-page.py"), pages[size],
                            str(size)], check=True)
    commands = {}
    for size, page in pages.items():
        for build in args.builds:
            commands[(os.path.realpath(build), size)] = [os.path.join(build, "velmora-preview"), page]
        commands[("cat", size)] = ["cat", page]
        commands[("iconv", size)] = ["iconv", "-f", "CP932", "-t", "UTF-8", page]

    results = {key: [] for key in commands}
    for _ in range(args.runs):
        for key, command in commands.items():
            results[key].append(timed(command))
    os.system(f"rm -rf {scratch}")

    def median(key, which):
        return statistics.median(run[which] for run in results[key])

    largest = SIZES[-1]
    print(f"{largest}-byte page, medians of {args.runs} interleaved runs (wall ms, CPU ms):")
    for name in ["cat", "iconv", *(os.path.realpath(b) for b in args.builds)]:
        wall, cpu = median((name, largest), 0) * 1e3, median((name, largest), 1) * 1e3
        line = f"  {name:<50} {wall:7.2f} {cpu:7.2f}"
        if name not in ("cat", "iconv"):
            line += (f"   {wall / (median(('cat', largest), 0) * 1e3):.2f} x cat,"
                     f" {wall / (median(('iconv', largest), 0) * 1e3):.2f} x iconv (wall)")
        print(line)
    print("fixed cost and cost a byte (wall, a line through the empty page and the largest):")
    for name in ["cat", "iconv", *(os.path.realpath(b) for b in args.builds)]:
        fixed = median((name, 0), 0)
        per_byte = (median((name, largest), 0) - fixed) / largest
        middle = median((name, SIZES[1]), 0)
        print(f"  {name:<50} {fixed * 1e3:.2f} ms + {per_byte * 1e9:.2f} ns a byte"
              f" ({SIZES[1]} bytes: {middle * 1e3:.2f} ms, the line says {(fixed + per_byte * SIZES[1]) * 1e3:.2f})")


if __name__ == "__main__":
    main()

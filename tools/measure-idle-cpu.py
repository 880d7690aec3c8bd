#!/usr/bin/env python3
"""CPU time an idle editor takes, per minute, with a small page open and its preview shown (the
2-second preview tick running, nothing typed): the editor process and each process WebKit started
for it, then the total. Several builds are measured in turn, under one X server of their own, so
that their figures stand side by side; each build RUNS times (the median is given).

    tools/measure-idle-cpu.py [--seconds N] [--runs N] BUILD_DIR [BUILD_DIR...]

Every run has its own profile, data, cache and home; nothing of the user's is touched. Besides
the CPU time (as the kernel counts it for /proc/PID/stat, in clock ticks, over all threads,
ended ones included) it counts the threads' voluntary context switches (wake-ups).
"""
import os
import statistics
import subprocess
import time

from measure_run import Editor, build_arguments, interleaved_runs, process_tree, use_own_display, wait_until

CLOCK_TICKS = os.sysconf("SC_CLK_TCK")
PAGE = ("<html><body><p>日本語のページ</p><p><%= user.getName() %></p>"
        "<p>&#63647;&#63648;</p></body></html>\r\n").encode("cp932")


def usage(pid):
    """(name, CPU seconds of all its threads, living and ended, as /proc/PID/stat counts them,
    {thread: voluntary context switches}) of one process, or None when it has gone."""
    try:
        with open(f"/proc/{pid}/stat") as f:
            head, rest = f.read().rsplit(")", 1)
        fields = rest.split()
        cpu = (int(fields[11]) + int(fields[12])) / CLOCK_TICKS
        switches = {}
        for task in os.listdir(f"/proc/{pid}/task"):
            try:
                with open(f"/proc/{pid}/task/{task}/status") as f:
                    for line in f:
                        if line.startswith("voluntary_ctxt_switches:"):
                            switches[task] = int(line.split(":")[1])
            except OSError:
                pass
        return head.split("(", 1)[1], cpu, switches
    except (OSError, IndexError, ValueError):
        return None


def measure(build, seconds):
    """{process name: (CPU ms per minute, wake-ups per minute)} for one idle run of `build`."""
    with Editor(build, PAGE, "velmora-idle-") as editor:
        wait_until(editor.new_previews, "the preview file", 60, interval=0.1)
        # The web process has started, loaded and drawn the page; start-up work has died down,
        # and the caret has stopped blinking (as GTK's own fields do, 10 s after the last input).
        time.sleep(12)
        pids = process_tree(editor.process.pid)
        start = {p: usage(p) for p in pids}
        time.sleep(seconds)
        result = {}
        for p in pids:
            first, last = start.get(p), usage(p)
            if not first or not last:
                continue
            name = last[0]
            cpu = (last[1] - first[1]) * 1000 * 60 / seconds
            # Threads started during the spell count from nought; ended ones are not seen.
            wakeups = sum(n - first[2].get(t, 0) for t, n in last[2].items()) * 60 / seconds
            old = result.get(name, (0.0, 0.0))
            result[name] = (old[0] + cpu, old[1] + wakeups)
        return result


def main():
    parser = build_arguments(__doc__.split("\n\n")[0], default_runs=1)
    parser.add_argument("--seconds", type=float, default=60.0, help="length of each idle spell")
    args = parser.parse_args()
    use_own_display(__file__)
    runs = interleaved_runs(args.builds, args.runs, lambda build: measure(build, args.seconds))
    print(f"idle CPU per minute ({args.seconds:.0f} s spells, median of {args.runs}); "
          "wake-ups are voluntary context switches")
    for build in runs:
        names = sorted({n for r in runs[build] for n in r})
        print(f"== {build}")
        for name in names:
            cpu = statistics.median(r.get(name, (0, 0))[0] for r in runs[build])
            wakeups = statistics.median(r.get(name, (0, 0))[1] for r in runs[build])
            print(f"  {name:<18} {cpu:8.1f} ms/min {wakeups:9.0f} wake-ups/min")
        total = statistics.median(sum(v[0] for v in r.values()) for r in runs[build])
        total_wakeups = statistics.median(sum(v[1] for v in r.values()) for r in runs[build])
        print(f"  {'total':<18} {total:8.1f} ms/min {total_wakeups:9.0f} wake-ups/min")


if __name__ == "__main__":
    main()

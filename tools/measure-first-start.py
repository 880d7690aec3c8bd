#!/usr/bin/env python3
"""Time from starting the editor (exec) to its window being mapped, without a page: a first
start (no profile and no desktop registration yet) and a start with the profile and the
registration that a first start left. Several builds are measured in turn, under one X server of
their own, so that their figures stand side by side; each build RUNS times (median, minimum and
maximum are given).

    tools/measure-first-start.py [--runs N] BUILD_DIR [BUILD_DIR...]

A run starts the editor in a scratch home, ends it as a log-out does (SIGTERM, so that it keeps
its profile) and starts it again there. The window counts as mapped once xdotool finds it
(polled every 5 ms). Nothing of the user's is touched.
"""
import statistics
import time

from measure_run import Editor, ScratchHome, build_arguments, find_window, interleaved_runs, use_own_display, wait_until


def seconds_to_window(build, home):
    """Seconds from exec to the mapped window of one start in `home`; the editor is ended."""
    started = time.monotonic()
    with Editor(build, None, "velmora-first-start-", home) as editor:
        wait_until(find_window, "the window", 60)
        mapped = time.monotonic() - started
        editor.end()
    return mapped


def measure(build):
    """(seconds of the first start, seconds of the start with a profile)."""
    with ScratchHome("velmora-first-start-") as home:
        first = seconds_to_window(build, home)
        again = seconds_to_window(build, home)
    return first, again


def main():
    args = build_arguments(__doc__.split("\n\n")[0], default_runs=10).parse_args()
    use_own_display(__file__)
    results = interleaved_runs(args.builds, args.runs, measure)
    print(f"exec to window mapped ({args.runs} runs each): median (min-max) seconds")
    for build, runs in results.items():
        first = [r[0] for r in runs]
        again = [r[1] for r in runs]
        print(f"== {build}")
        print(f"  first start         {statistics.median(first):6.3f} ({min(first):.3f}-{max(first):.3f})")
        print(f"  with a profile      {statistics.median(again):6.3f} ({min(again):.3f}-{max(again):.3f})")
        print(f"  first / with        {statistics.median(first) / statistics.median(again):6.2f}")


if __name__ == "__main__":
    main()

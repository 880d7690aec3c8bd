#!/usr/bin/env python3
"""Time from the editor's window appearing to its first preview, for a small page named on the
command line: until the preview file is there, and until the pane has drawn the page's text.
Several builds are measured in turn, under one X server of their own, so that their figures
stand side by side; each build RUNS times (median, minimum and maximum are given).

    tools/measure-first-preview.py [--runs N] BUILD_DIR [BUILD_DIR...]

The window counts as there once xdotool finds it mapped (polled every 5 ms), the pane as drawn
once a picture of its first lines shows dark pixels (text). Every run has its own profile, data,
cache and home; nothing of the user's is touched.
"""
import statistics
import subprocess
import sys
import time

from measure_run import Editor, build_arguments, find_window, interleaved_runs, use_own_display, wait_until

PAGE = "<html><body><p>日本語のページ ■■■■■■■■■■■■■■■■</p></body></html>\r\n".encode("cp932")
# The pane's first lines at the window's first size (right of the editor's 600-pixel column).
PANE_CROP = "500x40+620+75"


def pane_has_text(window):
    pixels = subprocess.run(["import", "-window", window, "-crop", PANE_CROP, "-depth", "8", "gray:-"],
                            capture_output=True).stdout
    return any(value < 100 for value in pixels)


def measure(build):
    """(seconds to the preview file, seconds to the drawn pane) after the window appeared."""
    with Editor(build, PAGE, "velmora-first-preview-") as editor:
        window = wait_until(find_window, "the window", 60)
        appeared = time.monotonic()
        file_at = drawn_at = None
        while drawn_at is None:
            if time.monotonic() > appeared + 30:
                sys.exit("no preview")
            if file_at is None and editor.new_previews():
                file_at = time.monotonic()
            if pane_has_text(window):
                drawn_at = time.monotonic()
                if file_at is None:
                    file_at = drawn_at
            else:
                time.sleep(0.005)
        return file_at - appeared, drawn_at - appeared


def main():
    args = build_arguments(__doc__.split("\n\n")[0], default_runs=5).parse_args()
    use_own_display(__file__)
    results = interleaved_runs(args.builds, args.runs, measure)
    print(f"from the window appearing ({args.runs} runs each): median (min-max) seconds")
    for build in results:
        files = [r[0] for r in results[build]]
        drawn = [r[1] for r in results[build]]
        print(f"== {build}")
        print(f"  preview file  {statistics.median(files):6.2f} ({min(files):.2f}-{max(files):.2f})")
        print(f"  pane drawn    {statistics.median(drawn):6.2f} ({min(drawn):.2f}-{max(drawn):.2f})")


if __name__ == "__main__":
    main()

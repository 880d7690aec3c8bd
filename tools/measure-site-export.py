#!/usr/bin/env python3
"""The export of a generated site of 2,000 pages (a few KB each, with pictures, links, JSP parts
and pictograms) against `cp -r` of the same folder (the floor: every byte read and written
once) and against the same export on one core, in interleaved runs: median wall and CPU time.

    tools/measure-site-export.py [--runs N] [--pages N] BUILD

BUILD is a build folder holding velmora-preview. The export on one core runs under
`taskset -c 0`, which the export honours: it uses the processors the process may run on.
"""
import os
import random
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

from measure_run import build_arguments

SJIS = lambda text: text.encode("cp932")


def make_site(root, pages):
    """A site of `pages` JSP pages in folders of 100, each a few KB of Japanese text with links to
    its neighbours, expressions, scriptlets, property tags, raw and referenced pictograms, and a
    picture; plus the pictures and a style sheet."""
    generator = random.Random(25)
    os.makedirs(os.path.join(root, "img"))
    for n in range(20):
        with open(os.path.join(root, "img", f"p{n}.gif"), "wb") as f:
            f.write(b"GIF89a" + bytes(generator.randrange(256) for _ in range(600)))
    with open(os.path.join(root, "style.css"), "w") as f:
        f.write("body { color: #333; }\n")
    for i in range(pages):
        folder = os.path.join(root, f"part{i // 100}")
        os.makedirs(folder, exist_ok=True)
        lines = [SJIS('<%@ page contentType="text/html; charset=Shift_JIS" %>\r\n'),
                 SJIS(f'<html><head><title>ページ{i} &#63647;</title></head><body>\r\n'),
                 SJIS(f'<img src="../img/p{i % 20}.gif"><br>\r\n')]
        for k in range(24):
            lines.append(SJIS(f'<p>\u304a\u77e5\u3089\u305b{k}: <%= item.getName({k}) %> \u65b0\u5546\u54c1\u306e\u3054\u6848\u5185\u3067\u3059\u3002'
                              f'<jsp:getProperty name="item" property="price{k}"/>\u5186</p>\r\n'))
            if k % 6 == 0:
                lines.append(b"\xf8\x9f\xf8\xa0<% int x = 1; %>&#63648;<br>\r\n")
        neighbour = (i + 1) % pages
        lines.append(SJIS(f'<a href="../part{neighbour // 100}/page{neighbour}.jsp?id=<%= id %>#top" accesskey="1">\u6b21\u3078</a>\r\n'))
        lines.append(SJIS('<a href="/index.jsp">\u30c8\u30c3\u30d7</a></body></html>\r\n'))
        with open(os.path.join(folder, f"page{i}.jsp"), "wb") as f:
            f.write(b"".join(lines))
    with open(os.path.join(root, "index.jsp"), "wb") as f:
        f.write(SJIS('<html><body><a href="part0/page0.jsp">\u5165\u53e3</a></body></html>\r\n'))


def timed(command):
    """(wall seconds, CPU seconds) of one run of `command` as a whole process with its children."""
    started = time.perf_counter()
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(process.pid, 0)
    wall = time.perf_counter() - started
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{' '.join(command)} failed")
    return wall, usage.ru_utime + usage.ru_stime


def main():
    parser = build_arguments(__doc__.splitlines()[0], default_runs=9)
    parser.add_argument("--pages", type=int, default=2000)
    args = parser.parse_args()
    if len(args.builds) != 1:
        sys.exit("give one build folder")
    tool = os.path.join(os.path.realpath(args.builds[0]), "velmora-preview")
    scratch = tempfile.mkdtemp(prefix="velmora-site-export-")
    try:
        source = os.path.join(scratch, "site")
        make_site(source, args.pages)
        size = sum(os.path.getsize(os.path.join(d, f)) for d, _, files in os.walk(source) for f in files)
        target = os.path.join(scratch, "out")
        commands = {
            "cp -r": ["cp", "-r", source, target],
            "export": [tool, "--export", source, target],
            "export, one core": ["taskset", "-c", "0", tool, "--export", source, target],
        }
        results = {name: [] for name in commands}
        for _ in range(args.runs):
            for name, command in commands.items():
                shutil.rmtree(target, ignore_errors=True)
                results[name].append(timed(command))
        shutil.rmtree(target, ignore_errors=True)
        print(f"{args.pages} pages ({size / 1e6:.1f} MB in all), medians of {args.runs} interleaved runs, "
              f"{os.cpu_count()} processors:")
        floor = statistics.median(run[0] for run in results["cp -r"])
        for name, runs in results.items():
            wall = statistics.median(run[0] for run in runs)
            cpu = statistics.median(run[1] for run in runs)
            print(f"  {name:<18} wall {wall * 1e3:8.1f} ms  CPU {cpu * 1e3:8.1f} ms  {wall / floor:5.2f} x cp -r")
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    main()

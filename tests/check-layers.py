#!/usr/bin/env python3
"""The layers hold as the README's folder table says: every folder includes only what its "may
include" column names, the text layer no system header, nothing but ui/ and the GUI entry point
a GUI header (nor ui/ itself), and no files of ui/ include each other in a circle.

    tests/check-layers.py [SOURCE_DIR]

The column is read as: each `folder/` in backticks, and the kinds of header "the standard library"
(with the compiler's intrinsics), "system headers" (POSIX, Windows and other system libraries),
"wxBase" (wxWidgets' non-GUI part) and "GUI headers" (wx's GUI, GTK, GDK, GLib, WebKit, X11,
fontconfig). A folder includes its own files freely. A header and its source count as one file
in the include graph. Each fault is printed on a line of its own;
the exit status is 1 when there is any.
"""
import pathlib
import re
import sys

GUI_ENTRY_POINT = {"app/OrvaneApp.cpp", "app/OrvaneApp.h"}
SOURCE_SUFFIXES = {".cpp", ".h", ".c", ".xpm"}

CXX_LIBRARY = set("""
algorithm any array atomic barrier bit bitset cassert cctype cerrno cfenv cfloat charconv chrono
cinttypes climits clocale cmath codecvt compare complex concepts condition_variable coroutine
csetjmp csignal cstdarg cstddef cstdint cstdio cstdlib cstring ctime cuchar cwchar cwctype deque
exception execution expected filesystem format forward_list fstream functional future
initializer_list iomanip ios iosfwd iostream istream iterator latch limits list locale map memory
memory_resource mutex new numbers numeric optional ostream queue random ranges ratio regex
scoped_allocator semaphore set shared_mutex source_location span sstream stack stdexcept
stop_token streambuf string string_view syncstream system_error thread tuple type_traits typeindex
typeinfo unordered_map unordered_set utility valarray variant vector version
assert.h ctype.h errno.h fenv.h float.h inttypes.h iso646.h limits.h locale.h math.h setjmp.h
signal.h stdalign.h stdarg.h stdbool.h stddef.h stdint.h stdio.h stdlib.h string.h tgmath.h time.h
uchar.h wchar.h wctype.h
""".split())
INTRINSICS = re.compile(r"^([a-z0-9]*intrin\.h|arm_neon\.h)$")
GUI_PREFIXES = ("wx/", "gtk/", "gdk/", "webkit2/", "JavaScriptCore/", "glib", "gio/", "X11/",
                "fontconfig/", "pango", "cairo")
# wx headers of wxBase alone: strings, files, streams, configuration, logging, the command line,
# the Windows registry.
WX_BASE = {f"wx/{name}.h" for name in """
arrstr buffer cmdline confbase config datetime defs dir ffile file fileconf filefn filename
intl log longlong msw/registry mstream sstream stopwatch stream string strconv textfile tokenzr
translation wfstream wxcrt
""".split()}

KIND_WORDS = {"std": "standard library", "system": "system headers", "wxbase": "wxBase",
              "gui": "GUI headers"}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.MULTILINE)


def header_kind(name):
    if name in CXX_LIBRARY or INTRINSICS.match(name):
        return "std"
    if name in WX_BASE:
        return "wxbase"
    if name.startswith(GUI_PREFIXES):
        return "gui"
    return "system"


def read_table(readme):
    """{folder: (folders it may include, kinds of header it may include)} from the README's
    folder table; rows whose column is empty (tests, tools, data) are not layers."""
    layers = {}
    header = None
    for line in readme.read_text(encoding="utf-8").splitlines():
        if not line.startswith("|"):
            header = None
            continue
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        if header is None:
            header = cells
            continue
        if "may include" not in header or set(line) <= set("|- "):
            continue
        folder = re.fullmatch(r"`([a-z_]+)/`", cells[0])
        allowed = cells[header.index("may include")]
        if folder and allowed:
            folders = set(re.findall(r"`([a-z_]+)/`", allowed))
            kinds = {kind for kind, words in KIND_WORDS.items() if words in allowed}
            if "gui" in kinds:
                kinds.add("wxbase")
            layers[folder.group(1)] = (folders, kinds)
    return layers


def includes(root, layers):
    """[(file, '<' or '"', included name)] for every source file of the layers' folders."""
    found = []
    for folder in sorted(layers):
        for path in sorted((root / folder).rglob("*")):
            if path.suffix in SOURCE_SUFFIXES and path.is_file():
                text = path.read_text(encoding="utf-8", errors="replace")
                relative = path.relative_to(root).as_posix()
                found.extend((relative, quote, name) for quote, name in INCLUDE.findall(text))
    return found


def layer_faults(found, layers):
    faults = []
    for file, quote, name in found:
        folder = file.split("/", 1)[0]
        folders, kinds = layers[folder]
        if quote == '"':
            target = name.split("/", 1)[0] if "/" in name else folder
            if target == folder:
                continue
            if target == "ui" and file not in GUI_ENTRY_POINT and folder != "ui":
                faults.append(f"{file}: includes {name}: only ui/ and the GUI entry point include ui/")
            elif target not in folders:
                faults.append(f"{file}: includes {name}: the README's table does not let {folder}/ include {target}/")
            continue
        kind = header_kind(name)
        if kind == "gui" and folder != "ui" and file not in GUI_ENTRY_POINT:
            faults.append(f"{file}: includes <{name}>: a GUI header outside ui/ and the GUI entry point")
        elif kind not in kinds and not (kind == "gui" and file in GUI_ENTRY_POINT):
            faults.append(f"{file}: includes <{name}>: the README's table does not let {folder}/ include "
                          f"{KIND_WORDS[kind]}")
    return faults


def unit_of(file):
    """A header and its source are one unit: "ui/frame/MainFrame" for both of its files."""
    return file.rsplit(".", 1)[0]


def circles(found, files):
    """The strongly connected groups of more than one unit in the include graph (Tarjan)."""
    units = {unit_of(f) for f in files}
    edges = {u: set() for u in units}
    for file, quote, name in found:
        target = unit_of(name)
        if quote == "\"" and unit_of(file) in units and target in units and target != unit_of(file):
            edges[unit_of(file)].add(target)
    index, low, stack, on_stack, groups = {}, {}, [], set(), []

    def visit(unit):
        index[unit] = low[unit] = len(index)
        stack.append(unit)
        on_stack.add(unit)
        for target in sorted(edges[unit]):
            if target not in index:
                visit(target)
                low[unit] = min(low[unit], low[target])
            elif target in on_stack:
                low[unit] = min(low[unit], index[target])
        if low[unit] == index[unit]:
            group = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                group.append(member)
                if member == unit:
                    break
            if len(group) > 1:
                groups.append(sorted(group))

    for unit in sorted(units):
        if unit not in index:
            visit(unit)
    faults = []
    for group in groups:
        arrows = [f"{u} -> {t}" for u in group for t in sorted(edges[u]) if t in group]
        faults.append("files that include each other in a circle: " + ", ".join(arrows))
    return faults


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parent.parent)
    layers = read_table(root / "README.md")
    if not layers:
        sys.exit("README.md: no folder table with a \"may include\" column")
    folders = {p.name for p in root.iterdir() if p.is_dir() and (p / "CMakeLists.txt").is_file()}
    faults = [f"{folder}/: a library folder without a row in the README's table"
              for folder in sorted(folders - set(layers) - {"tests", "bench", "tools"})]
    faults += [f"README.md: the table names {folder}/, which is not there" for folder in sorted(set(layers) - folders)]
    layers = {f: rule for f, rule in layers.items() if f in folders}
    found = includes(root, layers)
    files = {path.relative_to(root).as_posix() for path in (root / "ui").rglob("*") if path.suffix in SOURCE_SUFFIXES}
    faults += layer_faults(found, layers) + circles(found, files)
    for fault in faults:
        print(fault)
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()

"""The preview pane end to end, with the real program under a Japanese locale and the tests' own
desktop (a stand-in web browser): the first preview at once, one web process, underscores in the
Japanese gothic faces, the page's scripts off, the page's own pictures shown and no other file of
the machine, links followed by the editor and the browser, and ten refreshes, each drawn in place
of the last with no white picture between, in one web process.
One program start: a page whose links lead to a second page beside it and to a web site."""
import os
import subprocess
import time

from velmora_e2e import ScreenWatch, Velmora, geometry, run, scratch, wait_for, xdotool

# The pane's part of the window at its first size: right of the editor's 600-pixel column and
# its sash, below the tool bar, above the status bar.
PANE_LEFT, PANE_TOP, PANE_RIGHT, PANE_BOTTOM = 610, 75, 1170, 710

# The two pages, on a pale yellow background, differ only in eight underscores against eight
# spaces. Below that line: a blue
# link to the other page, a green link to a web site, the page's own yellow picture (beside it in
# images/) and a magenta one from a folder outside the page's, then a script that would paint the
# page red.
PAGE = ("<html><body style=\"margin:8px;background:#ffffc0\"><p style=\"margin:0;height:40px\">日本語のメニュー special{gap}menu</p>"
        "<a href=\"{other}\" style=\"display:block;height:60px;background:#0000ff\">&nbsp;</a>"
        "<a href=\"{site}\" style=\"display:block;height:60px;background:#00ff00\">&nbsp;</a>"
        "<img src=\"images/own.gif\" style=\"display:block;width:100%;height:20px\">"
        "<img src=\"{outside}/far.gif\" style=\"display:block;width:100%;height:20px\">"
        "<script>document.body.style.background = '#ff0000';</script></body></html>\r\n")
UNDERSCORES, SPACES = "________", "&nbsp;" * 8
# Where those parts lie in the pane (pixels from its top).
LINE_ROWS = (0, 50)
OTHER_PAGE_ROW, SITE_ROW = 80, 140


def japanese_locale(root):
    """The environment for LANG=ja_JP.UTF-8: a locale of the test's own when the system has none."""
    env = {"LANG": "ja_JP.UTF-8", "LC_ALL": "", "LANGUAGE": ""}
    names = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.split()
    if not any(name.lower().replace("-", "") == "ja_jp.utf8" for name in names):
        locales = os.path.join(root, "locales")
        os.makedirs(locales)
        subprocess.run(["localedef", "-i", "ja_JP", "-f", "UTF-8", os.path.join(locales, "ja_JP.UTF-8")],
                       check=True, capture_output=True)
        env["LOCPATH"] = locales
    return env


def window_origin(app):
    return geometry(app.window)[:2]


def pane_pixels(app, rows):
    """The pane's pixels between `rows` (from its top) as the X server shows them now (raw RGB)."""
    x, y = window_origin(app)
    crop = f"{PANE_RIGHT - PANE_LEFT}x{rows[1] - rows[0]}+{x + PANE_LEFT}+{y + PANE_TOP + rows[0]}"
    return subprocess.run(["import", "-window", "root", "-crop", crop, "-depth", "8", "rgb:-"], check=True,
                          capture_output=True).stdout


def colours(pixels):
    return {pixels[i:i + 3] for i in range(0, len(pixels), 3)}


def settled_pane(app, drawn, rows=(0, PANE_BOTTOM - PANE_TOP), pictures=2, timeout=10.0):
    """The pane's pixels once `drawn(pixels)` holds for `pictures` pictures in a row, a tenth of
    a second apart, that are all the same."""
    seen = []

    def settled():
        seen.append(pane_pixels(app, rows))
        del seen[:-pictures]
        return seen[-1] if len(seen) == pictures and len(set(seen)) == 1 and drawn(seen[-1]) else None
    return wait_for(settled, "the pane to be drawn", timeout, interval=0.1)


def click_pane(app, row):
    x, y = window_origin(app)
    xdotool("mousemove", "--sync", str(x + PANE_LEFT + 200), str(y + PANE_TOP + row), "click", "1")


def web_processes(app):
    """WebKit's web processes that the program started."""
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as f:
                head, rest = f.read().rsplit(")", 1)
        except OSError:
            continue
        if int(rest.split()[1]) == app.process.pid and head.split("(", 1)[1] == "WebKitWebProces":
            found.append(int(entry))
    return found


def preview_files(app):
    folder = app.preview_directory()
    return {n for n in os.listdir(folder) if n.endswith(".TMP.html")} if os.path.isdir(folder) else set()


BLUE, GREEN, RED, YELLOW, MAGENTA = b"\x00\x00\xff", b"\x00\xff\x00", b"\xff\x00\x00", b"\xff\xff\x00", b"\xff\x00\xff"


def gif(rgb):
    """A picture of one pixel of colour `rgb`, not transparent."""
    return b"GIF89a\x01\x00\x01\x00\x80\x00\x00" + rgb + b"\x00\x00\x00,\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02D\x01\x00;"


def test_the_pane_at_once_in_one_process_with_underscores_without_scripts_and_its_links(build_dir):
    app = Velmora(build_dir)
    app.env.update(japanese_locale(app.root))
    site = "http://127.0.0.1:8123/shop/"
    folder, outside = os.path.join(app.root, "site"), os.path.join(app.root, "outside")
    for name in (os.path.join(folder, "images"), outside):
        os.makedirs(name)
    scratch(os.path.join(folder, "images"), "own.gif", gif(YELLOW))
    scratch(outside, "far.gif", gif(MAGENTA))
    pages = {"gap": UNDERSCORES, "other": "next.jsp?from=top#menu", "site": site, "outside": "file://" + outside}
    page = scratch(folder, "page.jsp", PAGE.format(**pages).encode("cp932"))
    scratch(folder, "next.jsp", PAGE.format(**dict(pages, gap=SPACES, other="page.jsp")).encode("cp932"))
    app.args = [page]
    before = preview_files(app)
    with app:
        window_seen = time.monotonic()
        # The first preview does not wait for the 2-second tick.
        wait_for(lambda: preview_files(app) - before, "the preview file", timeout=0.5, interval=0.01)
        app.wait_title("page.jsp - Velmora")

        # The page's script never ran: the links are drawn, and nothing of the page is red. Its own
        # picture is drawn as from its folder; the file outside that folder is not.
        shown = settled_pane(app, lambda pixels: {BLUE, GREEN, YELLOW} <= colours(pixels))
        assert RED not in colours(shown), "the page's script painted the page"
        assert MAGENTA not in colours(shown), "a picture from outside the page's folder was drawn"
        print(f"     first preview drawn {time.monotonic() - window_seen:.2f} s after the window")
        assert len(web_processes(app)) == 1, web_processes(app)
        underscores = pane_pixels(app, LINE_ROWS)

        # A link to a web site goes to the web browser; the pane stays as it was.
        click_pane(app, SITE_ROW)
        wait_for(lambda: app.launches("browser"), "the web browser")
        assert app.launches("browser") == [site], app.launches("browser")
        assert app.title() == "page.jsp - Velmora"
        assert pane_pixels(app, LINE_ROWS) == underscores

        # A link to the page beside it opens that page in the editor, and its preview: the same
        # line with spaces looks different.
        click_pane(app, OTHER_PAGE_ROW)
        app.wait_title("next.jsp - Velmora")
        wait_for(lambda: any(SPACES.encode() in read_preview(app, name) for name in preview_files(app) - before),
                 "the next page's preview file")
        spaces = settled_pane(app, lambda pixels: True, rows=LINE_ROWS, pictures=10)
        assert spaces != underscores, "the underscores are not drawn: the line looks as it does with spaces"
        assert len(web_processes(app)) == 1, web_processes(app)

        # Ten refreshes, each drawn over the last one in place: not one picture of the pane that
        # the X server drew meanwhile is white (the page has no white in it; half the pane white
        # is a blank page). Then the pane still has its one web process.
        x, y = window_origin(app)
        xdotool("mousemove", "--sync", str(x + 300), str(y + 300), "click", "1")
        pane = (PANE_LEFT, PANE_TOP, PANE_RIGHT - PANE_LEFT, PANE_BOTTOM - PANE_TOP)
        with ScreenWatch(build_dir, app.window, pane) as watch:
            for refresh in range(10):
                drawn = {frame[1] for frame in watch.frames}
                added = f"<p>refresh {refresh}</p>"
                app.key("ctrl+End")
                app.type(added)
                wait_for(lambda: any(added.encode() in read_preview(app, name) for name in preview_files(app) - before),
                         f"the preview of {added}")
                wait_for(lambda: any(frame[1] not in drawn for frame in watch.frames[:]), f"{added} drawn")
        white = sum(1 for frame in watch.frames if frame[2] >= 500)
        assert white == 0, f"{white} of {len(watch.frames)} pictures of the pane were white"
        assert len(web_processes(app)) == 1, web_processes(app)


def read_preview(app, name):
    try:
        with open(os.path.join(app.preview_directory(), name), "rb") as f:
            return f.read()
    except OSError:
        return b""


if __name__ == "__main__":
    run()

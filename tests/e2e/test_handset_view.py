"""The handset view end to end, one program start: 表示 → 端末表示 and 表示 → 端末 → D501i chosen
with the keyboard; the pane then shows D501i's screen 192 pixels wide (its 96 at twice their size)
and, in a pane too narrow for that, 96; a 300-character line wraps instead of giving the pane a
horizontal scroll bar; the screen holds exactly two colours; F7 lists the page's <table> among
D501i's findings and a real double-click on that row puts the caret at it (what is typed next
lands there); the key 2 pressed in the pane opens the page linked with accesskey="2"; and the
preview file is what velmora-preview makes of each page throughout."""
import glob
import os
import subprocess

from velmora_e2e import Velmora, double_click_chosen_finding, geometry, read, run, scratch, type_and_save, wait_for, xdotool

# The ground around the screen (ui/pane/HandsetView.cpp).
GROUND = (0xA0, 0xA0, 0xA0)
# A page with what has colour on a colour screen: body colours, a coloured font, links,
# pictograms; a table, which D501i does not have (the last of its findings, on line 3); a line of
# 300 characters without a space; and the link of the key 2.
PAGE = (b"<html><body bgcolor=\"#003366\" text=\"#ffcc00\" link=\"#ff0000\">"
        b"<font color=\"#00ff00\">\x83\x81\x83\x6A\x83\x85\x81\x5B</font>\xF8\x9F&#63648;<br>\r\n"
        b"<a href=\"two.jsp\" accesskey=\"2\">two</a> <a href=\"http://example.jp/\">web</a><br>\r\n"
        b"\x93\xfa\x96\x7b <table>\r\n"
        + b"w" * 300 + b"\r\n</body></html>\r\n")
TWO = b"<html><body>\x82\xCC\x82\xE8\x82\xA9\x82\xA6</body></html>\r\n"


def pane_picture(app):
    """The handset view's part of the window as the X server shows it now: (pixels by row, left,
    top) in screen points; the view is where the window has its ground."""
    x, y, width, height = geometry(app.window)
    shot = os.path.join(app.root, "window.png")
    subprocess.run(["import", "-window", "root", "-crop", f"{width}x{height}+{x}+{y}", "+repage", shot], check=True)
    ground = "#%02x%02x%02x" % GROUND
    box = subprocess.run(["convert", shot, "-fill", "black", "+opaque", ground, "-format", "%@", "info:"],
                         check=True, capture_output=True, text=True).stdout
    w, h, left, top = (int(n) for n in box.replace("x", "+").split("+"))
    raw = subprocess.run(["convert", shot, "-crop", f"{w}x{h}+{left}+{top}", "-depth", "8", "rgb:-"],
                         check=True, capture_output=True).stdout
    rows = [[tuple(raw[(r * w + c) * 3:(r * w + c) * 3 + 3]) for c in range(w)] for r in range(h)]
    return rows, x + left, y + top


def screen_of(rows):
    """(left, top, width) of the handset's screen in the pane's picture: the first row whose run
    of pixels that are not the ground, around the pane's middle, is wider than any letter of the
    caption above it."""
    middle = len(rows[0]) // 2
    for top, row in enumerate(rows):
        left = right = middle
        while left > 0 and row[left - 1] != GROUND:
            left -= 1
        while right < len(row) and row[right] != GROUND:
            right += 1
        if right - left >= 48:
            return left, top, right - left
    return None


def shown_screen(app, width):
    """The pane's picture once it holds a screen `width` points wide, the same in two pictures a
    tenth of a second apart."""
    seen = []

    def settled():
        rows, _, _ = pane_picture(app)
        found = screen_of(rows)
        seen.append((rows, found))
        del seen[:-2]
        if len(seen) == 2 and seen[0] == seen[1] and found and found[2] == width:
            return rows, found
        return None
    return wait_for(settled, f"a handset screen {width} points wide", timeout=15.0, interval=0.1)


def preview_matches(app, build_dir, page_path, before):
    expected = subprocess.run([os.path.join(build_dir, "velmora-preview"), page_path], check=True,
                              capture_output=True).stdout
    mine = set(glob.glob(os.path.join(app.preview_directory(), "jsp*.TMP.html"))) - before
    return any(read(p) == expected for p in mine)


def test_the_screen_of_a_d501i_its_two_colours_its_findings_and_its_access_keys(build_dir):
    app = Velmora(build_dir)
    page = scratch(app.root, "page.jsp", PAGE)
    scratch(app.root, "two.jsp", TWO)
    app.args = [page]
    before = set(glob.glob(os.path.join(app.preview_directory(), "jsp*.TMP.html")))
    with app:
        app.wait_title("page.jsp - Velmora")
        # 表示 → 端末表示, then 表示 → 端末 → its first handset, D501i.
        app.menu("v", "h")
        wait_for(lambda: "Handset\\ View=1" in app.profile_text(), "the handset view kept in the profile")
        app.menu("v", "m")
        app.key("Return")
        wait_for(lambda: "Handset=D501i" in app.profile_text(), "D501i kept in the profile")

        rows, (left, top, width) = shown_screen(app, 192)
        wait_for(lambda: preview_matches(app, build_dir, page, before), "the preview file of velmora-preview")
        # The screen's pixels down to its end or the pane's foot, the long line's rows among them.
        bottom = next((r for r in range(top, len(rows)) if rows[r][left + width // 2] == GROUND), len(rows))
        assert bottom - top > 300, "the long line does not wrap down the screen"
        screen = [row[left:left + width] for row in rows[top:bottom]]
        colours = {pixel for row in screen for pixel in row}
        assert colours == {(0, 0, 0), (255, 255, 255)}, sorted(colours)[:8]
        # Nothing to scroll sideways: the mouse wheel's sideways turns leave the screen in place.
        _, pane_left, pane_top = pane_picture(app)
        xdotool("mousemove", "--sync", str(pane_left + left + width // 2), str(pane_top + top + 40))
        xdotool("click", "--repeat", "6", "--delay", "30", "7")
        app.focus()
        _, scrolled = shown_screen(app, 192)
        assert scrolled[0] == left, f"the screen moved sideways from {left} to {scrolled[0]}"

        # A pane too narrow for twice the screen shows it once.
        x, y, full_width, height = geometry(app.window)
        _, pane_left, _ = pane_picture(app)
        xdotool("windowsize", "--sync", app.window, str(pane_left - x + 200), str(height))
        shown_screen(app, 96)
        xdotool("windowsize", "--sync", app.window, str(full_width), str(height))
        rows, (left, top, width) = shown_screen(app, 192)
        # A place on the ground beside the screen, found while nothing else of the window has the
        # ground's grey (the check's panel, once open, has pixels of it too).
        _, pane_left, pane_top = pane_picture(app)
        ground = (pane_left + 4, pane_top + top + 20)

        # The page check for D501i: its last finding is the table's; a double-click on it puts the
        # caret there, and the page saved with what was typed holds it before the table.
        app.key("F7")
        app.key("End")
        double_click_chosen_finding(app)
        type_and_save(app, "X", page, PAGE.replace(b" <table>", b" X<table>"))
        wait_for(lambda: preview_matches(app, build_dir, page, before), "the saved page's preview file of velmora-preview")

        # A click on the ground gives the pane the keyboard; the key 2 follows its link.
        xdotool("mousemove", "--sync", str(ground[0]), str(ground[1]), "click", "1")
        app.key("2")
        app.wait_title("two.jsp - Velmora")
        wait_for(lambda: preview_matches(app, build_dir, os.path.join(app.root, "two.jsp"), before),
                 "the linked page's preview file of velmora-preview")


if __name__ == "__main__":
    run()

"""The page check end to end with the real program: F7 (表示 → ページの点検) opens the panel of
findings for a page with a table, a real double-click on the finding's row puts the caret at the
"<table>" of line 3 (so what is typed next lands there), and the saved page holds it."""
import subprocess

from velmora_e2e import Velmora, geometry, read, run, scratch, wait_for, xdotool

PAGE = b"<html>\r\n<%-- a comment --%><body>\r\n<p>\x93\xfa\x96\x7b</p> <table>\r\n</body></html>\r\n"


def selected_row(shot, area):
    """The screen y of the middle of the widest band of the selection's blue inside `area`, when
    one runs across most of it: the panel's chosen row (the list has the keys once F7 opens it)."""
    x, y, width, height = area
    raw = subprocess.run(["convert", shot, "-crop", f"{width}x{height}+{x}+{y}", "+repage", "-depth", "8", "rgb:-"],
                         check=True, capture_output=True).stdout
    rows = []
    for row in range(height):
        line = raw[row * width * 3:(row + 1) * width * 3]
        blue = sum(1 for i in range(0, len(line), 3) if line[i + 2] > 150 and line[i + 2] - line[i] > 100)
        if blue > width // 2:
            rows.append(y + row)
    return (rows[0] + rows[-1]) // 2 if rows else None


def test_a_double_click_on_a_finding_puts_the_caret_there(build_dir):
    app = Velmora(build_dir)
    path = scratch(app.root, "table.jsp", PAGE)
    app.args = [path]
    with app:
        app.wait_title("table.jsp - Velmora")
        app.key("F7")
        left, top, width, height = geometry(app.window)
        shot = f"{app.root}/window.png"
        # The panel docks at the bottom, over the status bar.
        panel_area = (left, top + height // 2, width, height // 2)

        def row_shown():
            app.screenshot(shot)
            return selected_row(shot, panel_area)
        row_y = wait_for(row_shown, "the finding's row, chosen, in the panel", timeout=10.0, interval=0.3)
        xdotool("mousemove", "--sync", str(left + width // 3), str(row_y))
        xdotool("click", "--repeat", "2", "--delay", "80", "1")
        app.focus()
        app.type("X")
        app.key("ctrl+s")
        wait_for(lambda: read(path) == PAGE.replace(b" <table>", b" X<table>"), "the page saved with X before <table>",
                 timeout=5.0)


if __name__ == "__main__":
    run()

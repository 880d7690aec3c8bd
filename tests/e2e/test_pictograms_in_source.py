"""Raw pictogram bytes drawn as pictures, and the pictogram palette, end to end with the real
program: eight raw F8 9F pairs show the sun's colours, and eight raw F9 B1 pairs (the extended
pictogram i-appli) its red, in the editor and in both views of the preview pane, the browser's
and the handset view's (read off a screenshot), the preview file still holds exactly what
velmora-preview gives, and a double
click on the sun in the palette (表示 → 絵文字ﾊﾟﾚｯﾄ) puts "&#63647;" at the caret, which the saved
page then holds."""
import glob
import os
import subprocess

from velmora_e2e import Velmora, geometry, read, run, scratch, visible_windows, wait_for, window_title, xdotool

PAGE = (b"<html><body>\r\n" + b"\xf8\x9f" * 8 + b" \x93\x56\x8b\x43\r\n" + b"\xf9\xb1" * 8 +
        b"\r\n</body></html>\r\n")
# The sun's orange in img/1.gif (and so in the font), with room for scaling's blending.
SUN = (0xFF, 0xAC, 0x33)
# The red of the i-appli mark, img/197.gif.
I_APPLI = (0xD9, 0x26, 0x1C)
# The ground around the handset view's screen (ui/pane/HandsetView.cpp).
GROUND = (0xA0, 0xA0, 0xA0)


def sun_pixels(shot, area, colour=SUN):
    """Screen points inside `area` (x, y, width, height) of the screenshot that have the sun's
    orange (or `colour`)."""
    x, y, width, height = area
    raw = subprocess.run(["convert", shot, "-crop", f"{width}x{height}+{x}+{y}", "+repage", "-depth", "8", "rgb:-"],
                         check=True, capture_output=True).stdout
    points = []
    for i in range(0, len(raw) - 2, 3):
        r, g, b = raw[i], raw[i + 1], raw[i + 2]
        if abs(r - colour[0]) <= 24 and abs(g - colour[1]) <= 40 and abs(b - colour[2]) <= 60:
            pixel = i // 3
            points.append((x + pixel % width, y + pixel // width))
    return points


def wait_palette(app):
    def search():
        for w in visible_windows():
            if w != app.window and window_title(w) == "絵文字ﾊﾟﾚｯﾄ":
                return w
        return None
    return wait_for(search, "the pictogram palette")


def test_raw_pictograms_are_drawn_and_the_palette_inserts_a_reference(build_dir):
    app = Velmora(build_dir)
    path = scratch(app.root, "sun.jsp", PAGE)
    app.args = [path]
    preview_dir = app.preview_directory()
    before = set(glob.glob(os.path.join(preview_dir, "jsp*.TMP.html")))
    with app:
        app.wait_title("sun.jsp - Velmora")
        expected = subprocess.run([os.path.join(build_dir, "velmora-preview"), path], check=True,
                                  capture_output=True).stdout
        assert b"\xf8\x9f" * 8 in expected and b"\xf9\xb1" * 8 in expected

        def preview_shown():
            mine = set(glob.glob(os.path.join(preview_dir, "jsp*.TMP.html"))) - before
            return next((p for p in mine if read(p) == expected), None)
        wait_for(preview_shown, "a preview file with velmora-preview's bytes", timeout=5.0)

        left, top, width, height = geometry(app.window)
        shot = os.path.join(app.root, "window.png")
        # Below the bars; the editor is the left column (600 pixels), the pane the rest.
        editor_area = (left, top + 72, 590, 120)
        pane_area = (left + 610, top + 72, width - 620, 120)

        def both_drawn():
            app.screenshot(shot)
            return all(len(sun_pixels(shot, area, colour)) >= 16
                       for area in (editor_area, pane_area) for colour in (SUN, I_APPLI))
        wait_for(both_drawn, "the sun's and the i-appli's colours in the editor and in the pane",
                 interval=0.3)

        # 表示 → 端末表示: the same pictures on the screen of the default handset, which has the
        # extended pictograms, once the pane shows the view's ground.
        app.menu("v", "h")

        def handset_view_drawn():
            app.screenshot(shot)
            return (len(sun_pixels(shot, pane_area, GROUND)) > 1000 and
                    all(len(sun_pixels(shot, pane_area, colour)) >= 16 for colour in (SUN, I_APPLI)))
        wait_for(handset_view_drawn, "the sun's and the i-appli's colours in the handset view", timeout=10.0,
                 interval=0.3)

        # The caret stands at the start of the page; the palette's sun is its first picture.
        app.menu("v", "p")
        palette = wait_palette(app)
        # It floats over the main window only: transient for it, and no "above" state of its own.
        transient = subprocess.run(["xprop", "-id", palette, "WM_TRANSIENT_FOR"], check=True, capture_output=True,
                                   text=True).stdout
        assert int(transient.rsplit("#", 1)[1].strip(), 16) == int(app.window), transient
        state = subprocess.run(["xprop", "-id", palette, "_NET_WM_STATE"], capture_output=True, text=True).stdout
        assert "ABOVE" not in state, state
        px, py, pw, ph = geometry(palette)
        palette_shot = os.path.join(app.root, "palette.png")

        def sun_in_palette():
            app.screenshot(palette_shot)
            return sun_pixels(palette_shot, (px, py, min(pw, 200), min(ph, 140)))
        points = wait_for(sun_in_palette, "the sun in the palette", interval=0.2)
        x = sum(p[0] for p in points) // len(points)
        y = sum(p[1] for p in points) // len(points)
        xdotool("mousemove", "--sync", str(x), str(y))
        xdotool("click", "--repeat", "2", "--delay", "80", "1")
        # The clicks reach the program before the keys that follow them.
        app.focus()
        app.key("ctrl+s")
        wait_for(lambda: read(path) == b"&#63647;" + PAGE, "the saved page with the reference")


if __name__ == "__main__":
    run()

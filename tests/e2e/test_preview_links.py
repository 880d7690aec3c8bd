"""Links in the preview pane that name files in unusual ways, end to end: each clicked with the
mouse in the real program. Found by trying them:
- an absolute `file:` address was re-rooted from tmp/ onto the page's folder like a relative one,
  and opened another file of the same name there when one existed;
- "../notes.txt%00.jsp" opened notes.txt: the NUL cut the path where it was opened, while the
  ".jsp" after it made it a page;
- a page named in Shift-JIS ("%83e%83X%83g.jsp", the file there under those bytes) was not
  opened: its bytes were taken as UTF-8 and a message box came instead.
Now the absolute address opens the file it names, the NUL opens nothing, and the Shift-JIS name
opens its page. Beside them, a picture of this machine outside img/ and outside the page's folder
is not drawn (it was, and a page's script could tell which such pictures exist)."""
import os

from velmora_e2e import Velmora, read, run, scratch, wait_for
from test_preview_pane import MAGENTA, click_pane, colours, gif, preview_files, read_preview, settled_pane

SJIS_NAME = "テスト.jsp".encode("cp932")
# One coloured block a link, 60 pixels high, from the pane's top.
ROW = {"nul": 30, "shift_jis": 90, "absolute": 150}


def block(href, colour):
    return f'<a href="{href}" style="display:block;height:60px;background:{colour}">&nbsp;</a>'


def test_absolute_nul_and_shift_jis_links_open_what_they_name(build_dir):
    app = Velmora(build_dir)
    try:
        # The page lies deeper than the preview directory, so that re-rooting an absolute address
        # lands on a file of its own: the decoy.
        preview_directory = os.path.realpath(app.preview_directory())
        folder = os.path.join(app.root, *["d"] * (preview_directory.count("/") + 2))
        os.makedirs(folder)
        real = scratch(app.root, "real.jsp", b"<p>REAL</p>")
        decoy = os.path.normpath(os.path.join(folder, os.path.relpath(real, preview_directory)))
        assert decoy != real
        os.makedirs(os.path.dirname(decoy), exist_ok=True)
        scratch(os.path.dirname(decoy), "real.jsp", b"<p>DECOY</p>")
        scratch(os.path.dirname(folder), "notes.txt", b"notes, no page")
        far = scratch(app.root, "far.gif", gif(MAGENTA))
        table_path = os.path.join(folder, "table.jsp")
        back = block(f"file://{table_path}", "#808080").replace("60px", "600px")
        scratch(folder.encode(), SJIS_NAME, back.encode() + b"<p>SJIS-NAMED</p>")
        table = scratch(folder, "table.jsp", (
            "<html><body style=\"margin:0\">"
            + block("../notes.txt%00.jsp", "#0000ff")
            + block("%83e%83X%83g.jsp", "#00ff00")
            + block(f"file://{real}", "#ff0000")
            + f'<img src="file://{far}" style="display:block;width:100%;height:60px">'
            + "</body></html>").encode("cp932"))
        before = preview_files(app)

        def previewed(marker):
            return any(marker in read_preview(app, name) for name in preview_files(app) - before)

        app.args = [table]
        app.start()
        app.wait_title("table.jsp - Velmora")
        shown = settled_pane(app, lambda pixels: b"\xff\x00\x00" in pixels)
        assert MAGENTA not in colours(shown), "a picture outside img/ and the page's folder was drawn"

        # The NUL opens nothing; the Shift-JIS name, clicked next, is the page that opens.
        click_pane(app, ROW["nul"])
        click_pane(app, ROW["shift_jis"])
        wait_for(lambda: previewed(b"SJIS-NAMED"), "the page named in Shift-JIS")
        assert app.title() != "notes.txt - Velmora"
        settled_pane(app, lambda pixels: b"\x80\x80\x80" in pixels)
        click_pane(app, ROW["nul"])
        app.wait_title("table.jsp - Velmora")

        # The absolute address opens the file it names, not the one re-rooting would find.
        settled_pane(app, lambda pixels: b"\xff\x00\x00" in pixels)
        click_pane(app, ROW["absolute"])
        app.wait_title("real.jsp - Velmora")
        wait_for(lambda: previewed(b"REAL"), "the preview of real.jsp")
        assert not previewed(b"DECOY")

        app.menu("f", "x")
        assert app.wait_exit() == 0
        opened = [value for _, value in app.recent_files()]
        assert real in opened, opened
        assert not [path for path in opened if "notes.txt" in path or path == decoy], opened
        assert read(table).startswith(b"<html>")
    finally:
        app.__exit__(None, None, None)


if __name__ == "__main__":
    run()

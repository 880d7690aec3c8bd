"""The order of a save's calls, end to end, as the preloaded library (velmora_fault_preload.so) logs
them from the real program: what reaches the disk before what. Without a flush in its place a
crash of the machine may lose what a kill never would, so no other test sees a missing one.

- A save that replaces the page: the new file written, flushed, renamed into place, then the
  folder flushed.
- A save into the page itself (a page with two names): the hidden copy flushed, and the record of
  the save made durable (written, flushed, renamed into place, the recovery folder flushed),
  before the page's first byte changes; the page flushed before the copy goes, and the record
  removed after that."""
import glob
import os
import shutil
import tempfile

from velmora_e2e import Velmora, preload_list, read, run, scratch, wait_for

PAGE = "<p>日本語のページ &#63647;</p>\r\n".encode("cp932") * 1000


def logged(log):
    return read(log).decode().splitlines() if os.path.exists(log) else []


def index(lines, line, start=0):
    """Where `line` comes first from position `start` on."""
    for i in range(start, len(lines)):
        if lines[i] == line:
            return i
    raise AssertionError(f"{line!r} not logged from line {start} on: {lines}")


def last_index(lines, prefix, before):
    found = [i for i in range(before) if lines[i].startswith(prefix)]
    assert found, f"no {prefix!r} before line {before}: {lines}"
    return found[-1]


def test_each_save_flushes_what_it_relies_on_before_the_next_step(build_dir):
    folder = tempfile.mkdtemp(prefix="velmora-e2e-site-")
    try:
        page = scratch(folder, "page.jsp", PAGE)
        app = Velmora(build_dir, page)
        log = os.path.join(app.root, "save.log")
        app.env.update(LD_PRELOAD=preload_list(build_dir),
                       VELMORA_SLOW_SAVE_NAME="page.jsp", VELMORA_SLOW_SAVE_LOG=log, VELMORA_SLOW_SAVE_MS="0")
        page_folder = f"fsync-folder {os.path.realpath(folder)}"
        state_folder = f"fsync-folder {os.path.realpath(os.path.join(app.env['XDG_STATE_HOME'], 'velmora'))}"
        previews_before = set(glob.glob(os.path.join(app.preview_directory(), "jsp*.TMP.html")))

        def previewed(marker):
            return any(marker in read(path)
                       for path in set(glob.glob(os.path.join(app.preview_directory(), "jsp*.TMP.html"))) - previews_before)

        try:
            app.start()
            app.wait_title("page.jsp - Velmora")
            app.type("x")
            app.key("ctrl+s")
            wait_for(lambda: read(page) == b"x" + PAGE, "the save")
            # A key after the save is handled once the save is over: its preview shows the save's end.
            app.type("y")
            wait_for(lambda: previewed(b"xy<p>"), "the preview after the save")
            lines = logged(log)
            renamed = index(lines, "rename")
            assert last_index(lines, "write ", renamed) < index(lines, "fsync") < renamed, lines
            assert index(lines, page_folder, renamed) > renamed, lines
            assert not [line for line in lines if line.startswith("page-")], "the page itself is never written"

            # Two names: the save goes into the page itself.
            os.link(page, os.path.join(folder, "other-name.jsp"))
            start = len(lines)
            app.key("ctrl+s")
            wait_for(lambda: read(page) == b"xy" + PAGE, "the save in place")
            app.menu("f", "x")
            assert app.wait_exit() == 0
            lines = logged(log)
            first_page_write = next(i for i in range(start, len(lines)) if lines[i].startswith("page-write"))
            copy_flushed = index(lines, "fsync", start)
            assert last_index(lines, "write ", copy_flushed) >= start and copy_flushed < first_page_write, lines
            record_renamed = index(lines, "record-rename", start)
            assert start <= index(lines, "record-write", start) < index(lines, "record-fsync", start) < record_renamed
            assert index(lines, state_folder, record_renamed) < first_page_write, lines
            page_flushed = index(lines, "page-fsync", start)
            assert last_index(lines, "page-write", page_flushed) < page_flushed, lines
            copy_gone = index(lines, "unlink-temporary", start)
            assert page_flushed < copy_gone < index(lines, "record-removed", start), lines
        finally:
            app.__exit__(None, None, None)
    finally:
        shutil.rmtree(folder)


if __name__ == "__main__":
    run()

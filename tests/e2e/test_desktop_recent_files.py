"""The recent-file list end to end: seven pages opened through the open dialog leave the six
latest in the File menu (chosen there by their mnemonics) and, after exit, in the profile; a path
that differs only in letter case moves its entry; the list comes back at the next start."""
import os

from velmora_e2e import Velmora, run, scratch


def open_page(app, path):
    app.key("ctrl+o")
    app.choose_file("開く", path)
    app.wait_title(f"{os.path.basename(path)} - Velmora")


def choose_recent(app, number):
    app.menu("f", str(number))


def test_seven_pages_leave_the_six_latest(build_dir):
    with Velmora(build_dir) as app:
        folder = os.path.join(app.root, "pages")
        os.makedirs(folder)
        pages = [scratch(folder, f"page{i}.jsp", f"<p>{i}</p>".encode()) for i in range(1, 8)]
        for page in pages:
            open_page(app, page)

        # The oldest of six is always at &6: choosing it six times walks the list from page2 up
        # to page7 and leaves it as it was. page1 is gone.
        for i in range(2, 8):
            choose_recent(app, 6)
            app.wait_title(f"page{i}.jsp - Velmora")

        # A path that differs only in the case of its letters names the same entry: it moves.
        # (A second name of the same file, since this file system tells letter case apart.)
        other_case = os.path.join(folder, "PAGE3.JSP")
        os.link(pages[2], other_case)
        open_page(app, other_case)
        choose_recent(app, 6)
        app.wait_title("page2.jsp - Velmora")
        choose_recent(app, 3)  # the list is now page2, PAGE3.JSP, page7, page6, page5, page4
        app.wait_title("page7.jsp - Velmora")

        app.menu("f", "x")
        assert app.wait_exit() == 0
        expected = [pages[6], pages[1], other_case, pages[5], pages[4], pages[3]]
        entries = app.recent_files()
        assert entries == [(f"File{i + 1}", path) for i, path in enumerate(expected)], entries

        # The next start shows the same list: &3 is PAGE3.JSP.
        app.args = []
        app.start()
        app.wait_title("無題 - Velmora")
        choose_recent(app, 3)
        app.wait_title("PAGE3.JSP - Velmora")
        app.menu("f", "x")
        app.wait_exit()


def test_an_entry_that_fails_to_open_leaves_the_list(build_dir):
    with Velmora(build_dir) as app:
        kept = scratch(app.root, "kept.jsp", b"kept")
        gone = scratch(app.root, "gone.jsp", b"gone")
        open_page(app, gone)
        open_page(app, kept)
        os.remove(gone)
        choose_recent(app, 2)
        app.answer_message()  # "... が見つかりませんでした。"
        app.wait_title("kept.jsp - Velmora")
        app.menu("f", "x")
        app.wait_exit()
        assert app.recent_files() == [("File1", kept)], app.recent_files()


if __name__ == "__main__":
    run()

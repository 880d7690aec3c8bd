"""What the editor keeps of the user's files, end to end: a page shared through an ACL keeps it
(and its other extended attributes) through an edit and a save; two editors on two pages,
closed one after the other, both leave their page in the recent-file list."""
import contextlib
import os
import subprocess

from velmora_e2e import Velmora, read, run, scratch, wait_for, window_title


@contextlib.contextmanager
def editors(build_dir, count):
    """Velmoras not started yet, all with the first one's profile (as one user's editors have),
    cleaned up at the end."""
    apps = [Velmora(build_dir) for _ in range(count)]
    for app in apps[1:]:
        app.env = dict(apps[0].env)
        app.config = apps[0].config
    try:
        yield apps
    finally:
        for app in apps:
            app.__exit__(None, None, None)


def getfacl(path):
    return subprocess.run(["getfacl", "--absolute-names", path], capture_output=True, text=True,
                          check=True).stdout


def test_a_shared_page_keeps_its_acl_through_an_edit_and_a_save(build_dir):
    with editors(build_dir, 1) as (app,):
        page = scratch(app.root, "shared.jsp", b"<p>shared</p>\r\n")
        os.chmod(page, 0o640)
        # Shared with one other user who may write, closed to the group.
        subprocess.run(["setfacl", "-m", "u:nobody:rw,g::---", page], check=True)
        os.setxattr(page, "user.origin", b"kept")
        before = getfacl(page)
        assert "user:nobody:rw-" in before and "group::---" in before, before

        app.args = [page]
        app.start()
        app.wait_title("shared.jsp - Velmora")
        app.type("edited ")
        app.key("ctrl+s")
        wait_for(lambda: read(page) == b"edited <p>shared</p>\r\n", "the saved page")
        assert getfacl(page) == before, getfacl(page)
        assert os.getxattr(page, "user.origin") == b"kept"
        assert os.listdir(app.root).count("shared.jsp") == 1 and not [
            name for name in os.listdir(app.root) if name.startswith(".shared.jsp.")]
        app.menu("f", "x")
        assert app.wait_exit() == 0


def window_titled(title):
    out = subprocess.run(["xdotool", "search", "--onlyvisible", "--classname", "velmora"],
                         capture_output=True, text=True).stdout.split()
    return next((w for w in out if window_title(w) == title), None)


def test_two_editors_closed_one_after_the_other_keep_both_pages(build_dir):
    with editors(build_dir, 2) as (first, second):
        pages = [scratch(first.root, f"page{i}.jsp", f"<p>{i}</p>".encode()) for i in (1, 2)]
        for app, page in zip((first, second), pages):
            app.args = [page]
            app.start(wait_window=False)
            title = f"{os.path.basename(page)} - Velmora"
            app.window = wait_for(lambda: window_titled(title), f"the window {title!r}")
            app.focus()

        for app in (first, second):
            app.menu("f", "x")
            assert app.wait_exit() == 0
        assert [path for _, path in first.recent_files()] == [pages[1], pages[0]], first.profile_text()


if __name__ == "__main__":
    run()

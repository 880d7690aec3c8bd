"""A hostile neighbour at the recovery folder, end to end. The state folder is writable by anyone,
and the editor's folder "velmora" in it is a symbolic link to the neighbour's own folder, where
they link the recovery file's name of each slot that appears to a file of the user's, and plant a
recovery file for the user's page. The editor uses no such folder: it says so at start, writes
nothing there (the victim file stays byte for byte as it was) and offers nothing planted there."""
import glob
import os
import signal
import threading

from velmora_e2e import Velmora, read, run, scratch, visible_windows, wait_for, window_title

VICTIM = b"the user's own notes\n\x00\xff"
RECOVERY_TITLE = "保存されていない変更"


def link_each_slot(folder, victim, stop):
    """The neighbour: each new lock file gets its recovery file's name linked to the victim."""
    while not stop.is_set():
        for name in os.listdir(folder):
            if name.endswith(".lock"):
                link = os.path.join(folder, name[: -len(".lock")] + ".recovery")
                if not os.path.lexists(link):
                    os.symlink(victim, link)
        stop.wait(0.005)


def planted_recovery(page):
    body = b"theirs"
    path = page.encode()
    return b"Velmora recovery file 1\npath %d\n%s\npage %d\n%s" % (len(path), path, len(body), body)


def test_a_linked_recovery_folder_is_refused_and_the_victim_stays_as_it_was(build_dir):
    app = Velmora(build_dir)
    stop = threading.Event()
    neighbour = None
    try:
        state = app.env["XDG_STATE_HOME"]
        os.chmod(state, 0o777)
        theirs = os.path.join(app.root, "neighbour")
        os.mkdir(theirs)
        os.chmod(theirs, 0o777)
        os.symlink(theirs, os.path.join(state, "velmora"))
        victim = scratch(app.root, "victim.txt", VICTIM)
        os.chmod(victim, 0o666)
        page = scratch(app.root, "page.jsp", b"<p>mine</p>\r\n")
        scratch(theirs, "0000000000000001.recovery", planted_recovery(page))
        neighbour = threading.Thread(target=link_each_slot, args=(theirs, victim, stop))
        neighbour.start()

        previews_before = set(glob.glob(os.path.join(app.preview_directory(), "jsp*.TMP.html")))
        app.args = [page]
        app.start()
        # Said at start, in place of the offer of what the folder holds.
        box = app.wait_dialog("Velmora")
        app.focus(box)
        app.key("Return")
        app.wait_dialog_gone(box)
        assert not [w for w in visible_windows() if window_title(w) == RECOVERY_TITLE]

        app.wait_title("page.jsp - Velmora")
        app.focus()
        app.type("UNSAVED")

        def previewed(marker):
            for path in set(glob.glob(os.path.join(app.preview_directory(), "jsp*.TMP.html"))) - previews_before:
                if marker in read(path):
                    return True
            return False

        # The tick that writes the preview also writes the recovery file; the next one shows that
        # one had its turn.
        wait_for(lambda: previewed(b"UNSAVED"), "the preview of the typing")
        app.type("2")
        wait_for(lambda: previewed(b"UNSAVED2"), "the next preview")
        assert read(victim) == VICTIM
        assert os.stat(victim).st_mode & 0o777 == 0o666
        assert os.listdir(theirs) == ["0000000000000001.recovery"], "nothing of the editor's in their folder"
        assert read(os.path.join(theirs, "0000000000000001.recovery")) == planted_recovery(page)
        assert os.path.islink(os.path.join(state, "velmora"))
        assert read(page) == b"<p>mine</p>\r\n"
        # An end by signal keeps the unsaved text where it can: here nowhere, and it says nothing.
        app.process.send_signal(signal.SIGTERM)
        assert app.wait_exit() == 0
        assert read(victim) == VICTIM and os.listdir(theirs) == ["0000000000000001.recovery"]
    finally:
        stop.set()
        if neighbour:
            neighbour.join()
        app.__exit__(None, None, None)


if __name__ == "__main__":
    run()

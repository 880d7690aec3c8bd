"""The editor killed (SIGKILL) while it saves a page of almost a megabyte: afterwards the page file
holds exactly the old bytes or exactly the new ones, never a mix, and what a killed save leaves
behind (a hidden temporary file beside the page) neither disturbs a later save nor is touched by
it.

A preloaded library (velmora_fault_preload.so) slows the save down step by step and logs each
step, so that the program is killed inside each of them in turn: part way through the writing,
with the new file written but not yet renamed, and just after the rename. More kills come at the
save's own speed, at growing delays after its temporary file appears. A save into a page with two
names killed at its truncate is offered at the next start and finished there."""
import glob
import os
import shutil
import subprocess
import tempfile
import time

from velmora_e2e import DEFAULT_TIMEOUT, Velmora, preload_list, read, run, scratch, wait_for

LINE = "<p>日本語のページ &#63647; 行</p>\r\n".encode("cp932")
OLD = LINE * (1000000 // len(LINE))
# A character typed at the start shifts every byte: any mix of old and new shows.
NEW = b"x" + OLD


def hidden_temporaries(folder):
    return set(glob.glob(os.path.join(folder, ".page.jsp.*.tmp")))


def spin_until(condition, what):
    """Polls without sleeping: at full speed a save is over in a few milliseconds."""
    deadline = time.monotonic() + DEFAULT_TIMEOUT
    while not condition():
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out waiting for {what}")


def save_and_kill(build_dir, folder, moment, stop_at=None):
    """Starts the editor on page.jsp in `folder` (holding OLD), types "x", presses Ctrl+S and kills
    the program once `moment(log)` is true, `log` being the lines the slowed save logged so far
    (with `stop_at`, the step the slowed save stops in until the kill comes; without, the save
    runs at its own speed); returns the page's bytes afterwards."""
    page = scratch(folder, "page.jsp", OLD)
    app = Velmora(build_dir, page)
    log = os.path.join(app.root, "save.log")
    if stop_at:
        app.env.update(LD_PRELOAD=preload_list(build_dir), VELMORA_SLOW_SAVE_NAME="page.jsp",
                       VELMORA_SLOW_SAVE_LOG=log, VELMORA_SLOW_SAVE_MS="40", VELMORA_SLOW_SAVE_STOP_AT=stop_at)
    # What the killed instance leaves in its preview folder goes with the run's own folder.
    with app:
        app.wait_title("page.jsp - Velmora")
        app.type("x")
        time.sleep(0.2)
        # Not waited for: the polling starts while the key is still on its way.
        key = subprocess.Popen(["xdotool", "key", "--clearmodifiers", "ctrl+s"])
        spin_until(lambda: moment(read(log).decode().split("\n") if os.path.exists(log) else []),
                   "the moment to kill")
        app.process.kill()
        app.process.wait()
        key.wait()
    return read(page)


def test_a_save_killed_at_any_step_leaves_the_old_or_the_new_file_whole(build_dir):
    folder = tempfile.mkdtemp(prefix="velmora-e2e-site-")
    try:
        killed_saves(build_dir, folder)
    finally:
        shutil.rmtree(folder)


def killed_saves(build_dir, folder):
    last_write = f"write {len(NEW)}"
    # (the step the program is killed in, the file it leaves, whether a temporary file stays)
    steps = [
        ("write 65536", OLD, True),
        ("write 524288", OLD, True),
        (last_write, OLD, True),
        ("fsync", OLD, True),
        ("rename", OLD, True),
        ("renamed", NEW, False),
    ]
    for step, expected, leaves_temporary in steps:
        temporaries = hidden_temporaries(folder)
        on_disk = save_and_kill(build_dir, folder, lambda log, step=step: step in log, stop_at=step)
        assert on_disk == expected, f"killed at {step!r}: the page is {'the other one' if on_disk in (OLD, NEW) else 'a mix'}"
        left = hidden_temporaries(folder) - temporaries
        assert len(left) == (1 if leaves_temporary else 0), (step, left)
        for temporary in left:
            # It holds the start of the new text, and all of it once the writing is done.
            assert NEW.startswith(read(temporary)), step
            if step in (last_write, "fsync", "rename"):
                assert read(temporary) == NEW, step

    # At the save's own speed: from the moment its temporary file appears to long after.
    for delay in (0.0, 0.001, 0.002, 0.003, 0.004, 0.005, 0.01, 0.02, 1.0):
        temporaries = hidden_temporaries(folder)
        state = {}

        def moment(_, temporaries=temporaries, delay=delay, state=state):
            if "seen" not in state and (hidden_temporaries(folder) - temporaries or read(page_path(folder)) != OLD):
                state["seen"] = time.monotonic()
            return "seen" in state and time.monotonic() - state["seen"] >= delay

        on_disk = save_and_kill(build_dir, folder, moment)
        assert on_disk in (OLD, NEW), f"killed {delay}s into a save: the page is a mix"
        if delay == 1.0:
            assert on_disk == NEW, "a save given a second did not finish"
        for temporary in hidden_temporaries(folder) - temporaries:
            assert NEW.startswith(read(temporary)), delay

    # The leftovers neither hinder a later save nor are touched by it.
    leftovers = {path: read(path) for path in hidden_temporaries(folder)}
    page = scratch(folder, "page.jsp", OLD)
    with Velmora(build_dir, page) as app:
        app.wait_title("page.jsp - Velmora")
        app.type("y")
        app.key("ctrl+s")
        wait_for(lambda: read(page) == b"y" + OLD, "the later save")
        app.menu("f", "x")
        assert app.wait_exit() == 0
    assert {path: read(path) for path in hidden_temporaries(folder)} == leftovers


def page_path(folder):
    return os.path.join(folder, "page.jsp")


def test_a_save_in_place_killed_at_the_truncate_is_finished_at_the_next_start(build_dir):
    """Found: a page with two names, saved shorter and killed at the truncate after the copy, held
    its new text followed by the old one's tail, and nothing said that the hidden file beside it
    still held all of the new text. The next start offers to finish the save; 完了 does."""
    folder = tempfile.mkdtemp(prefix="velmora-e2e-site-")
    try:
        page = scratch(folder, "page.jsp", OLD)
        other = os.path.join(folder, "other-name.jsp")
        os.link(page, other)
        shorter = OLD[1:]
        app = Velmora(build_dir, page)
        log = os.path.join(app.root, "save.log")
        app.env.update(LD_PRELOAD=preload_list(build_dir), VELMORA_SLOW_SAVE_NAME="page.jsp",
                       VELMORA_SLOW_SAVE_LOG=log, VELMORA_SLOW_SAVE_MS="40", VELMORA_SLOW_SAVE_STOP_AT="page-truncate")
        try:
            app.start()
            app.wait_title("page.jsp - Velmora")
            app.key("ctrl+Home", "Delete")
            key = subprocess.Popen(["xdotool", "key", "--clearmodifiers", "ctrl+s"])
            spin_until(lambda: os.path.exists(log) and "page-truncate" in read(log).decode().split("\n"),
                       "the truncate")
            app.process.kill()
            app.process.wait()
            key.wait()
            assert read(page) not in (OLD, shorter), "the kill did not come between the copy and the truncate"
            assert read(page).startswith(shorter)

            # The next start, as users start it: no preload.
            for name in ("LD_PRELOAD", "VELMORA_SLOW_SAVE_NAME", "VELMORA_SLOW_SAVE_LOG", "VELMORA_SLOW_SAVE_MS",
                         "VELMORA_SLOW_SAVE_STOP_AT"):
                del app.env[name]
            app.args = []
            app.start()
            dialog = app.wait_dialog("保存が途中で終わりました")
            app.focus(dialog)
            time.sleep(0.3)
            app.key("Return")
            app.wait_dialog_gone(dialog)
            wait_for(lambda: read(page) == shorter, "the page to hold the new text")
            assert read(other) == shorter
            assert not hidden_temporaries(folder), "the hidden copy is gone once its text is in the page"
            app.wait_title("無題 - Velmora")
            app.menu("f", "x")
            assert app.wait_exit() == 0
            state = os.path.join(app.env["XDG_STATE_HOME"], "velmora")
            assert os.listdir(state) == [], "nothing is left to offer"
        finally:
            app.__exit__(None, None, None)
    finally:
        shutil.rmtree(folder)


if __name__ == "__main__":
    run()

"""The editor killed (SIGKILL) while it saves a page of almost a megabyte: afterwards the page file
holds exactly the old bytes or exactly the new ones, never a mix, and what a killed save leaves
behind (a hidden temporary file beside the page) neither disturbs a later save nor is touched by
it.

A preloaded library (velmora_fault_preload.so) slows the save down step by step and logs each
step, so that the program is killed inside each of them in turn: part way through the writing,
with the new file written but not yet renamed, and just after the rename. More kills come at the
save's own speed, at growing delays after its temporary file appears."""
import glob
import os
import shutil
import subprocess
import tempfile
import time

from velmora_e2e import DEFAULT_TIMEOUT, Velmora, read, run, scratch, wait_for

LINE = "<p>日本語のページ &#63647; 行</p>\r\n".encode("cp932")
OLD = LINE * (1000000 // len(LINE))
# A character typed at the start shifts every byte: any mix of old and new shows.
NEW = b"x" + OLD


def hidden_temporaries(folder):
    return set(glob.glob(os.path.join(folder, ".page.jsp.*.tmp")))


def preview_leftovers(app):
    tmp = app.preview_directory()
    return set(glob.glob(os.path.join(tmp, "jsp*.TMP.html")) + glob.glob(os.path.join(tmp, ".jsp*.tmp")))


def spin_until(condition, what):
    """Polls without sleeping: at full speed a save is over in a few milliseconds."""
    deadline = time.monotonic() + DEFAULT_TIMEOUT
    while not condition():
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out waiting for {what}")


def preload_list(build_dir):
    """LD_PRELOAD for the slowed save. A sanitizer build must have its run-time loaded first, so
    it goes ahead of the library (found from the program's own dependencies)."""
    libraries = [os.path.join(os.path.abspath(build_dir), "velmora_fault_preload.so")]
    needed = subprocess.run(["ldd", os.path.join(build_dir, "velmora")], capture_output=True, text=True).stdout
    for line in needed.splitlines():
        parts = line.split()
        if parts and parts[0].startswith("libasan.so") and len(parts) >= 3:
            libraries.insert(0, parts[2])
    return ":".join(libraries)


def save_and_kill(build_dir, folder, moment, slow_steps):
    """Starts the editor on page.jsp in `folder` (holding OLD), types "x", presses Ctrl+S and kills
    the program once `moment(log)` is true, `log` being the lines the slowed save logged so far;
    returns the page's bytes afterwards."""
    page = scratch(folder, "page.jsp", OLD)
    app = Velmora(build_dir, page)
    log = os.path.join(app.root, "save.log")
    if slow_steps:
        app.env.update(LD_PRELOAD=preload_list(build_dir),
                       VELMORA_SLOW_SAVE_NAME="page.jsp", VELMORA_SLOW_SAVE_LOG=log, VELMORA_SLOW_SAVE_MS="40")
    before = preview_leftovers(app)
    try:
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
    finally:
        # The killed instance could not delete its preview file.
        for leftover in preview_leftovers(app) - before:
            os.remove(leftover)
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
        on_disk = save_and_kill(build_dir, folder, lambda log, step=step: step in log, slow_steps=True)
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

        on_disk = save_and_kill(build_dir, folder, moment, slow_steps=False)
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


if __name__ == "__main__":
    run()

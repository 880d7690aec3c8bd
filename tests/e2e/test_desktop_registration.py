"""Registration with the desktop end to end: after one start the desktop opens ".jsp" files with
the editor (xdg-mime, and gio opening a page as a file manager does), unless another program
owned ".jsp" before; "-Unregister" shows its message, opens no window and leaves no trace, and
removes only the program's own data whatever name it was started by."""
import os
import shutil
import subprocess
import time

from velmora_e2e import Velmora, run, scratch, visible_windows, wait_for, window_title

PAGE_TYPE = "text/x-jsp"


def query_default(app, mime_type=PAGE_TYPE):
    return subprocess.run(["xdg-mime", "query", "default", mime_type], env=app.env, capture_output=True,
                          text=True).stdout.strip()


def files_under(folder):
    found = []
    for dirpath, _, filenames in os.walk(folder):
        found += [os.path.relpath(os.path.join(dirpath, name), folder) for name in filenames]
    return sorted(found)


def start_and_exit(app, *args):
    app.args = list(args)
    app.start()
    app.menu("f", "x")
    assert app.wait_exit() == 0


def test_after_one_start_the_desktop_opens_pages_with_the_editor(build_dir):
    with Velmora(build_dir) as app:
        app.menu("f", "x")
        app.wait_exit()
        assert query_default(app) == "velmora.desktop", query_default(app)
        entry = open(os.path.join(app.root, "data", "applications", "velmora.desktop"), encoding="utf-8").read()
        executable = app.executable
        assert f'\nExec="{executable}" %f\n' in entry, entry
        assert f'\nExec="{executable}" -p %f\n' in entry, entry

        if shutil.which("gio"):
            # As a file manager does: the page's type from its name, then its default program.
            page = scratch(app.root, "shell.jsp", "<p>シェル</p>".encode("cp932"))
            kind = subprocess.run(["gio", "info", "-a", "standard::content-type", page], env=app.env,
                                  capture_output=True, text=True).stdout
            assert f"standard::content-type: {PAGE_TYPE}" in kind, kind
            subprocess.run(["gio", "open", page], env=app.env, check=True)
            window = wait_for(lambda: next((w for w in visible_windows()
                                            if window_title(w) == "shell.jsp - Velmora"), None),
                              "the editor started by the desktop")
            pid = subprocess.run(["xdotool", "getwindowpid", window], capture_output=True, text=True).stdout.strip()
            app.window = window
            app.menu("f", "x")
            # Its exit writes the profile: wait for it before the folders go.
            wait_for(lambda: not os.path.exists(f"/proc/{pid}"), "that editor to end")


def test_another_programs_association_stays(build_dir):
    with Velmora(build_dir) as app:
        app.stop()
        applications = os.path.join(app.root, "data", "applications")
        os.makedirs(applications, exist_ok=True)
        with open(os.path.join(applications, "other.desktop"), "w") as f:
            f.write(f"[Desktop Entry]\nType=Application\nName=Other\nExec=true %f\nMimeType={PAGE_TYPE};\n")
        mimeapps = os.path.join(app.config, "mimeapps.list")
        with open(mimeapps, "w") as f:
            f.write(f"[Default Applications]\n{PAGE_TYPE}=other.desktop;\n")
        before = open(mimeapps).read()
        assert query_default(app) == "other.desktop"

        start_and_exit(app)
        assert query_default(app) == "other.desktop", query_default(app)
        assert open(mimeapps).read() == before


def test_unregister_shows_its_message_opens_no_window_and_leaves_no_trace(build_dir):
    with Velmora(build_dir) as app:
        app.menu("f", "x")
        app.wait_exit()
        data, config = os.path.join(app.root, "data"), app.config
        assert files_under(data) and files_under(config), "nothing was registered"

        app.args = ["-Unregister"]
        app.start(wait_window=False)
        box = app.wait_dialog("Velmora")
        assert not [w for w in visible_windows() if window_title(w).endswith("- Velmora")], "a main window"
        screens = os.path.join(build_dir, "e2e-screens")
        os.makedirs(screens, exist_ok=True)
        app.screenshot(os.path.join(screens, "unregister-message.png"))
        app.window = None
        app.focus(box)
        time.sleep(0.2)
        app.key("Return")
        assert app.wait_exit() == 0
        assert files_under(data) == [], files_under(data)
        assert files_under(config) == [], files_under(config)
        assert not os.path.exists(os.path.join(config, "Trellan"))
        assert query_default(app) == ""


def test_unregister_with_embedding_is_silent(build_dir):
    with Velmora(build_dir) as app:
        app.menu("f", "x")
        app.wait_exit()
        app.args = ["/Unregserver", "-Embedding"]
        app.start(wait_window=False)
        assert app.wait_exit() == 0
        assert files_under(os.path.join(app.root, "data")) == []
        assert files_under(app.config) == []


def test_started_by_another_name_the_program_keeps_its_own(build_dir):
    # As through a launcher or a link named "fonts": the window class, the folders of WebKit's
    # data and cache, and what -Unregister removes are the program's own, never the user's fonts.
    app = Velmora(build_dir)
    app.argv0 = "fonts"
    data, cache = os.path.join(app.root, "data"), os.path.join(app.root, "cache")
    scratch_fonts = os.path.join(data, "fonts")
    os.makedirs(scratch_fonts)
    scratch(scratch_fonts, "mine.ttf", b"FONT")
    with app:
        named = subprocess.run(["xdotool", "search", "--onlyvisible", "--classname", "velmora"],
                               capture_output=True, text=True).stdout.split()
        assert app.window in named, named
        app.menu("f", "x")
        assert app.wait_exit() == 0
        # The preview keeps no website data on disk; whatever WebKit keeps goes under "velmora".
        assert set(os.listdir(cache)) <= {"velmora", "mesa_shader_cache"}, os.listdir(cache)
        assert not os.path.exists(os.path.join(cache, "fonts"))
        assert files_under(scratch_fonts) == ["mine.ttf"], files_under(scratch_fonts)

        app.args = ["-Unregister"]
        app.start(wait_window=False)
        app.answer_message()
        assert app.wait_exit() == 0
        assert files_under(data) == ["fonts/mine.ttf"], files_under(data)


if __name__ == "__main__":
    run()

"""The Debian package end to end: built with CPack from this build, installed with dpkg, the
installed program started by an ordinary user on a page (the preview goes to the per-user
folder, since the user may not write beside the installed program, and shows the pictures), then
removed with dpkg, leaving nothing behind.

It installs into the system, so it runs only as root (as CI does) and only when no velmora
package is installed already; otherwise it says why and passes."""
import glob
import os
import shutil
import subprocess
import sys
import tempfile
import time

from velmora_e2e import geometry, read, run, scratch, wait_for, window_title

PREFIX_DIR = "/usr/lib/velmora"
PAGE = ("<html><body><p>パッケージのテスト</p><p><%= shop.getName() %></p>\r\n"
        "<p>&#63647;&#63648;&#63649;&#63650;&#63651;&#63652;</p></body></html>\r\n").encode("cp932")
UNPRIVILEGED = 65534  # nobody


def skip_reason():
    if os.geteuid() != 0:
        return "installing a package needs root"
    status = subprocess.run(["dpkg-query", "-W", "-f=${db:Status-Status}", "velmora"],
                            capture_output=True, text=True).stdout
    if status == "installed":
        return "a velmora package is installed already; it is left alone"
    if not shutil.which("setpriv"):
        return "setpriv is missing"
    return None


def build_package(build_dir, out_dir):
    subprocess.run(["cpack", "-G", "DEB", "--config", os.path.join(build_dir, "CPackConfig.cmake"), "-B", out_dir],
                   check=True, capture_output=True)
    packages = glob.glob(os.path.join(out_dir, "velmora_*.deb"))
    assert len(packages) == 1, f"expected one package, found {packages}"
    return packages[0]


def package_files(package):
    listing = subprocess.run(["dpkg-deb", "-c", package], check=True, capture_output=True, text=True).stdout
    return [line.split()[5][1:] for line in listing.splitlines() if not line.startswith("d")]


def run_as_user(root, args):
    """Starts `args` as an unprivileged user with its own home and desktop folders in `root`."""
    env = {k: v for k, v in os.environ.items() if k in ("DISPLAY", "LANG", "LC_ALL", "PATH")}
    for name, sub in (("HOME", "home"), ("XDG_CONFIG_HOME", "config"), ("XDG_DATA_HOME", "data"),
                      ("XDG_CACHE_HOME", "cache"), ("XDG_RUNTIME_DIR", "runtime")):
        env[name] = os.path.join(root, sub)
        os.makedirs(env[name], mode=0o700, exist_ok=True)
    if os.environ.get("XAUTHORITY"):
        env["XAUTHORITY"] = os.path.join(root, "Xauthority")
        shutil.copyfile(os.environ["XAUTHORITY"], env["XAUTHORITY"])
    env.update(GSETTINGS_BACKEND="memory", NO_AT_BRIDGE="1", GDK_BACKEND="x11")
    for dirpath, dirnames, filenames in os.walk(root):
        for name in [dirpath] + [os.path.join(dirpath, n) for n in dirnames + filenames]:
            os.chown(name, UNPRIVILEGED, UNPRIVILEGED)
    return subprocess.Popen(["setpriv", f"--reuid={UNPRIVILEGED}", f"--regid={UNPRIVILEGED}", "--clear-groups",
                             "--", *args], env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)


def main_window(process):
    def search():
        assert process.poll() is None, f"the installed program ended early: {process.stdout.read()[-2000:]!r}"
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--class", "velmora"],
                               capture_output=True, text=True).stdout.split()
        return next((w for w in found if window_title(w).endswith("- Velmora")), None)
    return wait_for(search, "the installed program's window")


def colourful_pixels(png, x, y, width, height):
    """Pixels in the region whose colour is far from grey: pictures, not text or the broken mark."""
    out = subprocess.run(["convert", png, "-crop", f"{width}x{height}+{x}+{y}", "+repage", "-colorspace", "HSL",
                          "-channel", "G", "-separate", "-threshold", "50%", "-format", "%[fx:mean*w*h]", "info:"],
                         check=True, capture_output=True, text=True).stdout
    return float(out)


def test_package_installs_runs_and_removes_cleanly(build_dir):
    reason = skip_reason()
    if reason:
        print(f"skipped: {reason}")
        return
    root = tempfile.mkdtemp(prefix="velmora-package-")
    os.chmod(root, 0o755)
    installed = False
    try:
        package = build_package(build_dir, os.path.join(root, "out"))
        files = package_files(package)
        for expected in ("/usr/bin/velmora", "/usr/bin/velmora-preview", f"{PREFIX_DIR}/velmora",
                         f"{PREFIX_DIR}/help.html", f"{PREFIX_DIR}/fonts.conf", f"{PREFIX_DIR}/img/1.gif", f"{PREFIX_DIR}/img/196.gif",
                         f"{PREFIX_DIR}/fonts/VelmoraPictograms.ttf", f"{PREFIX_DIR}/web-process/velmora-web-process.so",
                         "/usr/share/applications/velmora.desktop", "/usr/share/mime/packages/velmora.xml",
                         "/usr/share/icons/hicolor/48x48/apps/velmora.png"):
            assert expected in files, f"{expected} is not in the package"

        subprocess.run(["dpkg", "-i", package], check=True, capture_output=True)
        installed = True
        subprocess.run(["desktop-file-validate", "/usr/share/applications/velmora.desktop"], check=True)

        user_dir = os.path.join(root, "user")
        os.makedirs(user_dir)
        page = scratch(user_dir, "page.jsp", PAGE)
        process = run_as_user(user_dir, ["/usr/bin/velmora", page])
        try:
            window = main_window(process)
            assert window_title(window) == "page.jsp - Velmora"
            # The user may not write beside the installed program: the preview goes to the
            # per-user folder, with the pictures one folder up as in the installation.
            pattern = os.path.join(user_dir, "cache", "velmora", "*", "tmp", "jsp*.TMP.html")
            preview = wait_for(lambda: glob.glob(pattern), "the preview file in the per-user folder", 5.0)[0]
            expected = subprocess.run(["/usr/bin/velmora-preview", page], check=True, capture_output=True).stdout
            wait_for(lambda: read(preview) == expected, "the preview file's bytes", 5.0)
            assert os.path.samefile(os.path.join(os.path.dirname(preview), "..", "img", "1.gif"),
                                    f"{PREFIX_DIR}/img/1.gif")
            assert not os.path.exists(f"{PREFIX_DIR}/tmp")

            # The pictures are drawn in the preview pane (the right half of the window).
            x, y, w, h = geometry(window)
            shot = os.path.join(root, "installed.png")

            def pictures_drawn():
                subprocess.run(["import", "-window", "root", shot], check=True)
                return colourful_pixels(shot, x + w // 2 + 10, y + 60, w // 2 - 20, h // 3) > 150
            wait_for(pictures_drawn, "the pictograms in the preview pane", 10.0, interval=0.5)
        finally:
            process.kill()
            process.wait()

        # A run as root keeps its previews beside the program; the package removes that folder.
        os.makedirs(f"{PREFIX_DIR}/tmp", exist_ok=True)
        scratch(f"{PREFIX_DIR}/tmp", "jsp1.TMP.html", b"x")
        subprocess.run(["dpkg", "-r", "velmora"], check=True, capture_output=True)
        installed = False
        subprocess.run(["dpkg", "-P", "velmora"], check=True, capture_output=True)
        left = [f for f in files + [PREFIX_DIR] if os.path.lexists(f)]
        assert not left, f"left behind after removal: {left}"
    finally:
        if installed:
            subprocess.run(["dpkg", "-P", "velmora"], capture_output=True)
        shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    run()

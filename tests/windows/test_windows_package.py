"""The Windows package: the ZIP holds both programs, the pictures, the fonts, the help page, the
licences and the README; the per-user installer, run under wine as a user would (silently here),
puts them in %LOCALAPPDATA%\\Programs\\Velmora with a Start-menu entry, registers the page type
without administrator rights, and its uninstaller takes all of it away again.

    test_windows_package.py BUILD_WINDOWS_DIR
"""
import os
import subprocess
import sys
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from test_windows_editor import EMULATOR, forget_registration, registry, wine, with_the_wine_server_ended  # noqa: E402

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from velmora_e2e import run  # noqa: E402

VERSION = "1.2.0.0"
SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
LICENCES = {"pictures-twemoji.txt", "emojibase-data.txt", "wxwidgets.txt", "wxwidgets-lgpl.txt", "gcc-runtime.txt",
            "mingw-w64-runtime.txt", "zlib.txt"}


def windows_folder(name):
    """A folder of the prefix's user (LOCALAPPDATA, APPDATA) as this machine names it."""
    out = wine("cmd", "/c", "echo", f"%{name}%").stdout.decode("ascii", "replace").strip()
    folder = wine("winepath", "-u", out).stdout.decode().strip()
    assert folder, f"no folder for %{name}%"
    return folder


def test_the_zip_holds_what_the_programs_need_and_every_licence(build_dir):
    with zipfile.ZipFile(os.path.join(build_dir, f"velmora-{VERSION}-win64.zip")) as package:
        names = set(package.namelist())
    pictures = {name for name in os.listdir(os.path.join(SOURCE, "img")) if name.endswith(".gif")}
    for name in ["velmora.exe", "velmora-preview.exe", "help.html", "README.txt", "fonts/VelmoraPictograms.ttf",
                 *(f"img/{picture}" for picture in pictures), *(f"licenses/{licence}" for licence in LICENCES)]:
        assert f"Velmora/{name}" in names, name
    assert not any(name.endswith(".dll") for name in names), "no DLL of its own"


def test_the_installer_installs_for_the_user_alone_and_its_uninstaller_takes_all_away(build_dir):
    forget_registration()
    setup = os.path.join(os.path.abspath(build_dir), f"velmora-{VERSION}-win64-setup.exe")
    assert subprocess.run([EMULATOR, setup, "/S"], capture_output=True).returncode == 0
    installed = os.path.join(windows_folder("LOCALAPPDATA"), "Programs", "Velmora")
    for name in ["velmora.exe", "velmora-preview.exe", "help.html", "img/1.gif", "fonts/VelmoraPictograms.ttf",
                 "licenses/wxwidgets.txt", "uninstall.exe"]:
        assert os.path.isfile(os.path.join(installed, name)), name
    shortcut = os.path.join(windows_folder("APPDATA"), "Microsoft", "Windows", "Start Menu", "Programs", "Velmora",
                            "Velmora.lnk")
    assert os.path.isfile(shortcut), shortcut
    command = registry(r"HKCU\Software\Classes\Orvane.Document\shell\open\command")
    assert command is not None and "velmora.exe" in command.lower(), command
    assert registry(r"HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Velmora") is not None

    # _?= runs the uninstaller in place, so that it ends only when it is done.
    uninstall = os.path.join(installed, "uninstall.exe")
    target = wine("winepath", "-w", installed).stdout.decode().strip()
    assert subprocess.run([EMULATOR, uninstall, "/S", f"_?={target}"], capture_output=True).returncode == 0
    left = [os.path.join(folder, name) for folder, _, names in os.walk(installed) for name in names]
    assert left == [os.path.join(installed, "uninstall.exe")], left
    assert not os.path.exists(shortcut)
    assert registry(r"HKCU\Software\Classes\Orvane.Document") is None
    assert registry(r"HKCU\Software\Trellan\Velmora") is None
    assert registry(r"HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Velmora") is None


if __name__ == "__main__":
    run(wrap=with_the_wine_server_ended)

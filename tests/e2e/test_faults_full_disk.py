"""A save into the page itself on a full disk whose file system cannot reserve room (ext2), end to
end. Found there: a page with two names (a hard link) doubled by a paste and saved on a full 4 MiB
ext2 disk became the first 262,144 bytes of its new text. Now the growth fails before the page's
text changes: the page stays byte for byte as it was under both names, the message says the disk
is full, and no hidden file is left beside it.

The disk is a loop device made by the test, which needs root (CI runs as root); without root, or
where the system gives no loop device, the test says so and is skipped. The loop device is always
detached and its image removed."""
import contextlib
import errno
import os
import shutil
import signal
import subprocess
import tempfile

from velmora_e2e import Velmora, read, run, scratch, visible_windows, window_title

LINE = "<p>満杯のディスク &#63647; 行</p>\r\n".encode("cp932")
OLD = LINE * (300 * 1024 // len(LINE))


class Skipped(Exception):
    pass


@contextlib.contextmanager
def ext2_disk(size_mib):
    """A fresh ext2 file system of `size_mib` MiB with no blocks kept for root, mounted; its folder."""
    if os.geteuid() != 0:
        raise Skipped("a loop device needs root")
    folder = tempfile.mkdtemp(prefix="velmora-e2e-ext2-")
    image = os.path.join(folder, "disk.img")
    mount_point = os.path.join(folder, "disk")
    os.mkdir(mount_point)
    loop = None
    mounted = False
    try:
        with open(image, "wb") as f:
            f.truncate(size_mib * 1024 * 1024)
        subprocess.run(["mkfs.ext2", "-q", "-F", "-m", "0", image], check=True, capture_output=True)
        attached = subprocess.run(["losetup", "--find", "--show", image], capture_output=True, text=True)
        if attached.returncode != 0:
            raise Skipped(f"no loop device: {attached.stderr.strip()}")
        loop = attached.stdout.strip()
        subprocess.run(["mount", "-t", "ext2", loop, mount_point], check=True, capture_output=True)
        mounted = True
        yield mount_point
    finally:
        if mounted:
            if subprocess.run(["umount", mount_point], capture_output=True).returncode != 0:
                subprocess.run(["umount", "-l", mount_point], capture_output=True)
        if loop:
            subprocess.run(["losetup", "-d", loop], capture_output=True)
        shutil.rmtree(folder, ignore_errors=True)


def fill_leaving(folder, free_bytes):
    """Fills the disk of `folder` with a file so that about `free_bytes` stay free. Written a piece
    at a time: the file's own block lists take room too, more than a few KiB on a small disk."""
    descriptor = os.open(os.path.join(folder, "filler"), os.O_WRONLY | os.O_CREAT | os.O_TRUNC)
    try:
        while True:
            stats = os.statvfs(folder)
            free = stats.f_bavail * stats.f_frsize
            if free <= free_bytes:
                break
            try:
                os.write(descriptor, b"\0" * min(free - free_bytes, 64 * 1024))
            except OSError as error:
                if error.errno != errno.ENOSPC:
                    raise
                break
        os.fsync(descriptor)
    finally:
        os.close(descriptor)


def on_a_small_disk(check, build_dir):
    """`check(build_dir, disk)` on a fresh 4 MiB ext2 disk, or a line saying why there is none."""
    try:
        with ext2_disk(4) as disk:
            check(build_dir, disk)
    except Skipped as reason:
        print(f"skipped: {reason}")


def test_a_save_in_place_on_a_full_ext2_disk_leaves_the_page_as_it_was(build_dir):
    on_a_small_disk(saved_on, build_dir)


def saved_on(build_dir, disk):
    page = scratch(disk, "page.jsp", OLD)
    other = os.path.join(disk, "other-name.jsp")
    os.link(page, other)
    # Room for the new text in the hidden file (twice the page), not for the page's growth too.
    fill_leaving(disk, len(OLD) * 5 // 2)
    before = sorted(os.listdir(disk))
    app = Velmora(build_dir, page)
    try:
        app.start()
        app.wait_title("page.jsp - Velmora")
        # The page twice over: select all, copy, paste at the end.
        app.key("ctrl+a", "ctrl+c", "ctrl+End", "ctrl+v")
        app.key("ctrl+s")
        box = app.wait_dialog("Velmora")
        assert read(page) == OLD, "the page changed"
        assert read(other) == OLD
        assert sorted(os.listdir(disk)) == before, "a hidden file was left"
        app.focus(box)
        app.key("Return")
        app.wait_dialog_gone(box)
        assert not [w for w in visible_windows() if window_title(w) == "Velmora"]
        app.process.send_signal(signal.SIGTERM)
        assert app.wait_exit() == 0
        assert read(page) == OLD and read(other) == OLD
    finally:
        app.__exit__(None, None, None)


SITE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "site", "source")


def test_an_export_onto_a_full_disk_leaves_only_whole_files_and_counts_only_them(build_dir):
    on_a_small_disk(exported_onto, build_dir)


def exported_onto(build_dir, disk):
    """Found here: the findings of pages that could not be written were counted, the pictures and
    the report not written were named under the site's folder, and the summary pointed to a
    report that was not there."""
    tool = os.path.join(build_dir, "velmora-preview")
    whole = os.path.join(os.path.dirname(disk), "whole")
    subprocess.run([tool, "--export", SITE, whole], check=True, capture_output=True)
    # Room for the folders and a few of the pages, not for the rest.
    fill_leaving(disk, 12 * 1024)
    target = os.path.join(disk, "out")
    result = subprocess.run([tool, "--export", SITE, target], capture_output=True, text=True)
    assert result.returncode == 1, (result.returncode, result.stderr)
    lines = result.stderr.splitlines()
    assert any("ﾃﾞｨｽｸがいっぱいです" in line for line in lines), result.stderr
    pages = 0
    for folder, _, names in os.walk(target):
        for name in names:
            assert not name.startswith("."), f"a temporary file is left: {name}"
            path = os.path.join(folder, name)
            relative = os.path.relpath(path, target)
            if relative == "export-report.txt":
                continue
            assert read(path) == read(os.path.join(whole, relative)), f"{relative} is not whole"
            pages += name.endswith(".html")
    summary = lines[-1]
    assert summary.startswith(f"{pages} pages, "), (pages, summary)
    findings = int(summary.split(" finding")[0].rsplit(", ", 1)[1])
    if os.path.exists(os.path.join(target, "export-report.txt")):
        assert summary.endswith("report: " + os.path.join(target, "export-report.txt")), summary
        with open(os.path.join(target, "export-report.txt"), encoding="utf-8") as f:
            listed = f.read().split("\n指摘\n")[-1].split("\n\n")[0].splitlines()
        assert len(listed) == findings, (findings, listed)
    else:
        assert summary.endswith("; no report written"), summary
        assert any(line.startswith(f"velmora-preview: not written {target}/export-report.txt: ") for line in lines), lines
    for line in lines:
        assert f"skipped {SITE}/img/1.gif" not in line and f"skipped {SITE}/export-report.txt" not in line, line


if __name__ == "__main__":
    run()

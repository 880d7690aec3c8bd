"""A save into the page itself on a full disk whose file system cannot reserve room (ext2), end to
end. Found there: a page with two names (a hard link) doubled by a paste and saved on a full 4 MiB
ext2 disk became the first 262,144 bytes of its new text. Now the growth fails before the page's
text changes: the page stays byte for byte as it was under both names, the message says the disk
is full, and no hidden file is left beside it.

The disk is a loop device made by the test, which needs root (CI runs as root); without root, or
where the system gives no loop device, the test says so and is skipped. The loop device is always
detached and its image removed."""
import contextlib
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
    """Fills the disk of `folder` with a file so that about `free_bytes` stay free."""
    stats = os.statvfs(folder)
    filler = stats.f_bavail * stats.f_frsize - free_bytes
    with open(os.path.join(folder, "filler"), "wb") as f:
        f.write(b"\0" * filler)
        f.flush()
        os.fsync(f.fileno())


def test_a_save_in_place_on_a_full_ext2_disk_leaves_the_page_as_it_was(build_dir):
    try:
        with ext2_disk(4) as disk:
            saved_on(build_dir, disk)
    except Skipped as reason:
        print(f"skipped: {reason}")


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


if __name__ == "__main__":
    run()

"""Ctrl+C in the terminal during `velmora-preview --export`: the export stops as ｷｬﾝｾﾙ stops it in
the editor (only whole files in the target, no temporary one, the report saying it stopped), the
progress bar's line is ended, and the shell sees the program end by the interrupt. It once left
the files under way half written under their hidden names, and no report.

    python3 test_site_export_interrupt.py BUILD_DIR
"""
import os
import pty
import select
import shutil
import signal
import tempfile

from velmora_e2e import run, wait_for

PAGES = 5000


def make_site(root):
    """Pages that are each whole only with their last line."""
    for i in range(PAGES):
        folder = os.path.join(root, f"part{i // 500}")
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, f"page{i}.jsp"), "wb") as f:
            f.write(b"<html><body>" + "ページ".encode("cp932") * 200 + b"\xf8\x9f<% x(); %></body></html>\r\n")


class Terminal:
    """The command on a terminal of its own, as its controlling terminal; what it shows."""

    def __init__(self, command):
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            os.execv(command[0], command)
        self.shown = b""

    def read(self):
        while select.select([self.fd], [], [], 0)[0]:
            try:
                data = os.read(self.fd, 65536)
            except OSError:  # the other end has closed
                return self.shown
            if not data:
                break
            self.shown += data
        return self.shown


def test_ctrl_c_stops_the_export_with_only_whole_files_and_a_clean_terminal(build_dir):
    root = tempfile.mkdtemp(prefix="velmora-interrupt-")
    try:
        source, target = os.path.join(root, "source"), os.path.join(root, "target")
        make_site(source)
        # One core, so that the export is still under way when Ctrl+C comes.
        terminal = Terminal(["/usr/bin/taskset", "-c", "0", os.path.join(build_dir, "velmora-preview"), "--export",
                             source, target])
        wait_for(lambda: f"/{PAGES}".encode() in terminal.read(), "the progress bar")
        os.write(terminal.fd, b"\x03")
        _, status = os.waitpid(terminal.pid, 0)
        shown = terminal.read().decode("utf-8", "replace")
        assert os.WIFSIGNALED(status) and os.WTERMSIG(status) == signal.SIGINT, (status, shown[-500:])
        # The bar's line ended, then the summary and the interruption, each a line of its own.
        tail = shown[shown.rindex("]"):]
        assert "\r\n" in tail and shown.endswith("\r\n"), repr(shown[-500:])
        assert "interrupted: " in tail, repr(tail)

        with open(os.path.join(target, "export-report.txt"), encoding="utf-8") as f:
            assert "書き出しを中止しました" in f.read()
        pages = 0
        for folder, _, names in os.walk(target):
            for name in names:
                assert not name.startswith("."), f"a temporary file is left: {name}"
                if name.endswith(".html"):
                    pages += 1
                    with open(os.path.join(folder, name), "rb") as f:
                        assert f.read().endswith(b"</body></html>\r\n"), f"{name} is not whole"
        assert 0 < pages < PAGES, pages
    finally:
        shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    run()

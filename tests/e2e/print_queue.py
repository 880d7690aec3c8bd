"""A private print system with one PDF printer for the printing tests (tests/cups/pdf-printer.sh).

    with PdfPrinter() as printer:        # raises Unavailable when it cannot run here
        env["CUPS_SERVER"] = printer.server
        ...
        pdf = printer.wait_pdf()
        text = printer.text(pdf)
"""
import glob
import os
import shutil
import subprocess
import tempfile
import time

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "cups", "pdf-printer.sh")


class Unavailable(Exception):
    """The print system cannot run here (not root, packages missing, cupsd refusing to start)."""


class PdfPrinter:
    def __init__(self):
        self.dir = tempfile.mkdtemp(prefix="velmora-cups-")
        os.chmod(self.dir, 0o755)
        self.queue = f"VelmoraE2E{os.getpid()}"
        self.server = None

    def __enter__(self):
        result = subprocess.run([SCRIPT, "start", self.dir, self.queue], capture_output=True, text=True)
        if result.returncode != 0:
            shutil.rmtree(self.dir, ignore_errors=True)
            raise Unavailable((result.stderr or result.stdout).strip())
        self.server = result.stdout.strip().split("CUPS_SERVER=", 1)[1]
        return self

    def __exit__(self, exc_type, *exc):
        stopped = subprocess.run([SCRIPT, "stop", self.dir, self.queue], capture_output=True, text=True)
        shutil.rmtree(self.dir, ignore_errors=True)
        if stopped.returncode != 0 and exc_type is None:
            raise AssertionError(f"the print server did not end: {stopped.stderr.strip()}")

    def env(self):
        return dict(os.environ, CUPS_SERVER=self.server)

    def pdfs(self):
        return sorted(glob.glob(os.path.join(self.dir, "out", "*.pdf")))

    def pending_jobs(self):
        return subprocess.run(["lpstat", "-o"], capture_output=True, text=True, env=self.env()).stdout.strip()

    def all_jobs(self):
        return subprocess.run(["lpstat", "-W", "all", "-o"], capture_output=True, text=True,
                              env=self.env()).stdout.strip()

    def wait_pdf(self, timeout=60):
        """The one PDF file once every job has ended."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if self.pdfs() and not self.pending_jobs():
                time.sleep(0.3)
                break
            time.sleep(0.1)
        pdfs = self.pdfs()
        assert len(pdfs) == 1, f"expected one PDF, found {pdfs}; jobs: {self.all_jobs()}"
        return pdfs[0]

    @staticmethod
    def text(pdf):
        return subprocess.run(["pdftotext", "-layout", pdf, "-"], capture_output=True, text=True,
                              check=True).stdout

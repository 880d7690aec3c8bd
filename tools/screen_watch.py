"""The Python side of tools/screen-watch.c (built as velmora-screen-watch in the build folder): a
rectangle of a window as the X server draws it, and keys pressed on the same clock."""
import os
import subprocess
import threading
import time


class ScreenWatch:
    """A rectangle of `window` (x, y, width, height in the window's coordinates): `frames` holds
    (milliseconds, hash, white) for the rectangle at start and after each change the server drew,
    white being the share of pure white pixels in thousandths; `key(name)` presses a key and
    gives the moment the server took it. Milliseconds are time.monotonic() * 1000."""

    def __init__(self, build_dir, window, rect, timeout=20.0):
        self.frames = []
        self.keys = []
        self.process = subprocess.Popen([os.path.join(build_dir, "velmora-screen-watch"), str(window),
                                         *map(str, rect)], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()
        deadline = time.monotonic() + timeout
        while not self.frames and self.process.poll() is None and time.monotonic() < deadline:
            time.sleep(0.01)
        if not self.frames:
            self.stop()
            raise RuntimeError("the screen watch could not read the window")

    def _read(self):
        for line in self.process.stdout:
            fields = line.split()
            if fields[0] == "key":
                self.keys.append(float(fields[1]))
            else:
                self.frames.append((float(fields[0]), fields[1], int(fields[2])))

    def key(self, name, timeout=5.0):
        """Presses and releases the key of keysym `name`; the moment the X server had it."""
        count = len(self.keys)
        self.process.stdin.write(f"key {name}\n")
        self.process.stdin.flush()
        deadline = time.monotonic() + timeout
        while len(self.keys) == count:
            if time.monotonic() > deadline or self.process.poll() is not None:
                raise RuntimeError(f"the key {name} was not pressed")
            time.sleep(0.001)
        return self.keys[count]

    def last_hash(self):
        return self.frames[-1][1]

    def stop(self):
        if self.process.poll() is None:
            self.process.stdin.close()
            self.process.wait()
        self.reader.join()
        return self.frames

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.stop()

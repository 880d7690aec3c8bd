"""An exported site as today's browsers read it: Debian's Chromium, headless, opens the exported
fixture site's index.html and the page its link leads to. Its screenshot shows every pictogram
picture the page names, pixel for pixel; with --emoji its DOM holds the emoji and the Japanese
text read as UTF-8.

    python3 test_site_export_browser.py BUILD_DIR
"""
import os
import re
import shutil
import subprocess
import tempfile
import urllib.parse
import urllib.request

from velmora_e2e import run

SITE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "site", "source")
# Drawn at twice their CSS size the 28-pixel pictures are shown 14 pixels wide, pixel for pixel.
SCALE = 2


class Browser:
    """Chromium on a profile of its own that it throws away, reaching nothing on the network."""

    def __init__(self, root):
        self.executable = shutil.which("chromium")
        assert self.executable, "chromium is not on PATH (tools/install-deps.sh --test installs it)"
        self.home = os.path.join(root, "browser-home")
        os.makedirs(self.home)
        self.env = dict(os.environ, HOME=self.home, XDG_CONFIG_HOME=os.path.join(self.home, "config"),
                        XDG_CACHE_HOME=os.path.join(self.home, "cache"))

    def run(self, url, *options):
        profile = tempfile.mkdtemp(dir=self.home)
        command = [self.executable, "--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                   "--disable-component-update", "--disable-sync", f"--user-data-dir={profile}", *options, url]
        if os.geteuid() == 0:
            command.insert(1, "--no-sandbox")  # Chromium's sandbox refuses to run as root
        result = subprocess.run(command, env=self.env, capture_output=True, timeout=120)
        assert result.returncode == 0, f"chromium ended with {result.returncode}: {result.stderr[-2000:]!r}"
        return result.stdout

    def dom(self, url):
        return self.run(url, "--dump-dom").decode("utf-8")

    def screenshot(self, url, path):
        self.run(url, f"--force-device-scale-factor={SCALE}", "--hide-scrollbars", "--window-size=400,300",
                 f"--screenshot={path}")
        return path


def export(build_dir, root, *options):
    target = os.path.join(root, "export" + "".join(options))
    subprocess.run([os.path.join(build_dir, "velmora-preview"), "--export", *options, SITE, target], check=True,
                   capture_output=True)
    return target


def rgb(path, *options):
    """(width, height, RGB bytes) of a picture, through ImageMagick."""
    size = subprocess.run(["convert", path, "-format", "%w %h", "info:"], capture_output=True, text=True,
                          check=True).stdout.split()
    data = subprocess.run(["convert", path, *options, "-depth", "8", "rgb:-"], capture_output=True, check=True).stdout
    return int(size[0]), int(size[1]), data


def shows_picture(shot, picture):
    """Whether the screenshot holds the picture (on the page's white) exactly, somewhere."""
    width, height, pixels = shot
    w, h, tile = rgb(picture, "-background", "white", "-flatten")
    rows = [tile[y * w * 3:(y + 1) * w * 3] for y in range(h)]
    middle = h // 2
    for y in range(middle, height - h + middle + 1):
        line = pixels[y * width * 3:(y + 1) * width * 3]
        at = line.find(rows[middle])
        while at >= 0:
            if at % 3 == 0:
                top, x = y - middle, at // 3
                if all(pixels[(top + k) * width * 3 + x * 3:(top + k) * width * 3 + (x + w) * 3] == rows[k]
                       for k in range(h)):
                    return True
            at = line.find(rows[middle], at + 1)
    return False


def pictograms_named(html):
    return sorted(set(re.findall(r'<img src="((?:\.\./)*img/\d+\.gif)"', html)))


def linked_page(index_url, dom, text):
    """The address the link with `text` leads to, as the browser read it."""
    found = re.search(r'<a href="([^"]+)"[^>]*>' + re.escape(text) + "<", dom)
    assert found, f"no link {text!r} in {dom[:2000]}"
    return urllib.parse.urljoin(index_url, found.group(1))


def test_the_exported_pages_show_their_pictograms_as_pictures_and_their_links_lead_to_pages(build_dir):
    root = tempfile.mkdtemp(prefix="velmora-browser-")
    try:
        browser = Browser(root)
        target = export(build_dir, root)
        index = "file://" + urllib.request.pathname2url(os.path.join(target, "index.html"))
        dom = browser.dom(index)
        assert "晴れ" in dom and "新しい絵文字" in dom, dom[:2000]  # read as UTF-8
        menu = linked_page(index, dom, "メニュー")
        assert menu.endswith("/menu.html"), menu
        for url in (index, menu):
            page = urllib.request.url2pathname(urllib.parse.urlparse(url).path)
            with open(page, encoding="utf-8") as f:
                pictures = pictograms_named(f.read())
            assert pictures, f"{page} names no pictogram picture"
            shot = rgb(browser.screenshot(url, os.path.join(root, os.path.basename(page) + ".png")))
            for picture in pictures:
                assert shows_picture(shot, os.path.join(os.path.dirname(page), picture)), f"{url} does not show {picture}"
    finally:
        shutil.rmtree(root, ignore_errors=True)


def test_with_emoji_the_pages_text_holds_the_emoji(build_dir):
    root = tempfile.mkdtemp(prefix="velmora-browser-")
    try:
        browser = Browser(root)
        target = export(build_dir, root, "--emoji")
        index = "file://" + urllib.request.pathname2url(os.path.join(target, "index.html"))
        dom = browser.dom(index)
        assert "\u2600\ufe0f晴れ \u2601\ufe0f 曇り" in dom, dom[:2000]
        assert "<title>トップ\u2600\ufe0f</title>" in dom, dom[:2000]
        # The extended pictogram F9 B1 has no emoji: its picture stays.
        assert '<img src="img/197.gif" alt="iアプリ"' in dom, dom[:2000]
        menu = browser.dom(linked_page(index, dom, "メニュー"))
        assert "\U0001F45C" in menu and 'value="\u2600\ufe0f送信"' in menu, menu[:2000]
    finally:
        shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    run()

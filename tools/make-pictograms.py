#!/usr/bin/env python3
"""Makes the pictogram pictures img/1.gif ... img/272.gif and the contact sheet docs/pictograms.png.

    tools/make-pictograms.py [--scratch DIR]

Pictures 1 to 196 show the basic i-mode pictograms, picture N the one whose code the preview's
table gives picture N; pictures 197 to 272 show the 76 extended pictograms, F9 B1 .. F9 FC, in
code order (numbers apart from the preview's, which never names an extended one). The images
come from the Twemoji set of the npm package emoji-datasource-twitter (pinned below), whose
emoji.json names each emoji's docomo code; the script installs it into a scratch folder outside
the tree (a fresh temporary one unless --scratch is given) and never into the tree. Pictograms the
set has no image for are drawn here. Everything is scaled and converted with ImageMagick.

Needs: python3, npm, ImageMagick (convert, montage), fonts-dejavu-core.
The output is committed, so building Velmora needs none of this.
"""

import argparse
import hashlib
import json
import os
import shutil
import subprocess
import sys
import tempfile

PACKAGE = "emoji-datasource-twitter"
VERSION = "16.0.0"

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
IMG = os.path.join(ROOT, "img")
SHEET = os.path.join(ROOT, "docs", "pictograms.png")

# The pictures are 28 pixels square: the preview shows them 14 pixels wide, which on a display
# scaled 2x is 28 device pixels, so they stay sharp there; at 1x the browser halves them evenly.
SIZE = 28
# Drawn pictures are drawn this much larger, then scaled down like the set's images.
DRAW = SIZE * 4

DEJAVU_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
DEJAVU_CONDENSED_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf"

# Pictogram rows: codes first..last carry pictures picture, picture + 1, ...
ROWS = [
    (0xF89F, 0xF8FC, 1), (0xF940, 0xF949, 95), (0xF950, 0xF953, 167), (0xF955, 0xF957, 171),
    (0xF95B, 0xF971, 174), (0xF972, 0xF97E, 105), (0xF980, 0xF990, 118), (0xF991, 0xF9AF, 136),
    (0xF9B0, 0xF9B0, 135),
]
BASIC_PICTURES = 196
# The extended pictograms, which came with the 505i series.
EXTENDED_ROWS = [(0xF9B1, 0xF9FC, BASIC_PICTURES + 1)]
PICTURES = BASIC_PICTURES + 76

# Where the set names several emoji for one docomo code, the one that reads best as the
# pictogram at this size.
PREFERRED = {
    0xE63E: "2600-FE0F",   # sunny
    0xE643: "1F300",       # typhoon: cyclone
    0xE65C: "1F687",       # subway: metro
    0xE65D: "1F684",       # bullet train, side view
    0xE65E: "1F697",       # car (sedan)
    0xE65F: "1F699",       # car (RV)
    0xE661: "1F6A2",       # ship
    0xE663: "1F3E0",       # house
    0xE665: "1F3E3",       # post office
    0xE66E: "1F6BB",       # toilet: restroom sign
    0xE671: "1F378",       # bar: cocktail
    0xE672: "1F37A",       # beer
    0xE674: "1F460",       # boutique: high heel
    0xE675: "2702-FE0F",   # beauty salon: scissors
    0xE677: "1F3A5",       # movie: movie camera
    0xE682: "1F45C",       # bag: handbag
    0xE683: "1F4D6",       # book: open book
    0xE685: "1F381",       # present: gift
    0xE687: "260E-FE0F",   # telephone
    0xE689: "1F4DD",       # memo
    0xE68C: "1F4BF",       # CD
    0xE695: "270B",        # hand (paper)
    0xE698: "1F463",       # foot: footprints
    0xE699: "1F45F",       # shoe
    0xE69C: "1F311",       # new moon
    0xE69D: "1F314",       # waxing moon
    0xE69E: "1F313",       # half moon
    0xE6A0: "1F315",       # full moon
    0xE6A1: "1F436",       # dog
    0xE6A3: "26F5",        # resort: sailboat
    0xE6CF: "1F4E9",       # mail to: envelope with arrow
    0xE6D3: "2709-FE0F",   # mail: envelope
    0xE6D9: "1F511",       # password: key
    0xE6DC: "1F50D",       # search: magnifying glass
    0xE6EC: "2764-FE0F",   # heart
    0xE6ED: "1F493",       # beating heart
    0xE6F0: "1F604",       # happy face
    0xE6F1: "1F620",       # angry face
    0xE6F3: "1F616",       # sad face
    0xE6F4: "1F635",       # dizzy face
    0xE6F7: "2668-FE0F",   # hot spring
    0xE6F8: "1F49F",       # cute: heart decoration
    0xE6F9: "1F48B",       # kiss mark
    0xE6FA: "2728",        # shining new: sparkles
    0xE6FB: "1F4A1",       # idea: light bulb
    0xE6FF: "1F3B6",       # mood: notes
    0xE700: "2935-FE0F",   # bad: arrow heading down
    0xE701: "1F4A4",       # sleepy: zzz
    0xE702: "2757",        # exclamation mark
    0xE70A: "27B0",        # long sound mark 2: curly loop
    0xE70B: "1F197",       # OK
    0xE6B3: "1F303",       # night
    0xE6BA: "1F552",       # clock
    # The extended pictograms.
    0xE70E: "1F455",       # T-shirt
    0xE712: "1F3C2",       # snowboard
    0xE715: "1F4B0",       # money bag
    0xE71A: "1F451",       # crown
    0xE71B: "1F48D",       # ring
    0xE71C: "231B",        # hourglass
    0xE723: "1F613",       # cold sweat 2
    0xE724: "1F621",       # pouting face
    0xE726: "1F60D",       # heart eyes
    0xE728: "1F61C",       # tongue out, winking
    0xE72A: "1F606",       # happy face
    0xE72B: "1F623",       # persevering face
    0xE72E: "1F622",       # tear
    0xE72F: "1F196",       # NG
    0xE733: "1F3C3",       # running person
    0xE735: "267B-FE0F",   # recycle
    0xE738: "1F232",       # prohibited: the ideograph
    0xE741: "1F340",       # clover
    0xE745: "1F34E",       # apple
    0xE747: "1F341",       # maple leaf
    0xE74B: "1F376",       # sake bottle and cup
    0xE74C: "1F35C",       # bowl
    0xE74F: "1F424",       # chick
    0xE751: "1F41F",       # fish
    0xE753: "1F601",       # grinning
    0xE754: "1F434",       # horse
    0xE755: "1F437",       # pig
    0xE757: "1F631",       # aghast
}


RED = "#d9261c"


def letter_i(scale, left=0):
    """A bold "i" drawn as shapes (a font's "i" is too thin to read at this size), moved `left`
    pixels to the left."""
    def x(v):
        return round(DRAW / 2 + (v - DRAW / 2) * scale - left)

    def y(v):
        return round(DRAW / 2 + (v - DRAW / 2) * scale)
    return ["-fill", RED, "-draw", f"circle {x(56)},{y(20)} {x(56)},{y(7)}",
            "-draw", f"roundrectangle {x(43)},{y(40)} {x(69)},{y(106)} 8,8"]


def i_appli(framed):
    """The i-appli mark: the bold "i" with a small alpha beside it, framed or not."""
    frame = ["-fill", "none", "-stroke", RED, "-strokewidth", "10",
             "-draw", f"roundrectangle 7,7 {DRAW - 8},{DRAW - 8} 16,16", "-stroke", "none"]
    scale = 0.68 if framed else 0.9
    return [*(frame if framed else []), *letter_i(scale, round(DRAW * 0.16 * scale)),
            "-font", DEJAVU_BOLD, "-pointsize", str(round(72 * scale)), "-fill", RED,
            "-gravity", "center", "-annotate", f"+{round(DRAW * 0.2 * scale)}+{round(DRAW * 0.1 * scale)}", "α"]


def on_disc(colour, label, x, y):
    """A white letter on a coloured disc."""
    return ["-fill", colour, "-draw", f"circle {DRAW // 2},{DRAW // 2} {DRAW // 2},5",
            "-font", DEJAVU_BOLD, "-pointsize", "80", "-fill", "white",
            "-gravity", "center", "-annotate", f"{x:+d}{y:+d}", label]


# Named pictograms the set has no image for: ImageMagick drawing operations on a transparent
# DRAW x DRAW canvas.
DRAWN = {
    0xE6D1: letter_i(1.0),  # i-mode
    0xE6D2: ["-fill", "none", "-stroke", RED, "-strokewidth", "10",  # i-mode in a frame
             "-draw", f"roundrectangle 7,7 {DRAW - 8},{DRAW - 8} 16,16", "-stroke", "none",
             *letter_i(0.68)],
    # provided by docomo: the company's initial on red ("ド" cannot be read at this size).
    0xE6D4: ["-fill", RED, "-draw", f"roundrectangle 4,4 {DRAW - 5},{DRAW - 5} 18,18",
             "-font", DEJAVU_BOLD, "-pointsize", "96", "-fill", "white",
             "-gravity", "center", "-annotate", "+0+2", "d"],
    0xE6D5: on_disc(RED, "P", 2, 0),  # docomo point
    0xE6E1: on_disc("#f08c00", "Q", 0, -2),  # Mobile Q
    0xE70C: i_appli(framed=False),  # i-appli
    0xE70D: i_appli(framed=True),  # i-appli in a frame
}

# Images of the set too pale to stand out on a white page: they get a grey outline.
OUTLINED = {
    0xE63F,  # cloud
    0xE67E,  # ticket
    0xE6CF,  # mail to
    0xE6D3,  # mail
    0xE708,  # dash
}


def code_label(code):
    """A code that names no known pictogram: the trail byte of its code in hexadecimal on a
    grey tile, so that the page's author sees which code was written."""
    return ["-fill", "#e4e4e4", "-draw", f"roundrectangle 4,4 {DRAW - 5},{DRAW - 5} 14,14",
            "-font", DEJAVU_CONDENSED_BOLD, "-pointsize", "74", "-fill", "#202020",
            "-gravity", "center", "-annotate", "+0+0", f"{code & 0xFF:02X}"]


def docomo_code(sjis):
    """What code page 932 decodes a user-defined Shift-JIS code to: F040-F9FC map to
    U+E000-U+E757 in order, 188 codes per lead byte (trail 40-7E, then 80-FC)."""
    lead, trail = sjis >> 8, sjis & 0xFF
    assert 0xF0 <= lead <= 0xF9 and (0x40 <= trail <= 0x7E or 0x80 <= trail <= 0xFC)
    return 0xE000 + (lead - 0xF0) * 188 + (trail - 0x40 if trail < 0x80 else trail - 0x41)


def pictures():
    """(picture number, Shift-JIS code) for pictures 1 to 272: the basic ones, then the extended."""
    numbered = []
    for first, last, picture in ROWS + EXTENDED_ROWS:
        for code in range(first, last + 1):
            numbered.append((picture + code - first, code))
    numbered.sort()
    assert [n for n, _ in numbered] == list(range(1, PICTURES + 1))
    return numbered


def is_extended(picture):
    return picture > BASIC_PICTURES


def run(*command):
    subprocess.run(command, check=True)


def scratch_folder(given, prefix):
    """The folder the npm packages go into: `given`, or a fresh temporary one named from
    `prefix`; never one inside the source tree."""
    scratch = os.path.abspath(given or tempfile.mkdtemp(prefix=prefix))
    if scratch == ROOT or scratch.startswith(ROOT + os.sep):
        sys.exit("the scratch folder must lie outside the source tree")
    os.makedirs(scratch, exist_ok=True)
    return scratch


def install(scratch, package, version):
    """npm package `package` at exactly `version` in a folder of its own in the scratch folder
    (npm removes what it did not install itself from a folder it installs into); its folder."""
    prefix = os.path.join(scratch, package)
    folder = os.path.join(prefix, "node_modules", package)
    if not os.path.isfile(os.path.join(folder, "package.json")):
        run("npm", "install", "--prefix", prefix, "--no-save", "--no-audit", "--no-fund", f"{package}@{version}")
    with open(os.path.join(folder, "package.json"), encoding="utf-8") as f:
        found = json.load(f)["version"]
    if found != version:
        sys.exit(f"{package} {found} in {scratch}, need {version}")
    return folder


def emoji_by_docomo(package):
    """The set's emoji.json entries by the docomo code they name."""
    with open(os.path.join(package, "emoji.json"), encoding="utf-8") as f:
        emoji = json.load(f)
    by_docomo = {}
    for entry in emoji:
        # "E63E-E63F" and the like stand for a pair of pictograms; only single codes count.
        if entry.get("docomo") and "-" not in entry["docomo"]:
            by_docomo.setdefault(int(entry["docomo"], 16), []).append(entry)
    return by_docomo


def chosen_emoji(by_docomo, pua):
    """The entry whose image shows the pictogram of code point `pua`, or None when the set has
    no image for it (the picture is then drawn)."""
    candidates = [e for e in by_docomo.get(pua, []) if e.get("has_img_twitter")]
    if len(candidates) > 1:
        wanted = PREFERRED.get(pua)
        candidates = [e for e in candidates if e["unified"] == wanted]
        if len(candidates) != 1:
            sys.exit(f"U+{pua:04X}: choose one of several emoji")
    return candidates[0] if candidates else None


# Transparent where the source is mostly transparent; GIF has no partial transparency.
TO_GIF = ["-filter", "Lanczos", "-resize", f"{SIZE}x{SIZE}", "-channel", "A",
          "-threshold", "50%", "+channel", "-strip"]


def make_from_set(source, target, outlined):
    outline = ["(", "+clone", "-alpha", "extract", "-morphology", "EdgeOut", "Disk:2.5",
               "-background", "#6d7f91", "-alpha", "shape", ")", "-compose", "DstOver", "-composite"]
    run("convert", source, *(outline if outlined else []), *TO_GIF, target)


def make_drawn(operations, target):
    run("convert", "-size", f"{DRAW}x{DRAW}", "xc:none", *operations, *TO_GIF, target)


def write_licence(package):
    with open(os.path.join(package, "LICENSE"), encoding="utf-8") as f:
        data_licence = f.read().strip()
    text = f"""The pictogram pictures in this folder
=====================================

Most of the pictures 1.gif to {PICTURES}.gif are Twemoji graphics (197.gif to {PICTURES}.gif show
the extended pictograms F9 B1 .. F9 FC, in code order):

    Copyright 2019 Twitter, Inc and other contributors
    Copyright 2020 and later, Twemoji contributors
    Graphics licensed under CC-BY 4.0: https://creativecommons.org/licenses/by/4.0/

They were taken from the npm package {PACKAGE} {VERSION} (image set "twitter"),
scaled to {SIZE}x{SIZE} pixels and converted to GIF with a one-bit transparent ground by
tools/make-pictograms.py. The choice of picture for each pictogram follows the docomo codes
named in that package's emoji.json, published under this licence:

{data_licence}

The pictures for the pictograms that the set has no image for (i-mode, i-mode in a frame,
provided by docomo, docomo point, Mobile Q, i-appli, i-appli in a frame, and codes that name no
known pictogram, shown as the trail byte of their code) are drawn by the same script and belong
to this project.
"""
    with open(os.path.join(IMG, "LICENSE-twemoji.txt"), "w", encoding="utf-8") as f:
        f.write(text)


def make_sheet(numbered, scratch):
    """The pictures as the preview shows them (14 pixels wide), enlarged 4 times, numbered."""
    tiles = []
    for n, code in numbered:
        tile = os.path.join(scratch, f"tile-{n:03d}.png")
        run("convert", os.path.join(IMG, f"{n}.gif"), "-background", "white", "-flatten",
            "-filter", "Triangle", "-resize", "14x14", "-filter", "Point", "-resize", "400%", tile)
        tiles.append(("-label", f"{n} {code:X}", tile))
    os.makedirs(os.path.dirname(SHEET), exist_ok=True)
    arguments = [part for tile in tiles for part in tile]
    run("montage", *arguments, "-tile", "14x", "-geometry", "+6+4", "-pointsize", "11",
        "-font", DEJAVU_BOLD, "-background", "white", "-strip", SHEET)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--scratch", help="folder for the npm package (outside the tree)")
    args = parser.parse_args()
    for tool in ("npm", "convert", "montage"):
        if not shutil.which(tool):
            sys.exit(f"{tool} not found")
    for font in (DEJAVU_BOLD, DEJAVU_CONDENSED_BOLD):
        if not os.path.isfile(font):
            sys.exit(f"font missing: {font} (Debian package fonts-dejavu-core)")

    scratch = scratch_folder(args.scratch, "velmora-pictograms-")
    package = install(scratch, PACKAGE, VERSION)
    by_docomo = emoji_by_docomo(package)

    os.makedirs(IMG, exist_ok=True)
    numbered = pictures()
    drawn = []
    for n, code in numbered:
        target = os.path.join(IMG, f"{n}.gif")
        pua = docomo_code(code)
        chosen = chosen_emoji(by_docomo, pua)
        if chosen:
            image = os.path.join(package, "img", "twitter", "64", chosen["image"])
            make_from_set(image, target, pua in OUTLINED)
        else:
            make_drawn(DRAWN.get(pua) or code_label(code), target)
            drawn.append(n)

    digests = {}
    for n, _ in numbered:
        with open(os.path.join(IMG, f"{n}.gif"), "rb") as f:
            data = f.read()
        if not data.startswith(b"GIF89a") or not data.endswith(b";"):
            sys.exit(f"{n}.gif is not a GIF")
        digest = hashlib.sha256(data).hexdigest()
        if digest in digests:
            sys.exit(f"{n}.gif is the same as {digests[digest]}.gif")
        digests[digest] = n
    write_licence(package)
    make_sheet(numbered, scratch)
    print(f"{len(numbered)} pictures in {IMG}, {len(drawn)} drawn: {drawn}")
    print(f"contact sheet: {SHEET}")


if __name__ == "__main__":
    main()

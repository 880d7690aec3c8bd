#!/usr/bin/python3
"""Makes the pictogram font fonts/VelmoraPictograms.ttf from the pictures img/1.gif ... img/272.gif.

    tools/make-pictogram-font.py            write the font
    tools/make-pictogram-font.py --check    compare a fresh build with the committed font
    tools/make-pictogram-font.py --output FILE

Each picture becomes the colour glyph of the code point that code page 932 gives its pictogram's
byte pair (F8 9F, the sun of picture 1, is U+E63E), so that raw pictogram bytes in a page are drawn
as their pictures wherever this font is offered. The glyphs are PNG images in a CBDT/CBLC bitmap
strike (the colour format that both cairo 1.16 and WebKitGTK draw; docs/platform-notes.md), one
em wide like a full-width character. The output depends only on img/ and this script: fixed
timestamps, no system fonts, no image tools (the GIFs are decoded and the PNGs written here).

Needs: Debian's python3 with python3-fonttools (hence /usr/bin/python3 above).
The output is committed, so building Velmora needs none of this.
"""

import argparse
import os
import struct
import sys
import zlib

from fontTools.fontBuilder import FontBuilder
from fontTools.misc.timeTools import timestampFromString
from fontTools.ttLib import newTable
from fontTools.ttLib.tables import C_B_D_T_, E_B_L_C_
from fontTools.ttLib.tables.BitmapGlyphMetrics import SmallGlyphMetrics

import pictograms_script

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
IMG = os.path.join(ROOT, "img")
FONT = os.path.join(ROOT, "fonts", "VelmoraPictograms.ttf")

FAMILY = "Velmora Pictograms"
VERSION = "Version 1.000"
# The head table's dates: fixed, so that the same pictures always give the same bytes.
TIMESTAMP = timestampFromString("Thu Jan  1 00:00:00 2026")

# The pictures are 28 pixels square; the strike is 28 pixels per em, and the renderers scale it
# to the size asked for. 25 of the 28 rows stand above the baseline.
PIXELS = 28
ABOVE_BASELINE = 25
UNITS_PER_EM = 2048
# The same line metrics as the IPA gothic faces, so that a line with a pictogram is no taller.
ASCENT = 1802
DESCENT = 246


def load_picture_table():
    """pictures() and docomo_code() of tools/make-pictograms.py: the one place that says which
    code each picture shows."""
    module = pictograms_script.load()
    return module.pictures, module.docomo_code


def lzw_decode(data, minimum_code_size):
    """GIF's variable-length LZW: the colour indices of one image."""
    clear = 1 << minimum_code_size
    end = clear + 1
    size = minimum_code_size + 1
    table = [bytes([i]) for i in range(clear)] + [b"", b""]
    previous = None
    out = bytearray()
    bits = 0
    count = 0
    for byte in data:
        bits |= byte << count
        count += 8
        while count >= size:
            code = bits & ((1 << size) - 1)
            bits >>= size
            count -= size
            if code == clear:
                table = table[:clear + 2]
                size = minimum_code_size + 1
                previous = None
                continue
            if code == end:
                return bytes(out)
            if previous is None:
                entry = table[code]
            elif code < len(table):
                entry = table[code]
                table.append(previous + entry[:1])
            elif code == len(table):
                entry = previous + previous[:1]
                table.append(entry)
            else:
                raise ValueError("bad LZW code")
            out += entry
            previous = entry
            if len(table) == (1 << size) and size < 12:
                size += 1
    return bytes(out)


def decode_gif(data):
    """(width, height, RGBA rows) of the first image of a GIF."""
    if data[:6] not in (b"GIF87a", b"GIF89a"):
        raise ValueError("not a GIF")
    width, height, flags = struct.unpack_from("<HHB", data, 6)
    pos = 13
    palette = None
    if flags & 0x80:
        entries = 2 << (flags & 7)
        palette = data[pos:pos + 3 * entries]
        pos += 3 * entries
    transparent = None
    while True:
        block = data[pos]
        pos += 1
        if block == 0x21:  # extension
            label = data[pos]
            pos += 1
            while True:
                length = data[pos]
                pos += 1
                if length == 0:
                    break
                if label == 0xF9 and data[pos] & 1:
                    transparent = data[pos + 3]
                pos += length
        elif block == 0x2C:  # image
            left, top, w, h, image_flags = struct.unpack_from("<HHHHB", data, pos)
            pos += 9
            if image_flags & 0x80:
                entries = 2 << (image_flags & 7)
                palette = data[pos:pos + 3 * entries]
                pos += 3 * entries
            minimum_code_size = data[pos]
            pos += 1
            stream = bytearray()
            while True:
                length = data[pos]
                pos += 1
                if length == 0:
                    break
                stream += data[pos:pos + length]
                pos += length
            indices = lzw_decode(stream, minimum_code_size)
            if (left, top, w, h) != (0, 0, width, height) or image_flags & 0x40:
                raise ValueError("only whole, non-interlaced images are expected here")
            rows = []
            for y in range(height):
                row = bytearray()
                for i in indices[y * width:(y + 1) * width]:
                    if i == transparent:
                        row += b"\0\0\0\0"
                    else:
                        row += palette[3 * i:3 * i + 3] + b"\xff"
                rows.append(bytes(row))
            return width, height, rows
        else:
            raise ValueError("no image in the GIF")


def encode_png(width, height, rows):
    """An 8-bit RGBA PNG with no ancillary chunks (nothing that varies from run to run)."""
    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body
                + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))
    raw = b"".join(b"\0" + row for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def line_metrics(ascender, descender):
    metrics = E_B_L_C_.SbitLineMetrics()
    metrics.ascender = ascender
    metrics.descender = descender
    metrics.widthMax = PIXELS
    metrics.caretSlopeNumerator = 0
    metrics.caretSlopeDenominator = 0
    metrics.caretOffset = 0
    metrics.minOriginSB = 0
    metrics.minAdvanceSB = 0
    metrics.maxBeforeBL = 0
    metrics.minAfterBL = 0
    metrics.pad1 = 0
    metrics.pad2 = 0
    return metrics


def colour_tables(font, images):
    """CBDT and CBLC holding one strike with `images` (glyph name -> PNG bytes, in glyph order)."""
    cbdt = newTable("CBDT")
    cbdt.version = 3.0
    glyphs = {}
    for name, png in images.items():
        glyph = C_B_D_T_.cbdt_bitmap_format_17(None, None)
        glyph.metrics = SmallGlyphMetrics()
        glyph.metrics.height = PIXELS
        glyph.metrics.width = PIXELS
        glyph.metrics.BearingX = 0
        glyph.metrics.BearingY = ABOVE_BASELINE
        glyph.metrics.Advance = PIXELS
        glyph.imageData = png
        glyphs[name] = glyph
    cbdt.strikeData = [glyphs]

    cblc = newTable("CBLC")
    cblc.version = 3.0
    strike = E_B_L_C_.Strike()
    size = strike.bitmapSizeTable
    size.colorRef = 0
    size.hori = line_metrics(ABOVE_BASELINE, ABOVE_BASELINE - PIXELS)
    size.vert = line_metrics(ABOVE_BASELINE, ABOVE_BASELINE - PIXELS)
    size.ppemX = PIXELS
    size.ppemY = PIXELS
    size.bitDepth = 32
    size.flags = 1  # horizontal metrics
    index = E_B_L_C_.eblc_index_sub_table_1(None, None)
    index.indexFormat = 1
    index.imageFormat = 17
    index.names = list(images)
    strike.indexSubTables = [index]
    cblc.strikes = [strike]
    font["CBDT"] = cbdt
    font["CBLC"] = cblc


def build_font():
    pictures, docomo_code = load_picture_table()
    images = {}
    cmap = {}
    for picture, code in pictures():
        code_point = docomo_code(code)
        with open(os.path.join(IMG, f"{picture}.gif"), "rb") as f:
            width, height, rows = decode_gif(f.read())
        if (width, height) != (PIXELS, PIXELS):
            sys.exit(f"img/{picture}.gif is {width}x{height}, not {PIXELS}x{PIXELS}")
        name = f"uni{code_point:04X}"
        images[name] = encode_png(width, height, rows)
        cmap[code_point] = name

    images = dict(sorted(images.items(), key=lambda item: int(item[0][3:], 16)))
    order = [".notdef"] + list(images)
    builder = FontBuilder(UNITS_PER_EM, isTTF=True)
    builder.setupHead(unitsPerEm=UNITS_PER_EM, created=TIMESTAMP, modified=TIMESTAMP,
                      xMin=0, yMin=-DESCENT, xMax=UNITS_PER_EM, yMax=ASCENT)
    builder.setupMaxp()
    builder.setupGlyphOrder(order)
    builder.setupCharacterMap(cmap)
    builder.setupHorizontalMetrics({name: (UNITS_PER_EM, 0) for name in order})
    builder.setupHorizontalHeader(ascent=ASCENT, descent=-DESCENT)
    builder.setupNameTable({
        "copyright": "Pictures: Twemoji (CC-BY 4.0) and the Velmora project; see img/LICENSE-twemoji.txt",
        "familyName": FAMILY,
        "styleName": "Regular",
        "uniqueFontIdentifier": f"{FAMILY} Regular {VERSION}",
        "fullName": f"{FAMILY} Regular",
        "version": VERSION,
        "psName": FAMILY.replace(" ", "") + "-Regular",
        "licenseDescription": "Creative Commons Attribution 4.0 International",
        "licenseInfoURL": "https://creativecommons.org/licenses/by/4.0/",
    })
    builder.setupOS2(sTypoAscender=ASCENT, sTypoDescender=-DESCENT, sTypoLineGap=0,
                     usWinAscent=ASCENT, usWinDescent=DESCENT, achVendID="NONE",
                     fsType=0, fsSelection=0x40)
    builder.setupPost(keepGlyphNames=False)
    colour_tables(builder.font, images)
    return builder.font


def font_bytes():
    from io import BytesIO
    out = BytesIO()
    build_font().save(out)
    return out.getvalue()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--output", default=FONT, help="where to write the font")
    parser.add_argument("--check", action="store_true",
                        help="exit 1 unless a fresh build equals the committed font")
    args = parser.parse_args()
    data = font_bytes()
    if args.check:
        with open(FONT, "rb") as f:
            committed = f.read()
        if data != committed:
            sys.exit(f"{FONT} differs from what tools/make-pictogram-font.py makes of img/: rerun it")
        print(f"{FONT}: as built from img/ ({len(data)} bytes)")
        return
    os.makedirs(os.path.dirname(os.path.abspath(args.output)), exist_ok=True)
    with open(args.output, "wb") as f:
        f.write(data)
    print(f"{args.output}: {len(data)} bytes")


if __name__ == "__main__":
    main()

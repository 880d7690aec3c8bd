#!/usr/bin/env python3
"""Writes a Windows icon file (.ico) holding the given PNG pictures as they are, one entry each:
the form Windows takes icons with PNG data in (Windows Vista on).

    make-windows-icon.py OUTPUT.ico PICTURE.png...
"""
import struct
import sys


def png_size(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        raise ValueError("not a PNG picture")
    return struct.unpack(">II", data[16:24])


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    pictures = []
    for path in sys.argv[2:]:
        with open(path, "rb") as picture:
            data = picture.read()
        width, height = png_size(data)
        if width > 256 or height > 256:
            sys.exit(f"{path}: larger than 256 pixels")
        pictures.append((width, height, data))
    pictures.sort(key=lambda picture: picture[0])
    header = struct.pack("<HHH", 0, 1, len(pictures))
    entries = b""
    images = b""
    offset = len(header) + 16 * len(pictures)
    for width, height, data in pictures:
        # 0 stands for 256; planes 1, 32 bits a pixel.
        entries += struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(data), offset + len(images))
        images += data
    with open(sys.argv[1], "wb") as icon:
        icon.write(header + entries + images)


if __name__ == "__main__":
    main()

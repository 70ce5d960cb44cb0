#!/usr/bin/env python3
"""Writes the twelve plain-colour piece templates into resources/bitmaps/.

Their pixels are fixed: the board reader recognises the six plain colours by
them, and the demo game draws its pieces with exactly these values. Colour
values are written 0x00BBGGRR (red in the low byte), rows top first.
Run from anywhere; needs only the Python standard library.
"""
import pathlib
import struct
import zlib

TEMPLATES = {
    "141-kind-blue": [[0xE69148, 0xE69148], [0xE69148, 0xE69148]],
    "142-kind-green": [[0x78E376]],
    "143-kind-purple": [[0xE764C3, 0xE764C3], [0xE764C3, 0xE764C3]],
    "144-kind-orange": [[0x336EE7, 0x336EE7], [0x336EE7, 0x336EE7]],
    "145-kind-red": [[0x0404E5, 0x0B0BD5], [0x0404E5, 0x0404E5]],
    "146-kind-yellow": [[0x7DD9E8], [0x7DD9E8]],
    "154-plain-yellow": [[0x06C5D6, 0x11D8E9], [0x06C5D6, 0x08B8C8], [0x0BB0BE, 0x08A0AE]],
    "155-plain-purple": [[0xE708B9, 0xEA11C2], [0xDC06B2, 0xD506AC], [0xB80A96, 0xB2038D]],
    "156-plain-red": [[0x0606B5, 0x0808C6, 0x1212B6], [0x0606B5, 0x0606B5, 0x090898],
                      [0x090898, 0x080886, 0x080886]],
    "157-plain-blue": [[0xF28C07, 0xF28C07, 0xDA8311], [0xE48306, 0xD67B06, 0xC8750A],
                       [0xC56D01, 0xB46908, 0xA8630A]],
    "158-plain-orange": [[0x068CF3, 0x068CF3], [0x0784E4, 0x0B80DA], [0x026EC2, 0x0869B4],
                         [0x065DA0, 0x045899]],
    "159-plain-green": [[0x1CC605, 0x23C70C], [0x1AB606, 0x1AB606], [0x1A9708, 0x1A9708],
                        [0x117C03, 0x0E7801]],
}


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))


def png(rows):
    height, width = len(rows), len(rows[0])
    raw = b"".join(
        b"\x00" + b"".join(bytes((c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF)) for c in row) for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
            chunk(b"IEND", b""))


def main():
    folder = pathlib.Path(__file__).resolve().parent.parent / "resources" / "bitmaps"
    folder.mkdir(parents=True, exist_ok=True)
    for name, rows in TEMPLATES.items():
        (folder / f"{name}.png").write_bytes(png(rows))


if __name__ == "__main__":
    main()

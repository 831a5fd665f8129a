"""Pixels to PNG for the UI asset scripts: straight-alpha blending and an 8-bit RGBA PNG writer.

Standard library only.
"""

import struct
import zlib


def png_bytes(width, height, rgba_rows):
    """An 8-bit RGBA PNG of width × height pixels from rows of bytes."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + row for row in rgba_rows)  # filter type 0 on every row
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def clamp01(v):
    return 0.0 if v < 0.0 else 1.0 if v > 1.0 else v


def over(dst, color, alpha):
    """Straight-alpha "over": a colour with alpha laid on dst = (r, g, b, a) in 0..1."""
    r, g, b, a = dst
    out_a = alpha + a * (1.0 - alpha)
    if out_a <= 0.0:
        return (0.0, 0.0, 0.0, 0.0)
    keep = a * (1.0 - alpha)
    return tuple((c * alpha + d * keep) / out_a for c, d in zip(color, (r, g, b))) + (out_a,)


def coverage_png(width, height, coverage, color=(1.0, 1.0, 1.0)):
    """A PNG of one colour whose alpha at each pixel is coverage(x, y) of the pixel's centre, in 0..1."""
    rows = []
    for y in range(height):
        row = bytearray()
        for x in range(width):
            row += bytes(round(clamp01(c) * 255) for c in color) + bytes([round(clamp01(coverage(x + 0.5, y + 0.5)) * 255)])
        rows.append(bytes(row))
    return png_bytes(width, height, rows)

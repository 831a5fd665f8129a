#!/usr/bin/env python3
"""Draws the loading indicator's frames "UI/Loading/00" to "UI/Loading/90" as PNG files.

A comet arc in the accent colour runs twice round a faint track on a dimmed disc, so that the
91 frames loop without a jump. Standard library only; the output is the same on every run.

    loading_frames.py OUT_DIR [--size PIXELS]

writes OUT_DIR/UI/Loading/00.png ... 90.png.
"""

import argparse
import math
import sys
from pathlib import Path

from raster import clamp01, over, png_bytes

FRAMES = 91
TURNS = 2                    # turns of the arc in one loop of the frames
ARC_DEGREES = 110.0          # length of the arc's fading tail
ACCENT = (0xFF, 0x6A, 0x3D)  # UI style: accent
DISC_ALPHA = 0.45            # the dimmed disc behind the ring, black
TRACK_ALPHA = 0.22           # the ring's track, in the accent colour


def draw_frames(size):
    centre = size / 2.0
    ring_radius = 0.36 * size
    half_width = 0.055 * size
    disc_radius = 0.5 * size - 1.0
    accent = tuple(c / 255.0 for c in ACCENT)

    # Per pixel: its base (disc and track), ring coverage and clockwise angle from the top.
    pixels = []
    for y in range(size):
        for x in range(size):
            dx, dy = x + 0.5 - centre, y + 0.5 - centre
            r = math.hypot(dx, dy)
            base = over((0.0, 0.0, 0.0, 0.0), (0.0, 0.0, 0.0), DISC_ALPHA * clamp01(disc_radius - r + 0.5))
            ring = clamp01(half_width - abs(r - ring_radius) + 0.5)
            base = over(base, accent, TRACK_ALPHA * ring)
            angle = math.degrees(math.atan2(dx, -dy)) % 360.0
            pixels.append((x + 0.5, y + 0.5, base, ring, angle))

    for frame in range(FRAMES):
        head = (frame * 360.0 * TURNS / FRAMES) % 360.0
        head_x = centre + ring_radius * math.sin(math.radians(head))
        head_y = centre - ring_radius * math.cos(math.radians(head))
        rows, row = [], bytearray()
        for px, py, base, ring, angle in pixels:
            behind = (head - angle) % 360.0
            body = ring * (1.0 - behind / ARC_DEGREES) if behind <= ARC_DEGREES else 0.0
            cap = clamp01(half_width - math.hypot(px - head_x, py - head_y) + 0.5)  # the rounded head
            r, g, b, a = over(base, accent, max(body, cap))
            row += bytes(round(clamp01(v) * 255) for v in (r, g, b, a))
            if len(row) == size * 4:
                rows.append(bytes(row))
                row = bytearray()
        yield frame, png_bytes(size, size, rows)


def main(argv):
    parser = argparse.ArgumentParser(description="Draws the loading indicator's frames.")
    parser.add_argument("out_dir", type=Path, help="resources folder to write UI/Loading/ into")
    parser.add_argument("--size", type=int, default=128, help="edge length in pixels (default 128)")
    args = parser.parse_args(argv)
    if args.size < 8:
        parser.error("--size must be at least 8")

    folder = args.out_dir / "UI" / "Loading"
    folder.mkdir(parents=True, exist_ok=True)
    for frame, data in draw_frames(args.size):
        (folder / f"{frame:02d}.png").write_bytes(data)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

#!/usr/bin/env python3
"""Draws the shape sprites and result frames that the view templates name, as PNG files.

White shapes, tinted by the image colour that shows them; the first two are drawn sliced (their
quarters are the corners, which keep their size in canvas units):
  UI/Common/Rounded24   corners of radius 24 (cards, buttons, tiles)
  UI/Common/Pill        corners of radius 128, shrunk to half the height of lower elements: half-circle
                        ends (toasts, chips)
  UI/Common/Ring24      the outline of Rounded24, 6 wide, sliced too (the mark of a selected swatch)
  UI/Common/Circle      a disc (the waiting overlay's ball)
  UI/Common/Clear       nothing (a mark that is not shown)
  UI/Common/More        three dots in a row (the "more" item)
  UI/Common/NonImage    a picture frame with a hill and a sun (a picture that is missing or failed)
  UI/Common/NonImageIcon the same, square (a missing thumbnail in a layer list)
  UI/Common/Original    a ring round a dot (the factory part of a part list)
  UI/Common/None        a ring crossed by a slash (no part)
  UI/InfoTips/Streamer  a soft vertical band of light that sweeps the waiting card
In their own colours, the waiting overlay's endings, ten frames each:
  UI/InfoTips/Success/00..09  a disc in the success colour pops up and a white tick is drawn on it
  UI/InfoTips/Failure/00..09  the same in the error colour with a white cross

Standard library only; the output is the same on every run.

    ui_shapes.py OUT_DIR
"""

import argparse
import math
import sys
from pathlib import Path

from raster import clamp01, coverage_png, over, png_bytes

SUCCESS = (0x3D, 0xD6, 0x8C)  # UI style: success
ERROR = (0xE5, 0x48, 0x4D)    # UI style: error
RESULT_FRAMES = 10
RESULT_SIZE = 128


def rounded_rect(width, height, radius):
    """Coverage of a width × height rectangle with round corners filling the picture."""
    hx, hy = width / 2.0, height / 2.0

    def coverage(x, y):
        qx = abs(x - hx) - (hx - radius)
        qy = abs(y - hy) - (hy - radius)
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - radius
        return 0.5 - outside
    return coverage


def ring(width, height, radius, thickness):
    """Coverage of the band of that thickness along the inside of a rounded rectangle's edge."""
    outer = rounded_rect(width, height, radius)
    inner_shape = rounded_rect(width - 2 * thickness, height - 2 * thickness, radius - thickness)

    def coverage(x, y):
        return min(clamp01(outer(x, y)), 1.0 - clamp01(inner_shape(x - thickness, y - thickness)))
    return coverage


def disc(cx, cy, radius):
    return lambda x, y: radius - math.hypot(x - cx, y - cy) + 0.5


def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy
    t = 0.0 if length2 == 0.0 else clamp01(((px - ax) * dx + (py - ay) * dy) / length2)
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def stroke(polylines, half_width, fraction):
    """Coverage of round-capped strokes along polylines, drawn up to fraction of their whole length."""
    segments = [(a, b) for line in polylines for a, b in zip(line, line[1:])]
    total = sum(math.dist(a, b) for a, b in segments)
    drawn, left = [], fraction * total
    for a, b in segments:
        if left <= 0.0:
            break
        length = math.dist(a, b)
        t = min(1.0, left / length)
        drawn.append((a, (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)))
        left -= length

    def coverage(x, y):
        if not drawn:
            return 0.0
        return half_width - min(segment_distance(x, y, *a, *b) for a, b in drawn) + 0.5
    return coverage


def three_dots(size):
    radius = size * 0.09
    dots = [disc(size * f, size / 2.0, radius) for f in (0.22, 0.5, 0.78)]
    return lambda x, y: max(d(x, y) for d in dots)


def non_image(width, height):
    """The outline of a picture frame holding a hill and a sun."""
    frame = [[(12, 12), (width - 12, 12), (width - 12, height - 12), (12, height - 12), (12, 12)]]
    hill = [[(24, height - 24), (width * 0.42, height * 0.45), (width * 0.6, height * 0.62),
             (width * 0.72, height * 0.52), (width - 24, height - 24)]]
    outline = stroke(frame + hill, 4.0, 1.0)
    sun = disc(width * 0.7, height * 0.3, height * 0.09)
    return lambda x, y: max(outline(x, y), sun(x, y))


def circle_line(size, radius, steps=48):
    c = size / 2.0
    return [[(c + radius * math.cos(2 * math.pi * i / steps), c + radius * math.sin(2 * math.pi * i / steps))
             for i in range(steps + 1)]]


def original_mark(size):
    ring_line = stroke(circle_line(size, size * 0.38), size * 0.045, 1.0)
    dot = disc(size / 2.0, size / 2.0, size * 0.16)
    return lambda x, y: max(ring_line(x, y), dot(x, y))


def none_mark(size):
    slash = size * 0.38 * math.sqrt(0.5)
    c = size / 2.0
    return stroke(circle_line(size, size * 0.38) + [[(c - slash, c + slash), (c + slash, c - slash)]],
                  size * 0.045, 1.0)


def streamer(width):
    """Brightest in the middle column, fading to nothing at both sides."""
    return lambda x, y: math.sin(math.pi * x / width) ** 2


TICK = [[(0.30, 0.52), (0.44, 0.66), (0.71, 0.38)]]
CROSS = [[(0.35, 0.35), (0.65, 0.65)], [(0.65, 0.35), (0.35, 0.65)]]


def result_frames(colour, marks):
    """A disc that pops up (frames 0-3, overshooting a little) with the mark drawn on it (frames 2-9)."""
    size = RESULT_SIZE
    centre = size / 2.0
    fill = tuple(c / 255.0 for c in colour)
    white = (1.0, 1.0, 1.0)
    scaled = [[(x * size, y * size) for x, y in line] for line in marks]
    for frame in range(RESULT_FRAMES):
        grow = clamp01(frame / 3.0)
        scale = grow * (1.0 + 0.12 * math.sin(math.pi * grow))
        body = disc(centre, centre, (size / 2.0 - 2.0) * scale)
        mark = stroke(scaled, size * 0.045, clamp01((frame - 2) / (RESULT_FRAMES - 3)))
        rows = []
        for y in range(size):
            row = bytearray()
            for x in range(size):
                px, py = x + 0.5, y + 0.5
                pixel = over((0.0, 0.0, 0.0, 0.0), fill, clamp01(body(px, py)))
                pixel = over(pixel, white, clamp01(mark(px, py)) * clamp01(body(px, py)))
                row += bytes(round(clamp01(v) * 255) for v in pixel)
            rows.append(bytes(row))
        yield f"{frame:02d}", png_bytes(size, size, rows)


def sprites():
    """(resource name, PNG bytes) of every picture this script makes."""
    yield "UI/Common/Rounded24", coverage_png(49, 49, rounded_rect(49, 49, 24))
    yield "UI/Common/Pill", coverage_png(257, 257, rounded_rect(257, 257, 128))
    yield "UI/Common/Ring24", coverage_png(49, 49, ring(49, 49, 24, 6))
    yield "UI/Common/Circle", coverage_png(64, 64, disc(32, 32, 31))
    yield "UI/Common/Clear", coverage_png(4, 4, lambda x, y: 0.0)
    yield "UI/Common/More", coverage_png(96, 96, three_dots(96))
    yield "UI/Common/NonImage", coverage_png(128, 96, non_image(128, 96))
    yield "UI/Common/NonImageIcon", coverage_png(96, 96, non_image(96, 96))
    yield "UI/Common/Original", coverage_png(128, 128, original_mark(128))
    yield "UI/Common/None", coverage_png(128, 128, none_mark(128))
    yield "UI/InfoTips/Streamer", coverage_png(64, 256, streamer(64))
    for folder, colour, marks in (("Success", SUCCESS, TICK), ("Failure", ERROR, CROSS)):
        for frame, data in result_frames(colour, marks):
            yield f"UI/InfoTips/{folder}/{frame}", data


# Nine-slice borders in pixels, written beside the sprite as NAME.border.json: the rounded
# corners keep their radius at every size, the straight middle stretches.
BORDERS = {"UI/Common/Rounded24": 24, "UI/Common/Ring24": 24, "UI/Common/Pill": 128}


def main(argv):
    parser = argparse.ArgumentParser(description="Draws the UI's shape sprites and result frames.")
    parser.add_argument("out_dir", type=Path, help="resources folder to write UI/Common/ and UI/InfoTips/ into")
    args = parser.parse_args(argv)
    for name, data in sprites():
        path = args.out_dir / (name + ".png")
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(data)
    for name, border in BORDERS.items():
        sides = ", ".join(f'"{side}": {border}' for side in ("left", "right", "top", "bottom"))
        (args.out_dir / (name + ".border.json")).write_text("{" + sides + "}\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

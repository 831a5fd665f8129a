"""The tyre lettering of the sample content: a decal category "Tire_轮胎字" of white words and a logo on a
transparent ground (each a long strip that runs round the tyre, its picture centred, and a short
thumbnail).

Deterministic; standard library only.
"""

import math

from raster import png_bytes

# 5 x 7 cells per letter: a row is five bits, left bit first.
FONT = {
    "A": "01110100011000111111100011000110001", "C": "01110100011000010000100001000101110",
    "E": "11111100001000011110100001000011111", "G": "01110100011000010111100011000101111",
    "I": "01110001000010000100001000010001110", "L": "10000100001000010000100001000011111",
    "N": "10001110011010110011100011000110001", "O": "01110100011000110001100011000101110",
    "P": "11110100011000111110100001000010000", "Q": "01110100011000110001101011001001101",
    "R": "11110100011000111110101001001010001", "S": "01111100001000001110000010000111110",
    "T": "11111001000010000100001000010000100", "U": "10001100011000110001100011000101110",
}
WORDS = [(300, "QUILLANE"), (301, "RACING"), (302, "SPORT")]
LOGO = 303
STRIP_W, STRIP_H = 1024, 64   # round the tyre, across the sidewall
THUMB_W, THUMB_H = 256, 128
ARC = 0.22                    # share of the tyre's round a word covers


def png(width, height, alpha_at):
    """A white PNG whose alpha at each pixel centre is alpha_at(x, y) with x, y in 0..1."""
    rows = []
    for y in range(height):
        row = bytearray()
        for x in range(width):
            row += bytes((255, 255, 255, 255 if alpha_at((x + 0.5) / width, (y + 0.5) / height) else 0))
        rows.append(bytes(row))
    return png_bytes(width, height, rows)


def word(text, x0, x1, y0, y1):
    """The letters of text filling the box (fractions of the picture), a cell apart."""
    columns = len(text) * 6 - 1

    def at(x, y):
        if not (x0 <= x < x1 and y0 <= y < y1):
            return False
        cx = int((x - x0) / (x1 - x0) * columns)
        cy = int((y - y0) / (y1 - y0) * 7)
        letter, col = divmod(cx, 6)
        return col < 5 and FONT[text[letter]][cy * 5 + col] == "1"
    return at


def logo(cx, cy, rx, ry):
    """A ring round a bar, squeezed into the box of half-sizes rx, ry around (cx, cy)."""
    def at(x, y):
        dx, dy = (x - cx) / rx, (y - cy) / ry
        d = math.hypot(dx, dy)
        return 0.62 <= d <= 1.0 or (abs(dx) <= 0.14 and abs(dy) <= 0.5)
    return at


def categories(w):
    """Writes the pictures and returns the lettering category."""
    def entry(decal_id, name, strip, thumb):
        base = "pictures/tyre-lettering/%d" % decal_id
        w.put("assets/%s.png" % base, png(STRIP_W, STRIP_H, strip))
        w.put("assets/%s-thumb.png" % base, png(THUMB_W, THUMB_H, thumb))
        return {"Id": decal_id, "Name": name, "Thumb": "{server}assets/%s-thumb.png" % base,
                "Texture": "{server}assets/%s.png" % base}

    half = ARC / 2
    lettering = [entry(i, text, word(text, 0.5 - half, 0.5 + half, 0.2, 0.8), word(text, 0.06, 0.94, 0.3, 0.7))
                 for i, text in WORDS]
    lettering.append(entry(LOGO, "徽标", logo(0.5, 0.5, 0.03, 0.4), logo(0.5, 0.5, 0.2, 0.4)))
    return [{"Id": 12, "Name": "Tire_轮胎字", "Thumb": lettering[0]["Thumb"], "Type": 3, "Decals": lettering}]

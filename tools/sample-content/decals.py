"""The decal catalogue of the sample content and the decal materials of its base assets: a page and more of white shapes the user colours (the digits 0 to 9
and stripes) and a page of coloured patterns (racing stripes and a logo on a transparent ground).

Deterministic; standard library only.
"""

import math

from raster import png_bytes

SIZE = 128
# 3 x 5 cells per digit: a row is three bits, left bit first.
DIGITS = ["111101101101111", "010110010010111", "111001111100111", "111001111001111", "101101111001001",
          "111100111001111", "111100111101111", "111001001001001", "111101111101111", "111101111001111"]
# Stripes across the picture: (from, to) in fractions of its height.
STRIPES = [[(0.42, 0.58)], [(0.30, 0.42), (0.58, 0.70)], [(0.20, 0.30), (0.45, 0.55), (0.70, 0.80)],
           [(0.10, 0.90)], [(0.35, 0.65)], [(0.25, 0.35), (0.65, 0.75)]]
PATTERN_COLOURS = [("赤红", (0.85, 0.12, 0.10)), ("湖蓝", (0.10, 0.45, 0.85)), ("明黄", (0.95, 0.78, 0.10)),
                   ("墨黑", (0.08, 0.08, 0.09))]


def rgba(width, height, colour_at):
    """A PNG of the colour (r, g, b, a in 0..1) that colour_at(x, y) gives at each pixel centre."""
    rows = []
    for y in range(height):
        row = bytearray()
        for x in range(width):
            row += bytes(round(max(0.0, min(1.0, v)) * 255) for v in colour_at((x + 0.5) / width, (y + 0.5) / height))
        rows.append(bytes(row))
    return png_bytes(width, height, rows)


def digit(bits):
    def at(x, y):
        cx, cy = int((x - 0.2) / 0.2), int((y - 0.1) / 0.16)
        inside = 0.2 <= x < 0.8 and 0.1 <= y < 0.9 and bits[cy * 3 + cx] == "1"
        return (1, 1, 1, 1) if inside else (1, 1, 1, 0)
    return at


def stripes(bands, colour=(1, 1, 1)):
    def at(_x, y):
        return colour + ((1,) if any(a <= y < b for a, b in bands) else (0,))
    return at


def logo(x, y):
    """A ring around a bar and a dot on a transparent ground, in the accent colour."""
    d = math.hypot(x - 0.5, y - 0.5)
    ring = 0.32 <= d <= 0.44
    mark = (0.46 <= x <= 0.54 and 0.3 <= y <= 0.6) or math.hypot(x - 0.5, y - 0.7) <= 0.05
    return (1.0, 0.42, 0.24, 1) if ring or mark else (0, 0, 0, 0)


def materials(w):
    """The decal materials of the base assets, for the codes of the colour panel's material wheel (decals and tyre
    lettering): glossy "gaoguang" (the editors' default), matte "yaguang", glossy metal, candy and colour shift, lit
    and blended by the picture's alpha; and "glow", drawn unlit so that it keeps its colour in any light, whose
    layers glow."""
    lit = {"gaoguang": 0.8, "yaguang": 0.15, "gaoguangjinshu": 0.9, "tangguo": 0.7, "bianselong": 0.8}
    for code, glossiness in lit.items():
        w.put("bundle-sources/base-assets/decals/%s.mat" % code,
              {"shader": "Transparent", "colors": {"_Color": [1, 1, 1, 1]}, "floats": {"_Glossiness": glossiness}})
    w.put("bundle-sources/base-assets/decals/glow.mat", {"shader": "Unlit/Transparent", "colors": {"_Color": [1, 1, 1, 1]}})


def categories(w):
    """Writes the pictures and returns the two decal categories (shapes type 1, patterns type 2)."""
    def entry(decal_id, name, drawing):
        path = "pictures/decals/%d.png" % decal_id
        w.put("assets/" + path, rgba(SIZE, SIZE, drawing))
        address = "{server}assets/" + path
        return {"Id": decal_id, "Name": name, "Thumb": address, "Texture": address}

    shapes = [entry(100 + n, "数字 %d" % n, digit(bits)) for n, bits in enumerate(DIGITS)]
    shapes += [entry(110 + n, "条纹 %d" % (n + 1), stripes(bands)) for n, bands in enumerate(STRIPES)]
    patterns = [entry(200, "徽标", logo)]
    patterns += [entry(201 + n, "%s赛道条纹" % name, stripes(STRIPES[1], colour))
                 for n, (name, colour) in enumerate(PATTERN_COLOURS)]
    return [{"Id": 10, "Name": "形状", "Thumb": shapes[0]["Thumb"], "Type": 1, "Decals": shapes},
            {"Id": 11, "Name": "拉花", "Thumb": patterns[0]["Thumb"], "Type": 2, "Decals": patterns}]

"""The generated car's kit-swappable parts, its lamp cookies, and the kit bundles that fit it.

Factory parts (in the body template, one folder per group): a front lip "bumper/bumper_front", a
ducktail "wing/wing_rear" and sills "skirt/skirt_left" and "skirt/skirt_right".

Kit bundle folders (write_kit), packed by the bundler:
  body kits        the replacing parts as top-level templates named by part id (a group template
                   names its parts by its children) and "kitprofile.asset.json"
  optional parts   "<kit code>/<part id>.prefab" and "kitprofile.asset.json"
Each bundle carries its own meshes and materials, so its templates resolve inside it.
"""

BUMPER, WING, SKIRT = "bumper_front", "wing_rear", ("skirt_left", "skirt_right")
LAMP_FRAMES = 4  # the tail lamp's animation: "cookies/tail_0.png" ...


def _height(profile, z):
    """The profile line's height at z, linear between its points."""
    points = sorted(profile)
    for (z0, y0), (z1, y1) in zip(points, points[1:]):
        if z0 <= z <= z1:
            return y0 + (y1 - y0) * (z - z0) / (z1 - z0)
    return points[0][1] if z < points[0][0] else points[-1][1]


def _shapes(style):
    """Each part's boxes (centre, size) by (kit, part id); kit None is the factory part."""
    nose, tail = style.length / 2, -style.length / 2
    front_z, rear_z = nose - 0.22, tail + 0.3
    front_y = _height(style.bottom, front_z)
    deck_y = _height(style.top, rear_z)
    sill_y = _height(style.bottom, 0.0) + 0.06
    sill_len = (style.front_axle - style.rear_axle) - 1.0
    sill_z = (style.front_axle + style.rear_axle) / 2
    side = style.width / 2 - 0.03
    nose_width = 2 * style.half_width(front_z)
    strut = lambda x, h: ((x, deck_y + h / 2, rear_z), (0.04, h, 0.12))  # noqa: E731
    return {
        (None, BUMPER): [((0, front_y + 0.02, front_z - 0.05), (nose_width * 0.8, 0.05, 0.26))],
        (None, WING): [((0, deck_y + 0.02, rear_z), (style.width * 0.62, 0.04, 0.22))],
        (None, SKIRT[0]): [((side, sill_y, sill_z), (0.05, 0.07, sill_len))],
        (None, SKIRT[1]): [((-side, sill_y, sill_z), (0.05, 0.07, sill_len))],
        ("sport", BUMPER): [((0, front_y - 0.02, front_z + 0.02), (nose_width * 0.95, 0.05, 0.4)),
                            ((0, front_y + 0.08, front_z + 0.2), (nose_width * 0.6, 0.12, 0.06))],
        ("sport", WING): [((0, deck_y + 0.24, rear_z - 0.04), (style.width * 0.84, 0.03, 0.3)),
                          strut(0.35, 0.22), strut(-0.35, 0.22)],
        ("sport", SKIRT[0]): [((side + 0.02, sill_y - 0.03, sill_z), (0.1, 0.12, sill_len + 0.3))],
        ("sport", SKIRT[1]): [((-side - 0.02, sill_y - 0.03, sill_z), (0.1, 0.12, sill_len + 0.3))],
        ("track", BUMPER): [((0, front_y - 0.04, front_z + 0.06), (nose_width * 1.05, 0.04, 0.52))]
        + [((x, front_y + 0.1, front_z + 0.12), (0.04, 0.2, 0.3)) for x in (0.45, -0.45)],
        ("track", WING): [((0, deck_y + 0.4, rear_z - 0.1), (style.width * 0.9, 0.04, 0.36)),
                          strut(0.42, 0.38), strut(-0.42, 0.38)],
        ("track", SKIRT[0]): [((side + 0.04, sill_y - 0.04, sill_z), (0.14, 0.1, sill_len + 0.5))],
        ("track", SKIRT[1]): [((-side - 0.04, sill_y - 0.04, sill_z), (0.14, 0.1, sill_len + 0.5))],
        ("roofbox", "rack_roof"): [((0, style.roof + 0.12, -0.2), (style.width * 0.45, 0.2, 1.3))],
        ("spoiler", WING): [((0, deck_y + 0.12, rear_z - 0.02), (style.width * 0.7, 0.03, 0.26)),
                            strut(0.25, 0.1), strut(-0.25, 0.1)],
        ("tips", "exhaust_tip"): [((x, _height(style.bottom, tail + 0.1) + 0.02, tail + 0.04), (0.1, 0.1, 0.16))
                                  for x in (0.5, -0.5)],
    }


def _mesh(builder, boxes):
    mesh = builder().submesh()
    for centre, size in boxes:
        mesh.box(centre, size)
    return mesh


def factory_meshes(style, builder):
    """The factory parts' meshes, by mesh name (the part id)."""
    return {part: _mesh(builder, boxes) for (kit, part), boxes in _shapes(style).items() if kit is None}


def factory_groups(node):
    """The factory parts' group nodes for the body template, painted with the body."""
    return [node("bumper", children=[node(BUMPER, BUMPER, ["paint"])]),
            node("wing", children=[node(WING, WING, ["paint"])]),
            node("skirt", children=[node(part, part, ["paint"]) for part in SKIRT])]


def cookies(png_bytes):
    """The lamps' cookies in the car bundle: the head lamp's beam and the tail lamp's frames."""
    def disc(size, level):
        rows = []
        for y in range(size):
            row = bytearray()
            for x in range(size):
                d = ((x + 0.5 - size / 2) ** 2 + (y + 0.5 - size / 2) ** 2) ** 0.5 / (size / 2)
                a = max(0.0, 1.0 - d) * level
                row += bytes((255, 255, 255, round(a * 255)))
            rows.append(bytes(row))
        return png_bytes(size, size, rows)

    pictures = {"cookies/head.png": disc(32, 1.0)}
    for n in range(LAMP_FRAMES):
        pictures["cookies/tail_%d.png" % n] = disc(32, 0.4 + 0.6 * n / (LAMP_FRAMES - 1))
    return pictures


# The kits: (kit code, shapes key, the part ids it brings, top-level objects (part id or a group of
# part ids), whether it is an optional-part kit).
KITS = [
    ("KitSport", "sport", [(BUMPER,), (WING,), ("skirt",) + SKIRT], False),
    ("KitTrack", "track", [(BUMPER,), (WING,), ("skirt",) + SKIRT], False),
    ("OptRoofBox", "roofbox", [("rack_roof",)], True),
    ("OptSpoiler", "spoiler", [(WING,)], True),
    ("OptTips", "tips", [("exhaust_tip",)], True),
]
# Light kits: code, the lamp it replaces, the car's mesh of that lamp, the tint of its lens and the
# light it brings.
LAMP_KITS = [("LampHalo", "lamp_head", "headlamps", (0.55, 0.78, 1.0, 0.5),
              {"Id": "lamp_head", "Name": "大灯", "DefaultColor": 10, "Colors": [0, 1, 3, 9, 10], "BagCookie": True,
               "Cookie": "head.png", "Open": False})]
KIT_MATERIALS = {"GlossBlack": (0.02, 0.02, 0.025, 1), "CarbonFiber": (0.08, 0.08, 0.09, 1)}


def write_kit(put, node, builder, style, code):
    """One kit bundle's folder through put(path, data)."""
    _, key, objects, optional = next(k for k in KITS if k[0] == code)
    shapes = _shapes(style)
    prefix = code.lower() + "/" if optional else ""
    partials, materials = [], {m: [] for m in KIT_MATERIALS}
    for entry in objects:
        parts = entry[1:] if len(entry) > 1 else entry
        for part in parts:
            put("models/%s.gltf" % part, _mesh(builder, shapes[(key, part)]).gltf())
            partials.append({"Id": part, "Name": part, "Body": True, "NonBody": False, "Decal": False,
                             "GroupCode": "body", "PId": ""})
            for m in materials:
                materials[m].append({"Key": part, "Value": m.lower()})
        top = node(entry[0], children=[node(p, p, ["kitpaint"]) for p in parts]) if len(entry) > 1 \
            else node(entry[0], entry[0], ["kitpaint"])
        put("templates/%s%s.prefab.json" % (prefix, entry[0]), top)
    put("materials/kitpaint.mat", {"shader": "Standard", "colors": {"_Color": [0.75, 0.08, 0.06, 1]},
                                   "floats": {"_Glossiness": 0.8}})
    put("kitprofile.asset.json", {"Target": code, "Partials": partials,
                                  "Materials": [{"Code": m, "Parts": p} for m, p in materials.items()],
                                  "Lights": []})


def write_lamp_kit(put, node, lamp_mesh, code):
    """One light kit bundle's folder through put(path, data): the lamp with its own lens, and its light."""
    _, part, _, lens, light = next(k for k in LAMP_KITS if k[0] == code)
    put("models/%s.gltf" % part, lamp_mesh.gltf())
    put("templates/%s/%s.prefab.json" % (code.lower(), part), node(part, part, ["lens"]))
    put("materials/lens.mat", {"shader": "Transparent", "colors": {"_Color": list(lens)},
                               "floats": {"_Glossiness": 0.95}})
    put("kitprofile.asset.json", {"Target": code, "Partials": [{"Id": part, "Name": part, "Body": False,
                                                                "NonBody": False, "Decal": False,
                                                                "GroupCode": "lamp", "PId": ""}],
                                  "Materials": [], "Lights": [light]})

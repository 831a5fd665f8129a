"""The generated car's wheel parts: rims, tyre, brake disc, caliper and nut, with the node names and
bone chains the wheel model reads and changes at run time.

Rims and the tyre are authored at the reference wheel (225/60 on 17 x 7 J for the rim, 8 J for the
tyre). Their bone chains turn the bone's z axis into the wheel point's x axis (the axle); meshes bound
to a bone are drawn by it, so scaling a bone resizes what it carries. Each bone stands off the wheel
centre by the distance its run-time position formula makes up for, so that resizing keeps the wheel
centred. Lengths in metres.
"""

import math

RIM_REFERENCE_RADIUS = (17 * 25.4 + 35) / 2000  # the rim flange of a 17 in rim
RIM_REFERENCE_WIDTH = (7 * 25.4 + 20) / 1000
TYRE_REFERENCE_RADIUS = 701.8 / 2000  # 225/60 R17
TYRE_REFERENCE_WIDTH = 0.225
RIM_BONE_CENTRE = 0.0788  # the wheel centre in the rim bone's frame
RIM_BONE_X = -0.007778824  # the rim bone's position at the reference size
TYRE_BONE_CENTRE = 0.25215
TYRE_BONE_X = -0.02130728
DISC_REFERENCE_RADIUS = 0.15  # 300 mm
NUT_MOUNTS = 5
FACTORY_ET = 0.045  # the factory rim's own offset marker
SPLIT_RIM_ET = 0.035
BONE_TO_AXLE = (0, 90, 0)  # bone z becomes the wheel point's x


def _mapped(builder_class, centre_x):
    """A mesh builder whose solids around the x axis come out around the z axis, centred at x."""

    class AroundZ(builder_class):
        def face(self, corners, normal):
            super().face([(z + centre_x, y, x) for x, y, z in corners], (normal[2], normal[1], normal[0]))

    return AroundZ().submesh()


def _node(name, mesh=None, materials=(), position=(0, 0, 0), rotation=(0, 0, 0), bone=None, children=()):
    entry = {"name": name, "transform": {"position": list(position), "rotation": list(rotation)}}
    if mesh:
        renderer = {"type": "SkinnedMeshRenderer" if bone else "MeshRenderer",
                    "materials": ["materials/" + m + ".mat" for m in materials]}
        if bone:
            renderer["rootBone"] = bone
        entry["components"] = [{"type": "MeshSource", "mesh": "models/" + mesh + ".gltf"}, renderer]
    if children:
        entry["children"] = list(children)
    return entry


def meshes(builder_class):
    """The wheel meshes by name, each a builder of generate_car's kind."""
    rim_spokes = _mapped(builder_class, RIM_BONE_CENTRE)
    rim_spokes.cylinder_x(0.06, -0.02, 0.02)
    for i in range(5):
        angle = 2 * math.pi * i / 5
        cz, cy = math.cos(angle) * 0.13, math.sin(angle) * 0.13
        rim_spokes.box((0.0, cy, cz), (0.03, 0.05 + abs(math.cos(angle)) * 0.13, 0.05 + abs(math.sin(angle)) * 0.13))
    rim_barrel = _mapped(builder_class, RIM_BONE_CENTRE)
    rim_barrel.cylinder_x(RIM_REFERENCE_RADIUS, -RIM_REFERENCE_WIDTH / 2, RIM_REFERENCE_WIDTH / 2, inner=RIM_REFERENCE_RADIUS - 0.02)
    split_barrel = builder_class().submesh()
    split_barrel.cylinder_x(RIM_REFERENCE_RADIUS, -RIM_REFERENCE_WIDTH / 2, RIM_REFERENCE_WIDTH / 2, inner=RIM_REFERENCE_RADIUS - 0.02)
    sidewall = _mapped(builder_class, TYRE_BONE_CENTRE)
    sidewall.cylinder_x(TYRE_REFERENCE_RADIUS - 0.01, -TYRE_REFERENCE_WIDTH / 2, TYRE_REFERENCE_WIDTH / 2, inner=RIM_REFERENCE_RADIUS - 0.01)
    tread = _mapped(builder_class, TYRE_BONE_CENTRE)
    tread.cylinder_x(TYRE_REFERENCE_RADIUS, -TYRE_REFERENCE_WIDTH / 2 + 0.01, TYRE_REFERENCE_WIDTH / 2 - 0.01,
                     inner=TYRE_REFERENCE_RADIUS - 0.02, segments=48)
    disc = builder_class().submesh()
    disc.cylinder_x(DISC_REFERENCE_RADIUS, -0.015, 0.015, inner=0.09)
    closure = builder_class().submesh()
    closure.cylinder_x(0.09, -0.03, 0.025)
    caliper = builder_class().submesh()
    caliper.box((0, 0, 0), (0.07, 0.06, 0.13))
    badge = builder_class().submesh()
    badge.box((0.037, 0, 0), (0.005, 0.03, 0.06))
    nut = builder_class().submesh()
    nut.cylinder_x(0.012, -0.012, 0.012, segments=6)
    return {"rimspokes": rim_spokes, "rimbarrel": rim_barrel, "splitbarrel": split_barrel, "sidewall": sidewall,
            "tread": tread, "disc": disc, "closure": closure, "caliper": caliper, "caliperbadge": badge, "nut": nut}


def materials(material):
    return {
        "rim": material("Standard", (0.75, 0.76, 0.78, 1), floats={"_Metallic": 0.9}),
        "rimdark": material("Standard", (0.12, 0.12, 0.13, 1), floats={"_Metallic": 0.7}),
        "tyre": material("Standard", (0.05, 0.05, 0.05, 1)),
        "tread": material("Standard", (0.07, 0.07, 0.07, 1)),
        "disc": material("Standard", (0.45, 0.45, 0.47, 1), floats={"_Metallic": 0.8}),
        "caliper": material("Standard", (0.85, 0.1, 0.05, 1)),
    }


def _bone_chain(prefix, names, first_x, last_x, children):
    """Bone001 turning bone z to the axle, Bone002 at first_x, Bone003 at last_x holding children."""
    bone3 = _node(prefix + names[2], position=(last_x, 0, 0), children=children)
    bone2 = _node(prefix + names[1], position=(first_x, 0, 0), children=[bone3])
    return _node(prefix + names[0], rotation=BONE_TO_AXLE, children=[bone2])


def _mounts():
    mounts = []
    for n in range(1, NUT_MOUNTS + 1):
        angle = 2 * math.pi * n / NUT_MOUNTS
        mounts.append(_node("luomu_0%d" % n, position=(0.025, math.sin(angle) * 0.045, math.cos(angle) * 0.045)))
    return mounts


def _rim(name, split):
    """A rim root: the bone, the offset marker, the colour parts "19_1" (spokes) and "19_2" (barrel),
    and the nut mounts. On the two-piece rim the barrel is a plain mesh of its own."""
    bone = "Bone001/Bone002/Bone003"
    bone_chain = _bone_chain("", ("Bone001", "Bone002", "Bone003"), -(RIM_BONE_CENTRE + RIM_BONE_X), RIM_BONE_X, [])
    barrel = (_node("19_2", "splitbarrel", ["rimdark"]) if split
              else _node("19_2", "rimbarrel", ["rim"], bone=bone))
    return _node(name, children=[
        bone_chain,
        _node("ET", position=(SPLIT_RIM_ET if split else FACTORY_ET, 0, 0)),
        _node("19_1", "rimspokes", ["rimdark" if split else "rim"], bone=bone),
        barrel,
    ] + _mounts())


def _tyre_half(side):
    bone1, bone3 = side + "_Bone001", side + "_Bone001/" + side + "_Bone002/" + side + "_Bone003"
    bone5 = _node(side + "_Bone004", children=[_node(side + "_Bone005")])
    chain = _bone_chain(side + "_", ("Bone001", "Bone002", "Bone003"), -(TYRE_BONE_CENTRE + TYRE_BONE_X), TYRE_BONE_X, [bone5])
    assert chain["name"] == bone1
    return _node(side, children=[
        chain,
        _node(side + "_10_1", "sidewall", ["tyre"], bone=side + "/" + bone3),
        _node(side + "_x10_1", "tread", ["tread"], bone=side + "/" + bone3),
        _node(side + "_10_2", "sidewall", [], bone=side + "/" + bone3),
    ])


def templates():
    """The wheel part templates by name: the factory rim, a two-piece product rim, the tyre with its
    two halves, the brake disc with its closure, the caliper with a sub-part, and the nut."""
    return {
        "rim": _rim("Rim", split=False),
        "rim_split": _rim("RimSplit", split=True),
        "tyre": _node("Tyre", children=[_tyre_half("left"), _tyre_half("right")]),
        "brakedisc": _node("BrakeDisc", children=[_node("11_2", "disc", ["disc"]), _node("11_3", "closure", ["disc"])]),
        "caliper": _node("Caliper", children=[_node("11_1", "caliper", ["caliper"]), _node("11_1_1", "caliperbadge", ["rim"])]),
        "nut": _node("Nut", "nut", ["rim"]),
    }


def reference_parts(track_x, axle_z, height):
    """The body's tyre-shadow reference parts above the first wheel of each axle (at +x), by folder."""
    return [_node("2", children=[_node("x2_3_60", position=(track_x + 0.1, height, axle_z))]),
            _node("7", children=[_node("x7_3_60", position=(track_x + 0.1, height, -axle_z))])]

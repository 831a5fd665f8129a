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
        def vertex(self, position, normal, uv):
            x, y, z = position
            return super().vertex((z + centre_x, y, x), (normal[2], normal[1], normal[0]), uv)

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


# Sections turned round the axle as (axle x, radius), outer face towards +x. Closed loops run so
# that the solid's outside is on their left.
BARREL = ((-0.099, 0.232), (-0.099, 0.262), (-0.09, 0.262), (-0.084, 0.24), (0.078, 0.24), (0.086, 0.262),
          (0.099, 0.262), (0.099, 0.232), (-0.099, 0.232))
HUB_CAP = ((0.03, 0.075), (0.06, 0.07), (0.07, 0.035), (0.072, 0.0))
SIDEWALL_OUT = ((0.1, 0.338), (0.111, 0.318), (0.114, 0.29), (0.104, 0.262), (0.098, 0.25))
SIDEWALL_IN = tuple((-x, r) for x, r in reversed(SIDEWALL_OUT))
DISC = ((0.014, 0.15), (0.014, 0.09), (-0.014, 0.09), (-0.014, 0.15), (0.014, 0.15))
CLOSURE = ((0.026, 0.085), (0.026, 0.0), (0.024, 0.0), (-0.03, 0.09), (0.026, 0.09), (0.026, 0.085))
CALIPER = ((0.036, 0.178), (0.036, 0.112), (-0.036, 0.112), (-0.036, 0.178), (0.036, 0.178))
CALIPER_FROM, CALIPER_SWEEP = math.radians(100), math.radians(55)
# The protect edge's ring on the rim's outer lip: half its depth, outer and inner radius.
EDGE_RING = (0.007, 0.27, 0.25)
GROOVES = (-0.052, -0.017, 0.018, 0.053)  # circumferential grooves of the tread, by axle x


def _creased(builder, loop, **turn):
    """A closed section turned edge by edge, each edge with its own normals."""
    for a, b in zip(loop, loop[1:]):
        builder.lathe((a, b), **turn)


def _lettering(builder_class, segments=96):
    """The lettering skin just outside the outer sidewall: u runs once round the tyre (open at its
    seam, so that no strip samples the whole picture) and v across the sidewall, so that a texture
    offset of angle / 360 turns the picture round the tyre; a picture centred in its texture sits at the
    top of the tyre at offset 0."""

    class Turned(builder_class):
        def vertex(self, position, normal, uv):
            return super().vertex(position, normal, (uv[1] + 0.25, uv[0]))

    skin = _mapped(Turned, TYRE_BONE_CENTRE)
    skin.lathe(tuple((x + 0.003, r) for x, r in SIDEWALL_OUT), segments=segments, sweep=2 * math.pi - 1e-7)
    return skin


def _tread(builder, segments=96):
    """The tread: rounded shoulders, four grooves round the tyre and cross grooves in the shoulders."""
    xs = [-0.1, -0.094, -0.086]
    for g in GROOVES:
        xs += [g - 0.006, g - 0.004, g + 0.004, g + 0.006]
    xs += [0.086, 0.094, 0.1]

    def radius(x, a):
        r = TYRE_REFERENCE_RADIUS - max(0.0, abs(x) - 0.084) ** 2 * 30
        if any(abs(x - g) < 0.0045 for g in GROOVES):
            r -= 0.008
        elif abs(x) > 0.06 and (a * segments / (2 * math.pi)) % 2 < 0.5:
            r -= 0.005
        return r

    rows = []
    for i in range(segments * 2):
        a = math.pi * i / segments
        rows.append([(x, radius(x, a) * math.sin(a), radius(x, a) * math.cos(a)) for x in xs])
    builder.grid(rows, round_rows=True)


def _spokes(builder):
    """The hub cap and five double spokes dished out towards the face of the rim."""
    builder.lathe(HUB_CAP, segments=32)
    for k in range(10):
        centre = 2 * math.pi * (k // 2) / 5 + (0.16 if k % 2 else -0.16)
        corners = []
        for r, x, half in ((0.062, 0.052, 0.02), (0.236, 0.084, 0.014)):
            for d in (-half, half):
                a = centre + d / r
                for dx in (-0.012, 0.012):
                    corners.append((x + dx, r * math.sin(a), r * math.cos(a)))
        builder.hexahedron(corners)


def meshes(builder_class):
    """The wheel meshes by name, each a builder of generate_car's kind."""
    rim_spokes = _mapped(builder_class, RIM_BONE_CENTRE)
    _spokes(rim_spokes)
    rim_barrel = _mapped(builder_class, RIM_BONE_CENTRE)
    _creased(rim_barrel, BARREL, segments=64)
    split_barrel = builder_class().submesh()
    _creased(split_barrel, BARREL, segments=64)
    sidewall = _mapped(builder_class, TYRE_BONE_CENTRE)
    sidewall.lathe(SIDEWALL_OUT, segments=64)
    sidewall.lathe(SIDEWALL_IN, segments=64)
    tread = _mapped(builder_class, TYRE_BONE_CENTRE)
    _tread(tread)
    lettering = _lettering(builder_class)
    disc = builder_class().submesh()
    _creased(disc, DISC, segments=48)
    closure = builder_class().submesh()
    _creased(closure, CLOSURE, segments=32)
    caliper = builder_class().submesh()
    _creased(caliper, CALIPER, segments=10, start=CALIPER_FROM, sweep=CALIPER_SWEEP)
    for a in (CALIPER_FROM, CALIPER_FROM + CALIPER_SWEEP):
        caliper.face([(x, r * math.sin(a), r * math.cos(a)) for x, r in CALIPER[:4]], (0, -math.cos(a), math.sin(a)))
    badge = builder_class().submesh()
    middle = CALIPER_FROM + CALIPER_SWEEP / 2
    badge.box((0.038, 0.145 * math.sin(middle), 0.145 * math.cos(middle)), (0.004, 0.025, 0.05))
    nut = builder_class().submesh()
    nut.cylinder_x(0.012, -0.012, 0.012, segments=6)
    spike_nut = builder_class().submesh()
    spike_nut.cylinder_x(0.011, -0.012, 0.006, segments=12)
    spike_nut.cylinder_x(0.007, 0.006, 0.026, segments=12)
    edge_ring = builder_class().submesh()
    edge_ring.cylinder_x(EDGE_RING[1], -EDGE_RING[0], EDGE_RING[0], inner=EDGE_RING[2], segments=64)
    return {"spikenut": spike_nut, "edgering": edge_ring, "rimspokes": rim_spokes, "rimbarrel": rim_barrel, "splitbarrel": split_barrel,
            "sidewall": sidewall, "lettering": lettering,
            "tread": tread, "disc": disc, "closure": closure, "caliper": caliper, "caliperbadge": badge, "nut": nut}


def materials(material, reflective):
    """The rims reflect the environment through the rim shader."""
    return {
        "rim": reflective("Custom Shader/PBS_Rim_Opaque", (0.93, 0.94, 0.96, 1), "showroom_rm_2", 0.55, 0.86),
        "rimdark": reflective("Custom Shader/PBS_Rim_Opaque", (0.12, 0.12, 0.13, 1), "showroom_rm_2", 0.8, 0.7),
        "tyre": material("Standard", (0.045, 0.045, 0.05, 1), floats={"_Glossiness": 0.2}),
        "tread": material("Standard", (0.055, 0.055, 0.06, 1), floats={"_Glossiness": 0.1}),
        "disc": material("Standard", (0.45, 0.45, 0.47, 1), floats={"_Metallic": 0.8}),
        "caliper": material("Standard", (0.85, 0.1, 0.05, 1), floats={"_Glossiness": 0.7}),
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
        # Drawn at its bone; its own frame has z up, as lettering angles count from the top of the tyre.
        _node(side + "_10_1", "sidewall", ["tyre"], rotation=(-90, 0, 0), bone=side + "/" + bone3),
        _node(side + "_x10_1", "tread", ["tread"], bone=side + "/" + bone3),
        _node(side + "_10_2", "lettering", [], bone=side + "/" + bone3),
    ])


def templates():
    """The wheel part templates by name: the factory rim, a two-piece product rim, the tyre with its
    two halves, the brake disc with its closure, the caliper with a sub-part, the nuts of two styles and the
    protect edge ring."""
    return {
        "rim": _rim("Rim", split=False),
        "rim_split": _rim("RimSplit", split=True),
        "tyre": _node("Tyre", children=[_tyre_half("left"), _tyre_half("right")]),
        "brakedisc": _node("BrakeDisc", children=[_node("11_2", "disc", ["disc"]), _node("11_3", "closure", ["disc"])]),
        "caliper": _node("Caliper", children=[_node("11_1", "caliper", ["caliper"]), _node("11_1_1", "caliperbadge", ["rim"])]),
        "nut": _node("Nut", "nut", ["rim"]),
        "nut_spike": _node("SpikeNut", "spikenut", ["rim"]),
        "protectedge": _node("ProtectEdge", "edgering", ["rim"]),
    }


def reference_parts(track_x, front_z, rear_z, height):
    """The body's tyre-shadow reference parts above the first wheel of each axle (at +x), by folder."""
    return [_node("2", children=[_node("x2_3_60", position=(track_x + 0.1, height, front_z))]),
            _node("7", children=[_node("x7_3_60", position=(track_x + 0.1, height, rear_z))])]

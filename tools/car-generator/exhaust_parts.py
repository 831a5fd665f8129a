"""The generated car's exhaust: four sections, each a car part of group 25 (head "25_1", front pipe
"25_2", silencer "25_3", tail pipes "25_4"), delivered only by exhaust kit bundles.

An exhaust bundle folder (write_exhaust) holds "<part id>/<variant>/<part id>.prefab" per section
variant and "exhaustpipeprofile.asset.json": the engine styles, the allowed combinations and, per
combination and engine style, the sounds (named after the kit's sound pages).
"""

import kit_parts

SECTIONS = ("25_1", "25_2", "25_3", "25_4")
FIELDS = ("Header", "Front", "Middle", "Tail")
ENGINES = ("V8", "L6")
# Hotkey marks of a sound: (label value, start time in seconds).
CLIPS = [(1, 0.0), (2, 1.5), (4, 3.0), (32, 4.5)]
SOUND_SECONDS = 6.0

# The exhausts: code -> (name, finish RGBA, variants per section: variant -> its shape), the
# allowed combinations (four variant codes each, "" for none) with their valve states.
EXHAUSTS = {
    "Exhaust_Original": ("原厂排气", (0.35, 0.35, 0.37, 1),
                         {"25_1": {"std": 1.0}, "25_2": {"std": 1.0}, "25_3": {"std": 1.0}, "25_4": {"std": 1.0}},
                         [(("std", "std", "std", "std"), (0,))]),
    "Exhaust_Valve": ("阀门排气", (0.2, 0.45, 0.95, 1),
                      {"25_1": {"H1": 1.1}, "25_2": {"F1": 1.1}, "25_3": {"M1": 1.2, "M2": 1.5},
                       "25_4": {"T1": 1.6, "T2": 2.2}},
                      [(("H1", "F1", "M1", "T1"), (1, 2)), (("H1", "F1", "M2", "T2"), (1, 2)),
                       (("H1", "F1", "M1", "T2"), (1, 2))]),
    "Exhaust_Titan": ("钛合金尾段", (0.62, 0.3, 0.85, 1),
                      {"25_4": {"TI1": 1.8, "TI2": 2.4}},
                      [(("", "", "", "TI1"), (0,)), (("", "", "", "TI2"), (0,))]),
}


def sound_name(code, engine, valve):
    return "%s-%s-%d" % (code.lower(), engine.lower(), valve)


def _boxes(style, part, scale):
    """A section's boxes (centre, size) under the car; scale widens the pipes and tips."""
    tail = -style.length / 2
    floor = kit_parts._height(style.bottom, 0.0)
    rear_floor = kit_parts._height(style.bottom, tail + 0.3)
    pipe = 0.07 * scale
    if part == "25_1":
        return [((x, floor - 0.02, style.front_axle - 0.55), (pipe, pipe, 0.4)) for x in (0.22, -0.22)]
    if part == "25_2":
        return [((0, floor - 0.03, (style.front_axle + style.rear_axle) / 2), (pipe, pipe, 1.6))]
    if part == "25_3":
        return [((0, rear_floor - 0.04, style.rear_axle - 0.35), (0.5 * scale, 0.16, 0.5))]
    tip = 0.09 * scale
    return [((x, rear_floor - 0.05 + tip / 2, tail - 0.05), (tip, tip, 0.3)) for x in (0.45, -0.45)]


def write_exhaust(put, node, builder, style, code):
    """One exhaust bundle's folder through put(path, data)."""
    _, finish, sections, groups = EXHAUSTS[code]
    for part, variants in sections.items():
        for variant, scale in variants.items():
            mesh = "%s_%s" % (part, variant.lower())
            boxes = _boxes(style, part, scale)
            # The piece stands at its middle, so that the camera can be turned towards it.
            middle = tuple(sum(c[i] for c, _ in boxes) / len(boxes) for i in range(3))
            box = builder().submesh()
            for centre, size in boxes:
                box.box(tuple(centre[i] - middle[i] for i in range(3)), size)
            put("models/%s.gltf" % mesh, box.gltf())
            put("templates/%s/%s/%s.prefab.json" % (part, variant.lower(), part),
                node(part, mesh, ["pipe"], position=middle))
    put("materials/pipe.mat", {"shader": "Standard", "colors": {"_Color": list(finish)},
                               "floats": {"_Glossiness": 0.9, "_Metallic": 0.8}})
    put("exhaustpipeprofile.asset.json", profile(code))


def profile(code):
    _, _, sections, groups = EXHAUSTS[code]
    return {"Engines": list(ENGINES),
            "Sections": {key: list(sections.get(part, {}))
                         for key, part in zip(("Headers", "Fronts", "Middles", "Tails"), SECTIONS)},
            "Groups": [dict({f: v for f, v in zip(FIELDS, variants)}, WithValve=valves != (0,),
                            Audios=[{"Name": sound_name(code, engine, valve), "Engine": engine, "ValveStatus": valve,
                                     "Label": 0, "Clips": [{"Label": label, "Time": t} for label, t in CLIPS]}
                                    for engine in ENGINES for valve in valves])
                       for variants, valves in groups]}


def sounds():
    """(code, engine, valve) of every sound the exhausts' profiles name."""
    return sorted({(code, engine, valve) for code, (_, _, _, groups) in EXHAUSTS.items()
                   for _, valves in groups for valve in valves for engine in ENGINES})

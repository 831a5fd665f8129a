"""Writes the folder of a generated car's series bundle, for the bundler to pack.

    python3 generate_car.py OUT_FOLDER

The car: a body with a roof line, glass, four doors with handles, mirrors, head and tail lamps and a
simple interior (seats, dashboard, steering wheel), a collision shell, four body shadows, the four
wheel points, and the wheel parts of wheel_parts.py. The body template holds one folder per part
group, each part named by its part id (its folder is the id's first field). Templates name their
meshes and materials by path in the same bundle. Lengths in metres, in the
engine's space: y up, the car's front towards +z, its right towards +x (glTF files are written
mirrored in z, which the bundler mirrors back). Standard library only.
"""

import base64
import json
import math
import pathlib
import struct
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "ui-assets"))
from raster import coverage_png  # noqa: E402
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import wheel_parts  # noqa: E402

LENGTH, WIDTH = 4.4, 1.8
SILL, BELT, ROOF = 0.3, 0.85, 1.4
WHEEL_RADIUS = 0.34
AXLE_Z, TRACK_X = 1.35, 0.78  # front axle at +AXLE_Z, rear at -AXLE_Z; wheels at ±TRACK_X


class MeshBuilder:
    """Flat-shaded triangles in sub-meshes, written as a glTF file with one embedded buffer.
    Faces wind counter-clockwise around their normals."""

    def __init__(self):
        self.positions, self.normals, self.uvs = [], [], []
        self.submeshes = []

    def submesh(self):
        self.submeshes.append([])
        return self

    def face(self, corners, normal):
        """A convex planar polygon facing along the normal; its winding follows the normal."""
        newell = [sum((a[j] - b[j]) * (a[k] + b[k]) for a, b in zip(corners, corners[1:] + corners[:1]))
                  for j, k in ((1, 2), (2, 0), (0, 1))]
        if sum(n * m for n, m in zip(newell, normal)) < 0:
            corners = corners[::-1]
        start = len(self.positions)
        for corner in corners:
            self.positions.append(corner)
            self.normals.append(normal)
            self.uvs.append((corner[0] + corner[2], corner[1]))
        for i in range(1, len(corners) - 1):
            self.submeshes[-1].extend((start, start + i, start + i + 1))

    def extrude_x(self, profile, x0, x1):
        """A prism across the car from a convex profile of (z, y) points."""
        self.face([(x1, y, z) for z, y in profile], (1, 0, 0))
        self.face([(x0, y, z) for z, y in profile], (-1, 0, 0))
        mz = sum(z for z, _ in profile) / len(profile)
        my = sum(y for _, y in profile) / len(profile)
        for (za, ya), (zb, yb) in zip(profile, profile[1:] + profile[:1]):
            nz, ny = yb - ya, za - zb
            if nz * ((za + zb) / 2 - mz) + ny * ((ya + yb) / 2 - my) < 0:
                nz, ny = -nz, -ny
            length = math.hypot(nz, ny)
            self.face([(x0, ya, za), (x1, ya, za), (x1, yb, zb), (x0, yb, zb)], (0, ny / length, nz / length))

    def box(self, centre, size):
        cx, cy, cz = centre
        hx, hy, hz = (s / 2 for s in size)
        self.extrude_x([(cz - hz, cy - hy), (cz + hz, cy - hy), (cz + hz, cy + hy), (cz - hz, cy + hy)], cx - hx, cx + hx)

    def cylinder_x(self, radius, x0, x1, inner=0.0, segments=32):
        """A wheel-shaped solid around the x axis, hollow inside `inner`."""
        ring = [(math.cos(2 * math.pi * i / segments), math.sin(2 * math.pi * i / segments)) for i in range(segments)]
        for (za, ya), (zb, yb) in zip(ring, ring[1:] + ring[:1]):
            mz, my = (za + zb) / 2, (ya + yb) / 2
            at = lambda x, z, y, r: (x, y * r, z * r)  # noqa: E731
            self.face([at(x0, za, ya, radius), at(x1, za, ya, radius), at(x1, zb, yb, radius), at(x0, zb, yb, radius)],
                      (0, my, mz))
            if inner > 0:
                self.face([at(x0, za, ya, inner), at(x1, za, ya, inner), at(x1, zb, yb, inner), at(x0, zb, yb, inner)],
                          (0, -my, -mz))
                for x, n in ((x1, 1), (x0, -1)):
                    self.face([at(x, za, ya, inner), at(x, zb, yb, inner), at(x, zb, yb, radius), at(x, za, ya, radius)],
                              (n, 0, 0))
        if inner <= 0:
            self.face([(x1, y * radius, z * radius) for z, y in ring], (1, 0, 0))
            self.face([(x0, y * radius, z * radius) for z, y in ring], (-1, 0, 0))

    def gltf(self):
        blob = bytearray()
        views, accessors = [], []

        def add(values, fmt, gl_type, component, count, minmax=False):
            while len(blob) % 4:
                blob.append(0)
            offset = len(blob)
            for value in values:
                blob.extend(struct.pack(fmt, *value) if isinstance(value, tuple) else struct.pack(fmt, value))
            views.append({"buffer": 0, "byteOffset": offset, "byteLength": len(blob) - offset})
            accessor = {"bufferView": len(views) - 1, "componentType": component, "count": count, "type": gl_type}
            if minmax:
                accessor["min"] = [min(v[i] for v in values) for i in range(3)]
                accessor["max"] = [max(v[i] for v in values) for i in range(3)]
            accessors.append(accessor)
            return len(accessors) - 1

        mirrored = lambda v: (v[0], v[1], -v[2])  # noqa: E731
        n = len(self.positions)
        attributes = {
            "POSITION": add([mirrored(p) for p in self.positions], "<3f", "VEC3", 5126, n, minmax=True),
            "NORMAL": add([mirrored(v) for v in self.normals], "<3f", "VEC3", 5126, n),
            "TEXCOORD_0": add(self.uvs, "<2f", "VEC2", 5126, n),
        }
        def reversed_winding(indices):
            return [i for t in range(0, len(indices), 3) for i in (indices[t], indices[t + 2], indices[t + 1])]
        primitives = [{"attributes": attributes,
                       "indices": add(reversed_winding(indices), "<I", "SCALAR", 5125, len(indices))}
                      for indices in self.submeshes]
        uri = "data:application/octet-stream;base64," + base64.b64encode(bytes(blob)).decode("ascii")
        return {
            "asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0]}], "nodes": [{"mesh": 0}],
            "meshes": [{"primitives": primitives}], "buffers": [{"byteLength": len(blob), "uri": uri}],
            "bufferViews": views, "accessors": accessors,
        }


HALF = LENGTH / 2
DOOR_GAP = 0.012
# Doors: (part id, side x sign, rear edge z, front edge z)
DOORS = [("door_fl", -1, -0.15, 1.05), ("door_fr", 1, -0.15, 1.05), ("door_rl", -1, -1.25, -0.15 - DOOR_GAP),
         ("door_rr", 1, -1.25, -0.15 - DOOR_GAP)]


def prism_mesh(profile, x0, x1):
    mesh = MeshBuilder().submesh()
    mesh.extrude_x(profile, x0, x1)
    return mesh


def box_mesh(*boxes):
    mesh = MeshBuilder().submesh()
    for centre, size in boxes:
        mesh.box(centre, size)
    return mesh


def body_shell_mesh():
    """The painted lower body, narrower than the doors where they sit."""
    lower = [(-HALF, SILL), (HALF - 0.1, SILL), (HALF, 0.55), (HALF - 0.25, BELT), (-HALF + 0.1, BELT), (-HALF, 0.65)]
    return prism_mesh(lower, -WIDTH / 2, WIDTH / 2)


def hood_mesh():
    return prism_mesh([(1.35, BELT), (HALF - 0.25, BELT), (HALF - 0.25, BELT + 0.02), (1.35, BELT + 0.05)],
                      -WIDTH / 2 + 0.05, WIDTH / 2 - 0.05)


def roof_mesh():
    return prism_mesh([(-1.1, ROOF - 0.04), (0.5, ROOF - 0.04), (0.5, ROOF), (-1.1, ROOF)], -WIDTH / 2 + 0.12, WIDTH / 2 - 0.12)


def glass_mesh():
    cabin = [(-1.55, BELT), (1.35, BELT), (0.5, ROOF - 0.04), (-1.1, ROOF - 0.04)]
    return prism_mesh(cabin, -WIDTH / 2 + 0.1, WIDTH / 2 - 0.1)


def door_mesh(side, z0, z1):
    """A panel standing proud of the body side between its two edges."""
    x = side * (WIDTH / 2 + 0.006)
    return box_mesh(((x, (SILL + 0.04 + BELT) / 2, (z0 + z1) / 2), (0.012, BELT - SILL - 0.04, z1 - z0)))


def door_trim_mesh():
    """The handles and the dark seams along the edges of the doors."""
    boxes = []
    for _, side, z0, z1 in DOORS:
        boxes.append(((side * (WIDTH / 2 + 0.016), BELT - 0.1, z0 + 0.18), (0.014, 0.03, 0.14)))
        for z in (z0, z1):
            boxes.append(((side * (WIDTH / 2 + 0.008), (SILL + 0.04 + BELT) / 2, z), (0.016, BELT - SILL - 0.04, 0.01)))
        boxes.append(((side * (WIDTH / 2 + 0.008), SILL + 0.025, (z0 + z1) / 2), (0.016, 0.01, z1 - z0)))
    return box_mesh(*boxes)


def mirror_mesh(side):
    return box_mesh(((side * (WIDTH / 2 + 0.07), BELT + 0.08, 1.15), (0.14, 0.09, 0.06)))


def lamps_mesh(z, depth):
    return box_mesh(*[((x, 0.68, z), (0.42, 0.12, depth)) for x in (-0.6, 0.6)])


def seats_mesh(z):
    """Two seats: cushion and back each."""
    boxes = []
    for x in (-0.38, 0.38):
        boxes.append(((x, SILL + 0.2, z), (0.5, 0.12, 0.5)))
        boxes.append(((x, SILL + 0.5, z - 0.25), (0.5, 0.55, 0.1)))
    return box_mesh(*boxes)


def dashboard_mesh():
    return box_mesh(((0, BELT - 0.05, 1.15), (WIDTH - 0.25, 0.2, 0.3)))


def steering_wheel_mesh():
    mesh = MeshBuilder().submesh()
    mesh.cylinder_x(0.18, -0.02, 0.02, inner=0.15, segments=20)
    return mesh


def shell_mesh():
    mesh = MeshBuilder().submesh()
    mesh.box((0, (SILL + ROOF) / 2, 0), (WIDTH, ROOF - SILL, LENGTH))
    return mesh


def shadow_mesh(size_x, size_z):
    mesh = MeshBuilder().submesh()
    hx, hz = size_x / 2, size_z / 2
    mesh.face([(-hx, 0.01, -hz), (-hx, 0.01, hz), (hx, 0.01, hz), (hx, 0.01, -hz)], (0, 1, 0))
    return mesh


def wheel_mesh(radius, width, inner=0.0):
    mesh = MeshBuilder().submesh()
    mesh.cylinder_x(radius, -width / 2, width / 2, inner)
    return mesh


def material(shader, color, **extra):
    return {"shader": shader, "colors": {"_Color": list(color)}, **extra}


def node(name, mesh=None, materials=None, position=(0, 0, 0), children=(), active=True, scale=None):
    entry = {"name": name, "transform": {"position": list(position)}}
    if scale:
        entry["transform"]["scale"] = list(scale)
    if not active:
        entry["active"] = False
    if mesh:
        entry["components"] = [{"type": "MeshSource", "mesh": "models/" + mesh + ".gltf"},
                               {"type": "MeshRenderer", "materials": ["materials/" + m + ".mat" for m in materials]}]
    if children:
        entry["children"] = list(children)
    return entry


def wheel_points():
    """Front axle first, each axle's +x wheel first. A point's x axis is its axle and points out of the
    car: the wheel model keeps the first point of an axle unturned and turns the second half round its
    axle, so the second is mirrored across the axle to face -x."""
    corners = [(TRACK_X, AXLE_Z), (-TRACK_X, AXLE_Z), (TRACK_X, -AXLE_Z), (-TRACK_X, -AXLE_Z)]
    return [node("duiweidian0%d" % (i + 1), "wheelpoint", ["rim"], (x, WHEEL_RADIUS, z), scale=(-1, 1, 1) if x < 0 else None)
            for i, (x, z) in enumerate(corners)]


def shadow_coverage(size):
    def coverage(x, y):
        dx, dy = (2 * x / size - 1), (2 * y / size - 1)
        return 0.8 * (1 - min(1.0, math.hypot(dx, dy)))
    return coverage


def write(folder):
    meshes = {
        "body_shell": body_shell_mesh(), "hood": hood_mesh(), "roof": roof_mesh(), "glass": glass_mesh(),
        "door_trim": door_trim_mesh(), "mirror_left": mirror_mesh(-1), "mirror_right": mirror_mesh(1),
        "headlamps": lamps_mesh(LENGTH / 2 - 0.2, 0.4), "taillamps": lamps_mesh(-LENGTH / 2 + 0.06, 0.14),
        "seats_front": seats_mesh(0.35), "seats_rear": seats_mesh(-0.75), "dashboard": dashboard_mesh(),
        "steering_wheel": steering_wheel_mesh(),
        "shell": shell_mesh(), "shadow": shadow_mesh(WIDTH + 0.4, LENGTH + 0.4),
        "wheelshadow": shadow_mesh(0.4, 0.8), "wheelpoint": wheel_mesh(0.05, 0.05),
        **wheel_parts.meshes(MeshBuilder),
    }
    materials = {
        "paint": material("CarPaint", (0.75, 0.08, 0.06, 1), floats={"_Metallic": 0.6}),
        "glass": material("Transparent", (0.08, 0.1, 0.12, 0.55)),
        "trim": material("Standard", (0.08, 0.08, 0.09, 1)),
        "seat": material("Standard", (0.55, 0.45, 0.35, 1)),
        "headlamp": material("Standard", (1, 0.97, 0.85, 1)),
        "taillamp": material("Standard", (0.8, 0.02, 0.02, 1)),
        **wheel_parts.materials(material),
        "shadow": material("Unlit/Transparent", (0, 0, 0, 1), textures={"_MainTex": {"texture": "textures/shadow.png"}}),
    }
    for part, side, z0, z1 in DOORS:
        meshes[part] = door_mesh(side, z0, z1)

    def group(name, *parts):
        return node(name, children=[node(part, mesh, [mat]) for part, mesh, mat in parts])

    body = node("Body", children=[
        group("body", ("body_shell", "body_shell", "paint")),
        group("hood", ("hood_front", "hood", "paint")),
        group("roof", ("roof_top", "roof", "paint")),
        group("door", *[(part, part, "paint") for part, _, _, _ in DOORS], ("door_trim", "door_trim", "trim")),
        group("mirror", ("mirror_left", "mirror_left", "paint"), ("mirror_right", "mirror_right", "paint")),
        group("glass", ("glass_cabin", "glass", "glass")),
        group("lamp", ("lamp_head", "headlamps", "headlamp"), ("lamp_tail", "taillamps", "taillamp")),
        group("seat", ("seat_front", "seats_front", "seat"), ("seat_rear", "seats_rear", "seat")),
        group("dash", ("dash_board", "dashboard", "trim")),
        node("steer", children=[node("steer_wheel", "steering_wheel", ["trim"], position=(-0.38, BELT + 0.05, 0.85))]),
    ] + wheel_parts.reference_parts(TRACK_X, AXLE_Z, 2 * WHEEL_RADIUS + 0.04))
    templates = {
        "body": body,
        "shell": node("Shell", "shell", ["paint"]),
        "wheelpoint": node("WheelPoint", children=wheel_points()),
        **wheel_parts.templates(),
    }
    for n in range(1, 5):
        big = n <= 2
        templates["shadow_%d" % n] = node("Shadow%d" % n, "shadow" if big else "wheelshadow", ["shadow"])

    def put(path, data):
        file = folder / path
        file.parent.mkdir(parents=True, exist_ok=True)
        file.write_bytes(data if isinstance(data, bytes) else (json.dumps(data, indent=1) + "\n").encode("utf-8"))

    for name, mesh in meshes.items():
        put("models/%s.gltf" % name, mesh.gltf())
    for name, document in materials.items():
        put("materials/%s.mat" % name, document)
    for name, document in templates.items():
        put("templates/%s.prefab.json" % name, document)
    put("textures/shadow.png", coverage_png(64, 64, shadow_coverage(64), (0, 0, 0)))


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: generate_car.py OUT_FOLDER")
    write(pathlib.Path(sys.argv[1]))

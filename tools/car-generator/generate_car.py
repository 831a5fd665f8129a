"""Writes the folder of a generated car's series bundle, for the bundler to pack.

    python3 generate_car.py OUT_FOLDER [STYLE]

STYLE is one of STYLES (default the first). The car: a lofted body cut into its panels (body with
boot lid and bumpers, bonnet, four doors, roof) with shut lines, wheel arches, glass in chrome frames, mirrors,
head and tail lamps with lenses and shells, a simple interior (seats, dashboard, steering wheel), a
collision shell, four body shadows, the four wheel points, and the wheel parts of wheel_parts.py.
The body template holds one folder per part group, each part named by its part id (its folder is the
id's first field). Templates name their meshes, materials and textures by path in the same bundle.
Lengths in metres, in the engine's space: y up, the car's front towards +z, its right towards +x
(glTF files are written mirrored in z, which the bundler mirrors back). Standard library only.
"""

import base64
import json
import math
import pathlib
import struct
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "ui-assets"))
from raster import coverage_png, png_bytes  # noqa: E402
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import body  # noqa: E402
import kit_parts  # noqa: E402
import wheel_parts  # noqa: E402

STYLES = body.STYLES
WHEEL_RADIUS = wheel_parts.TYRE_REFERENCE_RADIUS  # the wheel points' height: the tyres stand on the ground
TRACK_X = 0.79  # wheels at ±TRACK_X


class MeshBuilder:
    """Triangles in sub-meshes, written as a glTF file with one embedded buffer. Faces wind
    counter-clockwise around their normals; every triangle is wound from its vertex normals, so a
    builder that maps its vertices (mirroring ones too) keeps its faces outward."""

    def __init__(self):
        self.positions, self.normals, self.uvs = [], [], []
        self.submeshes = []

    def submesh(self):
        self.submeshes.append([])
        return self

    def vertex(self, position, normal, uv):
        self.positions.append(tuple(position))
        self.normals.append(tuple(normal))
        self.uvs.append(tuple(uv))
        return len(self.positions) - 1

    def triangle(self, a, b, c):
        p, n = self.positions, self.normals
        e1 = [p[b][i] - p[a][i] for i in range(3)]
        e2 = [p[c][i] - p[a][i] for i in range(3)]
        cross = (e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0])
        if sum(cross[i] * (n[a][i] + n[b][i] + n[c][i]) for i in range(3)) < 0:
            b, c = c, b
        self.submeshes[-1].extend((a, b, c))

    def face(self, corners, normal):
        """A convex planar polygon facing along the normal, flat shaded."""
        first = [self.vertex(corner, normal, (corner[0] + corner[2], corner[1])) for corner in corners]
        for i in range(1, len(corners) - 1):
            self.triangle(first[0], first[i], first[i + 1])

    def grid(self, rows, closed=False, round_rows=False, cells=None, offset=0.0, shape=None):
        """A smooth surface through rows of points (each row one line across the surface, all rows
        the same length), its normals from the neighbouring points; `closed` joins each row's ends,
        `round_rows` the last row back to the first. The normals point along (along a row) x (from
        row to row). `cells` keeps only the patches (row, column) from the point (row, column) to the
        next row and column; `offset` moves the surface along its normals; `shape`, rows like `rows`,
        gives the normals instead (a surface whose points were moved along it, or cut from it)."""
        count, width = len(rows), len(rows[0])
        shape = shape or rows

        def at(r, c):
            r = r % count if round_rows else min(max(r, 0), count - 1)
            return shape[r][c % width if closed else min(max(c, 0), width - 1)]

        def normal(r, c):
            du = [at(r, c + 1)[i] - at(r, c - 1)[i] for i in range(3)]
            dv = [at(r + 1, c)[i] - at(r - 1, c)[i] for i in range(3)]
            n = (du[1] * dv[2] - du[2] * dv[1], du[2] * dv[0] - du[0] * dv[2], du[0] * dv[1] - du[1] * dv[0])
            length = math.sqrt(sum(v * v for v in n))
            return tuple(v / length for v in n) if length > 1e-12 else (0.0, 1.0, 0.0)

        if cells is None:
            cells = [(r, c) for r in range(count if round_rows else count - 1) for c in range(width if closed else width - 1)]
        index = {}

        def vertex(r, c):
            key = (r % count, c % width)
            if key not in index:
                n = normal(*key)
                p = rows[key[0]][key[1]]
                index[key] = self.vertex(tuple(p[i] + n[i] * offset for i in range(3)), n,
                                         (key[1] / max(1, width - 1), key[0] / max(1, count - 1)))
            return index[key]

        for r, c in cells:
            a, b, d, e = vertex(r, c), vertex(r, c + 1), vertex(r + 1, c), vertex(r + 1, c + 1)
            self.triangle(a, d, e)
            self.triangle(a, e, b)

    def hexahedron(self, corners):
        """A solid of eight corners, (x0 y0 z0, x1 y0 z0, x0 y1 z0, ...) in binary order, flat shaded."""
        centre = [sum(c[i] for c in corners) / 8 for i in range(3)]
        for quad in ((0, 1, 3, 2), (4, 6, 7, 5), (0, 4, 5, 1), (2, 3, 7, 6), (0, 2, 6, 4), (1, 5, 7, 3)):
            points = [corners[i] for i in quad]
            newell = [sum((a[j] - b[j]) * (a[k] + b[k]) for a, b in zip(points, points[1:] + points[:1]))
                      for j, k in ((1, 2), (2, 0), (0, 1))]
            middle = [sum(p[i] for p in points) / 4 - centre[i] for i in range(3)]
            sign = 1 if sum(n * m for n, m in zip(newell, middle)) > 0 else -1
            length = math.sqrt(sum(n * n for n in newell)) or 1.0
            self.face(points, tuple(sign * n / length for n in newell))

    def lathe(self, profile, segments=48, start=0.0, sweep=2 * math.pi):
        """A surface turned round the x axis from a profile of (x, radius) points; its normals face
        away from the axis where the profile runs towards +x."""
        full = sweep >= 2 * math.pi - 1e-9
        rows = []
        for i in range(segments if full else segments + 1):
            a = start + sweep * i / segments
            rows.append([(x, r * math.sin(a), r * math.cos(a)) for x, r in profile])
        self.grid(rows, round_rows=full)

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


def box_mesh(*boxes):
    mesh = MeshBuilder().submesh()
    for centre, size in boxes:
        mesh.box(centre, size)
    return mesh


def ellipsoid(mesh, centre, radii, segments=24):
    """An ellipsoid with smooth normals."""
    rows = []
    for i in range(segments + 1):
        a = math.pi * i / segments
        rows.append([(centre[0] - radii[0] * math.cos(a), centre[1] + radii[1] * math.sin(a) * math.sin(b),
                      centre[2] + radii[2] * math.sin(a) * math.cos(b))
                     for b in (2 * math.pi * j / segments for j in range(segments))])
    mesh.grid(rows, closed=True)


def mirror_mesh(style, side):
    """A housing on a short arm at the foot of the windscreen's pillar."""
    mesh = MeshBuilder().submesh()
    z = style.screen_base - 0.1
    x = style.half_width(z) + 0.05
    y = body.smooth(style.top)(z) + 0.06
    ellipsoid(mesh, (side * x, y, z), (0.1, 0.06, 0.045))
    mesh.box((side * (x - 0.09), y - 0.03, z), (0.1, 0.025, 0.04))
    return mesh


def handles_mesh(style, lower):
    """A handle on each door under the shoulder, near its rear edge."""
    _, middle, rear = style.doors
    boxes = []
    for z in (middle + 0.16, rear + 0.16):
        for side in (1, -1):
            x, y, _ = lower.point(z, body.SHOULDER - 8, side)
            boxes.append(((x + side * 0.006, y, z), (0.02, 0.03, 0.14)))
    return box_mesh(*boxes)


def seats_mesh(z, floor):
    """Two seats: cushion and back each."""
    boxes = []
    for x in (-0.38, 0.38):
        boxes.append(((x, floor + 0.2, z), (0.5, 0.12, 0.5)))
        boxes.append(((x, floor + 0.5, z - 0.25), (0.5, 0.55, 0.1)))
    return box_mesh(*boxes)


def steering_wheel_mesh():
    mesh = MeshBuilder().submesh()
    mesh.cylinder_x(0.18, -0.02, 0.02, inner=0.15, segments=20)
    return mesh


def shadow_mesh(size_x, size_z):
    mesh = MeshBuilder().submesh()
    hx, hz = size_x / 2, size_z / 2
    mesh.face([(-hx, 0.01, -hz), (-hx, 0.01, hz), (hx, 0.01, hz), (hx, 0.01, -hz)], (0, 1, 0))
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


def wheel_points(style):
    """Front axle first, each axle's +x wheel first. A point's x axis is its axle and points out of the
    car: the wheel model keeps the first point of an axle unturned and turns the second half round its
    axle, so the second is mirrored across the axle to face -x."""
    corners = [(TRACK_X, style.front_axle), (-TRACK_X, style.front_axle), (TRACK_X, style.rear_axle), (-TRACK_X, style.rear_axle)]
    return [node("duiweidian0%d" % (i + 1), "wheelpoint", ["rim"], (x, WHEEL_RADIUS, z), scale=(-1, 1, 1) if x < 0 else None)
            for i, (x, z) in enumerate(corners)]


def shadow_coverage(size):
    def coverage(x, y):
        dx, dy = (2 * x / size - 1), (2 * y / size - 1)
        return 0.8 * (1 - min(1.0, math.hypot(dx, dy)))
    return coverage


def studio_picture(width, height, lights):
    """A reflection picture for the car's materials until the environment gives its own of the same
    name: an equirectangular room, light above and dark below, with soft strip lights at the given
    (longitude, latitude) in degrees."""
    rows = []
    for j in range(height):
        latitude = 90 - 180 * (j + 0.5) / height
        row = bytearray()
        for i in range(width):
            longitude = 360 * (i + 0.5) / width - 180
            t = (latitude + 90) / 180
            v = 0.08 + 0.55 * t ** 1.5
            for lon, lat in lights:
                d = math.hypot((longitude - lon + 180) % 360 - 180, (latitude - lat) * 2.5)
                v += 1.2 * max(0.0, 1 - d / 18) ** 2
            grey = round(max(0.0, min(1.0, v)) * 255)
            row += bytes((grey, grey, grey, 255))
        rows.append(bytes(row))
    return png_bytes(width, height, rows)


# The car's reflection pictures, named like the showroom's two, which replace them at run time.
REFLECTIONS = {"showroom_rm": ((-40, 35), (50, 40), (150, 30)), "showroom_rm_2": ((0, 55), (120, 35), (-120, 35))}


def reflective(shader, color, reflection, metallic, glossiness):
    return material(shader, color, floats={"_Metallic": metallic, "_Glossiness": glossiness},
                    textures={"_CubemapHDR": {"texture": "textures/%s.png" % reflection}})


def car_materials():
    """Paint, glass, chrome and rims reflect the environment through the car shaders."""
    return {
        "paint": reflective("Custom Shader/PBS_CarShading_Opaque", (0.75, 0.08, 0.06, 1), "showroom_rm", 0.6, 0.85),
        "glass": reflective("Custom Shader/PBS_CarShading_Transparent", (0.03, 0.04, 0.05, 0.78), "showroom_rm_2", 0.3, 0.95),
        "chrome": reflective("Custom Shader/PBS_Rim_Opaque", (0.9, 0.9, 0.92, 1), "showroom_rm_2", 1.0, 0.9),
        "trim": material("Standard", (0.035, 0.035, 0.04, 1), floats={"_Glossiness": 0.3}),
        "seat": material("Standard", (0.2, 0.18, 0.17, 1)),
        "headlamp": material("Transparent", (0.9, 0.92, 0.95, 0.35), floats={"_Glossiness": 0.95}),
        "taillamp": material("Transparent", (0.75, 0.02, 0.03, 0.8), floats={"_Glossiness": 0.95}),
        **wheel_parts.materials(material, reflective),
        "shadow": material("Unlit/Transparent", (0, 0, 0, 1), textures={"_MainTex": {"texture": "textures/shadow.png"}}),
    }


def textures():
    """The car's pictures by path."""
    pictures = {"textures/shadow.png": coverage_png(64, 64, shadow_coverage(64), (0, 0, 0))}
    for name, lights in REFLECTIONS.items():
        pictures["textures/%s.png" % name] = studio_picture(128, 64, lights)
    return pictures


def put(folder, path, data):
    file = folder / path
    file.parent.mkdir(parents=True, exist_ok=True)
    file.write_bytes(data if isinstance(data, bytes) else (json.dumps(data, indent=1) + "\n").encode("utf-8"))


def write(folder, style=STYLES[0]):
    style = body.STYLES_DATA[style]
    lower = body.Lower(style)
    cut = body.body_meshes(style, MeshBuilder, WHEEL_RADIUS)
    floor = style.bottom[len(style.bottom) // 2][1] + 0.05
    belt = body.smooth(style.top)(0.5)
    wheel_point = MeshBuilder().submesh()
    wheel_point.cylinder_x(0.05, -0.025, 0.025)
    meshes = {
        **{name: cut[name] for name in ("body_shell", "hood", "roof", "glass", "windscreen", "side_glass",
                                        "headlamps", "taillamps", "headlamp_shell_l", "headlamp_shell_r",
                                        "door_fl", "door_fr", "door_rl", "door_rr")},
        "door_trim": cut["trim"], "chrome": cut["chrome"], "handles": handles_mesh(style, lower),
        "mirror_left": mirror_mesh(style, -1), "mirror_right": mirror_mesh(style, 1),
        "seats_front": seats_mesh(style.doors[1] + 0.35, floor), "seats_rear": seats_mesh(style.doors[1] - 0.6, floor),
        "dashboard": box_mesh(((0, belt - 0.1, style.screen_base - 0.4), (style.width - 0.45, 0.18, 0.35))),
        "steering_wheel": steering_wheel_mesh(),
        "shell": body.collision_mesh(style, MeshBuilder),
        "shadow": shadow_mesh(style.width + 0.4, style.length + 0.4), "wheelshadow": shadow_mesh(0.4, 0.8),
        "wheelpoint": wheel_point,
        **wheel_parts.meshes(MeshBuilder),
        **kit_parts.factory_meshes(style, MeshBuilder),
    }

    def group(name, *parts):
        return node(name, children=[node(part, mesh, [mat]) for part, mesh, mat in parts])

    doors = ("door_fl", "door_fr", "door_rl", "door_rr")
    car_body = node("Body", children=[
        group("body", ("body_shell", "body_shell", "paint")),
        group("hood", ("hood_front", "hood", "paint")),
        group("roof", ("roof_top", "roof", "paint")),
        group("door", *[(part, part, "paint") for part in doors], ("door_trim", "door_trim", "trim")),
        group("trim", ("trim_chrome", "chrome", "chrome"), ("trim_handles", "handles", "chrome")),
        group("mirror", ("mirror_left", "mirror_left", "paint"), ("mirror_right", "mirror_right", "paint")),
        group("glass", ("glass_cabin", "glass", "glass")),
        group("13", ("13_1", "windscreen", "glass"), ("13_2", "side_glass", "glass")),
        group("lamp", ("lamp_head", "headlamps", "headlamp"), ("lamp_tail", "taillamps", "taillamp")),
        group("50", ("50_10", "headlamp_shell_l", "chrome")),
        group("51", ("51_10", "headlamp_shell_r", "chrome")),
        group("seat", ("seat_front", "seats_front", "seat"), ("seat_rear", "seats_rear", "seat")),
        group("dash", ("dash_board", "dashboard", "trim")),
        node("steer", children=[node("steer_wheel", "steering_wheel", ["trim"],
                                     position=(-0.38, belt + 0.02, style.screen_base - 0.5))]),
    ] + kit_parts.factory_groups(node) + wheel_parts.reference_parts(TRACK_X, style.front_axle, style.rear_axle, 2 * WHEEL_RADIUS + 0.04))
    templates = {
        "body": car_body,
        "shell": node("Shell", "shell", ["paint"]),
        "wheelpoint": node("WheelPoint", children=wheel_points(style)),
        **wheel_parts.templates(),
    }
    for n in range(1, 5):
        templates["shadow_%d" % n] = node("Shadow%d" % n, "shadow" if n <= 2 else "wheelshadow", ["shadow"])

    for name, mesh in meshes.items():
        put(folder, "models/%s.gltf" % name, mesh.gltf())
    for name, document in car_materials().items():
        put(folder, "materials/%s.mat" % name, document)
    for name, document in templates.items():
        put(folder, "templates/%s.prefab.json" % name, document)
    for path, data in {**textures(), **kit_parts.cookies(png_bytes)}.items():
        put(folder, path, data)


if __name__ == "__main__":
    if len(sys.argv) not in (2, 3) or sys.argv[2:] and sys.argv[2] not in STYLES:
        sys.exit("usage: generate_car.py OUT_FOLDER [%s]" % "|".join(STYLES))
    write(pathlib.Path(sys.argv[1]), *sys.argv[2:])

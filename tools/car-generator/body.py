"""The generated car's body: a lower body lofted from side, plan and section curves, and a cabin over
it, both cut along their grid lines into the panels the car's parts name, with thin dark gaps
between panels, wheel arches turned in round the tyres, lamps, grille, glass and its frames.

A style is a set of curves; the same lofting makes each. Lengths in metres, in the engine's space:
y up, the car's front towards +z, its right towards +x. Standard library only.
"""

import bisect
import functools
import math
from dataclasses import dataclass

GAP = 0.004  # the width of a shut line between two panels


def smooth(points):
    """A function through (t, value) points (t rising): cubic Hermite with tangents that keep the
    curve from overshooting between the points."""
    ts = [t for t, _ in points]
    vs = [v for _, v in points]
    slopes = [(vs[i + 1] - vs[i]) / (ts[i + 1] - ts[i]) for i in range(len(ts) - 1)]
    tangents = [slopes[0]] + [0.0 if a * b <= 0 else 2 / (1 / a + 1 / b) for a, b in zip(slopes, slopes[1:])] + [slopes[-1]]

    def value(t):
        if t <= ts[0]:
            return vs[0]
        if t >= ts[-1]:
            return vs[-1]
        i = max(k for k in range(len(ts) - 1) if ts[k] <= t)
        h = ts[i + 1] - ts[i]
        s = (t - ts[i]) / h
        h00, h10, h01, h11 = 2 * s ** 3 - 3 * s ** 2 + 1, s ** 3 - 2 * s ** 2 + s, -2 * s ** 3 + 3 * s ** 2, s ** 3 - s ** 2
        return h00 * vs[i] + h10 * h * tangents[i] + h01 * vs[i + 1] + h11 * h * tangents[i + 1]

    return value


@dataclass(frozen=True)
class Style:
    """A body style. z runs from the tail (-length / 2) to the nose (+length / 2)."""
    name: str
    length: float
    width: float
    front_axle: float
    rear_axle: float
    top: tuple  # the lower body's top line (bonnet, belt, boot) as (z, y)
    bottom: tuple  # the lower body's underside as (z, y)
    screen_base: float  # z where the windscreen meets the bonnet
    screen_top: float  # z where it meets the roof
    roof_end: float  # z where the roof meets the rear glass
    rear_base: float  # z where the rear glass meets the boot or the tail
    roof: float  # roof height
    bumper_front: float  # z of the front bumper's rear edge
    bumper_rear: float
    doors: tuple  # the doors' edges along z: (front door front, B pillar, rear door rear)

    def half_width(self, z):
        """The plan: full width amidships, rounded to the nose and the tail."""
        half = self.length / 2
        t = min(1.0, abs(z) / half)
        power = 5.0 if z > 0 else 6.0
        return self.width / 2 * (1 - t ** power) ** (1 / power) if t < 1 else 0.0


STYLES_DATA = {
    "saloon": Style(
        "saloon", 4.7, 1.82, 1.35, -1.35,
        top=((-2.35, 0.72), (-2.25, 0.9), (-2.0, 0.97), (-1.5, 0.98), (0.0, 0.93), (1.0, 0.88), (2.0, 0.77), (2.3, 0.66), (2.35, 0.6)),
        bottom=((-2.35, 0.42), (-2.15, 0.26), (-1.8, 0.2), (1.8, 0.2), (2.15, 0.26), (2.35, 0.4)),
        screen_base=0.98, screen_top=0.1, roof_end=-0.95, rear_base=-1.62, roof=1.44,
        bumper_front=1.95, bumper_rear=-1.95, doors=(0.92, -0.12, -1.05)),
    "coupe": Style(
        "coupe", 4.55, 1.84, 1.38, -1.32,
        top=((-2.275, 0.74), (-2.17, 0.9), (-1.9, 0.95), (-1.4, 0.95), (0.0, 0.9), (1.0, 0.83), (1.95, 0.73), (2.23, 0.62), (2.275, 0.56)),
        bottom=((-2.275, 0.42), (-2.1, 0.24), (-1.7, 0.17), (1.7, 0.17), (2.1, 0.24), (2.275, 0.38)),
        screen_base=0.86, screen_top=-0.12, roof_end=-0.72, rear_base=-1.82, roof=1.33,
        bumper_front=1.9, bumper_rear=-1.9, doors=(0.8, -0.22, -0.98)),
    "suv": Style(
        "suv", 4.65, 1.9, 1.45, -1.52,
        top=((-2.325, 0.9), (-2.3, 1.08), (-2.1, 1.12), (0.0, 1.11), (1.2, 1.09), (2.0, 1.05), (2.25, 0.97), (2.325, 0.86)),
        bottom=((-2.325, 0.6), (-2.15, 0.44), (-1.8, 0.38), (1.8, 0.38), (2.15, 0.44), (2.325, 0.58)),
        screen_base=1.12, screen_top=0.4, roof_end=-2.08, rear_base=-2.28, roof=1.65,
        bumper_front=1.98, bumper_rear=-2.0, doors=(1.02, 0.0, -1.06)),
}
STYLES = ("saloon", "coupe", "suv")

# Around the lower body's section, per side: the angle from the bottom (-90°) over the side to the top
# centre (90°), with the panel lines at fixed angles.
SILL_LINE = -38.0  # doors and bumpers end below here
SHOULDER = 42.0  # bonnet, boot and doors meet the wings and the body side here
BUMPER_TOP = 18.0
ANGLE_LINES = (SILL_LINE, SHOULDER, BUMPER_TOP)


def _angles(lines, step):
    """Section angles from -90 to 90 every `step` degrees, with each panel line split by a gap."""
    angles = set(round(-90 + step * i, 4) for i in range(int(180 / step) + 1))
    for line in lines:
        angles.update((line - 0.35, line + 0.35))
    return sorted(angles)


def _stations(style, lines, step):
    """Stations along z from tail to nose every `step`, with each panel line split by a gap."""
    half = style.length / 2
    stations = set(round(-half + step * i, 5) for i in range(int(style.length / step) + 1))
    stations.add(half)
    for z in lines:
        stations.update((z - GAP / 2, z + GAP / 2))
    # the nose and the tail close with finer steps
    for k in range(1, 8):
        for end in (-half, half):
            stations.add(end - math.copysign(step * k / 8, end))
    return sorted(stations)


def _section_point(style, top, bottom, z, angle):
    """A point of the lower body's section on the +x side: a superellipse, rounder above the
    middle, with the sides drawn in towards the top."""
    w = style.half_width(z)
    a = math.radians(angle)
    c, s = math.cos(a), math.sin(a)
    middle = bottom(z) + (top(z) - bottom(z)) * 0.45
    if s >= 0:
        y = middle + (top(z) - middle) * s ** 0.55
    else:
        y = middle - (middle - bottom(z)) * (-s) ** 0.4
    x = w * c ** 0.3 * (1 - 0.05 * max(0.0, s))
    return x, y


class Lower:
    """The lower body: wings, doors, sills, bonnet, boot and bumpers."""

    def __init__(self, style, step_z=0.025, step_angle=2.0):
        self.style = style
        self.top, self.bottom = smooth(style.top), smooth(style.bottom)
        self.z_lines = [style.bumper_front, style.bumper_rear, style.screen_base, style.rear_base, *style.doors]
        self.stations = _stations(style, self.z_lines, step_z)
        self.angles = _angles(ANGLE_LINES, step_angle)
        self._station_index = {z: i for i, z in enumerate(self.stations)}
        self._angle_index = {a: j for j, a in enumerate(self.angles)}
        self.radius = None  # the wheel arches' radius, once cut

    def arches(self, wheel_radius):
        """Cuts the wheel arches round wheels of the radius."""
        self.centre_y, self.radius = wheel_radius, wheel_radius + 0.06
        return self

    def point(self, z, angle, side, arches=True):
        x, y = _section_point(self.style, self.top, self.bottom, z, angle)
        if self.radius and arches:
            x, y, z = self._arch(x, y, z, self._arch_edge(z, angle))
        return side * x, y, z

    @functools.lru_cache(maxsize=None)
    def _arch_of(self, z, angle, side_only=True):
        """The axle whose arch holds the grid point, or None; with `side_only` the underbody within
        the arch's circle is left out (it stays where it is)."""
        x, y = _section_point(self.style, self.top, self.bottom, z, angle)
        if side_only and x <= self.style.half_width(z) - 0.32:
            return None
        return next((axle for axle in (self.style.front_axle, self.style.rear_axle)
                     if math.hypot(z - axle, y - self.centre_y) < self.radius), None)

    def _arch_edge(self, z, angle):
        """The axle of the arch a grid point outside every arch borders (one of its grid neighbours
        lies inside), or None: such points are drawn onto the arch's circle, so that the arch's edge
        follows it instead of stepping along the grid."""
        i, j = self._station_index.get(z), self._angle_index.get(angle)
        if i is None or j is None or self._arch_of(z, angle) is not None:
            return None
        for di, dj in ((-1, 0), (1, 0), (0, -1), (0, 1), (-1, -1), (-1, 1), (1, -1), (1, 1)):
            if 0 <= i + di < len(self.stations) and 0 <= j + dj < len(self.angles):
                axle = self._arch_of(self.stations[i + di], self.angles[j + dj])
                if axle is not None:
                    return axle
        return None

    def _arch(self, x, y, z, edge=None):
        """Points on the side within an arch are pushed onto its circle and turned in under the
        wing, so the body wraps round the tyre; `edge`, the axle of an arch the point borders,
        puts it on that circle without turning it in."""
        w = self.style.half_width(z)
        centre_y = self.centre_y
        for axle in (self.style.front_axle, self.style.rear_axle):
            dz, dy = z - axle, y - centre_y
            d = math.hypot(dz, dy)
            if axle == edge or (d < self.radius and x > w - 0.32):
                depth = max(0.0, self.radius - d)
                if dy >= 0:  # over the axle the arch is round
                    scale = self.radius / max(d, 1e-6)
                    z, y = axle + dz * scale, centre_y + dy * scale
                else:  # under it, straight down to the sill
                    z = axle + math.copysign(math.sqrt(self.radius ** 2 - dy ** 2), dz)
                x = max(w - 0.32, x - depth * 2.5)
        return x, y, z

    def _in_arch(self, z, angle):
        """Whether the grid patch holding (z, angle) is the arch's liner: the point lies within the
        arch's circle (the well behind the arch too), or a corner of the patch is turned in, so that
        the painted patches end at the arch's edge."""
        if self._arch_of(z, angle, side_only=False) is not None:
            return True
        i = min(max(bisect.bisect(self.stations, z) - 1, 0), len(self.stations) - 2)
        j = min(max(bisect.bisect(self.angles, angle) - 1, 0), len(self.angles) - 2)
        return any(self._arch_of(self.stations[i + di], self.angles[j + dj]) is not None for di in (0, 1) for dj in (0, 1))

    def panel(self, z, angle):
        """The part the patch centred at (z, angle) belongs to, "gap" for a shut line between two."""
        if any(abs(z - line) < GAP / 2 for line in self.z_lines):
            owners = {self._solid(z - 0.01, angle), self._solid(z + 0.01, angle)}
        elif any(abs(angle - line) < 0.36 for line in ANGLE_LINES):
            owners = {self._solid(z, angle - 1.0), self._solid(z, angle + 1.0)}
        else:
            return self._solid(z, angle)
        owners.discard("liner")
        return "gap" if len(owners) > 1 else (owners.pop() if owners else "liner")

    def _solid(self, z, angle):
        s = self.style
        if self._in_arch(z, angle):
            return "liner"
        if angle < SILL_LINE:
            return "body"
        x, y = _section_point(s, self.top, self.bottom, z, angle)
        lamp = self._lamp(z, x, y)
        if lamp:
            return lamp
        if z > s.bumper_front and angle < BUMPER_TOP:
            return "grille" if x < s.half_width(z) * 0.42 and y > self.bottom(z) + 0.08 else "bumper_front"
        if z < s.bumper_rear:  # the boot lid (or tailgate) comes down the tail to the bumper
            return "bumper_rear" if angle < BUMPER_TOP else "boot"
        if angle > SHOULDER:
            if z > s.screen_base:
                return "hood"
            return "boot" if z < s.rear_base else "body"
        front, middle, rear = s.doors
        if middle < z < front:
            return "door_f"
        if rear < z < middle:
            return "door_r"
        return "body"

    def _lamp(self, z, x, y):
        s = self.style
        w = s.half_width(z)
        if z > s.length / 2 - 0.38 and self.top(z) - 0.15 < y < self.top(z) - 0.025 and 0.42 * s.width / 2 < x < 0.97 * w:
            return "headlamp"
        if z < -s.length / 2 + 0.3 and self.top(z) - 0.16 < y < self.top(z) - 0.03 and 0.5 * s.width / 2 < x < 0.97 * w:
            return "taillamp"
        return None


class Cabin:
    """The glasshouse over the belt, from the windscreen's base to the rear glass's: its section
    drawn in towards the roof, with the glass, the pillars and the roof cut from it."""

    def __init__(self, style, lower, step_z=0.025, step_angle=2.0):
        self.style, self.lower = style, lower
        s = style
        self.z_lines = [s.screen_top, s.roof_end, s.doors[1]]
        count = max(2, int((s.screen_base - s.rear_base) / step_z))
        self.stations = sorted(set([s.rear_base + (s.screen_base - s.rear_base) * i / count for i in range(count + 1)] +
                                   [z + d for z in self.z_lines for d in (-0.02, 0.02)]))
        self.angles = [step_angle * i for i in range(int(90 / step_angle) + 1)]
        base = lambda z: lower.top(z) - 0.01  # noqa: E731
        self.base = base
        self.roof = smooth(((s.rear_base, base(s.rear_base)), (s.rear_base + (s.roof_end - s.rear_base) * 0.5, s.roof - 0.09 if s.name != "suv" else s.roof - 0.03),
                            (s.roof_end, s.roof - 0.02), ((s.roof_end + s.screen_top) / 2, s.roof), (s.screen_top, s.roof - 0.02),
                            (s.screen_top + (s.screen_base - s.screen_top) * 0.55, base(s.screen_base) + (s.roof - base(s.screen_base)) * 0.38),
                            (s.screen_base, base(s.screen_base))))

    def point(self, z, angle, side):
        s = self.style
        w0 = s.half_width(z) - 0.05
        w1 = w0 * 0.8
        y0 = self.base(z)
        height = max(0.0, self.roof(z) - y0)
        a = math.radians(angle)
        c, sn = math.cos(a), math.sin(a)
        width = w0 - (w0 - w1) * sn ** 0.8
        x = width * c ** 0.35
        y = y0 + height * sn ** 0.6
        return side * x, y, z

    def panel(self, z, angle):
        """The windscreen, the side windows ("side_glass") or the rear "glass", "frame" round them, or "roof"
        for the roof and the pillars."""
        s = self.style
        rail = 68.0  # the roof's edge over the side windows
        if angle < 5.0:
            return "frame"
        if z > s.screen_top or z < s.roof_end:  # the windscreen or the rear glass, framed by their pillars
            width = 9.0 if z < s.roof_end and s.name == "saloon" else 5.0
            pillar = rail - 4.0 - width  # the pillar's top edge meets the roof's
        else:
            if angle > rail - 4.0 or abs(z - s.doors[2]) < 0.05:  # the roof, and a pillar behind the rear door
                return "roof"
            return "frame" if angle > rail - 9.0 or abs(z - s.doors[1]) < 0.05 or abs(z - s.doors[2]) < 0.08 else "side_glass"
        if abs(angle - pillar) < width:
            return "roof"
        if 0 < pillar - angle < width + 4.0:
            return "frame"
        return "windscreen" if z > s.screen_top else "glass"


# Where each cut of the lower body goes: (mesh, offset along the normal). Doors take their side; the
# boot lid and the bumpers are panels of the body shell, with their shut lines.
LOWER_MESHES = {
    "body": ("body_shell", 0.0), "hood": ("hood", 0.0),
    "boot": ("body_shell", 0.0), "bumper_front": ("body_shell", 0.0), "bumper_rear": ("body_shell", 0.0),
    "gap": ("trim", 0.0), "liner": ("trim", 0.0), "grille": ("trim", 0.0),
    "headlamp": ("headlamps", 0.003), "taillamp": ("taillamps", 0.003),
}
LAMP_SHELL_DEPTH = 0.006  # the chrome shell behind a lamp's lens
CABIN_MESHES = {"roof": ("roof", 0.0), "glass": ("glass", 0.0), "windscreen": ("windscreen", 0.0),
                "side_glass": ("side_glass", 0.0), "frame": ("chrome", 0.001)}
SIDES = ((1, "r"), (-1, "l"))


def _cut(rows, classify):
    """The grid's patches (row, column) by their class."""
    cells = {}
    for r in range(len(rows) - 1):
        for c in range(len(rows[r]) - 1):
            cells.setdefault(classify(r, c), []).append((r, c))
    return cells


def body_meshes(style, builder, wheel_radius):
    """Every body mesh of the style by name, each a builder of generate_car's kind."""
    lower = Lower(style).arches(wheel_radius)
    cabin = Cabin(style, lower)
    meshes = {}

    def mesh(name):
        if name not in meshes:
            meshes[name] = builder().submesh()
        return meshes[name]

    for surface, table in ((lower, LOWER_MESHES), (cabin, CABIN_MESHES)):
        z, angles = surface.stations, surface.angles
        for side, letter in SIDES:
            order = angles if side > 0 else angles[::-1]  # so that every normal points out
            rows = [[surface.point(zz, a, side) for a in order] for zz in z]
            # the painted panels take their normals from the body before its arches were cut, so
            # that the points drawn onto an arch's edge leave no streaks in the shading beside it
            uncut = [[surface.point(zz, a, side, arches=False) for a in order] for zz in z] if surface is lower else rows

            def classify(r, c):
                a0, a1 = order[c], order[c + 1]
                return surface.panel((z[r] + z[r + 1]) / 2, (a0 + a1) / 2)

            for kind, cells in _cut(rows, classify).items():
                if kind in ("door_f", "door_r"):
                    name, offset = "door_%s%s" % (kind[-1], letter), 0.0
                else:
                    name, offset = table[kind]
                mesh(name).grid(rows, cells=cells, offset=offset, shape=rows if kind == "liner" else uncut)
                if kind in ("headlamp", "taillamp"):
                    # each head lamp's shell is a part of its own, the tail lamps' are chrome
                    shell = "headlamp_shell_" + letter if kind == "headlamp" else "chrome"
                    mesh(shell).grid(rows, cells=cells, offset=-LAMP_SHELL_DEPTH)
    return meshes


def collision_mesh(style, builder):
    """The body's coarse outer surface, for picking points on it."""
    lower = Lower(style, step_z=0.1, step_angle=10.0)
    cabin = Cabin(style, lower, step_z=0.1, step_angle=10.0)
    mesh = builder().submesh()
    for surface in (lower, cabin):
        for side, _ in SIDES:
            order = surface.angles if side > 0 else surface.angles[::-1]
            mesh.grid([[surface.point(z, a, side) for a in order] for z in surface.stations])
    return mesh

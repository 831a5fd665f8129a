"""The driving demo's road in the showroom (environment 1): the ground "Model/One_Light", whose
"_MainTex", "_Details" and "_BumpMap" the demo scrolls (clear, so that the showroom's floor looks as
it does), and the road strip "Model/baitiao", shown only while the car drives: a band of asphalt
under the car with dashed lines either side, one texture repeat every 2 m of travel (the demo scrolls
0.5 texture units a metre)."""
from raster import png_bytes

HALF_WIDTH, HALF_LENGTH = 2.4, 22.0  # metres across and along the car
METRES_PER_REPEAT = 2.0
ASPHALT, LINE = (0.16, 0.165, 0.17), (0.92, 0.92, 0.9)
LINES = ((0.05, 0.09), (0.91, 0.95))  # across the band, as fractions of its width


def strip_texture(size=64):
    rows = []
    for y in range(size):
        dash = y < size // 2
        row = bytearray()
        for x in range(size):
            u = (x + 0.5) / size
            colour = LINE if dash and any(a <= u <= b for a, b in LINES) else ASPHALT
            row += bytes(round(c * 255) for c in colour) + b"\xff"
        rows.append(bytes(row))
    return png_bytes(size, size, rows)


def add(w, base, model_children, mesh_builder, drawn):
    """Writes the road's meshes, textures and materials under base and appends its objects to the
    children of the scene's "Model"."""
    ground = mesh_builder().submesh()
    ground.face([(-HALF_LENGTH, 0.001, -HALF_LENGTH), (-HALF_LENGTH, 0.001, HALF_LENGTH),
                 (HALF_LENGTH, 0.001, HALF_LENGTH), (HALF_LENGTH, 0.001, -HALF_LENGTH)], (0, 1, 0))
    ground.uvs = [((x + HALF_LENGTH) / METRES_PER_REPEAT, (z + HALF_LENGTH) / METRES_PER_REPEAT)
                  for x, _, z in ground.positions]
    strip = mesh_builder().submesh()
    strip.face([(-HALF_WIDTH, 0.002, -HALF_LENGTH), (-HALF_WIDTH, 0.002, HALF_LENGTH),
                (HALF_WIDTH, 0.002, HALF_LENGTH), (HALF_WIDTH, 0.002, -HALF_LENGTH)], (0, 1, 0))
    strip.uvs = [((x + HALF_WIDTH) / (2 * HALF_WIDTH), (z + HALF_LENGTH) / METRES_PER_REPEAT)
                 for x, _, z in strip.positions]
    w.put(base + "models/road-ground.gltf", ground.gltf())
    w.put(base + "models/road-strip.gltf", strip.gltf())
    w.put(base + "textures/road-clear.png", png_bytes(4, 4, [bytes(16)] * 4))
    w.put(base + "textures/road-strip.png", strip_texture())
    clear = {"texture": "textures/road-clear.png"}
    w.put(base + "materials/road-ground.mat", {"shader": "Unlit/Transparent", "colors": {"_Color": [1, 1, 1, 1]},
                                               "textures": {"_MainTex": clear, "_Details": clear, "_BumpMap": clear}})
    w.put(base + "materials/road-strip.mat", {"shader": "Standard", "colors": {"_Color": [1, 1, 1, 1]},
                                              "textures": {"_MainTex": {"texture": "textures/road-strip.png"}}})
    model_children.append(drawn("One_Light", "road-ground", "road-ground"))
    strip_object = drawn("baitiao", "road-strip", "road-strip")
    strip_object["active"] = False
    model_children.append(strip_object)

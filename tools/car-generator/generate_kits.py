"""Writes one folder per kit of kit_parts.py for the car of a body style, each for the bundler to pack
into a kit bundle.

    python3 generate_kits.py OUT_FOLDER [STYLE]

OUT_FOLDER/<kit code in lower case>/ holds the kit's templates, meshes, material and profile.
Standard library only.
"""

import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import body  # noqa: E402
import generate_car  # noqa: E402
import kit_parts  # noqa: E402


def write(folder, style=body.STYLES[0]):
    for code, *_ in kit_parts.KITS:
        kit = folder / code.lower()
        kit_parts.write_kit(lambda path, data: generate_car.put(kit, path, data), generate_car.node,
                            generate_car.MeshBuilder, body.STYLES_DATA[style], code)


if __name__ == "__main__":
    if len(sys.argv) not in (2, 3) or sys.argv[2:] and sys.argv[2] not in body.STYLES:
        sys.exit("usage: generate_kits.py OUT_FOLDER [%s]" % "|".join(body.STYLES))
    write(pathlib.Path(sys.argv[1]), *sys.argv[2:])

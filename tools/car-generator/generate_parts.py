"""Writes one folder per wheel part product, each for the bundler to pack into a part bundle.

    python3 generate_parts.py OUT_FOLDER

OUT_FOLDER/<part>/ holds the part's template as assets/<part>.prefab.json and the meshes, materials
and textures it names, under models/, materials/ and textures/. A bundle lists its assets by path, so the template
is the bundle's first asset, as the part loading takes it. The parts are those of
wheel_parts.py: the factory rim "rim", the two-piece rim "rim_split", "tyre", "brakedisc", "caliper"
and "nut". Standard library only.
"""

import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import generate_car  # noqa: E402
import wheel_parts  # noqa: E402


def _references(entry, found):
    """The mesh and material paths a template node and its children name."""
    for component in entry.get("components", []):
        if "mesh" in component:
            found.add(component["mesh"])
        found.update(component.get("materials", []))
    for child in entry.get("children", []):
        _references(child, found)
    return found


def write(folder):
    meshes = wheel_parts.meshes(generate_car.MeshBuilder)
    materials = wheel_parts.materials(generate_car.material, generate_car.reflective)
    textures = generate_car.textures()
    for name, template in wheel_parts.templates().items():
        part = folder / name
        generate_car.put(part, "assets/" + name + ".prefab.json", template)
        for path in sorted(_references(template, set())):
            stem = pathlib.PurePosixPath(path).stem
            if path.startswith("models/"):
                generate_car.put(part, path, meshes[stem].gltf())
                continue
            generate_car.put(part, path, materials[stem])
            for slot in materials[stem].get("textures", {}).values():
                generate_car.put(part, slot["texture"], textures[slot["texture"]])


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: generate_parts.py OUT_FOLDER")
    write(pathlib.Path(sys.argv[1]))

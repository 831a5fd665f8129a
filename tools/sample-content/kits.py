"""The sample cars' body kits, optional parts and lamps: the kit bundle folders of each body style,
the series' catalogue kits, and the kits, options and light settings in every model's profile.
Called by generate.py once its catalogue and bundle folders are written. Standard library only.
"""

import json
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "car-generator"))
import body  # noqa: E402
import generate_car  # noqa: E402
import kit_parts  # noqa: E402

NAMES = {"KitSport": "运动套件", "KitTrack": "赛道套件", "OptRoofBox": "车顶行李箱", "OptSpoiler": "鸭尾扰流板",
         "OptTips": "双出排气尾嘴", "LampHalo": "光环大灯"}
BODY_KITS = [code for code, _, _, optional in kit_parts.KITS if not optional]
OPTIONALS = [{"Id": "rack_roof", "Name": "车顶箱", "Brands": ["None", "OptRoofBox"], "SubOptionals": ""},
             {"Id": kit_parts.WING, "Name": "尾翼", "Brands": ["Original", "OptSpoiler"], "SubOptionals": ""},
             {"Id": "exhaust_tip", "Name": "排气尾嘴", "Brands": ["None", "OptTips"], "SubOptionals": ""}]
# Palette indices of "Config/lightcolors": white, warm white, amber; red, magenta.
LIGHTS = [{"Id": "lamp_head", "Name": "大灯", "DefaultColor": 0, "Colors": [0, 1, 3], "BagCookie": True,
           "Cookie": "head.png", "Open": False},
          {"Id": "lamp_tail", "Name": "尾灯", "DefaultColor": 5, "Colors": [5, 6], "BagCookie": True,
           "Cookie": "tail", "Open": False}]
# The light parts the lighting screen lists, with the lamps each offers.
LIGHT_OPTIONALS = [{"Id": "lamp_head", "Name": "大灯", "Brands": ["Original"] + [k[0] for k in kit_parts.LAMP_KITS],
                    "SubOptionals": ""},
                   {"Id": "lamp_tail", "Name": "尾灯", "Brands": ["Original", "None"], "SubOptionals": ""}]


def _bundle(code, style):
    return "kit-%s-%s" % (code.lower(), style)


def _update(file, change):
    data = json.loads(file.read_text(encoding="utf-8"))
    change(data)
    file.write_text(json.dumps(data, ensure_ascii=False, indent=1) + "\n", encoding="utf-8")


# The light kits' makers: (logo picture name, maker name, code, logo colour) by kit code.
LAMP_BRANDS = {"LampHalo": ("lamp-brand-halo", "光环", "Halo", (0.35, 0.7, 1.0))}


def add(out, series_styles, draw):
    """series_styles(styles): (series id, body style) of every car series; draw(kind, name, width,
    height, **job): the address under assets/ of a picture for picture-renderer to draw."""
    logos = {code: "{server}assets/" + draw("logos", picture, 256, 256, name=name, code=maker, colour=list(colour))
             for code, (picture, name, maker, colour) in LAMP_BRANDS.items()}
    series_styles = series_styles(generate_car.STYLES)
    sources = out / "bundle-sources"
    for style in sorted({style for _, style in series_styles}):
        for code, *_ in kit_parts.KITS:
            folder = sources / _bundle(code, style)
            kit_parts.write_kit(lambda path, data, f=folder: generate_car.put(f, path, data), generate_car.node,
                                generate_car.MeshBuilder, body.STYLES_DATA[style], code)
        lamps = body.body_meshes(body.STYLES_DATA[style], generate_car.MeshBuilder, generate_car.WHEEL_RADIUS)
        for code, _, mesh, *_ in kit_parts.LAMP_KITS:
            folder = sources / _bundle(code, style)
            kit_parts.write_lamp_kit(lambda path, data, f=folder: generate_car.put(f, path, data), generate_car.node,
                                     lamps[mesh], code)
    for series_id, style in series_styles:
        kits = [{"Id": series_id * 10 + n + 1, "Name": NAMES[code], "Code": code, "Thumb": "", "Pictures": [],
                 "Brand": logos.get(code, ""), "Bundle": "bundles/%s.bundle" % _bundle(code, style), "Details": [], "KitItems": []}
                for n, (code, *_) in enumerate(kit_parts.KITS + kit_parts.LAMP_KITS)]
        for path in ("Api/CarTypeResource/GetContent", "Api/CarTypeResource/GetResource"):
            _update(out / "api" / ("%s/%d.json" % (path, series_id)), lambda content: content.update(CarKits=kits))
    # The kit materials among the shared paints, as "_" + the value a kit profile gives a part.
    for code, colour in kit_parts.KIT_MATERIALS.items():
        generate_car.put(sources / "base-assets", "paints/_%s.mat" % code.lower(),
                         {"shader": "CarPaint", "colors": {"_Color": list(colour)},
                          "floats": {"_Metallic": 0.3, "_Glossiness": 0.9 if code == "GlossBlack" else 0.5}})
    for profile in sorted(sources.glob("profile-*/*.asset.json")):
        _update(profile, lambda p: p.update(Kits=[{"Name": code} for code in BODY_KITS], Optionals=OPTIONALS,
                                            Lights=LIGHTS, LightOptionals=LIGHT_OPTIONALS))

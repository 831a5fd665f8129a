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
         "OptTips": "双出排气尾嘴"}
BODY_KITS = [code for code, _, _, optional in kit_parts.KITS if not optional]
OPTIONALS = [{"Id": "rack_roof", "Name": "车顶箱", "Brands": ["None", "OptRoofBox"], "SubOptionals": ""},
             {"Id": kit_parts.WING, "Name": "尾翼", "Brands": ["Original", "OptSpoiler"], "SubOptionals": ""},
             {"Id": "exhaust_tip", "Name": "排气尾嘴", "Brands": ["None", "OptTips"], "SubOptionals": ""}]
# Palette indices of "Config/lightcolors": white, warm white, amber; red, magenta.
LIGHTS = [{"Id": "lamp_head", "Name": "大灯", "DefaultColor": 0, "Colors": [0, 1, 3], "BagCookie": True,
           "Cookie": "head.png", "Open": False},
          {"Id": "lamp_tail", "Name": "尾灯", "DefaultColor": 5, "Colors": [5, 6], "BagCookie": True,
           "Cookie": "tail", "Open": False}]


def _bundle(code, style):
    return "kit-%s-%s" % (code.lower(), style)


def _update(file, change):
    data = json.loads(file.read_text(encoding="utf-8"))
    change(data)
    file.write_text(json.dumps(data, ensure_ascii=False, indent=1) + "\n", encoding="utf-8")


def add(out, series_styles):
    """series_styles(styles): (series id, body style) of every car series."""
    series_styles = series_styles(generate_car.STYLES)
    sources = out / "bundle-sources"
    for style in sorted({style for _, style in series_styles}):
        for code, *_ in kit_parts.KITS:
            folder = sources / _bundle(code, style)
            kit_parts.write_kit(lambda path, data, f=folder: generate_car.put(f, path, data), generate_car.node,
                                generate_car.MeshBuilder, body.STYLES_DATA[style], code)
    for series_id, style in series_styles:
        kits = [{"Id": series_id * 10 + n + 1, "Name": NAMES[code], "Code": code, "Thumb": "", "Pictures": [],
                 "Brand": "", "Bundle": "bundles/%s.bundle" % _bundle(code, style), "Details": [], "KitItems": []}
                for n, (code, *_) in enumerate(kit_parts.KITS)]
        for path in ("Api/CarTypeResource/GetContent", "Api/CarTypeResource/GetResource"):
            _update(out / "api" / ("%s/%d.json" % (path, series_id)), lambda content: content.update(CarKits=kits))
    # The kit materials among the shared paints, as "_" + the value a kit profile gives a part.
    for code, colour in kit_parts.KIT_MATERIALS.items():
        generate_car.put(sources / "base-assets", "paints/_%s.mat" % code.lower(),
                         {"shader": "CarPaint", "colors": {"_Color": list(colour)},
                          "floats": {"_Metallic": 0.3, "_Glossiness": 0.9 if code == "GlossBlack" else 0.5}})
    for profile in sorted(sources.glob("profile-*/*.asset.json")):
        _update(profile, lambda p: p.update(Kits=[{"Name": code} for code in BODY_KITS], Optionals=OPTIONALS,
                                            Lights=LIGHTS))

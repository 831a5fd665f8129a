"""The sample brake and suspension catalogues: brake discs sold in two diameter ranges, calipers of two fits
(both axles, rear axle only) with colour swatches, two suspension products, and the brake colour materials
of the base-assets bundle.

The first disc and caliper stay the models' factory parts. The others reuse the generated parts in their
own finish, so that their pictures (drawn from the packed bundles by picture-renderer) and the car tell them
apart. A caliper's name carries its fit before the first "_": axle code/minimum rim/minimum disc/maximum
disc/D value. Called from generate.py once the part bundle folders exist.
"""

import json
import shutil

CALIPER_SERIES, DISC_SERIES = 902, 903
# Part copies with another finish: (new part, source part, material file, colour).
FINISHES = [("caliper-gold", "caliper", "caliper.mat", [0.85, 0.62, 0.12, 1]),
            ("caliper-black", "caliper", "caliper.mat", [0.08, 0.08, 0.09, 1]),
            ("brakedisc-drilled", "brakedisc", "disc.mat", [0.30, 0.30, 0.33, 1]),
            ("brakedisc-carbon", "brakedisc", "disc.mat", [0.12, 0.12, 0.13, 1])]
# (id, name, part, colours (id, code, name, colour)): the first is the models' factory caliper.
CALIPERS = [
    (90201, "0/17/300/400/15_原厂卡钳", "caliper", []),
    (90202, "0/18/330/380/20_赛驰 六活塞", "caliper-gold",
     [(1, "paoguang", "赛道红", "D0202AFF"), (2, "yaguang", "哑光金", "C89B28FF"), (3, "paoguang", "曜石黑", "18181BFF")]),
    (90203, "2/18/340/380/20_赛驰 后轴单活塞", "caliper-black",
     [(1, "yaguang", "哑光黑", "202024FF"), (2, "paoguang", "赛道红", "D0202AFF")]),
]
# (id, name, part, items (size in inches, width)): item sizes map to diameters 300 + 10 mm an inch above 14,
# widths to thicknesses 19 + 2 mm a unit above 5.
DISCS = [
    (90301, "原厂刹车盘", "brakedisc", [(18, 8)]),
    (90302, "赛驰 打孔盘", "brakedisc-drilled", [(18, 7), (18, 8), (19, 8)]),
    (90303, "赛驰 碳陶盘", "brakedisc-carbon", [(21, 9), (22, 9), (22, 10)]),
]
BRAND = (93, "赛驰", "Saichi", (0.80, 0.15, 0.12))
# (id, name, logo colour, ride height, lowest, highest) in cm.
SHOCKS = [(1, "赛驰 绞牙避震", (0.80, 0.15, 0.12), -3.0, -6.0, 2.0),
          (2, "岚悬 气动避震", (0.20, 0.50, 0.80), 0.0, -8.0, 4.0)]
# The rim-kind materials the brake colour panel's drum offers beside yaguang and paoguang: metallic, smoothness.
MATERIALS = [("gaoguang", 0.3, 0.9), ("gaoguangjinshu", 0.8, 0.85), ("tangguo", 0.5, 0.95), ("bianselong", 0.7, 0.8)]


def _finishes(sources):
    for part, source, material, colour in FINISHES:
        folder = sources / ("part-" + part)
        shutil.copytree(sources / ("part-" + source), folder)
        mat = folder / "materials" / material
        data = json.loads(mat.read_text(encoding="utf-8"))
        data["colors"]["_Color"] = colour
        mat.write_text(json.dumps(data, indent=1) + "\n", encoding="utf-8")


def _details(name, thumb):
    return [{"Title": name, "Type": 2, "Thumb": thumb, "Content": thumb},
            {"Title": "参数", "Type": 1, "Thumb": "", "Content": name.split("_")[-1] + "：赛道级制动，耐高温。"}]


def _product(w, pid, name, part, items, colours):
    thumb = "{server}assets/" + w.part(part)
    return {"Id": pid, "Name": name, "Thumb": thumb, "BrandThumb": "", "Choice": True,
            "Bundle": "bundles/part-%s.bundle" % part, "Style": 0,
            "Items": [{"Id": pid * 10 + i, "Name": '%d"' % size, "Thumb": "", "Price": 1800.0 + 600 * i, "Size": size,
                       "Width": width, "Details": []} for i, (size, width) in enumerate(items)],
            "Colors": [{"Id": pid * 10 + c, "Code": code, "Name": cname, "ColorValue": value, "Price": 300.0}
                       for c, code, cname, value in colours],
            "Details": _details(name, thumb)}


def _lists(w, series_id, products):
    brand_id, name, code, colour = BRAND
    logo = "{server}assets/" + w.draw("logos", "brand-logo-%d" % brand_id, 256, 256, name=name, code=code,
                                      colour=list(colour))
    brands = [{"Id": brand_id, "Name": name, "Thumb": logo, "Products": products}]
    for path in ("Api/ProductResource/GetContent", "Api/ProductResource/GetProducts"):
        w.api("%s/%d" % (path, series_id), brands)


def _shocks(w):
    shocks = []
    for sid, name, colour, height, lowest, highest in SHOCKS:
        logo = "{server}assets/" + w.draw("logos", "shock-logo-%d" % sid, 256, 256, name=name.split()[0],
                                          code="SHOCK %d" % sid, colour=list(colour))
        shocks.append({"Id": sid, "Brand": logo, "Height": height, "MinHeight": lowest, "MaxHeight": highest,
                       "Name": name, "Thumb": logo, "Price": 6800.0 * sid,
                       "Details": [{"Title": name, "Type": 1, "Thumb": "",
                                    "Content": "%s：车身高度 %g 至 %g 厘米可调。" % (name, lowest, highest)}]})
    generic = w.out / "api" / "Api" / "GenericResource" / "GetGenericContent.json"
    content = json.loads(generic.read_text(encoding="utf-8"))
    content["Shocks"] = shocks
    w.put("api/Api/GenericResource/GetGenericContent.json", content)


def write(w):
    _finishes(w.out / "bundle-sources")
    for code, metallic, smoothness in MATERIALS:
        w.put("bundle-sources/base-assets/rims/%s.mat" % code,
              {"shader": "Standard", "colors": {"_Color": [1, 1, 1, 1]},
               "floats": {"_Metallic": metallic, "_Glossiness": smoothness}})
    _lists(w, CALIPER_SERIES, [_product(w, pid, name, part, [], colours) for pid, name, part, colours in CALIPERS])
    _lists(w, DISC_SERIES, [_product(w, pid, name, part, items, []) for pid, name, part, items in DISCS])
    _shocks(w)

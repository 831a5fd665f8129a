"""The sample body-wrap films, window films and lamp-shell films: two wrap-film brands with a matt
and a colour-shift kind, a window-film brand with three tints of its clear kind and a frosted kind,
and a lamp-shell film brand; their kind names in the web configuration and their glass and
lamp-shell materials in the base-assets bundle. Called by generate.py once the generic content, the
configuration and the base-assets folder are written. Standard library only.
"""

import json

# Wrap-film brands: id, name, logo colours (top, bottom), kinds: code -> [(id, name, colour text, price)].
WRAP_BRANDS = [
    (11, "锐膜", ((0.85, 0.25, 0.2), (0.35, 0.08, 0.06)), {
        "yaguang": [(1101, "哑光石墨灰", "#4A4E55", 6800.0), (1102, "哑光军绿", "#4B5B3A", 6800.0),
                    (1103, "哑光沙漠黄", "#C8A869", 7200.0)],
        "bianselong": [(1111, "幻彩紫蓝", "#5A2D91#1E6FD9", 9800.0), (1112, "幻彩翠金", "#1E8C64#D9B21E", 9800.0)],
    }),
    (12, "曜石膜", ((0.2, 0.45, 0.85), (0.05, 0.12, 0.3)), {
        "yaguang": [(1201, "哑光珍珠白", "#E8E6E0", 7600.0), (1202, "哑光午夜蓝", "#1C2A4A", 7600.0)],
        "gaoguangjinshu": [(1211, "金属香槟", "#B89A6A", 8800.0), (1212, "金属钛灰", "#7A7F86", 8800.0)],
    }),
]
PAINT_KIND_NAMES = {"yaguang": "哑光膜", "bianselong": "变色膜", "gaoguangjinshu": "金属膜"}

# Glass film brands: the window films, then the lamp-shell films ("LampShell_" names).
GLASS_BRANDS = [
    (21, "晶透隔热膜", ((0.3, 0.6, 0.7), (0.08, 0.2, 0.25)), {
        "liangguang": [(2101, "浅茶 70%", "#3A2A1AB3", 1800.0), (2102, "深灰 35%", "#202428D9", 2200.0),
                       (2103, "冰蓝 50%", "#2F5F9A99", 2600.0)],
        "mosha": [(2111, "磨砂白", "#E6E8EACC", 2400.0)],
    }),
    (31, "LampShell_熏黑膜", ((0.3, 0.3, 0.32), (0.05, 0.05, 0.06)), {
        "yanxun": [(3101, "浅熏", "#20202266", 900.0), (3102, "深熏", "#101012B3", 1100.0)],
        "liangguang": [(3111, "琥珀", "#D98A1E80", 1000.0)],
    }),
]
GLASS_KIND_NAMES = {"liangguang": "亮光膜", "mosha": "磨砂膜", "yanxun": "熏黑膜"}

# The base assets' glass and lamp-shell materials: kind folder, code, colour (alpha = the material's transparency).
MATERIALS = [
    ("glass", "liangguang", (1, 1, 1, 0.55)), ("glass", "mosha", (1, 1, 1, 0.85)),
    ("lampshell", "liangguang", (1, 1, 1, 0.45)), ("lampshell", "mosha", (1, 1, 1, 0.8)),
    ("lampshell", "yanxun", (1, 1, 1, 0.65)),
]


def _brand(w, brand_id, name, logo, kinds, key):
    thumb = w.pic("film-brand-%d" % brand_id, 320, 200, logo[0], logo[1], (1, 1, 1))
    return {"Id": brand_id, "Name": name, "Thumb": "{server}assets/" + thumb,
            "Materials": [{"Code": code, key: [{"Id": i, "Name": n, "Color": c, "Price": p,
                                                "Details": [{"Title": n, "Type": 2, "Thumb": "{server}assets/" + thumb,
                                                             "Content": "{server}assets/" + thumb}]}
                                               for i, n, c, p in films]}
                          for code, films in kinds.items()]}


def _edit(w, endpoint, change):
    path = w.out / ("api/%s.json" % endpoint)
    data = json.loads(path.read_text(encoding="utf-8"))
    change(data)
    w.api(endpoint, data)


def add(w):
    def content(data):
        # the film brands lead the row, before the factory paints
        data["CarPaints"] = [_brand(w, i, n, logo, kinds, "Paints") for i, n, logo, kinds in WRAP_BRANDS] + data["CarPaints"]
        data["GlassFilms"] = [_brand(w, i, n, logo, kinds, "Films") for i, n, logo, kinds in GLASS_BRANDS]

    def config(data):
        for key, names in (("PaintMaterials", PAINT_KIND_NAMES), ("GlassFilmMaterials", GLASS_KIND_NAMES)):
            data[key] = [m for m in data[key] if m["Code"] not in names] + [
                {"Id": 100 + n, "Name": name, "Code": code} for n, (code, name) in enumerate(names.items())]

    _edit(w, "Api/GenericResource/GetGenericContent", content)
    _edit(w, "Api/Config/GetConfig", config)
    for folder, code, colour in MATERIALS:
        w.put("bundle-sources/base-assets/%s/%s.mat" % (folder, code),
              {"shader": "Transparent", "colors": {"_Color": list(colour)}, "floats": {"_Glossiness": 0.9}})

"""Writes the sample content folder that tools/devserver serves.

    python3 generate.py OUT_FOLDER

OUT_FOLDER/api/<endpoint path>.json     reply data, "{server}" standing for the server's address
OUT_FOLDER/assets/pictures/...          thumbnails, start-up pages, adverts, decals
OUT_FOLDER/pictures.json                the pictures tools/picture-renderer draws from the packed bundles:
                                        the cars, the part products and the brand logos
OUT_FOLDER/assets/pages/...             the agreement and privacy pages
OUT_FOLDER/bundle-sources/<name>/       folders for sample-bundles to pack into assets/bundles/<name>.bundle:
                                        one series bundle per car series (the car generator's car),
                                        one profile bundle per model, the wheel part bundles,
                                        the base-assets bundle and the environment scenes (showroom,
                                        cover and AR)
Deterministic: the same files on every run. Standard library only.
"""

import json
import math
import pathlib
import shutil
import subprocess
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "ui-assets"))
from raster import png_bytes  # noqa: E402
import exhausts  # noqa: E402
import factory  # noqa: E402
import films  # noqa: E402
import kits  # noqa: E402
import road  # noqa: E402
import rim_addons  # noqa: E402
import public_plans  # noqa: E402
import spray_plans  # noqa: E402
import tutorials  # noqa: E402
import voting  # noqa: E402
import wheel_products  # noqa: E402
import brake_products  # noqa: E402

from decals import categories as decal_catalogue, materials as decal_materials  # noqa: E402
from tyre_lettering import categories as lettering_catalogue  # noqa: E402

STAMP = "20261201000000"

# Three brands, a few series and styles each: (brand id, name, code, colour, [(series id, name, code, [style names])]).
BRANDS = [
    (1, "岚驰", "Lanchi", (0.80, 0.12, 0.10), [(101, "岚驰 GT", "LCGT", ["GT 运动版", "GT 旗舰版"]),
                                               (102, "岚驰 S", "LCS", ["S 标准版", "S 豪华版", "S 性能版"])]),
    (2, "北辰", "Beichen", (0.10, 0.35, 0.80), [(201, "北辰 X5", "BCX5", ["X5 两驱版", "X5 四驱版"]),
                                                (202, "北辰 R", "BCR", ["R 赛道版", "R 街道版"])]),
    (3, "云岫", "Yunxiu", (0.15, 0.60, 0.35), [(301, "云岫 E", "YXE", ["E 长续航版", "E 双电机版"]),
                                               (302, "云岫 Coupe", "YXC", ["Coupe 标准版"]),
                                               (303, "云岫 Tour", "YXT", ["Tour 五座版", "Tour 七座版"])]),
]
# The catalogue series of the "Other" brand: product families listed for every car.
CATALOGUES = [(901, "轮胎", "Tire"), (902, "卡钳", "Caliper"), (903, "刹车盘", "BrakeDisc"), (904, "护边", "ProtectEdge"),
              (905, "螺母", "Nut"), (906, "教程", "Tutorial"), (907, "通用件", "UniversalParts")]


def picture(width, height, top, bottom, mark=None):
    """A vertical gradient with an optional light disc in the middle: a readable placeholder picture."""
    rows = []
    cx, cy, radius = width / 2, height / 2, min(width, height) * 0.3
    for y in range(height):
        t = y / max(1, height - 1)
        base = [top[i] * (1 - t) + bottom[i] * t for i in range(3)]
        row = bytearray()
        for x in range(width):
            c = base
            if mark is not None:
                d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
                a = max(0.0, min(1.0, radius - d + 0.5)) * 0.85
                c = [c[i] * (1 - a) + mark[i] * a for i in range(3)]
            row += bytes(round(max(0.0, min(1.0, v)) * 255) for v in c) + b"\xff"
        rows.append(bytes(row))
    return png_bytes(width, height, rows)


def darker(colour, k=0.45):
    return tuple(c * k for c in colour)


# The views of the catalogue's car pictures: (yaw from the car's front, elevation), in degrees.
FRONT_THREE_QUARTER, SIDE, REAR_THREE_QUARTER = (-35, 10), (-90, 4), (-145, 10)


class Writer:
    def __init__(self, out):
        self.out = out
        self.drawn = {"cars": [], "parts": [], "logos": []}
        self.parts = {}  # the part bundles' pictures, drawn once each

    def put(self, path, data):
        file = self.out / path
        file.parent.mkdir(parents=True, exist_ok=True)
        if isinstance(data, (bytes, str)):
            file.write_bytes(data if isinstance(data, bytes) else data.encode("utf-8"))
        else:
            file.write_text(json.dumps(data, ensure_ascii=False, indent=1) + "\n", encoding="utf-8")

    def api(self, path, data):
        self.put("api/%s.json" % path, data)

    def pic(self, name, width, height, top, bottom, mark=None):
        self.put("assets/pictures/%s.png" % name, picture(width, height, top, bottom, mark))
        return "pictures/%s.png" % name

    def draw(self, kind, picture_name, width, height, **job):
        """A picture for picture-renderer to draw; its address under assets/."""
        self.drawn[kind].append(dict(file="assets/pictures/%s.png" % picture_name, width=width, height=height, **job))
        return "pictures/%s.png" % picture_name

    def part(self, folder):
        """The picture of the part bundle "part-" + folder."""
        if folder not in self.parts:
            self.parts[folder] = self.draw("parts", "part-" + folder, 256, 256, bundle="part-" + folder)
        return self.parts[folder]

    def car(self, name, width, height, style, view, margin=0.72, raise_=0.0, **where):
        """The style's car in its factory colour; view is (yaw from the front, elevation) in degrees, margin the
        bounding sphere's size against the picture (a car's sphere is much taller than the car), raise_ how far
        above the middle it sits, in radii; where may name an environment bundle to stand in and a part to frame."""
        return self.draw("cars", name, width, height, series="series-%d" % (style["Id"] // 10), profile="profile-%d" % style["Id"],
                         code=style["Code"], colour=style["Colour"], view=list(view), margin=margin, **{"raise": raise_}, **where)


def detail(title, content):
    return {"Title": title, "Type": 2, "Thumb": content, "Content": content}


def catalogue(w):
    brands = []
    for brand_id, name, code, colour, series in BRANDS:
        types = []
        for series_id, series_name, series_code, styles in series:
            style_list, first = [], None
            for n, style_name in enumerate(styles):
                style = car_style(series_id, series_code, n, colour)
                # The vehicle page shows it across the screen, its bar over the bottom third.
                picture_url = "{server}assets/" + w.car("style-%d" % style["Id"], 1280, 720, style, FRONT_THREE_QUARTER, 1.0, 0.3)
                style_list.append({"Id": style["Id"], "Name": style_name, "Code": style["Code"], "Year": "2026",
                                   "Thumb": picture_url, "Picture": picture_url, "Publish": True, "CatalogId": 0, "Details": []})
                profile(w, style)
                first = first or style
            thumb = w.car("series-%d" % series_id, 480, 270, first, FRONT_THREE_QUARTER)
            types.append({"Id": series_id, "Timestamp": STAMP, "Name": series_name, "Code": series_code, "ForumId": 0,
                          "Thumb": "{server}assets/" + thumb, "Styles": style_list, "MergeCode": ""})
            content = {"Bundle": "bundles/series-%d.bundle" % series_id, "RimsTimestamp": STAMP,
                       "CarStyles": [{"Id": s["Id"], "Name": s["Name"], "Bundle": "bundles/profile-%d.bundle" % s["Id"],
                                      "OriginalColors": factory.original_colors(), "PartGroups": factory.PART_GROUPS,
                                      "OriginalRims": factory.original_rims(w, FACTORY_RIM),
                                      "ExhaustPipes": [], "DrivingForces": []} for s in style_list],
                       "CarKits": [], "InteriorKits": []}
            for path in ("Api/CarTypeResource/GetContent", "Api/CarTypeResource/GetResource"):
                w.api("%s/%d" % (path, series_id), content)
        logo = w.draw("logos", "brand-%d" % brand_id, 256, 256, name=name, code=code, colour=list(colour))
        brands.append({"Id": brand_id, "Name": name, "Code": code, "Thumb": "{server}assets/" + logo,
                       "Types": types})
    other = []
    for series_id, name, code in CATALOGUES:
        other.append({"Id": series_id, "Timestamp": STAMP, "Name": name, "Code": code, "ForumId": 0, "Thumb": "", "Styles": [],
                      "MergeCode": ""})
        content = {"Bundle": "", "RimsTimestamp": STAMP, "CarStyles": [], "CarKits": [], "InteriorKits": []}
        for path in ("Api/CarTypeResource/GetContent", "Api/CarTypeResource/GetResource"):
            w.api("%s/%d" % (path, series_id), content)
        products(w, series_id, name, code)
    brands.append({"Id": 9, "Name": "其他", "Code": "Other", "Thumb": "", "Types": other})
    w.api("Api/Cars/GetCars", brands)


# The wheel part families whose first product is a generated part, and the factory rim of every model.
PART_BUNDLES = {"Tire": "tyre", "Caliper": "caliper", "BrakeDisc": "brakedisc", "Nut": "nut"}
FACTORY_RIM = 1


def catalogue_id(code):
    """The first product of a catalogue family: the part the models' profiles name."""
    series_id = next(s for s, _, c in CATALOGUES if c == code)
    return series_id * 100 + 1


def car_style(series_id, series_code, n, brand_colour):
    """The id, code and factory paint of a series' n-th style: the brand's colour first, then the paint list's."""
    colour = list(brand_colour) if n == 0 else [round(c, 4) for c in hex_colour(PAINTS[n % len(PAINTS)][1])]
    return {"Id": series_id * 10 + n + 1, "Code": "%s%02d" % (series_code, n + 1), "Colour": colour}


def profile(w, style):
    """The model's profile bundle: the generated car's node names and its factory wheel parts on both axles."""
    wheel = {"RimId": FACTORY_RIM, "TireId": catalogue_id("Tire"), "CaliperId": catalogue_id("Caliper"),
             "BrakeDiscId": catalogue_id("BrakeDisc"), "NutId": catalogue_id("Nut"), "Size": 18, "JValue": 8.0, "ETValue": 45.0,
             "KValue": 235.0, "BValue": 45.0, "BrakeDiscSize": 345.0, "BrakeDiscThickness": 30.0,
             "MinOffset": 0, "MaxOffset": 3, "MinDipAngle": -5, "MaxDipAngle": 2}
    w.put("bundle-sources/profile-%d/%s.asset.json" % (style["Id"], style["Code"].lower()), {
        "Assets": {"Body": "body", "WheelPoint": "wheelpoint", "Shell": "shell", "Shadows": "shadow_{0}"},
        "PartGroups": [{"Name": "车身", "Code": "body", "MatCode": "gaoguang",
                        "Color": dict(zip("rgb", (round(c * 255) for c in style["Colour"])), a=255),
                        "Parts": ["body_shell", "hood_front", "roof_top", "door_fl", "door_fr", "door_rl", "door_rr",
                                  "mirror_left", "mirror_right"]}],
        "FrontWheel": wheel, "RearWheel": wheel,
        "Lights": [], "Shock": {"MinHeight": -4.0, "MaxHeight": 3.0, "ChassisHeight": 14.5}})


def product_lists(w, series_id, brands):
    for path in ("Api/ProductResource/GetContent", "Api/ProductResource/GetProducts"):
        w.api("%s/%d" % (path, series_id), brands)


def products(w, series_id, name, code):
    items = []
    for n in range(3):
        pid = series_id * 100 + n + 1
        if code in PART_BUNDLES:
            thumb = w.part(PART_BUNDLES[code])
        else:
            thumb = w.pic("%s-%d" % (code.lower(), pid), 96, 96, (0.3, 0.3, 0.32), (0.1, 0.1, 0.12), (0.8, 0.8, 0.8))
        bundle = "bundles/part-%s.bundle" % PART_BUNDLES[code] if n == 0 and code in PART_BUNDLES else ""
        items.append({"Id": pid, "Name": "%s %d" % (name, n + 1), "Thumb": "{server}assets/" + thumb, "BrandThumb": "", "Choice": n == 0,
                      "Bundle": bundle, "Style": 0, "Items": [{"Id": pid * 10, "Name": "%s %d" % (name, n + 1), "Thumb": "", "Price": 500.0 * (n + 1),
                                                           "Size": 18 + n, "Width": 0.0, "Details": []}],
                      "Colors": [], "Details": [detail(name, "{server}assets/" + thumb)]})
    product_lists(w, series_id, [{"Id": series_id, "Name": name, "Thumb": "", "Products": items}])


PAINTS = [("赤焰红", "#C81E1E"), ("极光蓝", "#1E5AC8"), ("松石绿", "#1E9664"), ("珍珠白", "#F0F0EC"), ("曜石黑", "#141418")]
# The paint materials the colour panel offers, by code: metallic, smoothness.
PAINT_MATERIALS = [("gaoguang", 0.3, 0.9), ("yaguang", 0.1, 0.2), ("gaoguangjinshu", 0.8, 0.85), ("tangguo", 0.5, 0.95),
                   ("bianselong", 0.7, 0.8)]
FILMS = [("浅灰", "#707070"), ("深茶", "#3A2A1A"), ("冰蓝", "#3060A0")]


def hex_colour(text):
    return tuple(int(text[i:i + 2], 16) / 255 for i in (1, 3, 5))


def generic(w):
    paints = [{"Id": n + 1, "Name": name, "Color": colour, "Price": 8000.0, "Details": []} for n, (name, colour) in enumerate(PAINTS)]
    films = [{"Id": n + 1, "Name": name, "Color": colour, "Price": 1200.0, "Details": []} for n, (name, colour) in enumerate(FILMS)]
    decals = []
    for n, (name, colour) in enumerate(PAINTS[:3]):
        c = hex_colour(colour)
        texture = w.pic("decal-%d" % (n + 1), 128, 128, c, darker(c), (1, 1, 1))
        decals.append({"Id": n + 1, "Name": "%s拉花" % name, "Thumb": "{server}assets/" + texture,
                       "Texture": "{server}assets/" + texture})
    brake_items = [{"Id": 10 + n, "Name": "%d 寸刹车盘" % size, "Thumb": "", "Price": 2000.0, "Size": size, "Details": []}
                   for n, size in enumerate((15, 16))]
    caliper_items = [{"Id": 20 + n, "Name": name, "Thumb": "", "Price": 3000.0, "Color": colour, "Details": []}
                     for n, (name, colour) in enumerate(PAINTS[:2])]
    w.api("Api/GenericResource/GetGenericContent", {
        "CarPaints": [{"Id": 1, "Name": "原厂漆", "Thumb": "", "Materials": [{"Code": "Paint", "Paints": paints}]}],
        "GlassFilms": [{"Id": 1, "Name": "隔热膜", "Thumb": "", "Materials": [{"Code": "Glass", "Films": films}]}],
        "Decals": [{"Id": 1, "Name": "运动拉花", "Thumb": decals[0]["Thumb"], "Type": 0, "Decals": decals}] + decal_catalogue(w) + lettering_catalogue(w),
        "Shocks": [{"Id": 0, "Brand": "原厂", "Height": 0.0, "MinHeight": -5.0, "MaxHeight": 5.0, "Name": "原厂悬挂", "Thumb": "",
                    "Price": 0.0, "Details": []}],
        "Calipers": [{"Id": 1, "Brand": "赛驰", "Name": "六活塞卡钳", "Thumb": "", "Bundle": "", "Details": [], "CaliperItems": caliper_items}],
        "Brakes": [{"Id": 1, "Brand": "赛驰", "Name": "打孔刹车盘", "Thumb": "", "Bundle": "", "Details": [], "BrakeItems": brake_items}],
        "ResFilters": [],
    })


def adverts(w):
    """The start-up pages and the home advert show the brands' first cars; the brand pages their last series'."""
    first = [car_style(series[0][0], series[0][2], 0, colour) for _, _, _, colour, series in BRANDS]
    last = [car_style(series[-1][0], series[-1][2], 0, colour) for _, _, _, colour, series in BRANDS]
    pages = [w.car("startup-%d" % n, 1280, 720, style, view, environment="environment")
             for n, (style, view) in enumerate(zip(first, (FRONT_THREE_QUARTER, SIDE, REAR_THREE_QUARTER)), 1)]
    # The last page: a close-up of the front wheel.
    pages.append(w.car("startup-4", 1280, 720, first[0], (-78, 3), 1.9, environment="environment", frame="wheels/w1"))
    logos = [w.car("startup-brand-%d" % brand_id, 960, 540, style, REAR_THREE_QUARTER)
             for (brand_id, _, _, _, _), style in zip(BRANDS, last)]
    home = w.car("home-ad", 1440, 480, first[1], SIDE)
    w.api("Api/AD/GetADSchemes", [
        {"Id": "1", "Type": "StartUpAD", "Title": "欢迎", "RelatedId": 0, "DisplayMode": -1, "Duration": 3, "Enforce": False,
         "TimeStamp": STAMP, "Details": [detail("第%d页" % (n + 1), p) for n, p in enumerate(pages)], "AttachIDs": []},
        {"Id": "2", "Type": "StartUpBrands", "Title": "品牌", "RelatedId": 0, "DisplayMode": -1, "Duration": 2, "Enforce": False,
         "TimeStamp": STAMP, "Details": [detail(name, p) for (_, name, _, _, _), p in zip(BRANDS, logos)], "AttachIDs": []},
        {"Id": "3", "Type": "HomeAD", "Title": "新品", "RelatedId": 0, "DisplayMode": 60, "Duration": 0, "Enforce": False,
         "TimeStamp": STAMP, "Details": [detail("新品上市", home)], "AttachIDs": []},
    ])


def config(w):
    # Each environment's picture: the first brand's car in its scene (the AR scene has no room of its own).
    _, _, _, colour, series = BRANDS[0]
    style = car_style(series[0][0], series[0][2], 0, colour)
    thumbs = [w.car("environment-%d" % n, 320, 180, style, FRONT_THREE_QUARTER, **where)
              for n, where in enumerate(({"environment": "environment"}, {"environment": "cover-environment"}, {}), 1)]
    w.api("Api/Config/GetConfig", {
        "Timestamp": STAMP, "CarsTimestamp": STAMP, "GenericContentTimestamp": STAMP, "ADTimestamp": STAMP, "PostsTimeStamp": STAMP,
        "PaintMaterials": [{"Id": 1, "Name": "金属漆", "Code": "Paint"}],
        "GlassFilmMaterials": [{"Id": 1, "Name": "隔热膜", "Code": "Glass"}],
        "RimStyles": [{"Id": 1, "Name": "多辐", "Code": "Spoke"}],
        "Languages": [],
        # The style series, categories and tags the plan dialog offers.
        "StyleSeries": [{"Id": 1, "Name": "街头", "Categorys": [11, 12]}, {"Id": 2, "Name": "竞技", "Categorys": [21]}],
        "StyleCategorys": [{"Id": 11, "Name": "低趴", "Tags": [{"Id": 111, "Name": "宽体"}, {"Id": 112, "Name": "涂装"},
                                                              {"Id": 113, "Name": "大包围"}]},
                           {"Id": 12, "Name": "复古", "Tags": [{"Id": 121, "Name": "经典"}, {"Id": 122, "Name": "镀铬"}]},
                           {"Id": 21, "Name": "赛道", "Tags": [{"Id": 211, "Name": "轻量"}, {"Id": 212, "Name": "尾翼"}]}],
        "Environments": [{"Id": 1, "Name": "展厅", "Type": 0, "Thumb": "{server}assets/" + thumbs[0],
                          "Bundle": "bundles/environment.bundle"},
                         {"Id": 2, "Name": "封面", "Type": 1, "Thumb": "{server}assets/" + thumbs[1],
                          "Bundle": "bundles/cover-environment.bundle"},
                         {"Id": 3, "Name": "AR", "Type": 2, "Thumb": "{server}assets/" + thumbs[2],
                          "Bundle": "bundles/ar-environment.bundle"}],
        "BasicBundles": [{"Id": 1, "Code": "BaseAssets", "Bundle": "bundles/base-assets.bundle"}],
        # The server fills in AssetAddress, CloudAddress, AK and SK.
        # MobConfig offers the social-platform login (the desktop's messaging SDK stand-in answers it).
        "Basics": {"CurrencySymbol": "¥", "EnableFeedback": "0", "GarageUpdateInterval": "24",
                   "MobConfig": json.dumps({"EnableSMS": False, "EnableLogin": True}),
                   # Links to the server's own pages open in the in-app web page.
                   "URLSchemes": json.dumps([{"Id": "", "Alias": "{server}", "Scheme": "quillaneview", "Type": 0}])},
    })
    w.api("Api/Config/GetProtocols", {"UserAgreement": "{server}assets/pages/agreement.html",
                                      "PrivacyPolicy": "{server}assets/pages/privacy.html"})
    for name, title in (("agreement", "用户协议"), ("privacy", "隐私政策")):
        w.put("assets/pages/%s.html" % name, "<!doctype html><meta charset=utf-8><title>%s</title><h1>%s</h1><p>示例内容。</p>\n"
              % (title, title))
    all_styles = [s["Id"] for b in json.loads((w.out / "api/Api/Cars/GetCars.json").read_text(encoding="utf-8"))
                  for t in b["Types"] for s in t["Styles"]]
    w.api("Api/Cars/GetGarageOverview", {"Popular": all_styles[:4], "Latest": all_styles[-4:], "Order": all_styles})
    w.api("Api/Cars/GetVotingRanking", {})
    w.api("Api/Communitypost/GetHomepagePosts", [])
    w.api("Api/CarStyle/GetFocusAmount", {"Amount": 0, "HasAttention": False})
    w.api("Api/Enterprise/GetResFilters", [])
    w.pic("wxcode", 128, 128, (1, 1, 1), (0.9, 0.9, 0.9), (0, 0, 0))


def cars(sources):
    """The generated car of each body style, by style (one car without styles while the generator has none)."""
    sys.path.insert(0, str(HERE.parent / "car-generator"))
    import generate_car  # noqa: E402

    styles = getattr(generate_car, "STYLES", (None,))
    folders = {}
    for style in styles:
        folders[style] = sources / ("_car-%s" % style)
        if style is None:
            generate_car.write(folders[style])
        else:
            generate_car.write(folders[style], style)
    return styles, folders


def series_styles(styles):
    """(series id, body style) of every car series: the styles in turn."""
    all_series = [series_id for _, _, _, _, series in BRANDS for series_id, _, _, _ in series]
    return [(series_id, styles[n % len(styles)]) for n, series_id in enumerate(all_series)]


def bundles(w, car_generator):
    """The series bundles take the body styles in turn, so that neighbouring series differ."""
    sources = w.out / "bundle-sources"
    styles, folders = cars(sources)
    for series_id, style in series_styles(styles):
        shutil.copytree(folders[style], sources / ("series-%d" % series_id))
    for folder in folders.values():
        shutil.rmtree(folder)
    parts = sources / "_parts"
    subprocess.run([sys.executable, str(car_generator.parent / "generate_parts.py"), str(parts)], check=True)
    for part in parts.iterdir():
        shutil.copytree(part, sources / ("part-" + part.name))
    shutil.rmtree(parts)
    base = sources / "base-assets"
    for n, (name, colour) in enumerate(PAINTS):
        c = hex_colour(colour)
        w.put("bundle-sources/base-assets/paints/paint-%d.mat" % (n + 1),
              {"shader": "CarPaint", "colors": {"_Color": [round(v, 4) for v in c] + [1]}, "floats": {"_Metallic": 0.6}})
    for code, metallic, smoothness in PAINT_MATERIALS:
        w.put("bundle-sources/base-assets/paints/%s.mat" % code,
              {"shader": "CarPaint", "colors": {"_Color": [1, 1, 1, 1], "_Rimcolor": [1, 1, 1, 1]},
               "floats": {"_Metallic": metallic, "_Glossiness": smoothness}})
    for n, (name, colour) in enumerate(FILMS):
        c = hex_colour(colour)
        w.put("bundle-sources/base-assets/glass/glass-%d.mat" % (n + 1),
              {"shader": "Transparent", "colors": {"_Color": [round(v, 4) for v in c] + [0.6]}})
    for n in range(3):
        (base / "decals").mkdir(parents=True, exist_ok=True)
        shutil.copy(w.out / ("assets/pictures/decal-%d.png" % (n + 1)), base / "decals" / ("decal-%d.png" % (n + 1)))
    decal_materials(w)
    environments(w)


# The environment scenes: (bundle folder, scene name, room (floor, wall, ceiling colours) or none, and for a scene
# without a room its reflection colours (top, bottom) x 2; a room's reflections are pictures of the room).
ENVIRONMENTS = [
    ("environment", "showroom", ((0.42, 0.43, 0.46), (0.6, 0.62, 0.66), (0.72, 0.73, 0.76)), None),
    ("cover-environment", "coverstage", ((0.85, 0.86, 0.88), (0.93, 0.94, 0.96), (0.95, 0.95, 0.96)), None),
    ("ar-environment", "arstage", None, [((0.7, 0.75, 0.8), (0.3, 0.3, 0.3)), ((0.6, 0.65, 0.7), (0.25, 0.25, 0.25))]),
]
ROOM, ROOM_HEIGHT = 24, 12  # half the room's width (beyond the orbit camera's farthest distance) and its height
# The lights of a room, which the paint mirrors as highlights: softboxes in the ceiling (x from, x to; z from, z to)
# and a band of light round the walls (from, to height).
SOFTBOXES = [(-4.5, -2.5, -6, 6), (-1, 1, -6, 6), (2.5, 4.5, -6, 6)]
LIGHT_BAND = (3.0, 3.8)
LIGHT = (1.0, 1.0, 1.0)
REFLECTION_EYE = (0, 0.7, 0)  # where the car's paint sees the room from
CONTACT_SHADOW = (5.6, 2.8)   # the soft shadow on the floor under the car, across and along


def room_colour(direction, room):
    """What a ray from the car's middle meets in the room: the floor, a wall or its light band, the ceiling or a softbox."""
    floor, wall, ceiling = room
    hits = []
    for axis, planes in ((0, (-ROOM, ROOM)), (1, (0, ROOM_HEIGHT)), (2, (-ROOM, ROOM))):
        for plane in planes:
            if direction[axis] != 0:
                t = (plane - REFLECTION_EYE[axis]) / direction[axis]
                if t > 0:
                    hits.append((t, axis, plane))
    t, axis, plane = min(hits)
    x, y, z = (e + d * t for e, d in zip(REFLECTION_EYE, direction))
    if axis != 1:
        return LIGHT if LIGHT_BAND[0] <= y <= LIGHT_BAND[1] else wall
    if plane == 0:  # the floor, darker near the car, in its contact shadow
        return tuple(c * (0.25 + 0.75 * min(1.0, math.hypot(x, z) / ROOM)) for c in floor)
    return LIGHT if any(x0 <= x <= x1 and z0 <= z <= z1 for x0, x1, z0, z1 in SOFTBOXES) else ceiling


def room_reflections(room, brightnesses, width=256, height=128):
    """The room seen from the car as equirectangular pictures (longitude across, latitude up, top row first), one
    at each brightness."""
    colours = []
    for j in range(height):
        latitude = math.pi * (0.5 - (j + 0.5) / height)
        for i in range(width):
            longitude = 2 * math.pi * (i + 0.5) / width - math.pi
            colours.append(room_colour((math.cos(latitude) * math.sin(longitude), math.sin(latitude),
                                        math.cos(latitude) * math.cos(longitude)), room))
    pictures = []
    for brightness in brightnesses:
        pixels = b"".join(bytes(round(min(1.0, c * brightness) * 255) for c in colour) + b"\xff" for colour in colours)
        pictures.append(png_bytes(width, height, [pixels[4 * width * j:4 * width * (j + 1)] for j in range(height)]))
    return pictures


def contact_shadow(x, y, size=(128, 64)):
    """The contact shadow's darkness: deepest under the car's middle, fading out softly to the quad's edges."""
    r = math.hypot(2 * x / size[0] - 1, 2 * y / size[1] - 1)
    fade = min(1.0, max(0.0, (r - 0.35) / 0.65))
    return 0.55 * (1 - fade * fade * (3 - 2 * fade))


def environments(w):
    """Each environment scene: the two reflection objects whose material's "_Tex" is the scene's reflection picture,
    and, for the scenes with a room, the ring "guangquan", the scenery "Model" (floor with the car's contact shadow,
    walls, ceiling and the room's lights) and two lights."""
    sys.path.insert(0, str(HERE.parent / "car-generator"))
    from generate_car import MeshBuilder  # noqa: E402
    from raster import coverage_png  # noqa: E402

    floor = MeshBuilder().submesh()
    floor.face([(-ROOM, 0, -ROOM), (-ROOM, 0, ROOM), (ROOM, 0, ROOM), (ROOM, 0, -ROOM)], (0, 1, 0))
    walls, lights = MeshBuilder().submesh(), MeshBuilder().submesh()
    low, high = LIGHT_BAND
    for (x0, z0), (x1, z1), normal in [((-ROOM, ROOM), (ROOM, ROOM), (0, 0, -1)), ((-ROOM, -ROOM), (ROOM, -ROOM), (0, 0, 1)),
                                       ((-ROOM, -ROOM), (-ROOM, ROOM), (1, 0, 0)), ((ROOM, -ROOM), (ROOM, ROOM), (-1, 0, 0))]:
        walls.face([(x0, 0, z0), (x1, 0, z1), (x1, ROOM_HEIGHT, z1), (x0, ROOM_HEIGHT, z0)], normal)
        inset = [v * 0.01 for v in normal]  # the band just in front of the wall
        lights.face([(x0 + inset[0], low, z0 + inset[2]), (x1 + inset[0], low, z1 + inset[2]),
                     (x1 + inset[0], high, z1 + inset[2]), (x0 + inset[0], high, z0 + inset[2])], normal)
    ceiling = MeshBuilder().submesh()
    ceiling.face([(-ROOM, ROOM_HEIGHT, -ROOM), (ROOM, ROOM_HEIGHT, -ROOM), (ROOM, ROOM_HEIGHT, ROOM), (-ROOM, ROOM_HEIGHT, ROOM)], (0, -1, 0))
    for x0, x1, z0, z1 in SOFTBOXES:
        y = ROOM_HEIGHT - 0.01
        lights.face([(x0, y, z0), (x1, y, z0), (x1, y, z1), (x0, y, z1)], (0, -1, 0))
    shadow = MeshBuilder().submesh()
    across, along = (v / 2 for v in CONTACT_SHADOW)
    shadow.face([(-across, 0.004, -along), (across, 0.004, -along), (across, 0.004, along), (-across, 0.004, along)], (0, 1, 0))
    shadow.uvs = [((x + across) / (2 * across), (z + along) / (2 * along)) for x, _, z in shadow.positions]
    ring = MeshBuilder().submesh()
    segments, inner, outer = 48, 3.0, 3.2
    for i in range(segments):
        a, b = 2 * math.pi * i / segments, 2 * math.pi * (i + 1) / segments
        ring.face([(inner * math.cos(a), 0.01, inner * math.sin(a)), (outer * math.cos(a), 0.01, outer * math.sin(a)),
                   (outer * math.cos(b), 0.01, outer * math.sin(b)), (inner * math.cos(b), 0.01, inner * math.sin(b))], (0, 1, 0))

    def drawn(name, mesh, material):
        return {"name": name, "components": [{"type": "MeshSource", "mesh": "models/%s.gltf" % mesh},
                                             {"type": "MeshRenderer", "materials": ["materials/%s.mat" % material]}]}

    for folder, scene, room, reflections in ENVIRONMENTS:
        base = "bundle-sources/%s/" % folder
        objects = []
        pictures = room_reflections(room, (1.0, 0.85)) if room else [picture(64, 32, *pair) for pair in reflections]
        for n, reflection in enumerate(pictures):
            suffix = "" if n == 0 else "_%d" % (n + 1)
            w.put(base + "textures/%s_rm%s.png" % (scene, suffix), reflection)
            w.put(base + "materials/reflection%s.mat" % suffix,
                  {"shader": "Unlit/Texture", "textures": {"_Tex": {"texture": "textures/%s_rm%s.png" % (scene, suffix)}}})
            objects.append({"name": "Reflection_RM" + suffix,
                            "components": [{"type": "MeshRenderer", "materials": ["materials/reflection%s.mat" % suffix]}]})
        if room:
            floor_colour, wall_colour, ceiling_colour = room
            for name, mesh in (("floor", floor), ("walls", walls), ("ring", ring), ("ceiling", ceiling), ("lights", lights),
                               ("contactshadow", shadow)):
                w.put(base + "models/%s.gltf" % name, mesh.gltf())
            for name, colour in (("floor", floor_colour), ("walls", wall_colour), ("ceiling", ceiling_colour), ("ring", (0.95, 0.55, 0.35))):
                w.put(base + "materials/%s.mat" % name, {"shader": "Standard", "colors": {"_Color": list(colour) + [1]}})
            w.put(base + "materials/lights.mat", {"shader": "Unlit/Texture", "colors": {"_Color": list(LIGHT) + [1]}})
            w.put(base + "textures/contactshadow.png", coverage_png(128, 64, contact_shadow, (0, 0, 0)))
            w.put(base + "materials/contactshadow.mat", {"shader": "Unlit/Transparent", "colors": {"_Color": [1, 1, 1, 1]},
                                                         "textures": {"_MainTex": {"texture": "textures/contactshadow.png"}}})
            model = [drawn("Floor", "floor", "floor"), drawn("Walls", "walls", "walls"), drawn("Ceiling", "ceiling", "ceiling"),
                     drawn("Lights", "lights", "lights"), drawn("ContactShadow", "contactshadow", "contactshadow")]
            if folder == "environment":
                road.add(w, base, model, MeshBuilder, drawn)
            objects += [
                drawn("guangquan", "ring", "ring"),
                {"name": "Model", "children": model},
                {"name": "Sun", "transform": {"rotation": [30, -110, 0]}, "components": [{"type": "Light", "intensity": 1.5}]},
                {"name": "Fill", "transform": {"rotation": [20, 150, 0]}, "components": [{"type": "Light", "intensity": 0.5}]},
            ]
        w.put(base + "scenes/%s.scene.json" % scene, {"objects": objects})


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: generate.py OUT_FOLDER")
    out = pathlib.Path(sys.argv[1])
    if out.exists():
        shutil.rmtree(out)
    w = Writer(out)
    catalogue(w)
    generic(w)
    adverts(w)
    config(w)
    voting.add_unpublished_models(w)
    bundles(w, HERE.parent / "car-generator" / "generate_car.py")
    films.add(w)
    kits.add(out, series_styles, w.draw)
    exhausts.add(out, series_styles)
    wheel_products.write(w, [series_id for _, _, _, _, series in BRANDS for series_id, _, _, _ in series])
    brake_products.write(w)
    spray_plans.write(w)
    rim_addons.write(w, {code: (series_id, name) for series_id, name, code in CATALOGUES})
    public_plans.write(w)
    tutorials.write(w)
    w.put("pictures.json", w.drawn)


if __name__ == "__main__":
    main()

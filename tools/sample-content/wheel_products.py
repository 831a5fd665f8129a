"""The sample rim and tyre catalogues: six rims of two brands in three styles for every car series,
four tyres of two brands, the rim styles of the web configuration and the rim materials of the
base-assets bundle. Every brand has a logo drawn by picture-renderer; one rim has a gallery: two
pictures drawn from its bundle, a text page and a short video (the start-up video's turning wheel,
encoded at build time by startup-pages and copied to assets/videos/ by CMakeLists.txt).

Rim and tyre products reuse the generated wheel parts; a few are copies with their own finish, so
that their pictures (drawn from the packed bundles by picture-renderer) and the car tell them apart.
Called from generate.py once the part bundle folders exist.
"""

import json
import shutil

# (style id, name, code): the style tiles of the rim and tyre screens are named by the codes.
STYLES = [(1, "多辐", "Spoke"), (2, "网状", "Mesh"), (3, "深唇", "Deep"), (4, "街道", "Street"), (5, "赛道", "Track")]
# Part copies with another finish of their first material: (new part, source part, material file, colour).
FINISHES = [("rim-dark", "rim", "rim.mat", [0.10, 0.10, 0.11, 1]), ("rim-bronze", "rim", "rim.mat", [0.55, 0.38, 0.18, 1]),
            ("tyre-street", "tyre", "tread.mat", [0.16, 0.16, 0.17, 1])]
# (brand id, name, code, logo colour)
RIM_BRANDS = [(51, "锻岳", "Duanyue", (0.75, 0.75, 0.78)), (52, "曜轮", "Yaolun", (0.85, 0.55, 0.15))]
SIZES = [(18, 8.0), (18, 8.5), (19, 8.5), (20, 9.0)]
# (n, brand index, name, style id, part or None (not released), featured, colours)
RIMS = [
    (1, 0, "锻岳 S1", 1, "rim", True, []),
    (2, 0, "锻岳 S2 双色", 1, "rim-dark", True,
     [(1, "#yaguang#paoguang#", "曜黑银", "#1A1A1CFF#C8C8CCFF#", 600.0), (2, "#paoguang#paoguang#", "亮银", "#D8D8DCFF#D8D8DCFF#", 0.0)]),
    (3, 0, "锻岳 M1 两片式", 2, "rim_split", True, []),
    (4, 1, "曜轮 M2", 2, "rim-bronze", False, []),
    (5, 1, "曜轮 D1", 3, "rim-dark", False, []),
    (6, 1, "曜轮 D2", 3, None, False, []),
]
# (catalogue product id, brand index, name, style id, part): the first is the models' factory tyre.
TYRES = [(90101, 0, "原厂轮胎", 4, "tyre"), (90102, 0, "235_街道舒适", 4, "tyre-street"),
         (90103, 1, "245_赛道半热熔", 5, "tyre"), (90104, 1, "雨地_全天候", 5, "tyre-street")]
TYRE_SERIES = 901
TYRE_BRANDS = [(91, "驰途", "Chitu", (0.20, 0.55, 0.85)), (92, "岚抓", "Lanzhua", (0.30, 0.70, 0.40))]
# The rim with a gallery (its n in RIMS) and the video of its video page.
GALLERY_RIM = 2
GALLERY_VIDEO = "videos/rim-turning.mp4"


def _finishes(sources):
    for part, source, material, colour in FINISHES:
        folder = sources / ("part-" + part)
        shutil.copytree(sources / ("part-" + source), folder)
        mat = folder / "materials" / material
        data = json.loads(mat.read_text(encoding="utf-8"))
        data["colors"]["_Color"] = colour
        mat.write_text(json.dumps(data, indent=1) + "\n", encoding="utf-8")


def _rim_materials(w):
    for code, metallic, smoothness in (("yaguang", 0.3, 0.35), ("paoguang", 0.9, 0.9)):
        w.put("bundle-sources/base-assets/rims/%s.mat" % code,
              {"shader": "Standard", "colors": {"_Color": [1, 1, 1, 1]},
               "floats": {"_Metallic": metallic, "_Glossiness": smoothness}})


def _details(name, thumb):
    return [{"Title": name, "Type": 2, "Thumb": thumb, "Content": thumb},
            {"Title": "参数", "Type": 1, "Thumb": "", "Content": name + "：锻造铝合金，轻量高强。"}]


def _gallery(w, name, part):
    """Pictures of the part's bundle from two sides, the text page and the video (its still the first picture)."""
    pictures = []
    for yaw in (70, 20):
        picture = "gallery-%s-%d" % (part, yaw)
        if picture not in w.parts:  # drawn once for every series
            w.parts[picture] = w.draw("parts", picture, 1280, 720, bundle="part-" + part, view=[yaw, 12])
        pictures.append("{server}assets/" + w.parts[picture])
    return [{"Title": name, "Type": 2, "Thumb": pictures[0], "Content": pictures[0]},
            {"Title": name + " 侧面", "Type": 2, "Thumb": pictures[1], "Content": pictures[1]},
            {"Title": "参数", "Type": 1, "Thumb": "", "Content": name + "：锻造铝合金，轻量高强；双色拉丝工艺，18 至 20 英寸。"},
            {"Title": name + " 视频", "Type": 3, "Thumb": pictures[0], "Content": "{server}assets/" + GALLERY_VIDEO},
            {"Title": "了解更多", "Type": 4, "Thumb": "", "Content": "{server}assets/" + _product_page(w, name)}]


# The product's own web page: it names itself in the app's top bar with its share button, asks for the
# login and shows whether it was handed one (green when it was); its button, and the app's share button
# through openshare(), ask the app to share it.
PRODUCT_PAGE = """<!doctype html><meta charset=utf-8><meta name=viewport content="width=device-width">
<title>%(name)s</title>
<style>body{margin:0;font:40px sans-serif;background:#2a2f38;color:#f2f4f7;text-align:center}
body.granted{background:#2e7d32}#state{padding:60px 20px}button{font:36px sans-serif;padding:20px 60px}</style>
<div id=state>等待登录信息</div><button id=share onclick="openshare()">分享</button>
<script>
function post(path, args) {
  var query = Object.keys(args).map(function (k) { return k + "=" + encodeURIComponent(args[k]); }).join("&");
  window.webkit.messageHandlers.quillane.postMessage("quillane-message://" + path + (query ? "?" + query : ""));
}
function updateaccesstoken(clientUin, deviceId, token) {
  var granted = clientUin.length > 0 && token.length > 0;
  document.body.className = granted ? "granted" : "";
  document.getElementById("state").textContent = granted ? "已获得登录信息" : "未获得登录信息";
  return 0;
}
function openshare() { post("share", {title: document.title}); }
function logout() { document.getElementById("state").textContent = "未登录"; }
post("navigation", {title: document.title, share: "true"});
post("getaccesstoken", {});
</script>
"""


def _product_page(w, name):
    path = "pages/product.html"
    w.put("assets/" + path, PRODUCT_PAGE % {"name": name})
    return path


def _logos(w, brands):
    return ["{server}assets/" + w.draw("logos", "brand-logo-%d" % brand_id, 256, 256, name=name, code=code,
                                       colour=list(colour))
            for brand_id, name, code, colour in brands]


def _rims(w, series_id, logos):
    brands = []
    for b, (brand_id, brand_name, _, _) in enumerate(RIM_BRANDS):
        products = []
        for n, brand, name, style, part, featured, colours in RIMS:
            if brand != b:
                continue
            pid = series_id * 100 + 10 + n
            thumb = "{server}assets/" + w.part(part or "rim")
            items = [{"Id": pid * 10 + i, "Name": '%d"×%gJ' % (size, width), "Thumb": "", "Price": 2800.0 + 400 * n + 300 * i,
                      "Size": size, "Width": width, "Details": []} for i, (size, width) in enumerate(SIZES)]
            products.append({
                "Id": pid, "Name": name, "Thumb": thumb, "BrandThumb": "", "Choice": featured,
                "Bundle": "bundles/part-%s.bundle" % part if part else "", "Style": style, "Items": items,
                "Colors": [{"Id": pid * 10 + c, "Code": code, "Name": cname, "ColorValue": value, "Price": price}
                           for c, code, cname, value, price in colours],
                "Details": _gallery(w, name, part) if n == GALLERY_RIM else _details(name, thumb)})
        brands.append({"Id": brand_id, "Name": brand_name, "Thumb": logos[b], "Products": products})
    return brands


def _tyres(w):
    logos = _logos(w, TYRE_BRANDS)
    brands = []
    for b, (brand_id, brand_name, _, _) in enumerate(TYRE_BRANDS):
        products = []
        for pid, brand, name, style, part in TYRES:
            if brand != b:
                continue
            thumb = "{server}assets/" + w.part(part)
            products.append({"Id": pid, "Name": name, "Thumb": thumb, "BrandThumb": "", "Choice": True,
                             "Bundle": "bundles/part-%s.bundle" % part, "Style": style, "Items": [], "Colors": [],
                             "Details": _details(name, thumb)})
        brands.append({"Id": brand_id, "Name": brand_name, "Thumb": logos[b], "Products": products})
    return brands


def _put_lists(w, series_id, brands):
    for path in ("Api/ProductResource/GetContent", "Api/ProductResource/GetProducts"):
        w.api("%s/%d" % (path, series_id), brands)


def write(w, car_series):
    """Writes the catalogues for the car series' ids and adds the styles to the web configuration."""
    sources = w.out / "bundle-sources"
    _finishes(sources)
    _rim_materials(w)
    logos = _logos(w, RIM_BRANDS)
    for series_id in car_series:
        _put_lists(w, series_id, _rims(w, series_id, logos))
    _put_lists(w, TYRE_SERIES, _tyres(w))
    config_file = w.out / "api" / "Api" / "Config" / "GetConfig.json"
    config = json.loads(config_file.read_text(encoding="utf-8"))
    config["RimStyles"] = [{"Id": i, "Name": name, "Code": code} for i, name, code in STYLES]
    w.put("api/Api/Config/GetConfig.json", config)

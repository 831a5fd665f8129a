"""The sample tutorial content that the customisation screens' tutorial overlay shows: the tutorial
style codes added to the web configuration's rim styles, and the products of the "Tutorial"
catalogue series whose Style names them, each with its entries: for the body paint a cached video
(the turning wheel that startup-pages encodes at build time, copied to assets/videos/ by
CMakeLists.txt), a picture of the car drawn by picture-renderer and a text; for rims a picture and a
text of type 6; for lighting a text. The other topics have no content and open empty.
Called from generate.py after wheel_products, which writes the rim styles."""
import json

SERIES = 906  # the catalogue series "Tutorial"
CODES = ["Video_Color_CarBody", "Video_Color_CarWindow", "Video_Color_LampShell", "Video_Color_Decal", "Video_Light",
         "Video_Wheel_Rim", "Video_Wheel_Tire", "Video_Wheel_AddOns", "Video_Exterior_Kit", "Video_Exterior_Optional",
         "Video_Interior", "Video_Performance_Suspension", "Video_Performance_Brake", "Video_Performance_Exhaust",
         "Video_Performance_DrivingForce"]
FIRST_STYLE = 1001
VIDEO = "videos/rim-turning.mp4"


def _style(code):
    return FIRST_STYLE + CODES.index(code)


def write(w):
    config_file = w.out / "api" / "Api" / "Config" / "GetConfig.json"
    config = json.loads(config_file.read_text(encoding="utf-8"))
    config["RimStyles"] += [{"Id": _style(code), "Name": code, "Code": code} for code in CODES]
    w.put("api/Api/Config/GetConfig.json", config)
    car = "{server}assets/" + w.car("tutorial-paint", 1280, 720, {"Id": 1011, "Code": "LCGT01", "Colour": [0.12, 0.35, 0.78]},
                                     (-35, 10), environment="environment")
    rim = "{server}assets/" + w.part("rim")
    topics = [
        ("Video_Color_CarBody", "车身改色", [
            {"Title": "改色演示", "Type": 3, "Thumb": "", "Content": "{server}assets/" + VIDEO},
            {"Title": "改色效果", "Type": 2, "Thumb": car, "Content": car},
            {"Title": "操作说明", "Type": 1, "Thumb": "",
             "Content": "在颜色菜单中选择车身，点选色板即可预览；确认后的颜色写入方案，可用工具栏撤销和重做。"}]),
        ("Video_Wheel_Rim", "更换轮毂", [
            {"Title": "轮毂样式", "Type": 2, "Thumb": rim, "Content": rim},
            {"Title": "尺寸与偏距", "Type": 6, "Thumb": "",
             "Content": "在参数页调整轮毂直径、宽度和偏距（ET），数值限制在车型允许的范围内。"}]),
        ("Video_Light", "灯光", [
            {"Title": "点亮灯光", "Type": 1, "Thumb": "", "Content": "在工具栏打开灯光列表，逐个开关大灯和尾灯。"}]),
    ]
    products = [{"Id": SERIES * 100 + 50 + n, "Name": name, "Thumb": "", "BrandThumb": "", "Choice": False, "Bundle": "",
                 "Style": _style(code), "Items": [], "Colors": [], "Details": details}
                for n, (code, name, details) in enumerate(topics)]
    for path in ("Api/ProductResource/GetContent", "Api/ProductResource/GetProducts"):
        w.api("%s/%d" % (path, SERIES), [{"Id": SERIES, "Name": "教程", "Thumb": "", "Products": products}])

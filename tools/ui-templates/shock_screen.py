#!/usr/bin/env python3
"""Writes the suspension screen "ShockView" and its ride-height bars "Shock/huatiao" into resources/UI. The
screen: the product row (its first tile the factory suspension), and a parameter page with the spacer and
camber sliders of both axles. The bars stand outside the wheels of the generated cars (track ±0.79 m,
axles about ±1.4 m); each has its handle (a sphere collider drawn as a scene marker) and its height label."""
import json
import sys
from pathlib import Path

from wheel_screens import ACCENT, RAISED, SECONDARY, TEXT, button, image, label, menu_toggle, node, rect, tile

BAR_X, AXLE_Z = 1.2, 1.4
LOW, HIGH = 0.165, 0.935
GREY = [0.604, 0.639, 0.686, 0.8]


def marker(name, y, size, colour, value=None, collider=False):
    components = [{"type": "SceneMarker", "size": size, "color": colour, "text": value or ""}]
    if collider:
        components.insert(0, {"type": "SphereCollider", "radius": 0.07})
    return {"name": name, "transform": {"position": [0, 0, y]}, "components": components}


def bars():
    children = []
    for n, (x, z) in enumerate([(BAR_X, AXLE_Z), (-BAR_X, AXLE_Z), (BAR_X, -AXLE_Z), (-BAR_X, -AXLE_Z)], 1):
        children.append({"name": str(n), "transform": {"position": [x, 0, z], "rotation": [270, 0, 0]}, "children": [
            marker("bottom", LOW, 28, GREY), marker("top", HIGH, 28, GREY),
            marker("bizhendian", 0.55, 96, ACCENT, collider=True),
            marker("value", HIGH + 0.12, 64, TEXT, "0.0cm")]})
    return {"name": "huatiao", "children": children}


def labelled_slider(name, caption, x, y):
    """A caption, and a slider with its value label "Value" at the right end."""
    across = lambda h: rect([0, 0.5], [1, 0.5], [0.5, 0.5], [0, 0], [0, h])
    path = "Contents/Parameter/%s" % name
    return node(name.split("/")[-1], rect([0, 0.5], [0, 0.5], [0, 0.5], [x, y], [1100, 140]), [], [
        label("Caption", caption, 52, rect([0, 0.5], [0, 0.5], [0, 0.5], [0, 0], [220, 96]), SECONDARY, alignment=3),
        node("Slider", rect([0, 0.5], [0, 0.5], [0, 0.5], [230, 0], [640, 120]), [
            {"type": "Image", "color": [0, 0, 0, 0.001]},
            {"type": "Slider", "fillRect": path + "/Slider/Fill Area/Fill",
             "handleRect": path + "/Slider/Handle Slide Area/Handle"}], [
            node("Background", across(12), [image(RAISED, raycast=False)]),
            node("Fill Area", across(12), [], [
                node("Fill", rect([0, 0], [0, 1], [0, 0.5], [0, 0], [0, 0]), [image(ACCENT, raycast=False)])]),
            node("Handle Slide Area", across(72), [], [
                node("Handle", rect([0, 0], [0, 1], [0.5, 0.5], [0, 0], [72, 0]),
                     [image(TEXT, "UI/Common/Circle", False)])])]),
        label("Value", "", 52, rect([0, 0.5], [0, 0.5], [0, 0.5], [900, 0], [200, 96]), alignment=3)])


def shock_view():
    tile_w, tile_h = 400, 300
    template = tile("Template", "原厂", 0, tile_w, tile_h, True)
    template["children"][2]["components"][1:] = [{"type": "Localize", "term": "CS/Product/原厂"}]
    row = node("Content", rect([0, 0.5], [0, 0.5], [0, 0.5], [0, 0], [tile_w, tile_h]), [{"type": "ListItems"}],
               [node("Select", rect([0, 0.5], [0, 0.5], [0, 0.5], [0, 0], [tile_w, tile_h]),
                     [image([1, 1, 1, 0], "UI/Common/Ring24", False) | {"color": ACCENT}]), template])
    products = node("Products", rect([0, 1], [1, 1], [0.5, 0.5], [0, -165], [-192, 330]), [{"type": "CanvasGroup"}], [
        node("Viewport", rect([0, 0], [1, 1], [0, 0.5], [96, 0], [-96, 0]),
             [{"type": "Image", "color": [0, 0, 0, 0.001]}, {"type": "RectMask"},
              {"type": "ScrollRect", "content": "Contents/Products/Viewport/Content",
               "viewport": "Contents/Products/Viewport", "horizontal": True, "vertical": False}], [row])])
    parameter = node("Parameter", rect([0, 1], [1, 1], [0.5, 0.5], [0, -715], [-192, 330]), [{"type": "CanvasGroup"}], [
        node("FrontWheel", rect([0, 0.5], [0, 0.5], [0, 0.5], [96, 0], [1150, 330]), [], [
            label("Title", "前轴", 56, rect([0, 1], [0, 1], [0, 1], [0, -8], [400, 80]), alignment=3),
            labelled_slider("FrontWheel/Spacing", "垫片", 0, 10), labelled_slider("FrontWheel/DipAngle", "倾角", 0, -120)]),
        node("RearWheel", rect([0, 0.5], [0, 0.5], [0, 0.5], [1400, 0], [1150, 330]), [], [
            label("Title", "后轴", 56, rect([0, 1], [0, 1], [0, 1], [0, -8], [400, 80]), alignment=3),
            labelled_slider("RearWheel/Spacing", "垫片", 0, 10), labelled_slider("RearWheel/DipAngle", "倾角", 0, -120)])],
        active=False)
    # Just above the tab panel, below the product card.
    reset = node("ParameterReset", rect([0, 0], [0, 0], [0, 0], [170, 572], [1800, 72]), [], [
        label("Text", "拖动车轮旁的圆点调节车身高度", 48, rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]), SECONDARY,
              alignment=3)])
    contents = node("Contents", rect([0, 0], [1, 0], [0.5, 0], [0, 220], [0, 330]),
                    [{"type": "Image", "color": [0.122, 0.137, 0.169, 0]}], [products, parameter])
    menus = node("Menus", rect([0, 0], [1, 0], [0.5, 0.5], [0, -55], [0, 110]),
                 [{"type": "ToggleGroup", "allowSwitchOff": False}],
                 [node("BG", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]),
                       [{"type": "Image", "color": [0.122, 0.137, 0.169, 0.92]}]),
                  menu_toggle(0, "悬挂", True), menu_toggle(1, "参数", False)])
    menus = json.loads(json.dumps(menus).replace('"Tabs/Menus', '"Menus'))
    # The tab panel sits on the screen's root, so that the pages are at "Contents/...".
    content = "Contents/Products/Viewport/Content/"
    return node("ShockView", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]),
                [{"type": "ShockView", "returnBtn": "Return", "template": content + "Template",
                  "shockItems": content[:-1], "selectRect": content + "Select", "parameterReset": "ParameterReset"},
                 {"type": "TabControl"}],
                [button("Return", rect([0, 1], [0, 1], [0, 1], [96, -96], [160, 160]), "‹", size=96),
                 label("Title", "悬挂", 96, rect([0, 1], [0, 1], [0, 1], [304, -96], [900, 160]), alignment=3),
                 reset, contents, menus])


def main():
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parents[2] / "resources" / "UI"
    (out / "Shock").mkdir(parents=True, exist_ok=True)
    (out / "ShockView.json").write_text(json.dumps(shock_view(), ensure_ascii=False, indent=2) + "\n",
                                        encoding="utf-8")
    (out / "Shock" / "huatiao.json").write_text(json.dumps(bars(), ensure_ascii=False, indent=2) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()

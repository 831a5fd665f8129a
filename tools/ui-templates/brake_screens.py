#!/usr/bin/env python3
"""Writes the brake screen "BrakeView" into resources/UI: axle toggles and a tab panel of three pages, the
disc product panel with its diameter and thickness controls, the caliper product panel and the colour page
(the part toggles and the shared colour panel). The product panels, card swatches and brand panels are the
ones of the rim and tyre screens."""
import sys
from pathlib import Path

from wheel_screens import (ACCENT, RAISED, brand_panel, button, label, menu_toggle, node, product_panel, rect,
                           image, stretch, swatches, text, stepper)

STYLES = [("Choice", "精选"), ("Brand", "品牌")]
AXLES = {"frontWheelToggle": "Axles/Front", "rearWheelToggle": "Axles/Rear"}
PAGES = "Tabs/Contents/"
# The disc's size controls sit above the page, right of the product card and its swatches.
SIZE_X = 900


def toggle_tile(name, r, caption, group_path, on=False):
    return node(name, r, [image(RAISED), {"type": "Toggle", "isOn": on, "graphic": group_path + "/" + name + "/Selected",
                                          "group": group_path}],
                [node("Selected", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]),
                      [image(ACCENT, "UI/Common/Ring24", False)], active=on),
                 stretch("Label", text(caption, 56))])


def disc_size():
    """The diameter stepper and, above it, the thickness toggles cloned from their hidden template."""
    path = PAGES + "BrakeDisc/Size/Thickness"
    cell = node("Template", rect([0, 0.5], [0, 0.5], [0, 0.5], [0, 0], [200, 140]),
                [image(RAISED), {"type": "Toggle", "isOn": False, "graphic": path + "/Content/Template/Selected",
                                 "group": path}],
                [node("Selected", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]),
                      [image(ACCENT, "UI/Common/Ring24", False)]),
                 label("Text", "", 52, rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [-16, 0]))], active=False)
    thickness = node("Thickness", rect([0, 0], [0, 0], [0, 0], [SIZE_X + 300, 184], [880, 140]), [
        {"type": "ToggleGroup", "allowSwitchOff": False}, {"type": "Image", "color": [0, 0, 0, 0.001]},
        {"type": "RectMask"},
        {"type": "ScrollRect", "content": path + "/Content", "viewport": path, "horizontal": True, "vertical": False}],
                     [node("Content", rect([0, 0.5], [0, 0.5], [0, 0.5], [0, 0], [0, 140]), [], [cell])])
    caption = label("ThicknessTitle", "厚度(mm)", 48, rect([0, 0], [0, 0], [0, 0], [SIZE_X, 184], [280, 140]),
                    [0.604, 0.639, 0.686, 1], alignment=3)
    diameter = stepper("Diameter", SIZE_X, 80)
    diameter["rect"] = rect([0, 0], [0, 0], [0, 0], [SIZE_X, 0], [820, 160])
    return node("Size", rect([0, 1], [0, 1], [0, 0], [0, 24], [0, 0]), [], [diameter, caption, thickness])


def colour_page():
    parts = node("Parts", rect([0, 0.5], [0, 0.5], [0, 0.5], [200, 0], [744, 160]),
                 [{"type": "ToggleGroup", "allowSwitchOff": False}],
                 [toggle_tile("Caliper", rect([0, 0.5], [0, 0.5], [0, 0.5], [0, 0], [360, 160]), "卡钳",
                              PAGES + "Custom/Parts", on=True),
                  toggle_tile("Closure", rect([0, 0.5], [0, 0.5], [0, 0.5], [384, 0], [360, 160]), "刹车盘罩",
                              PAGES + "Custom/Parts")])
    # The colour panel hangs at the area's right end, clear of the return button and the title.
    area = node("ColorArea", rect([0, 1], [0, 1], [0, 0], [0, 0], [1400, 1300]), [],
                [{"template": "UI/CustomColorSubView", "name": "ColorPanel"}])
    component = {"type": "BrakeColorSubView", **AXLES, "caliperColorToggle": PAGES + "Custom/Parts/Caliper",
                 "closureColorToggle": PAGES + "Custom/Parts/Closure"}
    return node("Custom", rect([0, 1], [1, 1], [0.5, 0.5], [0, -715], [-192, 330]),
                [{"type": "CanvasGroup"}, component], [parts, area], active=False)


def brake_view():
    size = PAGES + "BrakeDisc/Size/"
    disc = product_panel({"type": "BrakeDiscSubView", "assetType": 2, "colorRect": "Tabs/DiscColors",
                          "brandSubView": "Tabs/DiscBrands", "returnBtn": "Return", **AXLES,
                          "diameterLabel": size + "Diameter/Value/Text",
                          "thicknessTemplate": size + "Thickness/Content/Template",
                          "minusSize": size + "Diameter/Minus", "plusSize": size + "Diameter/Plus"},
                         STYLES, "BrakeDisc")
    disc["children"].append(disc_size())
    caliper = product_panel({"type": "CaliperSubView", "assetType": 1, "colorRect": "Tabs/CaliperColors",
                             "brandSubView": "Tabs/CaliperBrands", "returnBtn": "Return", **AXLES},
                            STYLES, "Caliper")
    caliper["active"] = False
    contents = node("Contents", rect([0, 0], [1, 0], [0.5, 0], [0, 220], [0, 330]),
                    [{"type": "Image", "color": [0.122, 0.137, 0.169, 0]}], [disc, caliper, colour_page()])
    menus = node("Menus", rect([0, 0], [1, 0], [0.5, 0.5], [0, -55], [0, 110]),
                 [{"type": "ToggleGroup", "allowSwitchOff": False}],
                 [node("BG", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]),
                       [{"type": "Image", "color": [0.122, 0.137, 0.169, 0.92]}]),
                  menu_toggle(0, "刹车盘", True), menu_toggle(1, "卡钳", False), menu_toggle(2, "自定义", False)])
    tabs = stretch("Tabs", [{"type": "TabControl"}],
                   [contents, menus, swatches("DiscColors"), swatches("CaliperColors"), brand_panel("DiscBrands"),
                    brand_panel("CaliperBrands")])
    axle = lambda key, caption, x, on: node(
        key, rect([0, 0.5], [0, 0.5], [0, 0.5], [x, 0], [300, 160]),
        [image(RAISED), {"type": "Toggle", "isOn": on, "graphic": f"Axles/{key}/Selected", "group": "Axles"}],
        [node("Selected", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]), [image(ACCENT, "UI/Common/Ring24", False)]),
         stretch("Text", text(caption, 56))])
    axles = node("Axles", rect([1, 0], [1, 0], [1, 0], [-96, 0], [624, 160]),
                 [{"type": "ToggleGroup", "allowSwitchOff": False}],
                 [axle("Front", "前轮", 0, True), axle("Rear", "后轮", 324, False)])
    return node("BrakeView", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]),
                [{"type": "BrakeView", "returnBtn": "Return", **AXLES}],
                [button("Return", rect([0, 1], [0, 1], [0, 1], [96, -96], [160, 160]), "‹", size=96),
                 label("Title", "刹车", 96, rect([0, 1], [0, 1], [0, 1], [304, -96], [900, 160]), alignment=3),
                 tabs, axles])


def main():
    import json
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parents[2] / "resources" / "UI"
    (out / "BrakeView.json").write_text(json.dumps(brake_view(), ensure_ascii=False, indent=2) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()

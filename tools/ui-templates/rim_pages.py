#!/usr/bin/env python3
"""The rim screen's custom colour page "Custom" (part toggles, the axle sync button, the guiding tip and
the shared colour panel) and its protect-edge page "ProtectEdge" (a row of edge tiles with the selection
marker, and the edge swatch panel the card takes in), which wheel_screens.py puts into "RimView"; and the
nut page "Nuts" of the wheel add-ons screen (the product panel with the hole toggle rows and the Reset, All
and Sync buttons), for that screen's template."""
from wheel_screens import ACCENT, RAISED, button, image, label, node, product_panel, rect, tile

CUSTOM = "Tabs/Contents/Custom/"
EDGE = "Tabs/Contents/ProtectEdge/"


def _page(name, component, children):
    return node(name, rect([0, 1], [1, 1], [0.5, 0.5], [0, -715], [-192, 330]),
                [{"type": "CanvasGroup"}, component], children, active=False)


def custom_page():
    """Part toggles at the left (cloned from the hidden row), Sync beside them and the colour panel above the
    page, left of the tool bar."""
    row = node("Template", rect([0, 1], [0, 1], [0, 1], [0, 0], [420, 90]),
               [image(RAISED), {"type": "Toggle", "isOn": False, "graphic": CUSTOM + "Parts/Template/Selected",
                                "group": CUSTOM + "Parts"}],
               [node("Selected", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]), [image(ACCENT, "UI/Common/Ring24", False)]),
                label("Text", "", 48, rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [-32, 0]))], active=False)
    parts = node("Parts", rect([0, 0.5], [0, 0.5], [0, 1], [200, 140], [420, 0]),
                 [{"type": "ToggleGroup", "allowSwitchOff": False}], [row])
    tip = node("GuidingTips", rect([0, 0.5], [0, 0.5], [0, 0.5], [96, 0], [120, 300]), [], [
        node("PartsTip", rect([0, 0.5], [0, 0.5], [0, 0.5], [35, -70], [90, 180]),
             [image([1, 1, 1, 0.6], "UI/Common/Ring24", False)])], active=False)
    hint = label("Hint", "点击车上的轮毂选择部位", 48, rect([0, 0.5], [0, 0.5], [0, 0.5], [1020, 0], [1100, 96]),
                 [0.604, 0.639, 0.686, 1], term="CS/RimColorSubView/点击车上的轮毂选择部位", alignment=3)
    sync = button("Sync", rect([0, 0.5], [0, 0.5], [0, 0.5], [660, 0], [320, 160]), "同步另一轴", size=52)
    colour = {"template": "UI/CustomColorSubView", "name": "ColorPanel"}
    area = node("ColorArea", rect([1, 1], [1, 1], [1, 0], [-440, 24], [780, 1300]), [], [colour])
    component = {"type": "RimColorSubView", "frontWheelToggle": "Axles/Front", "rearWheelToggle": "Axles/Rear",
                 "materials": CUSTOM + "ColorArea/ColorPanel/Materials", "partTemplate": CUSTOM + "Parts/Template",
                 "partTip": CUSTOM + "GuidingTips/PartsTip"}
    return _page("Custom", component, [parts, tip, sync, hint, area])


def protect_edge_page():
    """One tile a protect edge in a scrolling row; slot 0, the template, stands for none."""
    tile_w, tile_h = 400, 300
    none = tile("Template", "无护边", 0, tile_w, tile_h, True)
    none["children"][2]["components"][1:] = [{"type": "Localize", "term": "CS/RimProtectEdgeSubView/无护边"}]
    content = node("Content", rect([0, 0.5], [0, 0.5], [0, 0.5], [0, 0], [tile_w, tile_h]), [{"type": "ListItems"}], [
        node("Select", rect([0, 0.5], [0, 0.5], [0, 0.5], [0, 0], [tile_w, tile_h]),
             [image([1, 1, 1, 0], "UI/Common/Ring24", False) | {"color": ACCENT}], active=False), none])
    viewport = node("Viewport", rect([0, 0], [1, 1], [0, 0.5], [96, 0], [-192, 0]),
                    [{"type": "Image", "color": [0, 0, 0, 0.001]}, {"type": "RectMask"},
                     {"type": "ScrollRect", "content": EDGE + "Viewport/Content", "viewport": EDGE + "Viewport",
                      "horizontal": True, "vertical": False}], [content])
    component = {"type": "RimProtectEdgeSubView", "template": EDGE + "Viewport/Content/Template",
                 "protectEdgeItems": EDGE + "Viewport/Content", "selectRect": EDGE + "Viewport/Content/Select",
                 "frontWheelToggle": "Axles/Front", "rearWheelToggle": "Axles/Rear", "colorRect": "Tabs/EdgeColors"}
    return _page("ProtectEdge", component, [viewport])


def pages():
    """(menu caption, page) in tab order after the rim list."""
    return [("定制颜色", custom_page()), ("护边", protect_edge_page())]


NUT_HOLES = 10  # hole toggles a row offers; the rim's mounts switch on as many as it has


def _holes(name, y):
    path = "Tabs/Contents/Nuts/" + name
    cells = [node(str(i), rect([0, 0.5], [0, 0.5], [0, 0.5], [i * 136, 0], [120, 120]),
                  [image(RAISED), {"type": "Toggle", "isOn": False, "graphic": "%s/%d/Selected" % (path, i)}],
                  [node("Selected", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]), [image(ACCENT, "UI/Common/Ring24", False)]),
                   label("Text", str(i + 1), 48, rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]))], active=False)
             for i in range(NUT_HOLES)]
    return node(name, rect([0, 1], [0, 1], [0, 0], [355, y], [NUT_HOLES * 136, 120]), [], cells)


def nuts_page():
    """The nut products over the add-ons screen's tab panel, with the hole rows and buttons above it."""
    component = {"type": "RimNutSubView", "assetType": 8, "colorRect": "Tabs/Colors", "brandSubView": "Tabs/Brands",
                 "returnBtn": "Return", "frontWheelToggle": "Axles/Front", "rearWheelToggle": "Axles/Rear",
                 "frontPartRoot": "Tabs/Contents/Nuts/FrontParts", "rearPartRoot": "Tabs/Contents/Nuts/RearParts"}
    page = product_panel(component, [("Choice", "精选"), ("Brand", "品牌")], "Nuts")
    at = lambda x: rect([0, 1], [0, 1], [0, 0], [x, 160], [160, 160])
    page["children"] += [_holes("FrontParts", 24), _holes("RearParts", 24),
                         button("All", at(115 - 80), "全选", size=52), button("Reset", at(288 - 80), "重置", size=52),
                         button("Sync", at(460 - 80), "同步", size=52)]
    return page

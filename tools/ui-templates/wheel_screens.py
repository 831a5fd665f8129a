#!/usr/bin/env python3
"""Writes the view templates of the running-gear product screens into resources/UI: the rim screen
"RimView", the tyre screen "TireView" (one layout: axle toggles, a tab panel whose page is the
product panel with its style list, product row, swatch panel and paged brand panel), the product card
"ProductDetailView" and its full-screen gallery "ProductDisplayView". Colours, sizes and type follow docs of the house look (UI-STYLE)."""
import json
import sys
from pathlib import Path

import rim_pages

PANEL = [0.122, 0.137, 0.169, 0.922]
RAISED = [0.165, 0.184, 0.224, 1]
ACCENT = [1, 0.416, 0.239, 1]
TEXT = [0.949, 0.957, 0.969, 1]
SECONDARY = [0.604, 0.639, 0.686, 1]
CLEAR = [0, 0, 0, 0]


def rect(anchor_min, anchor_max, pivot, pos, size):
    return {"anchorMin": anchor_min, "anchorMax": anchor_max, "pivot": pivot, "anchoredPosition": pos,
            "sizeDelta": size}


def node(name, r, components=(), children=(), active=True):
    n = {"name": name, "layer": "UI", "rect": r, "components": list(components)}
    if children:
        n["children"] = list(children)
    if not active:
        n["active"] = False
    return n


def stretch(name, components=(), children=(), inset=0, active=True):
    return node(name, rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [-inset, -inset]), components, children, active)


def image(color, sprite="UI/Common/Rounded24", raycast=True):
    c = {"type": "Image", "color": color, "spriteName": sprite, "imageType": 1}
    if not raycast:
        c["raycastTarget"] = False
    return c


def text(value, size, color=TEXT, term=None, alignment=4):
    c = [{"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": alignment,
          "raycastTarget": False}]
    if term:
        c.append({"type": "Localize", "term": term})
    return c


def label(name, value, size, r, color=TEXT, term=None, alignment=4):
    return node(name, r, text(value, size, color, term, alignment))


def button(name, r, caption, color=RAISED, size=60):
    return node(name, r, [image(color), {"type": "Button"}], [stretch("Text", text(caption, size))])


def tile(name, caption, x, width, height, with_picture):
    """A product or style tile: a picture over a one-line name."""
    children = []
    if with_picture:
        pic = rect([0.5, 1], [0.5, 1], [0.5, 1], [0, -16], [height - 124, height - 124])
        children += [node("Placeholder", pic, [image(RAISED, "UI/Common/NonImage", False)]),
                     node("Picture", pic, [{"type": "RawImage", "color": [1, 1, 1, 0], "raycastTarget": False}])]
    children.append(label("Name", caption, 48, rect([0, 0], [1, 0], [0.5, 0], [0, 4], [-24, 96])))
    return node(name, rect([0, 0.5], [0, 0.5], [0, 0.5], [x, 0], [width, height]),
                [image(RAISED)], children)


def product_panel(component, styles, name="Page0"):
    """The product panel page: the style list, the product row template and the return button."""
    tile_w, tile_h = 400, 300
    style_tiles = [tile(code, caption, 96 + i * (tile_w + 24), tile_w, 200, False)
                   for i, (code, caption) in enumerate(styles)]
    row_content = node("Content", rect([0, 0.5], [0, 0.5], [0, 0.5], [0, 0], [tile_w, tile_h]),
                       [{"type": "ListItems"}],
                       [node("Select", rect([0, 0.5], [0, 0.5], [0, 0.5], [0, 0], [tile_w, tile_h]),
                             [image([1, 1, 1, 0], "UI/Common/Ring24", False) | {"color": ACCENT}], active=False),
                        tile("Template", "原厂", 0, tile_w, tile_h, True)])
    row_content["children"][1]["children"][2]["components"][1:] = [{"type": "Localize", "term": "CS/Product/原厂"}]
    items = node("Items", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]), [{"type": "CanvasGroup"}],
                 [node("Viewport", rect([0, 0], [1, 1], [0, 0.5], [264, 0], [-360, 0]),
                       [{"type": "Image", "color": [0, 0, 0, 0.001]}, {"type": "RectMask"},
                        {"type": "ScrollRect", "content": "Tabs/Contents/%s/Items/Viewport/Content" % name,
                         "viewport": "Tabs/Contents/%s/Items/Viewport" % name, "horizontal": True, "vertical": False}],
                       [row_content])], active=False)
    style = node("Style", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]),
                 [{"type": "CanvasGroup"}, {"type": "ListItems"}], style_tiles)
    back = button("Return", rect([0, 0.5], [0, 0.5], [0, 0.5], [-110, 0], [160, 300]), "‹", size=96)
    back["active"] = False
    page = node(name, rect([0, 1], [1, 1], [0.5, 0.5], [0, -715], [-192, 330]),
                [{"type": "CanvasGroup"}, component], [style, items, back])
    return page


def brand_panel(name="Brands"):
    """The paged brand panel: 12 logo tiles a page in two rows; parked below the screen until opened. Opaque:
    open, it covers the style list."""
    columns = 6
    tiles = []
    for i in range(12):
        col, row = i % columns, i // columns
        tiles.append(node("Tile%d" % i, rect([col / columns, 0.5 - row * 0.5], [(col + 1) / columns, 1 - row * 0.5],
                                             [0.5, 0.5], [0, 0], [-24, -24]),
                          [image(RAISED)],
                          [node("Placeholder", rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 0], [200, 200]),
                                [image(RAISED, "UI/Common/NonImage", False)]),
                           node("Picture", rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 0], [200, 200]),
                                [{"type": "RawImage", "color": [1, 1, 1, 0], "raycastTarget": False}])],
                          active=False))
    page = node("Template", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]), [], tiles, active=False)
    pager = node("Pages", rect([0, 0], [1, 1], [0.5, 0.5], [0, -40], [-48, -128]),
                 [{"type": "Image", "color": [0, 0, 0, 0.001]}, {"type": "RectMask"},
                  {"type": "ScrollPage", "content": "Tabs/%s/Pages/Content" % name}],
                 [stretch("Content", children=[page])])
    return node(name, rect([0, 0], [1, 0], [0.5, 0], [0, -1700], [-192, 680]),
                [image(PANEL[:3] + [1]), {"type": "RimBrandSubView",
                                          "template": "Tabs/%s/Pages/Content/Template" % name,
                                          "brandsPage": "Tabs/%s/Pages" % name}],
                [label("Title", "品牌", 72, rect([0, 1], [1, 1], [0.5, 1], [0, -16], [-96, 96]), alignment=3), pager],
                active=False)


def stepper(name, x, y):
    """A value label between a minus and a plus button."""
    at = lambda px, w: rect([0, 0.5], [0, 0.5], [0, 0.5], [px, 0], [w, 160])
    return node(name, rect([0, 0.5], [0, 0.5], [0, 0.5], [x, y], [820, 160]), [], [
        button("Minus", at(0, 160), "−", size=72),
        node("Value", at(172, 476), [image(RAISED, raycast=False)],
             [stretch("Text", text("", 56))]),
        button("Plus", at(660, 160), "+", size=72)])


PAGE = "Tabs/Contents/Page1/"
# The slot right of the slider toggles that the open slider or the rim's width list takes.
SLOT_X, SLOT_W = 1370, 714


def group(name, width, children, toggles=False, active=True):
    """A parameter group: a page-high box anchored at the page's top left, so that (0, -165) shows it
    and (0, -715) puts it below the page."""
    components = [{"type": "ToggleGroup", "allowSwitchOff": True}] if toggles else []
    return node(name, rect([0, 1], [0, 1], [0, 0.5], [0, -165 if active else -715], [width, 330]), components,
                children, active)


def choice(name, r, caption, group_path, on=False):
    """A toggle tile with an accent ring while it is on; its caption is the text "Label"."""
    path = PAGE + group_path
    return node(name, r, [image(RAISED), {"type": "Toggle", "isOn": on, "graphic": path + "/" + name + "/Selected",
                                          "group": path}],
                [node("Selected", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]),
                      [image(ACCENT, "UI/Common/Ring24", False)]),
                 label("Label", caption, 52, rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [-24, 0]))])


def slider(name, whole):
    """A slider over the slot, hidden until its toggle opens it; the value label sits at its right end.
    The pointer trigger comes before the slider so that it hears a press before the slider moves."""
    path = PAGE + "RimParameter/" + name
    across = lambda h, y=0: rect([0, 0.5], [1, 0.5], [0.5, 0.5], [0, y], [0, h])
    return node(name, rect([0, 0.5], [0, 0.5], [0, 0.5], [SLOT_X, 0], [SLOT_W - 220, 160]), [
        {"type": "PointerTrigger"}, {"type": "Image", "color": [0, 0, 0, 0.001]},
        {"type": "Slider", "wholeNumbers": whole, "fillRect": path + "/Fill Area/Fill",
         "handleRect": path + "/Handle Slide Area/Handle"},
        {"type": "CanvasGroup"}], [
        node("Background", across(12), [image(RAISED, raycast=False)]),
        node("Fill Area", across(12), [], [
            node("Fill", rect([0, 0], [0, 1], [0, 0.5], [0, 0], [0, 0]), [image(ACCENT, raycast=False)])]),
        node("Handle Slide Area", across(72), [], [
            node("Handle", rect([0, 0], [0, 1], [0.5, 0.5], [0, 0], [72, 0]),
                 [image(TEXT, "UI/Common/Circle", False)])]),
        label("Value", "", 52, rect([1, 0.5], [1, 0.5], [0, 0.5], [24, 0], [196, 64]), alignment=3)], active=False)


def widths():
    """The fitted rim's widths: a caption and a row of width toggles cloned from the hidden template."""
    path = PAGE + "RimParameter/Width"
    cell = node("Template", rect([0, 0.5], [0, 0.5], [0, 0.5], [0, 0], [230, 160]),
                [image(RAISED), {"type": "Toggle", "isOn": False, "graphic": path + "/Content/Template/Selected",
                                 "group": path}],
                [node("Selected", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]),
                      [image(ACCENT, "UI/Common/Ring24", False)]),
                 label("Text", "", 44, rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [-16, 0]))], active=False)
    area = node("Width", rect([0, 0.5], [0, 0.5], [0, 0.5], [SLOT_X, -40], [SLOT_W, 160]), [
        {"type": "ToggleGroup", "allowSwitchOff": False}, {"type": "Image", "color": [0, 0, 0, 0.001]},
        {"type": "RectMask"},
        {"type": "ScrollRect", "content": path + "/Content", "viewport": path, "horizontal": True, "vertical": False}],
                [node("Content", rect([0, 0.5], [0, 0.5], [0, 0.5], [0, 0], [0, 160]), [], [cell])])
    tips = label("WidthTips", "可选宽度", 48, rect([0, 0.5], [0, 0.5], [0, 0.5], [SLOT_X, 110], [SLOT_W, 64]), SECONDARY,
                 alignment=3)
    tips["active"] = False
    return [area, tips]


def parameters(component):
    """The wheel parameter page: a rim group (diameter and width steps, the ET, spoke, spacer and camber
    sliders behind their toggles, the fitted rim's widths) or a tyre group (width and aspect ratio steps),
    the factory-against-current details, and the group switch with reset and sync."""
    rows = [("Rim", "轮毂"), ("Tire", "轮胎"), ("TireDiameter", "外径"), ("Offset", "变化")]
    details = []
    for i, (key, caption) in enumerate(rows):
        y = 105 - i * 70
        cells = [label("Caption", caption, 48, rect([0, 0.5], [0, 0.5], [0, 0.5], [0, 0], [160, 64]), SECONDARY, alignment=3)]
        if key == "Offset":
            cells.append(label("Text", "", 48, rect([0, 0.5], [0, 0.5], [0, 0.5], [170, 0], [270, 64]), alignment=3))
        else:
            cells += [label("Original", "", 48, rect([0, 0.5], [0, 0.5], [0, 0.5], [170, 0], [270, 64]), SECONDARY, alignment=3),
                      label("Current", "", 48, rect([0, 0.5], [0, 0.5], [0, 0.5], [450, 0], [290, 64]), alignment=3)]
        details.append(node(key, rect([0, 0.5], [0, 0.5], [0, 0.5], [0, y], [740, 64]), [], cells))
    tile = lambda x, y: rect([0, 0.5], [0, 0.5], [0, 0.5], [x, y], [240, 160])
    # Captions are the panel's own localised labels; the spoke toggle stays where Layout puts it.
    sliders = [("ET", "ET", 850, 82, True), ("Spoke", "辐条", 850, -82, True), ("Spacer", "垫片", 1106, 82, True),
               ("DipAngle", "倾角", 1106, -82, False)]
    rim = [stepper("Diameter", 0, 82), stepper("JValue", 0, -82)]
    rim += [choice(key, tile(x, y), caption, "RimParameter") for key, caption, x, y, _ in sliders]
    rim += [slider(key + "Slider", whole) for key, _, _, _, whole in sliders]
    rim += widths()
    switch_tile = lambda x, y: rect([0, 0.5], [0, 0.5], [0, 0.5], [x, y], [280, 160])
    return node("Page1", rect([0, 1], [1, 1], [0.5, 0.5], [0, -715], [-192, 330]),
                [{"type": "CanvasGroup"}, component | {"spoke": PAGE + "RimParameter/Spoke"}], [
                    group("RimParameter", SLOT_X + SLOT_W, rim, toggles=True),
                    group("TireParameter", 820, [stepper("KValue", 0, 82), stepper("BValue", 0, -82)], active=False),
                    node("Details", rect([0, 1], [0, 1], [0, 0.5], [SLOT_X + SLOT_W + 24, -165], [740, 330]), [],
                         details),
                    node("Switch", rect([1, 0], [1, 1], [1, 0.5], [0, 0], [576, 0]),
                         [{"type": "ToggleGroup", "allowSwitchOff": False}], [
                             choice("RimParameter", switch_tile(0, 82), "轮毂", "Switch", on=True),
                             choice("TireParameter", switch_tile(0, -82), "轮胎", "Switch"),
                             button("Reset", switch_tile(296, 82), "重置", size=56),
                             button("Sync", switch_tile(296, -82), "同步另一轴", size=52)])])


def swatches(name="Colors", active=True):
    """The colour swatch panel; the card takes it in beside itself while a product is shown."""
    swatch = node("Template", rect([0, 0], [1, 0], [0.5, 0], [0, 0], [0, 160]),
                  [image(RAISED), {"type": "Toggle", "isOn": False, "graphic": "Tabs/%s/Template/Selected" % name,
                                   "group": "Tabs/" + name}],
                  [node("Selected", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]),
                        [image(ACCENT, "UI/Common/Ring24", False)]),
                   label("Text", "", 48, rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [-48, 0]))], active=False)
    return node(name, rect([1, 0], [1, 0], [0, 0], [24, 0], [420, 160]),
                [{"type": "ToggleGroup", "allowSwitchOff": True}, {"type": "CanvasGroup"}], [swatch], active=active)


def menu_toggle(n, caption, on, slot=None):
    slot = n if slot is None else slot
    return node("Menu%d" % n, rect([0, 0], [0, 0], [0, 0], [96 + 504 * slot, 0], [480, 160]),
                [{"type": "Image", "color": CLEAR},
                 {"type": "Toggle", "isOn": on, "graphic": "Tabs/Menus/Menu%d/Selected" % n, "group": "Tabs/Menus"}],
                [node("Selected", rect([0, 0], [1, 0], [0.5, 0], [0, 0], [-96, 6]),
                      [{"type": "Image", "color": ACCENT, "raycastTarget": False}]),
                 stretch("Text", text(caption, 60))])


def screen(name, component, axle_caption, panel_component, menu, styles, extra_pages=()):
    """extra_pages: (menu caption, page) shown between the product list and the parameters; their menus are
    "Menu2" on, so that "Menu1" stays the parameters."""
    extra_menus = [menu_toggle(2 + i, caption, False, slot=1 + i) for i, (caption, _) in enumerate(extra_pages)]
    menus = node("Menus", rect([0, 0], [1, 0], [0.5, 0.5], [0, -55], [0, 110]),
                 [{"type": "ToggleGroup", "allowSwitchOff": False}],
                 [node("BG", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]),
                       [{"type": "Image", "color": [0.122, 0.137, 0.169, 0.92]}]),
                  menu_toggle(0, menu, True)] + extra_menus +
                 [menu_toggle(1, "参数", False, slot=1 + len(extra_pages))])
    wheel_parameters = {"type": "WheelParameterSubView", "frontWheelToggle": "Axles/Front", "rearWheelToggle": "Axles/Rear"}
    if panel_component["type"] == "RimSubView":
        wheel_parameters["rimSubView"] = "Tabs/Contents/Page0"
    panel_component = panel_component | {"brandSubView": "Tabs/Brands", "returnBtn": "Return"}
    parameter_page = parameters(wheel_parameters)
    parameter_page["active"] = False
    pages = [product_panel(panel_component, styles)] + [page for _, page in extra_pages] + [parameter_page]
    contents = node("Contents", rect([0, 0], [1, 0], [0.5, 0], [0, 220], [0, 330]),
                    [{"type": "Image", "color": PANEL[:3] + [0]}], pages)
    panels = [swatches()] + ([swatches("EdgeColors", active=False)] if extra_pages else [])
    tabs = stretch("Tabs", [{"type": "TabControl"}], [contents, menus] + panels + [brand_panel()])
    axle = lambda key, caption, x, on: node(
        key, rect([0, 0.5], [0, 0.5], [0, 0.5], [x, 0], [300, 160]),
        [image(RAISED), {"type": "Toggle", "isOn": on, "graphic": f"Axles/{key}/Selected", "group": "Axles"}],
        [node("Selected", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]), [image(ACCENT, "UI/Common/Ring24", False)]),
         stretch("Text", text(caption, 56))])
    axles = node("Axles", rect([1, 0], [1, 0], [1, 0], [-96, 0], [624, 160]),
                 [{"type": "ToggleGroup", "allowSwitchOff": False}],
                 [axle("Front", "前轮", 0, True), axle("Rear", "后轮", 324, False)])
    root = node(name, rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]),
                [component | {"returnBtn": "Return", "frontWheelToggle": "Axles/Front",
                              "rearWheelToggle": "Axles/Rear"}],
                [button("Return", rect([0, 1], [0, 1], [0, 1], [96, -96], [160, 160]), "‹", size=96),
                 label("Title", axle_caption, 96, rect([0, 1], [0, 1], [0, 1], [304, -96], [900, 160]), alignment=3),
                 tabs, axles])
    return root


def pages_and_dots(name, r, page, dots_y):
    """A pager of detail pages (the page template inside its content) and the dots under it."""
    pager = node(name, r, [{"type": "Image", "color": [0, 0, 0, 0.001]}, {"type": "RectMask"},
                           {"type": "ScrollPage", "content": name + "/Content"}],
                 [stretch("Content", children=[page])])
    dots = node("Dots", rect([0.5, 0], [0.5, 0], [0.5, 0.5], [0, dots_y], [640, 24]), [], [
        node("Template", rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 0], [24, 24]),
             [{"type": "Image", "color": [1, 1, 1, 0.5], "spriteName": "UI/Common/Circle", "raycastTarget": False}],
             active=False)])
    return pager, dots


def card():
    """The product card at the left edge."""
    page = node("Template", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]), [], [
        node("Background", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]), [image(RAISED, raycast=True)]),
        node("Placeholder", rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 0], [640, 360]),
             [image(RAISED, "UI/Common/NonImage", False)], active=False),
        node("Picture", rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 0], [640, 360]),
             [{"type": "RawImage", "color": [1, 1, 1, 0], "raycastTarget": False}], active=False),
        label("Content", "", 48, rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [-48, -48]), SECONDARY, alignment=0),
        label("Title", "", 48, rect([0, 1], [1, 1], [0.5, 1], [0, -8], [-48, 64]))], active=False)
    page["children"][3]["active"] = False
    page["children"][3]["components"][0]["raycastTarget"] = True  # a text page opens the gallery too
    pager, dots = pages_and_dots("Pages", rect([0.5, 0], [0.5, 0], [0.5, 0], [0, 96], [640, 360]), page, 56)
    show = node("Show", rect([1, 0.5], [1, 0.5], [0, 0.5], [136, 0], [160, 160]),
                [image([1, 1, 1, 0]), {"type": "Button"}], [stretch("Text", text("›", 96))], active=False)
    return node("ProductDetailView", rect([0, 0.5], [0, 0.5], [0, 0.5], [-800, 147], [760, 1060]),
                [image(PANEL), {"type": "ProductDetailView", "hideBtn": "Hide", "showBtn": "Show", "logoImg": "Logo",
                                "priceText": "Price", "nameText": "Name", "detailTemplate": "Pages/Content/Template",
                                "dotTemplate": "Dots/Template", "detailPage": "Pages", "otherTip": "OtherTip",
                                "m_otherTipView": "OtherTip", "guidingTips": "OtherTip"}],
                [node("Logo", rect([0, 1], [0, 1], [0, 1], [48, -40], [360, 180]),
                      [{"type": "RawImage", "color": [1, 1, 1, 0], "raycastTarget": False}]),
                 node("Placeholder", rect([0, 1], [0, 1], [0, 1], [48, -40], [180, 180]),
                      [image([1, 1, 1, 0], "UI/Common/NonImage", False)], active=False),
                 label("Name", "", 72, rect([0, 1], [1, 1], [0.5, 1], [0, -420], [-96, 96]), alignment=3),
                 label("Price", "", 64, rect([0, 1], [1, 1], [0.5, 1], [0, -520], [-96, 80]), ACCENT, alignment=3),
                 pager, dots,
                 button("Hide", rect([1, 1], [1, 1], [1, 1], [-24, -24], [160, 160]), "‹", RAISED, 72),
                 node("Link", rect([1, 1], [1, 1], [1, 1], [-24, -208], [200, 160]),
                      [image(RAISED), {"type": "Button"}], [stretch("Text", text("", 48, term="CS/ProductDetailView/链接"))],
                      active=False),
                 show,
                 node("OtherTip", rect([0, 0], [1, 0], [0.5, 1], [0, -24], [0, 120]),
                      [{"type": "GuidingTipsView", "localizePath": "GuidingTips/ProductDetailView_Other_Rim"}],
                      [node("Tip", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]), [image(PANEL, raycast=False)],
                            [label("Text", "", 48, rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [-48, 0]))],
                            active=False)], active=False)])


def gallery():
    """The full-screen gallery: the pager over the dark backdrop, page count, dots and the close button."""
    page = node("Template", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]), [], [
        node("Placeholder", rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 0], [640, 360]),
             [image(RAISED, "UI/Common/NonImage", False)], active=False),
        node("Picture", rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 0], [640, 360]),
             [{"type": "RawImage", "color": [1, 1, 1, 0], "raycastTarget": False}], active=False),
        node("Video", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]),
             [{"type": "RawImage", "color": [1, 1, 1, 0], "raycastTarget": False}, {"type": "VideoPlayer"}],
             active=False),
        node("VideoBuffer", rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 0], [900, 120]), [], [
            label("Text", "视频缓冲中 ", 64, rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]), SECONDARY)],
             active=False),
        label("Content", "", 64, rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [-384, -384]), TEXT, alignment=4),
        label("Title", "", 72, rect([0, 1], [1, 1], [0.5, 1], [0, -24], [-96, 96]), alignment=3)], active=False)
    page["children"][4]["active"] = False
    pager, dots = pages_and_dots("ScrollPage", rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 0], [3540, 1991]), page, 96)
    return node("ProductDisplayView", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]),
                [{"type": "Image", "color": [0.082, 0.090, 0.110, 1]},
                 {"type": "ProductDisplayView", "closeBtn": "Close", "attentionBtn": "Attention",
                  "detailTemplate": "ScrollPage/Content/Template", "thumbNum": "Count", "dotTemplate": "Dots/Template",
                  "detailPage": "ScrollPage"}],
                [pager, dots,
                 label("Count", "", 48, rect([0.5, 0], [0.5, 0], [0, 0.5], [360, 96], [300, 64]), SECONDARY, alignment=3),
                 button("Close", rect([1, 1], [1, 1], [1, 1], [-96, -96], [160, 160]), "×", size=96),
                 node("Attention", rect([1, 1], [1, 1], [1, 1], [-280, -96], [300, 160]),
                      [image(RAISED), {"type": "Button"}], [stretch("Text", text("关注", 60))], active=False)])


RIM_STYLES = [("Choice", "精选"), ("Spoke", "辐条"), ("Mesh", "网状"), ("Deep", "深唇"), ("Brand", "品牌")]
TIRE_STYLES = [("Choice", "精选"), ("Street", "街道"), ("Track", "赛道"), ("Brand", "品牌")]


def main():
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parents[2] / "resources" / "UI"
    templates = {
        "RimView": screen("RimView", {"type": "RimView"}, "轮毂",
                          {"type": "RimSubView", "assetType": 3, "colorRect": "Tabs/Colors",
                           "frontWheelToggle": "Axles/Front", "rearWheelToggle": "Axles/Rear"}, "轮毂", RIM_STYLES,
                          rim_pages.pages()),
        "TireView": screen("TireView", {"type": "TireView"}, "轮胎",
                           {"type": "TireSubView", "assetType": 0, "colorRect": "Tabs/Colors",
                            "frontWheelToggle": "Axles/Front", "rearWheelToggle": "Axles/Rear"}, "轮胎", TIRE_STYLES),
        "ProductDetailView": card(),
        "ProductDisplayView": gallery(),
    }
    for name, tree in templates.items():
        (out / f"{name}.json").write_text(json.dumps(tree, ensure_ascii=False, indent=2) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()

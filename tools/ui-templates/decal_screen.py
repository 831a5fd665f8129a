#!/usr/bin/env python3
"""Writes the decal editor's view template "DecalView" into resources/UI: the layer list at the left,
the tool row at the top, the catalogue bars of shapes and patterns on a tab panel with their page
panels, the colour panel, the part list and the handles over the selected decal. Colours, sizes
and type follow the house look (UI-STYLE)."""
import json
import sys
from pathlib import Path

from wheel_screens import ACCENT, PANEL, RAISED, SECONDARY, TEXT, button, image, label, node, rect, stretch, text

PAGE_COLUMNS, PAGE_ROWS, SLOT, SLOT_GAP = 5, 3, 300, 40
TOOLS = [("Symmetry", "对称"), ("Mirror", "镜像"), ("Partial", "部件"), ("Clear", "清空"), ("Delete", "删除"),
         ("View", "视角")]
ROW = 224
TOOL_W, TOOL_STEP = 200, 216


def tool(name, caption, x):
    """A tool button: its own image is the outline the editor tints, over a raised fill that stays opaque;
    a dimmed tool fades its label only."""
    return node(name, rect([0, 0.5], [0, 0.5], [0, 0.5], [x, 0], [TOOL_W, 160]),
                [image([1, 1, 1, 1], "UI/Common/Ring24"), {"type": "Button"}],
                [stretch("Fill", [image(RAISED, raycast=False)], inset=16),
                 stretch("Text", text(caption, 60) + [{"type": "CanvasGroup"}])])


def layer_row():
    small = lambda name, caption, x: node(name, rect([0, 0], [0, 0], [0, 0], [x, 8], [96, 72]),
                                          [image(PANEL), {"type": "Button"}], [stretch("Text", text(caption, 48))])
    return node("Template", rect([0.5, 1], [0.5, 1], [0.5, 1], [0, 0], [ROW, ROW]),
                [{"type": "RawImage", "color": [1, 1, 1, 1]}],
                [node("Select", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]), [image(ACCENT, "UI/Common/Ring24", False)],
                      active=False),
                 node("Panel", rect([0, 0], [1, 0], [0.5, 0], [0, 0], [0, 88]), [],
                      [small("Up", "↑", 8), small("Down", "↓", 120)])], active=False)


def layers():
    content = node("Content", rect([0, 1], [1, 1], [0.5, 1], [0, 0], [0, 0]), [{"type": "ListItems"}], [layer_row()])
    viewport = node("List", rect([0, 0], [1, 1], [0.5, 0.5], [0, -48], [-24, -120]),
                    [{"type": "Image", "color": [0, 0, 0, 0.001]}, {"type": "RectMask"},
                     {"type": "ScrollRect", "content": "Decals/List/Content", "viewport": "Decals/List",
                      "horizontal": False, "vertical": True}], [content])
    return node("Decals", rect([0, 0.5], [0, 0.5], [0.5, 0.5], [170, 120], [272, 1120]), [image(PANEL)],
                [label("Count", "0/99", 48, rect([0, 1], [1, 1], [0.5, 1], [0, -8], [0, 80]), SECONDARY), viewport])


def bar(page, kind, panel):
    tiles = node("Tiles", rect([0, 0.5], [0, 0.5], [0, 0.5], [96, 0], [480, 240]), [{"type": "ListItems"}], [
        node("Select", rect([0, 0.5], [0, 0.5], [0, 0.5], [0, 0], [480, 240]),
             [image(ACCENT, "UI/Common/Ring24", False), {"type": "CanvasGroup", "alpha": 0}], active=False),
        node("Template", rect([0, 0.5], [0, 0.5], [0, 0.5], [0, 0], [480, 240]), [image([0, 0, 0, 0])],
             [node("Fill", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [-24, -24]), [image(RAISED, raycast=False)]),
              label("Text", "", 60, rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [-48, 0]))], active=False)])
    base = "Tabs/Contents/%s/Tiles/" % page
    return node(page, rect([0, 1], [1, 1], [0.5, 0.5], [0, -715], [-192, 330]),
                [{"type": "CanvasGroup"},
                 {"type": "DecalCategorySubView", "decalType": kind, "template": base + "Template",
                  "selectRect": base + "Select", "decalSubView": panel}], [tiles])


def page_panel(name):
    slots = []
    for i in range(PAGE_COLUMNS * PAGE_ROWS):
        col, row = i % PAGE_COLUMNS, i // PAGE_COLUMNS
        x = (col - (PAGE_COLUMNS - 1) / 2) * (SLOT + SLOT_GAP)
        y = ((PAGE_ROWS - 1) / 2 - row) * (SLOT + SLOT_GAP)
        slots.append(node(str(i), rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [x, y], [SLOT, SLOT]), [image(RAISED)],
                          [node("Picture", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [-32, -32]),
                                [{"type": "RawImage", "color": [1, 1, 1, 0], "raycastTarget": False}])]))
    width = PAGE_COLUMNS * SLOT + (PAGE_COLUMNS - 1) * SLOT_GAP + 96
    height = PAGE_ROWS * SLOT + (PAGE_ROWS - 1) * SLOT_GAP + 48
    pager = node("Pages", rect([0, 1], [1, 1], [0.5, 1], [0, -24], [0, height]),
                 [{"type": "Image", "color": [0, 0, 0, 0.001]}, {"type": "RectMask"},
                  {"type": "ScrollPage", "content": "%s/Pages/Content" % name}],
                 [stretch("Content", children=[stretch("Template", children=slots, active=False)])])
    dots = node("Dots", rect([0.5, 0], [0.5, 0], [0.5, 0.5], [0, 48], [width, 24]), [], [
        node("Template", rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 0], [24, 24]),
             [{"type": "Image", "color": [1, 1, 1, 0.5], "spriteName": "UI/Common/Circle", "raycastTarget": False}],
             active=False)])
    progress = node("Progress", rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 0], [240, 80]), text("", 48), active=False)
    return node(name, rect([0.5, 0], [0.5, 0], [0.5, 0], [0, -1700], [width, height + 120]),
                [image(PANEL), {"type": "DecalSubView", "template": "%s/Pages/Content/Template" % name,
                                "decalsPage": "%s/Pages" % name, "dotTemplate": "%s/Dots/Template" % name}],
                [pager, dots, progress], active=False)


def menu_toggle(n, caption, on):
    return node("Menu%d" % n, rect([0, 0], [0, 0], [0, 0], [96 + 504 * n, 0], [480, 160]),
                [{"type": "Image", "color": [0, 0, 0, 0]},
                 {"type": "Toggle", "isOn": on, "graphic": "Tabs/Menus/Menu%d/Selected" % n, "group": "Tabs/Menus"}],
                [node("Selected", rect([0, 0], [1, 0], [0.5, 0], [0, 0], [-96, 6]),
                      [{"type": "Image", "color": ACCENT, "raycastTarget": False}]),
                 stretch("Text", text(caption, 60))])


def tabs():
    pages = [bar("Page0", 1, "Shape"), bar("Page1", 2, "Pattern")]
    pages[1]["active"] = False
    contents = node("Contents", rect([0, 0], [1, 0], [0.5, 0], [0, 220], [0, 330]),
                    [{"type": "Image", "color": PANEL[:3] + [0]}], pages)
    menus = node("Menus", rect([0, 0], [1, 0], [0.5, 0.5], [0, -55], [0, 110]),
                 [{"type": "ToggleGroup", "allowSwitchOff": False}],
                 [node("BG", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]),
                       [{"type": "Image", "color": [0.122, 0.137, 0.169, 0.92]}]),
                  menu_toggle(0, "形状", True), menu_toggle(1, "图案", False)])
    return stretch("Tabs", [{"type": "TabControl"}], [contents, menus])


def colour_panel():
    """Right of the layer list, clear of the screen centre where decals land; the panel sits at the area's
    right end with the close button at its top right."""
    close = button("ColorReturn", rect([0.5, 0.5], [0.5, 0.5], [1, 1], [0, 0], [160, 160]), "×", size=72)
    close["active"] = False
    anchor = node("CloseAnchor", rect([1, 1], [1, 1], [0.5, 0.5], [88, 0], [0, 0]), [], [close])
    return node("ColorPanelArea", rect([0, 0], [0, 0], [0, 0], [0, 220], [1200, 1300]),
                [{"type": "CanvasGroup", "alpha": 0}],
                [{"template": "UI/CustomColorSubView", "name": "ColorPanel"}, anchor], active=False)


def part_list():
    template = node("Template", rect([0, 1], [1, 1], [0.5, 1], [0, 0], [0, 120]),
                    [image(RAISED), {"type": "Toggle", "isOn": False,
                                     "graphic": "SupportDecals/PartialList/Template/Check"}],
                    [node("Check", rect([0, 0.5], [0, 0.5], [0, 0.5], [24, 0], [72, 72]),
                          [image(ACCENT, "UI/Common/Circle", False)]),
                     label("Label", "", 48, rect([0, 0], [1, 1], [0.5, 0.5], [60, 0], [-168, 0]), alignment=3)],
                    active=False)
    return node("SupportDecals", rect([0, 0.5], [0, 0.5], [0, 0.5], [340, 120], [520, 1120]), [image(PANEL)],
                [label("Title", "限定部件", 48, rect([0, 1], [1, 1], [0.5, 1], [0, -16], [0, 64]), SECONDARY),
                 node("PartialList", rect([0, 0], [1, 1], [0.5, 0.5], [0, -48], [-48, -120]), [], [template])],
                active=False)


def handles():
    knob = lambda name, caption, anchor: node(name, rect(anchor, anchor, [0.5, 0.5], [0, 0], [120, 120]),
                                              [image(ACCENT, "UI/Common/Circle")],
                                              [stretch("Text", text(caption, 48, [1, 1, 1, 1]))])
    return node("Circle", rect([0, 0], [0, 0], [0.5, 0.5], [0, 0], [320, 320]),
                [image(ACCENT, "UI/Common/Ring24"), {"type": "CanvasGroup", "alpha": 0}],
                [stretch("Hit", [{"type": "Image", "color": [0, 0, 0, 0.001]}]), knob("Rotate", "转", [1, 1]), knob("Scale", "缩", [1, 0]), knob("VScale", "高", [0, 1])], active=False)


def screen():
    # Right of the tool bar's top tools and left of its column, on every window shape.
    tool_row = node("Tools", rect([1, 1], [1, 1], [1, 0.5], [-440, -112], [len(TOOLS) * TOOL_STEP - 16, 160]), [],
                    [tool(n, c, i * TOOL_STEP) for i, (n, c) in enumerate(TOOLS)])
    component = {"type": "DecalView", "returnBtn": "Return", "tools": "Tools", "decals": "Decals",
                 "decalLayerTemplate": "Decals/List/Content/Template", "decalItems": "Decals/List/Content",
                 "countText": "Decals/Count", "decalContents": "Tabs/Contents", "colorPanel": "ColorPanelArea",
                 "colorGroup": "ColorPanelArea", "colorReturnBtn": "ColorPanelArea/CloseAnchor/ColorReturn",
                 "circleRect": "Circle", "rotateRect": "Circle/Rotate", "scaleRect": "Circle/Scale",
                 "vscaleRect": "Circle/VScale"}
    return node("DecalView", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]), [component], [
        handles(),
        button("Return", rect([0, 1], [0, 1], [0.5, 0.5], [176, -84], [160, 160]), "‹", size=96),
        tool_row, layers(), part_list(), tabs(), colour_panel(), page_panel("Shape"), page_panel("Pattern")])


def main():
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parents[2] / "resources" / "UI"
    tree = screen()
    (out / "DecalView.json").write_text(json.dumps(tree, ensure_ascii=False, indent=2) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes the free-hand paint screen's view template "P3dDiyColorView" into resources/UI: the return
button, the part picker above the tab panel, and the tab panel whose tool page holds the swatches
with the palette button, the tool drum, undo, redo, clear, the paint/turn switch, the brush size and
the five paint tools; the palette (the colour panel's HSB picker) slides in above the page's right
end. Colours, sizes and type follow the house look (UI-STYLE)."""
import json
import sys
from pathlib import Path

from wheel_screens import ACCENT, CLEAR, PANEL, RAISED, SECONDARY, TEXT, button, image, label, node, rect, stretch, text

PAGE = "Contents/Custom/"
PAGE_H = 290
SWATCHES = ["#111111FF", "#F2F2F2FF", "#E5484DFF", "#FF6A3DFF", "#F5B94AFF",
            "#3DD68CFF", "#2F7BF5FF", "#8B5CF6FF", "#EC4899FF", "#9AA3AFFF"]
TOOLS = [("Pencil", "铅笔"), ("Film", "贴膜"), ("Spray", "喷漆"), ("Fill", "填充"), ("Eraser", "橡皮檫")]
# Each tool's own settings: brush hardness, the eraser's erasing blend.
TOOL_COMPONENTS = {"Pencil": {"type": "PaintBrush", "hardness": 0.9}, "Film": {"type": "PaintBrush", "hardness": 0.3},
                   "Spray": {"type": "PaintBrush", "hardness": 1}, "Fill": {"type": "PaintFill"},
                   "Eraser": {"type": "PaintBrush", "hardness": 0.8, "blend": 1}}
DRUM_W, DRUM_H, DRUM_ROW = 420, 260, 80


def at_left(x, width, height):
    """A rectangle at x from the left edge of its parent, centred vertically."""
    return rect([0, 0.5], [0, 0.5], [0, 0.5], [x, 0], [width, height])


def swatches():
    cells = [node(str(i), rect([0, 1], [0, 1], [0.5, 0.5], [48 + 120 * (i % 5), -48 - 120 * (i // 5)], [96, 96]),
                  [image(colour)],
                  [node("Mark", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [24, 24]),
                        [image("#FF6A3DFF", "UI/Common/Clear", False)])])
             for i, colour in enumerate(SWATCHES)]
    return node("Colors", at_left(24, 576, 216), [{"type": "Image", "color": "#00000000"}, {"type": "ListItems"}],
                cells)


def palette_button():
    return node("PaletteBtn", at_left(624, 300, 160), [image(RAISED), {"type": "Button"}],
                [stretch("Label", text("调色板", 60, term="CS/CustomColorSubView/调色板"))])


def drum_row(name, caption, k, active=True):
    return node(name, rect([0, 1], [1, 1], [0.5, 0.5], [0, -DRUM_H / 2 - DRUM_ROW * k], [0, 84]),
                [{"type": "Text", "text": caption, "fontSize": 56, "color": TEXT, "alignment": 4},
                 {"type": "Outline", "effectColor": "#FFFFFFFF", "effectDistance": [2, -2]},
                 {"type": "Gradient", "topColor": "#FFFFFFFF", "bottomColor": "#FFFFFFFF"}], active=active)


def brush_drum():
    rows = [drum_row("Template", "", 0, False)] + [drum_row(code, caption, k) for k, (code, caption) in
                                                   enumerate(TOOLS)]
    content = node("Content", rect([0, 1], [1, 1], [0.5, 1], [0, 0], [0, 0]), [], rows)
    return node("BrushTool", at_left(948, DRUM_W, DRUM_H),
                [image(RAISED),
                 {"type": "ScrollRect", "content": PAGE + "BrushTool/Viewport/Content",
                  "viewport": PAGE + "BrushTool/Viewport", "horizontal": False, "vertical": True,
                  "movementType": 0, "inertia": False},
                 {"type": "ScrollRadio", "template": PAGE + "BrushTool/Viewport/Content/Template"}],
                [stretch("Viewport", [{"type": "Image", "color": "#00000000"}, {"type": "RectMask"}], [content])])


def size_slider(x):
    base = PAGE + "OtherTool/Size/"
    track = lambda name, children=(), components=(): node(
        name, rect([0, 0], [1, 0], [0.5, 0.5], [0, 36], [-72, 12]), components, children)
    return node("Size", at_left(x, 700, 200),
                [{"type": "Image", "color": "#00000000"},
                 {"type": "Slider", "minValue": 0.02, "maxValue": 0.3, "value": 0.1,
                  "handleRect": base + "Handle Slide Area/Handle", "fillRect": base + "Fill Area/Fill"}],
                [track("Background", components=[image(RAISED, raycast=False)]),
                 track("Fill Area", [node("Fill", rect([0, 0], [0, 1], [0, 0.5], [0, 0], [0, 0]),
                                          [image(ACCENT, raycast=False)])]),
                 node("Handle Slide Area", rect([0, 0], [1, 0], [0.5, 0], [0, 0], [-72, 72]), [],
                      [node("Handle", rect([0, 0], [0, 1], [0.5, 0.5], [0, 0], [72, 0]),
                            [image("#F2F4F7FF", "UI/Common/Circle", False)]),
                       label("Text", "画笔大小", 48, rect([0, 1], [1, 1], [0, 0], [0, 40], [72, 72]), SECONDARY,
                             alignment=3)])])


def other_tools():
    rotate = node("Rotate", at_left(720, 300, 160),
                  [image(RAISED), {"type": "Toggle", "isOn": True, "graphic": PAGE + "OtherTool/Rotate/Checked"}],
                  [stretch("Checked", [image(ACCENT, raycast=False)]), stretch("Label", text("旋转", 60))])
    return node("OtherTool", at_left(1392, 1744, PAGE_H), [],
                [button("Undo", at_left(0, 216, 160), "撤销"), button("Redo", at_left(240, 216, 160), "恢复"),
                 button("ClearAll", at_left(480, 216, 160), "清空"), rotate, size_slider(1044)])


def tools():
    return stretch("Tools", children=[stretch(code, [TOOL_COMPONENTS[code]], active=False) for code, _ in TOOLS])


def palette(colour_panel):
    """The colour panel's palette, moved into a masked area above the page's right end, clear of the tool
    bar's column; it slides in from the area's right edge."""
    area = PAGE + "PaletteArea/"
    source = next(c for c in json.loads(colour_panel.read_text(encoding="utf-8"))["children"]
                  if c["name"] == "Palette")
    moved = json.loads(json.dumps(source, ensure_ascii=False).replace('"Palette/', '"' + area + "Palette/"))
    moved["rect"] = rect([0, 0], [1, 1], [0.5, 0.5], [780, 0], [0, 0])
    return node("PaletteArea", rect([1, 1], [1, 1], [1, 0], [-344, 24], [780, 780]), [{"type": "RectMask"}], [moved])


def tool_page(colour_panel):
    return node("Custom", rect([0, 1], [1, 1], [0.5, 0.5], [0, -715], [-192, PAGE_H]),
                [{"type": "Image", "color": CLEAR},
                 {"type": "P3dCustomColorSubView", "colors": PAGE + "Colors", "brushTool": PAGE + "BrushTool",
                  "blockUnSelectedSprite": "UI/Common/Clear", "blockSelectedSprite": "UI/Common/Ring24",
                  "barUnSelectedSprite": "UI/Common/Clear", "barSelectedSprite": "UI/Common/Pill",
                  "paletteBtn": PAGE + "PaletteBtn", "retractBtn": PAGE + "PaletteArea/Palette/Retract",
                  "palette": PAGE + "PaletteArea/Palette", "paletteSubView": PAGE + "PaletteArea/Palette"}],
                [swatches(), palette_button(), brush_drum(), other_tools(), tools(), palette(colour_panel)])


def tabs(colour_panel):
    contents = node("Contents", rect([0, 0], [1, 0], [0.5, 0], [0, 220], [0, PAGE_H - 10]),
                    [{"type": "Image", "color": PANEL[:3] + [0]}], [tool_page(colour_panel)])
    menu = node("Menu0", rect([0, 0], [0, 0], [0, 0], [96, 0], [480, 160]),
                [{"type": "Image", "color": [0, 0, 0, 0]},
                 {"type": "Toggle", "isOn": True, "graphic": "Menus/Menu0/Selected", "group": "Menus"}],
                [node("Selected", rect([0, 0], [1, 0], [0.5, 0], [0, 0], [-96, 6]),
                      [{"type": "Image", "color": ACCENT, "raycastTarget": False}]),
                 stretch("Text", text("画笔", 60))])
    menus = node("Menus", rect([0, 0], [1, 0], [0.5, 0.5], [0, -55], [0, 110]),
                 [{"type": "ToggleGroup", "allowSwitchOff": False}],
                 [node("BG", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]),
                       [{"type": "Image", "color": PANEL}]), menu])
    return [contents, menus]


def part_picker():
    """The paintable-part picker of the body paint screen: the picked part's name, the way back to the whole
    car and the row of parts; code places it above the tab panel."""
    cell = lambda name, x, term=None, active=True: node(
        name, rect([0, 0.5], [0, 0.5], [0, 0.5], [x, 0], [455, 140]), [{"type": "Image", "color": [0, 0, 0, 0.001]}],
        [label("Text", "", 60, rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [-48, 0]), term=term)], active)
    content = node("Content", rect([0, 0.5], [0, 0.5], [0, 0.5], [0, 0], [455, 140]), [{"type": "ListItems"}],
                   [node("Select", rect([0, 0.5], [0, 0.5], [0, 0.5], [0, 0], [455, 140]),
                         [image([1, 0.416, 0.239, 0.35], raycast=False)]),
                    cell("WholeCar", 0, "CS/DIYColorView/WholeCar"), cell("Template", 455, active=False)])
    listing = node("List", rect([0, 0], [1, 0], [0, 0], [0, 16], [0, 150]),
                   [{"type": "Image", "color": [0, 0, 0, 0.001]}, {"type": "RectMask"},
                    {"type": "ScrollRect", "content": "Partial/List/Content", "viewport": "Partial/List",
                     "horizontal": True, "vertical": False}], [content])
    close = node("Close", rect([1, 1], [1, 1], [1, 1], [-24, -16], [300, 112]), [],
                 [node("CloseBtn", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]),
                       [image(RAISED, "UI/Common/Pill"), {"type": "Button"}],
                       [stretch("Text", text("", 48, term="CS/DIYColorView/WholeCar"))])], active=False)
    return node("Partial", rect([0, 0], [0, 0], [0, 0], [106, 500], [2190, 300]), [image(PANEL)],
                [label("Text", "", 60, rect([0, 1], [0, 1], [0, 1], [48, -24], [1600, 96]), alignment=3), close,
                 listing])


def screen(colour_panel):
    back = node("Return", rect([0, 1], [0, 1], [0, 1], [96, -96], [360, 160]), [image(RAISED), {"type": "Button"}],
                [stretch("Text", text("", 60))])
    return node("P3dDiyColorView", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]),
                [{"type": "P3dDiyColorView", "returnBtn": "Return"},
                 {"type": "PartialColorSubView", "partialTemplate": "Partial/List/Content/Template",
                  "partialItems": "Partial/List/Content", "selectRect": "Partial/List/Content/Select",
                  "productType": 4},
                 {"type": "TabControl"}],
                [back, part_picker()] + tabs(colour_panel))


def main():
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parents[2] / "resources" / "UI"
    (out / "P3dDiyColorView.json").write_text(
        json.dumps(screen(out / "CustomColorSubView.json"), ensure_ascii=False, indent=2) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()

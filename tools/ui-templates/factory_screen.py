#!/usr/bin/env python3
"""Writes factory mode's view template "FactoryView" into resources/UI: the return button and title at
the top left, the DIY button at the top right, the paint panel at the left (a toggle per part group,
then the group's colour panel: the category drum and the swatch row with the colour's name) and the
factory rim strip at the bottom with the rim's name and sizes. Look and helpers as wheel_screens."""
import json
import sys
from pathlib import Path

from wheel_screens import ACCENT, PANEL, RAISED, TEXT, button, image, label, node, rect, stretch, text

RIM_PITCH, RIM_TILE = 420, 360
SWATCH_W, SWATCH_H = 120, 306


def name_label(name):
    """A pill that fits its text (the panels size it), hidden until a pick."""
    return node(name, rect([0, 0], [0, 0], [0, 0], [0, 0], [400, 100]), [image(PANEL, "UI/Common/Pill")],
                [stretch("Text", text("", 48))], active=False)


def colour_panel():
    row = node("Template", rect([0, 1], [1, 1], [0.5, 0.5], [0, -150], [0, 84]),
               [{"type": "Text", "text": "", "fontSize": 56, "color": TEXT, "alignment": 4},
                {"type": "Outline", "effectColor": [1, 1, 1, 1], "effectDistance": [2, -2]},
                {"type": "Gradient", "topColor": [1, 1, 1, 1], "bottomColor": [1, 1, 1, 1]}], active=False)
    drum = node("Categorys", rect([0, 1], [0, 1], [0, 1], [0, 0], [520, 300]),
                [image(RAISED), {"type": "RectMask"},
                 {"type": "ScrollRect", "content": "Category/Categorys/Content", "viewport": "Category/Categorys",
                  "horizontal": False, "vertical": True, "movementType": 0, "inertia": False},
                 {"type": "ScrollRadio", "template": "Category/Categorys/Content/Template"}],
                [node("Content", rect([0, 1], [1, 1], [0.5, 1], [0, 0], [0, 0]), [], [row])])
    swatch = node("Template", rect([0, 0.5], [0, 0.5], [0, 0.5], [0, 0], [SWATCH_W, SWATCH_H]),
                  [{"type": "Image", "color": [1, 1, 1, 1], "spriteName": "UI/Common/Rounded24", "imageType": 1}],
                  [node("Stroke", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [12, 12]),
                        [image([1, 1, 1, 0.35], "UI/Common/Ring24", False)])], active=False)
    swatches = node("Colors", rect([0, 1], [0, 1], [0, 1], [560, 0], [1200, 360]), [{"type": "ListItems"}],
                    [swatch])
    colour_name = name_label("ColorName")
    colour_name["rect"] = rect([0, 1], [0, 1], [0, 1], [560, -372], [400, 100])
    return node("Category", rect([0, 1], [0, 1], [0, 1], [0, -300], [1760, 480]),
                [{"type": "FactoryColorSubView", "categorys": "Category/Categorys", "colorTemplate": "Category/Colors/Template",
                  "colorItems": "Category/Colors", "selectedTex": "UI/Common/Ring24", "unSelectedTex": "UI/Common/Ring24",
                  "colorName": "Category/ColorName/Text"}],
                [drum, swatches, colour_name], active=False)


def paint_panel():
    part = node("Template", rect([0, 1], [0, 1], [0, 1], [0, 0], [360, 160]),
                [image(RAISED), {"type": "Toggle", "isOn": False, "graphic": "Paint/Parts/Template/Selected",
                                 "group": "Paint/Parts"}],
                [node("Selected", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]), [image(ACCENT, "UI/Common/Ring24", False)]),
                 stretch("Text", text("", 60))], active=False)
    parts = node("Parts", rect([0, 1], [0, 1], [0, 1], [0, 0], [360, 160]),
                 [{"type": "ToggleGroup", "allowSwitchOff": False}], [part])
    colour = colour_panel()
    # The colour panel's references are its own (it is cloned per group).
    for c in colour["components"]:
        for key, value in list(c.items()):
            if isinstance(value, str) and value.startswith("Category/"):
                c[key] = "Paint/" + value
    for n in colour["children"]:
        for c in n["components"]:
            for key, value in list(c.items()):
                if isinstance(value, str) and value.startswith("Category/"):
                    c[key] = "Paint/" + value
    return node("Paint", rect([0, 1], [0, 1], [0, 1], [96, -320], [1760, 800]),
                [{"type": "FactoryColorView", "partTemplate": "Paint/Parts/Template", "categoryTemplate": "Paint/Category"}],
                [parts, colour])


def rim_strip():
    tile = node("Template", rect([0, 0.5], [0, 0.5], [0, 0.5], [0, 0], [RIM_TILE, RIM_TILE - 40]), [image(RAISED)], [
        node("Placeholder", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [-24, -24]),
             [image(RAISED, "UI/Common/NonImage", False)]),
        node("Picture", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [-24, -24]),
             [{"type": "RawImage", "color": [1, 1, 1, 1], "raycastTarget": False}])], active=False)
    select = node("Select", rect([0, 0.5], [0, 0.5], [0, 0.5], [0, 0], [RIM_PITCH, RIM_TILE]),
                  [image([1, 1, 1, 0], "UI/Common/Ring24", False) | {"color": ACCENT}], active=False)
    content = node("Content", rect([0, 0.5], [0, 0.5], [0, 0.5], [0, 0], [RIM_PITCH, RIM_TILE]), [{"type": "ListItems"}],
                   [select, tile])
    rim_name = name_label("RimName")
    rim_name["rect"] = rect([0, 1], [0, 1], [0, 0], [0, 24], [400, 100])
    return node("Rims", rect([0, 0], [1, 0], [0.5, 0], [0, 96], [-192, RIM_TILE + 48]),
                [image(PANEL), {"type": "FactoryRimSubView", "template": "Rims/Content/Template",
                                "selectRect": "Rims/Content/Select", "rimItems": "Rims/Content",
                                "rimName": "Rims/RimName/Text"}],
                [content, rim_name])


def screen():
    diy = button("DIY", rect([1, 1], [1, 1], [1, 1], [-96, -96], [400, 160]), "改装", ACCENT)
    diy["children"][0]["components"].append({"type": "Localize", "term": "CS/FactoryView/改装"})
    return node("FactoryView", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]),
                [{"type": "FactoryView", "returnBtn": "Return", "diyBtn": "DIY"}],
                [button("Return", rect([0, 1], [0, 1], [0, 1], [96, -96], [160, 160]), "‹", size=96),
                 label("Title", "原厂模式", 96, rect([0, 1], [0, 1], [0, 1], [304, -96], [900, 160]), alignment=3,
                       term="CS/FactoryView/原厂模式"),
                 diy, paint_panel(), rim_strip()])


def main():
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parents[2] / "resources" / "UI"
    (out / "FactoryView.json").write_text(json.dumps(screen(), ensure_ascii=False, indent=2) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()

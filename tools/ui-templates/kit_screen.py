#!/usr/bin/env python3
"""Writes the body-kit screen's view template "CarKitsView" into resources/UI: the kit row in a bar at
the bottom (the first tile is the factory body), the part list that replaces it for a fitted kit, and
the kit material list the product card takes in beside itself. Look and helpers as wheel_screens."""
import json
import sys
from pathlib import Path

from wheel_screens import ACCENT, PANEL, RAISED, SECONDARY, button, image, label, node, rect, stretch, text, tile

TILE_W, TILE_H = 400, 300


def select_frame():
    return node("Select", rect([0, 0.5], [0, 0.5], [0, 0.5], [0, 0], [TILE_W, TILE_H]),
                [image([1, 1, 1, 0], "UI/Common/Ring24", False) | {"color": ACCENT}])


def scroll(name, path, content_children, components=(), active=True):
    content = node("Content", rect([0, 0.5], [0, 0.5], [0, 0.5], [0, 0], [TILE_W, TILE_H]),
                   [{"type": "ListItems"}], content_children)
    viewport = node("Viewport", rect([0, 0], [1, 1], [0, 0.5], [264, 0], [-360, 0]),
                    [{"type": "Image", "color": [0, 0, 0, 0.001]}, {"type": "RectMask"},
                     {"type": "ScrollRect", "content": path + "/Viewport/Content", "viewport": path + "/Viewport",
                      "horizontal": True, "vertical": False}], [content])
    return node(name, rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]),
                [{"type": "CanvasGroup"}] + list(components), [viewport], active)


def kit_row():
    no_kit = tile("Template", "原厂", 0, TILE_W, TILE_H, True)
    no_kit["children"][2]["components"].append({"type": "Localize", "term": "CS/CarKitsView/原厂"})
    detail = node("Detail", rect([0, 0.5], [0, 0.5], [0.5, 0.5], [TILE_W * 1.5, 0], [120, 120]),
                  [image(ACCENT), {"type": "Button"}], [stretch("Text", text("›", 84))], active=False)
    return scroll("Kits", "Bottom/Kits", [select_frame(), no_kit, detail])


def part_tile():
    part = node("Template", rect([0, 0.5], [0, 0.5], [0, 0.5], [0, 0], [TILE_W, TILE_H]), [image(RAISED)], [
        label("Name", "", 56, rect([0, 0.5], [1, 0.5], [0.5, 0.5], [0, 74], [-24, 80])),
        label("Text", "", 44, rect([0, 0.5], [1, 0.5], [0.5, 0.5], [0, 4], [-24, 64]), SECONDARY),
        node("KeepColor", rect([0, 0], [1, 0], [0.5, 0], [0, 20], [-32, 80]),
             [image(PANEL), {"type": "Toggle", "isOn": False, "graphic": "Bottom/Partials/Viewport/Content/Template/KeepColor/On"}],
             [node("On", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]), [image(ACCENT, raycast=False)]),
              stretch("Text", text("车身同色", 40, term="CS/CarKitsView/车身同色"))], active=False)],
                active=False)
    return part


def part_list():
    select = select_frame()
    select["active"] = False
    return scroll("Partials", "Bottom/Partials", [select, part_tile()], active=False)


def materials():
    entry = node("Template", rect([0, 0], [1, 0], [0.5, 0], [0, 0], [0, 120]),
                 [image(RAISED), {"type": "Toggle", "isOn": False, "graphic": "Materials/Template/Selected",
                                  "group": "Materials"}],
                 [node("Selected", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]),
                       [image(ACCENT, "UI/Common/Ring24", False)]),
                  label("Text", "", 48, rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [-48, 0]))], active=False)
    return node("Materials", rect([1, 0], [1, 0], [0, 0], [24, 0], [420, 120]),
                [{"type": "ToggleGroup", "allowSwitchOff": False}, {"type": "CanvasGroup"}], [entry])


def screen():
    back = button("PartialsReturn", rect([0, 0.5], [0, 0.5], [0, 0.5], [-110, 0], [160, 300]), "‹", size=96)
    back["active"] = False
    bottom = node("Bottom", rect([0, 0], [1, 0], [0.5, 0.5], [0, -168], [0, 336]), [], [
        node("BG", rect([0, 0], [1, 0], [0.5, 0.5], [0, 0], [0, 0]), [{"type": "Image", "color": PANEL}]),
        node("Panel", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]), [{"type": "Image", "color": PANEL}]),
        kit_row(), part_list(), back])
    return node("CarKitsView", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]),
                [{"type": "CarKitsView", "returnBtn": "Return", "template": "Bottom/Kits/Viewport/Content/Template",
                  "kitsViewport": "Bottom/Kits", "kitItems": "Bottom/Kits/Viewport/Content",
                  "selectRect": "Bottom/Kits/Viewport/Content/Select", "detailBtn": "Bottom/Kits/Viewport/Content/Detail",
                  "partialsTemplate": "Bottom/Partials", "partialsReturnBtn": "Bottom/PartialsReturn",
                  "materialsRect": "Materials"}],
                [button("Return", rect([0, 1], [0, 1], [0, 1], [96, -96], [160, 160]), "‹", size=96),
                 label("Title", "套件", 96, rect([0, 1], [0, 1], [0, 1], [304, -96], [900, 160]), alignment=3),
                 bottom, materials()])


def main():
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parents[2] / "resources" / "UI"
    (out / "CarKitsView.json").write_text(json.dumps(screen(), ensure_ascii=False, indent=2) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()

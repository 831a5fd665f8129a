#!/usr/bin/env python3
"""Writes the lighting screen's view template "LightingView" into resources/UI: the bottom bar with
the light-part list, its back button and the lamp-list panel that is cloned per sub-part, the
sub-part column at the left and the colour strip that the product card takes in. Colours, sizes and
type follow the house look (UI-STYLE)."""
import json
import sys
from pathlib import Path

from wheel_screens import ACCENT, PANEL, RAISED, SECONDARY, button, image, label, node, rect, stretch, text

BAR_H = 330
TILE_W, TILE_H = 400, 300
LIST_X = 300  # the lists start right of the back button


def scroll_list(name, path, template, extra=(), components=(), active=True):
    """A horizontal scroll list right of the back button: Viewport/Content with a click reporter."""
    content = node("Content", rect([0, 0.5], [0, 0.5], [0, 0.5], [0, 0], [TILE_W, TILE_H]),
                   [{"type": "ListItems"}], list(extra) + [template])
    viewport = node("Viewport", rect([0, 0], [1, 1], [0, 0.5], [LIST_X, 0], [-LIST_X - 96, 0]),
                    [{"type": "Image", "color": [0, 0, 0, 0.001]}, {"type": "RectMask"},
                     {"type": "ScrollRect", "content": path + "/Viewport/Content", "viewport": path + "/Viewport",
                      "horizontal": True, "vertical": False}], [content])
    return node(name, rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]),
                [{"type": "CanvasGroup"}] + list(components), [viewport], active)


def part_tile():
    """A light-part tile: its name over the raised tile."""
    return node("Template", rect([0, 0.5], [0, 0.5], [0, 0.5], [0, 0], [TILE_W, TILE_H]), [image(RAISED)],
                [label("Text", "", 60, rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [-48, -48]))], active=False)


def lamp_tile():
    """A lamp tile: the brand logo, or the factory/no-lamp mark, over a placeholder."""
    picture = rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 0], [TILE_H - 96, TILE_H - 96])
    return node("Template", rect([0, 0.5], [0, 0.5], [0, 0.5], [0, 0], [TILE_W, TILE_H]), [image(RAISED)],
                [node("Placeholder", picture, [image(SECONDARY, "UI/Common/NonImage", False)]),
                 node("Logo", picture, [{"type": "RawImage", "color": [1, 1, 1, 0], "raycastTarget": False}])],
                active=False)


def lamps_panel():
    """The lamp-list panel, cloned for each chosen sub-part beside this template."""
    select = node("Select", rect([0, 0.5], [0, 0.5], [0, 0.5], [0, 0], [TILE_W, TILE_H]),
                  [image(ACCENT, "UI/Common/Ring24", False)], active=False)
    return scroll_list("Items", "Bottom/Items", lamp_tile(), extra=[select], active=False)


def sub_part_column():
    """The sub-part toggles, stacked upward from the template."""
    item = node("Template", rect([0, 0], [0, 0], [0, 0], [0, 0], [440, 160]), [], [
        node("Toggle", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, -24]),
             [image(RAISED), {"type": "Toggle", "isOn": False, "graphic": "SubParts/Template/Toggle/Selected"}],
             [stretch("Selected", [image(ACCENT, "UI/Common/Ring24", False)]),
              stretch("Text", text("", 60), inset=48)])], active=False)
    # Pivot x below 0 keeps the column a margin in from the x it is placed at.
    return node("SubParts", rect([0, 0], [0, 0], [-96 / 440, 0], [-500, 425], [440, 160]), [], [item],
                active=False)


def colour_strip():
    """The glow-colour swatches; the product card takes the strip in beside itself."""
    swatch = node("Template", rect([0.5, 0], [0.5, 0], [0.5, 0], [0, 0], [160, 160]),
                  [image([1, 1, 1, 1]), {"type": "Toggle", "isOn": False, "graphic": "Colors/Items/Template/Selected"}],
                  [node("Selected", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [24, 24]),
                        [image(ACCENT, "UI/Common/Ring24", False)])], active=False)
    items = node("Items", rect([0, 0], [1, 0], [0.5, 0], [0, 0], [0, 160]), [], [swatch])
    return node("Colors", rect([1, 0], [1, 0], [0, 0], [24, 0], [184, 160]), [{"type": "CanvasGroup"}], [items])


def screen():
    back = button("Return", rect([0, 0.5], [0, 0.5], [-0.6, 0.5], [-500, 0], [160, TILE_H]), "‹", size=96)
    back["active"] = False
    bottom = node("Bottom", rect([0, 0], [1, 0], [0.5, 0.5], [0, -BAR_H / 2], [0, BAR_H]), [{"type": "Image", "color": PANEL}], [
        node("BG", rect([0, 0], [1, 0], [0.5, 0.5], [0, 0], [0, 0]), [{"type": "Image", "color": PANEL}]),
        scroll_list("Partial", "Bottom/Partial", part_tile()),
        lamps_panel(),
        back])
    # The light-part list starts at the margin: it has no back button beside it.
    bottom["children"][1]["children"][0]["rect"] = rect([0, 0], [1, 1], [0, 0.5], [96, 0], [-192, 0])
    component = {"type": "LightingView", "returnBtn": "Return",
                 "partialTemplate": "Bottom/Partial/Viewport/Content/Template",
                 "subPartsTemplate": "SubParts/Template", "subPartItemsTemplate": "Bottom/Items",
                 "partialItems": "Bottom/Partial/Viewport/Content"}
    return node("LightingView", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]), [component], [
        button("Return", rect([0, 1], [0, 1], [0, 1], [96, -96], [160, 160]), "‹", size=96),
        label("Title", "灯光", 96, rect([0, 1], [0, 1], [0, 1], [304, -96], [900, 160]), alignment=3),
        bottom, sub_part_column(), colour_strip()])


def main():
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parents[2] / "resources" / "UI"
    (out / "LightingView.json").write_text(json.dumps(screen(), ensure_ascii=False, indent=2) + "\n",
                                           encoding="utf-8")


if __name__ == "__main__":
    main()

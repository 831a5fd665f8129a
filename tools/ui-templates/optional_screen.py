#!/usr/bin/env python3
"""Writes the view template of the optional-parts screen "OptionalView" into resources/UI: a bottom
bar holding the part list and the option row template (cloned for the opened part), with the back
button to the parts; the shapes and colours are the running-gear screens' (wheel_screens)."""
import json
import sys
from pathlib import Path

from wheel_screens import ACCENT, PANEL, RAISED, SECONDARY, button, image, label, node, rect

CELL_W, CELL_H = 400, 260
BAR = "Bottom"


def row(name, cell, extra=(), inset=96, active=True):
    """A horizontal scroll list filling the bar: Viewport/Content holds the cell template."""
    content = node("Content", rect([0, 0.5], [0, 0.5], [0, 0.5], [0, 0], [CELL_W, CELL_H]),
                   [{"type": "ListItems"}], list(extra) + [cell])
    path = f"{BAR}/{name}/Viewport"
    viewport = node("Viewport", rect([0, 0], [1, 1], [0, 0.5], [inset, 0], [-inset - 96, 0]),
                    [{"type": "Image", "color": [0, 0, 0, 0.001]}, {"type": "RectMask"},
                     {"type": "ScrollRect", "content": path + "/Content", "viewport": path, "horizontal": True,
                      "vertical": False}], [content])
    return node(name, rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]), [{"type": "CanvasGroup"}], [viewport],
                active=active)


def part_cell():
    return node("Template", rect([0, 0.5], [0, 0.5], [0, 0.5], [0, 0], [CELL_W - 24, CELL_H]), [image(RAISED)],
                [label("Text", "", 56, rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [-32, 0]))])


def option_cell():
    """An option: its brand logo (or the factory mark) over its name; the kit-material switch and label."""
    pic = rect([0.5, 1], [0.5, 1], [0.5, 1], [0, -20], [200, 150])
    return node("Template", rect([0, 0.5], [0, 0.5], [0, 0.5], [0, 0], [CELL_W - 24, CELL_H]), [image(RAISED)], [
        node("Placeholder", pic, [image(RAISED, "UI/Common/NonImage", False)]),
        node("Image", pic, [{"type": "RawImage", "color": [1, 1, 1, 0], "raycastTarget": False}]),
        label("Name", "", 48, rect([0, 0], [1, 0], [0.5, 0], [0, 8], [-24, 80])),
        node("KeepColor", rect([1, 1], [1, 1], [1, 1], [-12, -12], [64, 64]),
             [image(SECONDARY), {"type": "Toggle", "isOn": True}], active=False),
        label("Text", "", 40, rect([0, 1], [1, 1], [0.5, 1], [0, -170], [-24, 48]), SECONDARY)
        | {"active": False}])


def screen():
    select = node("Select", rect([0, 0.5], [0, 0.5], [0, 0.5], [0, 0], [CELL_W - 24, CELL_H]),
                  [image([1, 1, 1, 0], "UI/Common/Ring24", False) | {"color": ACCENT}], active=False)
    back = button("PartialsReturn", rect([0, 0.5], [0, 0.5], [0, 0.5], [-110, 0], [160, CELL_H]), "‹", size=96)
    back["active"] = False
    bar = node(BAR, rect([0, 0], [1, 0], [0.5, 0.5], [0, -165], [0, 330]), [], [
        node("BG", rect([0, 0], [1, 0], [0.5, 0.5], [0, 0], [0, 0]),
             [{"type": "Image", "color": PANEL, "raycastTarget": False}]),
        node("Back", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]), [{"type": "Image", "color": PANEL}]),
        row("Partials", part_cell()),
        row("Optionals", option_cell(), [select], inset=264, active=False),
        back])
    component = {"type": "OptionalView", "returnBtn": "Return", "template": f"{BAR}/Partials/Viewport/Content/Template",
                 "partialItems": f"{BAR}/Partials/Viewport/Content", "partials": f"{BAR}/Partials",
                 "optionals": f"{BAR}/Optionals", "partialsReturnBtn": f"{BAR}/PartialsReturn"}
    return node("OptionalView", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]), [component], [
        button("Return", rect([0, 1], [0, 1], [0, 1], [96, -96], [160, 160]), "‹", size=96),
        label("Title", "选装", 96, rect([0, 1], [0, 1], [0, 1], [304, -96], [900, 160]), term="CS/OptionalView/选装",
              alignment=3),
        bar])


def main():
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parents[2] / "resources" / "UI"
    (out / "OptionalView.json").write_text(json.dumps(screen(), ensure_ascii=False, indent=2) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()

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


def cell(children):
    """A list cell: a clear hit area CELL_W wide (the cells sit side by side) round a raised frame; the
    template itself stays hidden."""
    frame = node("Frame", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [-24, 0]), [image(RAISED, raycast=False)])
    return node("Template", rect([0, 0.5], [0, 0.5], [0, 0.5], [0, 0], [CELL_W, CELL_H]),
                [{"type": "Image", "color": [0, 0, 0, 0.001]}], [frame] + children, active=False)


def part_cell():
    return cell([label("Text", "", 56, rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [-56, 0]))])


def option_cell():
    """An option: its brand logo (or the factory mark) over the chosen kit material's name and the
    option's name; the keep-body-colour switch at the top right."""
    pic = rect([0.5, 1], [0.5, 1], [0.5, 1], [0, -16], [160, 120])
    path = f"{BAR}/Optionals/Viewport/Content/Template/KeepColor/Check"
    return cell([
        node("Placeholder", pic, [image(SECONDARY, "UI/Common/NonImage", False)]),
        node("Image", pic, [{"type": "RawImage", "color": [1, 1, 1, 0], "raycastTarget": False}]),
        label("Text", "", 36, rect([0, 1], [1, 1], [0.5, 1], [0, -138], [-48, 44]), ACCENT) | {"active": False},
        label("Name", "", 48, rect([0, 0], [1, 0], [0.5, 0], [0, 8], [-48, 72])),
        node("KeepColor", rect([1, 1], [1, 1], [1, 1], [-24, 0], [72, 72]),
             [{"type": "Image", "color": [0, 0, 0, 0.001]}, {"type": "Toggle", "isOn": True, "graphic": path}],
             [node("Box", rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 0], [44, 44]),
                   [image(SECONDARY, "UI/Common/Ring24", False)]),
              node("Check", rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 0], [26, 26]),
                   [image(ACCENT, raycast=False)])], active=False)])


def materials():
    """The kit-material list: one toggle per material, stacked upwards above the bar at the right; the
    product card takes it in while it shows."""
    cell_ = node("Template", rect([0, 0], [0, 0], [0, 0], [0, 0], [400, 120]),
                 [image(RAISED), {"type": "Toggle", "isOn": False, "graphic": "Materials/Template/Selected",
                                  "group": "Materials"}],
                 [node("Selected", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]),
                       [image(ACCENT, "UI/Common/Ring24", False)]),
                  label("Text", "", 48, rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [-48, 0]))], active=False)
    return node("Materials", rect([1, 0], [1, 0], [1, 0], [-96, 400], [400, 120]),
                [{"type": "ToggleGroup", "allowSwitchOff": False}], [cell_])


def screen():
    select = node("Select", rect([0, 0.5], [0, 0.5], [0, 0.5], [0, 0], [CELL_W, CELL_H]), [], [
        node("Ring", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [-24, 0]),
             [image([1, 1, 1, 0], "UI/Common/Ring24", False) | {"color": ACCENT}])], active=False)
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
                 "optionals": f"{BAR}/Optionals", "partialsReturnBtn": f"{BAR}/PartialsReturn",
                 "materialsRect": "Materials"}
    return node("OptionalView", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]), [component], [
        button("Return", rect([0, 1], [0, 1], [0, 1], [96, -96], [160, 160]), "‹", size=96),
        label("Title", "选装", 96, rect([0, 1], [0, 1], [0, 1], [304, -96], [900, 160]), term="CS/OptionalView/选装",
              alignment=3),
        bar, materials()])


def main():
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parents[2] / "resources" / "UI"
    (out / "OptionalView.json").write_text(json.dumps(screen(), ensure_ascii=False, indent=2) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()

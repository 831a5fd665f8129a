#!/usr/bin/env python3
"""Writes the wheel add-ons screen's view template "WheelAddOnsView" into resources/UI: the return button
and the axle toggles at the top, the tab panel whose "TireWord" page is the tyre lettering catalogue bar,
and the lettering editor "TireWord" (the layer list at the left, the tool row at the top right, the sync
button under the list, the colour panel and the turning ring) with the catalogue's page panel over it.
The "Nuts" tab stays hidden until its page exists. Colours, sizes and type follow the house look
(UI-STYLE)."""
import json
import sys
from pathlib import Path

from decal_screen import bar, page_panel, tool
from wheel_screens import ACCENT, CLEAR, PANEL, RAISED, SECONDARY, button, image, label, node, rect, stretch, text

TOOLS = [("Clear", "清空"), ("Delete", "删除"), ("View", "视角")]
TOOL_STEP = 216
ROW_W, ROW_H, ROW_GAP = 240, 120, 24
EDITOR = "TireWord/"


def layer_row():
    return node("Template", rect([0.5, 1], [0.5, 1], [0.5, 1], [0, 0], [ROW_W, ROW_H]),
                [{"type": "RawImage", "color": [1, 1, 1, 1]}],
                [node("Select", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [12, 12]),
                      [image(ACCENT, "UI/Common/Ring24", False)], active=False)], active=False)


def layers():
    """The layer list, hung from the top so that it ends above the sync button on every window shape."""
    content = node("Content", rect([0, 1], [1, 1], [0.5, 1], [0, 0], [0, 0]), [{"type": "ListItems"}], [layer_row()])
    viewport = node("List", rect([0, 0], [1, 1], [0.5, 0.5], [0, -48], [-24, -120]),
                    [{"type": "Image", "color": [0, 0, 0, 0.001]}, {"type": "RectMask"},
                     {"type": "ScrollRect", "content": EDITOR + "Decals/List/Content", "viewport": EDITOR + "Decals/List",
                      "horizontal": False, "vertical": True}], [content])
    return node("Decals", rect([0, 1], [0, 1], [0.5, 1], [170, -340], [272, 960]), [image(PANEL)],
                [label("Count", "0/50", 48, rect([0, 1], [1, 1], [0.5, 1], [0, -8], [0, 80]), SECONDARY), viewport])


def colour_panel():
    close = button("ColorReturn", rect([0.5, 0.5], [0.5, 0.5], [1, 1], [0, 0], [160, 160]), "×", size=72)
    close["active"] = False
    anchor = node("CloseAnchor", rect([1, 1], [1, 1], [0.5, 0.5], [88, 0], [0, 0]), [], [close])
    return node("ColorPanel", rect([0, 0], [0, 0], [0, 0], [0, 220], [1300, 1300]),
                [{"type": "CanvasGroup", "alpha": 0}],
                [{"template": "UI/CustomColorSubView", "name": "Panel"}, anchor], active=False)


def ring():
    return node("Circle", rect([0, 0], [0, 0], [0.5, 0.5], [0, 0], [120, 120]),
                [image(ACCENT[:3] + [0], "UI/Common/Ring24")], active=False)


def editor():
    tool_row = node("Tools", rect([1, 1], [1, 1], [1, 0.5], [-440, -240], [len(TOOLS) * TOOL_STEP - 16, 160]), [],
                    [tool(n, c, i * TOOL_STEP) for i, (n, c) in enumerate(TOOLS)])
    # Its y (1550 under the top) is the screen's: the pivot below the rect keeps it above the tab panel at
    # 16:9 and under the layer list at 4:3.
    sync = button("Sync", rect([0, 1], [0, 1], [0, -0.35], [110, -1550], [320, 160]), "同步另一轴", size=52)
    component = {"type": "TireWordSubView", "returnBtn": "Return", "decals": EDITOR + "Decals", "tools": EDITOR + "Tools",
                 "colorReturnBtn": EDITOR + "ColorPanel/CloseAnchor/ColorReturn", "colorGroup": EDITOR + "ColorPanel",
                 "decalContents": "Tabs/Contents", "decalLayerTemplate": EDITOR + "Decals/List/Content/Template",
                 "decalItems": EDITOR + "Decals/List/Content", "countText": EDITOR + "Decals/Count",
                 "frontWheelToggle": "Axles/Front", "rearWheelToggle": "Axles/Rear", "circleRect": EDITOR + "Circle",
                 "syncBtn": EDITOR + "Sync"}
    return stretch("TireWord", [component], [ring(), layers(), tool_row, sync, colour_panel()], active=False)


def menu_toggle(name, caption, x, on, active=True):
    t = node(name, rect([0, 0], [0, 0], [0, 0], [x, 0], [480, 160]),
             [{"type": "Image", "color": CLEAR},
              {"type": "Toggle", "isOn": on, "graphic": "Tabs/Menus/%s/Selected" % name, "group": "Tabs/Menus"}],
             [node("Selected", rect([0, 0], [1, 0], [0.5, 0], [0, 0], [-96, 6]),
                   [{"type": "Image", "color": ACCENT, "raycastTarget": False}]),
              stretch("Text", text(caption, 60))])
    if not active:
        t["active"] = False
    return t


def tabs():
    contents = node("Contents", rect([0, 0], [1, 0], [0.5, 0], [0, 220], [0, 330]),
                    [{"type": "Image", "color": PANEL[:3] + [0]}], [bar("TireWord", 3, "TireWordPanel")])
    menus = node("Menus", rect([0, 0], [1, 0], [0.5, 0.5], [0, -55], [0, 110]),
                 [{"type": "ToggleGroup", "allowSwitchOff": False}],
                 [node("BG", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]),
                       [{"type": "Image", "color": [0.122, 0.137, 0.169, 0.92]}]),
                  menu_toggle("TireWord", "轮胎字", 96, True),
                  menu_toggle("Nuts", "螺母", 600, False, active=False)])
    return stretch("Tabs", [{"type": "TabControl"}], [contents, menus])


def axles():
    axle = lambda key, caption, x, on: node(
        key, rect([0, 0.5], [0, 0.5], [0, 0.5], [x, 0], [300, 160]),
        [image(RAISED), {"type": "Toggle", "isOn": on, "graphic": f"Axles/{key}/Selected", "group": "Axles"}],
        [node("Selected", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]), [image(ACCENT, "UI/Common/Ring24", False)]),
         stretch("Text", text(caption, 56))])
    # Top centre: clear of the tool bar's top tools at the left and of the editor's tools at the right.
    return node("Axles", rect([0.5, 1], [0.5, 1], [0.5, 0.5], [0, -90], [624, 160]),
                [{"type": "ToggleGroup", "allowSwitchOff": False}],
                [axle("Front", "前轮", 0, True), axle("Rear", "后轮", 324, False)])


def screen():
    component = {"type": "WheelAddOnsView", "returnBtn": "Return", "frontWheelToggle": "Axles/Front",
                 "rearWheelToggle": "Axles/Rear", "tireWordNode": "TireWord"}
    return node("WheelAddOnsView", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]), [component], [
        editor(), tabs(),
        button("Return", rect([0, 1], [0, 1], [0.5, 0.5], [176, -84], [160, 160]), "‹", size=96),
        axles(), page_panel("TireWordPanel")])


def main():
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parents[2] / "resources" / "UI"
    (out / "WheelAddOnsView.json").write_text(json.dumps(screen(), ensure_ascii=False, indent=2) + "\n",
                                              encoding="utf-8")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes the view template of the tutorial overlay "TutorialDetailView" into resources/UI: the menu
column of six topics at the left (each level-one group folded, with its level-two topics and their
entry templates), the page area at the right with its page template (buffering text, text, picture
and video), the enlarged 16:9 area and the close button; shapes and colours are the running-gear
screens' (wheel_screens)."""
import json
import sys
from pathlib import Path

from wheel_screens import PANEL, RAISED, SECONDARY, TEXT, button, image, label, node, rect, stretch, text

WIDTH = 460
MENU_ROW = 165  # a level-one row; the rows inside the groups take 150 (level two) and 100 (entries), as the view lays them out
TERM = "CS/TutorialDetailView/"
# (level-one name, caption, level-one group, [(level-two name, caption)] or None for entries directly)
MENU = [("Color", "颜色", "ColorSub", [("CarBody", "车身"), ("CarWindow", "车窗"), ("LampShell", "灯壳"), ("Decal", "贴花")]),
        ("Lighting", "灯光", "LightSub", None),
        ("Wheel", "车轮", "WheelSub", [("Rim", "轮毂"), ("Tire", "轮胎"), ("AddOns", "配件")]),
        ("Exterior", "外观", "ExteriorSub", [("Kit", "套件"), ("Optional", "选装")]),
        ("Interior", "内饰", "InteriorSub", None),
        ("Performance", "性能", "PerformanceSub", [("Suspension", "悬挂"), ("Brake", "刹车"), ("Exhaust", "排气"),
                                                  ("DrivingForce", "动力")])]
TOP_LEFT = ([0, 1], [0, 1], [0, 1])


def row(name, caption, height, y, color=RAISED, size=60):
    b = button(name, rect(*TOP_LEFT, [0, y], [WIDTH, height]), caption, color, size)
    b["children"][0]["components"].append({"type": "Localize", "term": TERM + caption})
    return b


def entry_template(height):
    """An entry: a button with its "Text", cloned for each tutorial detail."""
    t = node("Template", rect(*TOP_LEFT, [0, 0], [WIDTH, height]), [image(PANEL[:3] + [1]), {"type": "Button"}],
             [label("Text", "", 48, rect([0, 0], [1, 1], [0.5, 0.5], [24, 0], [-96, 0]), TEXT, None, 3)], active=False)
    return t


def group(name, children):
    """A folded group: clipped to its eased height, which the view sets."""
    return node(name, rect(*TOP_LEFT, [0, 0], [WIDTH, 0]), [{"type": "Image", "color": [0, 0, 0, 0.001]},
                                                             {"type": "RectMask"}], children, active=False)


def menu():
    rows, refs = [], {}
    for n, (name, caption, sub, second) in enumerate(MENU):
        rows.append(row(name, caption, 160, -MENU_ROW * n))
        if second is None:
            children = [entry_template(140)]
        else:
            children = []
            for m, (two, two_caption) in enumerate(second):
                children.append(row(two, two_caption, 140, -150 * m, PANEL[:3] + [1], 56))
                children.append(group(two + "Sub", [entry_template(92)]))
        rows.append(group(sub, children))
        field = name[0].lower() + name[1:]
        refs[field] = "Panel/Menu/" + name
        refs[{"Lighting": "lightSub"}.get(name, field + "Sub")] = "Panel/Menu/" + sub
    return node("Menu", rect(*TOP_LEFT, [48, -24], [WIDTH, 0]), [], rows), refs


def page_template():
    centre = rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 0], [1200, 160])
    return node("Template", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]),
                [image(RAISED), {"type": "Button"}], [
                    node("VideoBuffer", centre, [], [stretch("Text", text("视频加载中 ", 60, SECONDARY))], active=False),
                    node("Content", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [-192, -192]),
                         text("", 64, TEXT, None, 0), active=False),
                    node("Picture", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]),
                         [{"type": "RawImage", "raycastTarget": False}], active=False),
                    node("Video", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]),
                         [{"type": "RawImage", "color": [1, 1, 1, 0], "raycastTarget": False}, {"type": "VideoPlayer"}],
                         active=False)], active=False)


def screen():
    column, refs = menu()
    panel = node("Panel", rect([0, 0], [0, 1], [0, 0.5], [96, 0], [WIDTH + 96, -96]),
                 [image(PANEL[:3] + [1]), {"type": "RectMask"}], [column])
    # The page area: right of the menu, below the close button.
    normal = node("NormalPlane", rect([0, 0], [1, 1], [0.5, 0.5], [328, -104], [-848, -400]),
                  [image(PANEL[:3] + [1], raycast=False)], [page_template()])
    expand = node("ExpandPlane", rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 0], [3590, 2019]), [])
    close = button("Close", rect([1, 1], [1, 1], [1, 1], [-96, -96], [160, 160]), "×", size=96)
    component = {"type": "TutorialDetailView", "close": "Close", "normalPlane": "NormalPlane",
                 "expandPlane": "ExpandPlane", "showTemplate": "NormalPlane/Template"} | refs
    return node("TutorialDetailView", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]),
                [{"type": "Image", "color": [0, 0, 0, 0.6]}, component], [panel, normal, close, expand])


def main():
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parents[2] / "resources" / "UI"
    (out / "TutorialDetailView.json").write_text(json.dumps(screen(), ensure_ascii=False, indent=2) + "\n",
                                                 encoding="utf-8")


if __name__ == "__main__":
    main()

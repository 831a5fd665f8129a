#!/usr/bin/env python3
"""Writes the view templates of the tool bar's scene screens into resources/UI: the driving demo
"CarMoveView" (its speed slider at the bottom, a panel that slides in at the right) and full-screen
mode "FullScreenView" (the exit button at the right edge). Look and helpers as wheel_screens."""
import json
import sys
from pathlib import Path

from wheel_screens import ACCENT, PANEL, RAISED, SECONDARY, TEXT, button, image, label, node, rect, stretch, text

TRACK_INSET = 420  # the slider's track leaves room for the speed label at its right end


def speed_slider():
    track = node("Track", rect([0, 0.5], [1, 0.5], [0.5, 0.5], [-150, 0], [-TRACK_INSET, 12]),
                 [image(RAISED, "UI/Common/Pill")], [
                     node("Fill", rect([0, 0], [0.5, 1], [0.5, 0.5], [0, 0], [0, 0]),
                          [image(ACCENT, "UI/Common/Pill", False)]),
                     node("Handle", rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 0], [72, 72]),
                          [image(TEXT, "UI/Common/Circle", False)])])
    return node("SpeedSlider", rect([0.5, 0], [0.5, 0], [0.5, 0], [0, 96], [1800, 160]),
                [image(PANEL), {"type": "Slider", "fillRect": "SpeedSlider/Track/Fill",
                                "handleRect": "SpeedSlider/Track/Handle", "wholeNumbers": True,
                                "minValue": 0, "maxValue": 240, "value": 60}],
                [track, label("SpeedText", "60 km/h", 60, rect([1, 0.5], [1, 0.5], [1, 0.5], [-48, 0], [300, 120]),
                              alignment=5)])


def car_move_view():
    # "Menus" slides to x 0; its panel keeps the screen margin inside it.
    panel = node("Panel", rect([1, 0.5], [1, 0.5], [1, 0.5], [-96, 0], [640, 420]), [image(PANEL)], [
        label("Title", "驾驶演示", 72, rect([0, 1], [1, 1], [0.5, 1], [0, -48], [-96, 110]),
              term="CS/CarMoveView/驾驶演示"),
        label("Hint", "拖动车速", 48, rect([0, 0], [1, 0], [0.5, 0], [0, 72], [-96, 90]), SECONDARY,
              term="CS/CarMoveView/拖动车速")])
    menus = node("Menus", rect([1, 0.5], [1, 0.5], [1, 0.5], [820, 0], [736, 420]), [], [panel])
    return node("CarMoveView", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]),
                [{"type": "CarMoveView", "speed": 60}],
                [button("Return", rect([0, 1], [0, 1], [0, 1], [96, -96], [160, 160]), "‹", size=96),
                 menus, speed_slider()])


def full_screen_view():
    exit_button = button("ExitFullScreen", rect([1, 0.5], [1, 0.5], [1, 0.5], [-96, 0], [400, 160]), "退出全屏",
                         size=60)
    exit_button["children"][0]["components"].append({"type": "Localize", "term": "CS/FullScreenView/退出全屏"})
    menus = node("Menus", rect([1, 0], [1, 1], [1, 0.5], [720, 0], [600, 0]), [], [exit_button])
    return node("FullScreenView", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]), [{"type": "FullScreenView"}],
                [menus])


def main():
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parents[2] / "resources" / "UI"
    for name, tree in (("CarMoveView", car_move_view()), ("FullScreenView", full_screen_view())):
        (out / (name + ".json")).write_text(json.dumps(tree, ensure_ascii=False, indent=2) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()

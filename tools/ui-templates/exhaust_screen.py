#!/usr/bin/env python3
"""Writes the exhaust screen's view template "ExhaustPipeView" into resources/UI: the return button
and title, the engine style options (top right), the combination warning, the section panel (moved
beside the product card), and the bottom bar: the exhaust list and the play/pause switch at its foot,
the factory and current sound blocks at the right edge under the tool bar, clear of the tail pipes. Colours and sizes follow the house look (UI-STYLE)."""
import json
import sys
from pathlib import Path

from wheel_screens import ACCENT, CLEAR, PANEL, RAISED, SECONDARY, button, image, label, node, rect, stretch, text

WARNING = [0.961, 0.725, 0.29, 1]
ROW_H, KEY_H, KEY_W, GAP, CAPTION_W = 132, 104, 148, 8, 168
BLOCK_W, BLOCK_H, LIST_H = CAPTION_W + 4 * (KEY_W + GAP), 48 + 3 * 132, 204
# The sound blocks stand at the right edge below the tool bar's column, clear of the tail pipes.
BLOCKS_TOP = 830


def option_item(path, width, height, caption_size):
    """A toggle tile with a "Label", the template its pool is cloned from."""
    return node("Item", rect([0, 0.5], [0, 0.5], [0, 0.5], [0, 0], [width, height]),
                [image(RAISED), {"type": "Toggle", "isOn": False, "graphic": path + "/Item/Selected"}],
                [node("Selected", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]),
                      [image(ACCENT, "UI/Common/Ring24", False)]),
                 stretch("Label", text("", caption_size))])


def engine_styles():
    # Top, between the tool bar's top row and its side column.
    return node("EngineStyle", rect([0.5, 1], [0.5, 1], [0.5, 1], [400, -96], [2 * 280 + 24, 160]),
                [{"type": "ToggleGroup", "allowSwitchOff": False}],
                [node("Content", rect([0, 0], [1, 1], [0, 0.5], [0, 0], [0, 0]), [],
                      [option_item("EngineStyle/Content", 280, 160, 56)])], active=False)


def section(name, caption, y):
    path = "Parts/%s/Content" % name
    return node(name, rect([0, 1], [1, 1], [0, 1], [0, y], [0, 140]),
                [{"type": "ToggleGroup", "allowSwitchOff": True}],
                [label("Title", caption, 48, rect([0, 1], [0, 1], [0, 1], [24, 0], [600, 48]), SECONDARY, alignment=3),
                 node("Content", rect([0, 0], [1, 0], [0, 0], [24, 0], [-48, 88]), [],
                      [option_item(path, 200, 88, 48)])], active=False)


def parts():
    names = [("HeadSection", "头段"), ("FrontSection", "前段"), ("MidSection", "中段"), ("TailSection", "尾段")]
    return node("Parts", rect([1, 1], [1, 1], [0, 1], [24, 0], [500, 4 * 148 + 24]), [image(PANEL)],
                [section(n, c, -24 - 148 * i) for i, (n, c) in enumerate(names)], active=False)


def sound_row(block, name, caption, y):
    """Its caption, the four keys and, under the keys, the playing position."""
    keys = [node("Key%d" % i, rect([0, 1], [0, 1], [0, 1], [i * (KEY_W + GAP), 0], [KEY_W, KEY_H]),
                 [image(RAISED), {"type": "Button"}], [stretch("Text", text("", 38))]) for i in range(4)]
    track = node("Slider", rect([0, 0], [1, 0], [0, 0], [CAPTION_W + GAP, 0], [-(CAPTION_W + 2 * GAP), 20]),
                 [{"type": "Image", "color": CLEAR},
                  {"type": "Slider", "minValue": 0, "maxValue": 1, "value": 0,
                   "fillRect": "Bottom/%s/%s/Slider/Track/Fill" % (block, name), "interactable": False}],
                 [node("Track", rect([0, 0.5], [1, 0.5], [0.5, 0.5], [0, 0], [0, 12]), [image(RAISED, raycast=False)],
                       [node("Fill", rect([0, 0], [0, 1], [0, 0.5], [0, 0], [0, 0]),
                             [image(ACCENT, raycast=False)])])])
    return node(name, rect([0, 1], [1, 1], [0.5, 1], [0, y], [0, ROW_H]), [],
                [label("Caption", caption, 48, rect([0, 1], [0, 1], [0, 1], [0, 0], [CAPTION_W, KEY_H]), SECONDARY,
                       alignment=3),
                 node("Hotkey", rect([0, 1], [0, 1], [0, 1], [CAPTION_W + GAP, 0], [4 * (KEY_W + GAP), KEY_H]), [], keys),
                 track], active=False)


def sound_block(name, caption, y):
    """A block of three sound rows at the right edge, y from the top of the screen."""
    rows = [("NoValve", "无阀门"), ("ValveOn", "阀门开"), ("ValveOff", "阀门关")]
    return node(name, rect([1, 1], [1, 1], [1, 1], [0, y], [BLOCK_W, BLOCK_H]), [],
                [label("Title", caption, 48, rect([0, 1], [1, 1], [0.5, 1], [0, 0], [0, 48]), alignment=3)]
                + [sound_row(name, n, c, -48 - i * ROW_H) for i, (n, c) in enumerate(rows)])


def exhaust_list():
    cell = node("Template", rect([0, 0.5], [0, 0.5], [0, 0.5], [0, 0], [360, 204]), [image(RAISED)],
                [node("Picture", rect([0.5, 1], [0.5, 1], [0.5, 1], [0, -12], [240, 100]),
                      [{"type": "RawImage", "color": [1, 1, 1, 0], "raycastTarget": False}]),
                 label("Name", "原厂", 48, rect([0, 0], [1, 0], [0.5, 0], [0, 12], [-24, 72]))])
    content = node("Content", rect([0, 0.5], [0, 0.5], [0, 0.5], [0, 0], [360, 204]), [{"type": "ListItems"}],
                   [cell, node("Select", rect([0, 0.5], [0, 0.5], [0, 0.5], [0, 0], [360, 204]),
                               [image(ACCENT, "UI/Common/Ring24", False)])])
    return node("List", rect([0, 0], [1, 0], [0, 0], [0, 0], [-264, 204]),
                [{"type": "Image", "color": [0, 0, 0, 0.001]}, {"type": "RectMask"},
                 {"type": "ScrollRect", "content": "Bottom/List/Content", "viewport": "Bottom/List",
                  "horizontal": True, "vertical": False}], [content])


def audio_switch():
    return node("AudioSwitch", rect([1, 0], [1, 0], [1, 0], [0, 0], [240, 204]),
                [image(RAISED), {"type": "Toggle", "isOn": False, "graphic": "Bottom/AudioSwitch/Checkmark"}],
                [stretch("Text", text("播放", 56)),
                 node("Checkmark", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]), [image(ACCENT, raycast=False)],
                      [stretch("Text", text("暂停", 56))])], active=False)


def screen():
    # The bar spans the screen above its own height over the safe area: the list and the switch at its
    # foot, the sound blocks from its top; code slides it in from below the screen.
    bottom = node("Bottom", rect([0, 0], [1, 1], [0.5, 0], [0, -3000], [-192, -96]), [], [
        sound_block("OriginAudio", "原厂声浪", -BLOCKS_TOP),
        sound_block("CurrentAudio", "当前排气声浪", -BLOCKS_TOP - BLOCK_H - 24),
        exhaust_list(), audio_switch()])
    warning = node("Warning", rect([0.5, 1], [0.5, 1], [0.5, 1], [0, -300], [1100, 120]),
                   [image([WARNING[0], WARNING[1], WARNING[2], 0], "UI/Common/Rounded24", False)],
                   [stretch("Text", text("该组合暂无声浪", 48, [0.082, 0.09, 0.11, 0]))], active=False)
    return node("ExhaustPipeView", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]),
                [{"type": "AudioSource", "volume": 1},
                 {"type": "ExhaustPipeView", "returnBtn": "Return", "template": "Bottom/List/Content/Template",
                  "exhaustPipeItems": "Bottom/List/Content", "selectRect": "Bottom/List/Content/Select",
                  "warningImage": "Warning", "warningText": "Warning/Text", "engineStyle": "EngineStyle"}],
                [button("Return", rect([0, 1], [0, 1], [0, 1], [96, -96], [160, 160]), "‹", size=96),
                 label("Title", "排气", 96, rect([0, 1], [0, 1], [0, 1], [304, -96], [900, 160]), alignment=3),
                 engine_styles(), warning, parts(), bottom])


def main():
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parents[2] / "resources" / "UI"
    (out / "ExhaustPipeView.json").write_text(json.dumps(screen(), ensure_ascii=False, indent=2) + "\n",
                                              encoding="utf-8")


if __name__ == "__main__":
    main()

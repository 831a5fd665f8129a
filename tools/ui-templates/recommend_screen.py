#!/usr/bin/env python3
"""Writes the view template of the recommended plans screen "RecommendView" into resources/UI: the
return button, the sliding grid of plan covers with its More, Filter and HideList buttons, the filter
panel sliding in from the right (series and category toggles, Reset and OK) and the left menu with
the creator's details and the like; shapes and colours are the running-gear screens' (wheel_screens)."""
import json
import sys
from pathlib import Path

from wheel_screens import ACCENT, PANEL, RAISED, SECONDARY, TEXT, button, image, label, node, rect, stretch, text

LIST = "RecommendList"
FILTER_W = 650
CELL_W, CELL_H = 800, 450
LEFT_W = 1560


def group(n, alpha=1.0):
    """A canvas group on n, shown (alpha 1, input on) or hidden (alpha 0, no input)."""
    shown = alpha > 0
    n["components"].insert(0, {"type": "CanvasGroup", "alpha": alpha, "interactable": shown, "blocksRaycasts": shown})
    return n


def captioned(name, r, caption, term, color=RAISED, size=60):
    b = button(name, r, caption, color, size)
    b["children"][0]["components"].append({"type": "Localize", "term": term})
    return b


def plan_list():
    top = node("Top", rect([0, 1], [1, 1], [0.5, 0], [0, 0], [0, 160]), [], [
        group(captioned("More", rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 0], [900, 160]), "查看更多推荐",
                        "CS/RecommendView/查看更多推荐", ACCENT), 0),
        group(captioned("Filter", rect([1, 0.5], [1, 0.5], [1, 0.5], [-520, 0], [400, 160]), "筛选",
                        "CS/RecommendView/筛选"), 0),
        group(captioned("HideList", rect([1, 0.5], [1, 0.5], [1, 0.5], [-96, 0], [400, 160]), "收起",
                        "CS/RecommendView/收起"))])
    cover = rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 0], [CELL_W, CELL_H])
    cell = node("Template", rect([0, 1], [0, 1], [0, 1], [0, 0], [CELL_W, CELL_H]),
                [image(RAISED), {"type": "Button"}, {"type": "RecommendViewCallBack"}], [
                    group(node("PlaceHolder", rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 0], [240, 240]),
                               [image(SECONDARY, "UI/Common/NonImage", False)])),
                    group(node("MainPic", cover, [{"type": "RawImage", "raycastTarget": False}]), 0)], active=False)
    content = node("Content", rect([0, 1], [1, 1], [0.5, 1], [0, 0], [0, CELL_H + 192]), [], [cell])
    scroll = group(node("Scroll", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]),
                        [{"type": "Image", "color": [0, 0, 0, 0.001]}, {"type": "RectMask"},
                         {"type": "ScrollRect", "content": f"{LIST}/Scroll/Content", "viewport": f"{LIST}/Scroll",
                          "horizontal": False, "vertical": True}], [content]))
    # Shown at first: from 180 below the top to the bottom.
    return node(LIST, rect([0, 0], [1, 1], [0.5, 0.5], [0, -90], [0, -180]),
                [{"type": "Image", "color": PANEL, "raycastTarget": False}], [scroll, top])


def toggle_area(name, title, term, with_group, active=True):
    path = f"FilterList/Content/Scroll View/Viewport/Content/{name}/Template/Selected"
    row = node("Template", rect([0, 1], [1, 1], [0.5, 1], [0, -184], [0, 160]),
               [image(RAISED), {"type": "Toggle", "isOn": False, "graphic": path}],
               [stretch("Selected", [image([1, 1, 1, 0], "UI/Common/Ring24", False) | {"color": ACCENT}]),
                label("Label", "", 60, rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [-48, 0]))], active=False)
    components = [{"type": "ToggleGroup", "allowSwitchOff": True}] if with_group else []
    return node(name, rect([0, 1], [1, 1], [0.5, 1], [0, -24 if with_group else -400], [-96, 400]), components,
                [label("Title", title, 72, rect([0, 1], [1, 1], [0.5, 1], [0, 0], [0, 160]), SECONDARY, term, 3), row],
                active=active)


def filter_list():
    viewport = "FilterList/Content/Scroll View/Viewport"
    lists = node("Scroll View", rect([0, 0], [1, 1], [0.5, 0.5], [0, 96], [0, -240]), [], [
        node("Viewport", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]),
             [{"type": "Image", "color": [0, 0, 0, 0.001]}, {"type": "RectMask"},
              {"type": "ScrollRect", "content": viewport + "/Content", "viewport": viewport, "horizontal": False,
               "vertical": True}],
             [node("Content", rect([0, 1], [1, 1], [0.5, 1], [0, 0], [0, 1400]), [], [
                 toggle_area("Series", "系列分类", "CS/RecommendView/系列分类", True),
                 toggle_area("Style", "风格分类", "CS/RecommendView/风格分类", False, active=False)])])])
    content = node("Content", rect([1, 0], [1, 1], [0, 0.5], [FILTER_W, 0], [FILTER_W, 0]),
                   [{"type": "Image", "color": PANEL[:3] + [1]}], [
                       node("ExtraBG", rect([1, 0], [1, 1], [0, 0.5], [0, 0], [0, 0]),
                            [{"type": "Image", "color": PANEL[:3] + [1], "raycastTarget": False}]),
                       lists,
                       captioned("Reset", rect([0, 0], [0, 0], [0, 0], [48, 48], [260, 160]), "重置",
                                 "CS/RecommendView/重置"),
                       captioned("OK", rect([1, 0], [1, 0], [1, 0], [-48, 48], [260, 160]), "确认",
                                 "CS/RecommendView/确认", ACCENT)])
    close = node("Close", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]),
                 [{"type": "Image", "color": [0, 0, 0, 0.4]}, {"type": "Button"}])
    return group(node("FilterList", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]), [], [close, content]), 0)


def left_menu():
    def row(name, title, term, y):
        return node(name, rect([0, 1], [1, 1], [0.5, 1], [0, y], [-96, 160]), [], [
            label("Title", title, 56, rect([0, 0], [0, 1], [0, 0.5], [48, 0], [320, 0]), SECONDARY, term, 3),
            label("Text", "", 60, rect([0, 0], [1, 1], [0.5, 0.5], [200, 0], [-448, 0]), TEXT, None, 3)])

    details = group(node("Content", rect([0, 1], [0, 1], [0, 1], [-346, 0], [1100, 1040]),
                         [image(PANEL[:3] + [1])], [
                             node("Title", rect([0, 1], [1, 1], [0.5, 1], [0, -24], [-96, 160]), [],
                                  [label("Text", "创建者信息", 72, rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]),
                                         TEXT, "CS/RecommendView/创建者信息", 3)]),
                             node("Avatar", rect([1, 1], [1, 1], [1, 1], [-48, -24], [160, 160]),
                                  [{"type": "RawImage", "textureName": "UI/Common/NonImage", "raycastTarget": False}]),
                             row("PlanName", "名称", "CS/RecommendView/名称", -224),
                             row("UserName", "昵称", "CS/RecommendView/昵称", -408),
                             row("UsageCount", "应用次数", "CS/RecommendView/应用次数", -592),
                             captioned("Hide", rect([0.5, 0], [0.5, 0], [0.5, 0], [0, 48], [400, 160]), "收起",
                                       "CS/RecommendView/收起")]), 0)
    shown = group(captioned("Shown", rect([0, 1], [0, 1], [0, 1], [0, 0], [560, 160]), "创建者信息",
                            "CS/RecommendView/创建者信息"))
    like = node("Like", rect([0, 1], [0, 1], [0, 1], [96, -376], [320, 160]), [image(RAISED), {"type": "Button"}], [
        node("Image", rect([0, 0.5], [0, 0.5], [0, 0.5], [48, 0], [80, 80]), [image([1, 1, 1, 1], "UI/Common/Circle", False)]),
        label("Text", "0", 60, rect([0, 0], [1, 1], [0.5, 0.5], [80, 0], [-208, 0]))])
    return group(node("LeftMenu", rect([0, 0], [0, 1], [0, 0.5], [0, -130], [LEFT_W, -260]), [], [
        node("PlanList", rect([0, 1], [0, 1], [0, 1], [96, 0], [560, 160]), [image(PANEL, raycast=False)],
             [label("Text", "改装车单", 72, rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [-96, 0]), TEXT,
                    "CS/RecommendView/改装车单", 3)]),
        node("Details", rect([0, 1], [0, 1], [0, 1], [96, -188], [560, 160]), [], [shown, details]),
        like]), 0)


def screen():
    top_menu = node("TopMenu", rect([0, 1], [1, 1], [0.5, 1], [0, 0], [0, 200]), [], [
        node("LeftJustify", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]), [], [
            button("Return", rect([0, 0.5], [0, 0.5], [0, 0.5], [96, 0], [560, 160]), "推荐")])])
    top_menu["children"][0]["children"][0]["children"][0]["components"].append(
        {"type": "Localize", "term": "CS/RecommendView/推荐"})
    return node("RecommendView", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]),
                [{"type": "RecommendView", "avatarPlaceholder": "UI/Common/NonImage"}],
                [plan_list(), left_menu(), top_menu, filter_list()])


def main():
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parents[2] / "resources" / "UI"
    (out / "RecommendView.json").write_text(json.dumps(screen(), ensure_ascii=False, indent=2) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()

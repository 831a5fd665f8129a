#!/usr/bin/env python3
"""Writes the colour screens' tab panels into resources/UI: the body paint screen "DIYColorView" gets
its tab panel with the colour page and the body-wrap film page; the window-glass screen
"WindowGlassView" and the lamp-shell screen "LampShellView" are made from the body paint screen's
return button and part picker, with their own colour page (the material wheel holds transparencies
or lamp-shell materials) and a window-film page. The tab panel sits at the right, left of the tool
bar. Colours, sizes and type follow the house look (UI-STYLE). Run again after changing the body
paint screen's picker or the colour panel: the output depends only on those two files."""
import copy
import json
import sys
from pathlib import Path

from wheel_screens import ACCENT, PANEL, RAISED, SECONDARY, button, image, label, node, rect, stretch, text

UI = Path(__file__).resolve().parents[2] / "resources" / "UI"
TOOL_BAR_W = 440
PAGE_W, PAGE_H = 876, 1300  # the colour panel (780) and its margin
CONTENTS_H = 1500
MENU_H = 160
INNER_W = 696  # the colour panel's inner width
FILM_CELL = (120, 306)
TRANSPARENCIES = [str(v) for v in range(0, 101, 5)]
LAMP_SHELL_MATERIALS = [("liangguang", "亮光"), ("mosha", "磨砂"), ("yanxun", "烟熏")]


def menu_toggle(n, caption, on):
    width = 372
    return node("Menu%d" % n, rect([0, 0], [0, 0], [0, 0], [24 + (width + 12) * n, 0], [width, MENU_H]),
                [{"type": "Image", "color": [0, 0, 0, 0]},
                 {"type": "Toggle", "isOn": on, "graphic": "Tabs/Menus/Menu%d/Selected" % n, "group": "Tabs/Menus"}],
                [node("Selected", rect([0, 0], [1, 0], [0.5, 0], [0, 0], [-96, 6]),
                      [{"type": "Image", "color": ACCENT, "raycastTarget": False}]),
                 stretch("Text", text(caption, 60))])


def page(name, child, active):
    return node(name, rect([0, 1], [1, 1], [0.5, 1], [0, -165 if active else -715], [0, PAGE_H]),
                [{"type": "CanvasGroup"}], [child], active)


def tabs(colour_panel, film_panel):
    contents = node("Contents", rect([1, 0], [1, 0], [1, 0], [-TOOL_BAR_W, 220], [PAGE_W, CONTENTS_H]), [],
                    [page("Custom", colour_panel, True), page("Film", film_panel, False)])
    # Shown, the row's middle sits 55 above the bottom inset: its pivot keeps its foot on the inset.
    menus = node("Menus", rect([1, 0], [1, 0], [1, 55 / MENU_H], [-TOOL_BAR_W - 96, -55], [780, MENU_H]),
                 [{"type": "ToggleGroup", "allowSwitchOff": False}],
                 [node("BG", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]),
                       [{"type": "Image", "color": [0.122, 0.137, 0.169, 0.92]}]),
                  menu_toggle(0, "颜色", True), menu_toggle(1, "贴膜", False)])
    return stretch("Tabs", [{"type": "TabControl"}], [contents, menus])


def scroll_row(name, path, size, y, content_children, horizontal=True):
    """A masked horizontal row at (42, y) of the panel: Viewport with a click-reporting Content."""
    content = node("Content", rect([0, 0.5], [0, 0.5], [0, 0.5], [0, 0], [size[0], size[1]]),
                   [{"type": "ListItems"}], content_children)
    return node(name, rect([0, 1], [0, 1], [0, 1], [42, y], size),
                [image(RAISED), {"type": "RectMask"},
                 {"type": "ScrollRect", "content": path + "/Content", "viewport": path,
                  "horizontal": horizontal, "vertical": not horizontal}], [content])


def brand_cell():
    picture = rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 0], [300, 200])
    return node("Template", rect([0, 0.5], [0, 0.5], [0.5, 0.5], [0, 0], [400, 300]), [image(PANEL)],
                [node("Placeholder", picture, [image(SECONDARY, "UI/Common/NonImage", False)]),
                 node("Logo", picture, [{"type": "RawImage", "color": [1, 1, 1, 0], "raycastTarget": False}])],
                active=False)


def film_cell():
    return node("Template", rect([0, 0.5], [0, 0.5], [0, 0.5], [24, 0], list(FILM_CELL)),
                [image([1, 1, 1, 1])],
                [node("Stroke", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [12, 12]),
                      [image(ACCENT, "UI/Common/Clear", False)])], active=False)


def kind_wheel(path):
    row = node("Template", rect([0, 1], [1, 1], [0.5, 0.5], [0, -150], [0, 84]),
               [{"type": "Text", "text": "", "fontSize": 56, "color": "#F2F4F7FF", "alignment": 4},
                {"type": "Outline", "effectColor": "#FFFFFFFF", "effectDistance": [2, -2]},
                {"type": "Gradient", "topColor": "#FFFFFFFF", "bottomColor": "#FFFFFFFF"}], active=False)
    content = node("Content", rect([0, 1], [1, 1], [0.5, 1], [0, 0], [0, 0]), [], [row])
    return node("Kinds", rect([0, 1], [0, 1], [0, 1], [42, -150], [INNER_W, 300]),
                [image(RAISED), {"type": "RectMask"},
                 {"type": "ScrollRect", "content": path + "/Kinds/Content", "viewport": path + "/Kinds",
                  "horizontal": False, "vertical": True, "movementType": 0, "inertia": False},
                 {"type": "ScrollRadio", "template": path + "/Kinds/Content/Template"}], [content])


def film_panel(sub_view, colour_view, glass):
    """The film page's panel: the brand row, and the inactive colour page that each brand visit clones."""
    here = "Tabs/Contents/Film/FilmPanel"
    colours = "Colors"
    page_path = here + "/" + colours
    colour_component = {"type": colour_view, "paints": page_path + "/Kinds",
                        "colorTemplate": page_path + "/Cells/Content/Template",
                        "colorItems": page_path + "/Cells/Content", "selectedTex": "UI/Common/Ring24",
                        "unSelectedTex": "UI/Common/Clear"}
    colour_children = [kind_wheel(page_path),
                       scroll_row("Cells", page_path + "/Cells", [INNER_W, 400], -480, [film_cell()])]
    if glass:
        colour_component.update({"liangguangTex": "UI/Common/Circle", "moshaTex": "UI/Common/Rounded24",
                                 "typeImage": page_path + "/Type"})
        colour_children.append(node("Type", rect([0, 1], [0, 1], [0, 1], [42, -912], [160, 160]),
                                    [image(SECONDARY, "UI/Common/Circle", False)]))
    colour_page = node(colours, rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]),
                       [{"type": "CanvasGroup"}, colour_component], colour_children, active=False)
    brands = node("Brands", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]), [{"type": "CanvasGroup"}],
                  [scroll_row("Row", here + "/Brands/Row", [INNER_W, 420], -150, [brand_cell()])])
    back = button("Return", rect([0, 1], [0, 1], [0, 1], [-110, -28], [100, 100]), "‹", size=72)
    back["active"] = False
    component = {"type": sub_view, "template": here + "/Brands/Row/Content/Template",
                 "brandItems": here + "/Brands/Row/Content", "brands": here + "/Brands", "colors": page_path,
                 "returnBtn": here + "/Return"}
    if glass:
        component["productType"] = glass
    return node("FilmPanel", rect([1, 0.5], [1, 0.5], [1, 0.5], [-96, 0], [780, PAGE_H]),
                [image(PANEL), component],
                [label("Title", "贴膜", 72, rect([0, 1], [0, 1], [0, 1], [150, -28], [560, 100]), alignment=3),
                 brands, colour_page, back])


def colour_panel(resource):
    return {"template": resource, "name": "ColorPanel"}


def colour_panel_variant(rows):
    """The shared colour panel with the rows (code, caption) on its material wheel instead of the paints."""
    panel = json.loads((UI / "CustomColorSubView.json").read_text(encoding="utf-8"))
    materials = next(c for c in panel["children"] if c["name"] == "Materials")
    template = materials["children"][0]["children"][0]
    made = []
    step = 80  # the drum's row pitch
    for n, (code, caption) in enumerate(rows):
        row = copy.deepcopy(template)
        row["name"] = code
        row["rect"]["anchoredPosition"] = [0, template["rect"]["anchoredPosition"][1] - step * n]
        row.pop("active", None)
        row["components"] = [c for c in row["components"] if c["type"] != "Localize"]
        row["components"][0]["text"] = caption
        made.append(row)
    materials["children"][0]["children"] = [template] + made
    return panel


def without(screen, *names):
    screen["children"] = [c for c in screen["children"] if c["name"] not in names]
    return screen


def glass_picker(picker):
    """The body paint screen's picker without its whole-car entry and close button."""
    picker = copy.deepcopy(picker)
    picker["children"] = [c for c in picker["children"] if c["name"] != "Close"]
    content = next(c for c in picker["children"] if c["name"] == "List")["children"][0]
    content["children"] = [c for c in content["children"] if c["name"] != "WholeCar"]
    next(c for c in content["children"] if c["name"] == "Template")["rect"]["anchoredPosition"] = [0, 0]
    return picker


def main():
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else UI
    paint = json.loads((UI / "DIYColorView.json").read_text(encoding="utf-8"))
    without(paint, "ColorPanelArea", "Tabs")
    back = next(c for c in paint["children"] if c["name"] == "Return")
    picker = next(c for c in paint["children"] if c["name"] == "Partial")
    paint["children"].append(tabs(colour_panel("UI/CustomColorSubView"), film_panel("AutoFilmSubView", "AutoFilmColorSubView", None)))
    screens = {"DIYColorView": paint}
    for name, product_type, rows in (
            ("WindowGlassView", 5, [(code, code + "%") for code in TRANSPARENCIES]),
            ("LampShellView", 6, LAMP_SHELL_MATERIALS)):
        picker_component = copy.deepcopy(next(c for c in paint["components"] if c["type"] == "PartialColorSubView"))
        picker_component["productType"] = product_type
        screens[name] = node(name, rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]),
                             [{"type": name, "returnBtn": "Return"}, picker_component],
                             [copy.deepcopy(back), glass_picker(picker),
                              tabs(colour_panel("UI/%s/ColorPanel" % name), film_panel("GlassFilmSubView", "GlassFilmColorSubView", product_type))])
        (out / name).mkdir(exist_ok=True)
        (out / name / "ColorPanel.json").write_text(json.dumps(colour_panel_variant(rows), ensure_ascii=False, indent=2)
                                                   + "\n", encoding="utf-8")
    for name, screen in screens.items():
        (out / (name + ".json")).write_text(json.dumps(screen, ensure_ascii=False, indent=2) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()

"""What a model's maker offers, for factory mode: the paintable part groups, the factory colours of
each (by paint material, one or two "#" colours each) and the factory rims with their sizes. Every
sample model offers the same; the first rim is the profile's own (the generated rim)."""

PART_GROUPS = [{"Id": 1, "Name": "车身", "Code": "body"}]

COLOR_CATEGORIES = [
    (1, "高光漆", "gaoguang", [(11, "赤焰红", "#C41E1A"), (12, "冰川白", "#F2F2F0"), (13, "曜石黑", "#15161A")]),
    (2, "金属漆", "gaoguangjinshu", [(21, "星河蓝", "#1F4FA8"), (22, "钛银", "#B8BCC2")]),
    (3, "糖果漆", "tangguo", [(31, "幻彩紫", "#6A2C91#C23B8E")]),
]


def original_colors():
    return [{"Id": cid, "Name": name, "Parts": "", "PartCode": "body", "Code": code,
             "Colors": [{"Id": colour_id, "Thumb": "", "Code": code, "Name": colour_name, "Color": value}
                        for colour_id, colour_name, value in colours]}
            for cid, name, code, colours in COLOR_CATEGORIES]


def original_rims(w, factory_rim):
    """The profile's own rim (id factory_rim, 18 inches) and a 19-inch sport rim in dark finish."""
    rims = [(factory_rim, "原装轮圈", "rim", "亮银", (18, 8.0), (18, 8.0)),
            (factory_rim + 1, "原装运动轮圈", "rim-dark", "暗夜黑", (19, 8.5), (19, 9.5))]
    return [{"Id": rid, "Name": name, "Thumb": "{server}assets/" + w.part(part), "Bundle": "bundles/part-%s.bundle" % part,
             "Color": {"Id": rid, "Code": "", "Name": colour, "ColorValue": "", "Price": 0},
             "FrontRim": {"Id": rid * 10, "Name": name, "Thumb": "", "Price": 0, "Size": front[0], "Width": front[1],
                          "Details": []},
             "RearRim": {"Id": rid * 10 + 1, "Name": name, "Thumb": "", "Price": 0, "Size": rear[0], "Width": rear[1],
                         "Details": []}}
            for rid, name, part, colour, front, rear in rims]

"""The sample catalogues of the rims' add-ons: nuts in two styles with their colours and protect edges with
theirs (the catalogue series "Nut" and "ProtectEdge" of the "Other" brand), and rim materials for every
material the colour panel's drum offers, so that a rim part takes any of them.
Called from generate.py after the generic product lists, which it replaces for these two series.
"""

# (n, name, part or None (not released), style, colours as (n, material code, name, html colour without "#"))
NUTS = [(1, "锻岳 六角螺母", "nut", 1, [(1, "gaoguang", "金色", "F5C400FF"), (2, "yaguang", "哑黑", "1A1A1CFF"),
                                      (3, "gaoguang", "赛道红", "C8102EFF")]),
        (2, "锻岳 尖头螺母", "nut_spike", 2, [(1, "gaoguangjinshu", "钛蓝", "1F4FBFFF"), (2, "gaoguang", "金色", "F5C400FF")]),
        (3, "曜轮 防盗螺母", None, 1, [])]
PROTECT_EDGES = [(1, "锻岳 护边圈", "protectedge", [(1, "gaoguang", "金色", "F5C400FF"), (2, "gaoguang", "赛道红", "C8102EFF"),
                                                   (3, "yaguang", "哑黑", "1A1A1CFF")]),
                 (2, "曜轮 碳纤护边", None, [])]
# The drum's material codes with the finish a rim part takes: metallic, smoothness.
RIM_MATERIALS = [("gaoguang", 0.6, 0.9), ("gaoguangjinshu", 0.95, 0.85), ("tangguo", 0.7, 0.95), ("bianselong", 0.8, 0.8)]


def _products(w, series, entries, picture):
    """picture: the part whose picture an unreleased product shows."""
    series_id, brand = series
    products = []
    for n, name, part, style, colours in entries:
        pid = series_id * 100 + n
        thumb = "{server}assets/" + w.part(part or picture)
        products.append({
            "Id": pid, "Name": name, "Thumb": thumb, "BrandThumb": "", "Choice": True,
            "Bundle": "bundles/part-%s.bundle" % part if part else "", "Style": style,
            "Items": [{"Id": pid * 10, "Name": name, "Thumb": "", "Price": 300.0 * n, "Size": 0, "Width": 0.0, "Details": []}],
            "Colors": [{"Id": pid * 10 + c, "Code": mat, "Name": cname, "ColorValue": value, "Price": 100.0}
                       for c, mat, cname, value in colours],
            "Details": [{"Title": name, "Type": 2, "Thumb": thumb, "Content": thumb}]})
    for path in ("Api/ProductResource/GetContent", "Api/ProductResource/GetProducts"):
        w.api("%s/%d" % (path, series_id), [{"Id": series_id, "Name": brand, "Thumb": "", "Products": products}])


def write(w, series):
    """series: (catalogue series id, name) by family code."""
    _products(w, series["Nut"], NUTS, "nut")
    _products(w, series["ProtectEdge"], [(n, name, part, 0, colours) for n, name, part, colours in PROTECT_EDGES],
              "protectedge")
    for code, metallic, smoothness in RIM_MATERIALS:
        w.put("bundle-sources/base-assets/rims/%s.mat" % code,
              {"shader": "Standard", "colors": {"_Color": [1, 1, 1, 1]},
               "floats": {"_Metallic": metallic, "_Glossiness": smoothness}})

#!/usr/bin/env python3
"""Writes the spray-paint hub's view template, UI/P3dDiyCarView.json, from the standard hub's: the
same menu column with the hub component of spray-paint plans and without the entries that hub does
not have (graffiti, the interior entry list and the air freshener).

    spray_hub_template.py STANDARD_HUB_JSON OUT_FOLDER
"""
import json
import os
import sys

DROPPED_NODES = {"Graffiti", "InteriorSub", "XiangPian"}
DROPPED_FIELDS = {"Graffiti", "InteriorSub", "InteriorColor", "InteriorKit", "InteriorOptional", "XiangPian"}


def without_dropped(node):
    node["children"] = [without_dropped(c) for c in node.get("children", []) if c["name"] not in DROPPED_NODES]
    return node


def main():
    source, out_folder = sys.argv[1], sys.argv[2]
    with open(source, encoding="utf-8") as f:
        hub = json.load(f)
    hub["name"] = "P3dDiyCarView"
    for component in hub["components"]:
        if component["type"] == "DIYCarView":
            component["type"] = "P3dDiyCarView"
            for field in DROPPED_FIELDS:
                component.pop(field, None)
    without_dropped(hub)
    os.makedirs(os.path.join(out_folder, "UI"), exist_ok=True)
    with open(os.path.join(out_folder, "UI", "P3dDiyCarView.json"), "w", encoding="utf-8") as f:
        json.dump(hub, f, ensure_ascii=False, indent=2)


if __name__ == "__main__":
    main()

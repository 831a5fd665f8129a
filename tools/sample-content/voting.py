"""Unpublished models of the sample catalogue, which users vote for, and the garage overview's voting part."""
import json

# (series id, name): each joins that series as its last model, unpublished; the list is the ranking's order.
UNPUBLISHED = [(102, "S 概念版"), (202, "R 概念版")]
RULES = "每位用户每天可为每款未上市车型投一票，票数最多的车型将优先上市。"
COUNTDOWN = "2027-06-30 20:00:00"


def add_unpublished_models(w):
    """Adds the models to the catalogue (with the picture of their series' first model) and makes them the
    overview's ranking order, the first of its latest models, with the voting rules and countdown."""
    cars_file = w.out / "api/Api/Cars/GetCars.json"
    brands = json.loads(cars_file.read_text(encoding="utf-8"))
    ids = []
    for series_id, name in UNPUBLISHED:
        series = next(t for b in brands for t in b["Types"] if t["Id"] == series_id)
        first = series["Styles"][0]
        style_id = series_id * 10 + 9
        series["Styles"].append({"Id": style_id, "Name": name, "Code": "%s%02d" % (series["Code"], 9), "Year": first["Year"],
                                 "Thumb": first["Thumb"], "Picture": first["Picture"], "Publish": False, "CatalogId": 0,
                                 "Details": []})
        ids.append(style_id)
    w.api("Api/Cars/GetCars", brands)
    overview_file = w.out / "api/Api/Cars/GetGarageOverview.json"
    overview = json.loads(overview_file.read_text(encoding="utf-8"))
    overview["Latest"] = ids + overview["Latest"][:-len(ids)]
    overview["Order"] = ids
    overview["VotingRules"] = {"Rules": RULES}
    # The server fills in the counts and rankings from the votes.
    overview["VotingRanking"] = {"countdown": COUNTDOWN, "counts": [], "rankings": []}
    w.api("Api/Cars/GetGarageOverview", overview)

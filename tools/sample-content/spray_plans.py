"""The sample spray-paint plan: a plan of type 1 on the first sample car, which the devserver gives to
each account it adds (devserver --content DIR --add-account PHONE), so the user's plan list opens the
spray-paint hub. Written to OUT_FOLDER/plans/<guid>.json as the plan's list entry and its record."""

STAMP = "20261201000000"
PLANS = [{"Guid": "5b1e7a30c0de4f6a9d2e000000000000", "Type": 1, "CarId": 1011, "Name": "涂鸦样例",
          "Record": {"Timestamp": STAMP}}]


def write(w):
    for plan in PLANS:
        w.put("plans/%s.json" % plan["Guid"], plan)

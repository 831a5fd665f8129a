"""The public plans of the first sample car: three plans by three sample authors, each painting the
body in another colour, with a cover drawn by picture-renderer from the car in that colour in the
cover environment, a style series and category, and likes by the other authors. The devserver stores
them at its start (devserver --content DIR) as public plans of their authors. Written to
OUT_FOLDER/public-plans/<guid>.json as the plan's list entry, author and record."""

STAMP = "20261201000000"
CAR = {"Id": 1011, "Code": "LCGT01"}  # the first model of the first brand's first series
# (guid, name, author, colour, style series, style category, the authors who like it)
PLANS = [("7c0ffee0a1b24c3d8e9f000000000001", "极光蓝街车", "阿岚", "1E5AC8", 1, 11, ["北辰车社", "云岫改装"]),
         ("7c0ffee0a1b24c3d8e9f000000000002", "松石绿复古", "北辰车社", "1E9664", 1, 12, ["云岫改装"]),
         ("7c0ffee0a1b24c3d8e9f000000000003", "曜石黑赛道", "云岫改装", "141418", 2, 21, [])]
# Each author's picture: (top, bottom) colours.
AVATARS = {"阿岚": ((0.9, 0.5, 0.3), (0.5, 0.2, 0.1)), "北辰车社": ((0.3, 0.5, 0.9), (0.1, 0.2, 0.5)),
           "云岫改装": ((0.3, 0.8, 0.5), (0.1, 0.4, 0.2))}
FRONT_THREE_QUARTER = (-35, 10)
# The parts of the sample profile's body group, which a body paint records one by one.
BODY_PARTS = ["body_shell", "hood_front", "roof_top", "door_fl", "door_fr", "door_rl", "door_rr", "mirror_left",
              "mirror_right"]


def _rgb(hex_text):
    return [round(int(hex_text[i:i + 2], 16) / 255, 4) for i in (0, 2, 4)]


def _paint(part, colour):
    return {"PartialId": part, "Color": colour + "FF", "MatCode": "gaoguang", "BrandId": -1, "ColorId": -1, "Original": False}


def write(w):
    avatars = {name: "{server}assets/" + w.pic("avatar-%d" % n, 128, 128, top, bottom, (1, 1, 1))
               for n, (name, (top, bottom)) in enumerate(AVATARS.items(), 1)}
    for n, (guid, name, author, colour, series, category, likers) in enumerate(PLANS, 1):
        cover = w.car("public-plan-%d" % n, 1280, 720, dict(CAR, Colour=_rgb(colour)), FRONT_THREE_QUARTER,
                      environment="cover-environment")
        w.put("public-plans/%s.json" % guid, {
            "Guid": guid, "Type": 0, "CarId": CAR["Id"], "Name": name, "Thumb": "{server}assets/" + cover,
            "StyleSeriesId": series, "StyleCategoryId": category, "Author": author, "Avatar": avatars[author],
            "LikedBy": likers,
            "Record": {"Timestamp": STAMP, "BodyColor": _paint(None, colour),
                       "PartialsColor": [_paint(part, colour) for part in BODY_PARTS]}})

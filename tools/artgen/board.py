"""Towers, rooms, room frames, highlights and flags for the four board themes."""

from svg import Svg, OUTLINE, dark, light, mix, f

THEMES = {
    # stone, mortar, roof, roof2, wood, accent (enemy side), floor
    "normal":    dict(stone="#a39a92", mortar="#7d746d", roof="#d9453b", roof2="#a8302a",
                      wood="#b5773f", flag="#d9453b", flag2="#f5b82e", floor="#9c6a3c", wall="#ccb9a4"),
    "japan":     dict(stone="#c9b08f", mortar="#9c8466", roof="#3d4a5c", roof2="#2a3444",
                      wood="#c0392b", flag="#e8e0d0", flag2="#c0392b", floor="#a86a3a", wall="#efe2c8"),
    "sea":       dict(stone="#b0855a", mortar="#7e5a38", roof="#e9e1cf", roof2="#c9bda3",
                      wood="#8d5a30", flag="#2f6fa8", flag2="#f4f1e6", floor="#8d5a30", wall="#d8b98f"),
    "halloween": dict(stone="#6b4f8a", mortar="#4a3463", roof="#2e2140", roof2="#1f1630",
                      wood="#5a3a2a", flag="#f28c28", flag2="#2e2140", floor="#5a3a2a", wall="#8c74a8"),
}
HOME = dict(roof="#3b7dd8", roof2="#2a5ca8", flag="#3b7dd8", flag2="#f5b82e")

W = 360          # tower picture width
SW = 6           # outline of board pictures


def _bricks(s, x, y, w, h, c, mortar, rows=None, bw=60, bh=34):
    s.rect(x, y, w, h, c, OUTLINE, SW)
    rows = rows or int(h // bh)
    yy = y + 4
    for r in range(rows):
        off = (bw / 2) if r % 2 else 0
        xx = x - off + 6
        while xx < x + w - 8:
            x0 = max(xx, x + 6)
            x1 = min(xx + bw - 6, x + w - 6)
            if x1 - x0 > 10 and yy + bh - 6 < y + h:
                s.rect(x0, yy, x1 - x0, bh - 8, light(c, 0.08), None, 0, 4)
                s.rect(x0, yy + (bh - 8) * 0.6, x1 - x0, (bh - 8) * 0.4, dark(c, 0.08), None, 0, 3)
            xx += bw
        yy += bh
    s.rect(x, y, w, h, None, OUTLINE, SW)


def _flag_shape(s, x, y, c, c2, w=90, h=60, pole=True):
    if pole:
        s.rect(x - 5, y - 10, 10, h + 90, "#6b4a2b", OUTLINE, 4, 3)
        s.circle(x, y - 14, 9, "#f5b82e", OUTLINE, 4)
    d = "M%s %s Q%s %s %s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z" % (
        f(x), f(y), f(x + w * 0.5), f(y - 12), f(x + w), f(y + 6),
        f(x + w * 0.8), f(y + h * 0.5), f(x + w), f(y + h),
        f(x + w), f(y + h), f(x + w * 0.5), f(y + h - 14), f(x), f(y + h))
    s.path(d, c, OUTLINE, 5)
    s.circle(x + w * 0.45, y + h * 0.45, h * 0.18, c2, OUTLINE, 3)


def flag(theme, home=False, variant=0):
    t = THEMES[theme]
    c = HOME["flag"] if home else t["flag"]
    c2 = HOME["flag2"] if home else t["flag2"]
    s = Svg(140, 180)
    if theme == "japan":
        # a tall nobori banner on a pole
        s.rect(18, 8, 10, 168, "#6b4a2b", OUTLINE, 4, 3)
        s.rect(28, 20, 80, 140, c, OUTLINE, 5, 4)
        s.rect(28, 20, 80, 18, c2, OUTLINE, 4)
        s.circle(68, 88 if variant == 0 else 100, 22, c2 if not home else HOME["flag2"], OUTLINE, 4)
        for yy in (50, 120, 150):
            s.rect(22, yy, 8, 6, "#6b4a2b")
    elif theme == "sea":
        # a pennant on a mast with a rope
        s.rect(20, 4, 10, 172, "#6b4a2b", OUTLINE, 4, 3)
        s.poly([(30, 18), (126, 46), (30, 78)], c, OUTLINE, 5)
        s.poly([(30, 36), (90, 46), (30, 60)], c2)
        s.line(30, 90, 120, 170, "#e9e1cf", 3)
    elif theme == "halloween":
        s.rect(20, 8, 10, 168, "#3a2a22", OUTLINE, 4, 3)
        s.path("M30 20 L120 26 L104 52 L122 80 L30 86 Z", c, OUTLINE, 5)
        # a little pumpkin face on the cloth
        s.circle(66, 52, 16, c2, OUTLINE, 3)
        s.poly([(60, 48), (64, 42), (66, 50)], c)
        s.poly([(70, 50), (74, 42), (76, 48)], c)
        s.path("M58 58 Q66 64 74 58", None, c, 3)
    else:
        _flag_shape(s, 30, 30, c, c2)
    return s


def tower(theme, home=False, roof=True, body=True):
    """Tower picture; the rooms are laid over its body."""
    t = THEMES[theme]
    roof_c = HOME["roof"] if home else t["roof"]
    roof_c2 = HOME["roof2"] if home else t["roof2"]
    H = 1200 if (roof and body) else (1000 if body else 300)
    s = Svg(W, H)
    top = 260 if roof else 0
    if body:
        stone = t["stone"]
        if home:
            stone = mix(stone, "#9fb7d8", 0.35)
        _bricks(s, 16, top, W - 32, H - top - 10, stone, t["mortar"])
        # a plinth
        s.rect(4, H - 60, W - 8, 56, dark(stone, 0.2), OUTLINE, SW, 6)
        s.rect(10, H - 58, W - 20, 20, stone, None, 0, 4)
    if roof:
        if theme == "japan":
            for i, (yy, ww) in enumerate(((170, 380), (90, 300), (20, 210))):
                cx = W / 2
                s.path("M%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z" % (
                    f(cx - ww / 2 - 10), f(yy + 70), f(cx - ww / 4), f(yy + 56), f(cx - ww / 4 + 20), f(yy + 10),
                    f(cx + ww / 4 - 20), f(yy + 10), f(cx + ww / 4), f(yy + 56), f(cx + ww / 2 + 10), f(yy + 70)),
                    roof_c, OUTLINE, SW)
                s.rect(cx - ww / 2 + 30, yy + 62, ww - 60, 16, t["wood"], OUTLINE, 4)
            s.rect(W / 2 - 6, 0, 12, 30, "#f5b82e", OUTLINE, 4)
        elif theme == "sea":
            # the apex at the picture's top, where the pennant's mast stands
            s.poly([(0, top + 6), (W / 2, 8), (W, top + 6)], roof_c, OUTLINE, SW)
            s.poly([(40, top - 6), (W / 2, 40), (W - 40, top - 6)], light(roof_c, 0.2))
            for i in range(5):
                s.line(60 + i * 60, top, W / 2, 30, roof_c2, 4)
            s.rect(0, top - 14, W, 24, t["wood"], OUTLINE, SW, 6)
        elif theme == "halloween":
            s.poly([(6, top + 4), (W / 2 - 20, 20), (W / 2 + 10, 6), (W / 2 + 20, 40), (W - 6, top + 4)],
                   roof_c, OUTLINE, SW)
            s.poly([(40, top - 10), (W / 2 - 10, 60), (W / 2 + 10, 60), (W - 40, top - 10)], light(roof_c, 0.15))
            # pumpkins on the eaves
            for px in (40, W - 40):
                s.ellipse(px, top - 8, 26, 22, "#f28c28", OUTLINE, 5)
                s.path("M%s %s Q%s %s %s %s" % (f(px), f(top - 30), f(px), f(top - 8), f(px), f(top + 12)),
                       None, dark("#f28c28", 0.3), 3)
                s.rect(px - 3, top - 38, 6, 10, "#4b7f2a", OUTLINE, 3)
        else:
            s.poly([(0, top + 6), (W / 2, 10), (W, top + 6)], roof_c, OUTLINE, SW)
            s.poly([(40, top - 8), (W / 2, 50), (W - 40, top - 8)], light(roof_c, 0.18))
            for i in range(4):
                yy = 80 + i * 46
                half = (yy - 10) / (top - 4) * (W / 2)
                s.line(W / 2 - half + 8, yy, W / 2 + half - 8, yy, roof_c2, 4)
            s.rect(-2, top - 16, W + 4, 26, t["wood"] if theme == "normal" else roof_c2, OUTLINE, SW, 6)
        if not body:
            pass
    return s


def room(theme):
    """The inside of a room, drawn behind its occupants (300 x 220): a back wall, side walls
    and a ceiling beam receding into it, a floor in perspective. The band where the occupants'
    heads and power labels stand (about 20..120 from the top, 40..230 across) stays plain, so
    nothing busy sits behind a face."""
    t = THEMES[theme]
    s = Svg(300, 220)
    wall = t["wall"]
    # back wall
    if theme == "japan":
        s.rect(0, 0, 300, 220, light(wall, 0.1), None, 0)
        for x in range(30, 300, 60):
            s.rect(x - 3, 18, 6, 150, dark(wall, 0.12), None, 0)
        for y in (60, 110):
            s.rect(22, y - 2, 256, 4, dark(wall, 0.12), None, 0)
        for x in (22, 150, 278):
            s.rect(x - 6, 14, 12, 160, t["wood"], OUTLINE, 3)
    elif theme == "sea":
        s.rect(0, 0, 300, 220, wall, None, 0)
        for y in range(18, 176, 26):
            s.rect(0, y, 300, 22, light(wall, 0.06), None, 0, 3)
            s.line(0, y + 23, 300, y + 23, dark(wall, 0.25), 2)
        for x in (70, 230):
            s.circle(x, 150, 3, dark(wall, 0.45))
    else:
        s.rect(0, 0, 300, 220, wall, None, 0)
        for r in range(5):
            for c in range(6):
                x = c * 56 - (28 if r % 2 else 0) + 4
                s.rect(x, 22 + r * 31, 50, 25, light(wall, 0.1), None, 0, 5)
                s.rect(x, 22 + r * 31 + 17, 50, 8, dark(wall, 0.05), None, 0, 3)
    # light falls off towards the corners: darker edges give the wall its depth
    for k, (x0, w) in enumerate(((0, 40), (0, 22), (260, 40), (278, 22))):
        s.rect(x0, 0, w, 220, dark(wall, 0.5), None, 0, opacity=0.12)
    # side walls, receding
    side = dark(wall, 0.22)
    s.poly([(0, 0), (22, 18), (22, 178), (0, 200)], side, OUTLINE, 3)
    s.poly([(300, 0), (278, 18), (278, 178), (300, 200)], side, OUTLINE, 3)
    # ceiling beam and its shadow on the wall
    s.rect(0, 0, 300, 18, dark(t["wood"] if theme != "japan" else "#6b4a2b", 0.1), OUTLINE, 3)
    s.rect(0, 18, 300, 10, OUTLINE, None, 0, opacity=0.15)
    # skirting board
    s.rect(22, 166, 256, 12, dark(t["floor"], 0.1), OUTLINE, 3, 2)
    # floor in perspective: back edge at 178, front at 220, boards fanning out
    fl = t["floor"]
    if theme == "japan":
        fl = "#c9c48a"
    s.poly([(22, 178), (278, 178), (300, 200), (300, 220), (0, 220), (0, 200)], fl, OUTLINE, 4)
    s.poly([(0, 206), (300, 206), (300, 220), (0, 220)], light(fl, 0.12))
    for k in range(7):
        xb = 22 + k * 256 / 6
        xf = -30 + k * 360 / 6
        s.line(xb, 180, xf, 220, dark(fl, 0.3), 3 if theme != "japan" else 4)
    if theme == "japan":
        s.rect(0, 196, 300, 4, "#3a5a2a")
    # theme details, kept to the corners and the floor
    if theme == "normal":
        for x in (10, 290):
            s.rect(x - 4, 40, 8, 26, "#6b4a2b", OUTLINE, 3, 2)
            s.path("M%s 40 Q%s 26 %s 14 Q%s 26 %s 40 Z" % (f(x - 8), f(x - 10), f(x), f(x + 10), f(x + 8)), "#ffb030", OUTLINE, 3)
            s.ellipse(x, 32, 3, 6, "#fff4a0")
        s.ellipse(150, 196, 110, 10, "#b8302a", OUTLINE, 3, opacity=0.9)
        s.ellipse(150, 196, 90, 6, None, "#f5b82e", 2)
    elif theme == "japan":
        for x in (12, 288):
            s.rect(x - 9, 24, 18, 30, "#e8402f", OUTLINE, 3, 8)
            s.rect(x - 6, 22, 12, 4, "#2a2a2a")
            s.rect(x - 6, 52, 12, 4, "#2a2a2a")
    elif theme == "sea":
        s.path("M0 22 Q75 40 150 24 Q225 40 300 22", None, "#e9d8b0", 4)
        s.rect(262, 150, 26, 28, "#a86a3a", OUTLINE, 3, 4)
        s.rect(262, 158, 26, 4, "#5a3a1a")
        s.circle(24, 162, 9, None, "#e9d8b0", 4)
    elif theme == "halloween":
        for x0, sx in ((22, 1), (278, -1)):
            for r in (14, 26, 38):
                s.path("M%s 18 Q%s %s %s %s" % (f(x0 + sx * r), f(x0 + sx * r * 0.8), f(18 + r * 0.8), f(x0), f(18 + r)), None, "#e8e0f0", 2, opacity=0.7)
            s.line(x0, 18, x0 + sx * 40, 58, "#e8e0f0", 2, opacity=0.7)
            s.line(x0, 18, x0 + sx * 46, 22, "#e8e0f0", 2, opacity=0.7)
        s.ellipse(272, 170, 18, 14, "#f28c28", OUTLINE, 3)
        s.poly([(264, 168), (268, 162), (270, 169)], "#3a1a0a")
        s.poly([(274, 169), (277, 162), (280, 168)], "#3a1a0a")
        s.rect(270, 154, 4, 6, "#4b7f2a")
    return s


def slot_frame(theme):
    """"Slot1": the room's frame; tinted white when its tower is converted."""
    t = THEMES[theme]
    s = Svg(300, 220)
    c = dark(t["stone"], 0.1)
    d = ("M0 0 H300 V220 H0 Z M18 18 V204 H282 V18 Z")
    s.path(d, c, OUTLINE, 6)
    s.rect(12, 12, 276, 8, light(c, 0.25), None, 0, 3)
    for x, y in ((0, 0), (264, 0), (0, 184), (264, 184)):
        s.rect(x, y, 36, 36, dark(c, 0.15), OUTLINE, 5, 6)
    return s


def highlight(can, colour_safe=False):
    # The colour-safe pair is blue against orange (apart for red-green colour blindness). A refused
    # room wears diagonal stripes in either palette, so it never reads by colour alone, even where
    # the hero stands over its no-entry sign.
    if colour_safe:
        c = "#2f7ff0" if can else "#f08a1c"
    else:
        c = "#54d36b" if can else "#ef4c4c"
    s = Svg(300, 220)
    s.rect(8, 8, 284, 204, c, None, 0, 18, opacity=0.28)
    if not can:
        # 45-degree stripes kept inside the frame: y = x0 + 200 - X, X and y within 22 of its edges.
        for x0 in range(-160, 300, 44):
            xa, xb = max(22, x0 + 2), min(278, x0 + 178)
            if xb - xa >= 12:
                s.line(xa, x0 + 200 - xa, xb, x0 + 200 - xb, c, 9, opacity=0.45)
    s.rect(8, 8, 284, 204, None, c, 10, 18)
    s.rect(8, 8, 284, 204, None, light(c, 0.5), 3, 18)
    if can:
        s.poly([(150, 150), (120, 110), (138, 110), (138, 70), (162, 70), (162, 110), (180, 110)],
               light(c, 0.3), OUTLINE, 5, opacity=0.85)
    else:
        s.circle(150, 110, 34, None, c, 12)
        s.line(126, 86, 174, 134, c, 12)
    return s


def build(reg):
    for th in THEMES:
        sfx = "" if th == "normal" else "_" + th
        reg.picture("board/tower%s" % sfx, tower(th), "tower picture (roof and body) of a visit tower, theme %s; Tower.tower / towerX" % th, "board", theme=th)
        reg.picture("board/tower_body%s" % sfx, tower(th, roof=False), "tower body only (stone column behind the rooms), theme %s" % th, "board", theme=th)
        reg.picture("board/roof%s" % sfx, tower(th, body=False), "roof that caps an enemy tower, theme %s" % th, "board", theme=th)
        reg.picture("board/home%s" % sfx, tower(th, home=True), "home-style tower picture, theme %s; Tower.homeTower / HomeTowerJapan / HomeTowerSea / HomeTowerHalloween (authored with alpha 0, faded in)" % th, "board", theme=th)
        reg.picture("board/room%s" % sfx, room(th), "room interior behind the occupants, theme %s" % th, "board", theme=th)
        reg.picture("board/Slot1%s" % sfx, slot_frame(th), "room frame, the image of the room's \"Slot1\" child, theme %s" % th, "board", theme=th)
        if th == "japan":
            for v in (0, 1):
                reg.picture("board/flag_japan_%d" % (v + 1), flag(th, False, v), "Japanese-theme flag %d (flagJapans)" % (v + 1), "board", theme=th)
                reg.picture("board/home_flag_japan_%d" % (v + 1), flag(th, True, v), "Japanese home-style flag %d (HomeTowerJapanFlags, authored transparent)" % (v + 1), "board", theme=th)
        else:
            reg.picture("board/flag%s" % sfx, flag(th), "enemy tower flag, theme %s (Tower.flag / flagSeas / flagHalloweens)" % th, "board", theme=th)
            reg.picture("board/home_flag%s" % sfx, flag(th, True), "home-style flag, theme %s (homeTowerFlag, authored transparent)" % th, "board", theme=th)
    reg.picture("board/room_can_select", highlight(True), "RoomTower.canSelectSprite: highlight of a room the hero may enter", "board")
    reg.picture("board/room_cant_select", highlight(False), "RoomTower.cantSelectSprite: highlight of a room he may not enter (red, striped, no-entry sign)", "board")
    reg.picture("board/room_can_select_safe", highlight(True, True), "colour-safe highlight of a room the hero may enter (blue)", "board")
    reg.picture("board/room_cant_select_safe", highlight(False, True), "colour-safe highlight of a room he may not enter (orange, striped, no-entry sign)", "board")

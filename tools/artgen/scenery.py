"""Backgrounds of the game scene, world backdrops and castle stage pictures."""

import math
import random

from svg import Svg, OUTLINE, dark, light, mix, f, regular

BW, BH = 540, 1260  # 9:21; the middle 540 x 960 (9:16) holds everything important

WORLDS = ["Desert", "Earth", "Iceland", "Inferno", "Jade", "Olympus"]
CASTLES_PER_WORLD = 4
STAGES_PER_CASTLE = 4


def _hills(s, y, amp, color, seed, n=5, sw=6):
    rnd = random.Random(seed)
    pts = [(-20, BH + 20), (-20, y)]
    step = (BW + 40) / n
    d = "M-20 %s L-20 %s" % (f(BH + 20), f(y))
    x = -20
    for i in range(n):
        nx = x + step
        cy = y - amp * (0.6 + rnd.random() * 0.6)
        d += " Q%s %s %s %s" % (f(x + step / 2), f(cy), f(nx), f(y + rnd.uniform(-amp * 0.3, amp * 0.3)))
        x = nx
    d += " L%s %s Z" % (f(BW + 20), f(BH + 20))
    s.path(d, color, OUTLINE, sw)
    del pts


def _cloud(s, x, y, k=1.0, c="#ffffff"):
    s.ellipse(x, y, 60 * k, 26 * k, dark(c, 0.08), OUTLINE, 4)
    for dx, dy, r in ((-30, -10, 24), (0, -22, 30), (30, -8, 22)):
        s.circle(x + dx * k, y + dy * k, r * k, c, OUTLINE, 4)
    s.ellipse(x, y - 2 * k, 56 * k, 20 * k, c)


def _sky(s, top, bottom):
    g = s.lingrad(top, bottom)
    s.rect(0, 0, BW, BH, "url(#%s)" % g, None, 0)


def _tree(s, x, y, k, c="#4e9a3a"):
    s.rect(x - 6 * k, y - 10 * k, 12 * k, 40 * k, "#7a4a2a", OUTLINE, 4)
    s.circle(x, y - 30 * k, 30 * k, dark(c, 0.15), OUTLINE, 5)
    s.circle(x - 4 * k, y - 38 * k, 22 * k, c)


def _pine(s, x, y, k, c="#2f7a4a", snow=False):
    s.rect(x - 5 * k, y - 8 * k, 10 * k, 26 * k, "#6b4228", OUTLINE, 4)
    for i, w in enumerate((40, 32, 22)):
        yy = y - 10 * k - i * 26 * k
        s.poly([(x - w * k, yy), (x, yy - 46 * k), (x + w * k, yy)], c, OUTLINE, 4)
        if snow:
            s.poly([(x - w * 0.4 * k, yy - 30 * k), (x, yy - 46 * k), (x + w * 0.4 * k, yy - 30 * k)], "#ffffff")


def meadow():
    s = Svg(BW, BH)
    _sky(s, "#7cc8f0", "#d8f1fb")
    s.circle(430, 180, 60, "#ffe27a", OUTLINE, 5)
    s.circle(422, 170, 46, "#fff2b0")
    _cloud(s, 120, 220, 1.2)
    _cloud(s, 400, 360, 0.9)
    _hills(s, 800, 90, "#9bd06a", 3)
    _hills(s, 920, 60, "#7bc043", 4)
    for x in (40, 110, 470):
        _tree(s, x, 930, 1.1)
    s.rect(-10, 1000, BW + 20, 280, "#6aae3a", OUTLINE, 6)
    rnd = random.Random(7)
    for i in range(26):
        x, y = rnd.uniform(10, 530), rnd.uniform(1030, 1240)
        s.circle(x, y, 5, rnd.choice(["#fff4a8", "#ff9fb2", "#ffffff"]), OUTLINE, 2)
    return s


def desert():
    s = Svg(BW, BH)
    _sky(s, "#f7b45a", "#ffe6a8")
    s.circle(120, 200, 70, "#fff1a0", OUTLINE, 5)
    _hills(s, 820, 110, "#e8a85a", 11)
    # pyramids
    s.poly([(300, 860), (400, 690), (500, 860)], "#e3b06a", OUTLINE, 6)
    s.poly([(400, 690), (500, 860), (420, 860)], "#c88f4c")
    _hills(s, 930, 50, "#f3c774", 12)
    for x, y in ((70, 960), (470, 990)):
        s.rect(x - 12, y - 110, 24, 120, "#5fa04a", OUTLINE, 5, 12)
        s.rect(x - 44, y - 80, 16, 46, "#5fa04a", OUTLINE, 5, 8)
        s.rect(x - 44, y - 44, 40, 14, "#5fa04a", OUTLINE, 5, 7)
        s.rect(x + 28, y - 96, 16, 40, "#5fa04a", OUTLINE, 5, 8)
        s.rect(x + 4, y - 66, 40, 14, "#5fa04a", OUTLINE, 5, 7)
    s.rect(-10, 1010, BW + 20, 260, "#eab66a", OUTLINE, 6)
    return s


def snow():
    s = Svg(BW, BH)
    _sky(s, "#9fd0ee", "#eef8ff")
    _cloud(s, 380, 200, 1.1)
    _cloud(s, 110, 320, 0.8)
    # mountains
    s.poly([(-20, 900), (140, 560), (300, 900)], "#9fb6cc", OUTLINE, 6)
    s.poly([(92, 660), (140, 560), (188, 660), (160, 640), (140, 670), (118, 640)], "#ffffff", OUTLINE, 4)
    s.poly([(220, 900), (420, 500), (600, 900)], "#b7c9db", OUTLINE, 6)
    s.poly([(364, 612), (420, 500), (476, 612), (444, 592), (420, 624), (396, 592)], "#ffffff", OUTLINE, 4)
    _hills(s, 930, 60, "#e9f3fb", 21)
    for x in (50, 120, 480):
        _pine(s, x, 960, 1.0, snow=True)
    s.rect(-10, 1010, BW + 20, 260, "#ffffff", OUTLINE, 6)
    rnd = random.Random(3)
    for i in range(40):
        s.circle(rnd.uniform(0, 540), rnd.uniform(0, 1000), rnd.uniform(3, 7), "#ffffff", opacity=0.85)
    return s


def jav():
    """"Jav": cherry blossoms and a pagoda."""
    s = Svg(BW, BH)
    _sky(s, "#ffc4d6", "#fff1e6")
    s.circle(400, 230, 80, "#ffffff", OUTLINE, 5, opacity=0.9)
    _hills(s, 820, 120, "#c7a7c8", 31)
    # pagoda silhouette
    px = 110
    for i in range(4):
        w = 120 - i * 22
        y = 860 - i * 70
        s.rect(px - w * 0.35, y - 50, w * 0.7, 50, "#d9534f", OUTLINE, 5)
        s.path("M%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z" % (
            f(px - w * 0.7), f(y - 40), f(px - w * 0.3), f(y - 52), f(px - w * 0.25), f(y - 76),
            f(px + w * 0.25), f(y - 76), f(px + w * 0.3), f(y - 52), f(px + w * 0.7), f(y - 40)),
            "#3d4a5c", OUTLINE, 5)
    s.rect(px - 3, 520, 6, 50, "#f5b82e", OUTLINE, 3)
    _hills(s, 940, 50, "#a9cf7a", 32)
    # blossom trees
    for x, y in ((450, 980), (520, 900)):
        s.path("M%s %s Q%s %s %s %s" % (f(x), f(y), f(x - 20), f(y - 90), f(x - 70), f(y - 140)), None, "#6b3f2a", 14)
        for dx, dy, r in ((-70, -150, 46), (-20, -170, 40), (-110, -120, 36), (10, -120, 34)):
            s.circle(x + dx, y + dy, r, "#ff9fc0", OUTLINE, 4)
            s.circle(x + dx - 6, y + dy - 8, r * 0.7, "#ffc9dc")
    rnd = random.Random(5)
    for i in range(30):
        x, y = rnd.uniform(0, 540), rnd.uniform(100, 1200)
        s.ellipse(x, y, 7, 4, "#ffb3cc", OUTLINE, 1.5, transform="rotate(%d %s %s)" % (rnd.randint(0, 180), f(x), f(y)))
    s.rect(-10, 1020, BW + 20, 260, "#8fbf5a", OUTLINE, 6)
    return s


def sea():
    """"Sea": ocean and cliffs."""
    s = Svg(BW, BH)
    _sky(s, "#6fc2ee", "#d7f0fb")
    s.circle(120, 170, 56, "#fff1a0", OUTLINE, 5)
    _cloud(s, 380, 260, 1.0)
    # cliffs left and right
    s.path("M-20 620 L60 600 L110 680 L150 700 L170 1300 L-20 1300 Z", "#9c7b5a", OUTLINE, 6)
    s.path("M-20 620 L60 600 L110 680 L150 700 L120 720 L40 660 L-20 680 Z", "#6fae4a", OUTLINE, 5)
    s.path("M560 560 L470 580 L430 660 L400 700 L390 1300 L560 1300 Z", "#8c6b4a", OUTLINE, 6)
    s.path("M560 560 L470 580 L430 660 L400 700 L430 712 L486 640 L560 628 Z", "#6fae4a", OUTLINE, 5)
    # ocean
    s.rect(-10, 840, BW + 20, 440, "#2f8fd0", OUTLINE, 6)
    for i in range(8):
        y = 880 + i * 46
        for x in range(-20 + (i % 2) * 40, 560, 80):
            s.path("M%s %s Q%s %s %s %s" % (f(x), f(y), f(x + 20), f(y - 12), f(x + 40), f(y)), None, "#bfe6ff", 4)
    # a little sailboat far away
    s.path("M250 820 L330 820 L316 840 L264 840 Z", "#8d5a30", OUTLINE, 4)
    s.poly([(290, 818), (290, 748), (326, 816)], "#f4f1e6", OUTLINE, 4)
    return s


def forest():
    s = Svg(BW, BH)
    _sky(s, "#8fd6c8", "#e6f7ee")
    _hills(s, 800, 80, "#6fae6a", 41)
    for i, x in enumerate(range(-10, 560, 70)):
        _pine(s, x, 900 + (i % 2) * 30, 1.2 + (i % 3) * 0.15, "#3f8a4e")
    _hills(s, 960, 40, "#5a9a3a", 42)
    s.rect(-10, 1030, BW + 20, 240, "#4f8f32", OUTLINE, 6)
    return s


def night():
    s = Svg(BW, BH)
    _sky(s, "#1f2a5a", "#5a4f8a")
    s.circle(410, 200, 60, "#fff6c8", OUTLINE, 5)
    # A crescent: the cut-out takes the sky's colour at the moon's height, not the top's.
    s.circle(390, 186, 50, mix("#1f2a5a", "#5a4f8a", 186 / BH))
    rnd = random.Random(9)
    for i in range(40):
        s.star(rnd.uniform(0, 540), rnd.uniform(0, 700), rnd.uniform(4, 9), "#fff6c8", 0)
    _hills(s, 860, 90, "#2e3a6a", 51)
    _hills(s, 960, 50, "#3a4a7a", 52)
    s.rect(-10, 1030, BW + 20, 240, "#2a365e", OUTLINE, 6)
    return s


def event_bg(kind):
    """The rescue-party event set: a candy night and a lantern garden."""
    s = Svg(BW, BH)
    if kind == 1:
        _sky(s, "#3a1f5a", "#a04f8a")
        s.circle(120, 200, 70, "#ffe9a8", OUTLINE, 5)
        rnd = random.Random(61)
        for i in range(30):
            s.star(rnd.uniform(0, 540), rnd.uniform(0, 760), rnd.uniform(3, 8), "#ffe9a8", 0)
        _hills(s, 880, 90, "#4a2a6a", 62)
        # pumpkins and candy canes along the ground
        s.rect(-10, 1010, BW + 20, 260, "#3a2050", OUTLINE, 6)
        for x in (60, 200, 470):
            s.ellipse(x, 1000, 42, 34, "#f28c28", OUTLINE, 5)
            s.path("M%s 970 Q%s 1000 %s 1032" % (f(x), f(x - 10), f(x)), None, dark("#f28c28", 0.3), 4)
            s.poly([(x - 20, 990), (x - 10, 976), (x - 4, 992)], "#ffe27a")
            s.poly([(x + 4, 992), (x + 10, 976), (x + 20, 990)], "#ffe27a")
            s.path("M%s 1008 L%s 1016 L%s 1008 L%s 1016 L%s 1008" % (f(x - 18), f(x - 9), f(x), f(x + 9), f(x + 18)), None, "#ffe27a", 4)
        for x in (330, 410):
            s.path("M%s 1020 L%s 900 Q%s 860 %s 900" % (f(x), f(x), f(x + 30), f(x + 50)), None, OUTLINE, 18)
            s.path("M%s 1020 L%s 900 Q%s 860 %s 900" % (f(x), f(x), f(x + 30), f(x + 50)), None, "#ffffff", 10)
    else:
        _sky(s, "#15324a", "#3f6f8a")
        _hills(s, 860, 80, "#1f4a4a", 71)
        for i in range(7):
            x = 40 + i * 76
            y = 400 + (i % 3) * 80
            s.line(x, 0, x, y - 30, "#caa46a", 3)
            s.rect(x - 22, y - 34, 44, 60, "#e94f3b", OUTLINE, 5, 18)
            s.rect(x - 14, y - 26, 28, 44, "#ffb347", None, 0, 12)
            s.rect(x - 10, y + 26, 20, 8, "#3a2a1a", OUTLINE, 3)
        s.rect(-10, 1010, BW + 20, 260, "#2a5a4a", OUTLINE, 6)
    return s


BACKGROUNDS = [
    ("Meadow", meadow, "normal"), ("Desert", desert, "normal"), ("Snow", snow, "normal"),
    ("Jav", jav, "Japanese tower theme (IsJapanBackground)"), ("Sea", sea, "sea tower theme (IsSeaBackground)"),
    ("Forest", forest, "normal"), ("Night", night, "normal"),
]
EVENT_BACKGROUNDS = [("EventCandyNight", lambda: event_bg(1)), ("EventLanterns", lambda: event_bg(2))]


# ---- worlds and castles ---------------------------------------------------
WORLD_LOOK = {
    "Desert":  dict(sky=("#f7b45a", "#ffe6a8"), ground="#eab66a", hill="#e8a85a", wall="#e3c28a", roof="#c0563b", accent="#3fa7a0"),
    "Earth":   dict(sky=("#7cc8f0", "#d8f1fb"), ground="#6aae3a", hill="#9bd06a", wall="#cfc4b4", roof="#3b7dd8", accent="#f5b82e"),
    "Iceland": dict(sky=("#9fd0ee", "#eef8ff"), ground="#ffffff", hill="#d6e8f5", wall="#bfe3f5", roof="#4f8fc8", accent="#ffffff"),
    "Inferno": dict(sky=("#5a1a1a", "#e0652a"), ground="#4a2a2a", hill="#7a2f22", wall="#6a4a4a", roof="#2e1a1a", accent="#ff8c2a"),
    "Jade":    dict(sky=("#ffc4d6", "#fff1e6"), ground="#8fbf5a", hill="#a9cf7a", wall="#efe2c8", roof="#2f8a6a", accent="#d9534f"),
    "Olympus": dict(sky=("#b8d8ff", "#fffaf0"), ground="#f4ecd8", hill="#ffffff", wall="#f7f1e3", roof="#f5b82e", accent="#7fb2e8"),
}


def world_backdrop(world):
    L = WORLD_LOOK[world]
    s = Svg(BW, BH)
    _sky(s, *L["sky"])
    if world == "Inferno":
        for x in (90, 420):
            s.poly([(x - 90, 900), (x, 640), (x + 90, 900)], "#3a1a1a", OUTLINE, 6)
            s.poly([(x - 20, 660), (x, 640), (x + 20, 660), (x + 10, 700), (x - 10, 690)], "#ff8c2a")
    elif world == "Olympus":
        for x, y in ((120, 300), (400, 420), (260, 200)):
            _cloud(s, x, y, 1.3)
    elif world == "Iceland":
        s.poly([(-20, 900), (160, 560), (340, 900)], "#b7c9db", OUTLINE, 6)
        s.poly([(108, 660), (160, 560), (212, 660)], "#ffffff", OUTLINE, 4)
    else:
        _cloud(s, 140, 260, 1.0)
    _hills(s, 900, 80, L["hill"], sum(map(ord, world)) % 100)
    s.rect(-10, 1000, BW + 20, 270, L["ground"], OUTLINE, 6)
    if world == "Olympus":
        for i in range(3):
            _cloud(s, 90 + i * 180, 1010, 1.4)
    return s


def castle_stage(world, ci, si):
    """Building ci of a world at upgrade stage si (0 = foundation ... 3 = finished)."""
    L = WORLD_LOOK[world]
    s = Svg(300, 300)
    wall, roof, acc = L["wall"], L["roof"], L["accent"]
    ground = dark(L["ground"], 0.15)
    s.ellipse(150, 280, 130, 16, ground, OUTLINE, 5)
    kind = ci % 4
    h = [60, 120, 170, 200][si]
    if si == 0:
        # foundation and scaffolding
        s.rect(50, 230, 200, 46, dark(wall, 0.1), OUTLINE, 6, 6)
        for x in (60, 150, 240):
            s.rect(x - 4, 150, 8, 84, "#a0703f", OUTLINE, 4)
        s.line(56, 170, 244, 170, "#a0703f", 8)
        s.line(56, 170, 244, 170, OUTLINE, 2)
        for x in (90, 200):
            s.rect(x, 200, 36, 30, "#c9a070", OUTLINE, 4)
        return s
    base_y = 276
    if kind == 0:  # keep
        s.shaded_rect(70, base_y - h, 160, h, wall, 6, 4)
        for i in range(4):
            s.rect(70 + i * 44, base_y - h - 22, 28, 24, wall, OUTLINE, 5)
        s.rect(130, base_y - 60, 40, 60, "#6b4228", OUTLINE, 5, 18)
    elif kind == 1:  # round tower
        s.shaded_rect(100, base_y - h, 100, h, wall, 6, 8)
        if si >= 2:
            s.poly([(88, base_y - h + 4), (150, base_y - h - 80), (212, base_y - h + 4)], roof, OUTLINE, 6)
        s.rect(136, base_y - h + 40, 28, 36, "#7fc4e8", OUTLINE, 4, 14)
    elif kind == 2:  # hall with a wide roof
        hh = h * 0.7
        s.shaded_rect(40, base_y - hh, 220, hh, wall, 6, 4)
        if si >= 2:
            s.poly([(26, base_y - hh + 6), (150, base_y - hh - 70), (274, base_y - hh + 6)], roof, OUTLINE, 6)
        for x in (70, 200):
            s.rect(x, base_y - hh + 30, 30, 36, "#7fc4e8", OUTLINE, 4, 6)
        s.rect(130, base_y - 56, 40, 56, "#6b4228", OUTLINE, 5, 16)
    else:  # twin towers with a gate
        for x in (50, 190):
            s.shaded_rect(x, base_y - h, 60, h, wall, 6, 4)
            if si >= 2:
                s.poly([(x - 8, base_y - h + 4), (x + 30, base_y - h - 60), (x + 68, base_y - h + 4)], roof, OUTLINE, 6)
        s.rect(110, base_y - h * 0.55, 80, h * 0.55, dark(wall, 0.1), OUTLINE, 6)
        s.rect(128, base_y - 50, 44, 50, "#6b4228", OUTLINE, 5, 20)
    if si >= 3:
        # the finished look: a flag and gold trim
        fx = 150 if kind in (0, 2) else (80 if kind == 3 else 150)
        top = base_y - h - (90 if kind in (1, 2) else 30 if kind == 0 else 70)
        s.rect(fx - 3, top - 50, 6, 56, "#6b4a2b", OUTLINE, 3)
        s.poly([(fx + 3, top - 50), (fx + 44, top - 38), (fx + 3, top - 26)], acc, OUTLINE, 4)
        s.star(150, base_y - h * 0.5, 14, "#f5b82e", 4)
    return s


def build(reg):
    for name, fn, use in BACKGROUNDS:
        reg.picture("bg/%s" % name, fn(), "game background \"%s\" (GameController.backgroundsNormal; %s)" % (name, use), "background")
    for name, fn in EVENT_BACKGROUNDS:
        reg.picture("bg/%s" % name, fn(), "game background of the rescue-party event set (GameController.backgroundsHalloween)", "background")
    for w in WORLDS:
        reg.picture("world/%s" % w, world_backdrop(w), "world backdrop of %s (WorldResources.background, kingdom view)" % w, "world", world=w)
        for ci in range(CASTLES_PER_WORLD):
            for si in range(STAGES_PER_CASTLE):
                reg.picture("castle/%s/c%d_s%d" % (w, ci, si), castle_stage(w, ci, si),
                            "castle %d of %s at stage %d (CastleData.Sprite)" % (ci, w, si), "castle",
                            world=w, castle=ci, stage=si)

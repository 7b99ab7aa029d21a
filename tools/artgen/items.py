"""Item pictures (one per item kind, plus variants), particle sprites and projectiles."""

import math

from svg import Svg, OUTLINE, dark, light, mix, f, regular

SW = 5
STEEL = "#d7dde6"
GOLD = "#f5b82e"
WOOD = "#a0663a"
GRIP = "#6b3f2a"


def _blade(s, x0, y0, x1, y1, w, color=STEEL, tip=True):
    """A straight blade from hilt point (x0,y0) to tip (x1,y1)."""
    dx, dy = x1 - x0, y1 - y0
    L = math.hypot(dx, dy)
    ux, uy = dx / L, dy / L
    nx, ny = -uy, ux
    t = 0.82 if tip else 1.0
    pts = [(x0 + nx * w, y0 + ny * w), (x0 + dx * t + nx * w, y0 + dy * t + ny * w), (x1, y1),
           (x0 + dx * t - nx * w, y0 + dy * t - ny * w), (x0 - nx * w, y0 - ny * w)]
    s.poly(pts, dark(color, 0.18), OUTLINE, SW)
    s.poly([(x0 + nx * w * 0.1, y0 + ny * w * 0.1), (x0 + dx * t + nx * w * 0.1, y0 + dy * t + ny * w * 0.1), (x1, y1),
            (x0 + dx * t - nx * w * 0.8, y0 + dy * t - ny * w * 0.8), (x0 - nx * w * 0.8, y0 - ny * w * 0.8)], light(color, 0.3))


def _handle(s, x0, y0, x1, y1, w, color=GRIP):
    s.line(x0, y0, x1, y1, OUTLINE, w + SW * 2)
    s.line(x0, y0, x1, y1, color, w)


def sword(color=STEEL, guard=GOLD):
    s = Svg(120, 120)
    _blade(s, 44, 76, 104, 16, 9, color)
    _handle(s, 20, 100, 40, 80, 8)
    s.line(30, 66, 56, 92, OUTLINE, 18)
    s.line(30, 66, 56, 92, guard, 8)
    s.circle(17, 103, 7, guard, OUTLINE, 4)
    return s


def katana():
    """A curved blade with a clear edge line, a round tsuba and a wrapped hilt: wide enough to read small."""
    s = Svg(120, 120)
    # the blade, curving up to its point
    s.path("M35 77 Q64 56 111 8 Q106 52 50 95 Z", dark(STEEL, 0.22), OUTLINE, SW)
    s.path("M40 80 Q68 58 107 14 Q98 50 46 89 Z", light(STEEL, 0.45))
    s.path("M44 86 Q80 58 104 22", None, "#8a93a3", 2)
    s.path("M98 24 L110 10 L104 30 Z", "#ffffff")
    # the tsuba and the habaki
    s.ellipse(40, 88, 15, 8, GOLD, OUTLINE, 4, transform="rotate(-45 40 88)")
    s.rect(42, 78, 10, 8, "#e9c060", OUTLINE, 3, 2, transform="rotate(-45 47 82)")
    # the wrapped hilt and its cap
    _handle(s, 12, 112, 34, 92, 12, "#2a2a3a")
    for i in range(4):
        x, y = 14 + i * 5.5, 108 - i * 5
        s.line(x - 3, y - 3, x + 3, y + 3, "#e9e1cf", 3)
    s.circle(11, 113, 5, GOLD, OUTLINE, 3)
    return s


def knife():
    s = Svg(120, 120)
    _blade(s, 52, 68, 96, 24, 9)
    s.line(40, 60, 60, 80, OUTLINE, 14)
    s.line(40, 60, 60, 80, "#8a8a9a", 6)
    _handle(s, 28, 92, 46, 74, 9)
    return s


def axe():
    s = Svg(120, 120)
    _handle(s, 24, 108, 84, 24, 9, WOOD)
    s.path("M66 22 Q104 18 110 54 Q92 46 78 58 Z", dark(STEEL, 0.2), OUTLINE, SW)
    s.path("M70 26 Q100 24 104 48 Q90 42 80 50 Z", light(STEEL, 0.3))
    return s


def mace():
    s = Svg(120, 120)
    _handle(s, 22, 106, 70, 52, 9, WOOD)
    for a in range(0, 360, 45):
        x = 80 + 30 * math.cos(math.radians(a))
        y = 40 + 30 * math.sin(math.radians(a))
        s.poly([(80 + 16 * math.cos(math.radians(a - 14)), 40 + 16 * math.sin(math.radians(a - 14))), (x, y),
                (80 + 16 * math.cos(math.radians(a + 14)), 40 + 16 * math.sin(math.radians(a + 14)))], "#9aa3ad", OUTLINE, 4)
    s.shaded_circle(80, 40, 20, "#9aa3ad", SW)
    return s


def pollaxe():
    s = Svg(120, 120)
    _handle(s, 14, 114, 96, 14, 8, WOOD)
    s.path("M72 30 Q96 26 104 52 Q92 48 84 56 L76 44 Z", dark(STEEL, 0.2), OUTLINE, SW)
    s.poly([(88, 26), (104, 4), (96, 30)], STEEL, OUTLINE, 4)
    s.poly([(66, 40), (50, 32), (62, 48)], STEEL, OUTLINE, 4)
    return s


def bow():
    s = Svg(120, 120)
    s.path("M30 14 Q100 30 96 104", None, OUTLINE, 16)
    s.path("M30 14 Q100 30 96 104", None, WOOD, 8)
    s.line(30, 14, 96, 104, "#f4f1e6", 3)
    s.line(22, 88, 92, 28, OUTLINE, 9)
    s.line(22, 88, 92, 28, "#c9a070", 4)
    s.poly([(92, 28), (80, 30), (90, 40)], STEEL, OUTLINE, 3)
    s.poly([(22, 88), (18, 76), (30, 84)], "#d9453b", OUTLINE, 3)
    return s


def shuriken(c="#8a93a3"):
    s = Svg(120, 120)
    pts = []
    for i in range(8):
        a = math.radians(i * 45 - 90)
        r = 52 if i % 2 == 0 else 16
        pts.append((60 + r * math.cos(a), 60 + r * math.sin(a)))
    s.poly(pts, c, OUTLINE, SW)
    s.circle(60, 60, 9, "#2a2a3a", OUTLINE, 3)
    return s


def gloves():
    s = Svg(120, 120)
    s.shaded_path("M30 60 Q28 24 60 22 Q96 22 94 56 Q94 84 70 90 L46 90 Q30 84 30 60 Z", "#d9453b", SW, 62, 56, h=70)
    s.rect(40, 86, 40, 22, "#f4f1e6", OUTLINE, SW, 6)
    s.path("M36 56 Q40 42 56 44", None, light("#d9453b", 0.4), 5)
    return s


def claws():
    s = Svg(120, 120)
    s.shaded_rect(28, 70, 64, 34, "#5a4a6a", SW, 10)
    for i, x in enumerate((36, 58, 80)):
        s.path("M%s 72 Q%s 30 %s 12 Q%s 40 %s 72 Z" % (f(x - 8), f(x - 6), f(x + 8), f(x + 6), f(x + 8)), "#e9ecf2", OUTLINE, 4)
    return s


ELEMENT = {"Ice": ("#8fd8ff", "#e6f7ff"), "Fire": ("#ff7a2a", "#ffd36a"),
           "Electric": ("#ffd92a", "#fff6b0"), "Poison": ("#7ad04a", "#d8ff9a")}


def staff(kind):
    c, c2 = ELEMENT[kind]
    s = Svg(120, 120)
    _handle(s, 24, 110, 74, 42, 8, WOOD)
    s.circle(82, 32, 26, c, OUTLINE, SW)
    s.circle(76, 26, 14, c2)
    if kind == "Fire":
        s.path("M82 4 Q98 22 86 34 Q92 18 82 14 Q74 24 78 34 Q66 22 82 4 Z", "#ffd36a", OUTLINE, 3)
    elif kind == "Electric":
        s.poly([(86, 10), (72, 32), (84, 32), (76, 54), (96, 26), (84, 26)], "#fff6b0", OUTLINE, 3)
    elif kind == "Ice":
        for a in range(0, 360, 60):
            s.line(82, 32, 82 + 18 * math.cos(math.radians(a)), 32 + 18 * math.sin(math.radians(a)), "#ffffff", 4)
    else:
        for dx, dy, r in ((-8, -6, 5), (6, 4, 4), (2, -12, 3)):
            s.circle(82 + dx, 32 + dy, r, "#d8ff9a", OUTLINE, 2)
    return s


def potion(c="#5ab8ff", cross=True):
    s = Svg(120, 120)
    s.rect(48, 10, 24, 16, "#a0663a", OUTLINE, SW, 4)
    s.rect(44, 24, 32, 14, "#e6f2ff", OUTLINE, SW, 4)
    s.shaded_circle(60, 74, 36, c, SW)
    s.ellipse(48, 62, 8, 12, "#ffffff", opacity=0.7)
    if cross:
        s.rect(56, 58, 8, 32, "#ffffff", OUTLINE, 3, 2)
        s.rect(46, 68, 28, 8, "#ffffff", OUTLINE, 3, 2)
    return s


def meat():
    s = Svg(120, 120)
    s.rect(16, 74, 40, 16, "#f4f1e6", OUTLINE, SW, 8, transform="rotate(-35 36 82)")
    s.circle(20, 94, 10, "#f4f1e6", OUTLINE, 4)
    s.circle(14, 82, 9, "#f4f1e6", OUTLINE, 4)
    s.shaded_ellipse(70, 48, 40, 32, "#c4572f", SW)
    s.ellipse(62, 38, 16, 9, light("#c4572f", 0.4))
    return s


def apple():
    s = Svg(120, 120)
    s.shaded_circle(60, 66, 40, "#e8402f", SW)
    s.rect(56, 12, 8, 22, GRIP, OUTLINE, 4, 3)
    s.ellipse(78, 22, 16, 8, "#5fb04a", OUTLINE, 4, transform="rotate(-25 78 22)")
    s.ellipse(46, 54, 8, 12, "#ffffff", opacity=0.6)
    return s


def cake():
    s = Svg(120, 120)
    s.shaded_rect(20, 56, 80, 48, "#f3c774", SW, 10)
    s.path("M20 66 Q30 80 40 66 Q50 80 60 66 Q70 80 80 66 Q90 80 100 66 L100 60 Q100 50 90 50 L30 50 Q20 50 20 60 Z", "#ff9fc0", OUTLINE, 4)
    s.circle(60, 40, 10, "#e8402f", OUTLINE, 4)
    return s


def shield():
    s = Svg(120, 120)
    d = "M60 10 L104 24 Q104 80 60 110 Q16 80 16 24 Z"
    s.shaded_path(d, "#3b7dd8", SW, 60, 60, h=100)
    s.path("M60 26 L88 34 Q88 72 60 92 Q32 72 32 34 Z", GOLD, OUTLINE, 4)
    s.star(60, 58, 14, "#ffffff", 3)
    return s


def key():
    s = Svg(120, 120)
    s.circle(36, 40, 24, GOLD, OUTLINE, SW)
    s.circle(36, 40, 10, light(GOLD, 0.6), OUTLINE, 4)
    s.poly([(52, 56), (104, 100), (96, 108), (44, 64)], GOLD, OUTLINE, SW)
    s.poly([(80, 88), (92, 76), (98, 82), (86, 94)], GOLD, OUTLINE, 4)
    s.poly([(70, 78), (80, 68), (86, 74), (76, 84)], GOLD, OUTLINE, 4)
    return s


def padlock():
    s = Svg(120, 120)
    s.path("M36 56 L36 38 Q36 14 60 14 Q84 14 84 38 L84 56", None, OUTLINE, 18)
    s.path("M36 56 L36 38 Q36 14 60 14 Q84 14 84 38 L84 56", None, "#b8c0cc", 9)
    s.shaded_rect(22, 52, 76, 58, GOLD, SW, 10)
    s.circle(60, 76, 9, OUTLINE)
    s.rect(56, 78, 8, 18, OUTLINE, None, 0, 3)
    return s


def chest(open_=False):
    s = Svg(140, 120)
    wood = "#b5773f"
    s.shaded_rect(14, 56, 112, 56, wood, SW, 8)
    s.rect(14, 76, 112, 10, GOLD, OUTLINE, 4)
    if open_:
        s.path("M18 56 L26 14 L118 14 L122 56 Z", dark(wood, 0.35), OUTLINE, SW)
        s.ellipse(70, 56, 48, 12, "#ffe27a", OUTLINE, 4)
        for x, y in ((50, 48), (70, 44), (90, 48)):
            s.circle(x, y, 9, GOLD, OUTLINE, 3)
    else:
        s.path("M14 58 Q14 22 70 22 Q126 22 126 58 Z", wood, OUTLINE, SW)
        s.path("M28 52 Q30 32 70 32 Q110 32 112 52 Z", light(wood, 0.2))
    s.rect(60, 66, 20, 26, GOLD, OUTLINE, 4, 4)
    s.circle(70, 78, 4, OUTLINE)
    return s


def wall():
    s = Svg(120, 160)
    c = "#b06a4a"
    s.rect(8, 8, 104, 144, dark(c, 0.25), OUTLINE, SW, 4)
    for r in range(6):
        off = 16 if r % 2 else 0
        for i in range(4):
            x = 12 + i * 34 - off
            x0, x1 = max(x, 12), min(x + 30, 108)
            if x1 - x0 > 8:
                s.rect(x0, 12 + r * 23, x1 - x0, 19, c, OUTLINE, 3, 3)
    s.path("M40 40 L56 62 L48 84 L66 108", None, OUTLINE, 4)
    return s


def spikes():
    s = Svg(140, 100)
    s.rect(6, 76, 128, 20, "#6b6f7a", OUTLINE, SW, 4)
    for i in range(5):
        x = 20 + i * 25
        s.poly([(x - 12, 78), (x, 20), (x + 12, 78)], STEEL, OUTLINE, 4)
        s.poly([(x - 2, 70), (x, 26), (x + 6, 74)], light(STEEL, 0.5))
    return s


def bomb():
    s = Svg(120, 120)
    s.shaded_circle(56, 70, 38, "#3a3f4a", SW, 0.35)
    s.ellipse(42, 56, 10, 14, "#8a93a3", opacity=0.8)
    s.rect(66, 24, 22, 18, "#6b6f7a", OUTLINE, 4, 4, transform="rotate(30 77 33)")
    s.path("M84 24 Q92 8 104 12", None, "#c9a070", 5)
    s.star(106, 12, 10, "#ffd36a", 3)
    return s


def crossbow_trap():
    """A loaded crossbow bolted onto a wooden stand, aimed along the room: bow, string, bolt and trigger."""
    s = Svg(140, 120)
    # the stand
    s.shaded_rect(60, 84, 56, 28, "#8a6a4a", SW, 6)
    s.rect(52, 106, 72, 10, "#6b4228", OUTLINE, 4, 3)
    s.rect(82, 66, 12, 22, "#6b4228", OUTLINE, 4)
    # the stock
    s.rect(24, 56, 100, 16, "#a0663a", OUTLINE, SW, 5)
    s.rect(28, 58, 92, 5, light("#a0663a", 0.25), None, 0, 2)
    s.rect(104, 62, 10, 18, "#6b4228", OUTLINE, 4, 3, transform="rotate(20 109 70)")
    # the bow across the front, with its string drawn back
    s.path("M34 20 Q54 64 34 108", None, OUTLINE, 16)
    s.path("M34 20 Q54 64 34 108", None, "#8a93a3", 8)
    s.line(34, 20, 64, 64, "#f4f1e6", 3)
    s.line(34, 108, 64, 64, "#f4f1e6", 3)
    # the bolt, head out
    s.line(12, 58, 70, 58, OUTLINE, 8)
    s.line(12, 58, 70, 58, "#c9a070", 4)
    s.poly([(2, 58), (16, 50), (16, 66)], STEEL, OUTLINE, 3)
    s.poly([(64, 58), (74, 50), (76, 58)], "#e8402f", OUTLINE, 2)
    s.poly([(64, 58), (74, 66), (76, 58)], "#e8402f", OUTLINE, 2)
    return s


def teleport(c="#9a5cff"):
    s = Svg(120, 160)
    s.ellipse(60, 144, 50, 12, dark(c, 0.4), OUTLINE, SW)
    s.ellipse(60, 80, 44, 66, c, OUTLINE, SW, opacity=0.95)
    s.ellipse(60, 80, 32, 52, light(c, 0.3))
    s.ellipse(60, 80, 20, 36, light(c, 0.6))
    for i in range(3):
        a = i * 120
        s.path("M60 80 Q%s %s %s %s" % (f(60 + 30 * math.cos(math.radians(a))), f(80 + 40 * math.sin(math.radians(a))),
                                         f(60 + 40 * math.cos(math.radians(a + 60))), f(80 + 56 * math.sin(math.radians(a + 60)))),
               None, "#ffffff", 3, opacity=0.8)
    return s


GEM_COLORS = {"ruby": "#e8402f", "emerald": "#3fbf6a", "sapphire": "#3b7dd8", "amethyst": "#9a5cff", "gold": GOLD}


def gem(c):
    s = Svg(80, 80)
    outer = [(20, 14), (60, 14), (74, 32), (40, 72), (6, 32)]
    s.poly(outer, dark(c, 0.2), OUTLINE, SW)
    s.poly([(20, 14), (60, 14), (74, 32), (6, 32)], light(c, 0.25))
    s.poly([(28, 32), (40, 14), (52, 32), (40, 64)], c)
    s.poly([(22, 18), (32, 18), (26, 28)], "#ffffff", opacity=0.8)
    return s


def gem_pile():
    s = Svg(160, 120)
    for (x, y, c) in ((50, 70, "gold"), (100, 72, "gold"), (76, 52, "ruby"), (30, 90, "emerald"),
                      (126, 92, "sapphire"), (78, 92, "gold")):
        s.group("translate(%s %s) scale(0.55)" % (f(x - 22), f(y - 22)))
        for e in gem(GEM_COLORS[c]).body:
            s.raw(e)
        s.end()
    return s


def coin(size=80):
    s = Svg(size, size, (0, 0, 80, 80))
    s.circle(40, 42, 34, dark(GOLD, 0.25), OUTLINE, SW)
    s.circle(40, 38, 30, GOLD)
    s.circle(40, 38, 20, None, dark(GOLD, 0.2), 4)
    s.star(40, 38, 11, light(GOLD, 0.5), 0)
    s.ellipse(28, 26, 6, 4, "#ffffff", opacity=0.8)
    return s


# ---- particles ------------------------------------------------------------
def p_spark(c="#ffe27a"):
    s = Svg(64, 64)
    s.star(32, 32, 28, c, 0, 4, 0.25)
    s.circle(32, 32, 6, "#ffffff")
    return s


def p_circle(c, soft=True):
    s = Svg(64, 64)
    s.circle(32, 32, 30, c, opacity=0.35 if soft else 1)
    s.circle(32, 32, 20, c, opacity=0.6 if soft else 1)
    s.circle(32, 32, 11, light(c, 0.5))
    return s


def p_smoke():
    s = Svg(96, 96)
    for dx, dy, r in ((-16, 6, 24), (14, 8, 22), (0, -10, 28)):
        s.circle(48 + dx, 48 + dy, r, "#e9e6ee", OUTLINE, 4)
    s.circle(48, 44, 22, "#ffffff")
    return s


def p_blood():
    s = Svg(48, 64)
    s.path("M24 4 Q44 34 40 46 Q36 60 24 60 Q12 60 8 46 Q4 34 24 4 Z", "#ffffff", OUTLINE, 4)
    s.ellipse(18, 42, 4, 7, "#f2f2f2")
    return s


def p_flame():
    s = Svg(64, 96)
    s.path("M32 4 Q60 40 54 64 Q50 92 32 92 Q14 92 10 64 Q4 40 32 4 Z", "#ff7a2a", OUTLINE, 4)
    s.path("M32 30 Q48 54 44 70 Q40 86 32 86 Q24 86 20 70 Q16 54 32 30 Z", "#ffd36a")
    return s


def p_ice():
    s = Svg(64, 96)
    s.poly([(32, 4), (52, 40), (32, 92), (12, 40)], "#bfe9ff", OUTLINE, 4)
    s.poly([(32, 10), (42, 40), (32, 80)], "#ffffff")
    return s


def p_bolt():
    s = Svg(64, 128)
    s.poly([(40, 4), (12, 64), (30, 64), (18, 124), (54, 52), (34, 52), (48, 4)], "#ffe93a", OUTLINE, 4)
    return s


def p_bubble(c="#7ad04a"):
    s = Svg(48, 48)
    s.circle(24, 24, 20, c, OUTLINE, 4, opacity=0.9)
    s.circle(17, 17, 6, "#ffffff", opacity=0.8)
    return s


def p_petal():
    s = Svg(48, 32)
    s.path("M4 16 Q24 -4 44 16 Q24 36 4 16 Z", "#ffb3cc", OUTLINE, 3)
    return s


def p_leaf():
    s = Svg(48, 32)
    s.path("M4 16 Q24 -4 44 16 Q24 36 4 16 Z", "#7bc043", OUTLINE, 3)
    s.line(6, 16, 42, 16, dark("#7bc043", 0.3), 2)
    return s


def p_star():
    s = Svg(64, 64)
    s.star(32, 34, 28, "#ffd84a", 4)
    s.star(30, 30, 12, "#fff4b0", 0)
    return s


def p_heart():
    s = Svg(64, 64)
    s.path("M32 56 Q4 36 8 20 Q14 4 32 18 Q50 4 56 20 Q60 36 32 56 Z", "#ff5a7a", OUTLINE, 4)
    s.ellipse(20, 22, 5, 7, "#ffffff", opacity=0.7)
    return s


def p_confetti(c):
    s = Svg(32, 20)
    s.rect(2, 2, 28, 16, c, OUTLINE, 3, 3)
    return s


def p_explosion():
    s = Svg(160, 160)
    s.star(80, 80, 76, "#ff7a2a", 5, 12, 0.62)
    s.star(80, 80, 52, "#ffd36a", 0, 10, 0.6)
    s.circle(80, 80, 22, "#ffffff")
    return s


def p_web():
    s = Svg(128, 128)
    for a in range(0, 360, 45):
        s.line(64, 64, 64 + 60 * math.cos(math.radians(a)), 64 + 60 * math.sin(math.radians(a)), "#ffffff", 4)
    for r in (18, 34, 52):
        s.poly(regular(64, 64, r, 8, -90 + 22.5), None, "#ffffff", 3)
    return s


def p_waterball():
    s = Svg(80, 80)
    s.shaded_circle(40, 40, 32, "#3f9fe0", 4)
    s.ellipse(30, 28, 9, 6, "#ffffff", opacity=0.8)
    return s


def p_splash():
    s = Svg(128, 80)
    for i, (x, h) in enumerate(((20, 30), (44, 54), (64, 68), (84, 54), (108, 30))):
        s.path("M%s 76 Q%s %s %s %s Q%s %s %s 76 Z" % (f(x - 8), f(x - 8), f(76 - h), f(x), f(70 - h), f(x + 8), f(76 - h), f(x + 8)),
               "#7fc4f0", OUTLINE, 3)
    return s


def p_tornado():
    s = Svg(96, 160)
    for i in range(6):
        w = 44 - i * 6
        y = 20 + i * 24
        s.ellipse(48 + (i % 2) * 6 - 3, y, w, 12, "#dfe9f2", OUTLINE, 4, opacity=0.9)
    return s


def p_thunder():
    s = Svg(96, 256)
    s.poly([(60, 0), (20, 120), (46, 120), (24, 256), (80, 96), (52, 96), (74, 0)], "#fff36a", OUTLINE, 5)
    s.poly([(64, 10), (34, 114), (50, 114)], "#ffffff")
    return s


def p_arrow():
    s = Svg(128, 32)
    s.line(10, 16, 110, 16, OUTLINE, 9)
    s.line(10, 16, 110, 16, WOOD, 4)
    s.poly([(104, 6), (126, 16), (104, 26)], STEEL, OUTLINE, 3)
    s.poly([(4, 6), (20, 16), (4, 26), (12, 16)], "#d9453b", OUTLINE, 3)
    return s


def p_snowflake():
    s = Svg(48, 48)
    for a in range(0, 180, 60):
        x, y = 20 * math.cos(math.radians(a)), 20 * math.sin(math.radians(a))
        s.line(24 - x, 24 - y, 24 + x, 24 + y, "#ffffff", 4)
    return s


def p_ring(c="#ffffff"):
    s = Svg(96, 96)
    s.circle(48, 48, 40, None, c, 8)
    return s


def p_note():
    s = Svg(48, 64)
    s.ellipse(16, 50, 12, 9, "#ffffff", OUTLINE, 3)
    s.rect(24, 8, 5, 42, "#ffffff", OUTLINE, 2)
    s.path("M28 8 Q44 14 40 28", None, "#ffffff", 5)
    return s


def p_soft():
    """A soft round glow, white (tinted in use): stacked discs fade out to the rim."""
    s = Svg(64, 64)
    for i in range(10):
        s.circle(32, 32, 31 - i * 3, "#ffffff", opacity=0.1 + i * 0.02)
    return s


def p_streak():
    """A white streak along x, brightest in the middle (sparks and speed lines)."""
    s = Svg(64, 64)
    for i, (rx, ry, o) in enumerate(((31, 7, 0.25), (28, 5, 0.45), (24, 3.2, 0.8), (18, 1.8, 1))):
        s.ellipse(32, 32, rx, ry, "#ffffff", opacity=o)
    return s


def p_splat():
    """A splash of liquid seen from the side: a blob with drops thrown out (white, tinted)."""
    s = Svg(96, 96)
    for a, d, r in ((-20, 34, 7), (35, 36, 6), (100, 33, 8), (160, 35, 6), (215, 31, 7), (280, 36, 5), (330, 30, 6)):
        x, y = 48 + d * math.cos(math.radians(a)), 48 + d * math.sin(math.radians(a))
        s.circle(x, y, r, "#ffffff", dark("#ffffff", 0.45), 3)
    pts = []
    for i in range(14):
        a = math.radians(i * 360 / 14)
        rr = 24 if i % 2 == 0 else 17
        pts.append((48 + rr * math.cos(a), 48 + rr * math.sin(a)))
    s.poly(pts, "#ffffff", dark("#ffffff", 0.45), 3)
    s.ellipse(42, 42, 7, 5, "#ffffff", opacity=0.8)
    return s


def p_bolt_jagged():
    """A forked lightning bolt, a white-hot core inside a pale yellow edge. Square, as
    particles are drawn: the bolt stands in the middle column."""
    s = Svg(256, 256)
    spine = [(130, 2), (118, 44), (138, 70), (112, 118), (134, 146), (116, 196), (128, 226), (124, 254)]
    forks = ([(138, 70), (158, 96), (154, 122)], [(134, 146), (108, 168), (102, 186)])
    for width, color, o in ((22, "#fff7a8", 0.4), (11, "#fff36a", 1), (5, "#ffffff", 1)):
        s.poly(spine, None, color, width, opacity=o, closed=False)
        for fork in forks:
            s.poly(fork, None, color, width * 0.6, opacity=o, closed=False)
    return s


def p_chip():
    """A chip of brick, with its mortar edge."""
    s = Svg(40, 40)
    s.poly([(4, 14), (18, 7), (36, 12), (33, 30), (12, 33)], "#b5573a", OUTLINE, 3)
    s.poly([(9, 16), (19, 11), (31, 14), (28, 19), (12, 21)], light("#b5573a", 0.3))
    return s


def p_swirl():
    """A crescent of wind: a tornado is built of these turning round. Square, as
    particles are drawn."""
    s = Svg(128, 128)
    s.path("M6 66 Q64 30 122 62 Q64 46 6 66 Z", "#ffffff", opacity=0.9)
    s.path("M14 76 Q64 50 114 72 Q64 64 14 76 Z", "#ffffff", opacity=0.55)
    return s


def build(reg):
    I = []
    I += [("Sword", sword(), "sword"), ("SwordJapan", katana(), "Japanese sword"),
          ("SwordBlood", sword("#e7a3a3", "#8a1f1f"), "blood sword"), ("Knife", knife(), "knife"),
          ("Axe", axe(), "axe"), ("Mace", mace(), "mace"), ("Polllaxe", pollaxe(), "pollaxe"),
          ("Bow2", bow(), "bow (a weapon)"), ("Shuriken", shuriken(), "shuriken"), ("Gloves", gloves(), "gloves"),
          ("Claws", claws(), "claws of the wolf ghost")]
    for k in ELEMENT:
        I.append((k, staff(k), "%s staff (elemental weapon)" % k.lower()))
    I += [("Food", meat(), "food: a leg of meat"), ("Food_apple", apple(), "food variant: apple"),
          ("Food_cake", cake(), "food variant: cake"), ("HolyWater", potion(), "holy water potion"),
          ("Potion_red", potion("#e8402f", False), "red potion (spare food look)"),
          ("Potion_green", potion("#7ad04a", False), "green potion (spare food look)"),
          ("Shield", shield(), "shield"), ("Key", key(), "key"), ("Lock", padlock(), "padlock (still picture; the animated lock is skeletons/Lock.json)"),
          ("Chest", chest(), "closed chest (still picture; animated: skeletons/Chest.json)"), ("Chest_open", chest(True), "open chest"),
          ("BrokenBrick", wall(), "breakable wall"), ("Trap", spikes(), "spike trap"), ("Bomb", bomb(), "bomb"),
          ("Bow", crossbow_trap(), "shooting trap"), ("Teleport", teleport(), "teleport portal"),
          ("Teleport_blue", teleport("#3f9fe0"), "teleport portal, second colour of a pair"),
          ("Gem", gem_pile(), "gem pile (collect-gold levels)")]
    for name, svg, use in I:
        reg.picture("items/%s" % name, svg, "item picture: %s (ItemType %s)" % (use, name.split("_")[0]), "item",
                    itemType=name.split("_")[0])
    for g, c in GEM_COLORS.items():
        reg.picture("items/gem_%s" % g, gem(c), "one gem of a pile (Gems)", "item", itemType="Gem")
    reg.picture("ui/coin", coin(), "coin icon; also the physics coin of coin flights (the asset \"Coin\")", "currency")
    P = [("spark", p_spark()), ("spark_white", p_spark("#ffffff")), ("glow_gold", p_circle("#ffd84a")),
         ("glow_blue", p_circle("#7fc4f0")), ("glow_red", p_circle("#ff5a4a")), ("glow_purple", p_circle("#b07aff")),
         ("dot_white", p_circle("#ffffff", False)), ("smoke", p_smoke()), ("blood", p_blood()), ("flame", p_flame()),
         ("ice_shard", p_ice()), ("bolt", p_bolt()), ("bubble_poison", p_bubble()), ("bubble_water", p_bubble("#7fc4f0")),
         ("petal", p_petal()), ("leaf", p_leaf()), ("star", p_star()), ("heart", p_heart()),
         ("confetti_red", p_confetti("#ff5a4a")), ("confetti_blue", p_confetti("#3b7dd8")),
         ("confetti_yellow", p_confetti("#ffd84a")), ("confetti_green", p_confetti("#54d36b")),
         ("explosion", p_explosion()), ("web", p_web()), ("waterball", p_waterball()), ("splash", p_splash()),
         ("tornado", p_tornado()), ("thunder", p_thunder()), ("arrow", p_arrow()), ("shuriken", shuriken()),
         ("snowflake", p_snowflake()), ("ring", p_ring()), ("note", p_note()), ("soft", p_soft()),
         ("streak", p_streak()), ("splat", p_splat()), ("bolt_jagged", p_bolt_jagged()), ("chip", p_chip()),
         ("swirl", p_swirl())]
    for name, svg in P:
        tint = name in ("blood", "dot_white", "spark_white", "ring", "snowflake", "soft", "streak", "splat", "swirl")
        reg.picture("fx/%s" % name, svg, "particle sprite: %s%s" % (name.replace("_", " "), " (white, meant to be tinted)" if tint else ""), "particle")

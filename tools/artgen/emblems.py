"""Small symbols drawn in a 100 x 100 box, composed into icons, badges and buttons."""

import math

from svg import OUTLINE, dark, light, f, regular

SW = 5
GOLD = "#f5b82e"


def sword(s, c="#d7dde6"):
    s.poly([(30, 78), (78, 18), (86, 14), (82, 22), (36, 84)], c, OUTLINE, SW)
    s.line(22, 66, 46, 90, OUTLINE, 14)
    s.line(22, 66, 46, 90, GOLD, 6)
    s.line(18, 92, 30, 80, OUTLINE, 14)
    s.line(18, 92, 30, 80, "#6b3f2a", 6)


def crossed_swords(s):
    sword(s)
    s.group("translate(100 0) scale(-1 1)")
    sword(s)
    s.end()


def skull(s):
    s.path("M20 46 Q20 12 50 12 Q80 12 80 46 Q80 62 68 66 L68 82 L32 82 L32 66 Q20 62 20 46 Z", "#f4f1e6", OUTLINE, SW)
    s.ellipse(37, 46, 9, 10, OUTLINE)
    s.ellipse(63, 46, 9, 10, OUTLINE)
    s.poly([(50, 56), (45, 66), (55, 66)], OUTLINE)
    for x in (40, 50, 60):
        s.line(x, 72, x, 82, OUTLINE, 3)


def bone(s):
    s.group("rotate(-35 50 50)")
    s.rect(22, 42, 56, 16, "#f4f1e6", OUTLINE, SW, 6)
    for x in (22, 78):
        for y in (40, 60):
            s.circle(x, y, 11, "#f4f1e6", OUTLINE, SW)
    s.rect(22, 44, 56, 12, "#f4f1e6")
    s.end()


def wolf(s, c="#8a8f9a"):
    s.poly([(20, 36), (26, 8), (44, 28)], c, OUTLINE, SW)
    s.poly([(80, 36), (74, 8), (56, 28)], c, OUTLINE, SW)
    s.path("M18 44 Q18 22 50 22 Q82 22 82 44 Q82 66 50 90 Q18 66 18 44 Z", c, OUTLINE, SW)
    s.path("M34 58 Q50 50 66 58 Q62 80 50 88 Q38 80 34 58 Z", light(c, 0.5))
    s.ellipse(36, 44, 5, 6, OUTLINE)
    s.ellipse(64, 44, 5, 6, OUTLINE)
    s.ellipse(50, 70, 8, 6, OUTLINE)


def demon(s):
    c = "#e2483a"
    s.path("M24 34 Q14 12 18 4 Q30 16 38 26 Z", "#f4f1e6", OUTLINE, SW)
    s.path("M76 34 Q86 12 82 4 Q70 16 62 26 Z", "#f4f1e6", OUTLINE, SW)
    s.circle(50, 54, 34, c, OUTLINE, SW)
    s.poly([(30, 44), (44, 50), (30, 52)], "#ffe27a", OUTLINE, 3)
    s.poly([(70, 44), (56, 50), (70, 52)], "#ffe27a", OUTLINE, 3)
    s.path("M34 68 Q50 80 66 68", None, OUTLINE, 5)
    s.poly([(40, 70), (44, 78), (47, 72)], "#ffffff")
    s.poly([(60, 70), (56, 78), (53, 72)], "#ffffff")


def ghost(s):
    s.path("M22 86 L22 44 Q22 14 50 14 Q78 14 78 44 L78 86 L68 78 L59 88 L50 78 L41 88 L32 78 Z", "#eef2ff", OUTLINE, SW)
    s.ellipse(40, 44, 6, 9, OUTLINE)
    s.ellipse(60, 44, 6, 9, OUTLINE)
    s.ellipse(50, 62, 6, 8, OUTLINE)


def dragon(s, c="#4fb04a"):
    s.poly([(30, 30), (22, 6), (44, 22)], light(c, 0.3), OUTLINE, SW)
    s.poly([(62, 24), (70, 4), (78, 30)], light(c, 0.3), OUTLINE, SW)
    s.path("M16 52 Q16 22 50 22 Q84 24 88 50 Q92 70 70 74 L40 78 Q16 76 16 52 Z", c, OUTLINE, SW)
    s.path("M40 60 Q64 56 86 60 Q82 72 68 74 L42 76 Z", light(c, 0.45))
    s.ellipse(40, 42, 7, 8, "#ffe27a", OUTLINE, 3)
    s.ellipse(41, 43, 2.5, 5, OUTLINE)
    s.circle(80, 52, 3, OUTLINE)


def bear(s):
    c = "#9a6336"
    for x in (22, 78):
        s.circle(x, 26, 13, c, OUTLINE, SW)
        s.circle(x, 26, 6, dark(c, 0.3))
    s.circle(50, 54, 34, c, OUTLINE, SW)
    s.ellipse(50, 66, 16, 12, "#d9a877", OUTLINE, 4)
    s.ellipse(50, 60, 7, 5, OUTLINE)
    s.circle(36, 46, 5, OUTLINE)
    s.circle(64, 46, 5, OUTLINE)


def crown(s):
    s.poly([(14, 76), (14, 30), (32, 52), (50, 20), (68, 52), (86, 30), (86, 76)], GOLD, OUTLINE, SW)
    s.rect(14, 70, 72, 14, dark(GOLD, 0.2), OUTLINE, SW, 3)
    for x, c in ((32, "#e8402f"), (50, "#3b7dd8"), (68, "#3fbf6a")):
        s.circle(x, 62, 6, c, OUTLINE, 3)


def chest(s):
    w = "#b5773f"
    s.rect(14, 46, 72, 40, dark(w, 0.2), OUTLINE, SW, 6)
    s.path("M14 48 Q14 18 50 18 Q86 18 86 48 Z", w, OUTLINE, SW)
    s.rect(14, 52, 72, 8, GOLD, OUTLINE, 3)
    s.rect(43, 52, 14, 20, GOLD, OUTLINE, 4, 3)


def gems(s):
    for x, y, c in ((32, 62, "#e8402f"), (68, 62, "#3b7dd8"), (50, 40, "#3fbf6a")):
        s.poly([(x - 16, y - 8), (x - 8, y - 18), (x + 8, y - 18), (x + 16, y - 8), (x, y + 16)], c, OUTLINE, 4)
        s.poly([(x - 8, y - 16), (x - 2, y - 16), (x - 6, y - 10)], "#ffffff")


def shirt(s, c="#3b7dd8"):
    s.poly([(34, 14), (14, 26), (6, 46), (22, 52), (26, 44), (26, 88), (74, 88), (74, 44), (78, 52), (94, 46), (86, 26), (66, 14),
            (58, 22), (42, 22)], c, OUTLINE, SW)
    s.star(50, 54, 12, GOLD, 3)


def flag(s, c="#d9453b"):
    s.rect(22, 8, 8, 86, "#6b4a2b", OUTLINE, 4, 3)
    s.path("M30 14 Q56 4 80 16 L80 52 Q56 40 30 52 Z", c, OUTLINE, SW)
    s.star(55, 32, 9, GOLD, 3)


def castle(s, c="#cfc4b4", roof="#3b7dd8"):
    s.rect(20, 42, 60, 46, c, OUTLINE, SW)
    for x in (20, 40, 60):
        s.rect(x, 30, 14, 14, c, OUTLINE, 4)
    s.rect(40, 60, 20, 28, "#6b4228", OUTLINE, 4, 8)
    s.poly([(14, 30), (27, 8), (40, 30)], roof, OUTLINE, 4)
    s.poly([(60, 30), (73, 8), (86, 30)], roof, OUTLINE, 4)


def people(s):
    for x, c in ((30, "#7fb2e8"), (70, "#7fb2e8")):
        s.circle(x, 36, 12, "#f1c27d", OUTLINE, 4)
        s.path("M%s 84 Q%s 52 %s 52 Q%s 52 %s 84 Z" % (f(x - 18), f(x - 18), f(x), f(x + 18), f(x + 18)), c, OUTLINE, 4)
    s.circle(50, 30, 14, "#f1c27d", OUTLINE, 4)
    s.path("M28 88 Q28 50 50 50 Q72 50 72 88 Z", "#3b7dd8", OUTLINE, 4)


def calendar(s):
    s.rect(14, 20, 72, 68, "#ffffff", OUTLINE, SW, 8)
    s.rect(14, 20, 72, 20, "#e8402f", OUTLINE, SW, 8)
    for x in (30, 70):
        s.rect(x - 4, 10, 8, 18, "#8a93a3", OUTLINE, 3, 3)
    for i in range(3):
        for j in range(2):
            s.rect(24 + i * 18, 50 + j * 16, 12, 10, "#f3c774" if (i + j) % 2 else "#ffd8a8", None, 0, 2)
    s.poly([(60, 62), (66, 72), (82, 52)], None, "#3fbf6a", 6)


def shield(s):
    s.path("M50 8 L86 20 Q86 66 50 92 Q14 66 14 20 Z", "#3b7dd8", OUTLINE, SW)
    s.path("M50 22 L72 30 Q72 60 50 76 Q28 60 28 30 Z", GOLD, OUTLINE, 4)


def meat(s):
    s.rect(12, 60, 34, 12, "#f4f1e6", OUTLINE, 4, 6, transform="rotate(-35 30 66)")
    s.circle(14, 78, 8, "#f4f1e6", OUTLINE, 4)
    s.ellipse(58, 40, 32, 26, "#c4572f", OUTLINE, SW)
    s.ellipse(52, 32, 12, 7, light("#c4572f", 0.4))


def glove(s):
    s.path("M22 50 Q20 16 50 14 Q82 14 80 48 Q80 72 60 76 L40 76 Q22 70 22 50 Z", "#d9453b", OUTLINE, SW)
    s.rect(32, 72, 36, 18, "#f4f1e6", OUTLINE, SW, 5)


def wall(s):
    s.rect(10, 14, 80, 74, "#8a4a3a", OUTLINE, SW, 4)
    for r in range(4):
        off = 10 if r % 2 else 0
        for i in range(4):
            x0, x1 = max(12 + i * 22 - off, 12), min(12 + i * 22 - off + 19, 88)
            if x1 - x0 > 6:
                s.rect(x0, 17 + r * 17, x1 - x0, 14, "#b06a4a", None, 0, 2)
    s.path("M40 20 L52 44 L44 60 L58 84", None, OUTLINE, 4)


def potion(s, c="#5ab8ff"):
    s.rect(40, 8, 20, 14, "#a0663a", OUTLINE, 4, 3)
    s.rect(36, 20, 28, 12, "#e6f2ff", OUTLINE, 4, 3)
    s.circle(50, 62, 30, c, OUTLINE, SW)
    s.rect(46, 48, 8, 28, "#ffffff", OUTLINE, 3, 2)
    s.rect(36, 58, 28, 8, "#ffffff", OUTLINE, 3, 2)


def flame(s):
    s.path("M50 6 Q84 44 78 66 Q72 92 50 92 Q28 92 22 66 Q16 44 50 6 Z", "#ff7a2a", OUTLINE, SW)
    s.path("M50 38 Q68 60 64 74 Q60 86 50 86 Q40 86 36 74 Q32 60 50 38 Z", "#ffd36a")


def baton(s):
    s.line(20, 84, 76, 20, OUTLINE, 18)
    s.line(20, 84, 76, 20, "#2a3a6a", 9)
    s.line(30, 72, 44, 76, OUTLINE, 10)
    s.circle(78, 18, 9, GOLD, OUTLINE, 4)
    s.star(68, 70, 12, GOLD, 3)


def spider(s, c="#4a3a5a"):
    for i in range(4):
        a = -50 + i * 30
        for side in (-1, 1):
            x1 = 50 + side * 26 * math.cos(math.radians(a))
            y1 = 56 + 26 * math.sin(math.radians(a)) - 10
            x2 = 50 + side * 44 * math.cos(math.radians(a))
            y2 = y1 + 24
            s.path("M50 56 L%s %s L%s %s" % (f(x1), f(y1), f(x2), f(y2)), None, OUTLINE, 9)
            s.path("M50 56 L%s %s L%s %s" % (f(x1), f(y1), f(x2), f(y2)), None, c, 4)
    s.ellipse(50, 60, 22, 20, c, OUTLINE, SW)
    s.circle(50, 36, 14, c, OUTLINE, SW)
    for x in (44, 56):
        s.circle(x, 34, 4, "#ff4a4a")


def yeti(s):
    c = "#f2f4f8"
    s.path("M16 56 Q14 16 50 14 Q86 16 84 56 Q82 86 50 88 Q18 86 16 56 Z", c, OUTLINE, SW)
    s.path("M30 46 Q50 34 70 46 Q72 70 50 76 Q28 70 30 46 Z", "#8fb8d8", OUTLINE, 4)
    s.circle(41, 52, 4, OUTLINE)
    s.circle(59, 52, 4, OUTLINE)
    s.path("M40 64 Q50 70 60 64", None, OUTLINE, 4)


def door(s):
    s.rect(24, 14, 52, 76, "#a0663a", OUTLINE, SW, 22)
    s.rect(32, 24, 36, 66, dark("#a0663a", 0.2), None, 0, 16)
    s.circle(60, 58, 5, GOLD, OUTLINE, 3)
    s.poly([(4, 52), (24, 40), (24, 48), (40, 48), (40, 56), (24, 56), (24, 64)], "#3fbf6a", OUTLINE, 4)


def video(s):
    s.rect(10, 22, 80, 56, "#3b3f4a", OUTLINE, SW, 12)
    s.poly([(40, 36), (66, 50), (40, 64)], "#ffffff", OUTLINE, 4)


def trophy(s):
    s.path("M28 14 L72 14 L70 46 Q66 62 50 64 Q34 62 30 46 Z", GOLD, OUTLINE, SW)
    s.path("M28 20 Q10 22 16 38 Q20 46 30 44", None, OUTLINE, 5)
    s.path("M72 20 Q90 22 84 38 Q80 46 70 44", None, OUTLINE, 5)
    s.rect(44, 62, 12, 14, dark(GOLD, 0.2), OUTLINE, 4)
    s.rect(30, 76, 40, 12, "#8a5a30", OUTLINE, SW, 3)


def heart(s, c="#ff5a7a"):
    s.path("M50 88 Q10 60 14 34 Q20 10 50 30 Q80 10 86 34 Q90 60 50 88 Z", c, OUTLINE, SW)
    s.ellipse(32, 36, 6, 9, "#ffffff", opacity=0.7)


def medal(s, c=GOLD):
    s.poly([(30, 6), (44, 6), (56, 40), (42, 40)], "#e8402f", OUTLINE, 4)
    s.poly([(70, 6), (56, 6), (44, 40), (58, 40)], "#3b7dd8", OUTLINE, 4)
    s.circle(50, 62, 28, dark(c, 0.2), OUTLINE, SW)
    s.circle(50, 60, 22, c)
    s.star(50, 60, 13, light(c, 0.5), 3)


def candy(s, c="#ff5a7a"):
    s.poly([(22, 50), (6, 34), (8, 66)], c, OUTLINE, 4)
    s.poly([(78, 50), (94, 34), (92, 66)], c, OUTLINE, 4)
    s.circle(50, 50, 26, c, OUTLINE, SW)
    s.path("M30 40 Q50 30 70 44 M28 56 Q50 46 72 60", None, "#ffffff", 6)


def candy_cane(s):
    d = "M40 92 L40 34 Q40 12 60 12 Q80 12 80 32"
    s.path(d, None, OUTLINE, 22)
    s.path(d, None, "#ffffff", 12)
    for y in (84, 68, 52, 38):
        s.line(36, y, 44, y - 8, "#e8402f", 5)
    s.line(64, 14, 70, 22, "#e8402f", 5)


def gift(s, c="#9a5cff"):
    s.rect(14, 40, 72, 50, c, OUTLINE, SW, 6)
    s.rect(8, 28, 84, 18, light(c, 0.2), OUTLINE, SW, 5)
    s.rect(44, 28, 12, 62, GOLD, OUTLINE, 4)
    s.path("M50 28 Q30 4 22 20 Q20 30 50 28 Q70 4 78 20 Q80 30 50 28 Z", GOLD, OUTLINE, 4)


def wheel(s):
    cols = ["#e8402f", "#f5b82e", "#3fbf6a", "#3b7dd8", "#9a5cff", "#ff8c2a"]
    s.circle(50, 52, 40, OUTLINE)
    for i in range(6):
        a0 = math.radians(i * 60 - 90)
        a1 = math.radians(i * 60 - 30)
        s.path("M50 52 L%s %s A36 36 0 0 1 %s %s Z" % (f(50 + 36 * math.cos(a0)), f(52 + 36 * math.sin(a0)),
                                                          f(50 + 36 * math.cos(a1)), f(52 + 36 * math.sin(a1))), cols[i])
    s.circle(50, 52, 9, GOLD, OUTLINE, 4)
    s.poly([(42, 4), (58, 4), (50, 20)], "#ffffff", OUTLINE, 4)


def book(s):
    s.path("M10 24 Q30 14 50 24 L50 88 Q30 78 10 88 Z", "#3b7dd8", OUTLINE, SW)
    s.path("M90 24 Q70 14 50 24 L50 88 Q70 78 90 88 Z", "#2a5ca8", OUTLINE, SW)
    s.path("M18 30 Q32 24 44 30 M18 44 Q32 38 44 44 M56 30 Q68 24 82 30", None, "#ffffff", 3)


def scroll(s):
    s.rect(22, 16, 56, 68, "#f3dfb0", OUTLINE, SW, 4)
    s.rect(14, 10, 72, 14, "#d9b878", OUTLINE, SW, 7)
    s.rect(14, 78, 72, 14, "#d9b878", OUTLINE, SW, 7)
    for y in (36, 48, 60):
        s.line(32, y, 68, y, "#a0663a", 4)


def podium(s):
    s.rect(36, 30, 28, 60, GOLD, OUTLINE, SW, 3)
    s.rect(8, 50, 28, 40, "#c9d1dc", OUTLINE, SW, 3)
    s.rect(64, 60, 28, 30, "#d99a5a", OUTLINE, SW, 3)
    s.star(50, 16, 10, GOLD, 3)


def gear(s):
    pts = []
    for i in range(16):
        a = math.radians(i * 22.5)
        r = 40 if i % 2 == 0 else 32
        pts.append((50 + r * math.cos(a), 50 + r * math.sin(a)))
    s.poly(pts, "#c9d1dc", OUTLINE, SW)
    s.circle(50, 50, 14, "#6b6f7a", OUTLINE, SW)


def speaker(s, on=True):
    s.poly([(14, 38), (32, 38), (54, 18), (54, 82), (32, 62), (14, 62)], "#ffffff", OUTLINE, SW)
    if on:
        s.path("M64 36 Q74 50 64 64 M72 26 Q88 50 72 74", None, "#ffffff", 6)
    else:
        s.line(64, 36, 88, 64, "#e8402f", 8)
        s.line(88, 36, 64, 64, "#e8402f", 8)


def note(s, on=True):
    s.ellipse(32, 74, 14, 11, "#ffffff", OUTLINE, 4)
    s.ellipse(70, 66, 14, 11, "#ffffff", OUTLINE, 4)
    s.poly([(42, 74), (42, 20), (84, 12), (84, 66), (78, 66), (78, 26), (48, 32), (48, 74)], "#ffffff", OUTLINE, 4)
    if not on:
        s.line(12, 12, 90, 90, "#e8402f", 9)


def phone_buzz(s, on=True):
    s.rect(32, 12, 36, 76, "#ffffff", OUTLINE, SW, 8)
    s.rect(38, 22, 24, 50, "#7fc4f0")
    if on:
        for x in (18, 82):
            s.path("M%s 30 L%s 40 L%s 50 L%s 60 L%s 70" % (f(x), f(x + 6 if x < 50 else x - 6), f(x), f(x + 6 if x < 50 else x - 6), f(x)), None, "#ffffff", 5)
    else:
        s.line(12, 12, 88, 88, "#e8402f", 9)


def house(s):
    s.poly([(10, 50), (50, 14), (90, 50)], "#e8402f", OUTLINE, SW)
    s.rect(22, 46, 56, 42, "#ffffff", OUTLINE, SW)
    s.rect(42, 60, 16, 28, "#a0663a", OUTLINE, 4)


def replay(s):
    s.path("M76 50 A26 26 0 1 1 62 27", None, OUTLINE, 16)
    s.path("M76 50 A26 26 0 1 1 62 27", None, "#ffffff", 8)
    s.poly([(54, 10), (80, 24), (58, 42)], "#ffffff", OUTLINE, 4)


def arrow_right(s):
    s.poly([(18, 40), (54, 40), (54, 20), (86, 50), (54, 80), (54, 60), (18, 60)], "#ffffff", OUTLINE, SW)


def play(s):
    s.poly([(32, 18), (82, 50), (32, 82)], "#ffffff", OUTLINE, SW)


def pause(s):
    s.rect(26, 20, 16, 60, "#ffffff", OUTLINE, SW, 4)
    s.rect(58, 20, 16, 60, "#ffffff", OUTLINE, SW, 4)


def cross(s):
    s.line(26, 26, 74, 74, OUTLINE, 22)
    s.line(74, 26, 26, 74, OUTLINE, 22)
    s.line(26, 26, 74, 74, "#ffffff", 12)
    s.line(74, 26, 26, 74, "#ffffff", 12)


def check(s, c="#3fbf6a"):
    s.path("M18 52 L40 74 L84 26", None, OUTLINE, 24)
    s.path("M18 52 L40 74 L84 26", None, c, 13)


def lock(s):
    s.path("M30 46 L30 34 Q30 12 50 12 Q70 12 70 34 L70 46", None, OUTLINE, 16)
    s.path("M30 46 L30 34 Q30 12 50 12 Q70 12 70 34 L70 46", None, "#c9d1dc", 7)
    s.rect(18, 42, 64, 48, GOLD, OUTLINE, SW, 8)
    s.circle(50, 62, 7, OUTLINE)
    s.rect(47, 62, 6, 16, OUTLINE)


def skip(s):
    s.poly([(12, 22), (48, 50), (12, 78)], "#ffffff", OUTLINE, SW)
    s.poly([(46, 22), (82, 50), (46, 78)], "#ffffff", OUTLINE, SW)
    s.rect(80, 22, 10, 56, "#ffffff", OUTLINE, 4, 2)


def info(s):
    s.circle(50, 26, 9, "#ffffff", OUTLINE, 4)
    s.rect(42, 42, 16, 44, "#ffffff", OUTLINE, 4, 4)


def plus(s):
    s.rect(42, 14, 16, 72, "#ffffff", OUTLINE, 4, 4)
    s.rect(14, 42, 72, 16, "#ffffff", OUTLINE, 4, 4)
    s.rect(44, 16, 12, 68, "#ffffff")


def ticket(s):
    s.path("M8 28 H92 V42 Q84 50 92 58 V72 H8 V58 Q16 50 8 42 Z", "#ffd84a", OUTLINE, SW)
    s.line(66, 30, 66, 70, OUTLINE, 3)
    s.star(38, 50, 12, "#e8402f", 3)


def star_icon(s):
    s.star(50, 54, 42, GOLD, SW)
    s.star(46, 48, 16, "#fff4b0", 0)


def share(s):
    for x, y in ((26, 50), (74, 24), (74, 76)):
        s.circle(x, y, 13, "#ffffff", OUTLINE, 4)
    s.line(36, 44, 64, 30, "#ffffff", 6)
    s.line(36, 56, 64, 70, "#ffffff", 6)


def hourglass(s):
    s.rect(24, 8, 52, 10, "#a0663a", OUTLINE, 4, 3)
    s.rect(24, 82, 52, 10, "#a0663a", OUTLINE, 4, 3)
    s.path("M30 18 L70 18 Q70 40 54 50 Q70 60 70 82 L30 82 Q30 60 46 50 Q30 40 30 18 Z", "#dff1ff", OUTLINE, SW)
    s.path("M38 74 L62 74 Q58 62 50 58 Q42 62 38 74 Z", "#f3c774")


def fire_ball(s):
    flame(s)


def coin_stack(s):
    for i, y in enumerate((74, 60, 46)):
        s.ellipse(50, y, 32, 11, dark(GOLD, 0.2), OUTLINE, 4)
        s.ellipse(50, y - 3, 30, 8, GOLD)
    s.circle(50, 30, 20, GOLD, OUTLINE, SW)
    s.star(50, 30, 9, light(GOLD, 0.5), 0)


ALL = dict(sword=sword, crossed_swords=crossed_swords, skull=skull, bone=bone, wolf=wolf, demon=demon, ghost=ghost,
           dragon=dragon, dragon_gold=lambda s: dragon(s, GOLD), bear=bear, crown=crown, chest=chest, gems=gems,
           shirt=shirt, flag=flag, castle=castle, people=people, calendar=calendar, shield=shield, meat=meat,
           glove=glove, wall=wall, potion=potion, flame=flame, baton=baton, spider=spider, yeti=yeti, door=door,
           video=video, trophy=trophy, heart=heart, medal=medal, candy=candy, candy_cane=candy_cane, gift=gift,
           wheel=wheel, book=book, scroll=scroll, podium=podium, gear=gear, house=house, replay=replay,
           arrow_right=arrow_right, play=play, pause=pause, cross=cross, check=check, lock=lock, skip=skip,
           info=info, plus=plus, ticket=ticket, star=star_icon, share=share, hourglass=hourglass,
           coin_stack=coin_stack)


def arrow_left(s):
    s.group("translate(100 0) scale(-1 1)")
    arrow_right(s)
    s.end()


ALL["arrow_left"] = arrow_left
ALL.update(speaker=speaker, note=note, phone_buzz=phone_buzz)

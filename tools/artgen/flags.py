"""Simple flat country flags (120 x 80), keyed by two-letter code in capitals."""

import math

from svg import Svg, OUTLINE, f

W, H = 120, 80
R, WH, B, G, Y, K = "#d8232a", "#ffffff", "#1f4aa8", "#1f8a45", "#f7c91c", "#1a1a1a"


def _v(s, cols, weights=None):
    weights = weights or [1] * len(cols)
    tot = sum(weights)
    x = 0
    for c, w in zip(cols, weights):
        ww = W * w / tot
        s.rect(x, 0, ww + 0.5, H, c)
        x += ww


def _h(s, cols, weights=None):
    weights = weights or [1] * len(cols)
    tot = sum(weights)
    y = 0
    for c, w in zip(cols, weights):
        hh = H * w / tot
        s.rect(0, y, W, hh + 0.5, c)
        y += hh


def _nordic(s, bg, cross, inner=None):
    s.rect(0, 0, W, H, bg)
    s.rect(32, 0, 16, H, cross)
    s.rect(0, 32, W, 16, cross)
    if inner:
        s.rect(36, 0, 8, H, inner)
        s.rect(0, 36, W, 8, inner)


def _star(s, cx, cy, r, c, rot=-90):
    pts = []
    for i in range(10):
        a = math.radians(rot + i * 36)
        rr = r if i % 2 == 0 else r * 0.4
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    s.poly(pts, c)


def _crescent(s, cx, cy, r, c, bg):
    s.circle(cx, cy, r, c)
    s.circle(cx + r * 0.3, cy, r * 0.82, bg)


def _union(s, x, y, w, h):
    s.rect(x, y, w, h, "#1f3a8a")
    s.path("M%s %s L%s %s M%s %s L%s %s" % (f(x), f(y), f(x + w), f(y + h), f(x + w), f(y), f(x), f(y + h)), None, WH, h * 0.2)
    s.path("M%s %s L%s %s M%s %s L%s %s" % (f(x), f(y), f(x + w), f(y + h), f(x + w), f(y), f(x), f(y + h)), None, R, h * 0.07)
    s.rect(x + w * 0.42, y, w * 0.16, h, WH)
    s.rect(x, y + h * 0.38, w, h * 0.24, WH)
    s.rect(x + w * 0.45, y, w * 0.1, h, R)
    s.rect(x, y + h * 0.42, w, h * 0.16, R)


def us(s):
    for i in range(13):
        s.rect(0, i * H / 13, W, H / 13 + 0.3, R if i % 2 == 0 else WH)
    s.rect(0, 0, 52, H * 7 / 13, "#2a3a7a")
    for r in range(5):
        for c in range(6 if r % 2 == 0 else 5):
            s.circle(5 + c * 8.4 + (4.2 if r % 2 else 0), 5 + r * 8.4, 1.8, WH)


def gb(s):
    _union(s, 0, 0, W, H)


def au(s, red=False):
    s.rect(0, 0, W, H, "#1f3a8a")
    _union(s, 0, 0, 60, 40)
    _star(s, 30, 62, 9, WH)
    for (x, y) in ((90, 20), (104, 38), (90, 64), (78, 36)):
        _star(s, x, y, 5 if red else 5, R if red else WH)


def ca(s):
    _v(s, [R, WH, R], [1, 2, 1])
    s.poly([(60, 14), (66, 26), (74, 22), (71, 40), (82, 32), (80, 44), (88, 46), (76, 56), (78, 62), (62, 60), (62, 70),
            (58, 70), (58, 60), (42, 62), (44, 56), (32, 46), (40, 44), (38, 32), (49, 40), (46, 22), (54, 26)], R)


def jp(s):
    s.rect(0, 0, W, H, WH)
    s.circle(60, 40, 22, "#c8102e")


def kr(s):
    s.rect(0, 0, W, H, WH)
    s.circle(60, 40, 18, "#c8102e")
    s.path("M42 40 A18 18 0 0 0 78 40 A9 9 0 0 0 60 40 A9 9 0 0 1 42 40 Z", "#1f3a8a")
    for (x, y, a) in ((24, 18, 35), (96, 18, -35), (24, 62, -35), (96, 62, 35)):
        for k in range(3):
            s.rect(x - 8, y - 6 + k * 5, 16, 3, K, transform="rotate(%d %s %s)" % (a, f(x), f(y)))


def cn(s):
    s.rect(0, 0, W, H, "#de2910")
    _star(s, 22, 22, 12, "#ffde00")
    for (x, y) in ((42, 8), (50, 16), (50, 28), (42, 36)):
        _star(s, x, y, 4, "#ffde00")


def vn(s):
    s.rect(0, 0, W, H, "#da251d")
    _star(s, 60, 42, 20, "#ffff00")


def tr(s):
    s.rect(0, 0, W, H, "#e30a17")
    _crescent(s, 46, 40, 20, WH, "#e30a17")
    _star(s, 70, 40, 9, WH, 180)


def br(s):
    s.rect(0, 0, W, H, "#009b3a")
    s.poly([(60, 8), (110, 40), (60, 72), (10, 40)], "#fedf00")
    s.circle(60, 40, 17, "#002776")
    s.path("M44 36 Q60 32 76 42", None, WH, 3)


def za(s):
    s.rect(0, 0, W, 40, "#e03c31")
    s.rect(0, 40, W, 40, "#001489")
    s.poly([(0, 0), (46, 32), (W, 32), (W, 48), (46, 48), (0, 80)], WH)
    s.poly([(0, 8), (40, 36), (W, 36), (W, 44), (40, 44), (0, 72)], "#007749")
    s.poly([(0, 14), (34, 40), (0, 66)], "#ffb81c")
    s.poly([(0, 20), (26, 40), (0, 60)], K)


def sa(s):
    s.rect(0, 0, W, H, "#006c35")
    s.rect(30, 28, 60, 6, WH, None, 0, 3)
    s.rect(30, 48, 60, 4, WH)
    s.poly([(90, 46), (98, 50), (90, 54)], WH)


def ae(s):
    _h(s, ["#00732f", WH, K])
    s.rect(0, 0, 32, H, "#ff0000")


def cl(s):
    s.rect(0, 0, W, 40, WH)
    s.rect(0, 40, W, 40, "#d52b1e")
    s.rect(0, 0, 40, 40, "#0039a6")
    _star(s, 20, 20, 10, WH)


def pt(s):
    _v(s, ["#006600", "#ff0000"], [2, 3])
    s.circle(48, 40, 14, "#ffcc00")
    s.circle(48, 40, 8, "#ff0000")


def es(s):
    _h(s, ["#aa151b", "#f1bf00", "#aa151b"], [1, 2, 1])
    s.rect(28, 30, 14, 20, "#aa151b", None, 0, 3)


def gr(s):
    for i in range(9):
        s.rect(0, i * H / 9, W, H / 9 + 0.3, "#0d5eaf" if i % 2 == 0 else WH)
    s.rect(0, 0, 44, H * 5 / 9, "#0d5eaf")
    s.rect(17.6, 0, 8.8, H * 5 / 9, WH)
    s.rect(0, H * 2 / 9, 44, H / 9, WH)


def cz(s):
    s.rect(0, 0, W, 40, WH)
    s.rect(0, 40, W, 40, "#d7141a")
    s.poly([(0, 0), (60, 40), (0, 80)], "#11457e")


def my(s):
    for i in range(14):
        s.rect(0, i * H / 14, W, H / 14 + 0.3, "#cc0001" if i % 2 == 0 else WH)
    s.rect(0, 0, 60, H * 8 / 14, "#010066")
    _crescent(s, 22, 23, 13, "#ffcc00", "#010066")
    _star(s, 42, 23, 8, "#ffcc00")


def ph(s):
    s.rect(0, 0, W, 40, "#0038a8")
    s.rect(0, 40, W, 40, "#ce1126")
    s.poly([(0, 0), (64, 40), (0, 80)], WH)
    s.circle(20, 40, 8, "#fcd116")
    for (x, y) in ((8, 12), (8, 68), (46, 40)):
        _star(s, x, y, 4, "#fcd116")


def sg(s):
    s.rect(0, 0, W, 40, "#ef3340")
    s.rect(0, 40, W, 40, WH)
    _crescent(s, 24, 20, 12, WH, "#ef3340")
    for a in range(5):
        x = 40 + 7 * math.cos(math.radians(-90 + a * 72))
        y = 20 + 7 * math.sin(math.radians(-90 + a * 72))
        _star(s, x, y, 3, WH)


def il(s):
    s.rect(0, 0, W, H, WH)
    s.rect(0, 8, W, 10, "#0038b8")
    s.rect(0, 62, W, 10, "#0038b8")
    s.poly([(60, 24), (74, 48), (46, 48)], None, "#0038b8", 3.5)
    s.poly([(60, 56), (74, 32), (46, 32)], None, "#0038b8", 3.5)


def inn(s):
    _h(s, ["#ff9933", WH, "#138808"])
    s.circle(60, 40, 10, None, "#000080", 2.5)
    s.circle(60, 40, 2, "#000080")


def ar(s):
    _h(s, ["#74acdf", WH, "#74acdf"])
    s.circle(60, 40, 7, "#f6b40e")


def mx(s):
    _v(s, ["#006847", WH, "#ce1126"])
    s.circle(60, 40, 10, "#8c5a2b")
    s.ellipse(60, 46, 12, 4, "#006847")


def eg(s):
    _h(s, ["#ce1126", WH, K])
    s.rect(54, 32, 12, 16, "#c09300", None, 0, 3)


def ch(s):
    s.rect(0, 0, W, H, "#d52b1e")
    s.rect(52, 18, 16, 44, WH)
    s.rect(38, 32, 44, 16, WH)


def nz(s):
    au(s, red=True)


def th(s):
    _h(s, ["#a51931", WH, "#2d2a4a", "#2d2a4a", WH, "#a51931"])


def co(s):
    _h(s, ["#fcd116", "#003893", "#ce1126"], [2, 1, 1])


FLAGS = {
    "US": ("United States", us), "GB": ("United Kingdom", gb), "CA": ("Canada", ca), "AU": ("Australia", au),
    "NZ": ("New Zealand", nz), "DE": ("Germany", lambda s: _h(s, [K, "#dd0000", "#ffce00"])),
    "FR": ("France", lambda s: _v(s, ["#0055a4", WH, "#ef4135"])), "IT": ("Italy", lambda s: _v(s, ["#009246", WH, "#ce2b37"])),
    "ES": ("Spain", es), "PT": ("Portugal", pt), "NL": ("Netherlands", lambda s: _h(s, ["#ae1c28", WH, "#21468b"])),
    "BE": ("Belgium", lambda s: _v(s, [K, "#fdda24", "#ef3340"])), "IE": ("Ireland", lambda s: _v(s, ["#169b62", WH, "#ff883e"])),
    "SE": ("Sweden", lambda s: _nordic(s, "#006aa7", "#fecc00")), "NO": ("Norway", lambda s: _nordic(s, "#ba0c2f", WH, "#00205b")),
    "DK": ("Denmark", lambda s: _nordic(s, "#c8102e", WH)), "FI": ("Finland", lambda s: _nordic(s, WH, "#002f6c")),
    "PL": ("Poland", lambda s: _h(s, [WH, "#dc143c"])), "AT": ("Austria", lambda s: _h(s, ["#ed2939", WH, "#ed2939"])),
    "CH": ("Switzerland", ch), "HU": ("Hungary", lambda s: _h(s, ["#ce2939", WH, "#477050"])),
    "CZ": ("Czechia", cz), "GR": ("Greece", gr), "RO": ("Romania", lambda s: _v(s, ["#002b7f", "#fcd116", "#ce1126"])),
    "RU": ("Russia", lambda s: _h(s, [WH, "#0039a6", "#d52b1e"])), "UA": ("Ukraine", lambda s: _h(s, ["#0057b7", "#ffd700"])),
    "TR": ("Turkey", tr), "IL": ("Israel", il), "EG": ("Egypt", eg), "SA": ("Saudi Arabia", sa),
    "AE": ("United Arab Emirates", ae), "ZA": ("South Africa", za), "NG": ("Nigeria", lambda s: _v(s, ["#008751", WH, "#008751"])),
    "IN": ("India", inn), "CN": ("China", cn), "JP": ("Japan", jp), "KR": ("South Korea", kr), "VN": ("Vietnam", vn),
    "TH": ("Thailand", th), "ID": ("Indonesia", lambda s: _h(s, ["#ce1126", WH])), "MY": ("Malaysia", my),
    "PH": ("Philippines", ph), "SG": ("Singapore", sg), "BR": ("Brazil", br), "MX": ("Mexico", mx), "AR": ("Argentina", ar),
    "CL": ("Chile", cl), "CO": ("Colombia", co),
}


def flag(code):
    s = Svg(W, H)
    FLAGS[code][1](s)
    s.rect(0, 0, W, H, None, OUTLINE, 5, 6)
    return s


def generic_flag(code):
    """A neutral banner for a code without a drawn flag (keeps the catalog loadable)."""
    s = Svg(W, H)
    seed = sum(map(ord, code))
    cols = ["#3b7dd8", "#e8402f", "#3fbf6a", "#f5b82e", "#9a5cff", "#ff8c2a"]
    _h(s, [cols[seed % 6], WH, cols[(seed // 6) % 6]])
    s.rect(0, 0, W, H, None, OUTLINE, 5, 6)
    return s

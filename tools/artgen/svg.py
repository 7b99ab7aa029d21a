"""Tiny SVG writer for the game's flat look.

Everything here emits only what the built-in nanosvg rasteriser of SDL2_image
understands: paths, rects, circles, ellipses, polygons, groups with transforms,
and the odd linear gradient. No text, filters, masks, clip paths or CSS.
"""

import math

OUTLINE = "#2b1a12"  # the one dark outline colour of the whole game


def _hex(c):
    c = c.lstrip("#")
    return int(c[0:2], 16), int(c[2:4], 16), int(c[4:6], 16)


def mix(a, b, t):
    """Colour between a and b (t = 0 gives a)."""
    ra, ga, ba = _hex(a)
    rb, gb, bb = _hex(b)
    return "#%02x%02x%02x" % (round(ra + (rb - ra) * t), round(ga + (gb - ga) * t),
                              round(ba + (bb - ba) * t))


def dark(c, t=0.28):
    return mix(c, "#1a0f2a", t)


def light(c, t=0.35):
    return mix(c, "#ffffff", t)


def f(v):
    """Short number text: no trailing zeros."""
    s = ("%.2f" % v).rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


class Svg:
    """An SVG document built from primitive calls; `text()` gives the file."""

    def __init__(self, w, h, vb=None):
        self.w, self.h = w, h
        self.vb = vb or (0, 0, w, h)
        self.defs = []
        self.body = []
        self._grad = {}
        self._stack = []

    # ---- structure -------------------------------------------------------
    def group(self, transform=None, opacity=None):
        attrs = ""
        if transform:
            attrs += ' transform="%s"' % transform
        if opacity is not None and opacity < 1:
            attrs += ' opacity="%s"' % f(opacity)
        self.body.append("<g%s>" % attrs)
        self._stack.append("g")
        return self

    def end(self):
        self._stack.pop()
        self.body.append("</g>")
        return self

    def raw(self, s):
        self.body.append(s)

    def lingrad(self, c1, c2, vertical=True, hard=False):
        """Id of a (cached) linear gradient; hard=True makes a two-tone split."""
        key = (c1, c2, vertical, hard)
        if key in self._grad:
            return self._grad[key]
        gid = "g%d" % len(self._grad)
        # Percentages: SDL_image's SVG reader takes bare numbers as pixels even in bounding-box units,
        # which squeezed every sky into its last colour.
        x2, y2 = ("0%", "100%") if vertical else ("100%", "0%")
        if hard:
            stops = ('<stop offset="0" stop-color="%s"/><stop offset="0.55" stop-color="%s"/>'
                     '<stop offset="0.55" stop-color="%s"/><stop offset="1" stop-color="%s"/>'
                     % (c1, c1, c2, c2))
        else:
            stops = '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/>' % (c1, c2)
        self.defs.append('<linearGradient id="%s" x1="0%%" y1="0%%" x2="%s" y2="%s">%s</linearGradient>'
                         % (gid, x2, y2, stops))
        self._grad[key] = gid
        return gid

    # ---- style -----------------------------------------------------------
    @staticmethod
    def _style(fill, stroke, sw, opacity, extra=""):
        s = ' fill="%s"' % (fill if fill else "none")
        if stroke and sw:
            s += ' stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"' % (stroke, f(sw))
        if opacity is not None and opacity < 1:
            s += ' opacity="%s"' % f(opacity)
        return s + extra

    # ---- primitives ------------------------------------------------------
    def rect(self, x, y, w, h, fill, stroke=OUTLINE, sw=0, r=0, opacity=None, transform=None):
        t = ' transform="%s"' % transform if transform else ""
        rr = ' rx="%s" ry="%s"' % (f(r), f(r)) if r else ""
        self.body.append('<rect x="%s" y="%s" width="%s" height="%s"%s%s%s/>'
                         % (f(x), f(y), f(w), f(h), rr, self._style(fill, stroke, sw, opacity), t))

    def circle(self, cx, cy, r, fill, stroke=OUTLINE, sw=0, opacity=None):
        self.body.append('<circle cx="%s" cy="%s" r="%s"%s/>'
                         % (f(cx), f(cy), f(r), self._style(fill, stroke, sw, opacity)))

    def ellipse(self, cx, cy, rx, ry, fill, stroke=OUTLINE, sw=0, opacity=None, transform=None):
        t = ' transform="%s"' % transform if transform else ""
        self.body.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s"%s%s/>'
                         % (f(cx), f(cy), f(rx), f(ry), self._style(fill, stroke, sw, opacity), t))

    def poly(self, pts, fill, stroke=OUTLINE, sw=0, opacity=None, closed=True):
        p = " ".join("%s,%s" % (f(x), f(y)) for x, y in pts)
        tag = "polygon" if closed else "polyline"
        self.body.append('<%s points="%s"%s/>' % (tag, p, self._style(fill if closed else None, stroke, sw, opacity)))

    def path(self, d, fill, stroke=OUTLINE, sw=0, opacity=None, transform=None):
        t = ' transform="%s"' % transform if transform else ""
        self.body.append('<path d="%s"%s%s/>' % (d, self._style(fill, stroke, sw, opacity), t))

    def line(self, x1, y1, x2, y2, stroke=OUTLINE, sw=2, opacity=None):
        self.body.append('<path d="M%s %sL%s %s"%s/>'
                         % (f(x1), f(y1), f(x2), f(y2), self._style(None, stroke, sw, opacity)))

    # ---- two-tone helpers (darker lower part, bold outline) --------------
    def shaded_ellipse(self, cx, cy, rx, ry, color, sw, shade=0.25):
        self.ellipse(cx, cy, rx, ry, dark(color, shade), OUTLINE, sw)
        self.ellipse(cx, cy - ry * 0.14, rx * 0.9, ry * 0.8, color)

    def shaded_circle(self, cx, cy, r, color, sw, shade=0.25):
        self.shaded_ellipse(cx, cy, r, r, color, sw, shade)

    def shaded_rect(self, x, y, w, h, color, sw, r=0, shade=0.25):
        self.rect(x, y, w, h, dark(color, shade), OUTLINE, sw, r)
        inset = min(w, h) * 0.08
        self.rect(x + inset, y + inset * 0.6, w - 2 * inset, h * 0.6, color, None, 0, max(0, r - inset))

    def shaded_path(self, d, color, sw, cx, cy, s=0.88, lift=0.08, h=100, shade=0.25):
        """A path drawn dark with outline, then its lifted, shrunk copy in the base colour."""
        self.path(d, dark(color, shade), OUTLINE, sw)
        t = "translate(%s %s) scale(%s) translate(%s %s)" % (f(cx), f(cy - h * lift), f(s), f(-cx), f(-cy))
        self.path(d, color, None, 0, transform=t)

    def shaded_poly(self, pts, color, sw, s=0.86, lift=0.06, shade=0.25):
        xs = [p[0] for p in pts]
        ys = [p[1] for p in pts]
        cx, cy = (min(xs) + max(xs)) / 2, (min(ys) + max(ys)) / 2
        h = max(ys) - min(ys)
        self.poly(pts, dark(color, shade), OUTLINE, sw)
        self.poly([(cx + (x - cx) * s, cy - h * lift + (y - cy) * s) for x, y in pts], color)

    def star(self, cx, cy, r, fill, sw=0, points=5, inner=0.45, rot=-90):
        pts = []
        for i in range(points * 2):
            a = math.radians(rot + i * 180 / points)
            rr = r if i % 2 == 0 else r * inner
            pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
        self.poly(pts, fill, OUTLINE, sw)
        return pts

    # ---- output ----------------------------------------------------------
    def text(self):
        assert not self._stack, "unclosed group"
        vb = " ".join(f(v) for v in self.vb)
        out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="%s">'
               % (f(self.w), f(self.h), vb)]
        if self.defs:
            out.append("<defs>" + "".join(self.defs) + "</defs>")
        out.extend(self.body)
        out.append("</svg>")
        return "\n".join(out) + "\n"


def regular(cx, cy, r, n, rot=-90):
    return [(cx + r * math.cos(math.radians(rot + i * 360 / n)),
             cy + r * math.sin(math.radians(rot + i * 360 / n))) for i in range(n)]

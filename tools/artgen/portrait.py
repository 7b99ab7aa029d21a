"""Still pictures composed from a skeleton's setup pose (library avatars, previews)."""

import math

from rig import PX
from svg import Svg, f


def _mul(m, n):
    a, b, c, d, e, f_ = m
    a2, b2, c2, d2, e2, f2 = n
    return (a * a2 + c * b2, b * a2 + d * b2, a * c2 + c * d2, b * c2 + d * d2, a * e2 + c * f2 + e, b * e2 + d * f2 + f_)


def _make(x, y, rot, sx, sy):
    r = math.radians(rot)
    cs, sn = math.cos(r), math.sin(r)
    return (cs * sx, sn * sx, -sn * sy, cs * sy, x, y)


def composite(reg, rig, size=200, skins=("default",)):
    world = {}
    for b in rig.bones:
        m = _make(b.get("x", 0), b.get("y", 0), b.get("rotation", 0), b.get("scaleX", 1), b.get("scaleY", 1))
        world[b["name"]] = _mul(world[b["parent"]], m) if "parent" in b else m
    placed = []
    for s in rig.slots:
        name = s.get("attachment")
        if not name:
            continue
        att = None
        for sk in reversed(skins):
            att = rig.skins.get(sk, {}).get(s["name"], {}).get(name)
            if att:
                break
        if att is None:
            att = rig.skins["default"].get(s["name"], {}).get(name)
        if att is None:
            continue
        m = _mul(world[s["bone"]], _make(att["x"], att["y"], att.get("rotation", 0), att.get("scaleX", 1), att.get("scaleY", 1)))
        w, h = att["width"], att["height"]
        # image pixels -> attachment-local units (centred, y up)
        img = (1 / PX, 0, 0, -1 / PX, -w / 2, h / 2)
        placed.append((_mul(m, img), att["image"], w * PX, h * PX, s.get("color")))
    xs, ys = [], []
    for m, _, W, H, _ in placed:
        for px, py in ((0, 0), (W, 0), (0, H), (W, H)):
            xs.append(m[0] * px + m[2] * py + m[4])
            ys.append(m[1] * px + m[3] * py + m[5])
    minx, maxx, miny, maxy = min(xs), max(xs), min(ys), max(ys)
    k = size * 0.9 / max(maxx - minx, maxy - miny)
    cx, cy = (minx + maxx) / 2, (miny + maxy) / 2
    screen = (k, 0, 0, -k, size / 2 - cx * k, size / 2 + cy * k)
    out = Svg(size, size)
    for m, image, W, H, color in placed:
        text = reg.files[image]
        lines = text.strip().split("\n")
        inner = [l for l in lines[1:-1] if not l.startswith("<defs>")]
        t = _mul(screen, m)
        op = ""
        if color and len(color) == 9 and color[7:] != "ff":
            op = ' opacity="%s"' % f(int(color[7:], 16) / 255)
        out.raw('<g transform="matrix(%s)"%s>' % (" ".join("%.5f" % v for v in t), op))
        for l in inner:
            out.raw(l)
        out.raw("</g>")
    return out

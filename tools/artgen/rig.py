"""Skeleton model, part canvases and the writer of the engine's skeleton JSON.

Bone space: world units, y up, degrees counter-clockwise (docs/skeleton-format.md).
Figures are drawn facing right; `Rig.mirror()` turns one to face left.
"""

import json
import math

from svg import Svg, OUTLINE, dark, light, f

PX = 400.0  # part-picture pixels per world unit


def r4(v):
    v = round(v, 4)
    return 0 if v == 0 else (int(v) if v == int(v) else v)


class Part:
    """A picture in a bone's space: box centre (cx, cy) and size (w, h), in units.

    Drawing calls take bone-space units (y up) and are converted to the picture's pixels.
    """

    def __init__(self, cx, cy, w, h, g=1.0):
        # Drawing happens in design units; g scales them (and the box) into world units.
        self.g = g
        self.cx, self.cy, self.w, self.h = cx * g, cy * g, w * g, h * g
        self.s = Svg(round(self.w * PX), round(self.h * PX))

    def X(self, x):
        return (x * self.g - self.cx + self.w / 2) * PX

    def Y(self, y):
        return (self.cy + self.h / 2 - y * self.g) * PX

    def L(self, v):
        return v * self.g * PX

    def pts(self, pts):
        return [(self.X(x), self.Y(y)) for x, y in pts]

    # primitives in units
    def circle(self, x, y, r, fill, sw=0.0, stroke=OUTLINE, opacity=None):
        self.s.circle(self.X(x), self.Y(y), self.L(r), fill, stroke, self.L(sw), opacity)

    def ellipse(self, x, y, rx, ry, fill, sw=0.0, stroke=OUTLINE, rot=0, opacity=None):
        t = "rotate(%s %s %s)" % (f(-rot), f(self.X(x)), f(self.Y(y))) if rot else None
        self.s.ellipse(self.X(x), self.Y(y), self.L(rx), self.L(ry), fill, stroke, self.L(sw), opacity, t)

    def rect(self, x, y, w, h, fill, sw=0.0, r=0.0, stroke=OUTLINE, opacity=None):
        """Axis-aligned rectangle with its lower-left corner at (x, y)."""
        self.s.rect(self.X(x), self.Y(y + h), self.L(w), self.L(h), fill, stroke, self.L(sw), self.L(r), opacity)

    def poly(self, pts, fill, sw=0.0, stroke=OUTLINE, opacity=None):
        self.s.poly(self.pts(pts), fill, stroke, self.L(sw), opacity)

    def line(self, x1, y1, x2, y2, stroke, sw):
        self.s.line(self.X(x1), self.Y(y1), self.X(x2), self.Y(y2), stroke, self.L(sw))

    def path(self, cmds, fill, sw=0.0, stroke=OUTLINE, opacity=None):
        """cmds: list of ('M', x, y) ('L', x, y) ('Q', cx, cy, x, y) ('C', ...) ('Z',)."""
        d = []
        for c in cmds:
            op, vals = c[0], c[1:]
            conv = []
            for i in range(0, len(vals), 2):
                conv += [f(self.X(vals[i])), f(self.Y(vals[i + 1]))]
            d.append(op + " ".join(conv))
        self.s.path(" ".join(d), fill, stroke, self.L(sw), opacity)

    def blob(self, x, y, rx, ry, color, sw, shade=0.22):
        """The two-tone ellipse of the look: darker below, the base colour lifted on top."""
        self.ellipse(x, y, rx, ry, dark(color, shade), sw)
        self.ellipse(x, y + ry * 0.14, rx * 0.86, ry * 0.78, color)

    def limb(self, x1, y1, x2, y2, w, color, sw, shade=0.22):
        """A rounded capsule from (x1,y1) to (x2,y2) of thickness w, two-toned."""
        self.line(x1, y1, x2, y2, OUTLINE, w + sw)
        self.line(x1, y1, x2, y2, dark(color, shade), w)
        ox, oy = -0.25 * w * 0.0, 0
        dx, dy = x2 - x1, y2 - y1
        L = math.hypot(dx, dy) or 1
        nx, ny = -dy / L, dx / L
        if nx < 0:
            nx, ny = -nx, -ny
        # The lit side faces forward/up.
        k = w * 0.16
        self.line(x1 + nx * k + ox, y1 + ny * k + oy, x2 + nx * k, y2 + ny * k, color, w * 0.62)

    def text(self):
        return self.s.text()


class Rig:
    def __init__(self, name):
        self.name = name
        self.bones = []        # dicts
        self.slots = []        # dicts
        self.skins = {"default": {}}
        self.anims = {}
        self.meta = {}

    # ---- structure -------------------------------------------------------
    def bone(self, name, parent=None, x=0.0, y=0.0, rot=0.0, length=0.0, sx=1.0, sy=1.0):
        b = {"name": name}
        if parent:
            assert any(p["name"] == parent for p in self.bones), "parent %s of %s" % (parent, name)
            b["parent"] = parent
        if x:
            b["x"] = r4(x)
        if y:
            b["y"] = r4(y)
        if rot:
            b["rotation"] = r4(rot)
        if sx != 1:
            b["scaleX"] = r4(sx)
        if sy != 1:
            b["scaleY"] = r4(sy)
        if length:
            b["length"] = r4(length)
        self.bones.append(b)

    def has_bone(self, name):
        return any(b["name"] == name for b in self.bones)

    def slot(self, name, bone, attachment=None, color=None):
        s = {"name": name, "bone": bone}
        if attachment:
            s["attachment"] = attachment
        if color:
            s["color"] = color
        self.slots.append(s)

    def attach(self, skin, slot, att_name, image, part, rot=0.0, sx=1.0, color=None):
        a = {"image": image, "x": r4(part.cx), "y": r4(part.cy), "width": r4(part.w), "height": r4(part.h)}
        if rot:
            a["rotation"] = r4(rot)
        if sx != 1:
            a["scaleX"] = r4(sx)
        if color:
            a["color"] = color
        self.skins.setdefault(skin, {}).setdefault(slot, {})[att_name] = a

    def anim(self, name, a):
        self.anims[name] = a

    # ---- mirroring --------------------------------------------------------
    def mirror(self):
        """Face left: negate x and rotations everywhere, mirror every picture."""
        for b in self.bones:
            if "x" in b:
                b["x"] = r4(-b["x"])
            if "rotation" in b:
                b["rotation"] = r4(-b["rotation"])
        for skin in self.skins.values():
            for slot in skin.values():
                for a in slot.values():
                    a["x"] = r4(-a["x"])
                    if "rotation" in a:
                        a["rotation"] = r4(-a["rotation"])
                    a["scaleX"] = r4(-a.get("scaleX", 1))
        for an in self.anims.values():
            for tl in an.get("bones", {}).values():
                for k in tl.get("rotate", []):
                    k["value"] = r4(-k["value"])
                for k in tl.get("translate", []):
                    k["x"] = r4(-k["x"])
        self.meta["facing"] = "left"

    # ---- size ---------------------------------------------------------------
    def scale(self, k):
        """Scale the whole figure by k about its root (the feet): every length and offset of the
        bones, attachments and translate keys. Rotations and scale keys are unchanged, so every
        pose and animation looks the same, only bigger; the part pictures stretch to their boxes."""
        if k == 1:
            return
        for b in self.bones:
            for key in ("x", "y", "length"):
                if key in b:
                    b[key] = r4(b[key] * k)
        for skin in self.skins.values():
            for slot in skin.values():
                for a in slot.values():
                    for key in ("x", "y", "width", "height"):
                        a[key] = r4(a[key] * k)
        for an in self.anims.values():
            for tl in an.get("bones", {}).values():
                for key in tl.get("translate", []):
                    key["x"] = r4(key["x"] * k)
                    key["y"] = r4(key["y"] * k)

    def shift(self, dx):
        """Move the whole figure dx units sideways: its root bone's setup position (the keys only add to it)."""
        if dx == 0:
            return
        root = self.bones[0]
        assert "parent" not in root, "the first bone is the root"
        root["x"] = r4(root.get("x", 0) + dx)

    # ---- output -----------------------------------------------------------
    def to_json(self):
        doc = {"skeleton": {"name": self.name, "version": 1}, "generator": "tools/artgen"}
        doc.update({k: v for k, v in self.meta.items()})
        doc["bones"] = self.bones
        doc["slots"] = self.slots
        doc["skins"] = self.skins
        doc["animations"] = {k: self.anims[k] for k in sorted(self.anims)}
        return json.dumps(doc, separators=(",", ":"), sort_keys=False) + "\n"


class Anim:
    """Keyframe recipe builder: rot/move/scale/color/attach keys and events."""

    def __init__(self, duration):
        self.d = {"duration": r4(duration), "bones": {}, "slots": {}, "events": []}

    def _tl(self, bone, kind):
        return self.d["bones"].setdefault(bone, {}).setdefault(kind, [])

    def rot(self, bone, *keys, curve=None):
        """keys: (time, degrees) pairs."""
        tl = self._tl(bone, "rotate")
        for t, v in keys:
            k = {"time": r4(t), "value": r4(v)}
            if curve:
                k["curve"] = curve
            tl.append(k)
        tl.sort(key=lambda k: k["time"])
        return self

    def move(self, bone, *keys, curve=None):
        tl = self._tl(bone, "translate")
        for t, x, y in keys:
            k = {"time": r4(t), "x": r4(x), "y": r4(y)}
            if curve:
                k["curve"] = curve
            tl.append(k)
        tl.sort(key=lambda k: k["time"])
        return self

    def scale(self, bone, *keys, curve=None):
        tl = self._tl(bone, "scale")
        for t, x, y in keys:
            k = {"time": r4(t), "x": r4(x), "y": r4(y)}
            if curve:
                k["curve"] = curve
            tl.append(k)
        tl.sort(key=lambda k: k["time"])
        return self

    def color(self, slot, *keys):
        tl = self.d["slots"].setdefault(slot, {}).setdefault("color", [])
        for t, c in keys:
            tl.append({"time": r4(t), "color": c})
        tl.sort(key=lambda k: k["time"])
        return self

    def attach(self, slot, *keys):
        tl = self.d["slots"].setdefault(slot, {}).setdefault("attachment", [])
        for t, n in keys:
            tl.append({"time": r4(t), "name": n})
        tl.sort(key=lambda k: k["time"])
        return self

    def order(self, slot, *keys):
        """keys: (time, slot drawn just in front of it, or None: back to its own place)."""
        tl = self.d["slots"].setdefault(slot, {}).setdefault("drawOrder", [])
        for t, behind in keys:
            tl.append({"time": r4(t), "behind": behind})
        tl.sort(key=lambda k: k["time"])
        return self

    def event(self, t, name):
        self.d["events"].append({"time": r4(t), "name": name})
        self.d["events"].sort(key=lambda e: e["time"])
        return self

    def attack_events(self, hit, end=None):
        self.event(hit, "OnBullet")
        self.event(end if end is not None else self.d["duration"], "EndAttack")
        return self

    def done(self):
        d = dict(self.d)
        for k in ("bones", "slots", "events"):
            if not d[k]:
                del d[k]
        return d


EASE = [0.25, 0.1, 0.25, 1.0]
EASE_IN = [0.55, 0.0, 0.9, 0.6]
EASE_OUT = [0.1, 0.5, 0.45, 1.0]

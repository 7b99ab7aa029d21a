"""Animations as sequences of key poses.

A pose maps a bone name to a rotation (degrees added to setup), "bone@t" to a
translation (x, y) and "bone@s" to a scale (x, y). Every channel named in any
pose of a sequence gets a key at every pose time, so motion is fully defined.
"""

from rig import Anim, EASE


def from_poses(duration, seq, curve=EASE, loop=False):
    a = Anim(duration)
    chans = []
    for _, p in seq:
        for k in p:
            if k not in chans:
                chans.append(k)
    for ch in chans:
        keys = []
        for t, p in seq:
            if ch.endswith("@t"):
                v = p.get(ch, (0.0, 0.0))
            elif ch.endswith("@s"):
                v = p.get(ch, (1.0, 1.0))
            else:
                v = p.get(ch, 0.0)
            keys.append((t, v))
        if loop and keys[-1][0] < duration:
            keys.append((duration, keys[0][1]))
        bone = ch.split("@")[0]
        if ch.endswith("@t"):
            a.move(bone, *[(t, v[0], v[1]) for t, v in keys], curve=curve)
        elif ch.endswith("@s"):
            a.scale(bone, *[(t, v[0], v[1]) for t, v in keys], curve=curve)
        else:
            a.rot(bone, *keys, curve=curve)
    return a


def fade(a, slots, t0, t1, a0, a1):
    """Alpha fade of every listed slot (white tint with alpha)."""
    for s in slots:
        a.color(s, (t0, "#ffffff%02x" % round(a0 * 255)), (t1, "#ffffff%02x" % round(a1 * 255)))
    return a


def tint(a, slots, keys):
    for s in slots:
        a.color(s, *keys)
    return a

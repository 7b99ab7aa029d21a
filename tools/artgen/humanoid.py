"""The shared humanoid rig: bones, the part painter driven by a look, and weapons.

Design units: a figure of scale 1 is about 1.33 units tall; the hero uses g = 1.12
(about 1.5 units, feet at y = 0, facing right).
"""

import math

from rig import Part, Rig, OUTLINE
from svg import dark, light, mix

SW = 0.028          # outline width in design units
HIP = 0.38
TORSO_H = 0.32
UA, FA = 0.14, 0.12   # upper arm, forearm
TH, SH = 0.18, 0.16   # thigh, shin

SLOTS = ["wings", "cape", "upperArmL", "forearmL", "handL", "item", "thighL", "shinL", "footL",
         "thighR", "shinR", "footR", "skirt", "torso", "head", "eyes", "hat", "weapon", "upperArmR",
         "forearmR", "handR"]
SLOT_BONE = {"wings": "torso", "cape": "torso", "item": "handL", "skirt": "hip", "eyes": "head", "hat": "head",
             "weapon": "handR"}
OPTIONAL = {"wings", "cape", "item", "skirt", "hat", "weapon"}


def make_bones(rig, g=1.0, wf=1.0, arm=1.0, leg=1.0):
    rig.bone("root")
    rig.bone("hip", "root", 0, HIP * leg * g, length=0.05 * g)
    rig.bone("torso", "hip", 0, 0.02 * g, length=TORSO_H * g)
    rig.bone("head", "torso", 0.01 * g, (TORSO_H - 0.01) * g, length=0.5 * g)
    for side, sx in (("L", -1), ("R", 1)):
        rig.bone("upperArm" + side, "torso", sx * 0.04 * g * wf, (TORSO_H - 0.05) * g, length=UA * arm * g)
        rig.bone("forearm" + side, "upperArm" + side, 0, -UA * arm * g, length=FA * arm * g)
        rig.bone("hand" + side, "forearm" + side, 0, -FA * arm * g, length=0.05 * g)
    for side, sx in (("L", -1), ("R", 1)):
        rig.bone("thigh" + side, "hip", sx * 0.06 * g * wf, 0, length=TH * leg * g)
        rig.bone("shin" + side, "thigh" + side, 0, -TH * leg * g, length=SH * leg * g)
        rig.bone("foot" + side, "shin" + side, 0, -SH * leg * g, length=0.08 * g)


def make_slots(rig, extra_slots=()):
    for s in SLOTS:
        bone = SLOT_BONE.get(s, s)
        rig.slot(s, bone, s)
    for name, bone in extra_slots:
        rig.slot(name, bone, name)


# ---------------------------------------------------------------------------
# Part painters. Each returns a Part drawn in the bone's space (design units).

def p_torso(L, g, wf):
    c = L["tunic"]
    w = 0.30 * wf * L.get("bulk", 1.0)
    h = TORSO_H + 0.02
    p = Part(0, h / 2 - 0.02, w + 0.12, h + 0.1, g)
    style = L.get("torso", "tunic")
    top, bot = w / 2, w / 2 * 0.92
    body = [("M", -bot, -0.02), ("L", bot, -0.02), ("Q", top + 0.03, h * 0.5, top, h - 0.04),
            ("Q", 0, h + 0.03, -top, h - 0.04), ("Q", -top - 0.03, h * 0.5, -bot, -0.02), ("Z",)]
    p.path(body, dark(c, 0.22), SW)
    lit = [("M", -bot * 0.8, h * 0.35), ("L", bot * 0.85, h * 0.35), ("Q", top * 0.95, h * 0.7, top * 0.86, h - 0.06),
           ("Q", 0, h - 0.01, -top * 0.86, h - 0.06), ("Q", -top * 0.9, h * 0.7, -bot * 0.8, h * 0.35), ("Z",)]
    p.path(lit, c)
    tr = L.get("trim", light(c, 0.4))
    if style == "armor":
        p.path([("M", -top * 0.7, h - 0.05), ("Q", 0, h - 0.12, top * 0.7, h - 0.05)], None, 0.02, tr)
        p.circle(top * 0.25, h * 0.55, 0.035, tr, SW * 0.6)
    elif style == "robe":
        p.path([("M", 0.02, h - 0.02), ("L", 0.06, -0.02)], None, 0.025, tr)
    elif style == "fur":
        for i in range(4):
            x = -bot + 0.03 + i * (2 * bot - 0.06) / 3
            p.poly([(x - 0.03, 0.0), (x, -0.045), (x + 0.03, 0.0)], dark(c, 0.22), SW * 0.6)
        p.ellipse(0.04, h * 0.45, top * 0.55, h * 0.3, L.get("belly", light(c, 0.35)))
    elif style == "shell":
        p.ellipse(-0.02, h * 0.5, top * 1.05, h * 0.52, L.get("shell", "#4f7a3a"), SW)
        for dx, dy in ((-0.05, 0.2), (0.04, 0.12), (-0.03, 0.05)):
            p.circle(dx, dy + 0.02, 0.035, light(L.get("shell", "#4f7a3a"), 0.2), SW * 0.5)
        p.ellipse(0.09, h * 0.45, 0.06, h * 0.35, L.get("belly", "#e8d77a"), SW * 0.6)
    elif style == "stripes":
        for i in range(3):
            yy = h * (0.25 + i * 0.22)
            p.rect(-top * 0.95, yy, top * 1.9, 0.028, tr)
    elif style == "vest":
        p.poly([(-0.02, h - 0.03), (0.07, h - 0.03), (0.03, 0.06)], L.get("shirt", "#f4f1e6"), SW * 0.5)
        p.circle(0.075, h * 0.45, 0.014, tr)
        p.circle(0.08, h * 0.3, 0.014, tr)
    elif style == "tabard":
        p.rect(-0.06, 0.04, 0.16, h - 0.08, L.get("tabard", "#f4f1e6"), SW * 0.6, 0.01)
        p.rect(0.01, h * 0.3, 0.025, h * 0.42, tr)
        p.rect(-0.035, h * 0.52, 0.115, 0.025, tr)
    elif style == "plaid":
        for i in range(3):
            p.rect(-top * 0.95, h * (0.2 + i * 0.25), top * 1.9, 0.02, dark(c, 0.35), opacity=0.7)
            p.rect(-top * 0.7 + i * top * 0.7, 0.02, 0.02, h - 0.06, dark(c, 0.35), opacity=0.7)
    else:
        p.path([("M", 0.0, h - 0.02), ("L", 0.0, 0.02)], None, 0.018, tr)
    if L.get("belt", True) and style not in ("fur", "shell", "robe"):
        p.rect(-bot - 0.005, 0.04, 2 * bot + 0.01, 0.05, L.get("beltc", "#6b3f2a"), SW * 0.7, 0.01)
        p.rect(0.02, 0.045, 0.05, 0.04, "#f5b82e", SW * 0.5, 0.008)
    return p


# Faces whose mouth sits on the eyes slot, so that one attachment swap changes the whole expression.
MOUTH_ON_EYES = ("human", "demon", "horn", "jung", "umibozu", "wendigo")
# Head geometry in the head bone's space: centre and radius (before a look's headr).
HEAD_CX, HEAD_CY, HEAD_R = 0.02, 0.27, 0.275
# Expression states of the eyes slot, by attachment name.
EYE_STATES = (("open", "eyes"), ("shut", "eyes_shut"), ("x", "eyes_x"), ("wow", "eyes_wow"), ("joy", "eyes_joy"),
              ("sad", "eyes_sad"))


def _head_geom(L):
    r = HEAD_R * L.get("headr", 1.0)
    return HEAD_CX, HEAD_CY, r


def _eye(p, x, y, kind, c="#1f1410", r=1.0, wide=1.0):
    """One open eye: a white with an outline, a big dark iris looking forward, a highlight."""
    if kind == "glow":
        p.ellipse(x, y, 0.036 * r * wide, 0.042 * r * wide, c, SW * 0.6)
        p.circle(x + 0.01 * r, y + 0.014 * r, 0.012 * r, "#ffffff")
        return
    ew, eh = 0.04 * r * wide, 0.052 * r * wide
    p.ellipse(x, y, ew, eh, "#ffffff", SW * 0.55)
    ir = 0.027 * r * (0.8 if wide > 1.05 else 1.0)
    p.ellipse(x + ew * 0.28, y - eh * 0.08, ir, ir * 1.2, c)
    p.circle(x + ew * 0.28 + ir * 0.4, y - eh * 0.08 + ir * 0.5, ir * 0.42, "#ffffff")


def _mouth(p, L, state, cx, cy, r):
    mx, my = cx + r * 0.6, cy - r * 0.5
    mood = {"open": L.get("mouth", "smile"), "shut": "smile", "joy": "joy", "wow": "wow", "x": "ouch", "sad": "frown"}[state]
    if mood is None:
        return
    if mood == "smile":
        p.path([("M", mx - r * 0.24, my + r * 0.04), ("Q", mx, my - r * 0.16, mx + r * 0.24, my + r * 0.06)], None, 0.02, OUTLINE)
    elif mood == "grin":
        p.path([("M", mx - r * 0.3, my + r * 0.08), ("Q", mx, my - r * 0.3, mx + r * 0.28, my + r * 0.1), ("Z",)], "#7a1f1f", SW * 0.6)
        p.poly([(mx - r * 0.15, my + r * 0.04), (mx - r * 0.08, my - r * 0.08), (mx - r * 0.02, my + r * 0.02)], "#ffffff")
    elif mood == "frown":
        p.path([("M", mx - r * 0.22, my - r * 0.06), ("Q", mx, my + r * 0.1, mx + r * 0.22, my - r * 0.06)], None, 0.02, OUTLINE)
    elif mood == "joy":
        # the triumphant open grin
        p.path([("M", mx - r * 0.3, my + r * 0.1), ("L", mx + r * 0.3, my + r * 0.12), ("Q", mx + r * 0.22, my - r * 0.34, mx - r * 0.02, my - r * 0.32),
                ("Q", mx - r * 0.28, my - r * 0.22, mx - r * 0.3, my + r * 0.1), ("Z",)], "#8a2230", SW * 0.7)
        p.ellipse(mx, my - r * 0.2, r * 0.13, r * 0.08, "#ff7a8a")
        p.rect(mx - r * 0.22, my + r * 0.0, r * 0.46, r * 0.08, "#ffffff")
    elif mood == "wow":
        p.ellipse(mx, my - r * 0.04, r * 0.11, r * 0.15, "#8a2230", SW * 0.7)
        p.ellipse(mx, my - r * 0.1, r * 0.06, r * 0.05, "#ff7a8a")
    elif mood == "ouch":
        p.path([("M", mx - r * 0.24, my - r * 0.04), ("Q", mx - r * 0.12, my + r * 0.08, mx, my - r * 0.04),
                ("Q", mx + r * 0.12, my - r * 0.16, mx + r * 0.24, my - r * 0.02)], None, 0.02, OUTLINE)


def p_eyes(L, g, state="open"):
    """The eyes (and on human faces the mouth and brows) sit on their own slot, so that
    animations swap the expression: open, shut (content), x (defeat), wow (surprise),
    joy (triumph), sad."""
    cx, cy, r = _head_geom(L)
    p = Part(cx + r * 0.35, cy - r * 0.05, r * 1.9, r * 1.9, g)
    kind = L.get("eyes", "normal")
    ec = L.get("eyec", "#1f1410")
    er = L.get("eyer", 1.0) * r / HEAD_R
    xs = L.get("eyex", (cx + r * 0.14, cx + r * 0.58))
    y = L.get("eyey", cy + r * 0.08)
    human = L.get("face", "human") in MOUTH_ON_EYES
    browc = L.get("browc", dark(L.get("hair") or ec, 0.2) if L.get("hair") else ec)
    lw = 0.02 * er
    for i, x in enumerate(xs):
        k = 0.9 if i == 1 else 1.0   # the far eye a touch smaller
        if state in ("open", "wow"):
            _eye(p, x, y, kind, ec, er * k, 1.25 if state == "wow" else 1.0)
        elif state in ("shut", "joy"):
            # happy arcs, bowed up
            p.path([("M", x - 0.034 * er, y - 0.012 * er), ("Q", x, y + 0.05 * er, x + 0.034 * er, y - 0.012 * er)], None, lw * 1.1, ec)
        elif state == "sad":
            p.path([("M", x - 0.032 * er, y + 0.01 * er), ("Q", x, y - 0.035 * er, x + 0.032 * er, y + 0.01 * er)], None, lw, ec)
            if i == 0:
                p.ellipse(x + 0.01 * er, y - 0.05 * er, 0.012 * er, 0.02 * er, "#7fc4f0", SW * 0.3)
        else:
            d = 0.026 * er
            p.line(x - d, y - d, x + d, y + d, ec, lw * 1.1)
            p.line(x - d, y + d, x + d, y - d, ec, lw * 1.1)
        # brows tell the mood as much as the eyes do
        if human or kind == "angry":
            bw = 0.036 * er
            by = y + 0.07 * er
            if kind == "angry" and state == "open":
                p.line(x - bw, by + 0.012 * er, x + bw, by - 0.016 * er, browc, lw * 1.3)
            elif state == "wow":
                p.path([("M", x - bw, by + 0.01 * er), ("Q", x, by + 0.04 * er, x + bw, by + 0.012 * er)], None, lw * 1.1, browc)
            elif state in ("sad", "x"):
                p.line(x - bw, by - 0.016 * er, x + bw, by + 0.01 * er, browc, lw * 1.1)
            elif human:
                p.path([("M", x - bw, by - 0.004 * er), ("Q", x, by + 0.018 * er, x + bw, by - 0.002 * er)], None, lw, browc)
    if L.get("patch"):
        x = xs[0]
        p.line(x - 0.09 * er, y + 0.1 * er, x + 0.24 * er, y + 0.02 * er, OUTLINE, lw * 0.9)
        p.ellipse(x, y - 0.005, 0.046 * er, 0.05 * er, "#1a1a1a", SW * 0.5)
    if human and not L.get("mask"):
        _mouth(p, L, state, cx, cy, r)
    return p


def p_head(L, g):
    p = Part(0.02, 0.3, 0.9, 0.84, g)
    face = L.get("face", "human")
    sk = L["skin"]
    cx, cy, r = _head_geom(L)
    hair = L.get("hair")
    hs = L.get("hairstyle", "short")
    # Hair behind the head
    if hair and hs in ("long", "pony"):
        p.path([("M", cx - r * 0.9, cy + 0.1), ("Q", cx - r * 1.25, cy - r * 0.9, cx - r * 0.5, cy - r * 1.15),
                ("L", cx + r * 0.2, cy - r * 0.6), ("L", cx, cy + r), ("Z",)], dark(hair, 0.15), SW)
        if hs == "pony":
            p.path([("M", cx - r * 0.8, cy + r * 0.5), ("Q", cx - r * 1.7, cy + r * 0.4, cx - r * 1.4, cy - r * 0.6),
                    ("Q", cx - r * 1.1, cy, cx - r * 0.8, cy + r * 0.5), ("Z",)], hair, SW)
    # ears behind for beasts
    if face in ("bear", "yeti"):
        for ex in (-0.12, 0.1):
            p.circle(cx + ex, cy + r * 0.85, 0.075, dark(sk, 0.1), SW)
            p.circle(cx + ex, cy + r * 0.85, 0.035, dark(sk, 0.3))
    if face == "goblin":
        p.poly([(cx - r * 0.6, cy + 0.04), (cx - r * 1.6, cy + r * 0.55), (cx - r * 0.55, cy - 0.06)], sk, SW)
        p.poly([(cx - r * 0.7, cy + 0.02), (cx - r * 1.3, cy + r * 0.42), (cx - r * 0.66, cy - 0.03)], light(sk, 0.2))
    horns = L.get("horns")
    hc = L.get("hornc", "#f4f1e6")
    if horns == "small":
        for hx in (-0.08, 0.12):
            p.poly([(cx + hx - 0.05, cy + r * 0.8), (cx + hx + 0.01, cy + r * 1.45), (cx + hx + 0.05, cy + r * 0.75)], hc, SW)
    elif horns == "big":
        p.path([("M", cx - 0.1, cy + r * 0.8), ("Q", cx - 0.32, cy + r * 1.3, cx - 0.2, cy + r * 1.75),
                ("Q", cx - 0.18, cy + r * 1.2, cx - 0.02, cy + r * 0.95), ("Z",)], hc, SW)
        p.path([("M", cx + 0.1, cy + r * 0.85), ("Q", cx + 0.32, cy + r * 1.3, cx + 0.22, cy + r * 1.75),
                ("Q", cx + 0.18, cy + r * 1.2, cx + 0.04, cy + r * 0.95), ("Z",)], hc, SW)
    elif horns == "antler":
        for sx in (-1, 1):
            bx = cx + sx * 0.08
            p.path([("M", bx, cy + r * 0.8), ("L", bx + sx * 0.1, cy + r * 1.6), ("L", bx + sx * 0.2, cy + r * 1.9)], None, 0.045, OUTLINE)
            p.path([("M", bx, cy + r * 0.8), ("L", bx + sx * 0.1, cy + r * 1.6), ("L", bx + sx * 0.2, cy + r * 1.9)], None, 0.022, hc)
            p.path([("M", bx + sx * 0.07, cy + r * 1.35), ("L", bx + sx * 0.2, cy + r * 1.45)], None, 0.04, OUTLINE)
            p.path([("M", bx + sx * 0.07, cy + r * 1.35), ("L", bx + sx * 0.2, cy + r * 1.45)], None, 0.02, hc)
            p.path([("M", bx + sx * 0.1, cy + r * 1.6), ("L", bx + sx * 0.02, cy + r * 1.85)], None, 0.04, OUTLINE)
            p.path([("M", bx + sx * 0.1, cy + r * 1.6), ("L", bx + sx * 0.02, cy + r * 1.85)], None, 0.02, hc)
    # the head itself
    if face in ("wendigo",):
        p.path([("M", cx - r * 0.7, cy + r * 0.8), ("Q", cx + r * 0.2, cy + r * 1.2, cx + r * 0.9, cy + r * 0.5),
                ("Q", cx + r * 1.1, cy - r * 0.6, cx + r * 0.5, cy - r * 1.05), ("Q", cx - r * 0.5, cy - r * 1.0, cx - r * 0.8, cy - r * 0.1), ("Z",)],
               dark(sk, 0.2), SW)
        p.ellipse(cx + 0.02, cy + 0.03, r * 0.72, r * 0.8, sk)
    else:
        p.blob(cx, cy, r * L.get("headw", 1.0), r, sk, SW)
    # face details
    if face in ("bear", "wolfish"):
        p.ellipse(cx + r * 0.55, cy - r * 0.2, r * 0.45, r * 0.34, L.get("muzzle", "#d9a877"), SW)
        p.ellipse(cx + r * 0.9, cy - r * 0.08, 0.04, 0.03, OUTLINE)
    elif face == "yeti":
        p.ellipse(cx + r * 0.3, cy - r * 0.05, r * 0.62, r * 0.62, L.get("muzzle", "#8fb8d8"), SW * 0.8)
        p.path([("M", cx + r * 0.1, cy - r * 0.35), ("Q", cx + r * 0.4, cy - r * 0.55, cx + r * 0.75, cy - r * 0.3)], None, 0.02, OUTLINE)
        p.poly([(cx + r * 0.2, cy - r * 0.38), (cx + r * 0.28, cy - r * 0.22), (cx + r * 0.36, cy - r * 0.42)], "#ffffff", SW * 0.4)
    elif face == "goblin":
        p.ellipse(cx + r * 0.85, cy - r * 0.05, 0.075, 0.06, dark(sk, 0.1), SW)
        p.path([("M", cx + r * 0.2, cy - r * 0.5), ("Q", cx + r * 0.5, cy - r * 0.7, cx + r * 0.8, cy - r * 0.45)], None, 0.018, OUTLINE)
        p.poly([(cx + r * 0.35, cy - r * 0.56), (cx + r * 0.42, cy - r * 0.4), (cx + r * 0.5, cy - r * 0.6)], "#ffffff", SW * 0.4)
    elif face == "kappa":
        p.poly([(cx + r * 0.7, cy - r * 0.05), (cx + r * 1.3, cy - r * 0.25), (cx + r * 0.7, cy - r * 0.45)], "#f5b82e", SW)
    elif face in ("human", "demon", "horn", "jung", "umibozu", "wendigo"):
        if face != "umibozu":
            p.circle(cx + r * 0.95, cy - r * 0.05, 0.03, dark(sk, 0.15), SW * 0.6)  # nose
        if L.get("blush", face == "human"):
            p.ellipse(cx + r * 0.45, cy - r * 0.22, 0.04, 0.022, "#ff9f9f", opacity=0.8)
        if L.get("tusks"):
            for tx in (0.38, 0.72):
                p.poly([(cx + r * tx - 0.02, cy - r * 0.48), (cx + r * tx, cy - r * 0.15), (cx + r * tx + 0.02, cy - r * 0.48)], "#fffbe8", SW * 0.5)
        if L.get("beard"):
            p.path([("M", cx - r * 0.1, cy - r * 0.2), ("Q", cx + r * 0.2, cy - r * 1.5, cx + r * 0.95, cy - r * 0.4),
                    ("Q", cx + r * 0.5, cy - r * 0.7, cx - r * 0.1, cy - r * 0.2), ("Z",)], L["beard"], SW)
        if L.get("mask"):
            p.path([("M", cx - r * 0.2, cy - r * 0.15), ("L", cx + r * 1.02, cy - r * 0.15), ("Q", cx + r * 0.9, cy - r * 0.8, cx + r * 0.3, cy - r * 0.9),
                    ("Q", cx - r * 0.2, cy - r * 0.7, cx - r * 0.2, cy - r * 0.15), ("Z",)], L["mask"], SW * 0.7)
    if face == "jung":
        p.rect(cx + r * 0.1, cy - r * 0.6, 0.09, 0.34, "#ffe27a", SW * 0.6, 0.01)
        p.line(cx + r * 0.28, cy - r * 0.1, cx + r * 0.28, cy - r * 0.5, "#d9453b", 0.012)
    # hair in front
    if hair and hs == "afro":
        for ax, ay in ((-0.85, 0.45), (-0.45, 0.88), (0.1, 1.0), (0.6, 0.82), (-0.95, -0.05), (0.88, 0.4)):
            p.circle(cx + r * ax, cy + r * ay, r * 0.38, hair, SW)
        p.circle(cx - r * 0.2, cy + r * 0.55, r * 0.65, hair)
        p.circle(cx + r * 0.3, cy + r * 0.68, r * 0.4, hair)
    elif hair and hs == "mohawk":
        p.path([("M", cx - r * 0.8, cy + r * 0.7), ("Q", cx - r * 0.6, cy + r * 1.7, cx + r * 0.3, cy + r * 1.55),
                ("L", cx + r * 0.1, cy + r * 1.3), ("Q", cx + r * 0.5, cy + r * 1.3, cx + r * 0.7, cy + r * 0.85),
                ("Q", cx, cy + r * 0.95, cx - r * 0.8, cy + r * 0.7), ("Z",)], hair, SW)
    elif hair and hs == "bun":
        p.circle(cx - r * 0.55, cy + r * 1.0, r * 0.38, hair, SW)
    if hair and hs not in ("bald", "afro", "mohawk"):
        if hs == "spiky":
            pts = [(cx - r * 1.02, cy + r * 0.1)]
            for i in range(6):
                a = math.radians(170 - i * 28)
                pts.append((cx + r * 1.25 * math.cos(a), cy + r * 1.25 * math.sin(a)))
                a2 = math.radians(156 - i * 28)
                pts.append((cx + r * 0.9 * math.cos(a2), cy + r * 0.9 * math.sin(a2)))
            pts.append((cx + r * 0.7, cy + r * 0.45))
            pts.append((cx - r * 0.3, cy + r * 0.55))
            p.poly(pts, hair, SW)
        else:
            p.path([("M", cx - r * 1.03, cy - r * 0.05), ("Q", cx - r * 1.15, cy + r * 1.1, cx + r * 0.1, cy + r * 1.08),
                    ("Q", cx + r * 1.05, cy + r * 1.0, cx + r * 0.95, cy + r * 0.35), ("Q", cx + r * 0.4, cy + r * 0.75, cx - r * 0.2, cy + r * 0.45),
                    ("Q", cx - r * 0.55, cy + r * 0.35, cx - r * 0.7, cy - r * 0.25), ("Z",)], hair, SW)
            p.path([("M", cx - r * 0.5, cy + r * 0.85), ("Q", cx, cy + r * 1.02, cx + r * 0.5, cy + r * 0.85)], None, 0.02, light(hair, 0.35))
    if face in ("human", "jung", "horn", "demon") and not L.get("noear"):
        p.ellipse(cx - r * 0.35, cy - r * 0.05, 0.045, 0.06, dark(sk, 0.08), SW * 0.7)
    if L.get("stubble"):
        p.path([("M", cx + r * 0.05, cy - r * 0.25), ("Q", cx + r * 0.4, cy - r * 1.05, cx + r * 0.98, cy - r * 0.3),
                ("Q", cx + r * 0.55, cy - r * 0.72, cx + r * 0.05, cy - r * 0.25), ("Z",)], L["stubble"], opacity=0.45)
    return p


def p_hat(L, g):
    kind = L.get("hat")
    c = L.get("hatc", "#3b7dd8")
    cx, cy, r = _head_geom(L)
    p = Part(0.02, 0.56, 1.04, 0.96, g)
    if kind == "helmet":
        p.path([("M", cx - r * 1.1, cy + r * 0.1), ("Q", cx - r * 1.1, cy + r * 1.25, cx, cy + r * 1.22),
                ("Q", cx + r * 1.15, cy + r * 1.2, cx + r * 1.1, cy + r * 0.1), ("L", cx + r * 0.5, cy + r * 0.18),
                ("L", cx + r * 0.5, cy + r * 0.55), ("L", cx - r * 0.2, cy + r * 0.55), ("L", cx - r * 0.3, cy + r * 0.1), ("Z",)], c, SW)
        p.path([("M", cx - r * 0.6, cy + r * 1.0), ("Q", cx, cy + r * 1.18, cx + r * 0.6, cy + r * 1.0)], None, 0.02, light(c, 0.4))
        if L.get("plume"):
            p.path([("M", cx - r * 0.2, cy + r * 1.15), ("Q", cx - r * 1.2, cy + r * 1.9, cx - r * 1.3, cy + r * 1.0),
                    ("Q", cx - r * 0.7, cy + r * 1.4, cx - r * 0.2, cy + r * 1.15), ("Z",)], L["plume"], SW)
    elif kind == "viking":
        p.path([("M", cx - r * 1.05, cy + r * 0.3), ("Q", cx, cy + r * 1.5, cx + r * 1.05, cy + r * 0.3), ("Z",)], c, SW)
        p.rect(cx - r * 1.08, cy + r * 0.2, r * 2.16, 0.06, dark(c, 0.2), SW * 0.8, 0.02)
        for sx in (-1, 1):
            p.path([("M", cx + sx * r * 0.8, cy + r * 0.7), ("Q", cx + sx * r * 1.6, cy + r * 0.9, cx + sx * r * 1.5, cy + r * 1.7),
                    ("Q", cx + sx * r * 1.2, cy + r * 1.1, cx + sx * r * 0.7, cy + r * 0.95), ("Z",)], "#f4f1e6", SW)
    elif kind == "hood":
        p.path([("M", cx - r * 1.2, cy - r * 0.6), ("Q", cx - r * 1.4, cy + r * 1.5, cx + r * 0.2, cy + r * 1.35),
                ("Q", cx + r * 1.3, cy + r * 1.1, cx + r * 1.05, cy + r * 0.2), ("Q", cx + r * 0.4, cy + r * 0.9, cx - r * 0.5, cy + r * 0.4),
                ("Q", cx - r * 0.7, cy - r * 0.2, cx - r * 0.8, cy - r * 0.7), ("Z",)], c, SW)
    elif kind == "crown":
        b = cy + r * 0.85
        p.poly([(cx - r * 0.6, b), (cx - r * 0.65, b + 0.16), (cx - r * 0.3, b + 0.08), (cx, b + 0.2), (cx + r * 0.3, b + 0.08),
                (cx + r * 0.65, b + 0.16), (cx + r * 0.6, b)], "#f5b82e", SW)
        p.circle(cx, b + 0.06, 0.025, "#e8402f", SW * 0.5)
    elif kind == "tiara":
        b = cy + r * 0.82
        p.path([("M", cx - r * 0.75, b), ("Q", cx, b + 0.08, cx + r * 0.75, b), ("L", cx + r * 0.62, b + 0.1), ("L", cx + r * 0.32, b + 0.07),
                ("L", cx, b + 0.22), ("L", cx - r * 0.32, b + 0.07), ("L", cx - r * 0.62, b + 0.1), ("Z",)],
               c if c != "#3b7dd8" else "#f5b82e", SW * 0.9)
        p.circle(cx, b + 0.1, 0.032, "#ff6fa8", SW * 0.6)
        for sx in (-1, 1):
            p.circle(cx + sx * r * 0.62, b + 0.1, 0.018, "#7fd8ff", SW * 0.4)
    elif kind == "halo":
        p.ellipse(cx, cy + r * 1.45, r * 0.7, r * 0.18, None, 0.045, OUTLINE)
        p.ellipse(cx, cy + r * 1.45, r * 0.7, r * 0.18, None, 0.022, "#ffe27a")
    elif kind == "bandana":
        p.path([("M", cx - r * 1.05, cy + r * 0.35), ("Q", cx, cy + r * 1.25, cx + r * 1.03, cy + r * 0.35),
                ("Q", cx, cy + r * 0.7, cx - r * 1.05, cy + r * 0.35), ("Z",)], c, SW)
        p.poly([(cx - r * 0.95, cy + r * 0.45), (cx - r * 1.6, cy + r * 0.2), (cx - r * 1.5, cy + r * 0.6)], c, SW)
    elif kind == "beanie":
        p.path([("M", cx - r * 1.05, cy + r * 0.35), ("Q", cx - r * 1.05, cy + r * 1.35, cx, cy + r * 1.32),
                ("Q", cx + r * 1.05, cy + r * 1.35, cx + r * 1.05, cy + r * 0.35), ("Z",)], c, SW)
        p.rect(cx - r * 1.1, cy + r * 0.25, r * 2.2, r * 0.32, dark(c, 0.15), SW, r * 0.1)
        p.circle(cx, cy + r * 1.42, r * 0.22, light(c, 0.4), SW)
    elif kind == "laurel":
        for sx in (-1, 1):
            for i in range(5):
                a = math.radians(200 - i * 22) if sx < 0 else math.radians(-20 + i * 22)
                lx, ly = cx + r * 1.0 * math.cos(a), cy + r * 0.55 + r * 0.55 * math.sin(a)
                p.ellipse(lx, ly, r * 0.2, r * 0.1, "#6fbf4a", SW * 0.6, rot=math.degrees(a) + 90 * sx)
    elif kind == "crest":
        p.path([("M", cx - r * 1.08, cy + r * 0.1), ("Q", cx - r * 1.1, cy + r * 1.2, cx, cy + r * 1.2),
                ("Q", cx + r * 1.1, cy + r * 1.2, cx + r * 1.08, cy + r * 0.1), ("L", cx + r * 0.45, cy + r * 0.45),
                ("L", cx - r * 0.35, cy + r * 0.45), ("Z",)], c, SW)
        p.path([("M", cx - r * 0.9, cy + r * 1.0), ("Q", cx - r * 0.5, cy + r * 1.9, cx + r * 0.7, cy + r * 1.55),
                ("Q", cx + r * 0.3, cy + r * 1.25, cx - r * 0.9, cy + r * 1.0), ("Z",)], L.get("plume", "#e8402f"), SW)
    elif kind == "pumpkin":
        for dx, k in ((-0.55, 0.9), (0.55, 0.9), (0.0, 1.0)):
            p.ellipse(cx + r * dx, cy + r * 0.78, r * 0.62 * k, r * 0.62, "#f08a24" if dx else "#ff9a30", SW)
        p.rect(cx - r * 0.08, cy + r * 1.3, r * 0.16, r * 0.3, "#4f7a3a", SW * 0.7)
        p.poly([(cx + r * 0.1, cy + r * 0.85), (cx + r * 0.25, cy + r * 1.1), (cx + r * 0.4, cy + r * 0.85)], "#3a1a0a")
    elif kind == "candle":
        p.path([("M", cx - r * 1.08, cy + r * 0.2), ("Q", cx - r * 1.05, cy + r * 1.2, cx, cy + r * 1.18),
                ("Q", cx + r * 1.05, cy + r * 1.2, cx + r * 1.08, cy + r * 0.2), ("Z",)], c, SW)
        p.rect(cx - r * 0.16, cy + r * 1.1, r * 0.32, r * 0.6, "#fff4d8", SW * 0.8, r * 0.05)
        p.path([("M", cx, cy + r * 1.7), ("Q", cx - r * 0.2, cy + r * 1.9, cx, cy + r * 2.2), ("Q", cx + r * 0.2, cy + r * 1.9, cx, cy + r * 1.7), ("Z",)],
               "#ffb030", SW * 0.6)
        p.ellipse(cx, cy + r * 1.85, r * 0.06, r * 0.1, "#fff4a0")
    elif kind == "sailor":
        p.ellipse(cx, cy + r * 0.85, r * 0.95, r * 0.32, "#ffffff", SW)
        p.rect(cx - r * 0.95, cy + r * 0.65, r * 1.9, r * 0.18, c, SW * 0.7)
    elif kind == "jester":
        for sx, col in ((-1, c), (1, L.get("hatc2", "#ffe27a"))):
            p.path([("M", cx - r * 0.9 * (sx < 0) + r * 0.0, cy + r * 0.6), ("Q", cx + sx * r * 0.9, cy + r * 1.9, cx + sx * r * 1.55, cy + r * 1.0),
                    ("Q", cx + sx * r * 0.6, cy + r * 1.0, cx + r * 0.9 * (sx > 0), cy + r * 0.6), ("Z",)], col, SW)
            p.circle(cx + sx * r * 1.55, cy + r * 1.0, r * 0.15, "#ffe27a", SW * 0.6)
        p.rect(cx - r * 1.05, cy + r * 0.45, r * 2.1, r * 0.25, dark(c, 0.2), SW * 0.8, r * 0.1)
    elif kind == "chef":
        p.rect(cx - r * 0.8, cy + r * 0.6, r * 1.6, r * 0.45, "#ffffff", SW, r * 0.05)
        for dx in (-0.5, 0.0, 0.5):
            p.circle(cx + r * dx, cy + r * 1.35, r * 0.45, "#ffffff", SW)
        p.rect(cx - r * 0.78, cy + r * 0.85, r * 1.56, r * 0.3, "#ffffff")
    elif kind == "furhat":
        p.path([("M", cx - r * 1.0, cy + r * 0.5), ("Q", cx - r * 0.9, cy + r * 1.4, cx, cy + r * 1.35),
                ("Q", cx + r * 0.9, cy + r * 1.4, cx + r * 1.0, cy + r * 0.5), ("Z",)], c, SW)
        p.rect(cx - r * 1.15, cy + r * 0.3, r * 2.3, r * 0.38, "#f4f1e6", SW, r * 0.18)
    elif kind == "headband":
        p.rect(cx - r * 1.02, cy + r * 0.42, r * 2.04, r * 0.22, c, SW * 0.8, r * 0.05)
        p.poly([(cx - r * 0.95, cy + r * 0.5), (cx - r * 1.55, cy + r * 0.1), (cx - r * 1.35, cy + r * 0.62)], c, SW * 0.8)
    elif kind == "dragonhood":
        # the dragon slayer's trophy: a dragon's head worn as a hood, horns, brow ridge and teeth over the face
        p.path([("M", cx - r * 1.2, cy - r * 0.7), ("Q", cx - r * 1.45, cy + r * 1.5, cx + r * 0.3, cy + r * 1.35),
                ("Q", cx + r * 1.35, cy + r * 1.15, cx + r * 1.25, cy + r * 0.42), ("L", cx - r * 0.55, cy + r * 0.45),
                ("Q", cx - r * 0.75, cy - r * 0.2, cx - r * 0.85, cy - r * 0.75), ("Z",)], c, SW)
        p.path([("M", cx - r * 0.9, cy + r * 1.0), ("Q", cx - r * 1.5, cy + r * 1.6, cx - r * 1.2, cy + r * 2.0),
                ("Q", cx - r * 0.9, cy + r * 1.5, cx - r * 0.5, cy + r * 1.2), ("Z",)], "#f4f1e6", SW)
        p.path([("M", cx - r * 0.2, cy + r * 1.3), ("Q", cx - r * 0.3, cy + r * 1.9, cx + r * 0.15, cy + r * 2.1),
                ("Q", cx, cy + r * 1.7, cx + r * 0.25, cy + r * 1.28), ("Z",)], "#f4f1e6", SW)
        p.circle(cx + r * 0.55, cy + r * 0.95, r * 0.17, "#ffe27a", SW * 0.7)
        p.ellipse(cx + r * 0.58, cy + r * 0.95, r * 0.05, r * 0.12, OUTLINE)
        for i in range(4):
            tx = cx - r * 0.35 + i * r * 0.42
            p.poly([(tx, cy + r * 0.47), (tx + r * 0.1, cy + r * 0.22), (tx + r * 0.2, cy + r * 0.47)], "#ffffff", SW * 0.5)
        for i in range(3):
            p.poly([(cx - r * 1.3 - i * 0.0, cy + r * (0.6 - i * 0.5)), (cx - r * 1.6, cy + r * (0.4 - i * 0.5)),
                    (cx - r * 1.25, cy + r * (0.2 - i * 0.5))], dark(c, 0.2), SW * 0.6)
    elif kind == "pirate":
        # a tricorne: the brim turned up at both sides and the front, a skull on the crown
        p.path([("M", cx - r * 0.95, cy + r * 0.55), ("Q", cx - r * 0.9, cy + r * 1.35, cx, cy + r * 1.3),
                ("Q", cx + r * 0.9, cy + r * 1.35, cx + r * 0.95, cy + r * 0.55), ("Z",)], c, SW)
        p.path([("M", cx - r * 1.45, cy + r * 1.15), ("Q", cx - r * 0.9, cy + r * 0.45, cx, cy + r * 0.62),
                ("Q", cx + r * 0.9, cy + r * 0.45, cx + r * 1.45, cy + r * 1.15), ("Q", cx + r * 0.8, cy + r * 0.85, cx, cy + r * 0.95),
                ("Q", cx - r * 0.8, cy + r * 0.85, cx - r * 1.45, cy + r * 1.15), ("Z",)], dark(c, 0.1), SW)
        p.path([("M", cx - r * 1.2, cy + r * 0.98), ("Q", cx, cy + r * 0.68, cx + r * 1.2, cy + r * 0.98)], None, 0.018, "#f5b82e")
        p.circle(cx, cy + r * 1.1, r * 0.17, "#ffffff", SW * 0.5)
        p.circle(cx - r * 0.06, cy + r * 1.12, r * 0.045, OUTLINE)
        p.circle(cx + r * 0.06, cy + r * 1.12, r * 0.045, OUTLINE)
    elif kind in ("straw", "cowboy", "pirate", "wizard", "cap", "police", "samurai", "dish", "top", "musketeer"):
        if kind == "wizard":
            p.poly([(cx - r * 1.2, cy + r * 0.6), (cx - r * 0.3, cy + r * 2.3), (cx + r * 1.2, cy + r * 0.6)], c, SW)
            p.ellipse(cx, cy + r * 0.62, r * 1.35, r * 0.2, dark(c, 0.15), SW)
            p.circle(cx - r * 0.2, cy + r * 1.4, 0.03, "#ffe27a")
        elif kind == "straw":
            p.poly([(cx - r * 1.5, cy + r * 0.55), (cx, cy + r * 1.35), (cx + r * 1.5, cy + r * 0.55)], c, SW)
        elif kind == "samurai":
            p.path([("M", cx - r * 1.1, cy + r * 0.3), ("Q", cx, cy + r * 1.4, cx + r * 1.1, cy + r * 0.3), ("Z",)], c, SW)
            p.poly([(cx - 0.02, cy + r * 1.0), (cx - r * 0.6, cy + r * 1.8), (cx, cy + r * 1.15), (cx + r * 0.6, cy + r * 1.8), (cx + 0.02, cy + r * 1.0)], "#f5b82e", SW)
        elif kind == "dish":
            p.ellipse(cx, cy + r * 1.0, r * 0.7, r * 0.16, "#dfe9f2", SW)
            p.ellipse(cx, cy + r * 1.03, r * 0.45, r * 0.08, "#7fc4f0")
        elif kind == "top":
            p.rect(cx - r * 0.55, cy + r * 0.8, r * 1.1, r * 0.9, c, SW, 0.02)
            p.ellipse(cx, cy + r * 0.82, r * 0.95, r * 0.14, c, SW)
            p.rect(cx - r * 0.55, cy + r * 0.9, r * 1.1, 0.04, "#e8402f")
        else:
            brim = {"cowboy": 1.5, "pirate": 1.2, "cap": 0.0, "police": 0.0, "musketeer": 1.6}[kind]
            p.path([("M", cx - r * 0.95, cy + r * 0.55), ("Q", cx - r * 0.9, cy + r * 1.35, cx, cy + r * 1.3),
                    ("Q", cx + r * 0.9, cy + r * 1.35, cx + r * 0.95, cy + r * 0.55), ("Z",)], c, SW)
            if brim:
                p.ellipse(cx, cy + r * 0.6, r * brim, r * 0.18, dark(c, 0.1), SW)
            else:
                p.path([("M", cx + r * 0.5, cy + r * 0.55), ("L", cx + r * 1.45, cy + r * 0.45), ("L", cx + r * 0.95, cy + r * 0.7), ("Z",)], dark(c, 0.2), SW)
            if kind == "pirate":
                p.circle(cx, cy + r * 1.0, 0.04, "#ffffff", SW * 0.5)
            if kind == "musketeer" or (kind == "cowboy" and L.get("plume")):
                p.path([("M", cx - r * 0.3, cy + r * 1.1), ("Q", cx - r * 1.5, cy + r * 2.0, cx - r * 1.9, cy + r * 0.9),
                        ("Q", cx - r * 1.1, cy + r * 1.3, cx - r * 0.3, cy + r * 1.1), ("Z",)], L.get("plume", "#ffffff"), SW)
            if kind == "police":
                p.star(cx, cy + r * 0.95, 0.05, "#f5b82e") if hasattr(p, "star") else p.circle(cx, cy + r * 0.95, 0.04, "#f5b82e", SW * 0.5)
    return p


def p_limb(length, w, color, g, end=None):
    p = Part(0, -length / 2, w + 0.08, length + w + 0.06, g)
    p.limb(0, 0, 0, -length, w, color, SW)
    if end:
        p.ellipse(0, -length + 0.01, w * 0.62, w * 0.35, end, SW * 0.7)
    return p


def p_hand(L, g):
    c = L.get("handc", L["skin"])
    p = Part(0, -0.01, 0.16, 0.16, g)
    if L.get("claws"):
        for a in (-30, 0, 30):
            x = 0.06 * math.sin(math.radians(a))
            p.poly([(x - 0.015, -0.03), (x + 0.02 * math.sin(math.radians(a)), -0.09), (x + 0.015, -0.03)], "#fffbe8", SW * 0.5)
    p.blob(0, -0.01, 0.055, 0.055, c, SW)
    return p


def p_foot(L, g):
    c = L.get("boots", "#6b3f2a")
    p = Part(0.04, -0.02, 0.22, 0.14, g)
    if L.get("bare"):
        c = L.get("skin")
    p.path([("M", -0.05, 0.02), ("L", -0.05, -0.055), ("L", 0.12, -0.055), ("Q", 0.13, 0.0, 0.05, 0.02), ("Z",)], dark(c, 0.15), SW)
    p.path([("M", -0.035, 0.01), ("L", 0.05, 0.01), ("Q", 0.1, 0.0, 0.105, -0.025), ("L", -0.035, -0.025), ("Z",)], c)
    return p


def p_cape(L, g):
    c = L["cape"]
    p = Part(-0.08, 0.05, 0.4, 0.6, g)
    p.path([("M", -0.02, TORSO_H - 0.02), ("Q", -0.22, 0.1, -0.22, -0.2), ("L", 0.04, -0.14), ("Q", 0.04, 0.1, 0.06, TORSO_H - 0.02), ("Z",)],
           dark(c, 0.15), SW)
    p.path([("M", -0.03, TORSO_H - 0.05), ("Q", -0.17, 0.1, -0.17, -0.15), ("L", -0.06, -0.12), ("Z",)], c)
    return p


def p_wings(L, g):
    c = L.get("wings", "#ffffff")
    p = Part(-0.18, 0.3, 0.6, 0.6, g)
    for dx, k in ((0.06, 0.85), (0.0, 1.0)):
        p.path([("M", dx, 0.25), ("Q", -0.2 + dx, 0.55 * k, -0.42 + dx, 0.5 * k), ("Q", -0.34 + dx, 0.3, -0.38 + dx, 0.2),
                ("Q", -0.3 + dx, 0.12, -0.32 + dx, 0.05), ("Q", -0.15 + dx, 0.05, dx, 0.15), ("Z",)], c if k == 1 else dark(c, 0.15), SW)
    return p


def p_skirt(L, g, wf):
    c = L["dress"]
    p = Part(0, -0.14, 0.5 * wf, 0.42, g)
    p.path([("M", -0.13 * wf, 0.06), ("L", 0.13 * wf, 0.06), ("Q", 0.22 * wf, -0.15, 0.2 * wf, -0.3), ("Q", 0, -0.34, -0.2 * wf, -0.3),
            ("Q", -0.22 * wf, -0.15, -0.13 * wf, 0.06), ("Z",)], dark(c, 0.18), SW)
    p.path([("M", -0.1 * wf, 0.04), ("L", 0.1 * wf, 0.04), ("Q", 0.16 * wf, -0.1, 0.15 * wf, -0.2), ("Q", 0, -0.23, -0.15 * wf, -0.2),
            ("Q", -0.16 * wf, -0.1, -0.1 * wf, 0.04), ("Z",)], c)
    p.path([("M", -0.19 * wf, -0.27), ("Q", 0, -0.31, 0.19 * wf, -0.27)], None, 0.02, L.get("trim", light(c, 0.5)))
    return p


# ---------------------------------------------------------------------------
# Weapons, drawn with the grip at the hand bone and the blade along +x.

STEEL = "#d7dde6"
GOLD = "#f5b82e"
WOOD = "#a0663a"


def _blade(p, x0, x1, w, c=STEEL, y=0.0):
    p.poly([(x0, y - w / 2), (x1 - w * 1.2, y - w / 2), (x1, y), (x1 - w * 1.2, y + w / 2), (x0, y + w / 2)], dark(c, 0.15), SW * 0.8)
    p.poly([(x0, y), (x1 - w * 1.2, y), (x1 - w * 0.15, y + w * 0.05), (x1 - w * 1.2, y + w * 0.42), (x0, y + w * 0.42)], light(c, 0.35))


def _stick(p, x0, x1, w, c=WOOD):
    p.line(x0, 0, x1, 0, OUTLINE, w + SW * 0.8)
    p.line(x0, 0, x1, 0, c, w)


def w_sword(g, c=STEEL, guard=GOLD):
    p = Part(0.22, 0, 0.78, 0.22, g)
    _stick(p, -0.1, 0.02, 0.045, "#6b3f2a")
    _blade(p, 0.04, 0.58, 0.08, c)
    p.rect(0.02, -0.08, 0.045, 0.16, guard, SW * 0.7, 0.015)
    p.circle(-0.11, 0, 0.03, guard, SW * 0.6)
    return p


def w_katana(g):
    p = Part(0.25, 0.03, 0.86, 0.26, g)
    _stick(p, -0.14, 0.02, 0.05, "#2a2a3a")
    for x in (-0.11, -0.07, -0.03):
        p.line(x, -0.02, x + 0.02, 0.02, "#e9e1cf", 0.01)
    # a broad curved blade with a bright edge, so it reads as a katana at phone size
    p.path([("M", 0.04, -0.035), ("Q", 0.38, -0.04, 0.66, 0.1), ("Q", 0.36, 0.06, 0.04, 0.035), ("Z",)], dark(STEEL, 0.12), SW * 0.8)
    p.path([("M", 0.05, 0.0), ("Q", 0.36, 0.0, 0.62, 0.09), ("Q", 0.36, 0.04, 0.05, 0.025), ("Z",)], light(STEEL, 0.4))
    p.ellipse(0.03, 0, 0.03, 0.07, GOLD, SW * 0.7)
    return p


def w_knife(g):
    p = Part(0.1, 0, 0.42, 0.16, g)
    _stick(p, -0.07, 0.03, 0.045, "#6b3f2a")
    _blade(p, 0.04, 0.28, 0.07)
    p.rect(0.02, -0.05, 0.035, 0.1, "#8a93a3", SW * 0.6, 0.01)
    return p


def w_axe(g):
    p = Part(0.2, 0.04, 0.68, 0.38, g)
    _stick(p, -0.1, 0.48, 0.045)
    p.path([("M", 0.34, 0.02), ("Q", 0.36, 0.22, 0.5, 0.2), ("Q", 0.56, 0.0, 0.5, -0.16), ("Q", 0.36, -0.16, 0.34, -0.02), ("Z",)],
           dark(STEEL, 0.15), SW * 0.8)
    p.path([("M", 0.38, 0.0), ("Q", 0.4, 0.16, 0.48, 0.15), ("Q", 0.52, 0.0, 0.48, -0.1), ("Z",)], light(STEEL, 0.3))
    return p


def w_mace(g):
    p = Part(0.2, 0, 0.66, 0.34, g)
    _stick(p, -0.1, 0.38, 0.045)
    for a in range(0, 360, 45):
        ca, sa = math.cos(math.radians(a)), math.sin(math.radians(a))
        p.poly([(0.42 + 0.08 * math.cos(math.radians(a - 18)), 0.08 * math.sin(math.radians(a - 18))), (0.42 + 0.14 * ca, 0.14 * sa),
                (0.42 + 0.08 * math.cos(math.radians(a + 18)), 0.08 * math.sin(math.radians(a + 18)))], "#9aa3ad", SW * 0.5)
    p.blob(0.42, 0, 0.09, 0.09, "#9aa3ad", SW * 0.8)
    return p


def w_pollaxe(g):
    p = Part(0.32, 0.03, 1.02, 0.36, g)
    _stick(p, -0.16, 0.78, 0.04)
    p.path([("M", 0.6, 0.02), ("Q", 0.62, 0.18, 0.74, 0.17), ("Q", 0.79, 0.0, 0.74, -0.13), ("Q", 0.62, -0.13, 0.6, -0.02), ("Z",)], STEEL, SW * 0.8)
    p.poly([(0.76, -0.02), (0.82, 0.0), (0.76, 0.02)], STEEL, SW * 0.5)
    p.poly([(0.58, 0.0), (0.52, 0.1), (0.56, 0.0)], STEEL, SW * 0.5)
    return p


def w_bow(g):
    p = Part(0.0, 0.0, 0.24, 0.7, g)
    # held upright when the arm points forward: drawn along +x here, so rotate in the attachment
    p.path([("M", -0.02, 0.3), ("Q", 0.14, 0.0, -0.02, -0.3)], None, 0.06, OUTLINE)
    p.path([("M", -0.02, 0.3), ("Q", 0.14, 0.0, -0.02, -0.3)], None, 0.03, WOOD)
    p.line(-0.02, 0.3, -0.02, -0.3, "#f4f1e6", 0.01)
    return p


def w_shuriken(g):
    p = Part(0.06, 0.02, 0.2, 0.2, g)
    pts = []
    for i in range(8):
        a = math.radians(i * 45)
        r = 0.08 if i % 2 == 0 else 0.025
        pts.append((0.06 + r * math.cos(a), 0.02 + r * math.sin(a)))
    p.poly(pts, "#8a93a3", SW * 0.6)
    p.circle(0.06, 0.02, 0.015, "#2a2a3a")
    return p


def w_glove(g, c="#d9453b"):
    p = Part(0, -0.01, 0.2, 0.2, g)
    p.blob(0, -0.01, 0.08, 0.075, c, SW)
    p.rect(-0.06, 0.03, 0.12, 0.05, "#f4f1e6", SW * 0.7, 0.02)
    return p


def w_claws(g):
    p = Part(0.07, 0, 0.26, 0.2, g)
    for dy in (-0.04, 0.0, 0.04):
        p.poly([(0.02, dy - 0.015), (0.18, dy + 0.01), (0.02, dy + 0.015)], "#e9ecf2", SW * 0.5)
    p.blob(0, 0, 0.06, 0.06, "#5a4a6a", SW)
    return p


ELEM = {"Ice": ("#8fd8ff", "#e6f7ff"), "Fire": ("#ff7a2a", "#ffd36a"), "Electric": ("#ffd92a", "#fff6b0"), "Poison": ("#7ad04a", "#d8ff9a")}


def w_staff(kind, g):
    c, c2 = ELEM[kind]
    p = Part(0.22, 0, 0.72, 0.26, g)
    _stick(p, -0.12, 0.44, 0.04)
    p.circle(0.5, 0, 0.09, c, SW * 0.8)
    p.circle(0.48, 0.025, 0.045, c2)
    return p


def w_shield(g):
    p = Part(0.02, 0.0, 0.32, 0.36, g)
    p.path([("M", 0.02, 0.15), ("L", 0.15, 0.11), ("Q", 0.15, -0.08, 0.02, -0.16), ("Q", -0.11, -0.08, -0.11, 0.11), ("Z",)], "#3b7dd8", SW)
    p.path([("M", 0.02, 0.09), ("L", 0.09, 0.07), ("Q", 0.09, -0.04, 0.02, -0.09), ("Q", -0.05, -0.04, -0.05, 0.07), ("Z",)], GOLD, SW * 0.6)
    return p


def w_key(g):
    p = Part(0.08, 0, 0.3, 0.14, g)
    p.circle(0.0, 0, 0.04, GOLD, SW * 0.7)
    p.rect(0.03, -0.012, 0.16, 0.024, GOLD, SW * 0.6)
    p.rect(0.15, -0.05, 0.025, 0.04, GOLD, SW * 0.5)
    return p


def w_club(g):
    p = Part(0.2, 0, 0.62, 0.22, g)
    p.path([("M", -0.08, -0.025), ("L", 0.2, -0.04), ("Q", 0.5, -0.09, 0.52, 0.0), ("Q", 0.5, 0.09, 0.2, 0.04), ("L", -0.08, 0.025), ("Z",)], "#8a5a30", SW)
    return p


def w_baton(g):
    p = Part(0.16, 0, 0.5, 0.14, g)
    _stick(p, -0.06, 0.38, 0.05, "#2a3a6a")
    p.rect(0.02, -0.045, 0.03, 0.09, "#8a93a3", SW * 0.5)
    return p


def w_trident(g):
    p = Part(0.36, 0, 1.0, 0.3, g)
    _stick(p, -0.12, 0.7, 0.035, "#3a2a2a")
    p.path([("M", 0.66, -0.09), ("L", 0.66, 0.09)], None, 0.05, OUTLINE)
    p.path([("M", 0.66, -0.09), ("L", 0.66, 0.09)], None, 0.025, "#c9a040")
    for dy in (-0.08, 0.0, 0.08):
        p.poly([(0.66, dy - 0.02), (0.84, dy), (0.66, dy + 0.02)], "#c9a040", SW * 0.5)
    return p


def w_bomb(g):
    p = Part(0.04, 0.06, 0.26, 0.3, g)
    p.blob(0.04, 0.02, 0.09, 0.09, "#3a3f4a", SW, 0.35)
    p.path([("M", 0.08, 0.1), ("Q", 0.12, 0.18, 0.16, 0.16)], None, 0.02, "#c9a070")
    p.circle(0.16, 0.16, 0.03, "#ffd36a", SW * 0.4)
    return p


def w_sling(g):
    p = Part(0.04, -0.08, 0.24, 0.3, g)
    p.path([("M", 0.0, 0.0), ("Q", 0.08, -0.12, 0.02, -0.2)], None, 0.012, "#6b3f2a")
    p.circle(0.02, -0.2, 0.04, "#8a8f9a", SW * 0.6)
    return p


def w_talisman(g):
    p = Part(0.1, 0.05, 0.2, 0.3, g)
    p.rect(0.05, -0.08, 0.1, 0.24, "#ffe27a", SW * 0.6, 0.01)
    p.line(0.1, 0.12, 0.1, -0.04, "#d9453b", 0.015)
    p.line(0.07, 0.06, 0.13, 0.06, "#d9453b", 0.012)
    return p


def w_flower(g):
    p = Part(0.1, 0.06, 0.3, 0.3, g)
    p.line(0.0, 0.0, 0.12, 0.12, "#3f8a3a", 0.018)
    for a in range(0, 360, 72):
        p.circle(0.14 + 0.035 * math.cos(math.radians(a)), 0.14 + 0.035 * math.sin(math.radians(a)), 0.03, "#ff6fa8", SW * 0.4)
    p.circle(0.14, 0.14, 0.022, "#ffe27a")
    return p


def w_medal(g):
    p = Part(0.04, 0.06, 0.22, 0.26, g)
    p.poly([(0.0, 0.16), (0.04, 0.04), (0.08, 0.16)], "#e8402f", SW * 0.4)
    p.circle(0.04, 0.02, 0.06, GOLD, SW * 0.7)
    p.circle(0.04, 0.02, 0.03, "#fff4b0")
    return p


def w_candy(g):
    p = Part(0.06, 0.02, 0.26, 0.16, g)
    p.poly([(0.0, 0.02), (-0.05, 0.06), (-0.05, -0.02)], "#ff5a7a", SW * 0.5)
    p.poly([(0.12, 0.02), (0.17, 0.06), (0.17, -0.02)], "#ff5a7a", SW * 0.5)
    p.circle(0.06, 0.02, 0.05, "#ff5a7a", SW * 0.7)
    p.line(0.03, 0.04, 0.09, 0.0, "#ffffff", 0.012)
    return p


def w_wand(g):
    p = Part(0.16, 0, 0.5, 0.2, g)
    _stick(p, -0.05, 0.3, 0.025, "#6b3f2a")
    p.circle(0.33, 0, 0.05, "#ffe27a", SW * 0.6)
    return p


def w_bow_arrow(g):
    return w_bow(g)


WEAPONS = {
    "Sword": (lambda g: w_sword(g), 0), "SwordBlood": (lambda g: w_sword(g, "#e7a3a3", "#8a1f1f"), 0),
    "SwordJapan": (w_katana, 0), "Knife": (w_knife, 0), "Axe": (w_axe, 0), "Mace": (w_mace, 0),
    "Polllaxe": (w_pollaxe, 0), "Pollaxe": (w_pollaxe, 0), "Bow2": (w_bow, 0), "Shuriken": (w_shuriken, 0),
    "Gloves": (w_glove, 0), "Claws": (w_claws, 0),
    "Ice": (lambda g: w_staff("Ice", g), 0), "Fire": (lambda g: w_staff("Fire", g), 0),
    "Electric": (lambda g: w_staff("Electric", g), 0), "Poison": (lambda g: w_staff("Poison", g), 0),
    "Key": (w_key, 0),
}
ITEM_SKINS = {"Shield": w_shield}

"""Humanoid figures: the hero, the princess, the humanoid enemies and the intro hero."""

from rig import Rig, Anim, EASE, EASE_IN, EASE_OUT
from poses import from_poses, fade, tint
import humanoid as H

ALL_BODY = ["wings", "cape", "upperArmL", "forearmL", "handL", "item", "thighL", "shinL", "footL", "thighR", "shinR",
            "footR", "skirt", "torso", "head", "eyes", "hat", "weapon", "upperArmR", "forearmR", "handR"]

# Natural standing pose baked into the setup so animations are small deltas.
SETUP_ROT = {"upperArmR": 12, "forearmR": 32, "upperArmL": -10, "forearmL": 24, "handR": -20}


def figure(reg, name, looks, default_look, g=1.0, wf=1.0, arm=1.0, leg=1.0, weapons=None, items=None,
           extra_weapon_atts=None, default_weapon=None, part_dir=None, default_keeps=None):
    """Builds the rig and every skin's parts. looks: skin name -> look dict."""
    rig = Rig(name)
    H.make_bones(rig, g, wf, arm, leg)
    for b in rig.bones:
        if b["name"] in SETUP_ROT:
            b["rotation"] = SETUP_ROT[b["name"]]
    H.make_slots(rig)
    base = part_dir or name
    cache = {}

    def save(path_rel, part):
        key = path_rel
        if key not in cache:
            cache[key] = reg.part(path_rel, part.s)
        return cache[key]

    def parts_for(skin_dir, L):
        out = {}
        out["torso"] = H.p_torso(L, g, wf)
        out["head"] = H.p_head(L, g)
        arms = L.get("sleeve", L["tunic"])
        out["upperArmL"] = H.p_limb(H.UA * arm, 0.1 * L.get("limbw", 1), arms, g)
        out["upperArmR"] = H.p_limb(H.UA * arm, 0.1 * L.get("limbw", 1), arms, g)
        fa = L.get("forearm", L.get("sleeve", L["tunic"]) if L.get("longsleeve", True) else L["skin"])
        out["forearmL"] = H.p_limb(H.FA * arm, 0.09 * L.get("limbw", 1), fa, g)
        out["forearmR"] = out["forearmL"]
        out["handL"] = H.p_hand(L, g)
        out["handR"] = out["handL"]
        pants = L.get("pants", "#5a4a6a")
        out["thighL"] = H.p_limb(H.TH * leg, 0.12 * L.get("limbw", 1), pants, g)
        out["thighR"] = out["thighL"]
        out["shinL"] = H.p_limb(H.SH * leg, 0.11 * L.get("limbw", 1), L.get("shin", pants), g)
        out["shinR"] = out["shinL"]
        out["footL"] = H.p_foot(L, g)
        out["footR"] = out["footL"]
        if L.get("hat"):
            out["hat"] = H.p_hat(L, g)
        if L.get("cape"):
            out["cape"] = H.p_cape(L, g)
        if L.get("wings"):
            out["wings"] = H.p_wings(L, g)
        if L.get("dress"):
            out["skirt"] = H.p_skirt(L, g, wf)
        paths = {}
        for slot, part in out.items():
            fname = {"upperArmL": "upperArm", "upperArmR": "upperArm", "forearmL": "forearm", "forearmR": "forearm",
                     "handL": "hand", "handR": "hand", "thighL": "thigh", "thighR": "thigh", "shinL": "shin",
                     "shinR": "shin", "footL": "foot", "footR": "foot"}.get(slot, slot)
            paths[slot] = (save("%s/%s/%s" % (base, skin_dir, fname), part), part)
        return paths

    # default skin: the default look without its optional pieces, plus the shared eyes
    dl = dict(looks[default_look])
    keep = set(default_keeps or ())
    dparts = parts_for("default", {k: v for k, v in dl.items() if k not in ("hat", "cape", "wings") or k in keep})
    for slot, (path, part) in dparts.items():
        rig.attach("default", slot, slot, path, part)
    for state, att in H.EYE_STATES:
        part = H.p_eyes(dl, g, state)
        rig.attach("default", "eyes", att, save("%s/default/%s" % (base, att), part), part)
    for skin, L in looks.items():
        if L.get("headpiece"):
            # A feature-head skin: only the head piece, worn over whatever look the figure has.
            # Drawn a size up, so that it reads over any hero's hair and headwear.
            part = H.p_hat(dict(dl, **dict(L, headr=dl.get("headr", 1.0) * 1.18)), g)
            rig.attach(skin, "hat", "hat", save("%s/%s/hat" % (base, skin), part), part)
            continue
        sp = parts_for(skin, L)
        for slot, (path, part) in sp.items():
            rig.attach(skin, slot, slot, path, part)
        if any(L.get(k) != dl.get(k) for k in ("eyes", "eyec", "hair", "browc", "mouth", "mask", "headr", "face")):
            for state, att in H.EYE_STATES:
                part = H.p_eyes(L, g, state)
                rig.attach(skin, "eyes", att, save("%s/%s/%s" % (base, skin, att), part), part)
    # weapon skins fill only the weapon (or the item) slot
    for wname, (fn, rot) in (weapons or {}).items():
        part = fn(g)
        rig.attach(wname, "weapon", "weapon", save("%s/weapons/%s" % (base, wname), part), part,
                   rot=-90 if wname == "Bow2" else rot)
    for iname, fn in (items or {}).items():
        part = fn(g)
        rig.attach(iname, "item", "item", save("%s/weapons/%s" % (base, iname), part), part)
    for att, fn in (extra_weapon_atts or {}).items():
        part = fn(g)
        rig.attach("default", "weapon", att, save("%s/weapons/%s" % (base, att), part), part)
    if default_weapon:
        part = default_weapon(g)
        # under the figure's own name: doubles that share a body may hold another weapon
        rig.attach("default", "weapon", "weapon", save("%s/weapons/default" % name, part), part)
    return rig


# ---------------------------------------------------------------------------
# Motion. Values are added to the setup pose; y up, CCW positive, facing right.

def idle(d=1.2, arms=4):
    return from_poses(d, [(0, {}), (d / 2, {"torso@s": (1.0, 1.035), "head": 2, "upperArmR": arms, "upperArmL": -arms,
                                           "hip@t": (0, -0.008)}), (d, {})], loop=True)


def run(d=0.5, armed=False, lean=-8):
    def p(sgn):
        q = {"thighR": 38 * sgn, "shinR": -12 if sgn > 0 else -50, "thighL": -38 * sgn, "shinL": -50 if sgn > 0 else -12,
             "torso": lean, "upperArmL": 40 * sgn, "forearmL": 10}
        if armed:
            q.update({"upperArmR": 30, "forearmR": 10, "handR": 15})
        else:
            q.update({"upperArmR": -40 * sgn, "forearmR": 10})
        return q
    up = lambda q: dict(q, **{"hip@t": (0, 0.045)})
    mid = lambda sgn: up({"thighR": 0, "thighL": 0, "shinR": -35, "shinL": -35, "torso": lean,
                          "upperArmR": 30 if armed else 0, "forearmR": 10, "handR": 15 if armed else 0, "upperArmL": 0})
    return from_poses(d, [(0, p(1)), (d * 0.25, mid(1)), (d * 0.5, p(-1)), (d * 0.75, mid(-1)), (d, p(1))], loop=True)


def strike(d, hit, wind, blow, follow=None, recover=None, wind_t=None):
    """Wind up, strike at `hit`, hold a little, recover to neutral at `d`."""
    wt = wind_t if wind_t is not None else hit * 0.6
    follow = follow or blow
    recover = recover or {}
    overhead = wind.get("upperArmR", 0) > 180
    if overhead:
        # An overhead blow: the arm swings back and up behind the head (never across the face),
        # over the top and down in front, and comes round to rest a full turn on.
        turn = lambda q: dict(q, upperArmR=q.get("upperArmR", 0) - 360)
        wind, blow, follow, recover = turn(wind), turn(blow), turn(follow), turn(recover)
    seq = [(0, {}), (wt, wind), (hit, blow), (hit + (d - hit) * 0.35, follow), (d, recover)]
    a = from_poses(d, seq)
    if overhead:
        # While the arm is up behind him it is drawn behind his head; it comes to the front
        # as it passes over the top on the way down.
        for slot in OVERHEAD_ARM:
            a.order(slot, (0, None), (wt * 0.3, "head"), (wt + (hit - wt) * 0.5, None))
    a.attack_events(hit, d)
    return a


LUNGE = (0.08, -0.015)
# The slots of the striking arm, weapon first as in the rig's own order.
OVERHEAD_ARM = ("weapon", "upperArmR", "forearmR", "handR")


def hero_attacks():
    A = {}
    chop_w = {"upperArmR": 200, "forearmR": -35, "handR": -25, "torso": 12, "head": -6, "hip@t": (-0.03, 0), "upperArmL": 20}
    chop_b = {"upperArmR": 50, "forearmR": -40, "handR": -30, "torso": -18, "hip@t": LUNGE, "thighR": 30, "shinR": -30,
              "thighL": -18, "upperArmL": -30}
    A["Attack"] = strike(0.8, 0.35, chop_w, chop_b)
    A["AttackSword"] = strike(0.9, 0.4, {"upperArmR": -50, "forearmR": 10, "handR": -40, "torso": 14, "hip@t": (-0.03, 0)},
                              {"upperArmR": 130, "forearmR": -10, "handR": 10, "torso": -16, "hip@t": LUNGE, "thighR": 25, "shinR": -25})
    A["AttackSword2"] = strike(0.8, 0.35, {"upperArmR": -30, "forearmR": 60, "handR": -30, "torso": 8, "hip@t": (-0.05, 0)},
                               {"upperArmR": 72, "forearmR": -40, "handR": -45, "torso": -14, "hip@t": (0.12, -0.02), "thighR": 35, "shinR": -30, "thighL": -25})
    low_b = dict(chop_b, **{"hip@t": (0.1, -0.03), "upperArmR": chop_b["upperArmR"] - 360})
    sw3 = from_poses(1.0, [(0, {}), (0.12, {"hip@s": (-1, 1), "upperArmR": 75, "forearmR": -30, "hip@t": (0, 0.06)}),
                           (0.24, {"hip@s": (1, 1), "upperArmR": 35, "forearmR": -30, "hip@t": (0, 0.08)}),
                           (0.34, {"upperArmR": -160, "forearmR": -35, "handR": -25, "hip@t": (0, 0.1), "torso": 12}),
                           (0.45, low_b), (0.7, low_b), (1.0, {"upperArmR": -360})])
    A["AttackSword3"] = sw3.attack_events(0.45, 1.0)
    A["AttackKiemJapan"] = strike(0.9, 0.4, {"upperArmR": -50, "forearmR": 20, "handR": -60, "torso": 10, "hip@t": (-0.04, -0.06),
                                             "thighR": 40, "shinR": -60, "thighL": -10, "shinL": -40},
                                  {"upperArmR": 115, "forearmR": -15, "handR": 0, "torso": -22, "hip@t": (0.3, -0.02), "thighR": 40,
                                   "shinR": -30, "thighL": -35}, wind_t=0.2)
    sh = strike(0.8, 0.35, {"upperArmR": 200, "forearmR": -30, "torso": 12, "hip@t": (-0.02, 0)},
                {"upperArmR": 55, "forearmR": -30, "torso": -16, "hip@t": (0.05, -0.01), "thighR": 20})
    sh.attach("weapon", (0, "weapon"), (0.36, None), (0.75, "weapon"))
    A["Shuriken"] = sh
    A["AttackElemental"] = strike(0.9, 0.4, {"upperArmR": 200, "forearmR": -30, "upperArmL": 160, "forearmL": -10, "torso": 12, "head": 4,
                                             "hip@t": (0, 0.03)},
                                  {"upperArmR": 75, "forearmR": -30, "handR": -30, "upperArmL": 40, "torso": -12, "hip@t": (0.04, 0)})
    A["AttackMace"] = strike(0.9, 0.42, {"upperArmR": 205, "forearmR": -30, "handR": -20, "torso": 16, "hip@t": (-0.02, -0.05), "hip@s": (1.05, 0.94)},
                             dict(chop_b, **{"hip@t": (0.08, -0.05), "torso": -26, "hip@s": (1.06, 0.92)}),
                             follow=dict(chop_b, **{"hip@t": (0.08, -0.04), "torso": -22}))
    A["AttackBow"] = strike(1.0, 0.45, {"upperArmR": 60, "forearmR": -25, "handR": 0, "upperArmL": 85, "forearmL": -100, "torso": 4},
                            {"upperArmR": 60, "forearmR": -25, "handR": 0, "upperArmL": 40, "forearmL": -10, "torso": -6, "hip@t": (-0.02, 0)},
                            wind_t=0.3)
    A["AttackPollaxe"] = strike(1.0, 0.45, {"upperArmR": 200, "forearmR": -30, "handR": -15, "upperArmL": 150, "torso": 14, "hip@t": (-0.04, 0.02)},
                                dict(chop_b, **{"upperArmL": 40, "hip@t": (0.1, -0.03)}), wind_t=0.3)
    A["AttackGlove2"] = from_poses(0.8, [(0, {}), (0.15, {"upperArmL": 95, "forearmL": -30, "torso": -10, "hip@t": (0.04, 0)}),
                                         (0.26, {"upperArmR": -20, "forearmR": 60, "torso": 5}),
                                         (0.4, {"upperArmR": 70, "forearmR": -40, "handR": -30, "torso": -16, "hip@t": (0.08, -0.01), "thighR": 25}),
                                         (0.55, {"upperArmR": 70, "forearmR": -40, "handR": -30, "torso": -14, "hip@t": (0.08, -0.01)}),
                                         (0.8, {})]).attack_events(0.4, 0.8)
    A["AttackKnife"] = strike(0.7, 0.3, {"upperArmR": -20, "forearmR": 60, "handR": -20, "hip@t": (-0.03, 0)},
                              {"upperArmR": 68, "forearmR": -40, "handR": -50, "torso": -14, "hip@t": (0.1, -0.01), "thighR": 30, "shinR": -25})
    A["AttackKnife2"] = from_poses(0.8, [(0, {}), (0.12, {"upperArmR": 130, "torso": 8}), (0.22, {"upperArmR": -20, "torso": -12, "hip@t": (0.05, 0)}),
                                         (0.3, {"upperArmR": 120, "forearmR": -10}), (0.36, {"upperArmR": 10, "forearmR": -20, "torso": -16, "hip@t": (0.1, 0)}),
                                         (0.55, {"upperArmR": 10, "torso": -12, "hip@t": (0.08, 0)}), (0.8, {})]).attack_events(0.36, 0.8)
    A["AttackAxe"] = strike(1.0, 0.45, {"upperArmR": 205, "forearmR": -30, "handR": -20, "upperArmL": 150, "hip@t": (0, 0.16), "thighR": 50, "shinR": -70,
                                        "thighL": 30, "shinL": -70, "torso": 12},
                            dict(chop_b, **{"hip@t": (0.1, -0.05)}), wind_t=0.25)
    A["AttackAxe2"] = strike(0.8, 0.35, {"upperArmR": -60, "forearmR": 10, "handR": -30, "torso": -10, "hip@t": (-0.02, -0.04)},
                             {"upperArmR": 105, "forearmR": -10, "torso": 12, "hip@t": (0.06, 0.04), "thighR": 20})
    A["AttackClaws2"] = from_poses(0.8, [(0, {}), (0.12, {"upperArmR": 150, "upperArmL": 140, "torso": 10}),
                                         (0.22, {"upperArmR": 10, "upperArmL": 140, "torso": -12, "hip@t": (0.05, 0)}),
                                         (0.35, {"upperArmR": 40, "upperArmL": 0, "torso": -18, "hip@t": (0.1, 0), "thighR": 25}),
                                         (0.55, {"upperArmR": 40, "upperArmL": 0, "torso": -14, "hip@t": (0.08, 0)}), (0.8, {})]).attack_events(0.35, 0.8)
    A["AttackHit"] = strike(0.7, 0.3, {"upperArmR": -30, "forearmR": 70, "torso": 8, "hip@t": (-0.03, 0)},
                            {"upperArmR": 72, "forearmR": -40, "handR": -30, "torso": -14, "hip@t": (0.08, -0.01), "thighR": 25, "shinR": -20})
    A["AttackHit2"] = strike(0.8, 0.35, {"thighR": 40, "shinR": -80, "torso": 10, "upperArmL": 60, "upperArmR": -30, "hip@t": (0, 0.03)},
                             {"thighR": 85, "shinR": -5, "torso": 22, "upperArmL": 80, "upperArmR": -40, "hip@t": (0.06, 0.02), "thighL": -10})
    return A


def deaths(body_slots, g=1.0):
    D = {}
    lie = -0.33 * g
    # Every fall ends with the body centred over where the figure stood, inside its room.

    def fall_back(d=1.0, tint_c=None, pre=None):
        seq = [(0, {}), (0.15, {"torso": 15, "head": 15, "hip@t": (-0.04, 0.02), "upperArmR": 60, "upperArmL": 80}),
               (0.55, {"hip": 80, "hip@t": (0.12 * g, lie * 0.8), "upperArmR": 120, "upperArmL": 130, "thighR": 20, "head": 10}),
               (0.7, {"hip": 92, "hip@t": (0.18 * g, lie * 1.02), "upperArmR": 140, "upperArmL": 150, "thighR": 30, "shinR": -20, "head": 5}),
               (d, {"hip": 90, "hip@t": (0.18 * g, lie), "upperArmR": 150, "upperArmL": 160, "thighR": 25, "shinR": -25})]
        a = from_poses(d, seq)
        a.attach("eyes", (0, "eyes"), (0.03, "eyes_wow"), (0.4, "eyes_x"))
        return a

    D["Die"] = fall_back()
    d2 = from_poses(1.0, [(0, {}), (0.2, {"hip@t": (0, -0.1 * g), "thighR": 70, "shinR": -110, "thighL": 50, "shinL": -110, "torso": -20,
                                          "upperArmR": 30, "upperArmL": 30}),
                          (0.6, {"hip": -75, "hip@t": (-0.12 * g, lie), "thighR": 20, "shinR": -30, "torso": -10, "upperArmR": 150, "upperArmL": 160}),
                          (1.0, {"hip": -88, "hip@t": (-0.18 * g, lie), "thighR": 10, "shinR": -20, "upperArmR": 165, "upperArmL": 170})])
    d2.attach("eyes", (0, "eyes"), (0.03, "eyes_wow"), (0.4, "eyes_x"))
    D["Die2"] = d2
    d3 = from_poses(1.2, [(0, {}), (0.15, {"hip@t": (0, -0.06), "thighR": 30, "shinR": -60, "thighL": 30, "shinL": -60}),
                          (0.45, {"hip": 200, "hip@t": (0.1, 0.3 * g), "upperArmR": 90, "upperArmL": 90}),
                          (0.8, {"hip": 268, "hip@t": (-0.18 * g, lie), "upperArmR": 150, "upperArmL": 160}),
                          (0.95, {"hip": 272, "hip@t": (-0.18 * g, lie * 1.05), "upperArmR": 160, "upperArmL": 165}),
                          (1.2, {"hip": 270, "hip@t": (-0.18 * g, lie), "upperArmR": 165, "upperArmL": 170})])
    d3.attach("eyes", (0, "eyes"), (0.03, "eyes_wow"), (0.5, "eyes_x"))
    D["Die3"] = d3
    ice = fall_back(1.2)
    tint(ice, body_slots, [(0, "#ffffffff"), (0.3, "#9fdcffff"), (1.2, "#9fdcffff")])
    D["DieIce"] = ice
    fire = from_poses(1.0, [(0, {}), (0.2, {"hip@t": (0, 0.18 * g), "upperArmR": 150, "upperArmL": 160, "thighR": 30, "shinR": -50}),
                            (0.45, {"hip@t": (0, -0.05), "thighR": 70, "shinR": -110, "thighL": 50, "shinL": -110, "torso": -15}),
                            (1.0, {"hip": -88, "hip@t": (-0.18 * g, lie), "upperArmR": 160, "upperArmL": 170})])
    fire.attach("eyes", (0, "eyes"), (0.02, "eyes_wow"), (0.35, "eyes_x"))
    tint(fire, body_slots, [(0, "#ffffffff"), (0.12, "#5a4a44ff"), (1.0, "#5a4a44ff")])
    D["DieFire"] = fire
    fire2 = fall_back(1.2)
    tint(fire2, body_slots, [(0, "#ffffffff"), (0.2, "#ff9a6aff"), (0.5, "#4a3a34ff"), (1.2, "#4a3a34ff")])
    D["DieFire2"] = fire2
    return D


def hero_misc(body_slots):
    M = {}
    M["Idle"] = idle()
    M["Idle2"] = from_poses(1.6, [(0, {}), (0.4, {"head": 10, "hip@t": (0.015, 0), "upperArmR": -25, "forearmR": 60, "upperArmL": -35, "forearmL": 70}),
                                  (0.8, {"head": -6, "hip@t": (-0.01, 0), "upperArmR": -25, "forearmR": 60, "upperArmL": -35, "forearmL": 70,
                                         "torso@s": (1, 1.03)}),
                                  (1.2, {"head": 8, "hip@t": (0.01, 0), "upperArmR": -25, "forearmR": 60, "upperArmL": -35, "forearmL": 70}),
                                  (1.6, {})], loop=True)
    M["Run"] = run()
    M["RunKiem"] = run(armed=True)
    crouch = {"hip@t": (0, -0.11), "thighR": 70, "shinR": -100, "thighL": 45, "shinL": -95, "torso": -30, "upperArmR": 70, "forearmR": -20}
    M["Pick"] = from_poses(1.0, [(0, {}), (0.25, crouch), (0.5, {"upperArmR": -162, "forearmR": -25, "handR": 20, "hip@t": (0, 0.05), "head": 8}),
                                 (0.8, {"upperArmR": -165, "forearmR": -25, "handR": 20, "head": 5}), (1.0, {})])
    M["Pick"].attach("eyes", (0, "eyes"), (0.45, "eyes_shut"), (0.9, "eyes"))
    M["HitWall"] = from_poses(0.8, [(0, {}), (0.2, {"hip@t": (-0.06, 0), "torso": 12, "upperArmR": -30, "upperArmL": -30}),
                                    (0.4, {"hip@t": (0.14, -0.01), "torso": -25, "upperArmR": 80, "forearmR": -30, "upperArmL": 85,
                                           "forearmL": -30, "thighR": 35, "shinR": -30, "thighL": -25}),
                                    (0.55, {"hip@t": (0.1, -0.01), "torso": -18, "upperArmR": 70, "forearmR": -20, "upperArmL": 75}), (0.8, {})])
    M["Open1"] = from_poses(1.0, [(0, {}), (0.3, {"hip@t": (0, -0.05), "thighR": 30, "shinR": -50, "torso": -20, "upperArmL": 85, "forearmL": -30}),
                                  (0.6, {"hip@t": (0, -0.03), "torso": -10, "upperArmL": 140, "forearmL": -20}),
                                  (0.85, {"upperArmL": 120, "forearmL": -10}), (1.0, {})])
    M["Open2"] = from_poses(1.0, [(0, {}), (0.3, {"hip@t": (0, -0.06), "thighR": 35, "shinR": -60, "torso": -22, "upperArmL": 85, "forearmL": -30,
                                                  "upperArmR": 80, "forearmR": -30}),
                                  (0.6, {"hip@t": (0, -0.02), "torso": -8, "upperArmL": 150, "forearmL": -20, "upperArmR": 150, "forearmR": -20}),
                                  (0.85, {"upperArmL": 130, "upperArmR": 130}), (1.0, {})])
    M["Win"] = from_poses(0.8, [(0, {}), (0.2, {"hip@t": (0, -0.05), "thighR": 30, "shinR": -60, "thighL": 30, "shinL": -60}),
                                (0.4, {"hip@t": (0, 0.2), "upperArmR": -160, "forearmR": -25, "upperArmL": 150, "thighR": 20, "shinR": -40, "head": 8}),
                                (0.6, {"hip@t": (0, 0.02), "upperArmR": -168, "forearmR": -20, "upperArmL": 140}), (0.8, {})], loop=True)
    M["Win"].attach("eyes", (0, "eyes_joy"))
    M["Win2"] = from_poses(1.0, [(0, {"upperArmR": -168, "forearmR": -10}), (0.25, {"upperArmR": -155, "forearmR": -30, "hip@t": (0, 0.05), "head": 6}),
                                 (0.5, {"upperArmR": -168, "forearmR": -10}), (0.75, {"upperArmR": -155, "forearmR": -30, "hip@t": (0, 0.05)}),
                                 (1.0, {"upperArmR": -168, "forearmR": -10})], loop=True)
    M["Win2"].attach("eyes", (0, "eyes_joy"))
    M["Win3"] = from_poses(1.2, [(0, {"hip": 8, "upperArmR": 95, "upperArmL": 40, "thighR": 20}),
                                 (0.3, {"hip@t": (0, 0.05), "upperArmR": 100, "upperArmL": 100}),
                                 (0.6, {"hip": -8, "upperArmR": 40, "upperArmL": 150, "thighL": -20}),
                                 (0.9, {"hip@t": (0, 0.05), "upperArmR": 100, "upperArmL": 100}),
                                 (1.2, {"hip": 8, "upperArmR": 95, "upperArmL": 40, "thighR": 20})], loop=True)
    M["Win3"].attach("eyes", (0, "eyes_joy"))
    M["HitWall"].attach("eyes", (0, "eyes"), (0.38, "eyes_wow"), (0.7, "eyes"))
    M["Open1"].attach("eyes", (0, "eyes"), (0.55, "eyes_wow"), (0.95, "eyes"))
    M["Open2"].attach("eyes", (0, "eyes"), (0.55, "eyes_wow"), (0.95, "eyes"))
    kneel = {"hip@t": (0, -0.14), "thighR": 80, "shinR": -85, "thighL": -20, "shinL": -95, "footL": 30, "torso": -6,
             "upperArmR": 70, "forearmR": -30, "handR": 20}
    M["Sit"] = from_poses(1.2, [(0, kneel), (0.6, dict(kneel, **{"torso@s": (1, 1.03), "head": 4})), (1.2, kneel)], loop=True)
    M["Sit"].attach("weapon", (0, "flower"))
    sit2 = {"hip@t": (0, -0.3), "thighR": 85, "shinR": -40, "thighL": 75, "shinL": -35, "torso": 8, "upperArmR": 60, "forearmR": -10,
            "upperArmL": 40, "handR": 20}
    M["Sit2"] = from_poses(1.4, [(0, sit2), (0.7, dict(sit2, **{"head": -6, "torso@s": (1, 1.03)})), (1.4, sit2)], loop=True)
    M["Sit2"].attach("weapon", (0, "flower"))
    M["GetMedal"] = from_poses(1.0, [(0, {"upperArmR": -168, "forearmR": -20}), (0.25, {"upperArmR": -158, "forearmR": -25, "hip@t": (0, 0.08), "head": 8}),
                                     (0.5, {"upperArmR": -168, "forearmR": -20}), (0.75, {"upperArmR": -158, "forearmR": -25, "hip@t": (0, 0.08)}),
                                     (1.0, {"upperArmR": -168, "forearmR": -20})], loop=True)
    M["GetMedal"].attach("weapon", (0, "medal"))
    M["GetMedal"].attach("eyes", (0, "eyes_joy"))
    fi = from_poses(0.5, [(0, {"hip@s": (0.2, 1.6)}), (0.3, {"hip@s": (1.12, 0.92)}), (0.5, {})])
    M["FadeIn"] = fade(fi, body_slots, 0, 0.3, 0, 1)
    fo = from_poses(0.5, [(0, {}), (0.15, {"hip@s": (1.1, 0.9)}), (0.5, {"hip@s": (0.15, 1.7)})])
    M["FadeOut"] = fade(fo, body_slots, 0.1, 0.5, 1, 0)
    tp = from_poses(0.6, [(0, {}), (0.2, {"hip@s": (1.15, 0.85), "upperArmR": 160, "upperArmL": 160}),
                          (0.6, {"hip@s": (0.05, 1.8), "hip@t": (0, 0.2), "upperArmR": 170, "upperArmL": 170})])
    M["Teleport"] = fade(tp, body_slots, 0.25, 0.6, 1, 0)
    M["PickClaws"] = from_poses(0.8, [(0, {}), (0.3, {"upperArmR": 150, "upperArmL": 150, "forearmR": 30, "forearmL": 30, "hip@t": (0, 0.08), "head": 10}),
                                      (0.55, {"upperArmR": 120, "upperArmL": 120, "forearmR": -20, "forearmL": -20}), (0.8, {})])
    return M


def hero_intro_anims(body_slots):
    M = {"Idle": idle(), "Run": run(armed=True)}
    M["Hurt"] = from_poses(0.6, [(0, {}), (0.1, {"torso": 20, "head": 20, "hip@t": (-0.08, 0.02), "upperArmR": 40, "upperArmL": 70}),
                                 (0.6, {})])
    M["Hurt"].attach("eyes", (0, "eyes_wow"), (0.45, "eyes"))
    M["Attack"] = hero_attacks()["AttackPollaxe"]
    M["Jump"] = from_poses(0.5, [(0, {}), (0.15, {"hip@t": (0, -0.08), "thighR": 60, "shinR": -100, "thighL": 50, "shinL": -100}),
                                 (0.5, {"hip@t": (0, 0.3), "upperArmR": 160, "upperArmL": 150, "thighR": 40, "shinR": -60, "thighL": -20})])
    hang = {"upperArmR": 165, "forearmR": -10, "upperArmL": 170, "forearmL": -10, "thighR": 20, "thighL": -15, "shinL": -30}
    M["Wait"] = from_poses(1.0, [(0, hang), (0.5, dict(hang, thighR=-10, thighL=15, shinR=-30, shinL=0)), (1.0, hang)], loop=True)
    M["Fall"] = from_poses(0.4, [(0, {"upperArmR": 150, "upperArmL": 110, "thighR": 30, "thighL": -20, "hip": 10}),
                                 (0.2, {"upperArmR": 110, "upperArmL": 150, "thighR": -20, "thighL": 30, "hip": -10}),
                                 (0.4, {"upperArmR": 150, "upperArmL": 110, "thighR": 30, "thighL": -20, "hip": 10})], loop=True)
    M["Fall"].attach("eyes", (0, "eyes_wow"))
    sit = {"hip@t": (0, -0.3), "thighR": 85, "shinR": -30, "thighL": 75, "shinL": -25, "torso": 12, "upperArmR": 40, "upperArmL": 30, "head": 10}
    M["FallInLove"] = from_poses(1.2, [(0, {"hip@t": (0, -0.1)}), (0.25, sit), (0.6, dict(sit, head=-10)), (1.2, dict(sit, head=6))])
    M["FallInLove"].attach("eyes", (0, "eyes_shut"))
    return M


def princess_anims(body_slots):
    M = {}
    M["idle"] = idle(1.4, 3)
    M["Idle2"] = from_poses(1.6, [(0, {}), (0.4, {"head": 8, "upperArmR": 20, "forearmR": 60, "upperArmL": -20, "forearmL": 40}),
                                  (0.8, {"head": -4, "upperArmR": 20, "forearmR": 60, "upperArmL": -20, "forearmL": 40, "torso@s": (1, 1.03)}),
                                  (1.2, {"head": 6, "upperArmR": 20, "forearmR": 60}), (1.6, {})], loop=True)
    M["Idle"] = idle(1.4, 3)
    sad = {"hip@t": (0, -0.12), "thighR": 60, "shinR": -110, "thighL": 50, "shinL": -110, "torso": -25, "head": -15,
           "upperArmR": 60, "forearmR": 80, "upperArmL": 50, "forearmL": 80}
    M["die"] = from_poses(1.2, [(0, sad), (0.6, dict(sad, torso=-28, head=-20)), (1.2, sad)], loop=True)
    M["die"].attach("eyes", (0, "eyes_sad"))
    M["win"] = from_poses(0.7, [(0, {}), (0.2, {"hip@t": (0, -0.04), "thighR": 20, "shinR": -40}),
                                (0.45, {"hip@t": (0, 0.16), "upperArmR": 160, "upperArmL": 165, "head": 8}),
                                (0.7, {"upperArmR": 140, "upperArmL": 150})])
    M["win"].attach("eyes", (0, "eyes_joy"))
    M["win 2"] = from_poses(0.8, [(0, {"upperArmR": 140, "upperArmL": 150}), (0.2, {"hip@t": (0, 0.1), "upperArmR": 165, "upperArmL": 170, "head": 6}),
                                  (0.4, {"upperArmR": 140, "upperArmL": 150}), (0.6, {"hip@t": (0, 0.1), "upperArmR": 165, "upperArmL": 170, "head": -6}),
                                  (0.8, {"upperArmR": 140, "upperArmL": 150})], loop=True)
    M["win 2"].attach("eyes", (0, "eyes_joy"))
    give = {"upperArmR": 75, "forearmR": -30, "handR": 20, "torso": -8}
    M["GiveCandy"] = from_poses(1.0, [(0, {}), (0.4, give), (1.0, give)])
    M["GiveCandy"].attach("weapon", (0, "candy"))
    M["GiveCandy2"] = from_poses(1.0, [(0, give), (0.5, dict(give, hip=(0), head=6, **{"hip@t": (0, 0.05)})), (1.0, give)], loop=True)
    M["GiveCandy2"].attach("weapon", (0, "candy"))
    M["GiveCandy2"].attach("eyes", (0, "eyes_shut"))
    M["Talk"] = from_poses(1.0, [(0, {}), (0.25, {"upperArmR": 60, "forearmR": 40, "head": 6}), (0.5, {"upperArmL": 50, "forearmL": 40, "head": -4}),
                                 (0.75, {"upperArmR": 60, "forearmR": 40}), (1.0, {})], loop=True)
    return M


def enemy_attack(style, d=0.8, hit=0.35):
    """Attack motions of humanoid enemies by weapon style."""
    if style == "chop":
        # the club raised over the head, not swung back into the wall behind
        return strike(d, hit, {"upperArmR": 165, "forearmR": -35, "handR": -25, "torso": 12, "hip@t": (-0.03, 0)},
                      {"upperArmR": 50, "forearmR": -40, "handR": -30, "torso": -18, "hip@t": LUNGE, "thighR": 25, "shinR": -25})
    if style == "slash":
        return strike(d, hit, {"upperArmR": -50, "handR": -40, "torso": 14, "hip@t": (-0.03, 0)},
                      {"upperArmR": 130, "forearmR": -10, "torso": -16, "hip@t": LUNGE, "thighR": 25})
    if style == "thrust":
        return strike(d, hit, {"upperArmR": -30, "forearmR": 60, "handR": -30, "hip@t": (-0.05, 0), "torso": 8},
                      {"upperArmR": 72, "forearmR": -40, "handR": -45, "torso": -14, "hip@t": (0.12, -0.02), "thighR": 35, "shinR": -30})
    if style == "throw":
        a = strike(d, hit, {"upperArmR": 200, "forearmR": -30, "torso": 14, "hip@t": (-0.02, 0)},
                   {"upperArmR": 55, "forearmR": -30, "torso": -18, "hip@t": (0.05, -0.01), "thighR": 20})
        a.attach("weapon", (0, "weapon"), (hit + 0.01, None), (d - 0.05, "weapon"))
        return a
    if style == "shoot":
        return strike(1.0, 0.45, {"upperArmR": 60, "forearmR": -25, "upperArmL": 85, "forearmL": -100, "torso": 4},
                      {"upperArmR": 60, "forearmR": -25, "upperArmL": 40, "forearmL": -10, "torso": -6, "hip@t": (-0.02, 0)}, wind_t=0.3)
    if style == "cast":
        return strike(d, hit, {"upperArmR": 200, "forearmR": -30, "upperArmL": 160, "torso": 12, "head": 4, "hip@t": (0, 0.04)},
                      {"upperArmR": 80, "forearmR": -40, "handR": -30, "upperArmL": 60, "forearmL": -30, "torso": -12, "hip@t": (0.05, 0)})
    if style == "hop":
        return strike(d, hit, {"hip@t": (0, 0.2), "upperArmR": 90, "forearmR": -60, "upperArmL": 90, "forearmL": -60, "thighR": 20, "thighL": 20},
                      {"hip@t": (0.12, 0), "upperArmR": 85, "forearmR": -40, "upperArmL": 85, "forearmL": -40, "torso": -12}, wind_t=0.18)
    if style == "maul":
        return strike(d, hit, {"upperArmR": 200, "upperArmL": 150, "forearmR": -30, "forearmL": 20, "torso": 14, "hip@t": (-0.03, 0.03)},
                      {"upperArmR": 30, "upperArmL": 20, "forearmR": -20, "forearmL": -20, "torso": -22, "hip@t": (0.1, -0.03), "thighR": 25})
    # punch
    return strike(d, hit, {"upperArmR": -30, "forearmR": 70, "torso": 8, "hip@t": (-0.03, 0)},
                  {"upperArmR": 72, "forearmR": -40, "handR": -30, "torso": -14, "hip@t": (0.08, -0.01), "thighR": 25})

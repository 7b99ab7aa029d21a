"""Enemies: the humanoid kinds on the shared rig, and the rigs of their own
(wolves, spiders, dragons, the dragon's head, the flame, the ghost, the snake, the Kraken)."""

import math

from rig import Rig, Part, EASE
from poses import from_poses, fade, tint
from svg import dark, light, OUTLINE
import humanoid as H
import humans as HU

SW = H.SW


def names(idle="Idle", attack="Attack", die="Die", run="Run"):
    return dict(idle=idle, attack=attack, die=die, run=run)


HUMANOID_ENEMIES = {
    "EnemyBear": dict(look=dict(face="bear", skin="#9a6336", tunic="#9a6336", torso="fur", belly="#d9a877", pants="#8a5a30",
                                shin="#8a5a30", handc="#8a5a30", claws=True, bare=True, boots="#8a5a30", belt=False, eyes="angry",
                                muzzle="#d9a877", headr=1.05, mouth=None), g=1.2, wf=1.35, limbw=1.35, style="maul"),
    "EnemyBunyip": dict(look=dict(face="bear", skin="#6f8a7a", tunic="#6f8a7a", torso="fur", belly="#a9bfa0", pants="#5a7a6a",
                                  shin="#5a7a6a", handc="#5a7a6a", claws=True, bare=True, belt=False, eyes="glow", eyec="#e8d040",
                                  muzzle="#8fa890", tusks=True, mouth="frown", headr=1.05), g=1.15, wf=1.45, limbw=1.4, style="maul"),
    "EnemyDemon": dict(look=dict(face="demon", skin="#e2483a", tunic="#7a1f2a", torso="tunic", trim="#f5b82e", pants="#3a1a2a",
                                 boots="#2a1a1a", horns="small", eyes="angry", eyec="#2a1010", mouth="grin", blush=False),
                       g=0.95, wf=1.0, style="thrust", weapon=H.w_trident),
    "EnemyGoblin": dict(look=dict(face="goblin", skin="#7bbf4a", tunic="#8a5a30", trim="#c9a070", pants="#5a4a3a", bare=True,
                                  eyes="angry", eyec="#c02020", mouth=None, headr=1.1, headw=1.05), g=0.8, wf=1.0, style="throw",
                        weapon=H.w_bomb),
    "EnemyHorn": dict(look=dict(face="horn", skin="#8a7aa8", tunic="#5a4a3a", torso="fur", belly="#a898c0", pants="#3a2a2a",
                                boots="#2a1a1a", horns="big", hornc="#f4f1e6", eyes="angry", eyec="#ff4a2a", mouth="frown",
                                blush=False), g=1.15, wf=1.3, limbw=1.25, style="throw", weapon=H.w_sling),
    "EnemyJung": dict(look=dict(face="jung", skin="#b8d8c0", tunic="#2f8a6a", torso="robe", trim="#f5b82e", pants="#2f8a6a",
                                boots="#1a1a1a", hat="cap", hatc="#1f3a2a", eyes="glow", eyec="#2a1a1a", mouth=None, blush=False),
                      g=1.0, wf=1.0, style="hop", weapon=H.w_talisman, hop=True),
    "EnemyKappa": dict(look=dict(face="kappa", skin="#6fbf5a", tunic="#6fbf5a", torso="shell", shell="#4f7a3a", belly="#e8d77a",
                                 pants="#6fbf5a", bare=True, belt=False, hat="dish", handc="#6fbf5a", eyes="normal", mouth=None,
                                 blush=False, noear=True), g=0.85, wf=1.1, style="punch"),
    "EnemyMelee": dict(look=dict(face="human", skin="#eab98a", tunic="#8a93a3", torso="armor", trim="#d9453b", pants="#5a5f6a",
                                 boots="#3a3f4a", hat="helmet", hatc="#8a93a3", eyes="angry", mouth="frown", blush=False,
                                 sleeve="#8a93a3"), g=1.05, wf=1.1, style="chop", weapon=H.w_club, sword=True),
    "EnemyPoliceStick": dict(look=dict(face="human", skin="#f6cfa4", tunic="#2a4a8a", trim="#f5b82e", pants="#1f2a4a",
                                       boots="#1a1a1a", hat="police", hatc="#1f2a4a", eyes="angry", mouth="frown", blush=False,
                                       hair="#3a2a1a"), g=1.05, wf=1.05, style="chop", weapon=H.w_baton,
                             names=names("Idle2", "Attack2", "Die2")),
    "EnemyRange": dict(look=dict(face="human", skin="#eab98a", tunic="#4a6a3a", trim="#c9a070", pants="#3a3a2a", boots="#3a2a1a",
                                 hat="hood", hatc="#3a5a2a", cape="#3a5a2a", eyes="angry", mouth=None, blush=False),
                       g=1.0, wf=1.0, style="shoot", weapon=lambda g: H.w_bow(g), bow=True, names=names(attack="AttackArchery")),
    "EnemyUmibozu": dict(look=dict(face="umibozu", skin="#2a3a5a", tunic="#2a3a5a", torso="fur", belly="#3a4f7a", pants="#22304a",
                                   shin="#22304a", handc="#2a3a5a", bare=True, belt=False, eyes="glow", eyec="#ffe27a", eyer=1.5,
                                   mouth="frown", blush=False, noear=True, headr=1.15), g=1.35, wf=1.5, limbw=1.4, style="throw",
                         weapon=lambda g: _waterball(g)),
    "EnemyWendigo": dict(look=dict(face="wendigo", skin="#d8d0c0", tunic="#b8b0a0", torso="fur", belly="#e8e0d0", pants="#a8a090",
                                   shin="#6a5a4a", handc="#d8d0c0", claws=True, bare=True, belt=False, horns="antler",
                                   hornc="#e9e1cf", eyes="glow", eyec="#7a1010", mouth=None, blush=False, noear=True),
                         g=1.3, wf=0.9, arm=1.35, leg=1.1, limbw=0.85, style="maul"),
    "EnemyYeti": dict(look=dict(face="yeti", skin="#f2f4f8", tunic="#f2f4f8", torso="fur", belly="#dfe9f2", pants="#e2e8f0",
                                shin="#e2e8f0", handc="#f2f4f8", bare=True, belt=False, eyes="angry", muzzle="#8fb8d8", mouth=None,
                                headr=1.1), g=1.3, wf=1.45, limbw=1.45, style="maul"),
}


def _waterball(g):
    p = Part(0.06, 0.04, 0.26, 0.26, g)
    p.blob(0.06, 0.04, 0.09, 0.09, "#3f9fe0", SW)
    p.ellipse(0.03, 0.08, 0.03, 0.02, "#ffffff", opacity=0.8)
    return p


def _hop_idle(d=0.8):
    base = {"upperArmR": 78, "forearmR": -30, "upperArmL": 88, "forearmL": -30}
    return from_poses(d, [(0, base), (d * 0.25, dict(base, **{"hip@t": (0, -0.03)})), (d * 0.5, dict(base, **{"hip@t": (0, 0.14)})),
                          (d * 0.75, dict(base, **{"hip@t": (0, 0.0)})), (d, base)], loop=True)


def build_humanoid_enemies(reg, emit):
    body = list(HU.ALL_BODY)
    for kind, kind_def in HUMANOID_ENEMIES.items():
        L = dict(kind_def["look"])
        L.setdefault("limbw", kind_def.get("limbw", 1.0))
        n = kind_def.get("names", names())
        g = kind_def["g"]
        weapons = {}
        extra = {}
        if kind_def.get("sword"):
            weapons = {"Club": (H.w_club, 0), "Sword": (lambda gg: H.w_sword(gg), 0)}
            extra = {"sword": lambda gg: H.w_sword(gg)}
        rig = HU.figure(reg, kind, {"default": L}, "default", g=g, wf=kind_def.get("wf", 1.0), arm=kind_def.get("arm", 1.0),
                        leg=kind_def.get("leg", 1.0), weapons=weapons, extra_weapon_atts=extra, default_weapon=kind_def.get("weapon"))
        if kind_def.get("bow"):
            att = rig.skins["default"]["weapon"]["weapon"]
            att["rotation"] = -90
        A = {}
        if kind_def.get("hop"):
            A[n["idle"]] = _hop_idle()
            A[n["run"]] = _hop_idle(0.5)
        else:
            A[n["idle"]] = HU.idle(1.2, 4)
            A[n["run"]] = HU.run(armed=bool(kind_def.get("weapon")))
        A[n["attack"]] = HU.enemy_attack(kind_def["style"])
        if kind_def.get("sword"):
            sw = HU.enemy_attack("slash", 0.8, 0.35)
            sw.attach("weapon", (0, "sword"))
            A["AttackSword"] = sw
        A[n["die"]] = HU.deaths(body, g)["Die"]
        for k, v in A.items():
            rig.anim(k, v.done())
        rig.mirror()
        emit(reg, rig, {"character": kind, "idle": n["idle"], "attack": n["attack"], "die": n["die"]})


# ---------------------------------------------------------------------------
# Quadrupeds: wolves (and the intro wolf)

def quadruped(reg, name, fur, belly, eye="#ffe27a", ghost=False, anim_names=None):
    g = 1.0
    rig = Rig(name)
    rig.bone("root")
    rig.bone("body", "root", 0, 0.42)
    rig.bone("chest", "body", 0.22, 0.03)
    rig.bone("head", "chest", 0.14, 0.14)
    rig.bone("jaw", "head", 0.1, -0.06)
    rig.bone("tail", "body", -0.28, 0.06)
    for leg, x, parent in (("legFL", 0.06, "chest"), ("legFR", 0.1, "chest"), ("legBL", -0.2, "body"), ("legBR", -0.16, "body")):
        rig.bone(leg, parent, x if parent == "body" else x - 0.14, -0.06)
        rig.bone(leg + "2", leg, 0, -0.18)
    slots = ([("aura", "body")] if ghost else []) + [("tail", "tail"), ("legBL", "legBL"), ("legBL2", "legBL2"), ("legFL", "legFL"), ("legFL2", "legFL2"),
             ("body", "body"), ("legBR", "legBR"), ("legBR2", "legBR2"), ("legFR", "legFR"), ("legFR2", "legFR2"),
             ("jaw", "jaw"), ("head", "head"), ("eyes", "head")]
    for s, b in slots:
        rig.slot(s, b, s, "#ffffffb8" if ghost else None)

    def put(slot, part, att=None):
        path = reg.part("%s/%s" % (name, att or slot), part.s)
        rig.attach("default", slot, att or slot, path, part)

    if ghost:
        # a cold glow around the whole spirit
        p = Part(0.02, 0.06, 1.0, 0.7)
        p.ellipse(0.02, 0.06, 0.48, 0.3, "#bfe4ff", opacity=0.28)
        p.ellipse(0.06, 0.08, 0.38, 0.22, "#e6f7ff", opacity=0.3)
        put("aura", p)
    p = Part(-0.02, 0.02, 0.7, 0.36)
    p.blob(-0.02, 0.02, 0.3, 0.15, fur, SW)
    p.ellipse(0.04, -0.04, 0.18, 0.07, belly)
    if ghost:
        for i in range(3):
            p.path([("M", -0.26 + i * 0.05, -0.06), ("Q", -0.3 + i * 0.05, -0.16, -0.22 + i * 0.06, -0.2)], None, 0.02, light(fur, 0.4))
    for i in range(3):
        p.poly([(-0.2 + i * 0.1, 0.14), (-0.16 + i * 0.1, 0.2), (-0.12 + i * 0.1, 0.14)], dark(fur, 0.2), SW * 0.5)
    put("body", p)
    p = Part(-0.14, 0.06, 0.34, 0.2)
    p.path([("M", 0.0, 0.03), ("Q", -0.14, 0.12, -0.28, 0.1), ("Q", -0.18, 0.02, 0.0, -0.03), ("Z",)], fur, SW)
    p.poly([(-0.28, 0.1), (-0.22, 0.07), (-0.24, 0.11)], belly)
    put("tail", p)
    p = Part(0.08, 0.04, 0.44, 0.36)
    p.poly([(-0.04, 0.08), (0.0, 0.22), (0.06, 0.1)], fur, SW)
    p.poly([(0.06, 0.1), (0.1, 0.22), (0.13, 0.08)], dark(fur, 0.1), SW)
    p.blob(0.04, 0.02, 0.13, 0.11, fur, SW)
    p.path([("M", 0.08, 0.04), ("L", 0.27, 0.0), ("Q", 0.28, -0.05, 0.22, -0.05), ("L", 0.08, -0.06), ("Z",)], light(fur, 0.15), SW)
    p.ellipse(0.26, -0.005, 0.025, 0.02, OUTLINE)
    put("head", p)
    p = Part(0.08, 0.02, 0.3, 0.14)
    p.path([("M", -0.02, 0.0), ("L", 0.14, 0.0), ("Q", 0.14, -0.04, 0.1, -0.04), ("L", -0.02, -0.03), ("Z",)], dark(fur, 0.1), SW * 0.8)
    for x in (0.04, 0.09):
        p.poly([(x, 0.0), (x + 0.015, 0.025), (x + 0.03, 0.0)], "#ffffff", SW * 0.3)
    put("jaw", p)
    for st, att in (("open", "eyes"), ("x", "eyes_x")):
        p = Part(0.08, 0.06, 0.12, 0.1)
        if st == "open" and ghost:
            p.ellipse(0.08, 0.06, 0.034, 0.028, "#6fe0ff", opacity=0.6)
            p.ellipse(0.08, 0.06, 0.024, 0.02, "#ffffff", SW * 0.4)
            p.ellipse(0.087, 0.06, 0.007, 0.016, "#1f5a8a")
        elif st == "open":
            p.ellipse(0.08, 0.06, 0.028, 0.024, eye, SW * 0.5)
            p.circle(0.087, 0.06, 0.011, OUTLINE)
            p.circle(0.082, 0.066, 0.004, "#ffffff")
        else:
            p.line(0.06, 0.04, 0.1, 0.08, OUTLINE, 0.015)
            p.line(0.06, 0.08, 0.1, 0.04, OUTLINE, 0.015)
        put("eyes", p, att)
    for leg in ("legFL", "legFR", "legBL", "legBR"):
        c = dark(fur, 0.15) if leg.endswith("L") else fur
        put(leg, H.p_limb(0.18, 0.08, c, g), leg)
        p = Part(0.02, -0.08, 0.16, 0.24)
        if ghost and leg.startswith("legB"):
            # the spirit's hind quarters trail off into wisps
            p.path([("M", -0.035, 0.0), ("Q", -0.04, -0.1, 0.02, -0.17), ("Q", 0.0, -0.09, 0.035, 0.0), ("Z",)], c, SW * 0.8)
        else:
            p.limb(0, 0, 0, -0.14, 0.065, c, SW)
            p.ellipse(0.02, -0.15, 0.05, 0.03, c, SW * 0.8)
        put(leg + "2", p, leg + "2")
    n = anim_names or names()
    A = {}
    if ghost:
        A[n["idle"]] = from_poses(1.4, [(0, {}), (0.7, {"body@t": (0, 0.06), "body@s": (1.0, 1.03), "head": 5, "tail": 14, "legBL": -12,
                                                       "legBR": -10, "legBL2": -15, "legBR2": -15}), (1.4, {})], loop=True)
    else:
        A[n["idle"]] = from_poses(1.2, [(0, {}), (0.6, {"body@s": (1.0, 1.03), "head": 4, "tail": 10, "chest@t": (0, 0.01)}), (1.2, {})], loop=True)
    gal = lambda s: {"legFL": 40 * s, "legFR": 30 * s, "legBL": -40 * s, "legBR": -30 * s, "legFL2": -20 if s > 0 else -50,
                     "legBL2": -40 if s > 0 else -10, "tail": 15 * s, "head": -5 * s}
    A[n["run"]] = from_poses(0.45, [(0, gal(1)), (0.11, {"body@t": (0, 0.05)}), (0.22, gal(-1)), (0.33, {"body@t": (0, 0.05)}),
                                    (0.45, gal(1))], loop=True)
    # crouch and draw back (anticipation), spring with the jaw wide, bite shut and skid on (follow-through)
    atk = from_poses(0.8, [(0, {}), (0.2, {"body@t": (-0.08, -0.07), "body@s": (1.06, 0.92), "head": 18, "jaw": 0, "legFL": -25, "legBL": 25,
                                          "legFL2": -30, "legBL2": 30, "tail": 25}),
                           (0.35, {"body@t": (0.2, 0.08), "body": -6, "body@s": (1.06, 0.95), "head": -10, "jaw": -38, "legFL": 60, "legFR": 50,
                                   "legBL": -50, "legBR": -40, "tail": -10}),
                           (0.47, {"body@t": (0.24, 0.0), "body": 4, "head": -14, "jaw": 4, "legFL": 20, "legBL": -20, "tail": -18}),
                           (0.62, {"body@t": (0.1, 0.0), "head": -4, "jaw": 0, "tail": 6}), (0.8, {})])
    A[n["attack"]] = atk.attack_events(0.35, 0.8)
    # yelps back, then its legs give way and it slumps onto the floor, head down, tail limp
    slump = {"body@t": (-0.02, -0.27), "body": 4, "legFL": 75, "legFR": 68, "legFL2": -60, "legFR2": -60, "legBL": -70,
             "legBR": -64, "legBL2": 60, "legBR2": 60, "head": -28, "jaw": -8, "tail": -24}
    die = from_poses(1.0, [(0, {}), (0.2, {"body@t": (-0.06, 0.06), "head": 25, "jaw": -20, "tail": 20}),
                           (0.55, dict(slump, **{"body@t": (-0.02, -0.3), "body@s": (1.06, 0.92)})), (0.7, dict(slump, head=-22)),
                           (1.0, slump)])
    die.attach("eyes", (0, "eyes"), (0.2, "eyes_x"))
    A[n["die"]] = die
    if ghost:
        # a spirit does not fall: it shudders, stretches upwards and thins out into the air of its room
        die = from_poses(1.0, [(0, {}), (0.15, {"body@t": (-0.05, 0.02), "head": 25, "body@s": (0.92, 1.08)}),
                               (0.3, {"body@t": (0.03, 0.04), "head": 18, "body@s": (1.06, 0.94)}),
                               (1.0, {"body@t": (0, 0.22), "head": 30, "body@s": (0.82, 1.16), "tail": 30, "legBL": -40, "legBR": -40,
                                      "legFL": -20, "legFR": -20})])
        die.attach("eyes", (0, "eyes"), (0.15, "eyes_x"))
        fade(die, [s for s, _ in slots], 0.3, 1.0, 0.72, 0.0)
        A[n["die"]] = die
    for k, v in A.items():
        rig.anim(k, v.done())
    rig.mirror()
    return rig


# ---------------------------------------------------------------------------
# Spiders

def spider(reg, name, body_c, mark, anim_names):
    rig = Rig(name)
    rig.bone("root")
    rig.bone("body", "root", 0, 0.36)
    rig.bone("abdomen", "body", -0.16, 0.06)
    rig.bone("head", "body", 0.16, 0.0)
    legs = []
    # Two legs reach forward and two backward on each side; the far side is drawn darker behind the body.
    for i in range(4):
        for side in ("B", "F"):
            nm = "leg%d%s" % (i, side)
            front = i < 2
            base = [38, 12, 168, 142][i] + (6 if side == "B" else 0) * (1 if front else -1)
            rig.bone(nm, "body", 0.08 - i * 0.05, 0.02, rot=base)
            rig.bone(nm + "2", nm, 0.22, 0, rot=-100 if front else 100)
            legs.append(nm)
    for nm in legs:
        if nm.endswith("B"):
            rig.slot(nm, nm, nm, None)
            rig.slot(nm + "2", nm + "2", nm + "2", None)
    rig.slot("abdomen", "abdomen", "abdomen")
    rig.slot("body", "body", "body")
    for nm in legs:
        if nm.endswith("F"):
            rig.slot(nm, nm, nm)
            rig.slot(nm + "2", nm + "2", nm + "2")
    # the face in front of the legs, so its eyes and fangs read
    rig.slot("head", "head", "head")
    rig.slot("eyes", "head", "eyes")

    def put(slot, part, att=None):
        rig.attach("default", slot, att or slot, reg.part("%s/%s" % (name, att or slot), part.s), part)

    p = Part(-0.06, 0.02, 0.5, 0.42)
    p.blob(-0.06, 0.02, 0.2, 0.18, body_c, SW)
    p.path([("M", -0.12, 0.1), ("L", -0.04, 0.02), ("L", -0.12, -0.06), ("L", -0.02, -0.02), ("L", 0.02, 0.06), ("Z",)], mark, SW * 0.5)
    put("abdomen", p)
    p = Part(0, 0, 0.26, 0.22)
    p.blob(0, 0, 0.1, 0.085, dark(body_c, 0.1), SW)
    put("body", p)
    # a bigger head with curved fangs and a cluster of bright eyes, readable on the dark body
    p = Part(0.07, -0.01, 0.3, 0.28)
    for dy, k in ((-0.035, 1.0), (0.0, 0.85)):
        p.path([("M", 0.12, dy), ("Q", 0.2, dy - 0.02, 0.18, dy - 0.09 * k), ("Q", 0.15, dy - 0.04, 0.1, dy - 0.02), ("Z",)],
               "#f4f1e6", SW * 0.5)
    p.blob(0.06, 0.0, 0.11, 0.095, body_c, SW)
    p.ellipse(0.04, 0.05, 0.05, 0.025, light(body_c, 0.25))
    put("head", p)
    for st, att in (("open", "eyes"), ("x", "eyes_x")):
        p = Part(0.1, 0.02, 0.16, 0.14)
        for x, y, r in ((0.085, 0.04, 0.03), (0.135, 0.035, 0.026), (0.07, 0.0, 0.016), (0.115, -0.005, 0.015), (0.15, 0.0, 0.013)):
            if st == "open":
                p.circle(x, y, r, "#ffe27a" if mark == "#e8402f" else "#ff5a4a", SW * 0.4)
                p.circle(x + r * 0.2, y - r * 0.1, r * 0.5, OUTLINE)
                p.circle(x - r * 0.15, y + r * 0.35, r * 0.25, "#ffffff")
            else:
                p.line(x - r, y - r, x + r, y + r, "#f4f1e6", 0.014)
                p.line(x - r, y + r, x + r, y - r, "#f4f1e6", 0.014)
        put("eyes", p, att)
    for nm in legs:
        c = dark(body_c, 0.25) if nm.endswith("B") else body_c
        p = Part(0.11, 0, 0.3, 0.1)
        p.limb(0, 0, 0.22, 0, 0.05, c, SW)
        put(nm, p)
        p = Part(0.13, 0, 0.32, 0.1)
        p.limb(0, 0, 0.26, 0, 0.04, c, SW)
        put(nm + "2", p)
    A = {}
    A[anim_names["idle"]] = from_poses(1.0, [(0, {}), (0.5, {"body@t": (0, -0.02), "abdomen": 5, "leg0F": 5, "leg1F": -5, "leg0B": -5}),
                                             (1.0, {})], loop=True)
    walk = lambda s: {l: (12 * s if (int(l[3]) + (l[4] == "F")) % 2 else -12 * s) for l in legs}
    A[anim_names["run"]] = from_poses(0.4, [(0, walk(1)), (0.2, dict(walk(-1), **{"body@t": (0, 0.02)})), (0.4, walk(1))], loop=True)
    atk = from_poses(0.8, [(0, {}), (0.2, {"body@t": (-0.04, 0.08), "leg0F": 50, "leg0B": 50, "leg0F2": 40, "abdomen": -10, "head": 10}),
                           (0.35, {"body@t": (0.16, 0.0), "leg0F": -10, "leg0B": -10, "leg0F2": -20, "head": -10, "abdomen": 12}),
                           (0.5, {"body@t": (0.12, 0.0)}), (0.8, {})])
    A[anim_names["attack"]] = atk.attack_events(0.35, 0.8)
    curl = {l: 40 for l in legs}
    curl.update({l + "2": 50 for l in legs})
    die = from_poses(1.0, [(0, {}), (0.3, dict({"body@t": (0, 0.06)}, **{l: 20 for l in legs})),
                           (0.7, dict(curl, **{"body": 180, "body@t": (0, -0.12)})), (1.0, dict(curl, **{"body": 180, "body@t": (0, -0.16)}))])
    die.attach("eyes", (0, "eyes"), (0.3, "eyes_x"))
    A[anim_names["die"]] = die
    for k, v in A.items():
        rig.anim(k, v.done())
    rig.mirror()
    return rig


# ---------------------------------------------------------------------------
# Dragons (flying), and the intro dragon

def dragon(reg, name, c, belly, wing, an, scale=1.0, wingk=1.0, icy=False, in_room=True):
    rig = Rig(name)
    k = scale
    rig.bone("root")
    # In a room it hovers low enough that its wings clear the power label, its tail curled up
    # behind it so that it stays within its share of the room's width.
    hover = 0.62 if in_room else 0.75
    rig.bone("body", "root", 0, hover * k)
    # in a room the neck rises more steeply, the head held up over the chest
    neck = 55 if in_room else 30
    rig.bone("neck", "body", 0.22 * k, 0.1 * k, rot=neck)
    rig.bone("head", "neck", 0.2 * k, 0, rot=-neck)
    rig.bone("jaw", "head", 0.1 * k, -0.06 * k)
    rig.bone("tail", "body", -0.24 * k, -0.04 * k, rot=120 if in_room else 200)
    rig.bone("tail2", "tail", 0.26 * k, 0, rot=-70 if in_room else -30)
    rig.bone("wingB", "body", 0.0, 0.12 * k, rot=100)
    rig.bone("wingF", "body", 0.06 * k, 0.14 * k, rot=80)
    rig.bone("legB", "body", -0.1 * k, -0.14 * k)
    rig.bone("legF", "body", 0.1 * k, -0.14 * k)
    for s, b in (("wingB", "wingB"), ("tail2", "tail2"), ("tail", "tail"), ("legB", "legB"), ("body", "body"), ("legF", "legF"),
                 ("neck", "neck"), ("jaw", "jaw"), ("head", "head"), ("eyes", "head"), ("wingF", "wingF")):
        rig.slot(s, b, s)

    def put(slot, part, att=None):
        rig.attach("default", slot, att or slot, reg.part("%s/%s" % (name, att or slot), part.s), part)

    g = k
    spike = belly if not icy else "#ffffff"
    # body: a round chest, plated belly and a ridge of spikes
    p = Part(0, 0.02, 0.74, 0.56, g)
    for i in range(5):
        x = -0.22 + i * 0.1
        p.poly([(x - 0.04, 0.14 + 0.02 * (i % 2)), (x + 0.01, 0.26 - 0.01 * abs(i - 2)), (x + 0.05, 0.14)], spike, SW * 0.6)
    p.blob(0, 0, 0.31, 0.2, c, SW)
    p.ellipse(0.05, -0.07, 0.22, 0.1, belly, SW * 0.5)
    for x in (-0.08, 0.0, 0.08, 0.16):
        p.path([("M", x, -0.15), ("Q", x + 0.02, -0.07, x, 0.0)], None, 0.012, dark(belly, 0.25))
    put("body", p)
    p = Part(0.1, 0, 0.38, 0.26, g)
    p.limb(0, 0, 0.2, 0, 0.17, c, SW)
    p.path([("M", 0.02, -0.05), ("Q", 0.1, -0.075, 0.2, -0.05)], None, 0.03, belly)
    put("neck", p)
    # head: skull, long snout, horns swept back, a heavy brow
    p = Part(0.12, 0.06, 0.56, 0.46, g)
    p.path([("M", -0.02, 0.1), ("Q", -0.16, 0.2, -0.2, 0.3), ("Q", -0.08, 0.22, 0.04, 0.13), ("Z",)], "#f4f1e6", SW)
    p.path([("M", 0.03, 0.12), ("Q", -0.05, 0.26, -0.08, 0.33), ("Q", 0.04, 0.24, 0.1, 0.12), ("Z",)], light("#f4f1e6", 0.2), SW)
    p.blob(0.05, 0.03, 0.14, 0.12, c, SW)
    p.path([("M", 0.08, 0.09), ("Q", 0.2, 0.09, 0.34, 0.04), ("Q", 0.37, 0.0, 0.34, -0.04), ("L", 0.08, -0.05), ("Z",)], c, SW)
    p.ellipse(0.31, 0.03, 0.018, 0.012, OUTLINE)
    p.path([("M", 0.1, 0.1), ("Q", 0.16, 0.14, 0.22, 0.08)], None, 0.022, dark(c, 0.25))
    put("head", p)
    p = Part(0.14, -0.03, 0.38, 0.18, g)
    p.path([("M", -0.02, 0.01), ("L", 0.26, -0.0), ("Q", 0.26, -0.06, 0.2, -0.07), ("L", -0.02, -0.05), ("Z",)], light(c, 0.1), SW * 0.8)
    p.path([("M", 0.0, -0.02), ("L", 0.22, -0.03)], None, 0.02, belly)
    for x in (0.04, 0.1, 0.16, 0.21):
        p.poly([(x, 0.005), (x + 0.016, 0.04), (x + 0.03, 0.005)], "#ffffff", SW * 0.35)
    put("jaw", p)
    for st, att in (("open", "eyes"), ("x", "eyes_x")):
        p = Part(0.1, 0.06, 0.16, 0.14, g)
        if st == "open":
            p.ellipse(0.1, 0.055, 0.042, 0.036, "#ffe27a", SW * 0.6)
            p.ellipse(0.108, 0.055, 0.011, 0.03, OUTLINE)
            p.circle(0.095, 0.07, 0.008, "#ffffff")
            p.line(0.06, 0.1, 0.15, 0.085, dark(c, 0.4), 0.022)
        else:
            p.line(0.075, 0.03, 0.125, 0.08, OUTLINE, 0.018)
            p.line(0.075, 0.08, 0.125, 0.03, OUTLINE, 0.018)
        put("eyes", p, att)
    for t, length, w0, w1 in (("tail", 0.28, 0.16, 0.11), ("tail2", 0.32, 0.11, 0.05)):
        p = Part(length / 2 + 0.03, 0, length + 0.2, 0.26, g)
        p.poly([(0, w0 / 2 + SW / 2), (length, w1 / 2 + SW / 2), (length, -w1 / 2 - SW / 2), (0, -w0 / 2 - SW / 2)], OUTLINE)
        p.poly([(0, w0 / 2), (length, w1 / 2), (length, -w1 / 2), (0, -w0 / 2)], dark(c, 0.15))
        p.poly([(0, w0 / 2), (length, w1 / 2), (length, 0), (0, 0)], c)
        p.circle(0, 0, w0 / 2, c)
        if t == "tail2":
            p.path([("M", length - 0.03, 0.0), ("Q", length + 0.05, 0.1, length + 0.12, 0.0), ("Q", length + 0.05, -0.1, length - 0.03, 0.0), ("Z",)],
                   spike, SW * 0.7)
        else:
            p.circle(length, 0, w1 / 2, c)
        put(t, p)
    for wname in ("wingB", "wingF"):
        wc = dark(wing, 0.2) if wname == "wingB" else wing
        L = 0.62 * wingk
        p = Part(L / 2, -0.04 * wingk, L + 0.14, 0.62 * wingk, g)
        # a bat wing: an arm along the top, three fingers, the membrane scalloped between them
        tips = [(L, 0.04), (L * 0.78, -0.22 * wingk), (L * 0.5, -0.28 * wingk), (L * 0.22, -0.2 * wingk)]
        cmds = [("M", 0, 0.03), ("L", L * 0.55, 0.1), ("L", tips[0][0], tips[0][1])]
        for a, b in zip(tips, tips[1:]):
            mx, my = (a[0] + b[0]) / 2, (a[1] + b[1]) / 2
            cmds.append(("Q", mx - 0.02, my + 0.08 * wingk, b[0], b[1]))
        cmds += [("Q", L * 0.08, -0.1 * wingk, 0, -0.06), ("Z",)]
        p.path(cmds, wc, SW)
        for tx, ty in tips[1:]:
            p.line(L * 0.55, 0.1, tx, ty, dark(wc, 0.25), 0.016)
        p.path([("M", 0, 0.03), ("L", L * 0.55, 0.1), ("L", L, 0.04)], None, 0.045, OUTLINE)
        p.path([("M", 0, 0.03), ("L", L * 0.55, 0.1), ("L", L, 0.04)], None, 0.026, dark(c, 0.05))
        p.poly([(L * 0.55 - 0.02, 0.1), (L * 0.55 + 0.02, 0.18), (L * 0.55 + 0.04, 0.09)], "#f4f1e6", SW * 0.5)
        if icy:
            for x in (0.3, 0.6, 0.9):
                p.poly([(L * x - 0.02, 0.05), (L * x, -0.06), (L * x + 0.02, 0.05)], "#e6f7ff", SW * 0.4)
        put(wname, p)
    for leg in ("legB", "legF"):
        p = Part(0.02, -0.09, 0.2, 0.26, g)
        lc = dark(c, 0.1) if leg == "legB" else c
        p.limb(0, 0, 0.02, -0.14, 0.1, lc, SW)
        p.ellipse(0.05, -0.16, 0.065, 0.035, lc, SW * 0.8)
        for x in (0.07, 0.1):
            p.poly([(x, -0.17), (x + 0.035, -0.19), (x, -0.14)], "#f4f1e6", SW * 0.4)
        put(leg, p)
    flap = lambda up: {"wingB": 40 if up else -45, "wingF": 45 if up else -50, "body@t": (0, -0.03 if up else 0.04),
                       "tail": 8 if up else -8, "tail2": 10 if up else -10, "neck": -4 if up else 4}
    A = {}
    idle = from_poses(0.9, [(0, flap(True)), (0.45, flap(False)), (0.9, flap(True))], loop=True)
    A[an["idle"]] = idle
    A[an["run"]] = from_poses(0.5, [(0, dict(flap(True), body=-10)), (0.25, dict(flap(False), body=-10)), (0.5, dict(flap(True), body=-10))], loop=True)
    rear = dict(flap(True), neck=38, head=22, jaw=4, tail=18, **{"body@t": (-0.08, 0.06), "body@s": (0.94, 1.06)})
    snap = dict(flap(False), neck=-28, head=-16, jaw=-38, tail=-10, **{"body@t": (0.14, -0.03), "body@s": (1.06, 0.95)})
    over = dict(flap(False), neck=-36, head=-22, jaw=-30, tail=-16, **{"body@t": (0.17, -0.04)})
    atk = from_poses(0.9, [(0, flap(True)), (0.24, rear), (0.38, snap), (0.5, over), (0.68, dict(flap(True), neck=6, jaw=-6)),
                           (0.9, flap(True))])
    A[an["attack"]] = atk.attack_events(0.38, 0.9)
    # Hit: recoils with wings flung up, then drops onto the floor of its room and lies on its belly,
    # wings folded, neck and tail limp (the figure never turns over or leaves its room).
    fall = hover - 0.28  # from its hover onto the floor
    down = {"body": -4, "body@t": (-0.02, -fall * k), "wingB": 52, "wingF": 48, "neck": -30, "head": -8, "jaw": -14,
            "tail": 22, "tail2": 14, "legF": 70, "legB": 70}
    die = from_poses(1.2, [(0, flap(True)), (0.2, dict(flap(True), neck=45, head=28, jaw=-24, wingB=70, wingF=75, **{"body@t": (-0.06, 0.08)})),
                           (0.62, dict(down, **{"body@t": (-0.03, -(fall + 0.03) * k), "body@s": (1.08, 0.9)})),
                           (0.8, dict(down, neck=-24, **{"body@t": (-0.02, -(fall - 0.02) * k)})), (1.2, down)])
    die.attach("eyes", (0, "eyes"), (0.22, "eyes_x"))
    A[an["die"]] = die
    for kk, v in A.items():
        rig.anim(kk, v.done())
    return rig


# ---------------------------------------------------------------------------
# The dragon's head in a window

def dragon_head(reg):
    name = "EnemyDragonHead"
    rig = Rig(name)
    c, belly = "#c0392b", "#ffb347"
    rig.bone("root")
    rig.bone("neck", "root", 0, 0.6)
    rig.bone("head", "neck", 0.2, 0.9)
    rig.bone("jaw", "head", 0.3, -0.25)
    for s, b in (("neck", "neck"), ("jaw", "jaw"), ("head", "head"), ("eyes", "head")):
        rig.slot(s, b, s)

    def put(slot, part, att=None):
        rig.attach("default", slot, att or slot, reg.part("%s/%s" % (name, att or slot), part.s), part)

    p = Part(0, 0.45, 1.0, 1.3)
    p.path([("M", -0.4, -0.2), ("Q", -0.45, 0.6, -0.1, 1.1), ("L", 0.45, 1.0), ("Q", 0.3, 0.4, 0.4, -0.2), ("Z",)], c, SW * 2)
    for i in range(5):
        p.ellipse(0.05, 0.0 + i * 0.2, 0.25, 0.07, belly, SW)
    put("neck", p)
    p = Part(0.35, 0.05, 1.6, 1.1)
    for sx in (-0.3, 0.0):
        p.path([("M", sx, 0.3), ("Q", sx - 0.3, 0.5, sx - 0.45, 0.55), ("Q", sx - 0.2, 0.3, sx + 0.05, 0.2), ("Z",)], "#f4f1e6", SW * 2)
    p.blob(0.0, 0.05, 0.45, 0.35, c, SW * 2)
    p.path([("M", 0.2, 0.2), ("L", 1.0, 0.0), ("Q", 1.08, -0.12, 0.95, -0.18), ("L", 0.2, -0.2), ("Z",)], c, SW * 2)
    p.circle(0.95, -0.04, 0.04, OUTLINE)
    for i in range(4):
        p.poly([(-0.3 + i * 0.15, 0.36), (-0.25 + i * 0.15, 0.5), (-0.2 + i * 0.15, 0.34)], belly, SW)
    put("head", p)
    p = Part(0.35, -0.05, 0.9, 0.34)
    p.path([("M", -0.05, 0.05), ("L", 0.72, 0.05), ("Q", 0.75, -0.1, 0.6, -0.12), ("L", -0.05, -0.15), ("Z",)], dark(c, 0.1), SW * 2)
    for x in (0.1, 0.25, 0.4, 0.55):
        p.poly([(x, 0.04), (x + 0.04, 0.12), (x + 0.08, 0.04)], "#ffffff", SW * 0.7)
    put("jaw", p)
    for st, att in (("open", "eyes"), ("x", "eyes_x")):
        p = Part(0.2, 0.2, 0.3, 0.24)
        if st == "open":
            p.ellipse(0.2, 0.2, 0.1, 0.08, "#ffe27a", SW)
            p.ellipse(0.22, 0.2, 0.025, 0.07, OUTLINE)
            p.line(0.08, 0.3, 0.3, 0.26, OUTLINE, 0.04)
        else:
            p.line(0.12, 0.12, 0.28, 0.28, OUTLINE, 0.04)
            p.line(0.12, 0.28, 0.28, 0.12, OUTLINE, 0.04)
        put("eyes", p, att)
    A = {}
    A["Idle"] = from_poses(1.6, [(0, {}), (0.8, {"head": 4, "neck@s": (1.0, 1.02), "jaw": -4}), (1.6, {})], loop=True)
    A["Run"] = from_poses(0.6, [(0, {}), (0.3, {"head": 6, "neck": -3}), (0.6, {})], loop=True)
    atk = from_poses(1.0, [(0, {}), (0.3, {"head": 20, "neck": 8, "jaw": 0}), (0.45, {"head": -12, "neck": -6, "jaw": -35, "head@t": (0.15, 0)}),
                           (0.8, {"head": -10, "jaw": -30, "head@t": (0.12, 0)}), (1.0, {})])
    A["Attack"] = atk.attack_events(0.45, 1.0)
    # rears back, then slumps over the sill of its window, jaw hanging
    die = from_poses(1.2, [(0, {}), (0.25, {"head": 30, "neck": 10, "jaw": -24}),
                           (0.7, {"neck": -22, "head": -34, "jaw": -34, "neck@t": (0.02, -0.26)}),
                           (0.85, {"neck": -18, "head": -30, "jaw": -30, "neck@t": (0.02, -0.22)}),
                           (1.2, {"neck": -20, "head": -32, "jaw": -32, "neck@t": (0.02, -0.24)})])
    die.attach("eyes", (0, "eyes"), (0.3, "eyes_x"))
    A["Die"] = die
    die2 = from_poses(1.0, [(0, {}), (0.2, {"head": 25, "jaw": -25}), (0.6, {"head": -20, "neck": -10, "jaw": -15}), (1.0, {"head": -25, "neck": -12, "jaw": -20})])
    die2.attach("eyes", (0, "eyes"), (0.2, "eyes_x"))
    A["Die2"] = die2
    for kk, v in A.items():
        rig.anim(kk, v.done())
    rig.mirror()
    return rig


# ---------------------------------------------------------------------------
# The living flame and the ghost

def blob_creature(reg, name, kind):
    rig = Rig(name)
    rig.bone("root")
    rig.bone("body", "root", 0, 0.1)
    rig.bone("top", "body", 0, 0.4)
    rig.bone("armL", "body", -0.2, 0.3)
    rig.bone("armR", "body", 0.2, 0.3)
    rig.bone("face", "body", 0.06, 0.35)
    ghost = kind == "ghost"
    col = "#ffffffb4" if ghost else None
    for s, b in (("armL", "armL"), ("body", "body"), ("top", "top"), ("face", "face"), ("armR", "armR")):
        rig.slot(s, b, s, col)

    def put(slot, part, att=None):
        rig.attach("default", slot, att or slot, reg.part("%s/%s" % (name, att or slot), part.s), part)

    if ghost:
        c = "#eef2ff"
        p = Part(0, 0.3, 0.7, 0.8)
        p.path([("M", -0.26, 0.0), ("L", -0.24, 0.4), ("Q", -0.24, 0.66, 0.0, 0.66), ("Q", 0.24, 0.66, 0.26, 0.4), ("L", 0.28, 0.0),
                ("Q", 0.2, -0.1, 0.14, 0.0), ("Q", 0.07, -0.1, 0.0, 0.0), ("Q", -0.07, -0.1, -0.14, 0.0), ("Q", -0.2, -0.1, -0.26, 0.0), ("Z",)],
               c, SW)
        p.ellipse(-0.08, 0.25, 0.1, 0.25, "#d8e0f8")
        put("body", p)
        p = Part(0, 0, 0.1, 0.1)
        put("top", p)
        for arm, sx in (("armL", -1), ("armR", 1)):
            p = Part(sx * 0.06, -0.02, 0.24, 0.2)
            p.path([("M", 0, 0.04), ("Q", sx * 0.14, 0.05, sx * 0.15, -0.06), ("Q", sx * 0.08, -0.02, 0, -0.04), ("Z",)], c, SW)
            put(arm, p)
        for st, att in (("open", "face"), ("x", "face_x")):
            p = Part(0.04, 0.0, 0.3, 0.26)
            if st == "open":
                # big hollow eyes with a glint and a wailing mouth: a face that reads through the veil
                for x in (-0.03, 0.1):
                    p.ellipse(x, 0.03, 0.04, 0.06, "#2a2a4a")
                    p.circle(x + 0.012, 0.055, 0.014, "#ffffff")
                    p.line(x - 0.04, 0.11, x + 0.03, 0.1, "#2a2a4a", 0.016)
                p.ellipse(0.04, -0.075, 0.04, 0.05, "#2a2a4a")
                p.ellipse(0.04, -0.095, 0.022, 0.02, "#7a5aa0")
                p.ellipse(-0.07, -0.03, 0.025, 0.014, "#b8c8ff", opacity=0.8)
            else:
                for x in (-0.03, 0.1):
                    p.line(x - 0.025, 0.0, x + 0.025, 0.06, OUTLINE, 0.02)
                    p.line(x - 0.025, 0.06, x + 0.025, 0.0, OUTLINE, 0.02)
            put("face", p, att)
        an = names()
    else:
        p = Part(0, 0.28, 0.7, 0.8)
        p.path([("M", 0, 0.66), ("Q", 0.12, 0.5, 0.22, 0.42), ("Q", 0.34, 0.2, 0.24, 0.04), ("Q", 0.12, -0.08, 0, -0.08),
                ("Q", -0.12, -0.08, -0.24, 0.04), ("Q", -0.34, 0.2, -0.22, 0.42), ("Q", -0.12, 0.5, 0, 0.66), ("Z",)], "#ff7a2a", SW)
        p.path([("M", 0, 0.45), ("Q", 0.14, 0.3, 0.16, 0.12), ("Q", 0.1, -0.03, 0, -0.03), ("Q", -0.1, -0.03, -0.16, 0.12),
                ("Q", -0.14, 0.3, 0, 0.45), ("Z",)], "#ffd36a")
        put("body", p)
        p = Part(0, 0.1, 0.3, 0.34)
        p.path([("M", 0.02, 0.26), ("Q", 0.12, 0.1, 0.08, 0.0), ("Q", 0.0, -0.06, -0.08, 0.0), ("Q", -0.1, 0.12, 0.02, 0.26), ("Z",)], "#ff7a2a", SW)
        p.path([("M", 0.0, 0.16), ("Q", 0.05, 0.06, 0.03, 0.01), ("Q", -0.01, -0.02, -0.04, 0.01), ("Z",)], "#ffd36a")
        put("top", p)
        for arm, sx in (("armL", -1), ("armR", 1)):
            p = Part(sx * 0.06, 0.0, 0.22, 0.22)
            p.path([("M", 0, 0.05), ("Q", sx * 0.16, 0.1, sx * 0.14, -0.06), ("Q", sx * 0.06, 0.0, 0, -0.04), ("Z",)], "#ff9a3a", SW)
            put(arm, p)
        for st, att in (("open", "face"), ("x", "face_x")):
            p = Part(0.04, 0.0, 0.3, 0.24)
            if st == "open":
                for x in (-0.02, 0.1):
                    p.ellipse(x, 0.03, 0.026, 0.042, OUTLINE)
                    p.circle(x + 0.008, 0.045, 0.01, "#ffffff")
                p.path([("M", 0.0, -0.05), ("Q", 0.05, -0.09, 0.1, -0.05)], None, 0.02, OUTLINE)
                p.line(-0.06, 0.09, 0.02, 0.07, OUTLINE, 0.018)
                p.line(0.14, 0.09, 0.06, 0.07, OUTLINE, 0.018)
            else:
                for x in (-0.02, 0.1):
                    p.line(x - 0.025, 0.0, x + 0.025, 0.06, OUTLINE, 0.02)
                    p.line(x - 0.025, 0.06, x + 0.025, 0.0, OUTLINE, 0.02)
            put("face", p, att)
        an = names("Idle2", "Attack2", "Die2")
    A = {}
    bob = 0.06 if ghost else 0.02
    A[an["idle"]] = from_poses(1.2, [(0, {}), (0.3, {"top": 10, "body@s": (1.04, 0.97)}), (0.6, {"body@t": (0, bob), "top": -6, "armL": 10, "armR": -10}),
                                     (0.9, {"top": 8, "body@s": (0.97, 1.04)}), (1.2, {})], loop=True)
    if not ghost:
        A[an["run"]] = from_poses(0.5, [(0, {"body": -8}), (0.25, {"body": -8, "body@t": (0, 0.05), "top": -15}), (0.5, {"body": -8})], loop=True)
    atk = from_poses(0.8, [(0, {}), (0.2, {"body@s": (0.9, 1.12), "body@t": (-0.04, 0), "armR": 60, "armL": 40}),
                           (0.35, {"body@s": (1.15, 0.9), "body@t": (0.14, 0), "armR": -50, "armL": -30, "top": -20}),
                           (0.55, {"body@t": (0.1, 0)}), (0.8, {})])
    A[an["attack"]] = atk.attack_events(0.35, 0.8)
    die = from_poses(1.0, [(0, {}), (0.2, {"body@s": (1.2, 0.85)}), (0.7, {"body@s": (0.4, 0.3), "body@t": (0, -0.05)}), (1.0, {"body@s": (0.25, 0.15), "body@t": (0, -0.07)})])
    die.attach("face", (0, "face"), (0.2, "face_x"))
    fade(die, ["armL", "body", "top", "face", "armR"], 0.4, 1.0, 0.7 if ghost else 1.0, 0.0)
    A[an["die"]] = die
    for kk, v in A.items():
        rig.anim(kk, v.done())
    rig.mirror()
    return rig


# ---------------------------------------------------------------------------
# The snake

def snake(reg):
    name = "EnemyPoisonSnake"
    rig = Rig(name)
    c, belly = "#5fb04a", "#f5d36a"
    rig.bone("root")
    rig.bone("tail", "root", -0.3, 0.08)
    rig.bone("body", "tail", 0.24, 0)
    rig.bone("neck", "body", 0.12, 0.05, rot=70)
    rig.bone("neck2", "neck", 0.22, 0, rot=-30)
    rig.bone("head", "neck2", 0.2, 0, rot=-40)
    rig.bone("jaw", "head", 0.04, -0.04)
    for s, b in (("tail", "tail"), ("body", "body"), ("neck", "neck"), ("hood", "neck2"), ("neck2", "neck2"), ("jaw", "jaw"),
                 ("head", "head"), ("eyes", "head")):
        rig.slot(s, b, s)

    def put(slot, part, att=None):
        rig.attach("default", slot, att or slot, reg.part("%s/%s" % (name, att or slot), part.s), part)

    band = "#ffe27a"
    for s_, L, w in (("tail", 0.26, 0.1), ("body", 0.16, 0.15), ("neck", 0.24, 0.14), ("neck2", 0.22, 0.125)):
        p = Part(L / 2 - (0.08 if s_ == "tail" else 0), 0.02 if s_ == "tail" else 0, L + 0.34 if s_ == "tail" else L + 0.16,
                 0.3 if s_ == "tail" else 0.24)
        if s_ == "tail":
            # the coil the cobra rises from, with the tip of its tail curling out of it
            p.path([("M", -0.02, 0.0), ("Q", -0.2, 0.02, -0.22, -0.04)], None, 0.06 + SW, OUTLINE)
            p.path([("M", -0.02, 0.0), ("Q", -0.2, 0.02, -0.22, -0.04)], None, 0.06, c)
            p.blob(0.08, -0.01, 0.2, 0.075, dark(c, 0.08), SW)
            p.path([("M", -0.08, 0.02), ("Q", 0.08, 0.08, 0.24, 0.02)], None, 0.02, dark(c, 0.3))
        p.limb(0, 0, L, 0, w, c, SW)
        if s_ != "tail":
            p.line(0.02, -w * 0.25, L - 0.02, -w * 0.25, belly, w * 0.3)
        for k in range(2):
            x = L * (0.3 + 0.4 * k)
            p.line(x, w * 0.42, x + 0.015, -w * 0.1, band, w * 0.22)
        put(s_, p)
    # the hood: wide, with the spectacle mark of a cobra
    p = Part(0.1, 0, 0.46, 0.5)
    p.path([("M", -0.01, 0.0), ("Q", 0.06, 0.26, 0.2, 0.2), ("Q", 0.3, 0.0, 0.2, -0.2), ("Q", 0.06, -0.26, -0.01, 0.0), ("Z",)], "#3f8a30", SW)
    p.path([("M", 0.03, 0.0), ("Q", 0.08, 0.17, 0.18, 0.14), ("Q", 0.24, 0.0, 0.18, -0.14), ("Q", 0.08, -0.17, 0.03, 0.0), ("Z",)], c)
    p.ellipse(0.15, 0.0, 0.05, 0.1, belly)
    for dy in (0.07, -0.07):
        p.circle(0.1, dy, 0.03, band, SW * 0.4)
        p.circle(0.1, dy, 0.012, OUTLINE)
    put("hood", p)
    p = Part(0.1, 0.0, 0.34, 0.24)
    p.blob(0.07, 0.0, 0.12, 0.085, c, SW)
    p.path([("M", 0.12, 0.04), ("L", 0.25, 0.0), ("Q", 0.24, -0.04, 0.12, -0.04), ("Z",)], c, SW * 0.6)
    p.ellipse(0.22, 0.012, 0.01, 0.008, OUTLINE)
    p.path([("M", 0.0, 0.06), ("Q", 0.08, 0.1, 0.16, 0.05)], None, 0.018, dark(c, 0.3))
    put("head", p)
    p = Part(0.1, -0.03, 0.32, 0.14)
    p.path([("M", 0.0, 0.0), ("L", 0.2, -0.012), ("Q", 0.16, -0.05, 0.02, -0.045), ("Z",)], dark(c, 0.1), SW * 0.7)
    for x in (0.15, 0.18):
        p.poly([(x, -0.01), (x + 0.008, 0.02), (x + 0.016, -0.01)], "#ffffff", SW * 0.3)
    p.path([("M", 0.16, -0.02), ("L", 0.26, -0.03), ("L", 0.29, -0.01), ("M", 0.26, -0.03), ("L", 0.29, -0.055)], None, 0.012, "#e8402f")
    put("jaw", p)
    for st, att in (("open", "eyes"), ("x", "eyes_x")):
        p = Part(0.1, 0.03, 0.12, 0.1)
        if st == "open":
            p.ellipse(0.1, 0.03, 0.03, 0.026, "#ffe27a", SW * 0.45)
            p.ellipse(0.106, 0.03, 0.008, 0.021, OUTLINE)
            p.circle(0.094, 0.04, 0.006, "#ffffff")
            p.line(0.07, 0.065, 0.13, 0.05, dark(c, 0.4), 0.016)
        else:
            p.line(0.08, 0.01, 0.12, 0.05, OUTLINE, 0.014)
            p.line(0.08, 0.05, 0.12, 0.01, OUTLINE, 0.014)
        put("eyes", p, att)
    A = {}
    A["Idle"] = from_poses(1.2, [(0, {}), (0.6, {"neck": -6, "neck2": 8, "head": -4, "tail": 5}), (1.2, {})], loop=True)
    A["Run"] = from_poses(0.5, [(0, {"tail": 10, "body": -10, "neck": 6}), (0.25, {"tail": -10, "body": 10, "neck": -6}), (0.5, {"tail": 10, "body": -10, "neck": 6})], loop=True)
    # rears back with the hood flared (anticipation), strikes low and far, overshoots, and coils back up
    atk = from_poses(0.8, [(0, {}), (0.2, {"neck": 24, "neck2": 22, "head": 12, "jaw": 0, "neck2@s": (1.0, 1.15), "body@t": (-0.04, 0)}),
                           (0.35, {"neck": -38, "neck2": -10, "head": 25, "jaw": -34, "body@t": (0.1, 0), "neck2@s": (1.0, 1.0)}),
                           (0.47, {"neck": -46, "neck2": -14, "head": 30, "jaw": -8, "body@t": (0.13, 0)}),
                           (0.62, {"neck": -10, "neck2": 4, "head": 6, "body@t": (0.04, 0)}), (0.8, {})])
    A["Attack"] = atk.attack_events(0.35, 0.8)
    # hit: it rears up stiff, then sways and sinks onto its coil, the head on the floor beside it
    die = from_poses(1.0, [(0, {}), (0.2, {"neck": 22, "neck2": 24, "head": -10, "jaw": -24}),
                           (0.55, {"neck": -50, "neck2": 10, "head": 30, "jaw": -16, "neck2@s": (1.0, 0.8)}),
                           (0.7, {"neck": -56, "neck2": 14, "head": 32, "jaw": -14, "neck2@s": (1.0, 0.8)}),
                           (1.0, {"neck": -58, "neck2": 16, "head": 34, "jaw": -20, "neck2@s": (1.0, 0.8), "tail": -8})])
    die.attach("eyes", (0, "eyes"), (0.3, "eyes_x"))
    A["Die"] = die
    for kk, v in A.items():
        rig.anim(kk, v.done())
    rig.mirror()
    return rig


# ---------------------------------------------------------------------------
# The Kraken: body, arms at different poses, the plain Kraken and its tentacles

KRAKEN = "#8a4fb0"
SUCKER = "#f2b8e0"


def tentacle(reg, name, segs=5, length=0.32, width=0.2, curl=18, base_rot=90, head=False, scale=1.0, with_die_sink=True):
    rig = Rig(name)
    rig.bone("root")
    prev = "root"
    for i in range(segs):
        bname = "seg%d" % i
        rig.bone(bname, prev, 0 if i == 0 else length * scale * (1 - 0.1 * (i - 1)), 0, rot=base_rot if i == 0 else curl)
        prev = bname
    if head:
        rig.bone("head", prev, length * 0.8 * scale, 0, rot=-base_rot - curl * (segs - 1))
    for i in range(segs):
        rig.slot("seg%d" % i, "seg%d" % i, "seg%d" % i)
    if head:
        rig.slot("head", "head", "head")
        rig.slot("eyes", "head", "eyes")
    for i in range(segs):
        # thick, tapering arms: each piece runs from its own width to the next one's, suckers underneath
        L = length * (1 - 0.1 * i)
        w = width * 1.32 * (1 - 0.14 * i)
        w2 = width * 1.32 * (1 - 0.14 * (i + 1)) if i < segs - 1 else w * 0.55
        p = Part(L / 2 + 0.02, 0, L + w + 0.14, w + 0.12, scale)
        h0, h1 = w / 2, w2 / 2
        p.poly([(0, h0 + SW / 2), (L, h1 + SW / 2), (L, -h1 - SW / 2), (0, -h0 - SW / 2)], OUTLINE)
        p.circle(0, 0, h0 + SW / 2, OUTLINE)
        p.circle(L, 0, h1 + SW / 2, OUTLINE)
        p.poly([(0, h0), (L, h1), (L, -h1), (0, -h0)], dark(KRAKEN, 0.18))
        p.circle(0, 0, h0, dark(KRAKEN, 0.18))
        p.circle(L, 0, h1, dark(KRAKEN, 0.18))
        p.poly([(0, h0), (L, h1), (L, -h1 * 0.1), (0, -h0 * 0.1)], KRAKEN)
        p.circle(0, h0 * 0.45, h0 * 0.55, KRAKEN)
        p.line(0, h0 * 0.55, L, h1 * 0.55, light(KRAKEN, 0.25), w * 0.12)
        for j in range(3):
            t = 0.2 + 0.3 * j
            hw = h0 + (h1 - h0) * t
            p.ellipse(L * t, -hw * 0.55, hw * 0.3, hw * 0.24, SUCKER, SW * 0.5)
            p.circle(L * t, -hw * 0.55, hw * 0.1, dark(SUCKER, 0.3))
        if i == segs - 1 and not head:
            p.path([("M", L, h1), ("Q", L + w * 0.9, h1 + w * 0.2, L + w * 0.6, -h1 - w * 0.1), ("Q", L + w * 0.3, -h1, L, -h1), ("Z",)],
                   KRAKEN, SW)
        rig.attach("default", "seg%d" % i, "seg%d" % i, reg.part("%s/seg%d" % (name, i), p.s), p)
    if head:
        p = Part(0, 0.12, 0.56, 0.56, scale)
        p.blob(0, 0.14, 0.24, 0.26, KRAKEN, SW)
        p.ellipse(-0.06, 0.24, 0.06, 0.08, light(KRAKEN, 0.25))
        rig.attach("default", "head", "head", reg.part("%s/head" % name, p.s), p)
        for st, att in (("open", "eyes"), ("x", "eyes_x")):
            p = Part(0.02, 0.08, 0.34, 0.16, scale)
            for x in (-0.08, 0.1):
                if st == "open":
                    p.ellipse(x, 0.08, 0.05, 0.045, "#ffe27a", SW * 0.6)
                    p.ellipse(x + 0.01, 0.08, 0.014, 0.035, OUTLINE)
                else:
                    p.line(x - 0.04, 0.04, x + 0.04, 0.12, OUTLINE, 0.025)
                    p.line(x - 0.04, 0.12, x + 0.04, 0.04, OUTLINE, 0.025)
            rig.attach("default", "eyes", att, reg.part("%s/%s" % (name, att), p.s), p)
    segsn = ["seg%d" % i for i in range(segs)]
    A = {}
    A["Idle"] = from_poses(1.6, [(0, {}), (0.8, {s: (6 if i % 2 else -6) for i, s in enumerate(segsn)}), (1.6, {})], loop=True)
    A["Run"] = from_poses(0.6, [(0, {}), (0.3, {s: 10 for s in segsn}), (0.6, {})], loop=True)
    # coils back (the tip most), whips at the blow, the tip overshoots after the base has stopped
    atk = from_poses(0.9, [(0, {}), (0.25, dict({s: -(8 + 6 * i) for i, s in enumerate(segsn)}, **{"seg0@s": (0.95, 0.95)})),
                           (0.4, dict({s: 14 + 5 * i for i, s in enumerate(segsn)}, **{"seg0@s": (1.1, 1.1)})),
                           (0.52, {s: 6 + 9 * i for i, s in enumerate(segsn)}),
                           (0.7, {s: 2 - 3 * i for i, s in enumerate(segsn)}), (0.9, {})])
    A["Attack"] = atk.attack_events(0.4, 0.9)
    die_p = {s: (-20 if i == 0 else -25) for i, s in enumerate(segsn)}
    die = from_poses(1.2, [(0, {}), (0.3, {s: 20 for s in segsn}), (1.0, dict(die_p, **{"seg0@t": (0, -0.4 * scale)})),
                           (1.2, dict(die_p, **{"seg0@t": (0, -0.5 * scale)}))])
    if head:
        die.attach("eyes", (0, "eyes"), (0.3, "eyes_x"))
    fade(die, segsn + (["head", "eyes"] if head else []), 0.6, 1.2, 1.0, 0.0)
    A["Die"] = die
    for kk, v in A.items():
        rig.anim(kk, v.done())
    return rig


def kraken_body(reg):
    name = "EnemyKraken1"
    rig = Rig(name)
    rig.bone("root")
    rig.bone("body", "root", 0, 1.3)
    rig.bone("mouth", "body", 0.1, -0.45)
    rig.bone("armL", "body", -0.55, -0.7, rot=-60)
    rig.bone("armR", "body", 0.55, -0.7, rot=60)
    for s, b in (("armL", "armL"), ("armR", "armR"), ("body", "body"), ("mouth", "mouth"), ("eyes", "body")):
        rig.slot(s, b, s)

    def put(slot, part, att=None):
        rig.attach("default", slot, att or slot, reg.part("%s/%s" % (name, att or slot), part.s), part)

    p = Part(0, 0.1, 1.7, 1.9)
    p.path([("M", -0.7, -0.6), ("Q", -0.85, 0.9, 0.0, 0.95), ("Q", 0.85, 0.9, 0.7, -0.6), ("Q", 0.0, -0.85, -0.7, -0.6), ("Z",)],
           dark(KRAKEN, 0.2), SW * 2.5)
    p.path([("M", -0.6, -0.4), ("Q", -0.72, 0.8, 0.0, 0.85), ("Q", 0.72, 0.8, 0.6, -0.4), ("Q", 0.0, -0.6, -0.6, -0.4), ("Z",)], KRAKEN)
    for x, y, r in ((-0.3, 0.55, 0.08), (0.25, 0.65, 0.06), (0.45, 0.3, 0.07), (-0.45, 0.2, 0.05)):
        p.circle(x, y, r, light(KRAKEN, 0.25), SW)
    put("body", p)
    for st, att in (("open", "eyes"), ("x", "eyes_x")):
        p = Part(0.1, 0.05, 0.9, 0.4)
        for x in (-0.15, 0.35):
            if st == "open":
                p.ellipse(x, 0.05, 0.14, 0.12, "#ffe27a", SW * 1.5)
                p.ellipse(x + 0.03, 0.05, 0.04, 0.1, OUTLINE)
                p.line(x - 0.16, 0.22, x + 0.14, 0.16, OUTLINE, 0.05)
            else:
                p.line(x - 0.1, -0.05, x + 0.1, 0.15, OUTLINE, 0.05)
                p.line(x - 0.1, 0.15, x + 0.1, -0.05, OUTLINE, 0.05)
        put("eyes", p, att)
    p = Part(0, 0, 0.7, 0.34)
    p.path([("M", -0.3, 0.05), ("Q", 0, -0.2, 0.3, 0.05), ("Q", 0, -0.05, -0.3, 0.05), ("Z",)], "#4a1a4a", SW * 1.5)
    for x in (-0.18, -0.06, 0.06, 0.18):
        p.poly([(x - 0.03, 0.02), (x, -0.06), (x + 0.03, 0.02)], "#ffffff", SW * 0.5)
    put("mouth", p)
    for arm in ("armL", "armR"):
        # a thick arm tapering to a curled tip, suckers along its underside
        p = Part(0.4, 0.06, 1.0, 0.6)
        c = dark(KRAKEN, 0.06)
        top = [("M", -0.02, 0.17), ("Q", 0.35, 0.16, 0.62, 0.08), ("Q", 0.82, 0.02, 0.86, 0.14), ("Q", 0.88, 0.28, 0.76, 0.28),
               ("Q", 0.7, 0.26, 0.72, 0.2), ("Q", 0.78, 0.2, 0.77, 0.14), ("Q", 0.72, 0.06, 0.6, -0.02),
               ("Q", 0.35, -0.14, -0.02, -0.15), ("Z",)]
        p.path(top, dark(c, 0.2), SW * 1.5)
        p.path([("M", -0.02, 0.15), ("Q", 0.35, 0.14, 0.62, 0.06), ("Q", 0.8, 0.02, 0.84, 0.13), ("Q", 0.7, 0.06, 0.58, 0.02),
                ("Q", 0.35, -0.04, -0.02, -0.02), ("Z",)], c)
        p.line(0.02, 0.1, 0.55, 0.05, light(KRAKEN, 0.25), 0.03)
        for j, (x, r) in enumerate(((0.08, 0.05), (0.24, 0.045), (0.4, 0.038), (0.54, 0.03))):
            y = -0.1 + j * 0.025
            p.ellipse(x, y, r, r * 0.8, SUCKER, SW * 0.6)
            p.circle(x, y, r * 0.35, dark(SUCKER, 0.3))
        put(arm, p)
    A = {}
    A["Idle"] = from_poses(1.6, [(0, {}), (0.8, {"body@s": (1.02, 1.03), "armL": 8, "armR": -8, "mouth@s": (1.1, 1.0)}), (1.6, {})], loop=True)
    A["Run"] = from_poses(0.8, [(0, {}), (0.4, {"body@t": (0, 0.05), "armL": 12, "armR": -12}), (0.8, {})], loop=True)
    # draws itself up with the arm raised high, slams it down, the arm bouncing on past the blow
    atk = from_poses(1.0, [(0, {}), (0.25, {"body@s": (0.95, 1.07), "body@t": (-0.05, 0.04), "armR": 55, "armL": -25, "mouth@s": (1.3, 1.4)}),
                           (0.42, {"body@s": (1.08, 0.94), "body@t": (0.1, 0), "armR": -50, "armL": 20, "mouth@s": (1.4, 1.6)}),
                           (0.55, {"body@s": (1.03, 0.98), "body@t": (0.08, 0), "armR": -62, "armL": 26, "mouth@s": (1.2, 1.3)}),
                           (0.75, {"armR": -20, "armL": 6}), (1.0, {})])
    A["Attack"] = atk.attack_events(0.42, 1.0)
    die = from_poses(1.4, [(0, {}), (0.3, {"body@s": (1.1, 0.9), "armL": 30, "armR": -30}),
                           (1.4, {"body@t": (0, -0.9), "body@s": (1.1, 0.6), "armL": 60, "armR": -60})])
    die.attach("eyes", (0, "eyes"), (0.3, "eyes_x"))
    A["Die"] = die
    for kk, v in A.items():
        rig.anim(kk, v.done())
    rig.mirror()
    return rig


def build_creatures(reg, emit):
    emit(reg, quadruped(reg, "EnemyWolf", "#8a8f9a", "#d8dce2"), {"character": "EnemyWolf"})
    emit(reg, quadruped(reg, "EnemyWolfGhost", "#7fb8f0", "#d8ecff", eye="#ffffff", ghost=True), {"character": "EnemyWolfGhost"})
    emit(reg, quadruped(reg, "WolfIntro", "#8a8f9a", "#d8dce2"), {"character": "WolfIntro (GoblinIntro actor of the intro)"})
    emit(reg, spider(reg, "EnemySpider", "#4a3a5a", "#e8402f", names()), {"character": "EnemySpider"})
    emit(reg, spider(reg, "EnemySpider2", "#b0602a", "#ffe27a", names("Idle2", "Attack2", "Die2")), {"character": "EnemySpider2"})
    d = dragon(reg, "EnemyDragon", "#4fb04a", "#e8d77a", "#3f8a3a", names("idle", "attack", "die"))
    d.mirror()
    emit(reg, d, {"character": "EnemyDragon"})
    d = dragon(reg, "EnemyDragonGold", "#f5b82e", "#fff1b0", "#d9952a", names("Idle2", "Attack2", "Die2"), scale=1.1, wingk=1.05)
    d.mirror()
    emit(reg, d, {"character": "EnemyDragonGold"})
    d = dragon(reg, "EnemyIceDragon", "#9fd8f5", "#ffffff", "#6fb8e0", names(), icy=True)
    d.mirror()
    emit(reg, d, {"character": "EnemyIceDragon"})
    di = dragon(reg, "DragonIntro", "#a8302a", "#ffb347", "#7a1f2a", {"idle": "Fly", "run": "Run", "attack": "Attack", "die": "Die"}, scale=1.3, wingk=1.3,
                in_room=False)
    for n in ("Run", "Die"):
        del di.anims[n]
    # the intro's dragon breathes fire in a loop; its attack carries no events
    di.anims["Attack"].pop("events", None)
    di.mirror()
    emit(reg, di, {"character": "DragonIntro (DragonIntro, DragonIntro0, DragonIntro2 of the intro)"})
    emit(reg, dragon_head(reg), {"character": "EnemyDragonHead"})
    emit(reg, blob_creature(reg, "EnemyFire", "fire"), {"character": "EnemyFire"})
    emit(reg, blob_creature(reg, "EnemyGhost", "ghost"), {"character": "EnemyGhost"})
    emit(reg, snake(reg), {"character": "EnemyPoisonSnake"})
    emit(reg, kraken_body(reg), {"character": "EnemyKraken1"})
    plain = tentacle(reg, "EnemyKraken", segs=3, length=0.3, width=0.22, curl=-10, base_rot=90, head=True, scale=1.0)
    plain.mirror()
    emit(reg, plain, {"character": "EnemyKraken (a small Kraken head on its arm)"})
    poses_ = {"EnemyKraken2": (5, 0.34, 0.24, 20, 80), "EnemyKraken3": (5, 0.34, 0.24, -22, 100), "EnemyKraken4": (4, 0.3, 0.22, 30, 70),
              "EnemyKraken5": (6, 0.36, 0.28, 14, 95), "EnemyKraken6": (6, 0.4, 0.3, -16, 85)}
    for nm, (segs, L, w, curl, base) in poses_.items():
        t = tentacle(reg, nm, segs=segs, length=L, width=w, curl=curl, base_rot=base)
        t.mirror()
        emit(reg, t, {"character": nm + " (a Kraken arm)"})
    t = tentacle(reg, "Kraken0", segs=5, length=0.3, width=0.2, curl=16, base_rot=88)
    emit(reg, t, {"character": "Kraken tentacle decoration (GameController.Kraken0s)"})

"""Animated props and helpers: chest, lock, traps, the tutorial hand, the spin-wheel
host, the fight overlay figure and the intro goblin."""

from rig import Rig, Part
from poses import from_poses, fade, tint
from svg import dark, light, OUTLINE
import humanoid as H
import humans as HU
import creatures as CR
import characters as CH

SW = H.SW
GOLD = "#f5b82e"
WOOD = "#b5773f"


def _put(reg, rig, name, slot, part, att=None, skin="default"):
    rig.attach(skin, slot, att or slot, reg.part("%s/%s" % (name, att or slot), part.s), part)


def chest(reg):
    name = "Chest"
    rig = Rig(name)
    rig.bone("root")
    rig.bone("base", "root", 0, 0.2)
    rig.bone("lid", "base", -0.3, 0.18)
    rig.bone("glow", "base", 0, 0.25)
    for s, b in (("glow", "glow"), ("base", "base"), ("lid", "lid")):
        rig.slot(s, b, s if s != "glow" else None)
    p = Part(0, 0, 0.72, 0.46)
    p.rect(-0.32, -0.2, 0.64, 0.38, dark(WOOD, 0.2), SW, 0.04)
    p.rect(-0.28, -0.02, 0.56, 0.16, WOOD)
    p.rect(-0.32, 0.02, 0.64, 0.05, GOLD, SW * 0.7)
    p.rect(-0.05, -0.06, 0.1, 0.14, GOLD, SW * 0.7, 0.02)
    p.circle(0, 0.0, 0.015, OUTLINE)
    _put(reg, rig, name, "base", p)
    p = Part(0.3, 0.1, 0.74, 0.3)
    p.path([("M", 0.0, 0.0), ("Q", 0.0, 0.22, 0.3, 0.22), ("Q", 0.6, 0.22, 0.6, 0.0), ("Z",)], WOOD, SW)
    p.path([("M", 0.06, 0.03), ("Q", 0.08, 0.17, 0.3, 0.17), ("Q", 0.52, 0.17, 0.54, 0.03), ("Z",)], light(WOOD, 0.2))
    p.rect(0.25, -0.01, 0.1, 0.08, GOLD, SW * 0.6, 0.015)
    _put(reg, rig, name, "lid", p)
    p = Part(0, 0.1, 0.8, 0.6)
    for a, r in ((0, 0.3), (60, 0.24), (120, 0.3), (180, 0.24)):
        import math
        x, y = r * math.cos(math.radians(a)), 0.05 + r * math.sin(math.radians(a))
        p.line(0, 0.05, x, y, "#ffe27a", 0.05)
    p.circle(0, 0.05, 0.12, "#fff6c8", opacity=0.9)
    for x in (-0.12, 0.0, 0.12):
        p.circle(x, 0.0, 0.05, GOLD, SW * 0.6)
    _put(reg, rig, name, "glow", p, "glow")
    A = {}
    A["Idle"] = from_poses(1.6, [(0, {}), (0.8, {"base@s": (1.02, 0.98), "lid": 2}), (1.6, {})], loop=True)
    op = from_poses(1.0, [(0, {}), (0.15, {"base@s": (1.08, 0.9)}), (0.35, {"lid": 95, "base@s": (0.95, 1.06)}), (0.5, {"lid": 110, "glow@s": (1.2, 1.2)}),
                          (1.0, {"lid": 105})])
    op.attach("glow", (0, None), (0.3, "glow"))
    A["Open"] = op
    fire = from_poses(1.0, [(0, {}), (0.2, {"base@s": (1.05, 0.95)}), (1.0, {"base@s": (0.95, 0.85), "lid": 10})])
    tint(fire, ["base", "lid"], [(0, "#ffffffff"), (0.5, "#5a4a44ff"), (1.0, "#3a302cff")])
    A["Fire"] = fire
    for k, v in A.items():
        rig.anim(k, v.done())
    return rig


def lock(reg):
    name = "Lock"
    rig = Rig(name)
    rig.bone("root")
    rig.bone("body", "root", 0, 0.3)
    rig.bone("shackle", "body", 0, 0.12)
    rig.slot("shackle", "shackle", "shackle")
    rig.slot("body", "body", "body")
    p = Part(0, 0.09, 0.4, 0.28)
    p.path([("M", -0.12, 0.0), ("L", -0.12, 0.08), ("Q", -0.12, 0.2, 0, 0.2), ("Q", 0.12, 0.2, 0.12, 0.08), ("L", 0.12, 0.0)], None, 0.09, OUTLINE)
    p.path([("M", -0.12, 0.0), ("L", -0.12, 0.08), ("Q", -0.12, 0.2, 0, 0.2), ("Q", 0.12, 0.2, 0.12, 0.08), ("L", 0.12, 0.0)], None, 0.045, "#b8c0cc")
    _put(reg, rig, name, "shackle", p)
    p = Part(0, 0.0, 0.44, 0.36)
    p.rect(-0.19, -0.15, 0.38, 0.3, dark(GOLD, 0.2), SW, 0.05)
    p.rect(-0.16, -0.02, 0.32, 0.14, GOLD, 0, 0.04)
    p.circle(0, 0.0, 0.035, OUTLINE)
    p.rect(-0.015, -0.09, 0.03, 0.08, OUTLINE)
    _put(reg, rig, name, "body", p)
    A = {}
    A["Idle"] = from_poses(1.4, [(0, {}), (0.35, {"body": 4}), (0.7, {}), (1.05, {"body": -4}), (1.4, {})], loop=True)
    op = from_poses(1.0, [(0, {}), (0.15, {"body": 8, "body@s": (1.1, 0.9)}), (0.3, {"body": -8}),
                          (0.45, {"shackle@t": (0, 0.12), "shackle": 30, "body@s": (1.05, 1.05)}),
                          (1.0, {"shackle@t": (0.04, 0.1), "shackle": 40, "body@t": (0, -0.05)})])
    A["Open"] = op
    fire = from_poses(0.8, [(0, {}), (0.4, {"body@s": (1.1, 0.9)}), (0.8, {})])
    tint(fire, ["body", "shackle"], [(0, "#ffffffff"), (0.4, "#ff7a2aff"), (0.8, "#5a4a44ff")])
    A["Fire"] = fire
    for k, v in A.items():
        rig.anim(k, v.done())
    return rig


def trap_spike(reg):
    name = "TrapSpike"
    rig = Rig(name)
    rig.bone("root")
    rig.bone("spikes", "root", 0, 0.02)
    rig.slot("spikes", "spikes", "spikes")
    rig.slot("base", "root", "base")
    p = Part(0, 0.12, 0.7, 0.34)
    for i in range(5):
        x = -0.24 + i * 0.12
        p.poly([(x - 0.05, 0.0), (x, 0.26), (x + 0.05, 0.0)], "#d7dde6", SW)
    _put(reg, rig, name, "spikes", p)
    p = Part(0, 0.02, 0.74, 0.12)
    p.rect(-0.34, -0.03, 0.68, 0.08, "#6b6f7a", SW, 0.02)
    _put(reg, rig, name, "base", p)
    A = {"Idle": from_poses(1.5, [(0, {"spikes@t": (0, -0.12)}), (0.75, {"spikes@t": (0, -0.1)}), (1.5, {"spikes@t": (0, -0.12)})], loop=True)}
    atk = from_poses(0.6, [(0, {"spikes@t": (0, -0.12)}), (0.1, {"spikes@t": (0, 0.06), "spikes@s": (1, 1.2)}), (0.3, {"spikes@t": (0, 0.02)}),
                           (0.6, {"spikes@t": (0, 0.0)})])
    A["Attack"] = atk.attack_events(0.1, 0.6)
    for k, v in A.items():
        rig.anim(k, v.done())
    return rig


def trap_bow(reg):
    name = "TrapBow"
    rig = Rig(name)
    rig.bone("root")
    rig.bone("body", "root", 0, 0.25)
    rig.bone("arrow", "body", 0.05, 0.02)
    for s_, b in (("body", "body"), ("arrow", "arrow")):
        rig.slot(s_, b, s_)
    # a crossbow on a trestle, aimed left along the room: legs, stock, steel bow and string
    p = Part(0, 0, 0.6, 0.56)
    for x0, x1 in ((-0.1, -0.16), (0.1, 0.16)):
        p.line(x0, -0.02, x1, -0.24, OUTLINE, 0.05 + SW)
        p.line(x0, -0.02, x1, -0.24, "#6b4228", 0.05)
    p.rect(-0.14, -0.1, 0.28, 0.04, "#8a6a4a", SW * 0.7, 0.01)
    p.rect(-0.16, -0.03, 0.42, 0.08, "#a0663a", SW, 0.02)
    p.rect(-0.14, 0.02, 0.38, 0.02, light("#a0663a", 0.25))
    p.rect(0.16, -0.09, 0.04, 0.08, "#6b4228", SW * 0.6, 0.01)
    p.path([("M", -0.1, 0.22), ("Q", -0.32, 0.01, -0.1, -0.2)], None, 0.07, OUTLINE)
    p.path([("M", -0.1, 0.22), ("Q", -0.32, 0.01, -0.1, -0.2)], None, 0.035, "#8a93a3")
    p.line(-0.1, 0.22, 0.04, 0.01, "#f4f1e6", 0.014)
    p.line(-0.1, -0.2, 0.04, 0.01, "#f4f1e6", 0.014)
    _put(reg, rig, name, "body", p)
    # the bolt lies in its groove, head out past the bow, red fletching at the back
    p = Part(-0.1, 0.04, 0.5, 0.14)
    p.line(0.1, 0.04, -0.26, 0.04, OUTLINE, 0.045)
    p.line(0.1, 0.04, -0.26, 0.04, "#e8d8b0", 0.02)
    p.poly([(-0.25, 0.08), (-0.34, 0.04), (-0.25, 0.0)], "#d7dde6", SW * 0.6)
    p.poly([(0.04, 0.04), (0.11, 0.09), (0.12, 0.04)], "#e8402f", SW * 0.4)
    p.poly([(0.04, 0.04), (0.11, -0.01), (0.12, 0.04)], "#e8402f", SW * 0.4)
    _put(reg, rig, name, "arrow", p)
    A = {"Idle": from_poses(1.4, [(0, {}), (0.7, {"body@s": (1.02, 0.98)}), (1.4, {})], loop=True)}
    # winds tight, looses the bolt with a kick back, settles
    shot = from_poses(0.6, [(0, {}), (0.1, {"body@s": (0.94, 1.05)}), (0.16, {"body@s": (1.1, 0.92), "body@t": (0.04, 0)}),
                            (0.3, {"arrow@t": (-1.4, 0), "body@t": (0.02, 0)}), (0.31, {"arrow@t": (-1.4, 0)}), (0.6, {})])
    shot.attach("arrow", (0, "arrow"), (0.3, None), (0.55, "arrow"))
    A["animation"] = shot
    for k, v in A.items():
        rig.anim(k, v.done())
    rig.meta["facing"] = "left"
    return rig


def trap_bomb(reg):
    name = "TrapBomb"
    rig = Rig(name)
    rig.bone("root")
    rig.bone("body", "root", 0, 0.2)
    rig.bone("spark", "body", 0.14, 0.18)
    rig.slot("body", "body", "body")
    rig.slot("spark", "spark", "spark")
    p = Part(0.02, 0.02, 0.5, 0.5)
    p.blob(0, 0, 0.18, 0.18, "#3a3f4a", SW, 0.35)
    p.ellipse(-0.06, 0.07, 0.04, 0.05, "#8a93a3", opacity=0.8)
    p.path([("M", 0.08, 0.14), ("Q", 0.12, 0.22, 0.14, 0.18)], None, 0.025, "#c9a070")
    _put(reg, rig, name, "body", p)
    p = Part(0, 0, 0.14, 0.14)
    p.circle(0, 0, 0.05, "#ffd36a", SW * 0.5)
    p.circle(0, 0, 0.02, "#ffffff")
    _put(reg, rig, name, "spark", p)
    A = {"Idle": from_poses(0.5, [(0, {}), (0.25, {"spark@s": (1.5, 1.5), "body@s": (1.03, 0.97)}), (0.5, {})], loop=True)}
    for k, v in A.items():
        rig.anim(k, v.done())
    return rig


def trap_wall(reg):
    name = "TrapWall"
    rig = Rig(name)
    rig.bone("root")
    rig.bone("wall", "root", 0, 0.55)
    rig.slot("wall", "wall", "wall")
    p = Part(0, 0, 0.64, 1.1)
    c = "#b06a4a"
    p.rect(-0.28, -0.52, 0.56, 1.04, dark(c, 0.25), SW * 1.4, 0.03)
    for r in range(7):
        off = 0.08 if r % 2 else 0
        for i in range(4):
            x0 = max(-0.26 + i * 0.16 - off, -0.26)
            x1 = min(-0.26 + i * 0.16 - off + 0.14, 0.26)
            if x1 - x0 > 0.04:
                p.rect(x0, -0.5 + r * 0.145, x1 - x0, 0.12, c, SW * 0.6, 0.015)
    p.path([("M", -0.1, 0.4), ("L", 0.02, 0.15), ("L", -0.05, -0.05), ("L", 0.08, -0.3)], None, 0.02, OUTLINE)
    _put(reg, rig, name, "wall", p)
    rig.anim("Idle", from_poses(2.0, [(0, {}), (2.0, {})], loop=True).done())
    return rig


def hand(reg):
    name = "Hand"
    rig = Rig(name)
    rig.bone("root")
    rig.bone("hand", "root", 0, 0)
    rig.bone("ring", "root", 0, 0)
    rig.slot("ring", "ring", "ring", "#ffffff00")
    rig.slot("hand", "hand", "hand")
    p = Part(0.16, -0.22, 0.5, 0.56)
    skin = "#f1c27d"
    p.path([("M", 0.0, 0.0), ("Q", -0.05, -0.02, -0.04, -0.06), ("L", -0.02, -0.24), ("Q", -0.1, -0.22, -0.12, -0.18),
            ("Q", -0.16, -0.14, -0.1, -0.1), ("L", -0.05, -0.3), ("Q", 0.0, -0.46, 0.18, -0.46), ("Q", 0.34, -0.44, 0.34, -0.3),
            ("L", 0.34, -0.16), ("Q", 0.34, -0.1, 0.28, -0.1), ("Q", 0.27, -0.06, 0.22, -0.06), ("Q", 0.2, -0.02, 0.15, -0.03),
            ("L", 0.07, -0.04), ("L", 0.06, 0.0), ("Q", 0.04, 0.04, 0.0, 0.0), ("Z",)], skin, SW)
    p.rect(0.02, -0.5, 0.3, 0.06, "#3b8de0", SW, 0.02)
    _put(reg, rig, name, "hand", p)
    p = Part(0, 0, 0.36, 0.36)
    p.circle(0, 0, 0.14, None, 0.03, "#ffffff")
    _put(reg, rig, name, "ring", p)
    A = {"Idle": from_poses(1.0, [(0, {}), (0.5, {"hand@t": (0.0, 0.03)}), (1.0, {})], loop=True)}
    press = from_poses(0.5, [(0, {"hand@t": (0.02, 0.06)}), (0.2, {"hand@s": (0.9, 0.9), "ring@s": (0.4, 0.4)}),
                             (0.5, {"hand@s": (0.92, 0.92), "ring@s": (1.4, 1.4)})])
    press.color("ring", (0, "#ffffff00"), (0.2, "#ffffffff"), (0.5, "#ffffff00"))
    A["Press"] = press
    for k, v in A.items():
        rig.anim(k, v.done())
    return rig


def spin_host(reg, looks):
    L = dict(looks["Hero9"])  # the wizard
    L.update(tunic="#9a5cff", trim="#ffe27a", hatc="#9a5cff", cape="#ffe27a")
    rig = HU.figure(reg, "SpinHost", {"default": L}, "default", g=1.0, default_weapon=H.w_wand)
    body = list(HU.ALL_BODY)
    A = {}
    A["idle"] = HU.idle(1.2, 6)
    # turns the wheel with the arm out in front, below his face
    crank = lambda a: {"upperArmR": 45 + a * 0.7, "forearmR": -20 + a * 0.2, "upperArmL": 40, "torso": -4}
    A["attack"] = from_poses(0.6, [(0, crank(0)), (0.15, crank(50)), (0.3, crank(100)), (0.45, crank(50)), (0.6, crank(0))], loop=True)
    A["done"] = HU.hero_misc(body)["Win"]
    for k, v in A.items():
        rig.anim(k, v.done())
    rig.meta["facing"] = "right"
    return rig


def fighter(reg, looks):
    rig = HU.figure(reg, "FighterOverlay", {"Hero1": looks["Hero1"]}, "Hero1", g=CH.HERO_G, part_dir="Hero",
                    default_weapon=lambda g: H.w_sword(g))
    # sword raised behind his head, his face clear
    pose = {"upperArmR": -145, "forearmR": -45, "handR": -10, "upperArmL": 40, "forearmL": -40, "thighR": 30, "shinR": -30,
            "thighL": -20, "torso": -6}
    a = from_poses(1.0, [(0, {"hip@t": (0, -0.06), "thighR": 40, "shinR": -70, "thighL": 30, "shinL": -70}), (0.3, dict(pose, **{"hip@t": (0, 0.08)})),
                         (0.5, pose), (1.0, pose)])
    a.attach("eyes", (0, "eyes"))
    rig.anim("Idle", a.done())
    return rig


def goblin_intro(reg):
    kind_def = CR.HUMANOID_ENEMIES["EnemyGoblin"]
    rig = HU.figure(reg, "GoblinIntro", {"default": dict(kind_def["look"])}, "default", g=kind_def["g"], part_dir="EnemyGoblin",
                    default_weapon=H.w_club)
    body = list(HU.ALL_BODY)
    rig.anim("Idle", HU.idle(1.0, 5).done())
    rig.anim("Attack", HU.enemy_attack("chop").done())
    rig.anim("Die", HU.deaths(body, kind_def["g"])["Die"].done())
    rig.mirror()
    return rig


def build(reg, emit, looks):
    emit(reg, chest(reg), {"character": "ItemChest"})
    emit(reg, lock(reg), {"character": "ItemLock (also the lock over a locked princess)"})
    emit(reg, trap_spike(reg), {"character": "ItemTrap with EquipType Trap"})
    emit(reg, trap_bow(reg), {"character": "ItemTrap with EquipType Bow (shoots to the left)"})
    emit(reg, trap_bomb(reg), {"character": "ItemTrap with EquipType Bomb"})
    emit(reg, trap_wall(reg), {"character": "ItemTrap with EquipType BrokenBrick"})
    emit(reg, hand(reg), {"character": "tutorial hand (Onboarding1/OnboardingHand; HandAnim = \"Press\")"})
    emit(reg, spin_host(reg, looks), {"character": "lucky-spin wheel host (SpinSkeleton)"})
    emit(reg, fighter(reg, looks), {"character": "fight overlay figure (FighterOverlay.skeletonGraphic)"})
    emit(reg, goblin_intro(reg), {"character": "GoblinIntro (the intro goblin)"})

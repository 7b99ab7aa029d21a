#!/usr/bin/env python3
"""Drafts the shipped levels assets/levels/Level1.json .. Level228.json.

Levels 1-20 are written out by hand below (one idea at a time); later levels are
built from a plan (a winning order walked forward, each room filled against the
hero's power at that moment) and kept only when the solver agrees with the rules
of docs/levels.md: winnable, rooms of at most 3 (one room of 4 in a level), every
number at most 9,999 in every order, the greedy player loses, enough decision
points for the level's place on the difficulty sawtooth, one new idea at a time,
each band's planned twist in its level and no earlier, and no structure repeated.
The conditions stay those the levels shipped with. The solver is levelgen_solve
(`cmake --build --preset release --target levelgen_solve`).

    tools/levelgen/levelgen.py --solver build/release/bin/levelgen_solve [--only 41-228] [--seed 2024]

What ships is the checked-in data; run this only to redraft, then review the
figures in docs/levels.md (tools/levelgen/levels_table.py writes it).
"""

import argparse
import json
import math
import os
import random
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "assets", "levels")

ENEMIES = [
    "EnemyBear", "EnemyBunyip", "EnemyDemon", "EnemyDragon", "EnemyDragonGold", "EnemyDragonHead", "EnemyFire",
    "EnemyGhost", "EnemyGoblin", "EnemyHorn", "EnemyIceDragon", "EnemyJung", "EnemyKappa", "EnemyKraken",
    "EnemyKraken1", "EnemyKraken2", "EnemyKraken3", "EnemyKraken4", "EnemyKraken5", "EnemyKraken6", "EnemyMelee",
    "EnemyPoisonSnake", "EnemyPoliceStick", "EnemyRange", "EnemySpider", "EnemySpider2", "EnemyUmibozu",
    "EnemyWendigo", "EnemyWolf", "EnemyWolfGhost", "EnemyYeti",
]
WEAPONS = ["Sword", "Gloves", "Knife", "Axe", "SwordJapan", "Shuriken", "SwordBlood", "Mace", "Bow2", "Polllaxe", "Shield"]
MULTIPLIERS = {"HolyWater": 2, "Fire": 3, "Electric": 4, "Ice": 5, "Poison": 6}
FEATURED = {
    "KillDemon": ["EnemyDemon"], "KillDragon": ["EnemyDragon"], "KillGhost": ["EnemyGhost"],
    "KillWolf": ["EnemyWolf", "EnemyWolfGhost"], "KillBear": ["EnemyBear"], "KillBone": ["EnemyMelee", "EnemyRange"],
    "KillYeti": ["EnemyYeti"], "KillPoliceStick": ["EnemyPoliceStick"], "KillSpider": ["EnemySpider", "EnemySpider2"],
    "KillDragonGold": ["EnemyDragonGold"], "KillFire": ["EnemyFire"],
}
BLOOD = {
    "EnemyGhost": "#9fd8ffcc", "EnemyFire": "#ff8a1e", "EnemyIceDragon": "#8fe3ff", "EnemyPoisonSnake": "#6fd13a",
    "EnemyKraken": "#3b2a6e", "EnemyKraken1": "#3b2a6e", "EnemyKraken2": "#3b2a6e", "EnemyKraken3": "#3b2a6e",
    "EnemyKraken4": "#3b2a6e", "EnemyKraken5": "#3b2a6e", "EnemyKraken6": "#3b2a6e", "EnemyUmibozu": "#2f6fb0",
    "EnemySpider": "#7bd65a", "EnemySpider2": "#7bd65a", "EnemyDragonGold": "#ffd23c",
}
# The hero's skeleton names each weapon skin after the item kind it shows.
SKINS = {kind: kind for kind in ("Sword", "Gloves", "Knife", "Axe", "SwordJapan", "Shuriken", "SwordBlood", "Mace",
                                 "Bow2", "Polllaxe", "Shield", "Key", "Ice", "Fire", "Electric", "Poison")}


# ---------------------------------------------------------------- building blocks

def enemy(kind, power, **extra):
    o = {"class": kind, "power": power}
    if kind in BLOOD:
        o["bloodColor"] = BLOOD[kind]
    o.update(extra)
    return o


def weapon(kind, power):
    o = {"class": "ItemEquip", "equip": kind, "power": power}
    if kind in SKINS:
        o["skin"] = SKINS[kind]
    return o


def potion(kind):
    o = {"class": "ItemEquip", "equip": kind}
    if kind in SKINS:
        o["skin"] = SKINS[kind]
    return o


def trap(kind, power=None):
    o = {"class": "ItemTrap", "equip": kind}
    if kind != "Bomb":
        o["power"] = power
    return o


KEY = {"class": "ItemEquip", "equip": "Key", "skin": "Key"}
LOCK = {"class": "ItemLock"}
CHEST = {"class": "ItemChest"}


def princess(locks=0):
    o = {"class": "Princess"}
    if locks:
        o["locks"] = locks
    return o


def gems(n=5):
    return {"class": "GemHandles", "gems": n, "duration": 0.5, "durationIncreasePerGem": 0.1}


def teleport(pair):
    return {"class": "ItemTeleport", "pair": pair}


def level(condition, hero, towers, camera=0.0, notes="", hero_equip=None):
    h = {"class": "Player", "power": hero}
    if hero_equip:
        h["equip"] = hero_equip
    d = {"condition": condition, "DurationMoveCamera": camera}
    if notes:
        d["notes"] = notes
    d["homeTower"] = {"rooms": [{"occupants": [h]}]}
    d["visitTowers"] = [{"rooms": [{"occupants": list(r)} for r in t]} for t in towers]
    return d


# ---------------------------------------------------------------- levels 1-20 by hand

def hand_levels():
    L = {}
    L[1] = level("KillAll", 5, [[[enemy("EnemyBear", 3)]]],
                 notes="First lesson: drag the hero into the room; 5 beats 3.")
    L[2] = level("KillAll", 4, [[[enemy("EnemyWolf", 2)], [enemy("EnemyBear", 3)]]],
                 notes="Two weaker enemies; any order wins.")
    L[3] = level("KillAll", 5, [[[enemy("EnemyDemon", 9)], [enemy("EnemyBear", 3)], [enemy("EnemyWolf", 7)]]],
                 notes="Order matters: the weakest first, then the next.")
    L[4] = level("KillAll", 4, [[[enemy("EnemyMelee", 8)], [weapon("Sword", 5)]]],
                 notes="Weapons add their power.")
    L[5] = level("KillAll", 6, [[[enemy("EnemyRange", 8)], [potion("Food"), enemy("EnemyBear", 2)], [weapon("Knife", 3)]]],
                 notes="Food adds half the hero's power.")
    L[6] = level("KillAll", 7, [[[trap("BrokenBrick", 5), weapon("Sword", 8)], [enemy("EnemyWolf", 12)], [enemy("EnemyMelee", 4, isSword=True)]]],
                 notes="Walls cost power, but the sword behind this one is worth it.")
    L[7] = level("KillAll", 6, [[[enemy("EnemyBear", 4)], [trap("Trap", 2), potion("Food")], [enemy("EnemyDemon", 20)],
                                 [enemy("EnemyWolf", 9)]]],
                 notes="Traps cost power too; the food behind one is worth it.")
    L[8] = level("KillAll", 5, [[[enemy("EnemyHorn", 3), KEY], [LOCK, weapon("Axe", 10)], [enemy("EnemyBear", 14)]]],
                 notes="Keys open the lock.")
    L[9] = level("CollectChest", 6, [[[enemy("EnemyMelee", 4)], [enemy("EnemyRange", 7), CHEST], [enemy("EnemyWolf", 9), KEY]]],
                 notes="Chests need the key; opening one wins.")
    L[10] = level("SavePrincess", 6, [[[enemy("EnemyBear", 5), KEY], [enemy("EnemyDemon", 10), princess(1)], [enemy("EnemyWolf", 16)]]],
                  notes="Free the princess: she is locked, so fetch the key first.")
    L[11] = level("CollectGold", 5, [[[enemy("EnemyHorn", 4)], [enemy("EnemyMelee", 8), gems(6)], [weapon("Mace", 6), enemy("EnemyBear", 20)]]],
                  notes="Gem piles win gold levels.")
    L[12] = level("KillAll", 6, [[[teleport("a"), enemy("EnemyBear", 10)], [enemy("EnemyWolf", 14)], [teleport("a"), weapon("Gloves", 8)]]],
                  notes="A teleport leads to its pair: the gloves are reached through the bear's room.")
    L[13] = level("KillAll", 5, [[[enemy("EnemyBear", 3)], [enemy("EnemyWolf", 6)]],
                                 [[enemy("EnemyDemon", 25)], [weapon("Sword", 4), enemy("EnemyMelee", 12)]]],
                  camera=1.0, notes="Two visit towers, cleared one after the other.")
    L[14] = level("KillAll", 12, [[[enemy("EnemyGoblin", 10)], [enemy("EnemyBear", 6)], [enemy("EnemyWolf", 15)]]],
                  notes="Goblins take power: beat them when stronger and keep enough.")
    L[15] = level("KillAll", 9, [[[enemy("EnemyKappa", 8)], [weapon("SwordJapan", 6)], [enemy("EnemyMelee", 14)], [enemy("EnemyRange", 5)]]],
                  notes="Kappas take power like goblins.")
    L[16] = level("KillAll", 8, [[[trap("Bomb"), enemy("EnemyBear", 3)], [enemy("EnemyWolf", 7)], [enemy("EnemyDemon", 13)]]],
                  notes="A bomb takes half the power: take it while it costs little.")
    L[17] = level("KillAll", 6, [[[enemy("EnemyHorn", 5)], [potion("Fire")], [enemy("EnemyDemon", 40)], [enemy("EnemyBear", 10)]]],
                  notes="Multipliers: fire triples the power, so take it late.")
    L[18] = level("KillAll", 10, [[[trap("Bow", 6), weapon("Shield", 5)], [enemy("EnemyWolf", 8)], [potion("Ice"), enemy("EnemyYeti", 70)],
                                  [enemy("EnemyBear", 17)]]],
                  notes="A bow trap shoots; shields add power; ice multiplies by five.")
    L[19] = level("KillDemon", 7, [[[enemy("EnemyDemon", 6)], [enemy("EnemyDemon", 12)], [potion("Food"), enemy("EnemyDemon", 20)],
                                   [enemy("EnemyDemon", 38)]]],
                  notes="Kill the demons.")
    L[20] = level("KillDragon", 8, [[[enemy("EnemyWolf", 5)], [weapon("Shuriken", 6), enemy("EnemyMelee", 14)]],
                                    [[enemy("EnemyDragon", 40)], [potion("Electric"), enemy("EnemyRange", 20)]]],
                  camera=1.0, notes="The dragon breathes fire; electric power multiplies by four.")
    return L


# ---------------------------------------------------------------- the rules every level keeps

MAX_OCCUPANTS = 3      # a room holds at most 3 ...
FULL_ROOM = 4          # ... except one room of 4 in a level
MAX_NUMBER = 9999      # four digits, on the board and at the peak of any order
MAX_ROOMS_PER_TOWER = 5

KRAKEN_KINDS = {"EnemyKraken", "EnemyKraken1", "EnemyKraken2", "EnemyKraken3", "EnemyKraken4", "EnemyKraken5",
                "EnemyKraken6"}
# Mechanics that give a level its puzzle (everything but plain fights, weapons, food and the goal's pieces).
SPECIAL = {"lock", "teleport", "trap", "wall", "bomb", "goblin", "kappa", "multiplier", "kraken"}


def tags(d):
    """The ideas of a level, as docs/levels.md names them, plus its enemy kinds (every kraken as one)."""
    t = set()
    towers = len(d["visitTowers"])
    if towers > 1:
        t.add("towers")
    if towers > 2:
        t.add("3 towers")
    for tw in d["visitTowers"]:
        for r in tw["rooms"]:
            for o in r["occupants"]:
                c, e = o["class"], o.get("equip")
                if c == "EnemyGoblin":
                    t.add("goblin")
                elif c == "EnemyKappa":
                    t.add("kappa")
                elif c in KRAKEN_KINDS:
                    t.add("kraken")
                elif c.startswith("Enemy"):
                    t.add(c)
                elif c == "Princess":
                    t.add("locked princess" if o.get("locks") else "princess")
                elif c == "ItemChest":
                    t.add("chest")
                elif c == "ItemLock":
                    t.add("lock")
                elif c == "ItemTeleport":
                    t.add("teleport")
                elif c == "GemHandles":
                    t.add("gems")
                elif c == "ItemTrap":
                    t.add({"BrokenBrick": "wall", "Bomb": "bomb"}.get(e, "trap"))
                elif e == "Key":
                    t.add("key")
                elif e == "Food":
                    t.add("food")
                elif e in MULTIPLIERS:
                    t.add("multiplier")
                else:
                    t.add("weapon")
    return t


def structure(d):
    """What makes two levels the same puzzle: the pieces where they stand, whatever their numbers."""
    def piece(o):
        return o["class"] + ":" + o.get("equip", "")
    return json.dumps([d["condition"], [[[piece(o) for o in r["occupants"]] for r in t["rooms"]] for t in d["visitTowers"]]])


def rule_problems(d):
    """The rules of the board's size and numbers, as the level-file checks and the shipped-level test see them."""
    p = []
    sizes = [len(r["occupants"]) for t in d["visitTowers"] for r in t["rooms"]]
    if any(s > FULL_ROOM for s in sizes):
        p.append(f"a room of {max(sizes)} occupants")
    if sum(1 for s in sizes if s == FULL_ROOM) > 1:
        p.append("more than one room of 4")
    if any(len(t["rooms"]) > MAX_ROOMS_PER_TOWER for t in d["visitTowers"]):
        p.append("a tower of more than 5 rooms")
    numbers = [o.get("power", 0) for t in d["visitTowers"] for r in t["rooms"] for o in r["occupants"]]
    numbers.append(d["homeTower"]["rooms"][0]["occupants"][0]["power"])
    if max(numbers) > MAX_NUMBER:
        p.append(f"a number of {max(numbers)} on the board")
    return p


# ---------------------------------------------------------------- the campaign's plan

# Levels 21-40 bring the enemy kinds the first twenty did not show, one a level,
# each first in a level of plain fights; the levels between combine what is known.
LESSONS = {
    21: (["EnemyDragonHead"], []),
    22: (["EnemyIceDragon"], []),
    23: (["EnemySpider"], []),
    24: (["EnemyGhost"], []),
    25: (["EnemyWolfGhost"], []),
    26: ([], ["lock"]),
    27: (["EnemyPoliceStick"], []),
    28: (["EnemyFire"], []),
    29: (["EnemyDragonGold"], []),
    30: ([], ["teleport"]),
    31: ([], ["trap", "wall"]),
    32: (["EnemyJung"], []),
    33: (["EnemyPoisonSnake"], []),
    34: (["EnemyUmibozu"], []),
    35: (["EnemySpider2"], []),
    36: (["EnemyWendigo"], []),
    37: (["EnemyBunyip"], []),
    38: ([], ["goblin"]),
    39: ([], ["bomb"]),
    40: (["kraken"], []),
}
# The twist of each band of twenty from 41 on: a pair of ideas never seen together
# before (or a board of three visit towers). A twist is held back until its level.
TWISTS = {
    50: ("kraken", "multiplier"),
    66: ("3 towers",),
    86: ("kraken", "lock"),
    106: ("bomb", "multiplier"),
    126: ("teleport", "lock"),
    146: ("goblin", "multiplier"),
    166: ("kraken", "teleport"),
    186: ("kappa", "bomb"),
    206: ("kraken", "goblin"),
    224: ("teleport", "bomb"),
}
MECH_OF_TAG = {"multiplier": "mult", "kraken": "kraken", "lock": "lock", "bomb": "bomb", "teleport": "teleport",
               "goblin": "goblin", "kappa": "kappa", "3 towers": "3 towers"}
COMMON = ["EnemyBear", "EnemyWolf", "EnemyDemon", "EnemyMelee", "EnemyRange", "EnemyHorn", "EnemyYeti", "EnemyDragon"]


def held_back(n, t):
    """Whether a level n with ideas t shows a twist before its level."""
    for lv, pair in TWISTS.items():
        if lv > n and all(x in t for x in pair):
            return True
    return False


def unlocked_kinds(n):
    kinds = list(COMMON)
    for lv, (ks, _) in LESSONS.items():
        if lv <= n:
            kinds += [k for k in ks if k.startswith("Enemy")]
    return sorted(set(kinds))


def target_dp(n):
    """Decision points wanted on the shortest win: a sawtooth whose bands rise slowly.

    Levels 21-39 hold 2-4, levels 40-45 bridge to the later curve, and from 46 on the
    base climbs from 5.5 to 8.5 over a cycle of seven: rising for six levels, then a
    breather."""
    if n <= 39:
        return 2 + (n - 21) // 8 + (1 if n % 4 == 3 else 0)
    bridge = {40: 3, 41: 4, 42: 4, 43: 5, 44: 5, 45: 6}
    if n in bridge:
        return bridge[n]
    base = 5.5 + 3 * (n - 46) / (228 - 46)
    k = (n - 46) % 7
    return round(base + [-1, 0, 0, 1, 1, 2, -2][k])


def is_breather(n):
    return n >= 46 and (n - 46) % 7 == 6


# ---------------------------------------------------------------- generated levels

class Plan:
    """Walks the planned winning order, filling each room against the hero's power."""

    def __init__(self, n, rng, kinds, featured):
        self.n, self.rng, self.kinds, self.featured = n, rng, kinds, featured
        self.kraken_tower = None  # tower whose fights are the kraken's

    def enemy_kind(self, tower):
        if tower == self.kraken_tower:
            return self.rng.choice(["EnemyKraken", "EnemyKraken", "EnemyKraken2", "EnemyKraken3", "EnemyKraken4",
                                    "EnemyKraken5", "EnemyKraken6"])
        if self.featured and self.rng.random() < 0.5:
            return self.rng.choice(self.featured)
        return self.rng.choice(self.kinds)

    def fight(self, power, tower, kind=None, boss=False):
        # Close to his power, so that taking the rooms in the wrong order loses, but
        # with room to grow only so far: the numbers stay at four digits.
        lo = max(1, int(power * (0.85 if boss else self.rng.choice([0.35, 0.5, 0.6, 0.7, 0.8]))))
        p = self.rng.randint(min(lo, power - 1), power - 1) if power > 1 else 0
        kind = kind or self.enemy_kind(tower)
        extra = {"isSword": self.rng.random() < 0.5} if kind == "EnemyMelee" else {}
        return enemy(kind, p, **extra), power + p

    def taker(self, power, kind):
        p = self.rng.randint(max(1, power // 6), max(1, power // 3))
        return enemy(kind, p), power - p

    def gear(self, power, mult):
        r = self.rng.random()
        if mult:
            kind = self.rng.choice(list(MULTIPLIERS))
            return potion(kind), power * MULTIPLIERS[kind]
        if r < 0.3:
            return potion("Food"), power + power // 2
        kind = self.rng.choice(WEAPONS)
        w = self.rng.randint(max(1, power // 4), max(2, power // 2 + 1))
        return weapon(kind, w), power + w

    def hazard(self, power, kind):
        if kind == "Bomb":
            return trap("Bomb"), power - power // 2
        c = self.rng.randint(max(1, power // 5), max(1, power // 2))
        return trap(kind, c), power - c


def shape(n, rng, towers_wanted):
    """Rooms per visit tower: about as many moves as the decisions wanted need."""
    moves = max(2, round(target_dp(n) / (0.75 if n >= 41 else 0.6)) + rng.randint(-1, 1))
    towers = towers_wanted
    rooms = [0] * towers
    for i in range(moves):
        rooms[i % towers] += 1
    low = 3 if towers == 3 else 2
    rooms = [max(low, min(MAX_ROOMS_PER_TOWER, r)) for r in rooms]
    return rooms


def choose_mechs(n, rng, lesson_mechs):
    if 21 <= n <= 40:
        return set(lesson_mechs)
    twist = {MECH_OF_TAG[t] for t in TWISTS.get(n, ())}
    mechs = set(twist)
    pool = ["lock", "teleport", "trap", "wall", "bomb", "goblin", "kappa", "mult", "kraken"]
    for _ in range(rng.choice([1, 1, 2]) + (n > 100)):
        mechs.add(rng.choice(pool))
    if n >= 66 and rng.random() < 0.25:
        mechs.add("3 towers")
    # No twist before its level; the level's own twist stays.
    inverse = {v: k for k, v in MECH_OF_TAG.items()}
    while held_back(n, {inverse.get(m, m) for m in mechs}) and mechs - twist:
        mechs.discard(rng.choice(sorted(mechs - twist)))
    return mechs


def generate(n, rng, condition):
    """One candidate level for number n (from 21 on)."""
    lesson_kinds, lesson_mechs = LESSONS.get(n, ([], []))
    mechs = choose_mechs(n, rng, lesson_mechs)
    featured = FEATURED.get(condition, [])
    kraken = "kraken" in lesson_kinds or "kraken" in mechs
    must_kinds = [k for k in lesson_kinds if k != "kraken"]
    kinds = [k for k in unlocked_kinds(n - 1) if k not in must_kinds] or list(COMMON)
    if n == 40:
        ntowers = 1
    elif "3 towers" in mechs:
        ntowers = 3
    elif n <= 25:
        ntowers = 1
    else:
        ntowers = rng.choice([1, 2, 2]) if n < 66 else 2
    rooms = shape(n, rng, ntowers)
    plan = Plan(n, rng, sorted(set(kinds + must_kinds)), featured + must_kinds)
    if kraken:
        plan.kraken_tower = ntowers - 1
    hero = rng.randint(3, 9) if n < 60 else rng.randint(4, 16)
    power = hero
    towers = [[[] for _ in range(k)] for k in rooms]
    orders = [rng.sample(range(k), k) for k in rooms]
    steps = [(t, r) for t in range(len(rooms)) for r in orders[t]]
    total = len(steps)

    goal = condition if condition in ("CollectChest", "SavePrincess", "CollectGold") else None
    key_needed = goal == "CollectChest" or "lock" in mechs or (goal == "SavePrincess" and rng.random() < 0.6)
    lock_step = rng.randint(2, total - 1) if "lock" in mechs and total >= 3 else None
    key_step = None
    if key_needed:
        limit = lock_step if lock_step is not None else total - 1
        key_step = rng.randint(0, max(0, limit - 1))
    tele = None
    if "teleport" in mechs:
        cand = [t for t in range(len(rooms)) if rooms[t] >= 2]
        if not cand:
            return None
        t = rng.choice(cand)
        first = [i for i, s in enumerate(steps) if s[0] == t]
        a, b = sorted(rng.sample(first, 2))
        tele = (a, b)
    must_left = list(must_kinds)
    specials = [m for m in ("goblin", "kappa", "bomb", "mult", "trap", "wall") if m in mechs]
    lesson = 21 <= n <= 40 and bool(lesson_kinds)
    hazards_free = not lesson and n >= 41

    blocks = []
    for i, (t, r) in enumerate(steps):
        block = []
        last = i == total - 1
        last_of_tower = last or steps[i + 1][0] != t
        count = rng.randint(1, 2 if n < 50 else 3)
        if last and goal:
            count = min(count, 1)
        for j in range(count):
            roll = rng.random()
            late = i >= total * 2 // 3
            ready = [m for m in specials if (m != "mult" or late) and (m != "bomb" or i < total // 2 or late)]
            if ready and roll < 0.4:
                m = ready[0]
                specials.remove(m)
                if m == "goblin":
                    o, power = plan.taker(power, "EnemyGoblin")
                elif m == "kappa":
                    o, power = plan.taker(power, "EnemyKappa")
                elif m == "bomb":
                    o, power = plan.hazard(power, "Bomb")
                elif m == "trap":
                    o, power = plan.hazard(power, rng.choice(["Trap", "Bow"]))
                elif m == "wall":
                    o, power = plan.hazard(power, "BrokenBrick")
                else:
                    o, power = plan.gear(power, True)
                block.append(o)
            elif roll < 0.68 and power > 2:
                kind = must_left.pop(0) if must_left else None
                o, power = plan.fight(power, t, kind)
                block.append(o)
            elif roll < 0.9 or not hazards_free:
                o, power = plan.gear(power, False)
                block.append(o)
            elif power > 4:
                o, power = plan.hazard(power, rng.choice(["BrokenBrick", "Trap", "Bow"]))
                block.append(o)
        if i == key_step:
            block.insert(rng.randint(0, len(block)), dict(KEY))
        if last and goal:
            boss_kind = "EnemyKraken1" if t == plan.kraken_tower else (must_left.pop(0) if must_left else None)
            o, power = plan.fight(power, t, boss_kind, boss=True)
            block.append(o)
            block.append({"CollectChest": dict(CHEST), "SavePrincess": princess(1 if key_needed else 0),
                          "CollectGold": gems(rng.randint(3, 8))}[goal])
        elif last_of_tower:
            # The last enemy of a tower dies last in its room, so the fight finishes it.
            while must_left and not last:
                o, power = plan.fight(power, t, must_left.pop(0))
                block.append(o)
            boss_kind = "EnemyKraken1" if t == plan.kraken_tower else (must_left.pop(0) if must_left and last else None)
            o, power = plan.fight(power, t, boss_kind, boss=last)
            block.append(o)
        if not block:
            o, power = plan.fight(power, t)
            block.append(o)
        blocks.append(block)
        if power <= 0 or power > MAX_NUMBER:
            return None

    for i, (t, r) in enumerate(steps):
        room = r
        if tele and i == tele[0]:
            room = steps[tele[1]][1]
        elif tele and i == tele[1]:
            room = steps[tele[0]][1]
        towers[t][room] = blocks[i]
    if tele:
        for i in tele:
            t, r = steps[i]
            towers[t][r].insert(0, teleport("t"))
    if lock_step is not None:
        t, r = steps[lock_step]
        if tele and lock_step == tele[0]:
            t, r = steps[tele[1]]
        if any(o.get("equip") == "Key" for o in towers[t][r]):
            return None
        pos = 1 if towers[t][r] and towers[t][r][0]["class"] == "ItemTeleport" else 0
        towers[t][r].insert(pos, dict(LOCK))
    placed = {o["class"] for t in towers for room in t for o in room}
    if any(k not in placed for k in must_kinds):
        return None
    if kraken:
        plain = sum(1 for t in towers for room in t for o in room if o["class"] == "EnemyKraken")
        bodies = [o for t in towers for room in t for o in room if o["class"] == "EnemyKraken1"]
        if len(bodies) != 1:
            return None
        bodies[0]["tentacles"] = min(16, plain)
    d = level(condition, hero, towers, camera=1.0 if len(rooms) > 1 else 0.0,
              notes=f"Generated (seed {rng.random():.6f}).")
    if rule_problems(d):
        return None
    t = tags(d)
    if held_back(n, t):
        return None
    if lesson and t & SPECIAL - {"kraken"}:
        return None
    return d

# ---------------------------------------------------------------- solving

class Solver:
    def __init__(self, path):
        self.path = path

    def solve_many(self, levels):
        text = "\n".join(json.dumps(l, separators=(",", ":")) for l in levels) + "\n"
        out = subprocess.run([self.path, "--stdin"], input=text, capture_output=True, text=True, check=True).stdout
        return [json.loads(line) for line in out.splitlines() if line.strip()]


def acceptable(n, rep, d, known, seen_structures):
    """The hard rules; None when kept, else why not."""
    if "error" in rep or not rep.get("winnable") or rep.get("saturated") or rep.get("complete") is False:
        return "not winnable"
    if rep["design_problems"]:
        return "design"
    if rep["losing_orders"] == 0:
        return "cannot lose"
    if rep["states"] > 80000:
        return "too big"
    if rep["max_power"] > MAX_NUMBER:
        return "numbers"
    if rep["greedy_wins"]:
        return "greedy"
    moves = len(rep["shortest"])
    if n >= 41 and rep["decision_points"] < 0.6 * moves:
        return "few decisions"
    if structure(d) in seen_structures:
        return "same structure"
    ideas = tags(d)
    if n in TWISTS and not all(x in ideas for x in TWISTS[n]):
        return "twist missing"
    if n in LESSONS and not all({"mult": "multiplier"}.get(x, x) in ideas for x in LESSONS[n][0] + LESSONS[n][1]):
        return "lesson missing"
    fresh = {x for x in tags(d) if x.startswith("Enemy") or x == "kraken"} - known
    if len(fresh) > (1 if n in LESSONS and LESSONS[n][0] else 0):
        return "new kind"
    return None


def score(n, rep):
    ratio = rep["winning_orders"] / rep["orders"]
    s = abs(rep["decision_points"] - target_dp(n))
    s += 0.3 * abs(math.log(max(ratio, 1e-9)) - math.log(0.2 if n <= 40 else 0.08))
    if is_breather(n):
        s += 0.2 * len(rep["shortest"])
    return s


def old_condition(n):
    # The conditions stay what each level shipped with, so the campaign keeps its rhythm of goals.
    path = os.path.join(OUT, f"Level{n}.json")
    with open(path) as f:
        return json.load(f)["condition"]


def write(n, data):
    path = os.path.join(OUT, f"Level{n}.json")
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--solver", required=True)
    ap.add_argument("--only", default="1-228")
    ap.add_argument("--seed", type=int, default=2024)
    ap.add_argument("--tries", type=int, default=80)
    args = ap.parse_args()
    a, b = (int(x) for x in args.only.split("-"))
    solver = Solver(args.solver)
    os.makedirs(OUT, exist_ok=True)
    hand = hand_levels()
    failed = []
    # What earlier levels already showed: enemy kinds and structures.
    known, seen = set(), set()
    for m in range(1, a):
        with open(os.path.join(OUT, f"Level{m}.json")) as f:
            d = json.load(f)
        known |= {x for x in tags(d) if x.startswith("Enemy") or x == "kraken"}
        seen.add(structure(d))
    for n in range(a, b + 1):
        if n in hand:
            rep = solver.solve_many([hand[n]])[0]
            if "error" in rep or not rep.get("winnable") or rule_problems(hand[n]):
                print(f"Level{n}: hand level rejected: {rep} {rule_problems(hand[n])}", file=sys.stderr)
                failed.append(n)
            write(n, hand[n])
            known |= {x for x in tags(hand[n]) if x.startswith("Enemy") or x == "kraken"}
            seen.add(structure(hand[n]))
            continue
        rng = random.Random(args.seed * 1000 + n)
        cond = old_condition(n)
        best = None
        why = {}
        for round_ in range(12):
            cands = []
            guard = 0
            while len(cands) < args.tries and guard < args.tries * 200:
                guard += 1
                c = generate(n, rng, cond)
                if c is not None:
                    cands.append(c)
            if not cands:
                continue
            reps = solver.solve_many(cands)
            for c, rep in zip(cands, reps):
                problem = acceptable(n, rep, c, known, seen)
                if problem:
                    why[problem] = why.get(problem, 0) + 1
                    continue
                s = score(n, rep)
                if best is None or s < best[0]:
                    best = (s, c, rep)
            if best is not None and best[0] < 0.5:
                break
        if best is None:
            print(f"Level{n}: no acceptable candidate {why}", file=sys.stderr)
            failed.append(n)
            continue
        write(n, best[1])
        known |= {x for x in tags(best[1]) if x.startswith("Enemy") or x == "kraken"}
        seen.add(structure(best[1]))
        rep = best[2]
        print(f"Level{n}: {best[1]['condition']} dp {rep['decision_points']}/{target_dp(n)} moves {len(rep['shortest'])} "
              f"{rep['winning_orders']}/{rep['orders']} max {rep['max_power']}", flush=True)
    if failed:
        print("failed:", failed, file=sys.stderr)
        sys.exit(1)


if __name__ == "__main__":
    main()

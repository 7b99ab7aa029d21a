#!/usr/bin/env python3
"""Drafts the shipped levels assets/levels/Level1.json .. Level228.json.

Levels 1-20 are written out by hand below (one idea at a time); later levels are
built from a plan (a winning order walked forward, each room filled against the
hero's power at that moment) and kept only when the solver agrees: winnable,
some orders lose, powers stay clear of the int32 limits, and the share of
winning orders is near the level's target. The solver is levelgen_solve (built
with the game: `cmake --build BUILD --target levelgen_solve`).

    tools/levelgen/levelgen.py --solver build/levels-rel/bin/levelgen_solve [--only 21-40] [--seed 7]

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


KEY = {"class": "ItemEquip", "equip": "Key", "skin": "Key1"}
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
    L[7] = level("KillAll", 6, [[[enemy("EnemyBear", 4)], [trap("Trap", 8), potion("HolyWater")], [enemy("EnemyDemon", 12)],
                                 [enemy("EnemyWolf", 9)]]],
                 notes="Traps cost power too; the holy water behind one doubles it.")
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


# ---------------------------------------------------------------- generated levels

# Lessons of the later levels: what a level must feature (kinds and mechanics).
LESSONS = {
    21: ("KillDragon", ["EnemyDragonHead"], []),
    22: ("KillAll", ["EnemyIceDragon"], ["mult"]),
    23: ("KillSpider", ["EnemySpider"], []),
    24: ("KillGhost", ["EnemyGhost"], []),
    25: ("KillWolf", ["EnemyWolfGhost"], []),
    26: ("KillYeti", ["EnemyYeti"], ["lock"]),
    27: ("KillPoliceStick", ["EnemyPoliceStick"], []),
    28: ("KillFire", ["EnemyFire"], ["trap"]),
    29: ("KillDragonGold", ["EnemyDragonGold"], []),
    30: ("KillBone", ["EnemyMelee", "EnemyRange"], ["teleport"]),
    31: ("KillBear", ["EnemyBear"], []),
    32: ("KillAll", ["EnemyJung"], ["goblin"]),
    33: ("KillAll", ["EnemyPoisonSnake"], ["bomb"]),
    34: ("KillAll", ["EnemyUmibozu"], ["kappa"]),
    35: ("KillSpider", ["EnemySpider2"], ["lock"]),
    36: ("SavePrincess", ["EnemyWendigo"], []),
    37: ("CollectChest", ["EnemyBunyip"], []),
    38: ("CollectGold", ["EnemyHorn"], ["teleport"]),
    40: ("KillAll", ["kraken"], []),
}
# Kinds that may appear at random from a level on (the lesson level, or earlier for the common ones).
COMMON = ["EnemyBear", "EnemyWolf", "EnemyDemon", "EnemyMelee", "EnemyRange", "EnemyHorn"]
CYCLE = ["KillAll", "CollectChest", "KillAll", "SavePrincess", "KillAll", "CollectGold", "KillAll", "kill-featured",
         "KillAll", "SavePrincess", "KillAll", "CollectChest", "kill-featured", "KillAll", "CollectGold"]


def unlocked_kinds(n):
    kinds = list(COMMON) + ["EnemyDragon"]
    for lv, (_, ks, _) in LESSONS.items():
        if lv <= n:
            kinds += [k for k in ks if k.startswith("Enemy") and k not in ("EnemyGoblin", "EnemyKappa")]
    return sorted(set(kinds))


def target_ratio(n):
    # The share of winning orders falls as the campaign goes on.
    if n <= 40:
        return 0.25
    if n <= 80:
        return 0.14
    if n <= 140:
        return 0.08
    return 0.05


def shape(n, rng):
    """Towers and rooms of a generated level."""
    if n <= 40:
        towers = rng.choice([1, 1, 2])
    elif n <= 100:
        towers = rng.choice([1, 2, 2, 3])
    else:
        towers = rng.choice([2, 2, 3, 3])
    per = 3 if n <= 40 else (4 if n <= 100 else 5)
    rooms = [max(2, min(6, per + rng.randint(-1, 1))) for _ in range(towers)]
    while sum(rooms) > 13:
        rooms[rooms.index(max(rooms))] -= 1
    return rooms


class Plan:
    """Walks the planned winning order, filling each room against the hero's power."""

    def __init__(self, n, rng, kinds, featured):
        self.n, self.rng, self.kinds, self.featured = n, rng, kinds, featured
        self.close = min(0.92, 0.55 + n / 500.0)

    def enemy_kind(self):
        if self.featured and self.rng.random() < 0.5:
            return self.rng.choice(self.featured)
        return self.rng.choice(self.kinds)

    def fight(self, power, kind=None, boss=False):
        lo = max(1, int(power * (0.97 if boss else self.close)))
        p = self.rng.randint(min(lo, power - 1), power - 1) if power > 1 else 0
        kind = kind or self.enemy_kind()
        extra = {"isSword": self.rng.random() < 0.5} if kind == "EnemyMelee" else {}
        return enemy(kind, p, **extra), power + p

    def taker(self, power, kind):
        p = self.rng.randint(max(1, power // 6), max(1, power // 3))
        return enemy(kind, p), power - p

    def gear(self, power, allow_mult):
        r = self.rng.random()
        if allow_mult and r < 0.18:
            kind = self.rng.choice(list(MULTIPLIERS))
            return potion(kind), power * MULTIPLIERS[kind]
        if r < 0.42:
            return potion("Food"), power + power // 2
        kind = self.rng.choice(WEAPONS)
        w = self.rng.randint(max(1, power // 4), max(2, power // 2 + 1))
        return weapon(kind, w), power + w

    def hazard(self, power, kind=None):
        kind = kind or self.rng.choice(["BrokenBrick", "Trap", "Bow", "BrokenBrick"])
        if kind == "Bomb":
            return trap("Bomb"), power - power // 2
        c = self.rng.randint(max(1, power // 5), max(1, power // 2))
        return trap(kind, c), power - c


def generate(n, rng, condition, must_kinds, must_mechs):
    """One candidate level for number n."""
    if condition == "kill-featured":
        condition = rng.choice(sorted(FEATURED))
    kinds = unlocked_kinds(n)
    featured = FEATURED.get(condition, [])
    kraken = "kraken" in must_kinds
    must_kinds = [k for k in must_kinds if k != "kraken"]
    mechs = set(must_mechs)
    # Random extra mechanics, more of them later on.
    pool = ["lock", "teleport", "trap", "bomb", "goblin", "kappa", "mult", "food", "weapon"]
    for _ in range(1 + (n > 60) + (n > 130)):
        mechs.add(rng.choice(pool))
    if n > 70 and rng.random() < 0.12:
        kraken = True

    rooms = shape(n, rng)
    plan = Plan(n, rng, sorted(set(kinds + must_kinds)), featured)
    hero = rng.randint(3, 8) if n < 60 else rng.randint(5, 30)
    power = hero
    towers = [[[] for _ in range(k)] for k in rooms]
    orders = [rng.sample(range(k), k) for k in rooms]
    steps = [(t, r) for t in range(len(rooms)) for r in orders[t]]
    total = len(steps)

    # Where the special pieces go, as positions in the planned order.
    goal = condition if condition in ("CollectChest", "SavePrincess", "CollectGold") else None
    key_needed = goal == "CollectChest" or "lock" in mechs or (goal == "SavePrincess" and rng.random() < 0.6)
    lock_step = None
    if "lock" in mechs and total >= 3:
        lock_step = rng.randint(2, total - 1)
    key_step = None
    if key_needed:
        limit = (lock_step if lock_step is not None else total - 1)
        key_step = rng.randint(0, max(0, limit - 1))
    tele = None
    if "teleport" in mechs:
        # Two steps of one tower; entering the first room leads into the second.
        t = rng.randrange(len(rooms))
        if rooms[t] >= 2:
            first = [i for i, s in enumerate(steps) if s[0] == t]
            a, b = sorted(rng.sample(first, 2))
            tele = (a, b)
    must_left = list(must_kinds)
    specials = [m for m in ("goblin", "kappa", "bomb", "mult", "trap") if m in mechs]

    blocks = []
    for i, (t, r) in enumerate(steps):
        block = []
        last = i == total - 1
        last_of_tower = i == total - 1 or steps[i + 1][0] != t
        count = rng.randint(1, 2 if n < 50 else 3)
        for j in range(count):
            roll = rng.random()
            late = i >= total * 2 // 3
            ready = [m for m in specials if (m != "mult" or late) and (m != "bomb" or i < total // 2 or late)]
            if ready and roll < 0.35:
                m = ready[0]
                specials.remove(m)
                if m == "goblin":
                    o, power = plan.taker(power, "EnemyGoblin")
                elif m == "kappa":
                    o, power = plan.taker(power, "EnemyKappa")
                elif m == "bomb":
                    o, power = plan.hazard(power, "Bomb")
                elif m == "trap":
                    o, power = plan.hazard(power)
                else:
                    o, power = plan.gear(power, True)
                block.append(o)
            elif roll < 0.62 and power > 2:
                kind = must_left.pop(0) if must_left else None
                o, power = plan.fight(power, kind)
                block.append(o)
            elif roll < 0.85:
                o, power = plan.gear(power, n > 30 and rng.random() < 0.3)
                block.append(o)
            elif power > 4:
                o, power = plan.hazard(power)
                block.append(o)
        if i == key_step:
            block.insert(rng.randint(0, len(block)), dict(KEY))
        if last and goal:
            o, power = plan.fight(power, must_left.pop(0) if must_left else None, boss=True)
            block.append(o)
            block.append({"CollectChest": dict(CHEST), "SavePrincess": princess(1 if key_needed else 0),
                          "CollectGold": gems(rng.randint(3, 8))}[goal])
        elif last_of_tower:
            # The last enemy of a tower dies last in its room, so the fight finishes it.
            while must_left and not last:
                o, power = plan.fight(power, must_left.pop(0))
                block.append(o)
            o, power = plan.fight(power, must_left.pop(0) if must_left and last else None, boss=last)
            block.append(o)
        if not block:
            o, power = plan.fight(power)
            block.append(o)
        blocks.append(block)
        if power <= 0:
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
            # Entering that room teleports at once; lock the destination instead.
            t, r = steps[tele[1]]
        if any(o.get("equip") == "Key" for o in towers[t][r]):
            return None
        pos = 1 if towers[t][r] and towers[t][r][0]["class"] == "ItemTeleport" else 0
        towers[t][r].insert(pos, dict(LOCK))
    placed = {o["class"] for t in towers for room in t for o in room}
    if any(k not in placed for k in must_kinds):
        return None
    if kraken:
        add_kraken(towers, rng, power)
    for t in towers:
        for room in t:
            if len(room) > 8:
                return None
    cond = condition
    return level(cond, hero, towers, camera=1.0 if len(rooms) > 1 else 0.0,
                 notes=f"Generated (seed {rng.random():.6f}).")


def add_kraken(towers, rng, power):
    """The Kraken set in a tower of its own at the end: body, plain krakens and arms."""
    arms = ["EnemyKraken2", "EnemyKraken3", "EnemyKraken4", "EnemyKraken5", "EnemyKraken6"]
    rng.shuffle(arms)
    plain = rng.randint(2, 3)
    p = power
    rooms = []
    for i in range(plain):
        q = rng.randint(max(1, int(p * 0.6)), p - 1)
        rooms.append([enemy("EnemyKraken", q)])
        p += q
    for a in arms[: rng.randint(2, 3)]:
        q = rng.randint(max(1, int(p * 0.6)), p - 1)
        rooms[rng.randrange(len(rooms))].insert(0, enemy(a, q)) if rng.random() < 0.3 else rooms.append([enemy(a, q)])
        p += q
    q = rng.randint(max(1, int(p * 0.7)), p - 1)
    rooms.append([enemy("EnemyKraken1", q, tentacles=plain)])
    order = list(range(len(rooms)))
    rng.shuffle(order)
    towers.append([rooms[i] for i in order])


# ---------------------------------------------------------------- solving

class Solver:
    def __init__(self, path):
        self.path = path

    def solve_many(self, levels):
        text = "\n".join(json.dumps(l, separators=(",", ":")) for l in levels) + "\n"
        out = subprocess.run([self.path, "--stdin"], input=text, capture_output=True, text=True, check=True).stdout
        return [json.loads(line) for line in out.splitlines() if line.strip()]


def acceptable(n, rep):
    if "error" in rep or not rep.get("winnable") or rep.get("saturated") or rep.get("complete") is False:
        return False
    if rep["design_problems"]:
        return False
    if n >= 6 and rep["losing_orders"] == 0:
        return False
    if rep["states"] > 60000 or rep["max_power"] > 200_000_000:
        return False
    return True


def wants_foresight(n):
    # From level 25 on, more and more levels cannot be won by always taking the
    # move that leaves the hero strongest; from 60 on, all of them.
    return n >= 60 or (n >= 25 and n % 3 != 0) or (n >= 40 and n % 3 == 0 and n % 2 == 0)


def score(n, rep):
    ratio = rep["winning_orders"] / rep["orders"]
    s = abs(math.log(max(ratio, 1e-9)) - math.log(target_ratio(n)))
    s -= 0.05 * len(rep["shortest"])  # longer puzzles are welcome
    if wants_foresight(n) and rep.get("greedy_wins"):
        s += 10
    return s


def condition_for(n):
    if n in LESSONS:
        return LESSONS[n]
    cond = CYCLE[n % len(CYCLE)]
    return (cond, [], [])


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
    ap.add_argument("--tries", type=int, default=60)
    args = ap.parse_args()
    a, b = (int(x) for x in args.only.split("-"))
    solver = Solver(args.solver)
    os.makedirs(OUT, exist_ok=True)
    hand = hand_levels()
    failed = []
    for n in range(a, b + 1):
        if n in hand:
            rep = solver.solve_many([hand[n]])[0]
            if "error" in rep or not rep.get("winnable"):
                print(f"Level{n}: hand level rejected: {rep}", file=sys.stderr)
                failed.append(n)
            write(n, hand[n])
            continue
        rng = random.Random(args.seed * 1000 + n)
        cond, kinds, mechs = condition_for(n)
        best = None
        for round_ in range(6):
            cands = []
            while len(cands) < args.tries:
                c = generate(n, rng, cond, kinds, mechs)
                if c is not None:
                    cands.append(c)
            reps = solver.solve_many(cands)
            for c, rep in zip(cands, reps):
                if acceptable(n, rep):
                    s = score(n, rep)
                    if best is None or s < best[0]:
                        best = (s, c, rep)
            if best is not None and best[0] < 0.6:
                break
        if best is not None and wants_foresight(n) and best[2].get("greedy_wins"):
            print(f"Level{n}: no candidate that needs foresight, kept a greedy one", file=sys.stderr)
        if best is None:
            print(f"Level{n}: no acceptable candidate", file=sys.stderr)
            failed.append(n)
            continue
        write(n, best[1])
        rep = best[2]
        print(f"Level{n}: {best[1]['condition']} {rep['winning_orders']}/{rep['orders']} shortest {len(rep['shortest'])}")
    if failed:
        print("failed:", failed, file=sys.stderr)
        sys.exit(1)


if __name__ == "__main__":
    main()

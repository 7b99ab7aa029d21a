#!/usr/bin/env python3
"""Writes docs/levels.md: the solver's figures for every shipped level.

    tools/levelgen/levels_table.py --solver build/levels-rel/bin/levelgen_solve
"""

import argparse
import json
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import levelgen  # noqa: E402  (the campaign's plan: lessons, twists, breathers)

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
COUNT = 228


def mechanics(d):
    m = []
    towers = len(d["visitTowers"])
    if towers > 1:
        m.append(f"{towers} towers")
    seen = []
    kinds = []
    for t in d["visitTowers"]:
        for r in t["rooms"]:
            for o in r["occupants"]:
                c, e = o["class"], o.get("equip")
                tag = None
                if c == "EnemyGoblin":
                    tag = "goblin"
                elif c == "EnemyKappa":
                    tag = "kappa"
                elif c == "EnemyKraken1":
                    tag = "kraken"
                elif c.startswith("Enemy"):
                    k = c[5:]
                    if k not in kinds and not k.startswith("Kraken"):
                        kinds.append(k)
                elif c == "Princess":
                    tag = "locked princess" if o.get("locks") else "princess"
                elif c == "ItemChest":
                    tag = "chest"
                elif c == "ItemLock":
                    tag = "lock"
                elif c == "ItemTeleport":
                    tag = "teleport"
                elif c == "GemHandles":
                    tag = "gems"
                elif c == "ItemTrap":
                    tag = {"BrokenBrick": "wall", "Bomb": "bomb"}.get(e, "trap")
                elif e == "Key":
                    tag = "key"
                elif e == "Food":
                    tag = "food"
                elif e in ("HolyWater", "Fire", "Electric", "Ice", "Poison"):
                    tag = "multiplier"
                else:
                    tag = "weapon"
                if tag and tag not in seen:
                    seen.append(tag)
    return ", ".join(m + seen), " ".join(kinds)


def board_max(d):
    nums = [o.get("power", 0) for t in d["visitTowers"] for r in t["rooms"] for o in r["occupants"]]
    return max(nums + [d["homeTower"]["rooms"][0]["occupants"][0]["power"]])


def role(n):
    if n in levelgen.TWISTS:
        return "twist: " + " + ".join(levelgen.TWISTS[n])
    if n in levelgen.LESSONS:
        kinds, mechs = levelgen.LESSONS[n]
        if kinds:
            return "new: " + ", ".join(k[5:] if k.startswith("Enemy") else k for k in kinds)
        return "combines: " + ", ".join(mechs)
    if levelgen.is_breather(n):
        return "breather"
    return ""


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--solver", required=True)
    args = ap.parse_args()
    files = [os.path.join(ROOT, "assets", "levels", f"Level{n}.json") for n in range(1, COUNT + 1)]
    out = subprocess.run([args.solver] + files, capture_output=True, text=True, check=True).stdout
    reports = [json.loads(l) for l in out.splitlines() if l.strip()]
    lines = [
        "# The shipped levels",
        "",
        "Figures from the level solver (`lanternfall solve 1-228`, and `levelgen_solve` for the",
        "decisions and the greedy player; this file is written by `tools/levelgen/levels_table.py`).",
        "\"Wins / orders\" counts the orders of moves that win out of all orders (an order ends when the level is won, lost, or nothing changes any more);",
        "\"Shortest win\" is one shortest winning order, rooms counted from 0 in the current visit",
        "tower's present order. \"Decisions\" counts the decision points of that win: states on it",
        "where the player has at least two moves and one of them loses or leaves the level",
        "unwinnable; \"Dec./move\" divides them by its moves. \"Largest\" is the largest number on the",
        "board at the start, then the highest power any order reaches (winning orders among them).",
        "\"Greedy\" tells whether a player who always makes the move that leaves the hero strongest",
        "wins. Levels 1-20 are written by hand, one idea at a time; later levels were drafted by",
        "`tools/levelgen/levelgen.py` and kept only when the solver agreed with the rules below.",
        "",
        "## The rules every level keeps",
        "",
        "Checked by the level generator and by `tests/game/levelflow/levels_test.cpp`; the room",
        "limits also by the level-file checks (`LoadLevelFile`).",
        "",
        "- At most 3 occupants a room, at most one room of 4 in a level, never 5 (what a tower",
        "  shows on a portrait screen). The generator also keeps a visit tower to 5 rooms.",
        "- Every number on the board and at the peak of any order is at most 9,999.",
        "- One thing at a time: levels 1-20 teach the mechanics, each first on its own; levels",
        "  21-40 bring the other enemy kinds, one a level, each first among plain fights (no lock,",
        "  teleport, trap, wall, bomb, goblin, kappa or multiplier beside it), with levels that",
        "  combine what is known between them; the Kraken comes alone in level 40. From level 21",
        "  on no level brings more than one new idea.",
        "- A twist in every band of twenty levels: an idea never seen before or two mechanics never",
        "  seen together (the generator holds each planned twist back until its level).",
        "- Difficulty as a sawtooth: levels 40-45 bridge from 3 to 6 decisions; from 46 on a cycle",
        "  of seven levels rises for six and ends with a breather, around a base that climbs from",
        "  5.5 to 8.5 decisions; the median of every band of twenty is at least that of the band",
        "  before, and every eight levels hold one at least two decisions easier than the hardest.",
        "- From level 21 on the greedy player wins no level; from level 41 on at least 0.6",
        "  decisions a move.",
        "- No two levels share a structure (the same pieces in the same rooms, numbers aside).",
        "",
        "| Level | Condition | Role | Mechanics | Enemies | Wins / orders | Moves | Decisions | Dec./move | Largest | Greedy | Shortest win |",
        "|---|---|---|---|---|---|---|---|---|---|---|---|",
    ]
    for n, (path, rep) in enumerate(zip(files, reports), 1):
        d = json.load(open(path))
        mech, kinds = mechanics(d)
        short = " ".join(s.split(":")[1] for s in rep["shortest"])
        moves = len(rep["shortest"])
        dp = rep["decision_points"]
        lines.append(f"| {n} | {d['condition']} | {role(n)} | {mech} | {kinds} | {rep['winning_orders']} / {rep['orders']} | "
                     f"{moves} | {dp} | {dp / moves:.2f} | {board_max(d)} / {rep['max_power']} | "
                     f"{'wins' if rep['greedy_wins'] else 'loses'} | {short} |")
    dps = [r["decision_points"] for r in reports]
    bands = []
    for b in range(0, COUNT, 20):
        v = sorted(dps[b:b + 20])
        bands.append(f"{b + 1}-{min(b + 20, COUNT)}: {v[len(v) // 2]}")
    lines += ["", f"All {COUNT} levels can be won; {sum(1 for r in reports[5:] if r['losing_orders'] > 0)} of the "
              f"{COUNT - 5} levels from 6 on have losing orders; the greedy player wins "
              f"{sum(1 for r in reports if r['greedy_wins'])} levels, "
              f"{sum(1 for r in reports[20:] if r['greedy_wins'])} of them from level 21 on. The largest number any "
              f"order reaches is {max(r['max_power'] for r in reports)}.", "",
              "Median decisions by band of twenty: " + ", ".join(bands) + ".", ""]
    with open(os.path.join(ROOT, "docs", "levels.md"), "w") as f:
        f.write("\n".join(lines))


if __name__ == "__main__":
    main()

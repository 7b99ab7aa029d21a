#!/usr/bin/env python3
"""Writes docs/levels.md: the solver's figures for every shipped level.

    tools/levelgen/levels_table.py --solver build/levels-rel/bin/levelgen_solve
"""

import argparse
import json
import os
import subprocess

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
                elif e in ("Food", "HolyWater"):
                    tag = "food"
                elif e in ("Fire", "Electric", "Ice", "Poison"):
                    tag = "multiplier"
                else:
                    tag = "weapon"
                if tag and tag not in seen:
                    seen.append(tag)
    return ", ".join(m + seen), " ".join(kinds)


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
        "Figures from the level solver (`lanternfall solve 1-228`; this file is written by",
        "`tools/levelgen/levels_table.py`). \"Wins / orders\" counts the orders of moves that win",
        "out of all orders (an order ends when the level is won, lost, or nothing changes any more);",
        "\"Shortest win\" is one shortest winning order, rooms counted from 0 in the current visit",
        "tower's present order. \"Greedy\" tells whether a player who always makes the move that leaves",
        "the hero strongest wins (the later levels need foresight). Levels 1-20 are written by hand,",
        "one idea at a time; later levels were drafted by `tools/levelgen/levelgen.py` and kept when",
        "the solver agreed.",
        "",
        "| Level | Condition | Mechanics | Enemies | Wins / orders | Moves | Greedy | Shortest win |",
        "|---|---|---|---|---|---|---|---|",
    ]
    total_orders = 0
    for n, (path, rep) in enumerate(zip(files, reports), 1):
        d = json.load(open(path))
        mech, kinds = mechanics(d)
        short = " ".join(s.split(":")[1] for s in rep["shortest"])
        lines.append(f"| {n} | {d['condition']} | {mech} | {kinds} | {rep['winning_orders']} / {rep['orders']} | "
                     f"{len(rep['shortest'])} | {'wins' if rep['greedy_wins'] else 'loses'} | {short} |")
        total_orders += rep["orders"]
    lines += ["", f"All {COUNT} levels can be won; {sum(1 for r in reports[5:] if r['losing_orders'] > 0)} of the "
              f"{COUNT - 5} levels from 6 on have losing orders; the greedy player wins "
              f"{sum(1 for r in reports if r['greedy_wins'])} levels, "
              f"{sum(1 for r in reports[59:] if r['greedy_wins'])} of them from level 60 on.", ""]
    with open(os.path.join(ROOT, "docs", "levels.md"), "w") as f:
        f.write("\n".join(lines))


if __name__ == "__main__":
    main()

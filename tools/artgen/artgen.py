#!/usr/bin/env python3
"""Generates the game's art: every picture under assets/art/, the skeleton parts
under assets/art/parts/, the skeletons under assets/skeletons/ and the manifest
assets/art/manifest.json. Deterministic; what it writes is checked in.

    python3 tools/artgen/artgen.py [--assets DIR] [--only GROUP]
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from registry import Registry  # noqa: E402
import board  # noqa: E402
import scenery  # noqa: E402
import items  # noqa: E402
import ui  # noqa: E402
import characters  # noqa: E402


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser()
    ap.add_argument("--assets", default=os.path.normpath(os.path.join(here, "..", "..", "assets")))
    args = ap.parse_args()
    reg = Registry(args.assets)
    board.build(reg)
    scenery.build(reg)
    items.build(reg)
    ui.build(reg)
    extra = characters.build(reg, args.assets)
    reg.write(extra)
    print("artgen: %d pictures, %d skeletons, %d files" % (len(reg.pictures), len(reg.skeletons), len(reg.files)))


if __name__ == "__main__":
    main()

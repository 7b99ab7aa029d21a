"""Every animated figure: looks, skins and animations, written as skeleton files."""

import json
import os

import humanoid as H
import humans as HU
import creatures as CR
import props as PR
import portrait

SKIN = ["#f6cfa4", "#eab98a", "#c98c5e", "#9a6640", "#ffd9b8"]

# Hero looks: thirty characters, each its own outfit, headwear, hair and colours (names as the
# skin catalog calls them). Hero1 is the default, the blue-and-gold squire of the player's side.
S0, S1, S2, S3, S4 = SKIN
STEELC = "#b8c0cc"
HERO_BASE = {
    "Hero1": dict(skin=S0, hair="#7a4a2a", hairstyle="short", tunic="#3b7dd8", trim="#f5b82e", pants="#4a3a6a", boots="#6b3f2a"),
    # Blue Knight
    "Hero2": dict(skin=S1, hair="#f5d36a", hairstyle="short", tunic="#2f5fc0", trim="#ffe27a", sleeve=STEELC, torso="armor",
                  pants="#3a4a6a", shin=STEELC, boots="#5a6270", hat="helmet", hatc="#5f86d8", plume="#ffe27a"),
    # Ranger
    "Hero3": dict(skin=S0, hair="#c0562a", hairstyle="short", tunic="#3f8a3a", trim="#c9a070", pants="#6b4a2b", boots="#4a2a1a",
                  hat="hood", hatc="#2f6a30", cape="#2f6a30", torso="vest", shirt="#c9a070"),
    # Samurai
    "Hero4": dict(skin=S1, hair="#1a1a1a", hairstyle="bun", tunic="#b8302a", trim="#1a1a1a", sleeve="#2a2a3a", pants="#2a2a3a",
                  boots="#1a1a1a", torso="armor", hat="samurai", hatc="#3a2a2a"),
    # Viking
    "Hero5": dict(skin=S0, hair="#c0562a", hairstyle="long", tunic="#7a5a3a", trim="#c9a070", pants="#4a3a2a", boots="#3a2a1a",
                  torso="fur", belly="#a88a60", hat="viking", hatc="#8a93a3", beard="#c0562a"),
    # Paladin
    "Hero6": dict(skin=S2, hair="#e9e1cf", hairstyle="short", tunic="#f4f1e6", trim="#f5b82e", sleeve="#dfe4ea", torso="tabard",
                  tabard="#ffffff", pants="#c9c2b8", shin="#dfe4ea", boots="#f5b82e", cape="#3b7dd8", hat="halo"),
    # Pirate
    "Hero7": dict(skin=S1, hair="#1a1a1a", hairstyle="long", tunic="#f4f1e6", trim="#d9453b", torso="stripes", pants="#2a2a3a",
                  boots="#1a1a1a", hat="pirate", hatc="#2a2a3a", beard="#1a1a1a", patch=True, sleeve="#d9453b"),
    # Ninja
    "Hero8": dict(skin=S1, hair="#1a1a2a", hairstyle="short", tunic="#2a2a3a", trim="#e8402f", pants="#2a2a3a", boots="#1a1a2a",
                  hat="bandana", hatc="#2a2a3a", mask="#2a2a3a", belt=True, beltc="#e8402f"),
    # Wizard
    "Hero9": dict(skin=S4, hair="#e9e1cf", hairstyle="long", tunic="#6a3fa0", trim="#ffe27a", pants="#4a2a6a", boots="#3a2a4a",
                  hat="wizard", hatc="#6a3fa0", torso="robe", beard="#e9e1cf"),
    # Lantern Bearer
    "Hero10": dict(skin=S0, hair="#f5d36a", hairstyle="short", tunic="#f08a24", trim="#ffe27a", pants="#6b3f2a", boots="#4a2a1a",
                   hat="hood", hatc="#c0601a", torso="robe"),
    # Night Watch
    "Hero11": dict(skin=S3, hair="#1a1a1a", hairstyle="short", tunic="#1f3a5a", trim="#c9d6e8", pants="#1a2a3a", boots="#1a1a1a",
                   hat="police", hatc="#1a2a3a", cape="#0f1f33", stubble="#1a1a1a"),
    # Gladiator
    "Hero12": dict(skin=S2, hair="#3a2a1a", hairstyle="short", tunic="#b8302a", trim="#f5b82e", pants="#b8302a", boots="#8a5a30",
                   bare=True, longsleeve=False, sleeve=S2, hat="crest", hatc="#d9a040", plume="#e8402f", torso="armor"),
    # Woodsman
    "Hero13": dict(skin=S0, hair="#7a4a2a", hairstyle="short", tunic="#c0302a", trim="#2a1a10", torso="plaid", pants="#3b5a8a",
                   boots="#4a2a1a", hat="beanie", hatc="#2f6a30", beard="#7a4a2a"),
    # Champion
    "Hero14": dict(skin=S3, hair="#1a1a1a", hairstyle="afro", tunic="#7a3fb0", trim="#f5b82e", pants="#f4f1e6", boots="#f5b82e",
                   hat="laurel", cape="#f5b82e"),
    # Warlord
    "Hero15": dict(skin=S2, hair="#1a1a1a", hairstyle="mohawk", tunic="#3a2a2a", trim="#d9453b", torso="armor", sleeve="#4a4a52",
                   pants="#2a1a1a", boots="#1a1a1a", cape="#a8201a", beard="#1a1a1a", eyes="angry"),
    # Mystery Knight
    "Hero16": dict(skin=S4, hair="#5a3a8a", hairstyle="short", tunic="#3a2a5a", trim="#b89aff", torso="armor", sleeve="#4a3a6a",
                   pants="#2a1a3a", boots="#1a1a2a", hat="helmet", hatc="#3a3050", plume="#9a5cff", cape="#2a1a3a", eyec="#6a2aa0"),
    # Pumpkin Knight
    "Hero17": dict(skin=S0, hair="#7a4a2a", hairstyle="short", tunic="#2a2a2a", trim="#f08a24", torso="stripes", pants="#f08a24",
                   boots="#2a2a2a", hat="pumpkin", sleeve="#f08a24"),
    # Candle Knight
    "Hero18": dict(skin=S1, hair="#c0562a", hairstyle="short", tunic="#e8d8b0", trim="#d9453b", torso="tabard", tabard="#d9453b",
                   pants="#7a5a3a", boots="#4a2a1a", hat="candle", hatc="#9aa3ad", sleeve="#9aa3ad"),
    # Golden Guard
    "Hero19": dict(skin=S2, hair="#3a2a1a", hairstyle="short", tunic="#f5b82e", trim="#fff1b0", torso="armor", sleeve="#e0a020",
                   pants="#8a5a30", shin="#e0a020", boots="#8a5a30", hat="helmet", hatc="#f5b82e", plume="#e8402f", cape="#e8402f"),
    # Turkey Hunter
    "Hero20": dict(skin=S0, hair="#c0562a", hairstyle="short", tunic="#4a3a2a", trim="#f4f1e6", pants="#3a2a1a", boots="#2a1a10",
                   hat="top", hatc="#2a2a2a", torso="vest", shirt="#f4f1e6", stubble="#c0562a"),
    # Harvest Lord
    "Hero22": dict(skin=S1, hair="#f5d36a", hairstyle="short", tunic="#e0a030", trim="#6b3f2a", torso="plaid", pants="#3b5a8a",
                   boots="#6b3f2a", hat="straw", hatc="#f5d36a"),
    # Frost Knight
    "Hero23": dict(skin=S4, hair="#dff2ff", hairstyle="long", tunic="#7fc4f0", trim="#ffffff", torso="armor", sleeve="#bfe4ff",
                   pants="#3a6a9a", shin="#bfe4ff", boots="#e6f7ff", hat="furhat", hatc="#5a9ad0", cape="#bfe4ff", eyec="#1f5a8a"),
    # Cowhand
    "Hero24": dict(skin=S2, hair="#3a2a1a", hairstyle="short", tunic="#8a5a30", trim="#f5b82e", torso="vest", shirt="#d9453b",
                   pants="#3b5a8a", boots="#6b3f2a", hat="cowboy", hatc="#c9a070", stubble="#3a2a1a"),
    # Sailor
    "Hero25": dict(skin=S0, hair="#f5d36a", hairstyle="spiky", tunic="#ffffff", trim="#2a5ca8", torso="stripes", pants="#2a3a6a",
                   boots="#1a1a1a", hat="sailor", hatc="#2a5ca8", sleeve="#ffffff"),
    # Monk
    "Hero26": dict(skin=S2, hair=None, hairstyle="bald", tunic="#f08a24", trim="#c0302a", torso="robe", pants="#f08a24",
                   boots="#8a5a30", bare=True, belt=False),
    # Jester
    "Hero27": dict(skin=S4, hair="#c0562a", hairstyle="short", tunic="#8a3fc0", trim="#ffe27a", torso="tabard", tabard="#ffe27a",
                   pants="#ffe27a", shin="#8a3fc0", boots="#8a3fc0", hat="jester", hatc="#8a3fc0", hatc2="#ffe27a", mouth="grin"),
    # Chef
    "Hero28": dict(skin=S1, hair="#2a1a10", hairstyle="short", tunic="#ffffff", trim="#d9453b", torso="robe", pants="#3a3a4a",
                   boots="#1a1a1a", hat="chef", beard="#2a1a10"),
    # Prince
    "Hero29": dict(skin=S0, hair="#f5d36a", hairstyle="long", tunic="#d9453b", trim="#f5b82e", torso="tabard", tabard="#ffffff",
                   pants="#f4f1e6", boots="#6b3f2a", hat="crown", cape="#7a1f8a"),
    # Musketeer
    "Hero30": dict(skin=S3, hair="#1a1a1a", hairstyle="long", tunic="#2a5ca8", trim="#f5b82e", torso="tabard", tabard="#2a5ca8",
                   pants="#3a2a1a", boots="#2a1a10", hat="musketeer", hatc="#2a2a3a", plume="#ffffff", cape="#d9453b", stubble="#1a1a1a"),
}


# For skin names a catalog adds beyond the thirty drawn here.
VARIANT_COLORS = [("#ff8c2a", "#ffe27a"), ("#9a5cff", "#f4f1e6"), ("#ff6fa8", "#ffffff"), ("#2a5ca8", "#f5b82e"),
                  ("#5a9a3a", "#f5d36a"), ("#b03a3a", "#2a2a3a"), ("#4cd0c8", "#2a2a3a"), ("#f4f1e6", "#3b7dd8")]
HATS = [None, "cap", "helmet", "bandana", "hood", "straw", "top", "viking", "crown", "wizard", "cowboy", "samurai"]


# The hero's scale (design units to world units): a touch bigger in his room, his head still
# clear of the power label above it. The intro and overlay doubles share his parts at this scale.
HERO_G = 1.18
PRINCESS_G = 1.1


def hero_looks(extra_names):
    looks = {k: {kk: vv for kk, vv in v.items() if vv is not None} for k, v in HERO_BASE.items()}
    # Hero21 is the light, armourless look (the game's "skinLess" skin plays Idle2/Sit2).
    looks["Hero21"] = dict(skin=SKIN[0], hair="#7a4a2a", hairstyle="spiky", tunic="#f4f1e6", trim="#c9c2b8", pants="#7fb2e8",
                           boots="#f1c27d", bare=True, belt=False, longsleeve=False)
    looks["Angel"] = dict(skin=SKIN[4], hair="#f5d36a", hairstyle="short", tunic="#ffffff", trim="#ffe27a", pants="#f4f1e6",
                          boots="#ffe27a", hat="halo", wings="#ffffff", torso="robe")
    heads = {"dragon": ("dragonhood", "#4fb04a"), "pirate": ("pirate", "#2a2a3a"), "samurai": ("samurai", "#3a2a2a"),
             "viking": ("viking", "#8a93a3"), "wizard": ("wizard", "#6a3fa0"), "knight": ("helmet", "#b8c0cc"),
             "crown": ("crown", "#f5b82e"), "cowboy": ("cowboy", "#8a5a30"), "ninja": ("bandana", "#2a2a3a")}
    for i, n in enumerate(sorted(extra_names)):
        if n.startswith("Head") and n not in looks:
            kind, c = heads.get(n[4:].lower(), (HATS[1 + i % (len(HATS) - 1)], VARIANT_COLORS[i % len(VARIANT_COLORS)][0]))
            looks[n] = dict(headpiece=True, hat=kind, hatc=c)
    for i, n in enumerate(sorted(extra_names)):
        if n not in looks:
            c, t = VARIANT_COLORS[(i * 5 + 3) % len(VARIANT_COLORS)]
            looks[n] = dict(HERO_BASE["Hero%d" % (1 + i % 12)], tunic=c, trim=t)
    return looks


PRINCESS_BASE = dict(skin=SKIN[4], hair="#f5d36a", hairstyle="long", tunic="#ff6fa8", trim="#ffe27a", dress="#ff6fa8",
                     pants="#ff6fa8", boots="#e8402f", hat="tiara", hatc="#f5b82e", belt=False, torso="robe",
                     eyec="#3a2a5a", mouth="smile")
PRINCESS_COLORS = [("#ff6fa8", "#f5d36a"), ("#9a5cff", "#7a4a2a"), ("#3b8de0", "#2a1a10"), ("#4cc25a", "#c0562a"),
                   ("#f5b82e", "#e9e1cf"), ("#e8402f", "#1a1a2a"), ("#4cd0c8", "#f5d36a"), ("#ffffff", "#7a4a2a"),
                   ("#ff8c2a", "#2a1a10"), ("#a04f8a", "#f5d36a"), ("#7fb2e8", "#e9e1cf"), ("#2f8a6a", "#c0562a")]


# The princess skins by their catalog names; the rest are colour variants of the first.
PRINCESS_LOOKS = {
    "Princess1": dict(),  # Rose: pink gown, golden hair, the golden tiara
    "Princess2": dict(tunic="#e6f7ff", dress="#bfe4ff", pants="#bfe4ff", trim="#ffffff", hair="#eef4ff", hatc="#bfe4ff",
                      skin=SKIN[4], eyec="#1f5a8a", boots="#7fc4f0"),                         # Snow Flower
    "Princess3": dict(tunic="#f5b82e", dress="#e08a2a", pants="#e08a2a", trim="#fff1b0", hair="#2a1a10", skin=SKIN[2],
                      hat="headband", hatc="#3fa7a0", hairstyle="pony", boots="#8a5a30"),         # Desert Star
    "Princess4": dict(tunic="#3fa06a", dress="#2f8a5a", pants="#2f8a5a", trim="#ffe27a", hair="#1a1a1a", skin=SKIN[1],
                      hairstyle="bun", hat="laurel", boots="#1f5a3a"),                          # Jade Lily
    "Princess5": dict(tunic="#2a3a8a", dress="#1f2a6a", pants="#1f2a6a", trim="#dfe4ff", hair="#dfe4ff", skin=SKIN[0],
                      hat="crown", hatc="#dfe4ff", boots="#1a1a3a", eyec="#2a2a6a"),              # Moonlight
    "Princess6": dict(tunic="#2a2a2a", dress="#f08a24", pants="#f08a24", trim="#2a2a2a", hair="#7a1f8a", skin=SKIN[4],
                      hat="wizard", hatc="#2a2a2a", boots="#2a2a2a", hairstyle="pony"),           # Pumpkin Queen
    "Princess7": dict(tunic="#6a3fa0", dress="#8a5ad0", pants="#8a5ad0", trim="#ffe27a", hair="#f5d36a", skin=SKIN[3],
                      hat="crown", boots="#4a2a6a", cape="#3a2a7a"),                            # Starlight Queen
    "Princess8": dict(tunic="#ffffff", dress="#f4f1e6", pants="#f4f1e6", trim="#ffe27a", hair="#f5d36a", skin=SKIN[4],
                      hat="halo", wings="#ffffff", boots="#ffe27a"),                            # Snow Angel
}


def princess_looks(extra_names):
    looks = {}
    names = ["Princess%d" % i for i in range(1, 13)]
    for n in sorted(extra_names):
        if n not in names:
            names.append(n)
    for i, n in enumerate(names):
        if n in PRINCESS_LOOKS:
            looks[n] = dict(PRINCESS_BASE, **PRINCESS_LOOKS[n])
            continue
        c, hair = PRINCESS_COLORS[i % len(PRINCESS_COLORS)]
        L = dict(PRINCESS_BASE, tunic=c, dress=c, pants=c, hair=hair, skin=SKIN[(i * 3) % len(SKIN)],
                 hairstyle="pony" if i % 3 == 1 else "long")
        if i % 4 == 2:
            L["hat"] = "crown"
        looks[n] = L
    return looks


def catalog_skin_names(assets):
    """Skin names the catalogs list (hero, princess, feature heads), read as they appear."""
    hero, princess = set(), set()
    cat = os.path.join(assets, "catalogs")
    if not os.path.isdir(cat):
        return hero, princess
    for dirpath, _, names in os.walk(cat):
        for n in names:
            if not n.endswith(".json"):
                continue
            try:
                with open(os.path.join(dirpath, n), encoding="utf-8") as fh:
                    data = json.load(fh)
            except (OSError, ValueError):
                continue
            low = n.lower()
            target = princess if "princess" in low else hero if ("hero" in low or "skin" in low) else None
            if target is None:
                continue
            stack = [data]
            while stack:
                v = stack.pop()
                if isinstance(v, dict):
                    for key in ("SkinName", "skinNameDefault", "FeatureHead"):
                        s = v.get(key)
                        if isinstance(s, str) and s:
                            target.add(s)
                    stack.extend(v.values())
                elif isinstance(v, list):
                    stack.extend(v)
    return hero, princess


HERO_ANIMS_DOC = ["Idle", "Idle2", "Run", "RunKiem", "Attack", "AttackSword", "AttackSword2", "AttackSword3", "AttackKiemJapan",
                  "Shuriken", "AttackElemental", "AttackMace", "AttackBow", "AttackPollaxe", "AttackGlove2", "AttackKnife",
                  "AttackKnife2", "AttackAxe", "AttackAxe2", "AttackClaws2", "AttackHit", "AttackHit2", "Pick", "HitWall",
                  "Open1", "Open2", "Die", "Die2", "Die3", "DieIce", "DieFire", "DieFire2", "Win", "Win2", "Win3", "Sit",
                  "Sit2", "GetMedal", "FadeIn", "FadeOut", "Teleport", "PickClaws"]


# How much each figure is grown (or held down) as a whole so that it stands as tall as its room
# allows: feet on the floor, head below the power labels (about 1.55 units up), no wider than the
# gap between two occupants (1.3 units). The small kinds grow most so that they read at phone size.
# Measured on the idle pose by the board's figure test (LF_FIGURE_TABLE=1 prints the sizes).
FIGURE_SCALE = {
    "Hero": 0.975,
    "Princess": 0.95,
    "EnemyBear": 0.95, "EnemyBunyip": 0.98, "EnemyDemon": 0.96, "EnemyGoblin": 1.3, "EnemyHorn": 0.9,
    "EnemyKappa": 1.2, "EnemyMelee": 1.02, "EnemyPoliceStick": 1.04, "EnemyRange": 1.08,
    "EnemyUmibozu": 0.84, "EnemyWendigo": 0.78, "EnemyYeti": 0.86,
    "EnemyFire": 1.55, "EnemyGhost": 1.55, "EnemySpider": 1.4, "EnemySpider2": 1.4, "EnemyPoisonSnake": 1.06,
    # The dragons are long (snout to tail): held to the gap between occupants.
    "EnemyDragon": 0.93, "EnemyIceDragon": 0.93, "EnemyDragonGold": 0.8,
    # A Kraken arm that curls far to the side, held inside the room.
    "EnemyKraken5": 0.85,
    "Chest": 1.3, "Lock": 1.3, "TrapBomb": 1.5, "TrapBow": 1.4, "TrapSpike": 1.3, "TrapWall": 1.25,
}


# Figures that hold a weapon far out in front stand a little back (to the right, as they face
# left) so that their weapon keeps out of the neighbour's share of the room (world units).
FIGURE_SHIFT = {"EnemyDemon": 0.24, "EnemyMelee": 0.12, "EnemyDragon": 0.05, "EnemyIceDragon": 0.05, "EnemyDragonGold": 0.055}


def emit(reg, rig, entry):
    # An optional slot (hat, cape, wings, item, skirt, weapon) that no skin fills starts empty.
    for slot in rig.slots:
        name = slot.get("attachment")
        if name and not any(name in sk.get(slot["name"], {}) for sk in rig.skins.values()):
            del slot["attachment"]
    if rig.name.startswith("Enemy"):
        reg.picture("library/%s" % rig.name, portrait.composite(reg, rig),
                    "bestiary avatar of %s (LibraryData.Sprite), composed from its skeleton's setup pose" % rig.name, "library",
                    kind=rig.name)
    # After the bestiary portrait, which frames the figure whatever its size.
    rig.scale(FIGURE_SCALE.get(rig.name, 1.0))
    rig.shift(FIGURE_SHIFT.get(rig.name, 0.0))
    entry = dict(entry)
    entry["animations"] = sorted(rig.anims)
    entry["skins"] = sorted(rig.skins)
    entry["facing"] = rig.meta.get("facing", "right")
    reg.skeleton(rig.name, rig.to_json(), entry)


def build(reg, assets):
    hero_extra, princess_extra = catalog_skin_names(assets)
    looks = hero_looks(hero_extra)
    body = list(HU.ALL_BODY)
    g = 1.18  # a touch bigger in his room; the head still clears the power label
    hero = HU.figure(reg, "Hero", looks, "Hero1", g=g, weapons=H.WEAPONS, items=H.ITEM_SKINS,
                     extra_weapon_atts={"flower": H.w_flower, "medal": H.w_medal})
    hero.anims.update({k: v.done() for k, v in HU.hero_attacks().items()})
    hero.anims.update({k: v.done() for k, v in HU.deaths(body, g).items()})
    hero.anims.update({k: v.done() for k, v in HU.hero_misc(body).items()})
    emit(reg, hero, {"character": "Player (the hero)", "defaultSkin": "Hero1",
                     "heroSkins": sorted(looks), "weaponSkins": sorted(list(H.WEAPONS) + list(H.ITEM_SKINS))})

    # The intro hero: same parts, the intro's own animation names; wears "Pollaxe" + "Hero1".
    intro = HU.figure(reg, "HeroIntro", {"Hero1": looks["Hero1"]}, "Hero1", g=g,
                      weapons={"Pollaxe": H.WEAPONS["Pollaxe"]}, part_dir="Hero")
    intro.anims.update({k: v.done() for k, v in HU.hero_intro_anims(body).items()})
    emit(reg, intro, {"character": "HeroIntro (intro cutscene)", "defaultSkin": "Hero1"})

    plooks = princess_looks(princess_extra)
    # The princess's default skin keeps her tiara: the board shows her in it.
    prin = HU.figure(reg, "Princess", plooks, "Princess1", g=PRINCESS_G, wf=0.9,
                     extra_weapon_atts={"candy": H.w_candy, "flower": H.w_flower}, default_keeps=("hat",))
    prin.anims.update({k: v.done() for k, v in HU.princess_anims(body).items()})
    prin.mirror()
    emit(reg, prin, {"character": "Princess", "defaultSkin": "Princess1", "princessSkins": sorted(plooks)})
    pin = HU.figure(reg, "PrincessIntro", {"Princess1": plooks["Princess1"]}, "Princess1", g=PRINCESS_G, wf=0.9, part_dir="Princess",
                    default_keeps=("hat",))
    pin.anims.update({k: v.done() for k, v in HU.princess_anims(body).items() if k in ("Talk", "idle", "Idle")})
    pin.mirror()
    emit(reg, pin, {"character": "PrincessIntro (intro cutscene)"})

    CR.build_humanoid_enemies(reg, emit)
    CR.build_creatures(reg, emit)
    PR.build(reg, emit, looks)
    return {"conventions": {
        "facing": "Hero, HeroIntro, FighterOverlay and Hand face right; enemies, the princess and the intro enemies face left.",
        "units": "world units, y up, about 1.5 units for a humanoid, feet at y = 0 (docs/skeleton-format.md)",
        "heroSkins": "Hero1 (default) ... Hero30, Angel, plus any SkinName the catalogs list",
        "weaponSkins": "named after the ItemType of the weapon (Sword, Gloves, Shield, Key, Knife, Axe, SwordJapan, Shuriken, SwordBlood, Ice, Fire, Electric, Poison, Mace, Bow2, Polllaxe, plus Pollaxe for the intro and Claws for the wolf ghost's claws); each fills only the weapon slot (Shield: the item slot)",
        "princessSkins": "Princess1 (default) ... Princess12, plus any SkinName the catalogs list",
        "themes": "board pictures: art/board/<kind>.svg for the normal look, <kind>_japan, <kind>_sea, <kind>_halloween for the themes",
    }}

"""Every animated figure: looks, skins and animations, written as skeleton files."""

import json
import os

import humanoid as H
import humans as HU
import creatures as CR
import props as PR
import portrait

SKIN = ["#f6cfa4", "#eab98a", "#c98c5e", "#9a6640", "#ffd9b8"]

# Hero looks. Hero1 is the default (the blue-and-gold knight of the player's side).
HERO_BASE = {
    "Hero1": dict(skin=SKIN[0], hair="#7a4a2a", hairstyle="short", tunic="#3b7dd8", trim="#f5b82e", pants="#4a3a6a", boots="#6b3f2a"),
    "Hero2": dict(skin=SKIN[1], hair="#2a2a3a", hairstyle="spiky", tunic="#e8503f", trim="#ffe27a", pants="#3a3a4a", boots="#2a2a3a"),
    "Hero3": dict(skin=SKIN[0], hair="#f5d36a", hairstyle="short", tunic="#4cc25a", trim="#f4f1e6", pants="#6b4a2b", boots="#4a2a1a", hat="cap", hatc="#3f8a3a"),
    "Hero4": dict(skin=SKIN[2], hair="#2a1a10", hairstyle="short", tunic="#8a93a3", trim="#f5b82e", pants="#5a5f6a", boots="#3a3f4a", torso="armor", hat="helmet", hatc="#b8c0cc", plume="#e8402f"),
    "Hero5": dict(skin=SKIN[0], hair="#c0562a", hairstyle="long", tunic="#7a5a3a", trim="#c9a070", pants="#4a3a2a", boots="#3a2a1a", hat="viking", hatc="#8a93a3", beard="#c0562a"),
    "Hero6": dict(skin=SKIN[1], hair="#1a1a2a", hairstyle="short", tunic="#2a2a3a", trim="#e8402f", pants="#2a2a3a", boots="#1a1a2a", hat="bandana", hatc="#2a2a3a", mask="#2a2a3a"),
    "Hero7": dict(skin=SKIN[0], hair="#3a2a1a", hairstyle="short", tunic="#d9453b", trim="#f4f1e6", pants="#2a2a3a", boots="#3a2a1a", hat="samurai", hatc="#3a2a2a", torso="armor"),
    "Hero8": dict(skin=SKIN[4], hair="#e9e1cf", hairstyle="long", tunic="#6a3fa0", trim="#ffe27a", pants="#4a2a6a", boots="#3a2a4a", hat="wizard", hatc="#6a3fa0", torso="robe", beard="#e9e1cf"),
    "Hero9": dict(skin=SKIN[2], hair="#3a2a1a", hairstyle="short", tunic="#c9a070", trim="#8a5a30", pants="#3b5a8a", boots="#6b3f2a", hat="cowboy", hatc="#8a5a30"),
    "Hero10": dict(skin=SKIN[1], hair="#1a1a1a", hairstyle="spiky", tunic="#f4f1e6", trim="#e8402f", pants="#2a2a3a", boots="#1a1a1a", hat="pirate", hatc="#2a2a3a", cape="#e8402f"),
    "Hero11": dict(skin=SKIN[3], hair="#1a1a1a", hairstyle="short", tunic="#f5b82e", trim="#3b7dd8", pants="#3b7dd8", boots="#2a2a3a", hat="crown"),
    "Hero12": dict(skin=SKIN[0], hair="#7a4a2a", hairstyle="short", tunic="#3fa7a0", trim="#f4f1e6", pants="#2a4a4a", boots="#2a2a2a", hat="hood", hatc="#2f6f6a", cape="#2f6f6a"),
}
VARIANT_COLORS = [("#ff8c2a", "#ffe27a"), ("#9a5cff", "#f4f1e6"), ("#ff6fa8", "#ffffff"), ("#2a5ca8", "#f5b82e"),
                  ("#5a9a3a", "#f5d36a"), ("#b03a3a", "#2a2a3a"), ("#4cd0c8", "#2a2a3a"), ("#f4f1e6", "#3b7dd8"),
                  ("#3a3a4a", "#f5b82e"), ("#c0562a", "#f4f1e6"), ("#7fb2e8", "#ffffff"), ("#8a5a30", "#f5b82e"),
                  ("#e8402f", "#3b7dd8"), ("#3fbf6a", "#2a2a3a"), ("#ffd84a", "#9a5cff"), ("#6b6f7a", "#e8402f"),
                  ("#2f8a6a", "#ffe27a"), ("#a04f8a", "#ffe27a")]
HATS = [None, "cap", "helmet", "bandana", "hood", "straw", "top", "viking", "crown", "wizard", "cowboy", "samurai"]


def hero_looks(extra_names):
    looks = dict(HERO_BASE)
    i = 0
    for n in range(13, 31):
        base = HERO_BASE["Hero%d" % (1 + (n % 12))]
        c, t = VARIANT_COLORS[i % len(VARIANT_COLORS)]
        L = dict(base, tunic=c, trim=t, skin=SKIN[n % len(SKIN)], hat=HATS[n % len(HATS)], hatc=t if n % 2 else c,
                 cape=(t if n % 3 == 0 else None))
        L["hair"] = ["#2a1a10", "#f5d36a", "#c0562a", "#7a4a2a", "#1a1a2a", "#e9e1cf"][n % 6]
        looks["Hero%d" % n] = {k: v for k, v in L.items() if v is not None}
        i += 1
    # Hero21 is the light, armourless look (the game's "skinLess" skin plays Idle2/Sit2).
    looks["Hero21"] = dict(skin=SKIN[0], hair="#7a4a2a", hairstyle="spiky", tunic="#f4f1e6", trim="#c9c2b8", pants="#7fb2e8",
                           boots="#f1c27d", bare=True, belt=False, longsleeve=False)
    looks["Angel"] = dict(skin=SKIN[4], hair="#f5d36a", hairstyle="short", tunic="#ffffff", trim="#ffe27a", pants="#f4f1e6",
                          boots="#ffe27a", hat="halo", wings="#ffffff", torso="robe")
    heads = {"dragon": ("hood", "#4fb04a"), "pirate": ("pirate", "#2a2a3a"), "samurai": ("samurai", "#3a2a2a"),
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


def princess_looks(extra_names):
    looks = {}
    names = ["Princess%d" % i for i in range(1, 13)]
    for n in sorted(extra_names):
        if n not in names:
            names.append(n)
    for i, n in enumerate(names):
        c, hair = PRINCESS_COLORS[i % len(PRINCESS_COLORS)]
        L = dict(PRINCESS_BASE, tunic=c, dress=c, pants=c, hair=hair, skin=SKIN[(i * 3) % len(SKIN)] if i else SKIN[4],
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
    entry = dict(entry)
    entry["animations"] = sorted(rig.anims)
    entry["skins"] = sorted(rig.skins)
    entry["facing"] = rig.meta.get("facing", "right")
    reg.skeleton(rig.name, rig.to_json(), entry)


def build(reg, assets):
    hero_extra, princess_extra = catalog_skin_names(assets)
    looks = hero_looks(hero_extra)
    body = list(HU.ALL_BODY)
    g = 1.12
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
    prin = HU.figure(reg, "Princess", plooks, "Princess1", g=1.05, wf=0.9,
                     extra_weapon_atts={"candy": H.w_candy, "flower": H.w_flower}, default_keeps=("hat",))
    prin.anims.update({k: v.done() for k, v in HU.princess_anims(body).items()})
    prin.mirror()
    emit(reg, prin, {"character": "Princess", "defaultSkin": "Princess1", "princessSkins": sorted(plooks)})
    pin = HU.figure(reg, "PrincessIntro", {"Princess1": plooks["Princess1"]}, "Princess1", g=1.05, wf=0.9, part_dir="Princess",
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

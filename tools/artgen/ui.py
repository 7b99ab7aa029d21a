"""Screens: buttons, panels, badges, currency, quest/achievement/daily icons, flags."""

import os
import json

from svg import Svg, OUTLINE, dark, light, mix, f
import emblems as E
import flags as FL

GOLD = "#f5b82e"
BUTTON_COLORS = {"green": "#4cc25a", "blue": "#3b8de0", "yellow": "#f5b82e", "red": "#e8503f",
                 "purple": "#9a5cff", "orange": "#ff8c2a", "grey": "#a3a9b3"}


def emblem(s, name, x, y, size, **kw):
    s.group("translate(%s %s) scale(%s)" % (f(x), f(y), f(size / 100.0)))
    E.ALL[name](s, **kw) if kw else E.ALL[name](s)
    s.end()


# How far a pressed button's face sinks onto its shadow, and how much darker it gets.
PRESS_DROP = 5
PRESS_DARK = 0.14


def pill_button(color, w=240, h=96, pressed=False):
    """A big rounded button (44+ points tall at 540 wide); label text is drawn by the UI.
    Pressed: the face sits down on its shadow, a shade darker, its shine dimmed."""
    s = Svg(w, h)
    r = h * 0.42
    drop = PRESS_DROP if pressed else 0
    face = dark(color, PRESS_DARK) if pressed else color
    s.rect(4, 10, w - 8, h - 14, dark(color, 0.35), OUTLINE, 6, r)
    s.rect(4, 4 + drop, w - 8, h - 16, face, OUTLINE, 6, r)
    s.rect(18, 12 + drop, w - 36, (h - 16) * 0.34, light(face, 0.18 if pressed else 0.3), None, 0, r * 0.5)
    return s


def round_button(color, icon=None, size=112, pressed=False, **kw):
    s = Svg(size, size, (0, 0, 112, 112))
    drop = PRESS_DROP if pressed else 0
    face = dark(color, PRESS_DARK) if pressed else color
    s.circle(56, 60, 50, dark(color, 0.35), OUTLINE, 6)
    s.circle(56, 54 + drop, 50, face, OUTLINE, 6)
    s.ellipse(56, 30 + drop, 32, 14, light(face, 0.2 if pressed else 0.35))
    if icon:
        emblem(s, icon, 20, 18 + drop, 72, **kw)
    return s


def icon(name, size=100, **kw):
    s = Svg(size, size, (0, 0, 100, 100))
    emblem(s, name, 0, 0, 100, **kw)
    return s


def panel(w=480, h=640, color="#fff3dc", edge="#c98a4a"):
    s = Svg(w, h)
    s.rect(6, 14, w - 12, h - 20, dark(edge, 0.3), OUTLINE, 7, 36)
    s.rect(6, 6, w - 12, h - 20, edge, OUTLINE, 7, 36)
    s.rect(22, 22, w - 44, h - 52, color, OUTLINE, 5, 24)
    return s


def ribbon(color="#e8503f", w=420, h=96):
    s = Svg(w, h)
    s.poly([(0, 30), (60, 30), (60, 86), (30, 86), (44, 58)], dark(color, 0.3), OUTLINE, 6)
    s.poly([(w, 30), (w - 60, 30), (w - 60, 86), (w - 30, 86), (w - 44, 58)], dark(color, 0.3), OUTLINE, 6)
    s.rect(36, 8, w - 72, 66, color, OUTLINE, 6, 10)
    s.rect(48, 14, w - 96, 18, light(color, 0.3), None, 0, 6)
    return s


def row(w=440, h=112, color="#ffe6bd"):
    s = Svg(w, h)
    s.rect(4, 8, w - 8, h - 10, dark(color, 0.2), OUTLINE, 5, 20)
    s.rect(4, 4, w - 8, h - 12, color, OUTLINE, 5, 20)
    return s


def card(w=160, h=200, color="#ffe6bd", edge=None):
    s = Svg(w, h)
    e = edge or dark(color, 0.25)
    s.rect(4, 8, w - 8, h - 10, dark(e, 0.2), OUTLINE, 5, 18)
    s.rect(4, 4, w - 8, h - 12, e, OUTLINE, 5, 18)
    s.rect(14, 14, w - 28, h - 32, color, None, 0, 12)
    return s


def tab(active):
    c = "#fff3dc" if active else "#c98a4a"
    s = Svg(200, 80)
    s.path("M4 80 L4 24 Q4 6 22 6 L178 6 Q196 6 196 24 L196 80 Z", c, OUTLINE, 6)
    return s


def switch(on):
    """A sliding switch: on is green with the knob right and a tick, off grey with the knob left and a bar,
    so the state reads without its colour."""
    s = Svg(200, 112)
    c = "#4cc25a" if on else "#a3a9b3"
    s.rect(6, 18, 188, 84, dark(c, 0.35), OUTLINE, 6, 42)
    s.rect(6, 12, 188, 84, c, OUTLINE, 6, 42)
    s.rect(24, 20, 152, 22, light(c, 0.3), None, 0, 11)
    kx = 146 if on else 54
    s.circle(kx, 54, 36, "#fff3dc", OUTLINE, 6)
    if on:
        s.poly([(44, 56), (58, 70), (84, 40)], None, "#ffffff", 10, closed=False)
    else:
        s.line(126, 54, 162, 54, "#ffffff", 10)
    return s


def bar(kind):
    s = Svg(400, 48)
    if kind == "bg":
        s.rect(3, 3, 394, 42, "#5a3a2a", OUTLINE, 6, 21)
        s.rect(10, 8, 380, 12, "#3a2418", None, 0, 6)
    else:
        c = {"blue": "#3b8de0", "green": "#4cc25a", "gold": GOLD, "pink": "#ff6fa8"}[kind]
        s.rect(3, 3, 394, 42, c, OUTLINE, 5, 21)
        s.rect(14, 8, 372, 12, light(c, 0.4), None, 0, 6)
    return s


def star(on):
    s = Svg(80, 80)
    s.star(40, 43, 36, GOLD if on else "#6b5a4a", 5)
    if on:
        s.star(37, 38, 14, "#fff4b0", 0)
    return s


def badge_dot():
    s = Svg(48, 48)
    s.circle(24, 24, 20, "#ef3b3b", OUTLINE, 5)
    s.ellipse(18, 16, 6, 4, "#ffffff", opacity=0.7)
    return s


def badge_count():
    s = Svg(72, 48)
    s.rect(3, 3, 66, 42, "#ef3b3b", OUTLINE, 5, 21)
    return s


def badge_new():
    s = Svg(96, 48)
    s.poly([(4, 6), (92, 6), (80, 24), (92, 42), (4, 42)], "#ff8c2a", OUTLINE, 5)
    s.star(30, 24, 12, "#ffe27a", 3)
    return s


def dock():
    s = Svg(160, 200)
    s.rect(5, 5, 150, 190, None, "#ffd84a", 10, 20)
    s.rect(5, 5, 150, 190, None, OUTLINE, 3, 20)
    return s


def used_label():
    s = Svg(80, 80)
    s.circle(40, 40, 34, "#4cc25a", OUTLINE, 6)
    emblem(s, "check", 14, 14, 52, c="#ffffff")
    return s


def overlay():
    s = Svg(64, 64)
    s.rect(0, 0, 64, 64, "#000000")
    return s


def white():
    s = Svg(64, 64)
    s.rect(0, 0, 64, 64, "#ffffff")
    return s


def fighter_bg():
    """Background of the fight overlay: a burst behind the fighter figure."""
    s = Svg(540, 540)
    import math
    pts = []
    for i in range(32):
        a = math.radians(i * 360 / 32)
        r = 270 if i % 2 == 0 else 170
        pts.append((270 + r * math.cos(a), 270 + r * math.sin(a)))
    s.poly(pts, "#ffd84a", OUTLINE, 7, opacity=0.92)
    s.circle(270, 270, 150, "#ff8c2a", OUTLINE, 7)
    s.circle(270, 270, 120, "#ffb347")
    return s


def level_label():
    s = Svg(300, 80)
    s.rect(4, 8, 292, 68, dark("#3b3f6a", 0.2), OUTLINE, 6, 30)
    s.rect(4, 4, 292, 64, "#3b3f6a", OUTLINE, 6, 30)
    return s


def hand():
    s = Svg(120, 140)
    skin = "#f1c27d"
    s.path("M40 60 L40 20 Q40 8 50 8 Q60 8 60 20 L60 54 L64 54 Q66 44 76 44 Q86 46 84 58 L88 58 Q92 50 100 52 Q108 56 106 68 L106 98 Q104 130 70 132 Q40 132 30 110 L14 84 Q8 72 18 68 Q28 66 40 84 Z",
           skin, OUTLINE, 6)
    s.rect(40, 124, 66, 14, "#3b8de0", OUTLINE, 5, 4)
    return s


def wheel_board():
    import math
    s = Svg(520, 520)
    cols = ["#e8402f", "#f5b82e", "#3fbf6a", "#3b8de0", "#9a5cff", "#ff8c2a", "#ff6fa8", "#4cd0c8"]
    s.circle(260, 260, 250, "#7a4a2a", OUTLINE, 8)
    for i in range(8):
        a0 = math.radians(i * 45 - 90 - 22.5)
        a1 = math.radians(i * 45 - 90 + 22.5)
        s.path("M260 260 L%s %s A220 220 0 0 1 %s %s Z" % (f(260 + 220 * math.cos(a0)), f(260 + 220 * math.sin(a0)),
                                                             f(260 + 220 * math.cos(a1)), f(260 + 220 * math.sin(a1))),
               cols[i], OUTLINE, 5)
    for i in range(16):
        a = math.radians(i * 22.5)
        s.circle(260 + 236 * math.cos(a), 260 + 236 * math.sin(a), 8, "#ffe27a", OUTLINE, 3)
    s.circle(260, 260, 36, GOLD, OUTLINE, 6)
    return s


def wheel_pointer():
    s = Svg(80, 110)
    s.path("M40 104 L8 30 Q8 6 40 6 Q72 6 72 30 Z", "#e8402f", OUTLINE, 6)
    s.circle(40, 32, 12, "#ffffff", OUTLINE, 4)
    return s


def daily_bg(kind, state):
    """Daily reward cell backgrounds: coin/skin x claimed/current/not claimed."""
    base = {"claimed": "#c9c2b8", "current": "#ffd84a", "not_claimed": "#ffe6bd"}[state]
    w, h = (160, 200) if kind == "coin" else (340, 200)
    s = card(w, h, base, "#3b8de0" if kind == "skin" else None)
    if state == "claimed":
        emblem(s, "check", w / 2 - 30, h / 2 - 30, 60)
    if state == "current":
        s.rect(8, 8, w - 16, h - 20, None, "#ffffff", 4, 16)
    return s


def avatar_frame():
    s = Svg(120, 120)
    s.circle(60, 60, 54, GOLD, OUTLINE, 6)
    s.circle(60, 60, 42, "#7fc4f0", OUTLINE, 4)
    return s


def rank_medal(c):
    s = Svg(100, 100)
    emblem(s, "medal", 0, 0, 100, c=c)
    return s


def coming_soon():
    s = card(160, 200, "#d8d0c8")
    s.circle(80, 90, 40, "#a3a9b3", OUTLINE, 5)
    s.path("M64 78 Q64 60 80 60 Q96 60 96 76 Q96 88 82 92 L82 102", None, "#ffffff", 10)
    s.circle(82, 116, 6, "#ffffff")
    return s


def loading_logo():
    """A lantern emblem for the loading screen (the title text is a font label)."""
    s = Svg(300, 340)
    s.rect(146, 0, 8, 40, "#6b4a2b", OUTLINE, 4)
    s.path("M90 60 Q150 20 210 60 L200 80 L100 80 Z", "#3b3f6a", OUTLINE, 7)
    s.path("M96 80 Q70 180 100 270 L200 270 Q230 180 204 80 Z", "#ff8c2a", OUTLINE, 7)
    s.path("M120 90 Q104 180 124 260 L176 260 Q196 180 180 90 Z", "#ffd36a")
    s.path("M150 130 Q176 170 160 200 Q150 214 140 200 Q124 170 150 130 Z", "#fff6c8", OUTLINE, 4)
    s.rect(96, 270, 108, 26, "#3b3f6a", OUTLINE, 7, 8)
    s.star(60, 110, 14, "#fff6c8", 3)
    s.star(250, 160, 10, "#fff6c8", 3)
    return s


# Level-condition quest icons: round (Sprite) and square (SpriteSquare).
QUEST = {"KillAll": "crossed_swords", "CollectChest": "chest", "SavePrincess": "crown", "CollectGold": "gems",
         "KillDemon": "demon", "KillDragon": "dragon", "KillGhost": "ghost", "KillWolf": "wolf", "KillBear": "bear",
         "KillBone": "skull", "KillYeti": "yeti", "KillPoliceStick": "baton", "KillSpider": "spider",
         "KillDragonGold": "dragon_gold", "KillFire": "flame"}

ACHIEVEMENT = {"NormalEnemy": "sword", "WolfEnemy": "wolf", "DemonEnemy": "demon", "GhostEnemy": "ghost",
               "DragonEnemy": "dragon", "BearEnemy": "bear", "Princess": "crown", "Chest": "chest", "BuySkin": "shirt",
               "PlayToLevel": "flag", "CompleteEarth": "castle", "CompleteDesert": "castle", "CompleteIceland": "castle",
               "CompleteInferno": "castle", "CompleteJade": "castle", "CompleteOlympus": "castle",
               "JoinGroupFacebookSuccessfully": "people", "ClaimDailyReward": "calendar"}

DAILY = {"NormalEnemy": "sword", "WolfEnemy": "wolf", "DemonEnemy": "demon", "GhostEnemy": "ghost", "DragonEnemy": "dragon",
         "BearEnemy": "bear", "Princess": "crown", "Chest": "chest", "LevelPassed": "flag", "LoginFacebook": "people",
         "CompleteEarth": "castle", "CompleteDesert": "castle", "CompleteIceland": "castle", "CompleteInferno": "castle",
         "CompleteJade": "castle", "CompleteOlympus": "castle", "BuySkin": "shirt", "GetShield": "shield", "GetFood": "meat",
         "GetSword": "sword", "GetGloves": "glove", "PushWall": "wall", "GetHolyWater": "potion", "DragonGold": "dragon_gold",
         "Fire": "flame", "PoliceStick": "baton", "Spider": "spider", "Yeti": "yeti", "LogIntoTheGame": "door",
         "WatchVideoReward": "video"}

WORLD_CASTLE = {"Earth": ("#cfc4b4", "#3b7dd8"), "Desert": ("#e3c28a", "#c0563b"), "Iceland": ("#bfe3f5", "#4f8fc8"),
                "Inferno": ("#6a4a4a", "#ff8c2a"), "Jade": ("#efe2c8", "#2f8a6a"), "Olympus": ("#f7f1e3", "#f5b82e")}


def framed_icon(shape, color, name, key):
    s = Svg(120, 120, (0, 0, 120, 120))
    if shape == "round":
        s.circle(60, 63, 54, dark(color, 0.35), OUTLINE, 6)
        s.circle(60, 58, 54, color, OUTLINE, 6)
    elif shape == "square":
        s.rect(6, 10, 108, 106, dark(color, 0.35), OUTLINE, 6, 22)
        s.rect(6, 6, 108, 104, color, OUTLINE, 6, 22)
    else:  # hexagon for achievements
        import math
        pts = [(60 + 56 * math.cos(math.radians(a)), 60 + 56 * math.sin(math.radians(a))) for a in range(-90, 270, 60)]
        s.poly([(x, y + 5) for x, y in pts], dark(color, 0.35), OUTLINE, 6)
        s.poly(pts, color, OUTLINE, 6)
    kw = {}
    if name == "castle":
        for w, (c, r) in WORLD_CASTLE.items():
            if w in key:
                kw = dict(c=c, roof=r)
    emblem(s, name, 22, 20, 76, **kw)
    return s


def catalog_country_codes(assets):
    """Country codes named by the catalogs (read as they appear; absent catalogs give none)."""
    codes = set()
    cat = os.path.join(assets, "catalogs")
    if not os.path.isdir(cat):
        return codes
    for dirpath, _, names in os.walk(cat):
        for n in names:
            if not n.endswith(".json"):
                continue
            try:
                with open(os.path.join(dirpath, n), encoding="utf-8") as fh:
                    data = json.load(fh)
            except (OSError, ValueError):
                continue
            stack = [data]
            while stack:
                v = stack.pop()
                if isinstance(v, dict):
                    c = v.get("Code")
                    if isinstance(c, str) and len(c) == 2 and c.isalpha():
                        codes.add(c.upper())
                    stack.extend(v.values())
                elif isinstance(v, list):
                    stack.extend(v)
    return codes


def build(reg):
    for name, c in BUTTON_COLORS.items():
        reg.picture("ui/button_%s" % name, pill_button(c), "large rounded button, %s (label drawn on top)%s" % (name, "; disabled look" if name == "grey" else ""), "button")
        reg.picture("ui/button_%s_small" % name, pill_button(c, 160, 80), "small rounded button, %s" % name, "button")
        # The pressed pictures: ButtonCustom shows "<name>_pressed" while a finger holds the button.
        reg.picture("ui/button_%s_pressed" % name, pill_button(c, pressed=True), "large rounded button, %s, pressed" % name, "button")
        reg.picture("ui/button_%s_small_pressed" % name, pill_button(c, 160, 80, pressed=True), "small rounded button, %s, pressed" % name, "button")
    ROUND = [("close", "red", "cross"), ("back", "blue", "arrow_left"), ("settings", "blue", "gear"), ("home", "blue", "house"),
             ("replay", "green", "replay"), ("next", "green", "arrow_right"), ("pause", "blue", "pause"), ("play", "green", "play"),
             ("sound_on", "blue", "speaker"), ("sound_off", "grey", "speaker"), ("music_on", "blue", "note"),
             ("music_off", "grey", "note"), ("vibrate_on", "blue", "phone_buzz"), ("vibrate_off", "grey", "phone_buzz"),
             ("skipon", "orange", "skip"), ("skipoff", "grey", "skip"), ("video", "purple", "video"), ("skins", "blue", "shirt"),
             ("castle", "blue", "castle"), ("library", "blue", "book"), ("spin", "yellow", "wheel"), ("event", "purple", "gift"),
             ("rescue_party", "red", "heart"), ("daily_reward", "orange", "calendar"), ("quest", "green", "scroll"),
             ("achievement", "yellow", "trophy"), ("leaderboard", "blue", "podium"), ("rate", "yellow", "star"),
             ("info", "blue", "info"), ("plus", "green", "plus"), ("share", "blue", "share"), ("group", "blue", "people"),
             ("giftcode", "orange", "ticket"), ("world", "green", "flag"), ("build", "green", "castle"), ("lock", "grey", "lock")]
    for name, col, ic in ROUND:
        kw = {}
        if name in ("sound_off", "music_off", "vibrate_off"):
            kw = {"on": False}
        reg.picture("ui/btn_%s" % name, round_button(BUTTON_COLORS[col], ic, **kw), "round icon button: %s" % name.replace("_", " "), "button")
        reg.picture("ui/btn_%s_pressed" % name, round_button(BUTTON_COLORS[col], ic, pressed=True, **kw), "round icon button: %s, pressed" % name.replace("_", " "), "button")
    # The back arrow points left.
    for key in ("ui/btn_back",):
        pass
    icons = ["coin_stack", "medal", "candy", "candy_cane", "gift", "trophy", "lock", "check", "star", "heart", "hourglass",
             "video", "crown", "calendar", "wheel", "book", "scroll", "podium", "gems", "ticket", "people", "shirt"]
    for n in icons:
        reg.picture("ui/icon_%s" % n, icon(n), "icon: %s" % n.replace("_", " "), "icon")
    reg.picture("ui/medal", icon("medal"), "gold medal icon (Data.TotalGoldMedal)", "currency")
    reg.picture("ui/candy", icon("candy"), "candy icon (rescue-party and lucky-spin candy prizes)", "currency")
    reg.picture("ui/candy_xmas", icon("candy_cane"), "seasonal candy (CandyXmas)", "currency")
    reg.picture("ui/coin_stack", icon("coin_stack"), "a pile of coins (big coin rewards)", "currency")
    for c, n in (("#f5b82e", "gold"), ("#c9d1dc", "silver"), ("#d99a5a", "bronze")):
        reg.picture("ui/rank_%s" % n, rank_medal(c), "leaderboard rank medal, %s" % n, "badge")
    reg.picture("ui/panel", panel(), "popup panel (thick outline, rounded)", "panel")
    reg.picture("ui/panel_blue", panel(color="#e6f1ff", edge="#3b8de0"), "popup panel, blue", "panel")
    reg.picture("ui/panel_purple", panel(color="#f1e6ff", edge="#9a5cff"), "popup panel, purple (events)", "panel")
    reg.picture("ui/ribbon", ribbon(), "title ribbon of a popup", "panel")
    reg.picture("ui/ribbon_blue", ribbon("#3b8de0"), "title ribbon, blue", "panel")
    reg.picture("ui/ribbon_green", ribbon("#4cc25a"), "title ribbon, green (win)", "panel")
    reg.picture("ui/ribbon_grey", ribbon("#8a8f9a"), "title ribbon, grey (lose)", "panel")
    reg.picture("ui/switch_on", switch(True), "settings switch, on (knob right, tick)", "button")
    reg.picture("ui/switch_off", switch(False), "settings switch, off (knob left, bar)", "button")
    reg.picture("ui/row", row(), "list row (quests, achievements, castles, rescue rewards)", "panel")
    reg.picture("ui/row_done", row(color="#d8f5c8"), "list row, finished", "panel")
    reg.picture("ui/card", card(), "cell card (skins, library, daily reward)", "panel")
    reg.picture("ui/card_locked", card(color="#c9c2b8"), "cell card, locked", "panel")
    reg.picture("ui/coming_soon", coming_soon(), "library coming-soon cell", "panel")
    reg.picture("ui/tab_on", tab(True), "tab, selected", "panel")
    reg.picture("ui/tab_off", tab(False), "tab, not selected", "panel")
    for k in ("bg", "blue", "green", "gold", "pink"):
        reg.picture("ui/bar_%s" % k, bar(k), "progress bar %s" % ("background" if k == "bg" else "fill, " + k), "panel")
    reg.picture("ui/star_on", star(True), "star, lit (castle stage built)", "badge")
    reg.picture("ui/star_off", star(False), "star, unlit", "badge")
    reg.picture("ui/badge_dot", badge_dot(), "notification badge (red dot)", "badge")
    reg.picture("ui/badge_count", badge_count(), "notification badge with room for a number", "badge")
    reg.picture("ui/badge_new", badge_new(), "\"new\" flag badge (no text)", "badge")
    reg.picture("ui/dock_active", dock(), "SkinItem.dockActive: highlight of the previewed cell", "badge")
    reg.picture("ui/used_label", used_label(), "SkinItem.usedLabel: in-use mark", "badge")
    reg.picture("ui/done", icon("check"), "done mark (castle complete, quest claimed)", "badge")
    reg.picture("ui/lock_cover", icon("lock"), "lock cover of a locked cell", "badge")
    reg.picture("ui/avatar_frame", avatar_frame(), "leaderboard avatar frame", "panel")
    reg.picture("ui/overlay", overlay(), "full-screen black overlay (tinted and faded by code)", "panel")
    reg.picture("ui/white", white(), "plain white quad (tinted by code)", "panel")
    reg.picture("ui/fighter_bg", fighter_bg(), "FighterOverlay.image: burst behind the fighter figure", "panel")
    reg.picture("ui/level_label", level_label(), "background of the level label", "panel")
    reg.picture("ui/hand", hand(), "pointing hand (still picture; animated: skeletons/Hand.json)", "icon")
    reg.picture("ui/wheel", wheel_board(), "lucky-spin wheel board, 8 pieces", "panel")
    reg.picture("ui/wheel_pointer", wheel_pointer(), "lucky-spin wheel pointer", "panel")
    reg.picture("ui/logo", loading_logo(), "lantern emblem of the loading screen", "icon")
    for kind in ("coin", "skin"):
        for st in ("claimed", "current", "not_claimed"):
            reg.picture("ui/daily_%s_%s" % (kind, st), daily_bg(kind, st), "daily reward cell background: %s, %s" % (kind, st.replace("_", " ")), "panel")
    for cond, em in QUEST.items():
        reg.picture("quest/%s" % cond, framed_icon("round", "#3b8de0", em, cond), "QuestData.Sprite for ELevelCondition %s" % cond, "quest", condition=cond)
        reg.picture("quest/%s_square" % cond, framed_icon("square", "#3b8de0", em, cond), "QuestData.SpriteSquare for ELevelCondition %s" % cond, "quest", condition=cond)
    for t, em in ACHIEVEMENT.items():
        reg.picture("achievement/%s" % t, framed_icon("hex", "#f5b82e", em, t), "AchievementData.Sprite for AchievementType %s" % t, "achievement", type=t)
    for t, em in DAILY.items():
        reg.picture("daily/%s" % t, framed_icon("round", "#4cc25a", em, t), "DailyQuestData.Sprite for DailyQuestType %s" % t, "daily", type=t)
    codes = set(FL.FLAGS) | catalog_country_codes(reg.assets)
    for code in sorted(codes):
        svg = FL.flag(code) if code in FL.FLAGS else FL.generic_flag(code)
        name = FL.FLAGS[code][0] if code in FL.FLAGS else code
        reg.picture("flags/%s" % code, svg, "country flag of %s (CountryData.Sprite)" % name, "flag", code=code)

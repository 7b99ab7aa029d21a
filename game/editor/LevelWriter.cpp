/*
 * Turns a level in memory into the JSON text of a level file. Write builds one tree from the top
 * down: the level's own fields, the home tower, the visited towers, then the optional lesson, with
 * Tower and Occupant making the nested objects. The tree keeps insertion order, so the order of
 * the assignments is the order of the fields in the file, and moving a statement changes the saved
 * text.
 */
#include "game/editor/LevelWriter.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "game/board/BoardRules.h"
#include "game/board/LevelFile.h"

namespace lf {

namespace {

using Json = nlohmann::ordered_json;

// A float as the double its shortest decimal spells, so that 0.1f is written 0.1.
double Decimal(float v) {
    char buf[32];
    // Casting 0.1f straight to double gives 0.10000000149011612, and the file would show all those
    // digits. Going through the shortest text gives the double 0.1 instead.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    if (ec != std::errc{}) return static_cast<double>(v);
    *end = '\0';
    return std::strtod(buf, nullptr);
}

// The class decides which fields are written; a value set on an occupant whose class has no use
// for it is dropped from the file. The lambdas add their fields at the point where they are
// called, which lets each class place them in its own order.
Json Occupant(const LevelOccupant& o) {
    // Event names are compared with a fresh occupant's, so changing the defaults in LevelOccupant
    // also changes which names are left out here.
    const LevelOccupant defaults;
    Json j;
    j["class"] = std::string(ToString(o.cls));
    auto color = [&] {
        if (o.bloodColor) j["bloodColor"] = LevelWriter::HexColor(o.bloodColor->r, o.bloodColor->g, o.bloodColor->b, o.bloodColor->a);
    };
    auto attackEvents = [&] {
        if (o.onAttackEvent != defaults.onAttackEvent) j["onAttackEvent"] = o.onAttackEvent;
        if (o.endAttackEvent != defaults.endAttackEvent) j["endAttackEvent"] = o.endAttackEvent;
    };
    if (o.cls == OccupantClass::Player) {
        j["power"] = o.power;
        if (o.equip != ItemType::None) j["equip"] = std::string(ToString(o.equip));
        color();
        if (!o.skinLess.empty()) j["skinLess"] = o.skinLess;
        if (!o.skinWolfGhost.empty()) j["skinWolfGhost"] = o.skinWolfGhost;
        attackEvents();
    } else if (o.cls == OccupantClass::Princess) {
        // A princess has her power written only when it is not zero, unlike the hero and the
        // enemies, whose power is written even at 0.
        if (o.power != 0) j["power"] = o.power;
        color();
        if (o.locks != 0) j["locks"] = o.locks;
    } else if (IsEnemyClass(o.cls)) {
        j["power"] = o.power;
        color();
        if (o.cls == OccupantClass::EnemyMelee && o.isSword) j["isSword"] = true;
        // The shipped files always name the great kraken's tentacles, none included.
        if (o.cls == OccupantClass::EnemyKraken1) j["tentacles"] = o.tentacles;
        attackEvents();
    } else {
        switch (o.cls) {
            case OccupantClass::ItemEquip:
            case OccupantClass::ItemTrap:
                j["equip"] = std::string(ToString(o.equip));
                // Kinds that ignore their own power get no power field, whatever number the
                // occupant holds.
                if (!BoardRules::IgnoresOwnPower(o.equip)) j["power"] = o.power;
                if (o.cls == OccupantClass::ItemEquip && !o.skin.empty()) j["skin"] = o.skin;
                break;
            case OccupantClass::ItemTeleport: j["pair"] = o.pair; break;
            case OccupantClass::GemHandles:
                j["gems"] = o.gems;
                j["duration"] = Decimal(o.duration);
                j["durationIncreasePerGem"] = Decimal(o.durationIncreasePerGem);
                break;
            default: break;  // chests and locks: their EquipType is the only one they serve
        }
    }
    return j;
}

Json Tower(const LevelTower& t) {
    // Starting from an explicit array makes a tower without rooms come out as [] and not null; the
    // same holds for the occupants of an empty room.
    Json rooms = Json::array();
    for (const LevelRoom& r : t.rooms) {
        Json occupants = Json::array();
        for (const LevelOccupant& o : r.occupants) occupants.push_back(Occupant(o));
        Json room;
        room["occupants"] = std::move(occupants);
        rooms.push_back(std::move(room));
    }
    Json tower;
    tower["rooms"] = std::move(rooms);
    return tower;
}

}  // namespace

std::string LevelWriter::HexColor(float r, float g, float b, float a) {
    // Clamps to 0..1 before scaling, so each channel fits two hex digits: 0.5 gives 127.5, rounds
    // to 128 and prints as 80, while 1.7 prints as ff.
    auto byte = [](float c) { return static_cast<unsigned>(std::lround(std::fmin(std::fmax(c, 0.0f), 1.0f) * 255.0f)); };
    char buf[16];
    if (byte(a) == 255)
        std::snprintf(buf, sizeof buf, "#%02x%02x%02x", byte(r), byte(g), byte(b));
    else
        std::snprintf(buf, sizeof buf, "#%02x%02x%02x%02x", byte(r), byte(g), byte(b), byte(a));
    return buf;
}

std::string LevelWriter::Write(const LevelFile& level) {
    Json root;
    if (level.format != 1) root["format"] = level.format;
    root["condition"] = std::string(ToString(level.condition));
    root["DurationMoveCamera"] = Decimal(level.DurationMoveCamera);
    if (!level.notes.empty()) root["notes"] = level.notes;
    if (level.theme) root["theme"] = std::string(EnumName(*level.theme, kLevelThemeNames));
    if (!level.background.empty()) root["background"] = level.background;
    root["homeTower"] = Tower(level.homeTower);
    Json visits = Json::array();
    for (const LevelTower& t : level.visitTowers) visits.push_back(Tower(t));
    root["visitTowers"] = std::move(visits);
    if (level.lesson) {
        Json lesson;
        lesson["kind"] = std::string(EnumName(level.lesson->kind, kLessonKindNames));
        Json steps = Json::array();
        for (const LessonStep& st : level.lesson->steps) {
            Json step;
            // Tower 0 is left implicit, while the room is written even when it is 0.
            if (st.tower != 0) step["tower"] = st.tower;
            step["room"] = st.room;
            if (!st.caption.empty()) step["caption"] = st.caption;
            steps.push_back(std::move(step));
        }
        lesson["steps"] = std::move(steps);
        root["lesson"] = std::move(lesson);
    }
    return root.dump(1, ' ', true) + "\n";
}

}  // namespace lf

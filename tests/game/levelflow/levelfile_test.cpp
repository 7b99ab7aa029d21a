/*
 * Checks the level file reader from both sides: good files must fill the level exactly, and bad
 * ones must be refused with a message that leads an author to the spot. LoadLevelFile reads from a
 * path and ParseLevelFile from a text plus a source name; both give an empty result on refusal and
 * put the reason in error. Most refusals come from tables, so a new rule needs a fixture and a row
 * rather than new code. DesignProblems is a separate step that judges levels which did load.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "game/board/LevelFile.h"

namespace lf {
namespace {

// The name includes the folder below levels, as in "good/all_fields.json". LF_FIXTURE_DIR is a
// string supplied by the build.
std::string Fixture(const std::string& name) { return std::string(LF_FIXTURE_DIR) + "/levels/" + name; }

TEST(LevelFileTest, ReadsEveryFieldOfTheFormat) {
    std::string error;
    auto level = LoadLevelFile(Fixture("good/all_fields.json"), error);
    // Stops the test here on a refusal and prints the reader's reason, since the checks below
    // would read through an empty result.
    ASSERT_TRUE(level) << error;
    EXPECT_EQ(level->Name(), "all_fields");
    EXPECT_EQ(level->condition, ELevelCondition::SavePrincess);
    EXPECT_FLOAT_EQ(level->DurationMoveCamera, 1.5f);
    ASSERT_TRUE(level->theme);
    EXPECT_EQ(*level->theme, LevelTheme::Sea);
    EXPECT_EQ(level->background, "Sea");
    EXPECT_FALSE(level->notes.empty());

    // The hero stands in the second home room.
    EXPECT_EQ(level->hero.tower, -1);
    EXPECT_EQ(level->hero.room, 1);
    const LevelOccupant& hero = level->Hero();
    EXPECT_EQ(hero.power, 12);
    EXPECT_EQ(hero.equip, ItemType::Sword);
    ASSERT_TRUE(hero.bloodColor);
    EXPECT_FLOAT_EQ(hero.bloodColor->r, 1.0f);
    // A byte of 128 scaled to the range 0 to 1 is about 0.502, which is compared with a small
    // tolerance because it has no exact float value.
    EXPECT_NEAR(hero.bloodColor->a, 128.0f / 255.0f, 1e-6);
    EXPECT_EQ(hero.skinLess, "HeroLess");
    EXPECT_EQ(hero.skinWolfGhost, "Claws1");
    EXPECT_EQ(hero.onAttackEvent, "OnBullet");
    EXPECT_EQ(hero.endAttackEvent, "EndAttack");

    ASSERT_EQ(level->visitTowers.size(), 2u);
    const auto& first = level->visitTowers[0].rooms;
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[0].occupants[0].cls, OccupantClass::EnemyMelee);
    EXPECT_TRUE(first[0].occupants[0].isSword);
    // The file leaves this field out, so the check pins the value the reader fills in.
    EXPECT_EQ(first[0].occupants[0].onAttackEvent, "OnBullet");  // default
    EXPECT_EQ(first[0].occupants[1].equip, ItemType::Key);
    EXPECT_EQ(first[0].occupants[1].skin, "KeySkin");
    EXPECT_EQ(first[1].occupants[1].equip, ItemType::Bomb);
    EXPECT_EQ(first[2].occupants[1].equip, ItemType::Lock);  // default of ItemLock

    // The teleports lead to each other.
    const LevelOccupant& a = first[1].occupants[0];
    const LevelOccupant& b = first[2].occupants[0];
    // A file joins two teleports by a shared pair name, and the reader turns it into positions:
    // the one in room 1 points at room 2, occupant 0, and the one in room 2 points back at room 1.
    EXPECT_EQ(a.pairTower, 0);
    EXPECT_EQ(a.pairRoom, 2);
    EXPECT_EQ(a.pairOccupant, 0);
    EXPECT_EQ(b.pairRoom, 1);

    ASSERT_TRUE(level->HasLock());
    // The level keeps the lock's position beside the rooms. It must name the same occupant that
    // was found above as Lock: room 2, occupant 1.
    EXPECT_EQ(level->lock.room, 2);
    EXPECT_EQ(level->lock.occupant, 1);

    const auto& second = level->visitTowers[1].rooms;
    EXPECT_EQ(second[0].occupants[0].tentacles, 2);
    EXPECT_EQ(second[1].occupants[0].cls, OccupantClass::GemHandles);
    EXPECT_EQ(second[1].occupants[0].equip, ItemType::Gem);
    EXPECT_EQ(second[1].occupants[0].gems, 4);
    EXPECT_FLOAT_EQ(second[1].occupants[0].duration, 0.25f);
    // A princess with a lock count above zero reports herself as locked.
    EXPECT_EQ(second[1].occupants[1].locks, 2);
    EXPECT_TRUE(second[1].occupants[1].IsLocked());
    EXPECT_EQ(UnitTypeOf(second[1].occupants[0].cls), EUnitType::Gem);
    EXPECT_EQ(UnitTypeOf(second[1].occupants[1].cls), EUnitType::Princess);

    // The lesson names rooms of the file, in any tower; a caption is optional.
    ASSERT_TRUE(level->lesson);
    EXPECT_EQ(level->lesson->kind, LessonKind::Steps);
    // The count is asserted first, because the checks below index both steps.
    ASSERT_EQ(level->lesson->steps.size(), 2u);
    EXPECT_EQ(level->lesson->steps[0].tower, 0);
    EXPECT_EQ(level->lesson->steps[0].room, 2);
    EXPECT_EQ(level->lesson->steps[0].caption, "Tutorial_txtKey");
    EXPECT_EQ(level->lesson->steps[1].tower, 1);
    EXPECT_EQ(level->lesson->steps[1].room, 1);
    EXPECT_TRUE(level->lesson->steps[1].caption.empty());
}

TEST(LevelFileTest, PowersAtTheInt32LimitsAreAccepted) {
    // Both ends of the permitted range must load: 0 for an enemy and 2147483647 for hero and
    // enemy. The condition is given as the number 0 here, which must mean the same as its name.
    const std::string text = R"({"condition": 0,
        "homeTower": {"rooms": [{"occupants": [{"class": "Player", "power": 2147483647}]}]},
        "visitTowers": [{"rooms": [{"occupants": [{"class": "EnemyBear", "power": 0}, {"class": "EnemyWolf", "power": 2147483647}]}]}]})";
    std::string error;
    auto level = ParseLevelFile(text, "limits.json", error);
    ASSERT_TRUE(level) << error;
    EXPECT_EQ(level->condition, ELevelCondition::KillAll);  // by number
    EXPECT_EQ(level->Hero().power, INT32_MAX);
    EXPECT_EQ(level->visitTowers[0].rooms[0].occupants[1].power, INT32_MAX);
}

TEST(LevelFileTest, MissingFileIsRefusedWithItsPath) {
    std::string error;
    EXPECT_FALSE(LoadLevelFile(Fixture("no_such_level.json"), error));
    // Only the tail of the message is compared, because the front is a folder that differs from
    // one build to another.
    EXPECT_NE(error.find("no_such_level.json: cannot open"), std::string::npos) << error;
}

TEST(LevelFileTest, RefusalPointsAtTheLineOfTheField) {
    const std::string text =
        "{\n"
        "  \"condition\": \"KillAll\",\n"
        "  \"homeTower\": {\"rooms\": [{\"occupants\": [{\"class\": \"Player\", \"power\": 5}]}]},\n"
        "  \"visitTowers\": [\n"
        "    {\"rooms\": [\n"
        "      {\"occupants\": [{\"class\": \"EnemyBear\", \"power\": 1}]},\n"
        "      {\"occupants\": [\n"
        "        {\"class\": \"EnemyWolf\",\n"
        "         \"power\": 1.5}\n"
        "      ]}\n"
        "    ]}\n"
        "  ]\n"
        "}\n";
    std::string error;
    EXPECT_FALSE(ParseLevelFile(text, "lines.json", error));
    // The whole message is compared, which pins its order: source, line, path of the field, what
    // was expected and what was found.
    EXPECT_EQ(error, "lines.json:9: visitTowers[0].rooms[1].occupants[0].power: expected a whole number, found 1.5");
}

// What fits a tower on screen: rooms of 3, one room of 4 in the whole level.
TEST(LevelFileTest, OneRoomOfFourIsTheMostALevelHolds) {
    auto text = [](const std::string& towers) {
        return "{\"condition\": \"KillAll\", \"homeTower\": {\"rooms\": [{\"occupants\": [{\"class\": \"Player\", "
               "\"power\": 50}]}]}, \"visitTowers\": [" + towers + "]}";
    };
    // Builds a room of n bears, with a comma before each one but the first.
    auto room = [](int n) {
        std::string r = "{\"occupants\": [";
        for (int i = 0; i < n; ++i) r += std::string(i ? ", " : "") + "{\"class\": \"EnemyBear\", \"power\": 1}";
        return r + "]}";
    };
    std::string error;
    // One room of 4 beside rooms of 3 is still accepted, also across two towers.
    EXPECT_TRUE(ParseLevelFile(text("{\"rooms\": [" + room(4) + ", " + room(3) + "]}, {\"rooms\": [" + room(3) + "]}"),
                               "one.json", error))
        << error;
    // The second room of 4 may stand in another tower: the limit is the level's.
    EXPECT_FALSE(ParseLevelFile(text("{\"rooms\": [" + room(4) + "]}, {\"rooms\": [" + room(3) + ", " + room(4) + "]}"),
                                "two.json", error));
    // The path ends at occupants[3], the fourth in the second such room, since that is the one
    // that goes over the limit. rfind with position 0 tests whether the message begins with this
    // text.
    EXPECT_EQ(error.rfind("two.json:1: visitTowers[1].rooms[1].occupants[3]: a second room of 4 occupants", 0), 0u) << error;
}

TEST(LevelFileTest, DesignProblemsFlagWhatLoadsButShouldNotShip) {
    // Breaks four design rules at once: a KillDragon level with just a bear to fight, a bear of
    // power 0, gems outside a CollectGold level, and a last tower that holds only food. None of
    // them stops the level from loading.
    const std::string text = R"({"condition": "KillDragon",
        "homeTower": {"rooms": [{"occupants": [{"class": "Player", "power": 5}]}]},
        "visitTowers": [{"rooms": [{"occupants": [{"class": "EnemyBear", "power": 0}, {"class": "GemHandles", "gems": 3}]}]},
                        {"rooms": [{"occupants": [{"class": "ItemEquip", "equip": "Food"}]}]}]})";
    std::string error;
    auto level = ParseLevelFile(text, "design.json", error);
    ASSERT_TRUE(level) << error;
    const auto problems = DesignProblems(*level);
    // Looks for a fragment in the problem texts, so neither their order nor their full wording
    // matters here.
    auto has = [&](const std::string& what) {
        for (const auto& p : problems)
            if (p.find(what) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("KillDragon level without its monster"));
    EXPECT_TRUE(has("power 0 shows no number"));
    EXPECT_TRUE(has("gem pile on a level that is not CollectGold"));
    EXPECT_TRUE(has("last visit tower of a kill level holds no enemy"));
    // The exact count shows that no further problem is reported beside the four expected ones.
    EXPECT_EQ(problems.size(), 4u);
}

// Damages a good file 600 times at random. Whatever comes out must either load or be refused with
// one line that names the source; a crash or a hang would show here as well.
TEST(LevelFileTest, MangledFilesAreRefusedCleanly) {
    std::ifstream in(Fixture("good/all_fields.json"));
    std::stringstream buf;
    buf << in.rdbuf();
    const std::string good = buf.str();
    // The fixed seed repeats the same 600 texts in each run. The standard defines mt19937's output
    // exactly, and plain remainders are used because the library's distributions may differ
    // between implementations.
    std::mt19937 rng(7);
    // Characters that JSON itself uses, so many edits give a text that is nearly right and gets
    // deep into the reader.
    const std::string alphabet = "{}[]:,\"0123456789-.eE truefalsnul";
    int refused = 0;
    for (int round = 0; round < 600; ++round) {
        std::string text = good;
        const int edits = 1 + static_cast<int>(rng() % 4);
        // One to four edits per round. The check for an empty text keeps the remainder below from
        // dividing by zero.
        for (int e = 0; e < edits && !text.empty(); ++e) {
            const size_t at = rng() % text.size();
            switch (rng() % 3) {
                // Removes 1 to 8 characters; erase stops at the end of the text when fewer are
                // left.
                case 0: text.erase(at, 1 + rng() % 8); break;
                case 1: text.insert(at, 1, alphabet[rng() % alphabet.size()]); break;
                default: text[at] = alphabet[rng() % alphabet.size()]; break;
            }
        }
        std::string error;
        auto level = ParseLevelFile(text, "mangled.json", error);
        if (!level) {
            ++refused;
            EXPECT_EQ(error.rfind("mangled.json:", 0), 0u) << error;
            EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        }
    }
    // Some edits do no harm, such as one digit for another, so not all 600 can be expected to
    // fail. The floor of 400 shows that the reader really does refuse damaged texts.
    EXPECT_GT(refused, 400);
}

// One refusal: a fixture from the bad folder and two fragments that the message must contain.
// Where the JSON itself is broken there may be no field to name, so path then holds a line number
// such as ":3: ".
struct BadFile {
    const char* file;
    const char* path;     // the field the message must name
    const char* problem;  // a piece of the explanation
};

class LevelFileRefusalTest : public ::testing::TestWithParam<BadFile> {};

TEST_P(LevelFileRefusalTest, RefusesWithFileFieldAndReason) {
    const BadFile& c = GetParam();
    const std::string path = Fixture(std::string("bad/") + c.file + ".json");
    std::string error;
    auto level = LoadLevelFile(path, error);
    ASSERT_FALSE(level) << c.file << " was accepted";
    // The message must begin with the full path and a colon, so that an author sees at once which
    // file to open.
    EXPECT_EQ(error.rfind(path + ":", 0), 0u) << "message does not start with the file: " << error;
    EXPECT_NE(error.find(c.path), std::string::npos) << "field missing in: " << error;
    EXPECT_NE(error.find(c.problem), std::string::npos) << "reason missing in: " << error;
    // A single line keeps each refusal readable as one entry in a list or log.
    EXPECT_EQ(error.find('\n'), std::string::npos) << "one line expected: " << error;
}

// The file column serves as the test name too, so it must be unique and made of letters, digits
// and underscores. Misspellings such as conditon, KillAl, Swrod and firts are the input under test
// and must stay as they are. Path fragments may leave out the front of the field path, because
// they are matched anywhere in the message.
INSTANTIATE_TEST_SUITE_P(
    BadFiles, LevelFileRefusalTest,
    ::testing::Values(
        BadFile{"not_json", ":3: ", "not valid JSON"},
        BadFile{"root_not_object", ":1: ", "expected a level"},
        BadFile{"unknown_format", "format", "unknown format 2"},
        BadFile{"unknown_field", "conditon", "unknown field for a level"},
        BadFile{"unknown_condition", "condition", "unknown value 'KillAl' (did you mean 'KillAll'?)"},
        BadFile{"unknown_class", "visitTowers[0].rooms[0].occupants[0].class", "unknown class 'EnemyBaer' (did you mean 'EnemyBear'?)"},
        BadFile{"bad_equip_name", "occupants[0].equip", "unknown value 'Swrod'"},
        BadFile{"two_heroes", "homeTower.rooms[1].occupants[0]", "a second hero"},
        BadFile{"no_hero", "homeTower", "no hero"},
        BadFile{"hero_in_visit", "visitTowers[0].rooms[0].occupants[1]", "second hero"},
        BadFile{"enemy_in_home", "homeTower.rooms[0].occupants[1].class", "holds only the hero"},
        BadFile{"hero_power_zero", "homeTower.rooms[0].occupants[0].power", "power 1 or more"},
        BadFile{"teleport_without_pair", "rooms[0].occupants[0].pair", "teleport 'a' has no pair"},
        BadFile{"teleport_three_ends", "rooms[2].occupants[0].pair", "more than two teleports"},
        BadFile{"teleport_not_first", "rooms[0].occupants[1]", "stands first in its room"},
        BadFile{"teleport_two_towers", "visitTowers[1].rooms[0].occupants[0].pair", "joins two towers"},
        BadFile{"lock_wrong_equip", "rooms[1].occupants[0].equip", "a lock must be Lock"},
        BadFile{"lock_as_equip", "rooms[1].occupants[0].equip", "a lock is an ItemLock"},
        BadFile{"lock_without_key", "rooms[1].occupants[0]", "no key anywhere"},
        BadFile{"two_locks", "rooms[2].occupants[0]", "a second lock"},
        BadFile{"key_in_lock_room", "rooms[1].occupants[0]", "the key lies in the room its lock closes"},
        BadFile{"lock_alone", "rooms[1].occupants[0]", "only a lock"},
        BadFile{"power_above_int32", "occupants[0].power", "3000000000 is outside the signed 32-bit range"},
        BadFile{"power_below_int32", "occupants[0].power", "-2147483649 is outside the signed 32-bit range"},
        BadFile{"power_fraction", "occupants[0].power", "expected a whole number, found 2.5"},
        BadFile{"power_text", "occupants[0].power", "expected a whole number, found \"12\""},
        BadFile{"power_negative", "occupants[0].power", "power must be 0 or more"},
        BadFile{"power_missing", "occupants[0].power", "missing"},
        BadFile{"is_sword_on_bear", "occupants[0].isSword", "unknown field for EnemyBear"},
        BadFile{"chest_on_kill_level", "rooms[1].occupants[0]", "chests stand only on CollectChest levels"},
        BadFile{"chest_level_without_chest", "condition", "without a chest"},
        BadFile{"chest_level_without_key", "condition", "without a key"},
        BadFile{"gold_level_without_gems", "condition", "without a gem pile"},
        BadFile{"princess_level_without_princess", "condition", "without a princess"},
        BadFile{"two_princesses", "rooms[1].occupants[0]", "a second princess"},
        BadFile{"locked_princess_without_key", "condition", "locked but there is no key"},
        BadFile{"equip_not_served", "occupants[0].equip", "ItemEquip does not serve EquipType Bomb"},
        BadFile{"trap_not_served", "occupants[0].equip", "ItemTrap does not serve EquipType Sword"},
        BadFile{"food_with_power", "occupants[0].power", "Food ignores power"},
        BadFile{"weapon_without_power", "occupants[0].power", "missing"},
        BadFile{"empty_visit_room", "visitTowers[0].rooms[1]", "nothing in it"},
        BadFile{"no_visit_towers", "visitTowers", "at least one visit tower"},
        BadFile{"kraken_without_body", "occupants[0]", "without the great kraken"},
        BadFile{"kraken_few_tentacles", "occupants[2]", "2 plain EnemyKraken but only 1 tentacles"},
        BadFile{"two_kraken_bodies", "rooms[1].occupants[0]", "a second great kraken"},
        BadFile{"bad_colour", "occupants[0].bloodColor[0]", "channels run from 0 to 1"},
        BadFile{"gems_out_of_range", "occupants[0].gems", "1 to 50 gems"},
        BadFile{"too_many_occupants", "rooms[0].occupants", "at most 4 occupants"},
        BadFile{"five_in_a_room", "visitTowers[0].rooms[1].occupants", "at most 4 occupants per room"},
        BadFile{"two_rooms_of_four", "visitTowers[0].rooms[2].occupants[3]", "a second room of 4 occupants"},
        BadFile{"note_not_text", ":6: visitTowers[0].rooms[0].note", "expected a text, found 7"},
        BadFile{"duplicate_key", ":8: ", "the key \"power\" is given twice in one object (lines 7 and 8)"},
        BadFile{"power_beyond_double", ":6: ", "the number '1e400' is outside the range of a double"},
        BadFile{"attack_event_not_sent", ":3: homeTower.rooms[0].occupants[0].onAttackEvent",
                "'Hit' is not an event of skeletons/Hero.json (it sends EndAttack, OnBullet)"},
        BadFile{"lesson_room_missing", ":11: lesson.steps[1].room", "no room 2 in visitTowers[0] (it has 2)"},
        BadFile{"lesson_tower_missing", "lesson.steps[0].tower", "no visit tower 1 (the level has 1)"},
        BadFile{"lesson_without_steps", "lesson.steps", "a lesson needs at least one step"},
        BadFile{"lesson_first_two_steps", "lesson.steps", "the first lesson has exactly one step"},
        BadFile{"lesson_unknown_kind", "lesson.kind", "unknown value 'firts' (did you mean 'first'?)"},
        BadFile{"lesson_step_field", "lesson.steps[0].rom", "unknown field for a lesson step"},
        BadFile{"end_attack_event_not_sent", ":6: visitTowers[0].rooms[0].occupants[0].endAttackEvent",
                "'Done' is not an event of skeletons/EnemyBear.json"}),
    [](const ::testing::TestParamInfo<BadFile>& info) { return std::string(info.param.file); });

// Hostile texts: each must be refused at once with one line naming the
// source, never hang, crash or eat the memory.
struct HostileText {
    // Serves as the test name and as the printed form of the case, so it has to be unique among
    // the rows.
    const char* name;
    std::string text;
    const char* problem;
};

// GoogleTest finds this by argument type when it prints a parameter. Without it a failure could
// dump the text itself, which runs to more than 4 MiB in the largest row.
void PrintTo(const HostileText& h, std::ostream* os) { *os << h.name; }

class LevelFileHostileTextTest : public ::testing::TestWithParam<HostileText> {};

TEST_P(LevelFileHostileTextTest, IsRefusedWithOneLine) {
    const HostileText& c = GetParam();
    std::string error;
    auto level = ParseLevelFile(c.text, "hostile.json", error);
    // Stops before the message checks, because error says nothing useful once a text has been
    // accepted.
    ASSERT_FALSE(level);
    EXPECT_EQ(error.rfind("hostile.json:", 0), 0u) << error;
    EXPECT_NE(error.find(c.problem), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

// With the opening of an object as the piece, this gives 5000 objects that are never closed. The
// depth limit has to act on the way in, before the reader reaches the missing end.
std::string Repeated(std::string_view piece, size_t times) {
    std::string out;
    for (size_t i = 0; i < times; ++i) out += piece;
    return out;
}

// Nested(3) gives [[[]]], which is balanced, so depth is the only thing wrong with the JSON.
std::string Nested(size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// Depth 65 is the first one over the limit of 64, and 100000 is there to catch a reader that
// recurses before it counts. Both 1e400 and an integer of 400 nines exceed the largest double,
// about 1.8e308. The last text is one byte over the size cap and all spaces, so its size must be
// reported rather than its lack of content.
INSTANTIATE_TEST_SUITE_P(
    Texts, LevelFileHostileTextTest,
    ::testing::Values(HostileText{"depth65", Nested(65), "nested deeper than 64 levels"},
                      HostileText{"depth66", Nested(66), "nested deeper than 64 levels"},
                      HostileText{"depth100000", Nested(100000), "nested deeper than 64 levels"},
                      HostileText{"deepObjects", Repeated("{\"a\":", 5000), "nested deeper than 64 levels"},
                      HostileText{"bareOverflow", "1e400", "the number '1e400' is outside the range of a double"},
                      HostileText{"negativeOverflow", "{\"format\": -1e400}", "outside the range of a double"},
                      HostileText{"longInteger", "{\"format\": " + std::string(400, '9') + "}", "outside the range of a double"},
                      HostileText{"duplicateTopKey", "{\"condition\": \"KillAll\",\n\"condition\": \"KillAll\"}",
                                  "hostile.json:2: the key \"condition\" is given twice in one object (lines 1 and 2)"},
                      HostileText{"tooLarge", std::string(kMaxLevelFileBytes + 1, ' '), "larger than 4096 KiB"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelFileTest, AnEndlessStreamIsRefusedAtTheSizeCap) {
    // /dev/zero never ends: the cap must be checked while reading.
    std::string error;
    // The path opens without trouble, so only the count of bytes read can end this. A reader that
    // first took in the whole stream would never return.
    auto level = LoadLevelFile("/dev/zero", error);
    ASSERT_FALSE(level);
    // No line number follows the path, unlike in the field errors: the size is refused for the
    // file as a whole.
    EXPECT_EQ(error, "/dev/zero: larger than 4096 KiB");
}

}  // namespace
}  // namespace lf

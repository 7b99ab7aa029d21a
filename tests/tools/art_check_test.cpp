// The art check: every skeleton and picture the code, the catalogs and the art
// manifest refer to exists, loads, and has the animations, skins and events the
// game plays. Skeletons are read through the engine's loader.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "engine/render/TextureCache.h"
#include "tests/tools/art_svg_check.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Set by the build. It must not end in a slash: paths are joined with "/" here, and parent_path()
// has to step from the asset folder up to the repository.
const std::string kAssets = LF_ASSET_DIR;

// Reads the bytes unchanged. A file that cannot be opened gives an empty string and no error, so
// callers check for existence first or let the parser or SVG check reject the empty text.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The false argument turns off exceptions: bad or empty text gives a discarded value whose
// is_object() is false. Callers can therefore report a broken file with an assertion.
json ReadJson(const std::string& path) {
    std::string text = ReadFile(path);
    json j = json::parse(text, nullptr, false);
    return j;
}

// An asset path relative to assets/, looked up like the engine does (asset folder, then generated assets).
bool AssetExists(const std::string& rel) {
    // With an error code, exists() returns false on a file system error where the other overload
    // would throw and end the test.
    std::error_code ec;
    return fs::exists(lf::ResolveAssetFile(rel), ec);
}

class ArtCheck : public ::testing::Test {
protected:
    // Runs once before the first test of a suite, since the relative asset paths are resolved
    // against this folder.
    static void SetUpTestSuite() { lf::TextureCache::SetAssetDir(kAssets); }

    // Takes the bare name, so "Hero" becomes skeletons/Hero.json under the asset folder. A failed
    // load is recorded here with the loader's message, but the test goes on with a null pointer,
    // so callers must check the result before using it.
    static std::shared_ptr<const lf::SkeletonData> Load(const std::string& name) {
        std::string error;
        auto data = lf::SkeletonData::LoadFile(kAssets + "/skeletons/" + name + ".json", &error);
        EXPECT_TRUE(data) << name << ": " << error;
        return data;
    }
};

// ---- the SVG reader itself must catch the faults it is there for ------------

TEST(ArtSvgCheck, AcceptsASimplePictureAndRejectsWhatTheRasteriserCannotDraw) {
    // The two good pictures cover both ways to state a size: the first has only a viewBox, the
    // second only width and height.
    EXPECT_EQ(art::CheckSvg("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10 10\"><rect x=\"1\" y=\"1\" width=\"2\" height=\"2\"/></svg>"), "");
    EXPECT_EQ(art::CheckSvg("<svg width=\"4\" height=\"4\"><g transform=\"rotate(3)\"><circle r=\"1\"/></g></svg>"), "");
    // Each pair is a faulty picture and a fragment of the message it must give. Matching the
    // fragment makes sure the picture fails for the intended reason and not for some other fault.
    const std::pair<const char*, const char*> bad[] = {
        {"<svg viewBox=\"0 0 1 1\"><g></svg>", "does not close"},
        {"<svg viewBox=\"0 0 1 1\"><rect/>", "never closed"},
        {"<svg><rect/></svg>", "neither width"},
        {"<svg viewBox=\"0 0 1 1\"><text>7</text></svg>", "<text>"},
        {"<svg viewBox=\"0 0 1 1\"><defs><filter id=\"f\"/></defs></svg>", "<filter>"},
        {"<svg viewBox=\"0 0 1 1\"><mask id=\"m\"/></svg>", "<mask>"},
        {"<svg viewBox=\"0 0 1 1\"><style>rect{}</style></svg>", "<style>"},
        {"<svg viewBox=\"0 0 1 1\"><rect class=\"a\"/></svg>", "class"},
        {"<g></g>", "not <svg>"},
        {"<svg viewBox=\"0 0 1 1\"><rect fill=\"a></svg>", "unterminated"},
        {"<svg viewBox=\"0 0 1 1\"></svg><svg viewBox=\"0 0 1 1\"></svg>", "after the root"},
    };
    for (auto& [svg, why] : bad) {
        std::string err = art::CheckSvg(svg);
        EXPECT_NE(err.find(why), std::string::npos) << svg << " gave: " << err;
    }
}

// ---- pictures -----------------------------------------------------------------

TEST_F(ArtCheck, EveryManifestPictureIsASimpleSvgOfItsStatedSize) {
    // Kept non-const on purpose of the lookup below: indexing a missing key then yields null,
    // which fails the is_array() assertion.
    json m = ReadJson(kAssets + "/art/manifest.json");
    ASSERT_TRUE(m.is_object()) << "art/manifest.json is not JSON";
    ASSERT_TRUE(m["pictures"].is_array());
    std::set<std::string> ids;
    for (const json& p : m["pictures"]) {
        std::string id = p.value("id", ""), path = p.value("path", "");
        // insert() reports false in its second member when the id is already in the set, which is
        // how a repeated id is found.
        EXPECT_TRUE(ids.insert(id).second) << "duplicate id " << id;
        EXPECT_FALSE(p.value("use", "").empty()) << id << " has no intended use";
        // Stops the whole test at a missing picture, as the text read next would be empty and give
        // misleading errors.
        ASSERT_TRUE(AssetExists(path)) << "missing " << path;
        std::string text = ReadFile(kAssets + "/" + path);
        std::string err = art::CheckSvg(text);
        EXPECT_EQ(err, "") << path;
        // The size is compared as text, not as parsed attributes. A size of [64, 32] needs exactly
        // width="64" height="32" somewhere in the file, in that order, with double quotes and one
        // space between.
        std::ostringstream size;
        size << "width=\"" << p["size"][0].get<int>() << "\" height=\"" << p["size"][1].get<int>() << "\"";
        EXPECT_NE(text.find(size.str()), std::string::npos) << path << " is not " << size.str();
    }
}

TEST_F(ArtCheck, TheManifestHoldsThePicturesTheBoardAndScreensNeed) {
    json m = ReadJson(kAssets + "/art/manifest.json");
    std::set<std::string> ids;
    for (const json& p : m["pictures"]) ids.insert(p.value("id", ""));
    // Collects the ids first and compares them in one loop at the end, so one run lists all the
    // missing ones together.
    std::vector<std::string> need = {"board/room_can_select", "board/room_cant_select", "bg/Jav", "bg/Sea", "ui/coin",
                                     "ui/medal", "ui/candy", "ui/panel", "ui/badge_dot", "ui/fighter_bg", "ui/btn_skipon",
                                     "ui/btn_skipoff", "flags/US"};
    // Four themes times four kinds give 16 ids. The empty theme is the plain board, so
    // "board/tower" is needed as well as "board/tower_sea".
    for (const char* theme : {"", "_japan", "_sea", "_halloween"})
        for (const char* kind : {"board/tower", "board/home", "board/Slot1", "board/room"}) need.push_back(std::string(kind) + theme);
    for (const char* f : {"board/flag", "board/home_flag", "board/flag_sea", "board/home_flag_sea", "board/flag_halloween",
                          "board/home_flag_halloween", "board/flag_japan_1", "board/home_flag_japan_1"})
        need.push_back(f);
    // Each quest needs two pictures, so "KillWolf" asks for "quest/KillWolf" and
    // "quest/KillWolf_square".
    for (const char* c : {"KillAll", "CollectChest", "SavePrincess", "CollectGold", "KillDemon", "KillDragon", "KillGhost", "KillWolf",
                          "KillBear", "KillBone", "KillYeti", "KillPoliceStick", "KillSpider", "KillDragonGold", "KillFire"}) {
        need.push_back(std::string("quest/") + c);
        need.push_back(std::string("quest/") + c + "_square");
    }
    for (const char* t : {"NormalEnemy", "WolfEnemy", "DemonEnemy", "GhostEnemy", "DragonEnemy", "BearEnemy", "Princess", "Chest",
                          "BuySkin", "PlayToLevel", "CompleteEarth", "CompleteDesert", "CompleteIceland", "CompleteInferno",
                          "CompleteJade", "CompleteOlympus", "JoinGroupFacebookSuccessfully", "ClaimDailyReward"})
        need.push_back(std::string("achievement/") + t);
    for (const char* t : {"LevelPassed", "LoginFacebook", "GetShield", "GetFood", "GetSword", "GetGloves", "PushWall",
                          "GetHolyWater", "DragonGold", "Fire", "PoliceStick", "Spider", "Yeti", "LogIntoTheGame", "WatchVideoReward"})
        need.push_back(std::string("daily/") + t);
    // Of the castle pictures only c0_s0 is demanded for each world; further ones may exist without
    // being checked here.
    for (const char* w : {"Desert", "Earth", "Iceland", "Inferno", "Jade", "Olympus"}) {
        need.push_back(std::string("world/") + w);
        need.push_back(std::string("castle/") + w + "/c0_s0");
    }
    // Ids are compared letter for letter, so the spelling here must match the manifest exactly,
    // "Polllaxe" with its three l's included.
    for (const char* item : {"BrokenBrick", "Chest", "Sword", "Gem", "Gloves", "Food", "Shield", "Key", "Knife", "Trap", "HolyWater",
                             "Bomb", "Bow", "Axe", "Lock", "SwordJapan", "Shuriken", "SwordBlood", "Claws", "Ice", "Fire", "Electric",
                             "Poison", "Mace", "Bow2", "Polllaxe", "Teleport"})
        need.push_back(std::string("items/") + item);
    for (const std::string& id : need) EXPECT_TRUE(ids.count(id)) << "the manifest has no " << id;
    int flags = 0;
    // rfind with position 0 can match only at the start, which makes it a prefix test; the true or
    // false result is added as 1 or 0.
    for (const std::string& id : ids) flags += id.rfind("flags/", 0) == 0;
    EXPECT_GE(flags, 30);
}

// Every "art/..." or "skeletons/..." path named by a catalog or by the game's code exists.
TEST_F(ArtCheck, EveryPictureAndSkeletonTheCatalogsAndCodeNameExists) {
    // Finds whole string literals only. "art/ui/coin.svg" matches, while a path joined at run time
    // from "art/" and an id has no extension inside its quotes and is passed over. Quotes are not
    // in the character set, so one match cannot run on into the next string.
    std::regex ref("\"((?:art|skeletons)/[A-Za-z0-9_./ -]+\\.(?:svg|png|json))\"");
    std::vector<fs::path> sources;
    std::error_code ec;
    const fs::path repo = fs::path(kAssets).parent_path();
    for (fs::path root : {fs::path(kAssets) / "catalogs", fs::path(kAssets) / "levels", repo / "game", repo / "app"}) {
        // An absent folder is skipped without failing; the count of references at the end catches
        // the case where nothing was scanned.
        if (!fs::exists(root, ec)) continue;
        for (auto& e : fs::recursive_directory_iterator(root, ec)) {
            auto ext = e.path().extension();
            if (ext == ".json" || ext == ".cpp" || ext == ".h") sources.push_back(e.path());
        }
    }
    int refs = 0;
    for (const fs::path& src : sources) {
        std::string text = ReadFile(src.string());
        // The iterator points into text, so text has to stay a named variable that outlives the
        // loop.
        for (auto it = std::sregex_iterator(text.begin(), text.end(), ref); it != std::sregex_iterator(); ++it) {
            std::string rel = (*it)[1];
            ++refs;
            EXPECT_TRUE(AssetExists(rel)) << src.filename().string() << " names " << rel << ", which does not exist";
            // SVG files are also checked for content, while PNG and JSON files only have to exist.
            // The length test comes first because size() - 4 would wrap around on a shorter
            // string.
            if (AssetExists(rel) && rel.size() > 4 && rel.substr(rel.size() - 4) == ".svg") {
                EXPECT_EQ(art::CheckSvg(ReadFile(lf::ResolveAssetFile(rel))), "") << rel << " (named by " << src.filename().string() << ")";
            }
        }
    }
    // Without this, a wrong root folder would find no paths and the test would pass without
    // checking anything.
    EXPECT_GT(refs, 0) << "no references found: the scan looked in the wrong place";
}

// ---- skeletons ------------------------------------------------------------------

TEST_F(ArtCheck, EverySkeletonLoadsAndEveryPartIsASimpleSvg) {
    std::error_code ec;
    int files = 0;
    // If the folder cannot be opened, the error code makes the loop run zero times, and the file
    // count at the end then fails the test.
    for (auto& e : fs::directory_iterator(kAssets + "/skeletons", ec)) {
        if (e.path().extension() != ".json") continue;
        ++files;
        auto data = Load(e.path().stem().string());
        // Load() has already recorded the failure, so the remaining skeletons still get their
        // turn.
        if (!data) continue;
        // Skins may share images, so each image is checked once per skeleton file. The set starts
        // afresh for the next file.
        std::set<std::string> checked;
        for (const auto& skin : data->skins())
            for (size_t slot = 0; slot < data->slots().size(); ++slot)
                for (const auto& entry : skin->EntriesOf(static_cast<int>(slot))) {
                    const std::string& img = entry.attachment->image;
                    if (!checked.insert(img).second) continue;
                    ASSERT_TRUE(AssetExists(img)) << e.path().filename() << " uses missing " << img;
                    EXPECT_EQ(art::CheckSvg(ReadFile(lf::ResolveAssetFile(img))), "") << img;
                }
        // Every attachment name a slot starts with or an animation switches to exists in some skin.
        for (const auto& slot : data->slots())
            if (slot.attachment >= 0) {
                // A negative index means the slot starts empty and is not looked up. For the
                // others one skin holding the attachment is enough, so a slot may be filled by
                // some skins and left bare by the rest.
                bool found = false;
                for (const auto& skin : data->skins()) found = found || skin->Find(slot.index, slot.attachment);
                EXPECT_TRUE(found) << e.path().filename() << ": slot " << slot.name << " starts with an attachment no skin has";
            }
    }
    // A lower bound, so adding skeletons needs no change here, while losing files until fewer than
    // 48 remain fails.
    EXPECT_GE(files, 48);
}

// One row of the animation table. The file name is the bare name that Load() expects and also
// becomes the test's name, so it must be unique and hold only letters, digits and underscores.
struct Figure {
    const char* file;
    std::vector<const char*> animations;
    std::vector<const char*> attacks;  // must carry "OnBullet" at the blow and "EndAttack" at the end
};

// Lets GoogleTest print the file name for a parameter in its output instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Figure& f) { return os << f.file; }

// A separate list because the hero row uses it twice: joined to his animations, and alone as the
// attacks whose events are checked.
const std::vector<const char*> kHeroAttacks = {"Attack", "AttackSword", "AttackSword2", "AttackSword3", "AttackKiemJapan", "Shuriken",
                                               "AttackElemental", "AttackMace", "AttackBow", "AttackPollaxe", "AttackGlove2",
                                               "AttackKnife", "AttackKnife2", "AttackAxe", "AttackAxe2", "AttackClaws2", "AttackHit",
                                               "AttackHit2"};

std::vector<Figure> Figures() {
    std::vector<const char*> hero = {"Idle", "Idle2", "Run", "RunKiem", "Pick", "HitWall", "Open1", "Open2", "Die", "Die2", "Die3",
                                     "DieIce", "DieFire", "DieFire2", "Win", "Win2", "Win3", "Sit", "Sit2", "GetMedal", "FadeIn",
                                     "FadeOut", "Teleport", "PickClaws"};
    // The attacks must be among the animations too, because the event check silently skips an
    // attack it cannot find.
    hero.insert(hero.end(), kHeroAttacks.begin(), kHeroAttacks.end());
    // Builds a row for an enemy with one attack. EnemyGhost passes run = false and needs only
    // "Idle", "Attack" and "Die"; EnemyBear leaves it at true and needs "Run" as well. The attack
    // name goes into both lists.
    auto enemy = [](const char* file, const char* idle, const char* attack, const char* die, bool run = true) {
        Figure f{file, {idle, attack, die}, {attack}};
        if (run) f.animations.push_back("Run");
        return f;
    };
    // Animation names are matched exactly, so "idle" and "Idle" are different. An empty third list
    // means that only the presence of the animations is checked, not their events.
    std::vector<Figure> v = {
        {"Hero", hero, kHeroAttacks},
        {"Princess", {"idle", "Idle2", "die", "win", "win 2", "GiveCandy", "GiveCandy2"}, {}},
        enemy("EnemyBear", "Idle", "Attack", "Die"), enemy("EnemyBunyip", "Idle", "Attack", "Die"),
        enemy("EnemyDemon", "Idle", "Attack", "Die"), enemy("EnemyDragon", "idle", "attack", "die"),
        enemy("EnemyDragonGold", "Idle2", "Attack2", "Die2"), enemy("EnemyFire", "Idle2", "Attack2", "Die2"),
        enemy("EnemyGhost", "Idle", "Attack", "Die", false), enemy("EnemyGoblin", "Idle", "Attack", "Die"),
        enemy("EnemyHorn", "Idle", "Attack", "Die"), enemy("EnemyIceDragon", "Idle", "Attack", "Die"),
        enemy("EnemyJung", "Idle", "Attack", "Die"), enemy("EnemyKappa", "Idle", "Attack", "Die"),
        enemy("EnemyKraken", "Idle", "Attack", "Die"), enemy("EnemyKraken1", "Idle", "Attack", "Die"),
        enemy("EnemyKraken2", "Idle", "Attack", "Die"), enemy("EnemyKraken3", "Idle", "Attack", "Die"),
        enemy("EnemyKraken4", "Idle", "Attack", "Die"), enemy("EnemyKraken5", "Idle", "Attack", "Die"),
        enemy("EnemyKraken6", "Idle", "Attack", "Die"), enemy("EnemyPoisonSnake", "Idle", "Attack", "Die"),
        enemy("EnemyPoliceStick", "Idle2", "Attack2", "Die2"), enemy("EnemyRange", "Idle", "AttackArchery", "Die"),
        enemy("EnemySpider", "Idle", "Attack", "Die"), enemy("EnemySpider2", "Idle2", "Attack2", "Die2"),
        enemy("EnemyUmibozu", "Idle", "Attack", "Die"), enemy("EnemyWendigo", "Idle", "Attack", "Die"),
        enemy("EnemyWolf", "Idle", "Attack", "Die"), enemy("EnemyWolfGhost", "Idle", "Attack", "Die"),
        enemy("EnemyYeti", "Idle", "Attack", "Die"),
        {"EnemyMelee", {"Idle", "Attack", "AttackSword", "Die", "Run"}, {"Attack", "AttackSword"}},
        {"EnemyDragonHead", {"Idle", "Attack", "Die", "Die2", "Run"}, {"Attack"}},
        {"Chest", {"Idle", "Open", "Fire"}, {}},
        {"Lock", {"Idle", "Open", "Fire"}, {}},
        {"TrapSpike", {"Idle", "Attack"}, {}},
        {"TrapBow", {"Idle", "animation"}, {}},
        {"TrapBomb", {"Idle"}, {}},
        {"TrapWall", {"Idle"}, {}},
        {"Kraken0", {"Idle", "Die"}, {}},
        {"HeroIntro", {"Idle", "Run", "Hurt", "Attack", "Jump", "Wait", "Fall", "FallInLove"}, {}},
        {"GoblinIntro", {"Idle", "Attack", "Die"}, {}},
        {"WolfIntro", {"Idle", "Attack", "Die"}, {}},
        {"DragonIntro", {"Fly", "Attack"}, {}},
        {"PrincessIntro", {"Talk"}, {}},
        {"FighterOverlay", {"Idle"}, {}},
        {"Hand", {"Idle", "Press"}, {}},
        {"SpinHost", {"idle", "attack", "done"}, {}},
    };
    return v;
}

// Takes Load() and the asset folder from ArtCheck and adds the parameter, so each figure is a test
// of its own and one broken skeleton does not hide the others.
class FigureCheck : public ArtCheck, public ::testing::WithParamInterface<Figure> {};

TEST_P(FigureCheck, HasEveryAnimationItIsPlayedWithAndAttacksLandOnTheirEvents) {
    const Figure& fig = GetParam();
    auto data = Load(fig.file);
    ASSERT_TRUE(data);
    for (const char* name : fig.animations) EXPECT_TRUE(data->FindAnimation(name)) << fig.file << " lacks \"" << name << "\"";
    for (const char* name : fig.attacks) {
        const lf::Animation* a = data->FindAnimation(name);
        // Its absence was already reported by the loop above, as the attacks of each row are also
        // listed among its animations.
        if (!a) continue;
        int hits = 0, ends = 0;
        // Starting at -1 makes a missing "OnBullet" fail the lower time limit as well as the
        // count.
        float hit = -1, end = -1;
        for (const auto& e : a->events()) {
            // The comma joins both steps into the one statement under the if, so the time is
            // stored only for a matching event.
            if (e.name == "OnBullet") ++hits, hit = e.time;
            if (e.name == "EndAttack") ++ends, end = e.time;
        }
        EXPECT_EQ(hits, 1) << fig.file << " " << name << ": one \"OnBullet\"";
        EXPECT_EQ(ends, 1) << fig.file << " " << name << ": one \"EndAttack\"";
        EXPECT_GE(hit, 0.1f) << fig.file << " " << name << ": the blow lands after a wind-up";
        EXPECT_LE(hit, 0.5f) << fig.file << " " << name << ": the blow lands by half a second";
        EXPECT_GT(end, hit) << fig.file << " " << name;
        // An attack of 0.7 s with the hit at 0.3 s and the end at 0.7 s passes. With the end at
        // 0.65 s it fails, because the end may differ from the duration by no more than 0.0001 s.
        EXPECT_NEAR(end, a->duration(), 1e-4) << fig.file << " " << name << ": \"EndAttack\" on the last frame";
        EXPECT_GE(a->duration(), 0.6f) << fig.file << " " << name;
        EXPECT_LE(a->duration(), 1.05f) << fig.file << " " << name;
    }
    // The enemy kinds start in their idle pose and need a "default" skin for the bestiary.
    if (std::string(fig.file).rfind("Enemy", 0) == 0) {
        // Reached only for file names that begin with "Enemy", so figures such as Kraken0 or
        // GoblinIntro may do without this skin.
        EXPECT_TRUE(data->FindSkin("default")) << fig.file;
    }
}

// Names each test after its skeleton file instead of a number, so a single figure can be picked
// out with a test filter.
INSTANTIATE_TEST_SUITE_P(Skeletons, FigureCheck, ::testing::ValuesIn(Figures()),
                         [](const auto& info) { return std::string(info.param.file); });

TEST_F(ArtCheck, CatalogSkinsLibraryEntriesAndLevelWeaponSkinsExist) {
    auto hero = Load("Hero");
    auto princess = Load("Princess");
    ASSERT_TRUE(hero && princess);
    for (const char* s : {"Hero1", "Hero21", "Angel"}) EXPECT_TRUE(hero->FindSkin(s)) << s;
    // Pairs each catalog with the skeleton that wears its skins, so the same checks run for the
    // hero and the princess.
    for (auto [file, data] : {std::pair{"hero_skins.json", hero}, std::pair{"princess_skins.json", princess}}) {
        json cat = ReadJson(kAssets + "/catalogs/" + file);
        ASSERT_TRUE(cat.is_object()) << file;
        EXPECT_TRUE(data->FindSkin(cat.value("skinNameDefault", ""))) << file << " skinNameDefault";
        for (const json& s : cat["SkinDatas"]) {
            EXPECT_TRUE(data->FindSkin(s.value("SkinName", ""))) << file << ": skin " << s.value("SkinName", "");
            // The feature head is optional: an empty or absent field is skipped, but a name that
            // is given must be a skin of the same skeleton.
            std::string head = s.value("FeatureHead", "");
            if (!head.empty()) {
                EXPECT_TRUE(data->FindSkin(head)) << file << ": feature head " << head;
            }
        }
    }
    json lib = ReadJson(kAssets + "/catalogs/library.json");
    ASSERT_TRUE(lib.is_object());
    for (const json& e : lib["LibraryDatas"]) {
        std::string path = e.value("SkeDataAsset", "");
        std::string error;
        // Library entries hold a full relative path with its extension, so they are resolved
        // directly; Load() would add the folder and ".json" a second time.
        auto d = lf::SkeletonData::LoadFile(lf::ResolveAssetFile(path), &error);
        ASSERT_TRUE(d) << path << ": " << error;
        EXPECT_TRUE(d->FindAnimation(e["LibraryAnimation"].value("Idle", ""))) << path;
        EXPECT_TRUE(d->FindSkin(e["LibraryAnimation"].value("SkinName", ""))) << path;
    }
    // Weapon skins named by the items of the levels (and the wolf ghost's claws) exist on the hero.
    std::set<std::string> weaponSkins = {"Sword", "Gloves", "Shield", "Key", "Knife", "Axe", "SwordJapan", "Shuriken", "SwordBlood",
                                         "Ice", "Fire", "Electric", "Poison", "Mace", "Bow2", "Polllaxe", "Claws"};
    std::error_code ec;
    // Collects the value of any of these four fields: "skin": "Axe" adds "Axe", while an empty
    // value matches but is dropped in the loop below.
    std::regex skinField("\"(?:skin|itemSwordSkin|skinWolfGhost|skinLess)\"\\s*:\\s*\"([^\"]*)\"");
    if (fs::exists(kAssets + "/levels", ec))
        for (auto& e : fs::directory_iterator(kAssets + "/levels", ec)) {
            std::string text = ReadFile(e.path().string());
            // Names from the levels join the fixed list in one set, so a skin used by many levels
            // is looked up once.
            for (auto it = std::sregex_iterator(text.begin(), text.end(), skinField); it != std::sregex_iterator(); ++it)
                if (!(*it)[1].str().empty()) weaponSkins.insert((*it)[1]);
        }
    for (const std::string& s : weaponSkins) EXPECT_TRUE(hero->FindSkin(s)) << "hero has no skin " << s;
    auto intro = Load("HeroIntro");
    ASSERT_TRUE(intro);
    // The intro skeleton spells this skin "Pollaxe" with two l's, whereas the hero's is "Polllaxe"
    // with three. The lookups are exact, so the two must not be swapped.
    EXPECT_TRUE(intro->FindSkin("Pollaxe") && intro->FindSkin("Hero1"));
}

// A weapon skin combines with any hero skin only if it fills nothing but the hand slots.
TEST_F(ArtCheck, WeaponSkinsFillOnlyTheWeaponOrItemSlot) {
    auto hero = Load("Hero");
    ASSERT_TRUE(hero);
    int weapon = hero->FindSlot("weapon"), item = hero->FindSlot("item");
    // Both slots must exist before their indices are passed to EntriesOf().
    ASSERT_GE(weapon, 0);
    ASSERT_GE(item, 0);
    for (const char* s : {"Sword", "Gloves", "Shield", "Key", "Knife", "Axe", "SwordJapan", "Shuriken", "SwordBlood", "Ice", "Fire",
                          "Electric", "Poison", "Mace", "Bow2", "Polllaxe", "Claws"}) {
        const lf::Skin* skin = hero->FindSkin(s);
        ASSERT_TRUE(skin) << s;
        // Counting replaces a walk over all the slots: if the total equals the entries in the two
        // hand slots, nothing lies elsewhere. A skin with one weapon entry and one entry on
        // another slot gives 2 against 1 and fails.
        size_t handEntries = skin->EntriesOf(weapon).size() + skin->EntriesOf(item).size();
        // Needed beside the equality, which an empty skin would meet with 0 against 0.
        EXPECT_GT(handEntries, 0u) << s;
        EXPECT_EQ(skin->EntryCount(), handEntries) << s << " fills slots other than the hands";
        // Hero5 is the sample look for the other half of the rule: if it filled a hand slot too,
        // it would compete with the weapon skin for that slot.
        const lf::Skin* look = hero->FindSkin("Hero5");
        ASSERT_TRUE(look);
        EXPECT_TRUE(look->EntriesOf(weapon).empty() && look->EntriesOf(item).empty()) << "hero skins leave the hands free";
    }
}

}  // namespace

/*
 * Guards the content catalog, which describes enemy kinds, effect looks, bursts and hero
 * colliders. The first tests load the shipped file, compare it with its raw JSON and check which
 * content is active. The others start from the shipped JSON, break one spot, write it to a
 * temporary place and expect a refusal that names the file and the field. Because they patch
 * shipped data, they also rely on some of its entries being where they are.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>

#include "game/core/CatalogReader.h"
#include "game/core/CatalogSet.h"
#include "game/core/ContentResources.h"
#include "resources_fixture.h"

namespace lf {
namespace {

using lf::testing::CatalogPath;
using lf::testing::CoreTest;
using nlohmann::json;

// Reads the raw JSON without going through ContentResources. Each call parses the file again, so a
// test can patch its copy without touching another's.
json Shipped() { return ReadCatalogFile(CatalogPath("content.json")); }

TEST_F(CoreTest, ShippedContentGivesEveryEnemyKindInItsOwnPlace) {
    auto content = ContentResources::Load(CatalogPath("content.json"));
    for (int i = 0; i < kOccupantClassCount; ++i) {
        auto cls = static_cast<OccupantClass>(i);
        // The loop covers all occupant classes, and only the enemies among them have a row in the
        // catalog.
        if (!IsEnemyClass(cls)) continue;
        const EnemyKindInfo& k = content->EnemyKind(cls);
        // The row must carry the class it was looked up by, which would fail if rows were stored
        // in file order instead of by kind.
        EXPECT_EQ(k.kind, cls) << ToString(cls);
        // These three animations are required for every kind. The move animation is not, as the
        // ghost below shows.
        EXPECT_FALSE(k.attack.empty() || k.idle.empty() || k.die.empty()) << ToString(cls);
    }
    EXPECT_EQ(content->EnemyKind(OccupantClass::EnemyGhost).move, "") << "the ghost floats: no move animation";
    EXPECT_EQ(content->EnemyKind(OccupantClass::EnemyBear).move, "Run") << "Move defaults to Run";
    // Asking for a class that is no enemy throws instead of returning some other row.
    EXPECT_THROW(content->EnemyKind(OccupantClass::ItemTrap), CatalogError);
    for (auto& look : content->Looks) {
        EXPECT_TRUE(std::filesystem::exists(lf::testing::AssetPath(look.texture))) << look.texture;
        for (auto& layer : look.layers)
            EXPECT_TRUE(std::filesystem::exists(lf::testing::AssetPath(layer.texture))) << layer.texture;
    }
    for (auto& burst : content->Bursts) {
        // A burst may come without a texture, so only those that have one are checked on disk.
        if (!burst.texture.empty()) {
            EXPECT_TRUE(std::filesystem::exists(lf::testing::AssetPath(burst.texture))) << burst.texture;
        }
    }
    // A bare number keeps the old spread of start values; a pair is taken as given.
    const EffectLookData& web = content->Look(EffectLook::Web);
    // The single size of 90 spreads by a fifth each way, from 72 to 108. The number is written out
    // here, so changing the web's size in the catalog means changing this test.
    EXPECT_FLOAT_EQ(web.sizeMin, 90 * 0.8f);
    EXPECT_FLOAT_EQ(web.sizeMax, 90 * 1.2f);
    const EffectLookData& blood = content->Look(EffectLook::Blood);
    // Compared with the file itself, so retuning the blood's speed does not break the test.
    EXPECT_FLOAT_EQ(blood.speedMin, Shipped()["EffectLooks"]["Blood"]["Speed"][0].get<float>());
}

TEST_F(CoreTest, TheBoardReadsThePublishedContentOrElseTheShippedFile) {
    auto custom = ContentResources::Load(CatalogPath("content.json"));
    // The loaded object is changed before it is published. The count of 99 marks it as the custom
    // one.
    custom->Bursts[static_cast<size_t>(BurstEffect::Hit)].count = 99;
    ContentResources::SetActive(custom);
    EXPECT_EQ(ContentResources::Active().Burst(BurstEffect::Hit).count, 99);
    // Null withdraws the published content, and the next Active falls back to the shipped file. It
    // also keeps the changed copy from reaching later tests.
    ContentResources::SetActive(nullptr);
    EXPECT_EQ(ContentResources::Active().Burst(BurstEffect::Hit).count,
              Shipped()["Bursts"]["EffectHit"]["Count"].get<int>());
}

TEST_F(CoreTest, ABrokenContentFileKeepsTheWholeCatalogSetFromLoading) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("lf_content_" + std::to_string(::getpid()));
    // A directory left by an aborted run with the same process id would make the copy fail,
    // because fs::copy does not overwrite existing files by default.
    fs::remove_all(dir);
    fs::copy(CatalogSet::DefaultDir(), dir, fs::copy_options::recursive);
    json j = Shipped();
    // Breaks the fourth kind, which the message counts from 0 as index 3.
    j["EnemyKinds"][3]["DeathCue"] = "NoSuchCue";
    std::ofstream(dir / "content.json", std::ios::trunc) << j.dump();
    std::vector<std::string> errors;
    EXPECT_FALSE(CatalogSet::Load(dir.string(), errors));
    // The other catalogs in the copied directory are untouched, so exactly one error may come
    // back, and the set as a whole is still refused.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("content.json: EnemyKinds[3].DeathCue"), std::string::npos) << errors[0];
    fs::remove_all(dir);
}

// One way to break the shipped content. The patch edits the parsed JSON in place, and the field
// text must appear in the error.
struct BadContent {
    const char* name;
    std::function<void(json&)> patch;
    const char* field;  // what the message must point at
};

// Without this GoogleTest would print the raw bytes of the struct, which say nothing and can
// differ between runs.
void PrintTo(const BadContent& c, std::ostream* os) { *os << c.name; }

class MalformedContentCatalog : public CoreTest, public ::testing::WithParamInterface<BadContent> {};

TEST_P(MalformedContentCatalog, IsRefusedNamingFileAndField) {
    // Starting from the shipped file keeps everything else valid, so the patched spot is the one
    // to be blamed.
    json j = Shipped();
    GetParam().patch(j);
    std::string path = WriteTemp("content.json", j.dump(1));
    try {
        ContentResources::Load(path);
        // FAIL records the failure and returns without throwing, so the handler below does not see
        // it.
        FAIL() << "loaded a malformed content catalog";
    } catch (const CatalogError& e) {
        std::string message = e.what();
        // The path comes first, followed by a colon and a space, then the field.
        EXPECT_NE(message.find(path + ": "), std::string::npos) << message;
        EXPECT_NE(message.find(GetParam().field), std::string::npos) << message;
    }
}

// Some cases lean on the shipped order: KindLacking removes the last kind and expects EnemyYeti to
// be missing. LookMisspelt adds the wrong name beside the right one, so the unknown name is the
// fault and not a missing look. Limits are overstepped by clear amounts: a colour part of 2 where
// 1 is the most, a burst at 11 seconds where 10 is the last allowed, a spread of 400 where a
// circle has 360. The size 1e300 is a valid double but too large for a float.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedContentCatalog,
    ::testing::Values(
        BadContent{"NoKinds", [](json& j) { j.erase("EnemyKinds"); }, "EnemyKinds: missing"},
        BadContent{"KindsNotAList", [](json& j) { j["EnemyKinds"] = json::object(); }, "EnemyKinds: expected a list"},
        BadContent{"KindLacking", [](json& j) { j["EnemyKinds"].erase(j["EnemyKinds"].size() - 1); },
                   "EnemyKinds: lacks EnemyYeti"},
        BadContent{"KindTwice", [](json& j) { j["EnemyKinds"][1]["Kind"] = "EnemyBear"; },
                   "EnemyKinds[1].Kind: EnemyBear is given twice"},
        BadContent{"KindMisspelt", [](json& j) { j["EnemyKinds"][0]["Kind"] = "EnemyBaer"; },
                   "EnemyKinds[0].Kind: 'EnemyBaer' is not an enemy class"},
        BadContent{"KindNotAnEnemy", [](json& j) { j["EnemyKinds"][0]["Kind"] = "ItemTrap"; },
                   "EnemyKinds[0].Kind: 'ItemTrap' is not an enemy class"},
        BadContent{"UnknownCue", [](json& j) { j["EnemyKinds"][0]["AttackCue"] = "Roar"; }, "EnemyKinds[0].AttackCue"},
        BadContent{"UnknownCounter", [](json& j) { j["EnemyKinds"][0]["DailyQuest"] = "Bears"; },
                   "EnemyKinds[0].DailyQuest"},
        BadContent{"EmptyAttack", [](json& j) { j["EnemyKinds"][0]["Attack"] = ""; },
                   "EnemyKinds[0].Attack: an animation name cannot be empty"},
        BadContent{"NoIdle", [](json& j) { j["EnemyKinds"][0].erase("Idle"); }, "EnemyKinds[0].Idle: missing"},
        BadContent{"TwoDeathCues", [](json& j) { j["EnemyKinds"][0]["RandomDeathCue"] = true; },
                   "EnemyKinds[0].RandomDeathCue"},
        BadContent{"LookLacking", [](json& j) { j["EffectLooks"].erase("Smoke"); }, "EffectLooks.Smoke: missing"},
        BadContent{"LookMisspelt", [](json& j) { j["EffectLooks"]["Fier"] = j["EffectLooks"]["Fire"]; },
                   "EffectLooks.Fier: unknown name"},
        BadContent{"LooksNotKeyed", [](json& j) { j["EffectLooks"] = json::array(); },
                   "EffectLooks: expected an object keyed by name"},
        BadContent{"ColourOutOfRange", [](json& j) { j["EffectLooks"]["Fire"]["Color"][1] = 2; },
                   "EffectLooks.Fire.Color: each part must lie between 0 and 1"},
        BadContent{"ColourOfThree", [](json& j) { j["EffectLooks"]["Fire"]["Color"] = {1, 1, 1}; },
                   "EffectLooks.Fire.Color: expected four numbers"},
        BadContent{"ColourAsText", [](json& j) { j["EffectLooks"]["Fire"]["Color"] = {1, "red", 1, 1}; },
                   "EffectLooks.Fire.Color: expected a number for g"},
        BadContent{"ZeroSize", [](json& j) { j["EffectLooks"]["Ice"]["Size"] = 0; },
                   "EffectLooks.Ice.Size: must be more than 0"},
        BadContent{"HugeSize", [](json& j) { j["EffectLooks"]["Ice"]["Size"] = 1e300; }, "EffectLooks.Ice.Size"},
        BadContent{"NoTexture", [](json& j) { j["EffectLooks"]["Web"]["Texture"] = ""; },
                   "EffectLooks.Web.Texture: cannot be empty"},
        BadContent{"OneShotWithoutBurst", [](json& j) { j["EffectLooks"]["Web"].erase("Burst"); },
                   "EffectLooks.Web.Burst: a look that does not loop needs a burst"},
        BadContent{"LoopWithoutRate", [](json& j) { j["EffectLooks"]["Fire"]["Rate"] = 0; },
                   "EffectLooks.Fire.Rate: a looping look needs a rate"},
        BadContent{"SpreadPastACircle", [](json& j) { j["EffectLooks"]["Splash"]["Spread"] = 400; },
                   "EffectLooks.Splash.Spread"},
        BadContent{"LookFieldMisspelt", [](json& j) { j["EffectLooks"]["Blood"]["Strech"] = 0.1; },
                   "EffectLooks.Blood.Strech: unknown field"},
        BadContent{"RangeUpsideDown", [](json& j) { j["EffectLooks"]["Blood"]["Speed"] = {300, 100}; },
                   "EffectLooks.Blood.Speed: min is above max"},
        BadContent{"RangeOfThree", [](json& j) { j["EffectLooks"]["Blood"]["Size"] = {1, 2, 3}; },
                   "EffectLooks.Blood.Size: expected a number or two numbers"},
        BadContent{"CurveGoingBack", [](json& j) { j["EffectLooks"]["HitEnemy"]["Sizes"] = {{0.5, 1}, {0.2, 2}}; },
                   "EffectLooks.HitEnemy.Sizes[1]: t must rise from 0 to 1"},
        BadContent{"ColourKeyShort", [](json& j) { j["EffectLooks"]["HitEnemy"]["Colors"] = {{0, 1, 1, 1}}; },
                   "EffectLooks.HitEnemy.Colors[0]: expected a key [t, r, g, b, a]"},
        BadContent{"UnknownBlend", [](json& j) { j["EffectLooks"]["HitEnemy"]["Blend"] = "Screen"; },
                   "EffectLooks.HitEnemy.Blend"},
        BadContent{"LateBurst", [](json& j) { j["EffectLooks"]["Thunder1"]["Bursts"] = {{11, 1}}; },
                   "EffectLooks.Thunder1.Bursts[0]: the time must lie between 0 and 10 seconds"},
        BadContent{"LayerInALayer",
                   [](json& j) { j["EffectLooks"]["Thunder1"]["Layers"][0]["Layers"] = json::array({j["EffectLooks"]["Web"]}); },
                   "EffectLooks.Thunder1.Layers[0].Layers: a layer has no layers of its own"},
        BadContent{"LayerWithoutTexture", [](json& j) { j["EffectLooks"]["Thunder1"]["Layers"][1].erase("Texture"); },
                   "EffectLooks.Thunder1.Layers[1].Texture"},
        BadContent{"BurstTextureEmpty", [](json& j) { j["Bursts"]["EffectHit"]["Texture"] = ""; },
                   "Bursts.EffectHit.Texture: cannot be empty"},
        BadContent{"BurstCountZero", [](json& j) { j["Bursts"]["EffectHit"]["Count"] = 0; },
                   "Bursts.EffectHit.Count: must lie between 1 and 1000"},
        BadContent{"BurstLacking", [](json& j) { j["Bursts"].erase("TowerSmoke"); }, "Bursts.TowerSmoke: missing"},
        BadContent{"FlatBody", [](json& j) { j["HeroColliders"]["Body"]["Size"] = {60, 0}; },
                   "HeroColliders.Body.Size: both sides must be more than 0"},
        BadContent{"FeetWithoutOffset", [](json& j) { j["HeroColliders"]["Feet"].erase("Offset"); },
                   "HeroColliders.Feet.Offset: missing"},
        BadContent{"NoSearchHeight", [](json& j) { j["HeroColliders"]["Search"].erase("Height"); },
                   "HeroColliders.Search.Height: missing"}),
    [](const ::testing::TestParamInfo<BadContent>& info) { return info.param.name; });

TEST_F(CoreTest, ContentThatIsNotJsonIsRefusedWithItsLine) {
    // The line break after the opening bracket puts the fault, a key without a value, on the
    // second line.
    std::string path = WriteTemp("content.json", "{\"EnemyKinds\": [\n{\"Kind\": }");
    try {
        ContentResources::Load(path);
        FAIL() << "loaded garbage";
    } catch (const CatalogError& e) {
        // For a syntax error the line number follows the path directly, in place of a field name.
        EXPECT_NE(std::string(e.what()).find(path + ":2"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace lf

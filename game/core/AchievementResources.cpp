/*
 * Counts progress for the achievement catalog, works out which gifts are due, and exports or
 * restores the stored state. Events enter through IncreaseByType; CheckNumber then either stores
 * the new number at once or keeps it in NumberTemp until UpdateNumberCurrent stores it or
 * ResetNumberTemp drops it. Claimed achievements are counted afresh from the store whenever
 * milestones or skins are evaluated. Snapshots match records to catalog entries by position, so
 * the catalog order is part of their format.
 */
#include "game/core/AchievementResources.h"

#include <algorithm>
#include <cctype>

#include "engine/base/Log.h"
#include "engine/base/Math.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/CatalogReader.h"
#include "game/core/Data.h"
#include "game/core/DataModel.h"
#include "game/core/JsonHelper.h"
#include "game/core/SkinResources.h"
#include "game/core/UniverseResources.h"

namespace lf {

// Returns a plain integer so that -1 can stand for a value that matches none of the cases.
int32_t CompletionKindOfWorld(lf::WorldType world) {
    switch (world) {
        case lf::WorldType::Desert: return static_cast<int32_t>(AchievementType::CompleteDesert);
        case lf::WorldType::Earth: return static_cast<int32_t>(AchievementType::CompleteEarth);
        case lf::WorldType::Iceland: return static_cast<int32_t>(AchievementType::CompleteIceland);
        case lf::WorldType::Inferno: return static_cast<int32_t>(AchievementType::CompleteInferno);
        case lf::WorldType::Jade: return static_cast<int32_t>(AchievementType::CompleteJade);
        case lf::WorldType::Olympus: return static_cast<int32_t>(AchievementType::CompleteOlympus);
    }
    return -1;
}

// Gives the first entry of that type in catalog order, as a pointer into the vector: it is valid
// only while AchievementDatas is not resized.
AchievementData* AchievementResources::GetDataByType(lf::AchievementType type) {
    for (auto& a : AchievementDatas)
        if (a.Type == type) return &a;
    return nullptr;
}

void AchievementResources::IncreaseByType(lf::AchievementType type, int32_t value) {
    if (AchievementData* data = GetDataByType(type)) CheckNumber(type, value, *data);
}

// The type decides how `value` counts: added to the stored number, ignored in favour of a figure
// recomputed from other state, or added to the pending total.
void AchievementResources::CheckNumber(lf::AchievementType type, int32_t value, AchievementData& data) {
    const auto t = static_cast<int32_t>(type);
    // A range test on the enum's numeric order: a type placed between these two is stored
    // immediately, without waiting for UpdateNumberCurrent.
    if (t >= static_cast<int32_t>(AchievementType::CompleteEarth) &&
        t <= static_cast<int32_t>(AchievementType::ClaimDailyReward)) {
        data.SetNumberCurrent(sat::Add(data.NumberCurrent(), value));
    } else if (type == AchievementType::BuySkin) {
        data.SetNumberCurrent(HeroSkins ? static_cast<int32_t>(HeroSkins->SkinsIsUnlocked().size()) : 0);
    } else if (type == AchievementType::PlayToLevel) {
        // The level as stored now: from the CurrentLevel setter, the one before the change.
        data.SetNumberCurrent(Data::CurrentLevel());
    } else {
        // NumberTemp holds the whole new total, not the increase. With 5 stored, two calls adding
        // 1 make it 6, then 7, while the store still says 5.
        const int32_t base = data.NumberTemp != 0 ? data.NumberTemp : data.NumberCurrent();
        data.NumberTemp = sat::Add(base, value);
    }
}

// Overwrites the stored number instead of adding to it, because the pending total already includes
// it. The reset afterwards makes the next count start from the store again.
void AchievementResources::UpdateNumberCurrent() {
    StoreBatch batch(Store::Current());
    for (auto& a : AchievementDatas)
        if (a.NumberTemp > 0) a.SetNumberCurrent(a.NumberTemp);
    ResetNumberTemp();
}

void AchievementResources::ResetNumberTemp() {
    for (auto& a : AchievementDatas) a.NumberTemp = 0;
}

std::vector<AchievementData*> AchievementResources::GetDatasIsClaimed() {
    std::vector<AchievementData*> out;
    for (auto& a : AchievementDatas)
        if (a.IsClaimed()) out.push_back(&a);
    return out;
}

// Looks at stored numbers only, so progress still pending in NumberTemp raises no notification.
bool AchievementResources::HasNoti() const {
    return std::any_of(AchievementDatas.begin(), AchievementDatas.end(), [](const AchievementData& a) { return a.HasNoti(); });
}

// Recomputes ownership of the achievement skins in both directions: a skin asking for 5 claims is
// locked again at 4, unless its milestone gift was claimed.
void AchievementResources::Reset() {
    if (!HeroSkins) return;
    const auto claimed = static_cast<int32_t>(GetDatasIsClaimed().size());
    StoreBatch batch(Store::Current());
    for (SkinData* skin : HeroSkins->SkinAchievements()) {
        // A skin its milestone gift has handed over stays owned whatever the count says now.
        const AchievementTargetData* gift = MilestoneGiving(skin->Id);
        skin->SetIsUnlocked(claimed >= skin->NumberAchievement || (gift && gift->IsClaimed()));
    }
}

const AchievementTargetData* AchievementResources::MilestoneGiving(const std::string& skinId) const {
    // Coin milestones have an empty SkinId, so without the emptiness test an empty `skinId` would
    // match one of them.
    for (auto& t : AchievementTargetDatas)
        if (!skinId.empty() && t.SkinId == skinId) return &t;
    return nullptr;
}

// Returns the index of the lowest milestone reached but not claimed, or -1. With milestones at 3
// and 6, 7 claims and the first gift taken, the result is 1.
int AchievementResources::MilestoneDue() const {
    int32_t claimed = 0;
    for (auto& a : AchievementDatas)
        if (a.IsClaimed()) ++claimed;
    for (size_t i = 0; i < AchievementTargetDatas.size(); ++i)
        if (AchievementTargetDatas[i].Number <= claimed && !AchievementTargetDatas[i].IsClaimed())
            return static_cast<int>(i);
    return -1;
}

// Adds 1 for each complete world on every call; nothing here remembers that a world was counted
// before.
void AchievementResources::CheckCompleteCastle() {
    if (!Universe) return;
    for (auto& world : Universe->Worlds)
        if (world.IsComplete()) IncreaseByType(static_cast<AchievementType>(CompletionKindOfWorld(world.WorldType)), 1);
}

// Records carry no id, only their place in the list, which TransformData relies on.
std::string AchievementResources::ConvertData() const {
    std::vector<AchievementDataModel> models;
    models.reserve(AchievementDatas.size());
    for (auto& a : AchievementDatas) models.push_back({a.IsClaimed(), a.NumberCurrent()});
    return JsonHelper::ToJson(models);
}

std::string AchievementResources::ConvertDataTarget() const {
    std::vector<DataModel> models;
    models.reserve(AchievementTargetDatas.size());
    for (auto& t : AchievementTargetDatas) models.push_back({t.IsClaimed() ? "True" : "False"});
    return JsonHelper::ToJson(models);
}

// Parses everything before writing, so an unreadable snapshot leaves the store untouched.
bool AchievementResources::TransformData(const std::string& raw) {
    std::string error;
    auto models = JsonHelper::FromJson<AchievementDataModel>(raw, &error);
    if (!models) {
        Log::Error("achievements: snapshot not applied: " + error);
        return false;
    }
    StoreBatch batch(Store::Current());
    // With 10 records and 12 achievements, the last two keep their state; surplus records are
    // ignored.
    const size_t n = std::min(models->size(), AchievementDatas.size());
    for (size_t i = 0; i < n; ++i) {
        AchievementDatas[i].SetIsClaimed((*models)[i].isClaimed);
        AchievementDatas[i].SetNumberCurrent((*models)[i].number);
    }
    return true;
}

bool AchievementResources::TransformTargetData(const std::string& raw) {
    std::string error;
    auto models = JsonHelper::FromJson<DataModel>(raw, &error);
    if (!models) {
        Log::Error("achievements: milestone snapshot not applied: " + error);
        return false;
    }
    // An unrecognised text still takes up a slot, which keeps the later flags aligned with their
    // milestones.
    std::vector<std::optional<bool>> flags;
    for (auto& m : *models) {
        std::string lower = m.data;
        // Going through unsigned char matters: std::tolower is undefined for negative char values.
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
        if (lower == "true")
            flags.emplace_back(true);
        else if (lower == "false")
            flags.emplace_back(false);
        else
            flags.emplace_back(std::nullopt);  // left as it is
    }
    StoreBatch batch(Store::Current());
    const size_t n = std::min(flags.size(), AchievementTargetDatas.size());
    for (size_t i = 0; i < n; ++i)
        if (flags[i]) AchievementTargetDatas[i].SetIsClaimed(*flags[i]);
    return true;
}

std::shared_ptr<AchievementResources> AchievementResources::Load(const std::string& path) {
    nlohmann::json j = ReadCatalogFile(path);
    CatalogNode root(j, path, "");
    auto out = std::make_shared<AchievementResources>();
    // One set covers both lists, since achievements and milestones build their claimed keys the
    // same way.
    IdSet ids;
    for (auto& n : root.List("AchievementDatas")) {
        AchievementData a;
        a.Type = static_cast<AchievementType>(n.Enum("Type", kAchievementTypeNames));
        a.Id = n.Text("Id");
        ids.Add(n, "Id", a.Id);
        a.Text = n.Text("Text");
        a.Sprite = n.Text("Sprite");
        a.NumberTarget = n.Int("NumberTarget");
        if (a.NumberTarget <= 0) n.Fail("NumberTarget", "must be at least 1");
        a.Bonus = n.Int("Bonus");
        if (a.Bonus < 0) n.Fail("Bonus", "must not be negative");
        out->AchievementDatas.push_back(std::move(a));
    }
    if (out->AchievementDatas.empty()) root.Fail("AchievementDatas", "must list at least one achievement");
    // Starting from 0 makes the one comparison below demand both a positive first number and
    // strictly rising ones, the order MilestoneDue needs to find the lowest.
    int32_t previous = 0;
    for (auto& n : root.List("AchievementTargetDatas")) {
        AchievementTargetData t;
        t.Number = n.Int("Number");
        if (t.Number <= previous) n.Fail("Number", "milestones must rise and start above 0");
        if (t.Number > static_cast<int32_t>(out->AchievementDatas.size()))
            n.Fail("Number", "needs more claimed achievements than the catalog has");
        previous = t.Number;
        t.Id = n.Text("Id");
        ids.Add(n, "Id", t.Id);
        t.SkinId = n.Text("SkinId", "");
        t.Coins = n.Int("Coins", 0);
        // Equal sides mean either no gift (no skin, 0 coins) or two gifts. A negative amount
        // without a skin gets past this test, hence the separate check after it.
        if (t.SkinId.empty() == (t.Coins == 0))
            n.Fail(t.SkinId.empty() ? "Coins" : "SkinId", "a milestone gives one gift: a SkinId or a positive Coins");
        if (t.Coins < 0) n.Fail("Coins", "must not be negative");
        out->AchievementTargetDatas.push_back(std::move(t));
    }
    return out;
}

}  // namespace lf

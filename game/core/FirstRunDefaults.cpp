/*
 * Seeds the save store at start through Data. Apply writes the one-time values if their marker key
 * is still empty, then the values due at every start, which also take off a hero skin the player
 * wears but does not own.
 */
#include "game/core/FirstRunDefaults.h"

#include "engine/storage/KeyValueStore.h"
#include "game/core/Constants.h"
#include "game/core/Data.h"
#include "game/core/ResourcesController.h"
#include "game/core/SkinResources.h"

namespace lf {

bool FirstRunDefaults::WriteIfFirstRun() {
    if (!Data::GetString(Constants::LEVELAKVAR, {}).empty()) return false;
    // One transaction: a run killed half-way leaves no marker and starts over next time.
    StoreBatch batch(Store::Current());
    Data::SetInt(Constants::SOUNDOIKOPKOPOPL, 1);
    Data::SetInt(Constants::MUSICJGFJFJJK, 1);
    Data::SetInt(Constants::VIBRATIONLKDSDKL, 1);
    Data::SetInt(Constants::RATEUSCOUNTER, 1);
    Data::SetString(AD_KEY::ANDROID_IS_FULL, "1");
    Data::SetString(AD_KEY::ANDROID_IS_BANNER, "1");
    Data::SetString(AD_KEY::ANDROID_COUNTER, "2");
    Data::SetString(AD_KEY::IOS_IS_FULL, "1");
    Data::SetString(AD_KEY::IOS_IS_BANNER, "1");
    Data::SetString(AD_KEY::IOS_COUNTER, "2");
    Data::SetInt(Constants::LEVELNUMBER, 1);
    // The marker tested at the top; only its being non-empty matters, so the text itself carries
    // no meaning.
    Data::SetString(Constants::LEVELAKVAR, "Abcd");
    return true;
}

bool FirstRunDefaults::WearsBorrowedAngel() {
    if (Data::GetString(Constants::CURRENT_SKIN_HERO, {}) != "Angel") return false;
    if (SkinResources* hero = ResourcesController::Hero.get()) {
        for (const SkinData& skin : hero->SkinDatas)
            if (skin.SkinName == "Angel") return !skin.IsUnlocked();
        // A published catalog that does not list the skin cannot show it as owned, so it counts as
        // borrowed.
        return true;
    }
    const std::string id = Data::GetString(Constants::CURRENT_SKIN_HERO_ID, {});
    if (id.empty()) return true;
    // Data::IsUnlocked reads the flag stored under IdCheckUnlocked, so the id must be set right
    // before the call.
    Data::IdCheckUnlocked = id;
    return !Data::IsUnlocked();
}

void FirstRunDefaults::ApplyEveryStart() {
    StoreBatch batch(Store::Current());
    Data::SetInt(Constants::ADCOUNTER, 0);
    if (WearsBorrowedAngel()) Data::SetString(Constants::CURRENT_SKIN_HERO, "Hero1");
}

bool FirstRunDefaults::Apply() {
    const bool first = WriteIfFirstRun();
    ApplyEveryStart();
    return first;
}

}  // namespace lf

/*
 * Drives the home screen: it fades the scene in, brings stored achievements and quests up to date,
 * and turns button presses into popups or scene loads. Awake covers the screen with the overlay,
 * Start fades it away, and TapToStart fades it back in before loading the game scene. Start also
 * decides whether the rating panel is due, and Update holds it back while the daily calendar is
 * open. Most buttons go through ShowPopup, while the calendar and the rating panel are objects of
 * the scene that are switched on and off directly.
 */
#include "game/home/HomeController.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/base/Log.h"
#include "engine/platform/OpenUrl.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "game/ads/AdsController.h"
#include "game/core/AchievementResources.h"
#include "game/core/Constants.h"
#include "game/core/Data.h"
#include "game/core/DailyQuestResources.h"
#include "game/core/ResourcesController.h"
#include "game/core/SoundController.h"
#include "game/core/UniverseResources.h"
#include "game/core/SceneNames.h"
#include "game/levelflow/GameSceneBuilder.h"
#include "game/ui/PopupController.h"
#include "game/ui/RateUs.h"

namespace lf {

namespace {
constexpr float kFade = 0.3f;

void Play(SoundType cue) {
    if (SoundController* s = SoundController::Instance()) s->PlayOnce(cue);
}

// Width over height of the main camera's view, else of the screen. If neither has a height, it
// falls back to 0.5625, a 9:16 portrait screen, so there is no division by zero.
float MainAspect() {
    if (Camera* cam = Camera::main()) {
        Rect v = cam->ViewRect();
        if (v.height > 0) return v.width / v.height;
    }
    return Screen::height() > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()) : 0.5625f;
}

// Marks a world's completion as counted for the daily quest: a world is completed once.
std::string CountedKey(WorldType world) { return std::string(ToString(world)) + "_CompletionCounted"; }
}  // namespace

// Makes the overlay opaque before Start begins its fade, whatever alpha or active state the scene
// was saved with.
void HomeController::Awake() {
    if (Image* o = overlay.Get()) {
        Color c = o->color;
        c.a = 1;
        o->color = c;
        o->gameObject().SetActive(true);
    }
}

void HomeController::Start() {
    // Banner refresh, then the interstitial unless a rewarded skin or spin just sent the player home.
    AdsController::OfferAt(AdPlace::HomeStart);
    if (CanvasScaler* s = canvasScaler.Get()) s->matchWidthOrHeight = CanvasMatchFor(MainAspect());
    if (SoundController* s = SoundController::Instance()) s->PlayBackground(SoundType::BackgroundHome);
    if (Image* o = overlay.Get()) {
        Ref<Image> img = o;
        // An older tween on the overlay would fight the new one over the same alpha.
        Tween::Kill(&o->gameObject());
        Tween::Value(o->color.a, 0.0f, kFade, [img](float a) {
            if (Image* i = img.Get()) i->color.a = a;
        }, o->gameObject().Handle()).OnComplete([img] {
            // Switched off after the fade, so the invisible overlay does not stay in front of the
            // buttons.
            if (Image* i = img.Get()) i->gameObject().SetActive(false);
        });
    }
    // Rated from the settings: the panel goes too.
    Ref<HomeController> self = this;
    RateUs::Rated.Add(this, [self] {
        if (HomeController* h = self.Get()) h->OnBackRateUs();
    });
    AchievementAndQuestUpkeep();
    // Shown from the first frame on which the calendar is not open (it opens in its own Start).
    _ratePending = RatePromptDue();
}

// Shows the rating panel once, on the first frame with the calendar closed or absent. Clearing the
// flag first keeps it from opening again after the player closes it.
void HomeController::Update() {
    if (!_ratePending) return;
    if (GameObject* d = DayPenal.Get(); d && d->activeSelf()) return;
    _ratePending = false;
    if (GameObject* r = ratepenal.Get()) r->SetActive(true);
}

// Narrow screens scale by width, wide ones by height: 9:16 gives 0.5625 and so 0, while 3:4 gives
// 0.75 and so 1. Exactly 0.7 still counts as narrow.
float HomeController::CanvasMatchFor(float aspect) { return aspect > 0.7f ? 1.0f : 0.0f; }

void HomeController::AchievementAndQuestUpkeep() {
    if (AchievementResources* a = AchievementResources::Active()) {
        // The level is stored as the current value, not added, so repeated visits do not inflate
        // it.
        if (AchievementData* d = a->GetDataByType(AchievementType::PlayToLevel))
            d->SetNumberCurrent(Data::CurrentLevel());
    }
    UniverseResources* universe = ResourcesController::Universe.get();
    if (!universe) return;
    // A world counts once: its achievement holds at least 1 once complete (more kept if stored),
    // and its daily quest gets one count on the first arrival after the world was finished,
    // never again on later days.
    if (AchievementResources* a = AchievementResources::Active()) {
        for (auto& world : universe->Worlds) {
            if (!world.IsComplete()) continue;
            // The same number is cast to AchievementType here and to DailyQuestType below, so both
            // enums must keep matching values for world completion.
            auto kind = static_cast<AchievementType>(CompletionKindOfWorld(world.WorldType));
            if (AchievementData* d = a->GetDataByType(kind); d && d->NumberCurrent() < 1) d->SetNumberCurrent(1);
        }
    }
    WorldResources* current = universe->WorldCurrent();
    // Only the current world can earn the quest count, and its stored key keeps a later visit from
    // counting it again.
    if (current && current->IsComplete() && Data::GetInt(CountedKey(current->WorldType), 0) == 0) {
        if (DailyQuestResources* q = DailyQuestResources::Active())
            q->IncreaseByType(static_cast<DailyQuestType>(CompletionKindOfWorld(current->WorldType)), 1);
        Data::SetInt(CountedKey(current->WorldType), 1);
    }
}

// Not a plain query: each call before the player has rated raises the stored counter, so it should
// run once per arrival.
bool HomeController::RatePromptDue() {
    if (Data::GetInt(Constants::RATEUSCOMPLATE, 0) != 0) return false;
    const int n = Data::GetInt(Constants::RATEUSCOUNTER, 0);
    // Compares the count before this visit is added. The counter starts at 0, so an entry of 2 in
    // ShowPopUpArray matches on the third arrival.
    const bool show = std::find(ShowPopUpArray.begin(), ShowPopUpArray.end(), n) != ShowPopUpArray.end();
    Data::SetInt(Constants::RATEUSCOUNTER, n + 1);
    return show;
}

void HomeController::ShowPopup(std::string_view className) {
    if (PopupController* p = PopupController::Instance())
        p->ShowNamed(className, {}, ShowAction::DismissCurrent);
    else
        Log::Warning("Cannot find that popup!");
}

void HomeController::TapToStart() {
    // One start only: a second tap during the fade would start a second load.
    if (_starting) return;
    // Stays set from here on, since the scene is about to be replaced.
    _starting = true;
    Play(SoundType::ButtonStart);
    Image* o = overlay.Get();
    // Captures nothing, so it does not depend on this controller still being alive when the fade
    // ends.
    auto load = [] {
        if (World* w = World::Current()) w->LoadSceneAsync(kGameSceneName);
    };
    if (!o) {
        load();
        return;
    }
    o->gameObject().SetActive(true);
    // Blocks the buttons under it while the screen fades out.
    o->raycastTarget = true;
    Ref<Image> img = o;
    // A tap during the opening fade must end that fade, or its completion would hide the overlay
    // again. The new one starts from the alpha reached so far.
    Tween::Kill(&o->gameObject());
    Tween::Value(o->color.a, 1.0f, kFade, [img](float a) {
        if (Image* i = img.Get()) i->color.a = a;
    }, o->gameObject().Handle()).OnComplete(load);
}

void HomeController::OnClickDailyButton() {
    if (GameObject* d = DayPenal.Get())
        d->SetActive(true);
    else
        Log::Warning("Cannot find that popup!");
}

void HomeController::OnClickCastleButton() {
    // The ad offer is made before the popup is requested; the skin button keeps the same order.
    AdsController::OfferAt(AdPlace::HomeCastleButton);
    ShowPopup("WorldPopup");
}

void HomeController::OnClickSkinButton() {
    AdsController::OfferAt(AdPlace::HomeSkinsButton);
    ShowPopup("SkinPopup");
}

void HomeController::OnClickAchievementButton() { ShowPopup("AchievementPopup"); }
void HomeController::OnClickDailyQuestButton() { ShowPopup("DailyQuestPopup"); }
void HomeController::OnClickAchievementDailyQuestButton() { ShowPopup("AchievementDailyQuestPopup"); }
void HomeController::OnClickLibraryButton() { ShowPopup("LibraryPopup"); }

void HomeController::OnClickRescuePartyButton() {
    Data::SetFirstOpenRescuePartyInHome(false);
    ShowPopup("RescuePartyPopup");
}

void HomeController::OnClickLeaderboardButton() {
    // A player without a stored id is sent to the login popup first; the rescue party board
    // follows the same rule.
    ShowPopup(Data::PlayerId().empty() ? "LeaderboardLoginPopup" : "LeaderboardPopup");
}

void HomeController::OnClickLeaderboardRescuePartyButton() {
    ShowPopup(Data::PlayerId().empty() ? "LeaderboardLoginPopup" : "LeaderboardRescuePartyPopup");
}

void HomeController::OnClickDailyEvent() { ShowPopup("DailyRewardPopupEvent"); }
void HomeController::OnClickHalloweenButton() { ShowPopup("CoomingSoonPopup"); }
void HomeController::OnClickSettingButton() { ShowPopup("SettingPopup"); }
void HomeController::OnClickFacebookButton() { ShowPopup("FacebookPopup"); }

void HomeController::OnClickDebugButton() {
    // Checked at the press too, so the popup stays shut even if the button is visible in a build
    // that does not allow it.
    if (!DebugButtonAllowed()) return;
    if (PopupController* p = PopupController::Instance()) p->ShowNamed("DebugPopup", {}, ShowAction::DoNothing);
}

void HomeController::OpneSpin() {
    // The click cue comes from the button itself.
    World* w = World::Current();
    // Looks the scene up before loading, so a build without it logs a warning and the player stays
    // on the home screen.
    if (!w || !w->SceneNameOf(kLuckySpinBuildIndex)) {
        Log::Warning("HomeController: the lucky-spin scene is missing; staying home");
        return;
    }
    w->LoadScene(kLuckySpinBuildIndex);
}

std::string HomeController::StoreUrl() { return RateUs::StoreUrl(); }

void HomeController::onrateus() {
    // Without this, a prompt still waiting for the calendar to close would open after the player
    // has already gone to rate.
    _ratePending = false;
    RateUs::Open();
    if (GameObject* r = ratepenal.Get()) r->SetActive(false);
}

void HomeController::CheckFirstOpenLanguage() {
    if (!Data::FirstOpenLanguage()) return;
    // Cleared before the popup is requested, so the language choice is offered a single time.
    Data::SetFirstOpenLanguage(false);
    if (PopupController* p = PopupController::Instance())
        p->ShowNamed("PopupSelectLanguage", {}, ShowAction::DismissCurrent);
}

void HomeController::OnBackRateUs() {
    _ratePending = false;  // rated meanwhile (from the settings): it need not show at all
    if (GameObject* r = ratepenal.Get()) r->SetActive(false);
}

void HomeController::CheckNewUpdatePopup() {
    Tween::Delay(Handle(), 0.5f, [] {
        if (PopupController* p = PopupController::Instance())
            p->ShowNamed("NewUpdatePopup", {}, ShowAction::DismissCurrent);
    });
}

// Closes one thing per press, the rating panel before the calendar. With both open, it takes two
// presses.
void HomeController::OnBack() {
    GameObject* r = ratepenal.Get();
    if (r && r->activeSelf()) {
        OnBackRateUs();
        return;
    }
    // The daily calendar: back does what its close does.
    if (GameObject* d = DayPenal.Get(); d && d->activeSelf()) d->SetActive(false);
}

bool HomeController::DebugButtonAllowed() {
#ifndef NDEBUG
    return true;
#else
    const char* dev = std::getenv("LANTERNFALL_DEVELOPER");
    // The null test must come first, because a std::string cannot be built from a null pointer.
    // Any value other than exactly 1 keeps the button off.
    return dev && std::string(dev) == "1";
#endif
}

}  // namespace lf

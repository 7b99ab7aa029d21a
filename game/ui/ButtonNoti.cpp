/*
 * Decides whether there is something to do behind a button and switches its badge on or off to
 * match. Attach sets up the badge and the component; from then on OnEnable, the events connected
 * in Start and, for the lucky spin, a timer all lead to CheckNoti, which applies Rule for the
 * button's type. Rule reads the saved data and resources directly, or asks a registered provider.
 */
#include "game/ui/ButtonNoti.h"

#include <chrono>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "game/core/AchievementResources.h"
#include "game/core/Constants.h"
#include "game/core/Data.h"
#include "game/core/DateTimeText.h"
#include "game/core/EventController.h"
#include "game/core/ResourcesController.h"
#include "game/core/SceneNames.h"
#include "game/core/SkinResources.h"
#include "game/core/UniverseResources.h"
#include "engine/ui/Image.h"
#include "game/ui/PopupController.h"
#include "game/ui/PopupLayout.h"
#include "game/ui/ScaleAnimation.h"

namespace lf {

namespace {

struct Providers {
    std::function<bool()> dailyReward, dailyQuest, leaderboard;
};

// A function-local static is built on first use, so a provider can be registered at any point of
// start-up.
Providers& Registered() {
    static Providers p;
    return p;
}

// An empty std::function tests false, so a provider that was not registered turns its rule off
// instead of throwing.
bool Ask(const std::function<bool()>& provider) { return provider && provider(); }

// False as well when there is no current world.
bool InScene(const char* name) {
    World* w = World::Current();
    return w && w->activeScene().name() == name;
}

bool RescuePartyDue() {
    // Nothing to do behind the button until the rescue-party screen exists.
    bool built = false;
    // Once a template matches, built stays true for the rest of the loop.
    for (const Prefab& t : PopupController::RegisteredTemplates()) built = built || t.name() == "RescuePartyPopup";
    if (!built) return false;
    // The first-visit nudge only while the event runs; a claim stays worth a badge after it.
    const bool running = Data::TimeToRescueParty() > Clock::Duration::zero();
    if (running && InScene(kHomeSceneName) && Data::FirstOpenRescuePartyInHome()) return true;
    if (running && InScene("GameScene") && Data::FirstOpenRescuePartyInGame()) return true;
    // Reached whether or not the event still runs, so an unclaimed skin reward keeps the badge on.
    for (SkinData* s : ResourcesController::SkinRescuePartys)
        if (s && s->HasNotiRescueParty()) return true;
    return false;
}

bool LuckySpinDue() {
    // Nothing to spin until the wheel's scene is in the build.
    World* w = World::Current();
    if (!w || !w->SceneNameOf(kLuckySpinBuildIndex)) return false;
    // Spin credits wait on the wheel; the free popup spin comes back 10 minutes after the last one.
    if (Data::GetInt(Constants::SPINTIME, 0) > 0) return true;
    // This stamp matters just when no spin credits are left. Without one the free spin counts as
    // due.
    const std::string last = Data::GetString(Constants::LUCKY_SPIN_TIME_START, "");
    if (last.empty()) return true;
    auto when = DateTimeText::Parse(last);
    if (!when) return true;  // an unreadable stamp never locks the spin away
    // With a stamp of 12:00:00 and a cooldown of 600 seconds the spin is due from 12:10:00 on,
    // that second included.
    return Clock::Now() - *when >= std::chrono::seconds(ButtonNoti::kLuckySpinCooldown);
}

}  // namespace

// The three setters replace the earlier provider and do not refresh badges; a visible badge
// follows at its next CheckNoti.
void ButtonNoti::SetDailyRewardProvider(std::function<bool()> claimable) { Registered().dailyReward = std::move(claimable); }
void ButtonNoti::SetDailyQuestProvider(std::function<bool()> finished) { Registered().dailyQuest = std::move(finished); }
void ButtonNoti::SetLeaderboardProvider(std::function<bool()> loginDue) { Registered().leaderboard = std::move(loginDue); }

// Null resources make their rule false. A value outside the listed cases falls through to the last
// return, so a new type shows no badge until it gets a case here.
bool ButtonNoti::Rule(NotiType type) {
    UniverseResources* universe = ResourcesController::Universe.get();
    switch (type) {
        case NotiType::Universe: return universe && universe->HasNotiUniverse();
        case NotiType::World: return universe && universe->HasNotiWorld();
        case NotiType::Build: return universe && universe->HasNotiBuild();
        case NotiType::Skin: return ResourcesController::Hero && ResourcesController::Hero->HasNoti();
        case NotiType::Daily: return Ask(Registered().dailyReward);
        case NotiType::Achievement: {
            AchievementResources* a = AchievementResources::Active();
            return a && a->HasNoti();
        }
        case NotiType::DailyQuest: return Ask(Registered().dailyQuest);
        // Holds at progress 0 and 1 and ends at 2.
        case NotiType::Facebook: return Data::JoinFbProgress() < 2;
        case NotiType::Leaderboard: return Ask(Registered().leaderboard);
        // Asks the two single rules again, so the combined badge cannot disagree with them.
        case NotiType::AchievementDailyQuest: return Rule(NotiType::Achievement) || Rule(NotiType::DailyQuest);
        case NotiType::RescueParty: return RescuePartyDue();
        case NotiType::LuckySpin: return LuckySpinDue();
        case NotiType::ThanksGiving:
        case NotiType::ThanksGiving2: return false;
    }
    return false;
}

ButtonNoti* ButtonNoti::Attach(GameObject* button, NotiType type) {
    if (!button) return nullptr;
    GameObject* badge = button->Find("Badge");
    if (!badge) {
        Image* dot = PopupLayout::Picture(button, "Badge", "art/ui/badge_dot.svg", {46, 46}, {1, 1}, {-16, -16});
        // The dot lies over the button's corner and must not take the presses meant for the
        // button.
        dot->raycastTarget = false;
        badge = &dot->gameObject();
    }
    // A badge that already has an animation keeps its own settings.
    if (!badge->GetComponent<ScaleAnimation>()) {
        auto* pulse = badge->AddComponent<ScaleAnimation>();
        pulse->endValue = {1.15f, 1.15f, 1};
        pulse->duration = 0.7f;
        pulse->ease = Ease::InOutSine;
    }
    badge->SetActive(false);
    auto* b = button->AddComponent<ButtonNoti>();
    // The type and the badge are set before the explicit check. If OnEnable runs earlier, while
    // the component is being added, it finds no badge and changes nothing.
    b->notiType = type;
    b->noti = badge;
    b->CheckNoti();
    return b;
}

void ButtonNoti::CheckNoti() {
    if (GameObject* n = noti.Get()) n->SetActive(Rule(notiType));
}

void ButtonNoti::OnEnable() { CheckNoti(); }

void ButtonNoti::Start() {
    Ref<ButtonNoti> self = this;
    // One handler serves the events that connect without an argument; CastleBuilded passes an
    // int32_t and needs its own lambda. Both go through the reference, so a late event does
    // nothing once the component is gone.
    auto check = [self] {
        if (ButtonNoti* b = self.Get()) b->CheckNoti();
    };
    // The connections are kept in members, so they belong to this component.
    _coins = EventController::Connect(EventController::CoinTotalChanged, check);
    _medals = EventController::Connect(EventController::MedalTotalChanged, check);
    _spin = EventController::Connect(EventController::LuckySpinChanged, check);
    _dailyEvent = EventController::Connect(EventController::DailyEventClaim, check);
    _login = EventController::Connect(EventController::LoginLeaderBoard, check);
    // A build or a skin given away can end what a badge points at without any coins moving.
    _castle = EventController::Connect(EventController::CastleBuilded, [self](int32_t) {
        if (ButtonNoti* b = self.Get()) b->CheckNoti();
    });
    _skins = EventController::Connect(EventController::SkinPopupReseted, check);
    if (notiType == NotiType::LuckySpin) Tween::Repeat(Handle(), 1.0f, -1, check);
    // Catches a change made after OnEnable but before the connections existed.
    CheckNoti();
}

}  // namespace lf

#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "game/core/RankingDocument.h"
#include "game/core/SkinType.h"
#include "game/ui/Popup.h"

namespace lf {

class GameObject;
class Image;
class Localize;
class Text;
struct SkinData;
class RescuePartyPopup;

// The event's rules that are not a screen.
struct RescueParty {
    static bool Runs();
    // The skin of a role (null when the catalog has none).
    static SkinData* SkinOf(RescuePartyType type);
    // A rescue-party ranking arrived: a player placed in the top 100 once the
    // event is over is offered the top-100 skin (once: it is then owned).
    static void OnRescueRanking(const LeaderboardUserInfo& own);
    // Wears `skin` in its role: the princess for Princess and Top100, else the hero.
    static void Wear(const SkinData& skin);
    // The way to the event's ranking, from any of its screens: the press is
    // remembered (the ranking buttons' badges go for good), then the ranking
    // opens over what is shown.
    static void OpenLeaderboard();
    static constexpr int kTopPlaces = 100;
};

// One reward row: the medals against the skin's target, claim when reached.
class RescuePartyItem : public Component {
public:
    RescuePartyType Type = RescuePartyType::None;
    Ref<GameObject> claimActiveButton, claimDisableButton, iconDone;
    Ref<Image> progress;
    Ref<GameObject> bar;  // the bar behind `progress`, hidden for a row with no medal target
    Ref<Text> text;
    const SkinData* data = nullptr;
    Ref<RescuePartyPopup> rescuePartyPopup;

    void Init(const SkinData* data, RescuePartyPopup* popup);
    void Reset();
    void OnClickClaim();
};

// The time left, updated on each second's turn while shown.
class RescuePartyCountdown : public Component {
public:
    Ref<Localize> textCountdown;
    void Countdown();
    void OnEnable() override;
    void Update() override;

private:
    float _untilNext = 0;
};

// The event's reward rows, its countdown and the way to its ranking.
class RescuePartyPopup : public Popup {
public:
    std::vector<Ref<RescuePartyItem>> rescuePartyItems;
    Ref<GameObject> noti;
    Ref<Localize> medals;

    void Reset();
    void ShowLeaderboardRescueParty();
    static Prefab Template();

protected:
    void BeforeShow() override;
};

// The top-100 prize: one claim button.
class RescuePartyReceiveSkinPopup : public Popup {
public:
    void OnClickClaim();
    static Prefab Template();
};

void RegisterRescuePartyPopups();

}  // namespace lf

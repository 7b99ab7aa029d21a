#pragma once

#include <optional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/ads/AdsRewardTargets.h"

namespace lf {

class GameObject;
class Text;

// The game scene's hint: its button opens a small panel that sells the next
// move of a shortest win from the board as it stands, for a rewarded video or
// for coins (`HintPrice` of the config catalog). Paid, the tutorial's hand
// points from the hero at that room until he is moved. A board that can no
// longer be won is said so, for nothing, with the replay offered.
class HintButton : public Component, public IAdsRewardHint {
public:
    Ref<GameObject> panel;        // the offer: video, coins, close
    Ref<GameObject> lostPanel;    // the board can no longer be won: replay, close
    Ref<Text> priceLabel;
    Ref<Text> message;            // "not enough coins" on the offer

    // The button on `bar` (at its upper right, under the skip button), the panels centred on `hud`.
    static GameObject* Build(GameObject* bar, GameObject* hud);

    void OnClickHint();
    void OnClickVideo();
    void OnClickCoins();
    void OnClickReplay();
    void Close();
    void AfterVideoHint() override;

    // The pointing hand while it is shown; null otherwise.
    GameObject* Hand() const;
    // The room slot the last paid hint pointed at (-1: none yet).
    int LastSlot() const { return _lastSlot; }

protected:
    void Update() override;

private:
    // Whether the hero is waiting for a drag on a board in play.
    bool Waiting() const;
    void ShowHint();
    void Say(const std::string& term);
    Ref<GameObject> _hand;
    int _lastSlot = -1;
};

}  // namespace lf

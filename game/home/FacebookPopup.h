#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "game/ui/Popup.h"

namespace lf {

class CoinGeneration;
class GameObject;

// The community-group reward, after Data::JoinFbProgress: 0 not joined (the
// join button opens the group's page), 1 page opened (claim available), 2
// rewarded. The claim pays exactly kReward coins once, however many coins fly.
class FacebookPopup : public Popup {
public:
    static constexpr int32_t kReward = 500;

    std::vector<Ref<GameObject>> backgrounds;
    Ref<GameObject> buttonClaim;
    Ref<CoinGeneration> coinGeneration;
    Ref<GameObject> coinTotal;
    bool isClaming = false;

    void OnClickFacebookButton();
    void OnClickClaimButton();
    // A stored progress outside 0..2 reads (and is stored) as 0.
    static int32_t Progress();

    static Prefab Template();

protected:
    void BeforeShow() override;
    void BeforeDismiss() override;

private:
    void Refresh();
    void Settle();
    std::optional<int32_t> _target;
};

}  // namespace lf

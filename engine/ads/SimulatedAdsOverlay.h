#pragma once

#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace lf {
class Button;
class GameObject;
class Text;
}  // namespace lf

namespace lf::ads {

class SimulatedAdsNetwork;

// Shows what the simulated ads network has on the screen: the banner strip at
// the bottom, and the full-window panels of the interstitial (closable after
// its countdown), the rewarded video (a countdown to the reward; closing it
// early forfeits it) and the app-open ad. Taps on the close button and the
// banner go back to the network. Lives on a canvas above every other one, in
// the scene that survives scene changes; shares ownership of the network.
class SimulatedAdsOverlay : public Component {
public:
    // Builds the overlay object and its canvas; returns the component.
    static SimulatedAdsOverlay* Create(std::shared_ptr<SimulatedAdsNetwork> network);

    // Sorting order of the overlay canvas: above every screen of the game.
    static constexpr int kSortingOrder = 30000;
    // Screen pixels the banner strip of `heightPoints` takes on a w x h screen
    // (what the board's camera keeps clear at the bottom).
    static float BannerHeightPixels(int screenWidth, int screenHeight, int heightPoints);

    // What the panel shows now (tests and screenshots read these).
    bool BannerShown() const;
    bool PanelShown() const;
    bool CloseShown() const;
    std::string TitleText() const;
    std::string CountdownText() const;
    // The close button's click, as a tap would deliver it.
    void ClickClose();
    void ClickBanner();

protected:
    void Update() override;

private:
    void Refresh();

    std::shared_ptr<SimulatedAdsNetwork> _network;
    Ref<GameObject> _banner, _panel, _close;
    Ref<Text> _bannerLabel, _title, _unit, _countdown, _closeLabel;
    Ref<Button> _closeButton, _bannerButton;
};

}  // namespace lf::ads

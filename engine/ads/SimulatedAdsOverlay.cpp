/*
 * Builds a canvas for the simulated ads and keeps it in step with the network by polling. Create
 * makes the banner strip and the full-window panel once; after that Refresh, run from each Update,
 * turns the network's screen state into active objects and label texts. Taps go the other way: the
 * buttons call ClickClose and ClickBanner, which only tell the network, so their effect shows at a
 * later Refresh. The overlay keeps no ad state of its own.
 */
#include "engine/ads/SimulatedAdsOverlay.h"

#include <algorithm>
#include <cmath>

#include "engine/ads/SimulatedAdsNetwork.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace lf::ads {

namespace {

// Canvas units per banner point: the canvas is 1080 units wide, a phone about 360 points.
constexpr float kUnitsPerPoint = 3;
// The overlay canvas: 1080 x 1920 reference, halfway between matching width and height.
constexpr float kReferenceWidth = 1080, kReferenceHeight = 1920, kMatch = 0.5f;

const Color kPanel{0.07f, 0.07f, 0.11f, 0.97f};
const Color kCreative{0.20f, 0.36f, 0.62f, 1};
const Color kBanner{0.96f, 0.96f, 0.98f, 1};
const Color kAccent{1, 0.84f, 0.35f, 1};

// Size is added to the span between the anchors: equal anchors make it the full size, while
// anchors 0 and 1 on an axis with size 0 fill the parent.
RectTransform* MakeRect(GameObject* parent, const char* name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                        Vec2 size, Vec2 position) {
    GameObject* o = GameObject::Create(name, parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->pivot = pivot;
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(position);
    return rt;
}

// One anchor serves as minimum and maximum, so size is the label's whole box. The outline is 6% of
// the font size: 3 units for a font of 50.
Text* MakeLabel(GameObject* parent, const char* name, float fontSize, Vec2 size, Vec2 anchor, Vec2 position,
                Color color = Color::White()) {
    RectTransform* rt = MakeRect(parent, name, anchor, anchor, {0.5f, 0.5f}, size, position);
    auto* t = rt->gameObject().AddComponent<Text>();
    t->fontSize = fontSize;
    t->color = color;
    t->bestFit = true;
    t->outlineWidth = fontSize * 0.06f;
    t->outlineColor = Color{0, 0, 0, 0.8f};
    return t;
}

// Refresh calls this again and again, so an unchanged text is left alone; a null label is skipped.
void SetText(Text* t, const std::string& s) {
    if (t && t->text != s) t->text = s;
}

void SetActive(GameObject* o, bool on) {
    if (o && o->activeSelf() != on) o->SetActive(on);
}

// Rounds up, so the countdown shows 1 until the time is over: 2.1 gives "3". The small subtraction
// absorbs rounding error, so 3.0000001 gives "3" and not "4".
std::string Seconds(double s) { return std::to_string(static_cast<int>(std::ceil(s - 1e-6))); }

}  // namespace

SimulatedAdsOverlay* SimulatedAdsOverlay::Create(std::shared_ptr<SimulatedAdsNetwork> network) {
    GameObject* root = GameObject::Create("SimulatedAds");
    GameObject::DontDestroyOnLoad(root);
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = kSortingOrder;
    root->AddComponent<RectTransform>();
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->referenceWidth = kReferenceWidth;
    scaler->referenceHeight = kReferenceHeight;
    scaler->matchWidthOrHeight = kMatch;
    auto* overlay = root->AddComponent<SimulatedAdsOverlay>();
    overlay->_network = std::move(network);

    // Banner strip along the bottom edge; a tap opens the "advertiser".
    RectTransform* banner = MakeRect(root, "Banner", {0, 0}, {1, 0}, {0.5f, 0}, {0, 150}, {0, 0});
    banner->gameObject().AddComponent<Image>()->color = kBanner;
    overlay->_bannerButton = banner->gameObject().AddComponent<Button>();
    overlay->_bannerLabel = MakeLabel(&banner->gameObject(), "Label", 44, {900, 110}, {0.5f, 0.5f}, {0, 0},
                                      Color{0.15f, 0.17f, 0.25f, 1});
    overlay->_bannerLabel->outlineWidth = 0;
    overlay->_banner = &banner->gameObject();

    // Full-window panel; its image takes every tap so nothing reaches the game below.
    RectTransform* panel = MakeRect(root, "Panel", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    panel->gameObject().AddComponent<Image>()->color = kPanel;
    GameObject* p = &panel->gameObject();
    RectTransform* creative = MakeRect(p, "Creative", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {860, 860}, {0, 80});
    creative->gameObject().AddComponent<Image>()->color = kCreative;
    overlay->_title = MakeLabel(p, "Title", 86, {900, 120}, {0.5f, 0.5f}, {0, 700}, kAccent);
    overlay->_unit = MakeLabel(p, "Unit", 36, {900, 60}, {0.5f, 0.5f}, {0, 610});
    MakeLabel(&creative->gameObject(), "Creative", 64, {760, 200}, {0.5f, 0.5f}, {0, 0})->text =
        "Simulated advertisement";
    overlay->_countdown = MakeLabel(p, "Countdown", 60, {900, 100}, {0.5f, 0.5f}, {0, -500});
    // Wide enough for "Skip (no reward)" at full size.
    RectTransform* close = MakeRect(p, "Close", {1, 1}, {1, 1}, {1, 1}, {520, 130}, {-40, -60});
    close->gameObject().AddComponent<Image>()->color = Color{0.92f, 0.92f, 0.95f, 1};
    overlay->_closeButton = close->gameObject().AddComponent<Button>();
    overlay->_closeLabel = MakeLabel(&close->gameObject(), "Label", 50, {480, 110}, {0.5f, 0.5f}, {0, 0},
                                     Color{0.1f, 0.1f, 0.14f, 1});
    overlay->_close = &close->gameObject();
    overlay->_panel = p;

    // Both listeners hold a Ref instead of the bare pointer, so a click that finds the overlay
    // gone gets null and does nothing.
    overlay->_closeButton->onClick.AddListener([ref = Ref<SimulatedAdsOverlay>(overlay)] {
        if (auto* o = ref.Get()) o->ClickClose();
    });
    overlay->_bannerButton->onClick.AddListener([ref = Ref<SimulatedAdsOverlay>(overlay)] {
        if (auto* o = ref.Get()) o->ClickBanner();
    });
    // Brings the new objects in line with the network at once instead of at the first Update.
    overlay->Refresh();
    return overlay;
}

// Blends the width and height ratios in log2 space, which with kMatch at 0.5 is their geometric
// mean. On 1080 x 2400 the ratios are 1 and 1.25, so the scale is about 1.118 and 50 points (150
// units) take about 168 pixels. It needs no overlay, only the constants Create gives the scaler. A
// screen without area gives 0.
float SimulatedAdsOverlay::BannerHeightPixels(int screenWidth, int screenHeight, int heightPoints) {
    if (screenWidth <= 0 || screenHeight <= 0) return 0;
    const float lw = std::log2(static_cast<float>(screenWidth) / kReferenceWidth);
    const float lh = std::log2(static_cast<float>(screenHeight) / kReferenceHeight);
    const float scale = std::exp2(lw + (lh - lw) * kMatch);
    // The 50-point floor and the factor must match those in Refresh, or the space kept clear would
    // differ from the strip drawn.
    return static_cast<float>(std::max(heightPoints, 50)) * kUnitsPerPoint * scale;
}

void SimulatedAdsOverlay::Update() { Refresh(); }

void SimulatedAdsOverlay::Refresh() {
    if (!_network) return;
    // One snapshot serves the whole pass, so panel, labels and button agree with each other.
    SimulatedScreen s = _network->Screen();

    // A full-screen ad hides the strip without changing bannerVisible, so the strip comes back
    // when that ad closes.
    SetActive(_banner.Get(), s.bannerVisible && !s.fullScreenShowing);
    if (s.bannerVisible) {
        if (auto* rt = _banner ? _banner->GetComponent<RectTransform>() : nullptr) {
            float h = static_cast<float>(std::max(s.bannerSize.height, 50)) * kUnitsPerPoint;
            if (rt->sizeDelta.y != h) rt->sizeDelta = {0, h};
        }
        SetText(_bannerLabel.Get(), "Ad  |  " + (s.bannerUnitId.empty() ? std::string("banner") : s.bannerUnitId));
    }

    SetActive(_panel.Get(), s.fullScreenShowing);
    // The labels keep their last texts while the panel is hidden, so TitleText and CountdownText
    // can still describe the previous ad; PanelShown tells whether they count.
    if (!s.fullScreenShowing) return;
    SetText(_unit.Get(), s.fullScreenUnitId);
    bool rewarded = s.fullScreen == AdFormat::Rewarded;
    switch (s.fullScreen) {
        case AdFormat::Interstitial: SetText(_title.Get(), "Advertisement"); break;
        case AdFormat::Rewarded: SetText(_title.Get(), "Rewarded video"); break;
        case AdFormat::AppOpen: SetText(_title.Get(), "Welcome back"); break;
        case AdFormat::Banner: break;
    }
    if (rewarded) {
        SetText(_countdown.Get(), s.rewardEarned ? "Reward earned!" : "Reward in " + Seconds(s.secondsLeft) + " s");
        SetText(_closeLabel.Get(), s.rewardEarned ? "Close" : "Skip (no reward)");
    } else {
        SetText(_countdown.Get(), s.canClose ? "" : "You can close this ad in " + Seconds(s.secondsLeft) + " s");
        SetText(_closeLabel.Get(), "Close");
    }
    // The button follows canClose for every format; with a rewarded video the label tells whether
    // closing costs the reward.
    SetActive(_close.Get(), s.canClose);
}

// These three also take the parents into account, so they are false when the whole overlay is
// switched off.
bool SimulatedAdsOverlay::BannerShown() const { return _banner && _banner->activeInHierarchy(); }
bool SimulatedAdsOverlay::PanelShown() const { return _panel && _panel->activeInHierarchy(); }
bool SimulatedAdsOverlay::CloseShown() const { return _close && _close->activeInHierarchy(); }
std::string SimulatedAdsOverlay::TitleText() const { return _title ? _title->text : std::string(); }
std::string SimulatedAdsOverlay::CountdownText() const { return _countdown ? _countdown->text : std::string(); }

// The network decides. A refused press returns false, which is dropped here, and the panel simply
// stays.
void SimulatedAdsOverlay::ClickClose() {
    if (_network) _network->PressClose();
}

void SimulatedAdsOverlay::ClickBanner() {
    if (_network) _network->ClickBanner();
}

}  // namespace lf::ads

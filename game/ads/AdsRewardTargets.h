#pragma once

namespace lf {

// The screens a rewarded video pays out to. Each is implemented by the
// component the reward dispatch names (a component deriving from Component
// and the interface), so the ads controller finds it in the loaded scenes
// without knowing the screen's class. The payout runs on the main thread.

// `SkinItem`: the skins-screen cell that asked for a skin-unlock video.
class IAdsRewardSkinItem {
public:
    virtual ~IAdsRewardSkinItem() = default;
    virtual void AfterVideoUpdateadunit() = 0;
};

// `SpinManager` of the lucky-spin scene: one more spin.
class IAdsRewardSpin {
public:
    virtual ~IAdsRewardSpin() = default;
    virtual void Aftervideo() = 0;
};

// `GameController`: skip to the next level.
class IAdsRewardLevelSkip {
public:
    virtual ~IAdsRewardLevelSkip() = default;
    virtual void OnVideoNextscreen() = 0;
};

// `WinPopup`: the double-coin payout.
class IAdsRewardWinPopup {
public:
    virtual ~IAdsRewardWinPopup() = default;
    virtual void OnClickX2() = 0;
};

// `LosePopup`: skip to the next level after a loss.
class IAdsRewardLosePopup {
public:
    virtual ~IAdsRewardLosePopup() = default;
    virtual void AftervideoNExtlevel() = 0;
};

// The game scene's hint button: the hint the video paid for.
class IAdsRewardHint {
public:
    virtual ~IAdsRewardHint() = default;
    virtual void AfterVideoHint() = 0;
};

}  // namespace lf

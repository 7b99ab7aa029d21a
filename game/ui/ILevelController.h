#pragma once

namespace lf {

// What the screens shown over a level (the win and lose popups, the pause
// panel, the popup stack) ask of the level play controller. They reach it
// through this interface so that they do not depend on the board; the game
// scene's GameController implements it.
class ILevelController {
public:
    virtual ~ILevelController() = default;
    virtual void OnNextLevel() = 0;
    virtual void OnReplayLevel() = 0;
    // Loads the next level without counting the current one as passed.
    virtual void OnVideoNextscreen() = 0;
    virtual void OnBackToHome() = 0;
    // The board's touch input (screen-space popups keep working either way).
    virtual void SetEnableTouch(bool enable) = 0;
    virtual void OpenPausePenal() = 0;
    virtual void ClosePausePenal() = 0;

    // The live level play controller of the loaded scenes, or null outside the game scene.
    static ILevelController* Find();
};

}  // namespace lf

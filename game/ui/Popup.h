#pragma once

#include <any>
#include <functional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Ease.h"
#include "game/ui/ShowAction.h"

namespace lf {

class Canvas;
class CanvasGroup;
class GameObject;
class PopupController;
class Text;

// Base of every dialog-like screen. A popup is instantiated once by the
// PopupController and shown and hidden any number of times, so its fields
// carry over between showings. Its own canvas sets its drawing order; its
// canvas group fades and blocks it; `container` is the panel that scales in.
// Animations run on the unscaled clock, so popups animate while the game is
// paused, and are bound to the popup so that a new show or a hide can cut
// them short.
//
// Call orders: show = BeforeShow, animation, AfterShown; dismiss =
// BeforeDismiss, hide, deactivate, AfterDismissed; pause = BeforePause, hide,
// AfterPaused; resume = BeforeResume, immediate show, AfterResumed.
class Popup : public Component {
public:
    // Seconds of the show animation.
    float duration = 0.2f;
    Ease ease = Ease::OutBack;
    // Show by shrinking from double size, fully opaque, instead of growing from nothing.
    bool isAnimScaleDown = false;
    // What was done to this popup when another one was last shown over it.
    ShowAction showAction = ShowAction::DoNothing;
    // The argument of the last Show (empty for none).
    std::any data;

    // Asks the owner to dismiss this popup. Close buttons call it; an override must end with the base call.
    virtual void Close();

    // Takes the popup's canvas and canvas group, hides it (alpha 0, container scale 0), then AfterInstantiate.
    void Initialize(PopupController* controller);
    // Drawing order of the popup's canvas.
    void SetOrder(int order);
    // Shown again at once because the popup above it went away; `data` is ignored.
    void Resume(const std::any& data = {});
    // `animated` has no effect: hiding is always immediate.
    void Dismiss(bool animated = false);
    void Pause(bool animated = false);

    GameObject* container() const;
    void SetContainer(GameObject* container);
    Canvas* canvas() const;
    CanvasGroup* canvasGroup() const;
    PopupController* controller() const;
    // Whether a show animation is running (the popup takes no input meanwhile).
    bool IsAnimating() const { return _animating; }

    // How much larger the popups' texts are drawn with the larger-text option;
    // labels that shrink to fit their box still do.
    static constexpr float kLargeTextScale = 1.25f;
    // Sizes every text of the popup after the text-size option. A size the
    // popup's own code set since the last pass becomes that text's normal size.
    void ApplyTextSize();

protected:
    friend class PopupController;
    // Stores `data`, calls BeforeShow, then animates and calls AfterShown when done.
    virtual void Show(const std::any& data);
    virtual void AfterInstantiate() {}
    virtual void BeforeShow() {}
    virtual void AfterShown() {}
    virtual void BeforeDismiss() {}
    virtual void AfterDismissed() {}
    virtual void BeforePause() {}
    virtual void AfterPaused() {}
    virtual void BeforeResume() {}
    virtual void AfterResumed() {}

private:
    void ShowAnimation(bool animated, std::function<void()> done);
    void Hide(std::function<void()> done);
    void SetContainerScale(float s);

    struct SizedText {
        Ref<Text> text;
        float normal = 0;
        float applied = 0;
    };
    std::vector<SizedText> _sizedTexts;
    Ref<GameObject> _container;
    Ref<Canvas> _canvas;
    Ref<CanvasGroup> _canvasGroup;
    Ref<PopupController> _controller;
    bool _animating = false;
};

}  // namespace lf

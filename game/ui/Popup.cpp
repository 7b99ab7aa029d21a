/*
 * Runs the popup life cycle: show, pause, resume and dismiss each call their first hook, then give
 * ShowAnimation or Hide a callback that runs the second hook once the visuals have settled. Both
 * first finish any animation still running on the popup's handle. Initialize must come before the
 * rest, since it finds the canvas and group they work on.
 */
#include "game/ui/Popup.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/core/Data.h"
#include "game/core/EventController.h"
#include "game/ui/PopupController.h"

namespace lf {

void Popup::Close() {
    if (PopupController* c = _controller.Get()) {
        c->Dismiss(this);
    } else {
        // Without a controller there is no stack to update, so the popup hides itself.
        Dismiss(false);
    }
}

Canvas* Popup::canvas() const { return _canvas.Get(); }
CanvasGroup* Popup::canvasGroup() const { return _canvasGroup.Get(); }
PopupController* Popup::controller() const { return _controller.Get(); }

GameObject* Popup::container() const { return _container.Get(); }
void Popup::SetContainer(GameObject* c) { _container = c; }

void Popup::SetContainerScale(float s) {
    if (GameObject* c = _container.Get()) c->transform.SetLocalScale({s, s, s});
}

void Popup::Initialize(PopupController* controller) {
    _canvas = GetComponent<Canvas>();
    _canvasGroup = GetComponent<CanvasGroup>();
    if (!_canvasGroup) _canvasGroup = gameObject().AddComponent<CanvasGroup>();
    if (Canvas* c = _canvas.Get()) c->overrideSorting = true;
    // A container chosen before this call is kept; otherwise the whole popup scales.
    if (!_container) _container = &gameObject();
    _controller = controller;
    _canvasGroup->alpha = 0;
    SetContainerScale(0);
    // A popup on screen follows the option at once; a hidden one at its next showing.
    EventController::AccessibilityChanged.Add(this, [this] {
        if (gameObject().activeInHierarchy()) ApplyTextSize();
    });
    AfterInstantiate();
}

void Popup::ApplyTextSize() {
    const float scale = Data::LargePopupText() ? kLargeTextScale : 1.0f;
    // Drops records of destroyed texts before the live ones are matched.
    std::erase_if(_sizedTexts, [](const SizedText& s) { return !s.text.Get(); });
    for (Text* t : gameObject().GetComponentsInChildren<Text>(true)) {
        auto it = std::find_if(_sizedTexts.begin(), _sizedTexts.end(),
                               [t](const SizedText& s) { return s.text.Get() == t; });
        if (it == _sizedTexts.end()) {
            _sizedTexts.push_back({Ref<Text>(t), t->fontSize, t->fontSize});
            it = _sizedTexts.end() - 1;
        } else if (t->fontSize != it->applied) {
            // A size differing from the one last applied was set from outside this method. Say 40
            // was enlarged to 50: finding 50 again keeps 40 as normal, so it does not grow to
            // 62.5, while finding 32 makes 32 the normal size, drawn at 40.
            it->normal = t->fontSize;
        }
        it->applied = it->normal * scale;
        t->fontSize = it->applied;
    }
}

void Popup::SetOrder(int order) {
    if (Canvas* c = _canvas.Get()) c->sortingOrder = order;
}

void Popup::Show(const std::any& d) {
    // Stored first so that BeforeShow can read it. Text sizing follows the hook, so sizes set
    // there are scaled in the same showing.
    data = d;
    BeforeShow();
    ApplyTextSize();
    ShowAnimation(true, [this] { AfterShown(); });
}

void Popup::Resume(const std::any&) {
    BeforeResume();
    ApplyTextSize();
    ShowAnimation(false, [this] { AfterResumed(); });
}

void Popup::Dismiss(bool) {
    BeforeDismiss();
    Hide([this] {
        gameObject().SetActive(false);
        AfterDismissed();
    });
}

void Popup::Pause(bool) {
    BeforePause();
    // Unlike Dismiss, this leaves the object active, only transparent, scaled to zero and not
    // interactable.
    Hide([this] { AfterPaused(); });
}

void Popup::ShowAnimation(bool animated, std::function<void()> done) {
    // A show or hide still running jumps to its end first.
    Tween::Kill(Handle(), true);
    CanvasGroup* group = _canvasGroup.Get();
    // Input stays off until the end state is reached, on either path below.
    if (group) group->interactable = false;
    gameObject().SetActive(true);
    if (!animated) {
        if (group) {
            group->alpha = 1;
            group->interactable = true;
        }
        SetContainerScale(1);
        _animating = false;
        if (done) done();
        return;
    }
    _animating = true;
    Ref<CanvasGroup> g = group;
    if (isAnimScaleDown) {
        // Only the scale moves in this mode, from 2 down to 1. The other mode starts from the zero
        // alpha and scale left by Initialize or Hide.
        SetContainerScale(2);
        if (group) group->alpha = 1;
    } else if (group) {
        Tween::To<float>(
            Handle(), [g] { return g ? g->alpha : 1.0f; },
            [g](float a) {
                if (CanvasGroup* cg = g.Get()) cg->alpha = a;
            },
            1.0f, duration)
            .SetUnscaled();
    }
    Ref<GameObject> c = _container;
    Tween::To<Vec3>(
        Handle(), [c] { return c ? c->transform.localScale() : Vec3{1, 1, 1}; },
        [c](Vec3 s) {
            if (GameObject* o = c.Get()) o->transform.SetLocalScale(s);
        },
        Vec3{1, 1, 1}, duration)
        .SetEase(ease)
        .SetUnscaled()
        .OnComplete([this, done = std::move(done)] {
            // The scale tween alone carries the completion: it writes the exact end values, gives
            // input back and only then runs the callback.
            if (CanvasGroup* cg = _canvasGroup.Get()) {
                cg->alpha = 1;
                cg->interactable = true;
            }
            SetContainerScale(1);
            _animating = false;
            if (done) done();
        });
}

void Popup::Hide(std::function<void()> done) {
    // Cutting off a running show completes it, so AfterShown fires here, after BeforeDismiss or
    // BeforePause and before the matching last hook.
    Tween::Kill(Handle(), true);
    if (CanvasGroup* group = _canvasGroup.Get()) {
        group->interactable = false;
        group->alpha = 0;
    }
    SetContainerScale(0);
    _animating = false;
    if (done) done();
}

}  // namespace lf

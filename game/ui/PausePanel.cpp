/*
 * Builds the pause panel in code and passes its button presses to the level controller, which is
 * looked up at each press; without one a press does nothing. Activating the panel triggers
 * OnEnable, which grows the container from nothing.
 */
#include "game/ui/PausePanel.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/ILevelController.h"
#include "game/ui/PopupLayout.h"

namespace lf {

void PausePanel::OnEnable() {
    // The container is empty until Build assigns it, so an enable before then has nothing to
    // animate.
    GameObject* c = container.Get();
    if (!c) return;
    c->transform.SetLocalScale({0, 0, 0});
    // A scale tween left from an earlier enable would otherwise compete with the new one for the
    // same scale.
    Tween::Kill(c);
    Tween::Scale(c, 1.0f, duration).SetEase(Ease::OutBack).SetUnscaled();
}

void PausePanel::OnClickResume() {
    if (ILevelController* level = ILevelController::Find()) level->ClosePausePenal();
}

void PausePanel::OnClickReplay() {
    if (ILevelController* level = ILevelController::Find()) level->OnReplayLevel();
}

void PausePanel::OnClickHome() {
    if (ILevelController* level = ILevelController::Find()) level->OnBackToHome();
}

GameObject* PausePanel::Build(GameObject* parent) {
    World::BuildScope scope;
    GameObject* root = GameObject::Create("PausePenal", parent);
    auto* panel = root->AddComponent<PausePanel>();
    GameObject* box = PopupLayout::Frame(*root, "art/ui/panel_blue.svg", {760, 820});
    // Over the level's lessons and hint hand (101, 102): their captions would cover its buttons.
    root->GetComponent<Canvas>()->sortingOrder = 103;
    panel->container = box;
    // The button callbacks hold a Ref instead of the raw pointer, so once the panel is destroyed
    // they get null and do nothing.
    Ref<PausePanel> self = panel;
    PopupLayout::Picture(box, "Icon", "art/ui/btn_pause.svg", {160, 160}, {0.5f, 1}, {0, -120});
    PopupLayout::PictureButton(box, "Resume", "art/ui/button_green.svg", "Button_txtPlay", {460, 140}, {0, 80},
                               [self] {
                                   if (PausePanel* p = self.Get()) p->OnClickResume();
                               });
    PopupLayout::PictureButton(box, "Replay", "art/ui/button_blue.svg", "Button_txtReplay", {460, 140}, {0, -90},
                               [self] {
                                   if (PausePanel* p = self.Get()) p->OnClickReplay();
                               });
    PopupLayout::PictureButton(box, "Home", "art/ui/button_orange.svg", "Button_txtHome", {460, 140}, {0, -260},
                               [self] {
                                   if (PausePanel* p = self.Get()) p->OnClickHome();
                               });
    // Built hidden; the later activation is what runs OnEnable with the container in place and
    // plays the entrance.
    root->SetActive(false);
    return root;
}

}  // namespace lf

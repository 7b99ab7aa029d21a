/*
 * Assembles the loading scene in code and registers the function that does so with the world. The
 * order matters at the start, where the catalog holder must exist before the shared services are
 * ensured. Everything visible hangs from one root object, which carries both the canvas and the
 * controller. The link between the two halves is the fill image: the controller gets it near the
 * end, and its update does nothing while it has none.
 */
#include "game/home/LoadingSceneBuilder.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/ResourcesController.h"
#include "game/home/LoadingController.h"
#include "game/core/SceneNames.h"
#include "game/levelflow/GameSceneBuilder.h"
#include "game/ui/PopupLayout.h"
#include "game/ui/TurnAroundAnimation.h"

namespace lf {

void RegisterLoadingScene(World& world) {
    world.RegisterScene(kLoadingSceneName, kLoadingSceneBuildIndex, BuildLoadingScene);
}

void BuildLoadingScene(Scene&) {
    // Phones and tablets alike are filled (3:4 to 9:21).
    Screen::FitDesignAspect(9.0f / 21.0f, 3.0f / 4.0f);
    // The catalog holder first, so that the services below do not write the
    // first-run defaults: on this path the loading controller does, in its order.
    if (!ResourcesController::Instance())
        GameObject::Create("ResourcesController")->AddComponent<ResourcesController>();
    EnsureGameServices();

    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->transform.SetPosition({0, 0, -10});
    auto* cam = camObj->AddComponent<Camera>();
    cam->role = Camera::Role::Main;
    cam->backgroundColor = {0.2f, 0.16f, 0.3f, 1};

    GameObject* root = GameObject::Create("LoadingController");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    root->AddComponent<CanvasScaler>()->matchWidthOrHeight = 0;
    auto* loading = root->AddComponent<LoadingController>();

    RectTransform* bgRect = PopupLayout::Rect(root, "Background", {0, 0});
    bgRect->StretchToParent();
    auto* bg = bgRect->gameObject().AddComponent<Image>();
    bg->sprite = "art/bg/Night.svg";
    bg->raycastTarget = false;

    GameObject* logo = &PopupLayout::Rect(root, "Logo", {900, 520}, {0.5f, 0.5f}, {0, 260})->gameObject();
    PopupLayout::Picture(logo, "Lantern", "art/ui/logo.svg", {300, 340}, {0.5f, 1}, {0, 0});
    Text* title = PopupLayout::Label(logo, "Title", "", 160, {900, 180}, {0.5f, 0}, {0, 0});
    // Written as plain text with an empty term, so the title does not depend on a translation.
    title->text = "Lanternfall";
    title->color = {1.0f, 0.82f, 0.3f, 1};
    title->outlineWidth = 14;

    GameObject* bar = &PopupLayout::Rect(root, "Bar", {760, 70}, {0.5f, 0}, {0, 420})->gameObject();
    Image* back = PopupLayout::Picture(bar, "Back", "art/ui/bar_bg.svg", {760, 70});
    back->preserveAspect = false;
    // 20 narrower and 16 lower than the back, so a rim of the back stays visible around the gold.
    Image* fill = PopupLayout::Picture(bar, "Fill", "art/ui/bar_gold.svg", {740, 54});
    fill->preserveAspect = false;
    // The filled type makes fillAmount decide how much of the picture shows; it starts at 0, like
    // the controller's target.
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->fillAmount = 0;
    // Without this link the controller's update returns early, the bar stays empty and the next
    // scene is not opened.
    loading->fillImg = fill;
    PopupLayout::Label(root, "Loading", "Loading_txtLoading", 52, {600, 80}, {0.5f, 0}, {0, 510});
    // A spinner beside the text: the screen is never frozen.
    Image* spinner = PopupLayout::Picture(root, "Spinner", "art/fx/ring.svg", {70, 70}, {0.5f, 0}, {250, 510});
    spinner->gameObject().AddComponent<TurnAroundAnimation>();
}

}  // namespace lf

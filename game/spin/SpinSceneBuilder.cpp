/*
 * Builds the lucky-spin screen and the prize wheel in code, and hooks the timed wheel into the
 * home screen. Registration stores the scene's build function, the popup's template and a home
 * extension, each to be used later. The scene build creates the canvas and its SpinManager first,
 * then hands the manager the widgets it drives as they are made. The wheel is built from a
 * diameter alone, and its slots, pegs and board share one set of angles that must stay in step.
 * Button handlers hold Refs, so a press after their target has gone does nothing.
 */
#include "game/spin/SpinSceneBuilder.h"

#include <cmath>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SubtreeCache.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/PrizeWheel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/LuckySpinResources.h"
#include "game/core/SceneNames.h"
#include "game/core/SoundController.h"
#include "game/levelflow/GameSceneBuilder.h"
#include "game/home/HomeSceneBuilder.h"
#include "game/spin/LuckySpinButton.h"
#include "game/spin/LuckySpinPopup.h"
#include "game/spin/SpinManager.h"
#include "game/ui/PopupController.h"
#include "game/ui/PopupLayout.h"

namespace lf {

namespace {
constexpr float kPi = 3.14159265358979f;

// Angles are in degrees, counter-clockwise from the right, so 90 is the top: OnCircle(100, 90)
// gives about {0, 100}.
Vec2 OnCircle(float radius, float degrees) {
    const float r = degrees * kPi / 180.0f;
    return {radius * std::cos(r), radius * std::sin(r)};
}
}  // namespace

PrizeWheel* BuildPrizeWheel(GameObject* parent, float diameter) {
    // The sizes below are written for a 520-unit board and multiplied by this. A diameter of 780
    // gives 1.5, so the slot radius of 150 becomes 225.
    const float scale = diameter / 520.0f;  // the board picture's own size
    RectTransform* holder = PopupLayout::Rect(parent, "Wheel", {diameter, diameter});
    GameObject* host = &holder->gameObject();
    Image* shadow = PopupLayout::Picture(host, "Shadow", "art/fx/smoke.svg", {diameter * 0.95f, diameter * 0.22f},
                                         {0.5f, 0.5f}, {0, -diameter * 0.5f});
    // The shadow is squashed on purpose, 741 by about 172 for a diameter of 780, so the picture's
    // own proportions must not be kept.
    shadow->preserveAspect = false;
    shadow->color = {0.05f, 0.02f, 0.1f, 0.45f};
    shadow->raycastTarget = false;

    RectTransform* spinRect = PopupLayout::Rect(host, "Spin", {diameter, diameter});
    GameObject* spin = &spinRect->gameObject();
    auto* wheel = spin->AddComponent<PrizeWheel>();
    // The board, prizes and pegs turn as one: drawn once into a picture, shown turned each frame.
    spin->AddComponent<SubtreeCache>();
    // The same angle as slot 0 in the loop below. The two have to change together, or the wheel's
    // pieces would no longer match the slots that show them.
    wheel->firstPieceAngle = 67.5f;
    // The board is drawn with a piece centred on the top; turned by half a piece
    // its borders fall where the prizes' layout puts them.
    Image* board = PopupLayout::Picture(spin, "Board", "art/ui/wheel.svg", {diameter, diameter});
    board->raycastTarget = false;
    // Negative is clockwise here, so the piece centre moves from 90 to 67.5 degrees, where slot 0
    // lies.
    board->transform().SetLocalRotation(-22.5f);
    for (int i = 0; i < LuckySpinResources::kPieces; ++i) {
        // Slots run clockwise: 67.5, 22.5, -22.5 and on to -247.5, which is the same direction as
        // 112.5. Steps of 45 degrees close the circle for eight pieces, so another kPieces would
        // need another step, here and for the pegs.
        const float angle = 67.5f - 45.0f * static_cast<float>(i);
        RectTransform* slot = PopupLayout::Rect(spin, "Item" + std::to_string(i), {150 * scale, 200 * scale}, {0.5f, 0.5f},
                                                OnCircle(150 * scale, angle));
        // Turns the slot's top towards the rim: at 67.5 degrees it leans by -22.5. The icon,
        // offset upwards, then lies nearer the rim and the amount nearer the hub.
        slot->transform().SetLocalRotation(angle - 90.0f);
        Image* icon = PopupLayout::Picture(&slot->gameObject(), "Image", "art/ui/coin.svg", {64 * scale, 64 * scale},
                                           {0.5f, 0.5f}, {0, 28 * scale});
        icon->raycastTarget = false;
        Text* text = PopupLayout::Label(&slot->gameObject(), "Text", "", 34 * scale, {150 * scale, 50 * scale},
                                        {0.5f, 0.5f}, {0, -24 * scale});
        text->outlineWidth = 3 * scale;
        text->raycastTarget = false;
    }
    // The pegs on the rim, one on each border: what the pointer ticks against.
    for (int i = 0; i < LuckySpinResources::kPieces; ++i) {
        // Half a step away from the slots: peg 0 stands at 90 degrees and peg 1 at 45, with slot 0
        // midway between them at 67.5.
        Image* peg = PopupLayout::Picture(spin, "Peg" + std::to_string(i), "art/ui/badge_dot.svg", {26 * scale, 26 * scale},
                                          {0.5f, 0.5f}, OnCircle(232 * scale, 90.0f - 45.0f * static_cast<float>(i)));
        peg->color = {1.0f, 0.93f, 0.6f, 1};
        peg->raycastTarget = false;
    }
    // The hub, like the shadow and the pointer, hangs under the holder and not under "Spin", so it
    // stays still while the wheel turns.
    PopupLayout::Picture(host, "Hub", "art/ui/coin.svg", {70 * scale, 70 * scale})->raycastTarget = false;

    // The pointer stands over the top border, pivoted at its root so it flicks about it.
    RectTransform* pointer = PopupLayout::Rect(host, "LuckySpinHinge", {64 * scale, 88 * scale}, {0.5f, 0.5f},
                                               {0, diameter * 0.5f + 30 * scale});
    // Measured from the bottom of the rectangle, 0.85 puts the turning point near the upper end,
    // and the tip swings below it.
    pointer->pivot = {0.5f, 0.85f};
    Image* arrow = pointer->gameObject().AddComponent<Image>();
    arrow->sprite = "art/ui/wheel_pointer.svg";
    arrow->raycastTarget = false;
    wheel->pointer = &pointer->gameObject();
    return wheel;
}

void RegisterSpinScene(World& world) {
    world.RegisterScene(kLuckySpinSceneName, kLuckySpinBuildIndex, BuildSpinScene);
    PopupController::RegisterTemplate(LuckySpinPopup::Template());
    // The timed wheel's button, beside the settings; it hides itself outside the event window.
    AddHomeExtension([](HomeScreen& home) {
        // A home screen without a safe area gets no button, since there is nothing to attach it
        // to.
        if (!home.safeArea) return;
        Button* b = PopupLayout::PictureButton(home.safeArea, "LuckySpinButton", "art/ui/icon_wheel.svg", "", {150, 150},
                                               {0, 0}, nullptr);
        auto* rt = b->GetComponent<RectTransform>();
        // Both anchors sit in the top right corner, so the position that follows counts from
        // there: 300 units to the left and 180 down.
        rt->anchorMin = rt->anchorMax = {1, 1};
        rt->SetAnchoredPosition({-300, -180});
        b->GetComponent<Image>()->preserveAspect = true;
        auto* spinButton = b->gameObject().AddComponent<LuckySpinButton>();
        Ref<LuckySpinButton> ref = spinButton;
        // Added after the button exists because the handler needs the LuckySpinButton component,
        // which is itself attached to that button. This is why nullptr was passed as the handler
        // above.
        b->onClick.AddListener([ref] {
            if (LuckySpinButton* l = ref.Get()) l->OnClick();
        });
    });
}

void BuildSpinScene(Scene&) {
    Screen::FitDesignAspect(9.0f / 21.0f, 3.0f / 4.0f);
    EnsureGameServices();

    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->transform.SetPosition({0, 0, -10});
    auto* cam = camObj->AddComponent<Camera>();
    cam->role = Camera::Role::Main;
    cam->orthographicSize = 10;
    cam->backgroundColor = {0.2f, 0.12f, 0.3f, 1};

    // SpinManager::Addcoin looks this object up by name to parent its coins. With another name
    // here, the shower would not appear, though the prize would still be paid.
    GameObject* root = GameObject::Create("CanvasOen");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>()->sortingOrder = 5;
    auto* scaler = root->AddComponent<CanvasScaler>();
    // The cast comes before the division, as whole numbers would give 0 for any portrait screen. A
    // height of 0 falls back to 9:16.
    const float aspect = Screen::height() > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(Screen::height())
                                              : 0.5625f;
    // 1080 by 1920 gives 0.5625 and matches the width. 3:4 gives 0.75, above the limit, and
    // matches the height, so the tall layout still fits a wide screen.
    scaler->matchWidthOrHeight = aspect > 0.7f ? 1.0f : 0.0f;
    auto* manager = root->AddComponent<SpinManager>();
    Ref<SpinManager> ref = manager;
    // Turns a SpinManager method into a button handler. The method pointer and the Ref are
    // captured by value, because the handler outlives this function.
    auto call = [ref](void (SpinManager::*op)()) {
        return [ref, op] {
            if (SpinManager* m = ref.Get()) (m->*op)();
        };
    };

    RectTransform* bgRect = PopupLayout::Rect(root, "Background", {0, 0});
    bgRect->StretchToParent();
    auto* bg = bgRect->gameObject().AddComponent<Image>();
    bg->sprite = "art/bg/EventLanterns.svg";
    bg->raycastTarget = false;

    RectTransform* safeRect = PopupLayout::Rect(root, "Safearea", {0, 0});
    safeRect->StretchToParent();
    GameObject* safe = &safeRect->gameObject();

    // Top: the coin counter (the shower's target) left, the way home right.
    GameObject* coins = &PopupLayout::Rect(safe, "CoinTotal", {330, 110}, {0, 1}, {215, -180})->gameObject();
    Image* coinBack = PopupLayout::Picture(coins, "Background", "art/ui/bar_bg.svg", {330, 100}, {0.5f, 0.5f}, {20, 0});
    coinBack->preserveAspect = false;
    PopupLayout::Picture(&coinBack->gameObject(), "Coin", "art/ui/coin.svg", {100, 100}, {0, 0.5f}, {30, 0});
    Text* coinText = PopupLayout::Label(coins, "Total", "", 58, {220, 90}, {0, 0.5f}, {215, 0});
    coinText->alignment = TextAnchor::MiddleLeft;
    // The label starts empty; SpinManager::Update writes the figure each frame, as it does for the
    // credit count below.
    manager->Totalcoin = coinText;

    Button* back = PopupLayout::PictureButton(safe, "gooBack", "art/ui/btn_home.svg", "", {150, 150}, {0, 0},
                                              call(&SpinManager::gooBack));
    auto* backRect = back->GetComponent<RectTransform>();
    backRect->anchorMin = backRect->anchorMax = {1, 1};
    backRect->SetAnchoredPosition({-120, -180});
    back->GetComponent<Image>()->preserveAspect = true;

    // The title ribbon.
    PopupLayout::Picture(safe, "Ribbon", "art/ui/ribbon.svg", {780, 170}, {0.5f, 0.5f}, {0, 600});
    Text* title = PopupLayout::Label(safe, "Title", "LuckySpin_txtTitle", 80, {560, 110}, {0.5f, 0.5f}, {0, 612});
    title->outlineWidth = 8;

    // The wheel, its pieces from the catalog.
    RectTransform* wheelArea = PopupLayout::Rect(safe, "WheelArea", {800, 800}, {0.5f, 0.5f}, {0, 50});
    // 780 leaves a margin of 10 units on each side of the 800-unit area.
    PrizeWheel* wheel = BuildPrizeWheel(&wheelArea->gameObject(), 780);
    manager->pickerWheel = wheel;
    wheel->onPeg = [] {
        if (SoundController* s = SoundController::Instance()) s->PlayOnce(SoundType::LuckySpinHit);
    };

    // Credits left under the wheel, and one more for a video beside them.
    GameObject* credits = &PopupLayout::Rect(safe, "SpinTime", {300, 110}, {0.5f, 0.5f}, {-220, -440})->gameObject();
    Image* plate = PopupLayout::Picture(credits, "Background", "art/ui/bar_bg.svg", {300, 100});
    plate->preserveAspect = false;
    PopupLayout::Picture(credits, "Ticket", "art/ui/icon_ticket.svg", {96, 96}, {0, 0.5f}, {40, 0});
    Text* spins = PopupLayout::Label(credits, "Count", "", 60, {180, 90}, {0, 0.5f}, {190, 0});
    spins->alignment = TextAnchor::MiddleLeft;
    manager->spintext = spins;

    // The spin: the screen's primary action, low and central.
    GameObject* spinHolder = &PopupLayout::Rect(safe, "SpinHolder", {560, 180}, {0.5f, 0.5f}, {0, -630})->gameObject();
    Button* spinButton = PopupLayout::PictureButton(spinHolder, "uiSpinButton", "art/ui/button_green.svg", "",
                                                    {560, 180}, {0, 0}, call(&SpinManager::add));
    Text* spinLabel = PopupLayout::Label(&spinButton->gameObject(), "Label", "", 76, {480, 130});
    spinLabel->text = "Spin";
    spinLabel->outlineWidth = 8;
    // SpinManager changes this button and its label during a spin: "Spinning..." while the wheel
    // turns, then "Spin" again, the same text as set here.
    manager->uiSpinButton = spinButton;
    manager->uiSpinButtonText = spinLabel;

    Button* ad = PopupLayout::PictureButton(safe, "AdSpin", "art/ui/button_orange.svg", "", {380, 140},
                                            {200, -440}, call(&SpinManager::OnAdSpin));
    PopupLayout::Picture(&ad->gameObject(), "Video", "art/ui/icon_video.svg", {90, 90}, {0, 0.5f}, {85, 0});
    Text* adLabel = PopupLayout::Label(&ad->gameObject(), "Label", "", 56, {110, 100}, {0.5f, 0.5f}, {10, 0});
    adLabel->text = "+1";
    adLabel->outlineWidth = 6;
    PopupLayout::Picture(&ad->gameObject(), "Ticket", "art/ui/icon_ticket.svg", {80, 80}, {1, 0.5f}, {-75, 0});
    // The reference is handed over for the manager's use; the press itself goes through the
    // handler given above.
    manager->adSpinButton = ad;
}

}  // namespace lf

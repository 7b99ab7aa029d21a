/*
 * Builds the level scene in code around one GameController. BuildGameScene fits the screen shape,
 * makes sure the long-lived managers exist, then creates cameras, controller, backgrounds,
 * effects, HUD and fade. The controller comes before the pieces that are stored in its fields, and
 * several of those start inactive until other code shows them. Two small components go on working
 * after the build: one refits a background to the main camera, the other refits the HUD scale to
 * the screen.
 */
#include "game/levelflow/GameSceneBuilder.h"

#include <algorithm>
#include <string>

#include "engine/fx/ParticleEmitter.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsController.h"
#include "game/core/ConfigResources.h"
#include "game/core/FirstRunDefaults.h"
#include "game/core/Localize.h"
#include "game/core/ResourcesController.h"
#include "game/core/SoundController.h"
#include "game/rewards/CoinTotal.h"
#include "game/rewards/LosePopup.h"
#include "game/rewards/WinPopup.h"
#include "game/levelflow/BoardLayers.h"
#include "game/board/DataBridge.h"
#include "game/levelflow/FighterOverlay.h"
#include "game/levelflow/GameController.h"
#include "game/levelflow/HintButton.h"
#include "game/levelflow/KeyboardDrop.h"
#include "game/levelflow/LevelLoader.h"
#include "game/units/LevelMap.h"
#include "game/levelflow/LevelRoot.h"
#include "game/levelflow/LevelText.h"
#include "game/daily/NotiQuestController.h"
#include "game/ui/MoveOutAnimation.h"
#include "game/ui/PausePanel.h"
#include "game/ui/PopupController.h"
#include "game/ui/ButtonNoti.h"
#include "game/ui/PopupLayout.h"
#include "game/ui/RatingPopup.h"
#include "game/ui/SaveNotice.h"

namespace lf {

namespace {

constexpr const char* kFighterOverlayPath = "prefabs/FighterOverlay";
// The backgrounds are drawn 540 x 1260: a 9:21 screen, the tallest the game fills.
constexpr float kBackgroundAspect = 540.0f / 1260.0f;

// Keeps a background picture covering the main camera's view, whatever its
// size, as a far layer of the scene: when the camera leaves its framing (the
// opening pans, the move to the next tower) the picture moves half as far the
// other way on screen as the towers do, up to the slack it is drawn with.
class CameraBackdrop : public Component {
protected:
    void LateUpdate() override {
        Camera* cam = Camera::main();
        auto* sprite = GetComponent<SpriteRenderer>();
        if (!cam || !sprite) return;
        Rect view = cam->ViewRect();
        // Slack is added on both sides, so the picture has to cover 1.5 times the view each way. A
        // 9 x 16 view gives slack 2.25 and 4 and a cover of 13.5 x 24; that width needs a height
        // of 31.5, which beats 24, so the picture becomes 13.5 x 31.5.
        const Vec2 slack{view.width * kSlack, view.height * kSlack};
        const float coverW = view.width + 2 * slack.x, coverH = view.height + 2 * slack.y;
        float h = std::max(coverH, coverW / kBackgroundAspect);
        sprite->size = {h * kBackgroundAspect, h};
        Vec3 c = cam->transform().position();
        // Without a controller home stays equal to the camera position, both offsets come out as 0
        // and the picture is centred on the view.
        Vec3 home = c;
        if (GameController* gc = GameController::Instance()) home = gc->positionCameraOrigin;
        // A camera 4 units right of home puts the picture 2 units left of the view's centre. At 10
        // units the raw offset of -5 is cut to -2.25 in a view 9 wide; past that limit an edge of
        // the picture could enter the view.
        const float dx = std::clamp((home.x - c.x) * kParallax, -slack.x, slack.x);
        const float dy = std::clamp((home.y - c.y) * kParallax, -slack.y, slack.y);
        transform().SetPosition({c.x + dx, c.y + dy, 20});
    }

private:
    static constexpr float kParallax = 0.5f;
    static constexpr float kSlack = 0.25f;
};

// Keeps the HUD at the size it has on a 9:16 phone whatever the shape: it
// matches the width on taller screens and the height on wider ones, so in
// landscape its buttons sit in the corners instead of growing with the width.
class HudScaleFit : public Component {
protected:
    void Update() override {
        auto* scaler = GetComponent<CanvasScaler>();
        if (!scaler || Screen::width() <= 0 || Screen::height() <= 0) return;
        const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
        // Picks the axis with the smaller scale, so the reference layout fits whole. With a
        // reference of 1080 x 1920, a 1080 x 2520 screen compares 1.0 with 1.31 and matches the
        // width; 1920 x 1080 compares 1.78 with 0.56 and matches the height.
        scaler->matchWidthOrHeight = w / scaler->referenceWidth <= h / scaler->referenceHeight ? 0.0f : 1.0f;
    }
};

// The name is both the object's name and the picture's file name under art/bg. The 9 x 21 size is
// only a start with the right aspect; CameraBackdrop replaces it as soon as it runs.
GameObject* Background(const std::string& name, int order) {
    GameObject* o = GameObject::Create(name);
    auto* s = o->AddComponent<SpriteRenderer>();
    s->sprite = "art/bg/" + name + ".svg";
    s->size = {9, 21};
    s->sortingLayer = -10;
    s->sortingOrder = order;
    o->AddComponent<CameraBackdrop>();
    o->SetActive(false);
    return o;
}

// Both anchors on one point pin the button to that spot of the parent, and position is the offset
// from there: {1, 1} with {-100, -90} lies 100 left of and 90 below the upper right corner.
GameObject* HudButton(GameObject* parent, const std::string& name, const std::string& sprite, Vec2 anchor,
                      Vec2 position, std::function<void()> onClick) {
    Button* b = PopupLayout::PictureButton(parent, name, sprite, "", {150, 150}, {0, 0}, std::move(onClick));
    auto* rt = b->GetComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = anchor;
    rt->SetAnchoredPosition(position);
    return &b->gameObject();
}

PopupController* MakePopupController() {
    GameObject* go = GameObject::Create("PopupController");
    GameObject::DontDestroyOnLoad(go);
    go->AddComponent<RectTransform>();
    auto* canvas = go->AddComponent<Canvas>();
    canvas->sortingOrder = 100;
    auto* scaler = go->AddComponent<CanvasScaler>();
    auto* pc = go->AddComponent<PopupController>();
    pc->canvas = canvas;
    pc->canvasScaler = scaler;
    pc->cameraUi = Camera::ui();
    pc->popupTemplates = {WinPopup::Template(), LosePopup::Template(), RatingPopup::Template()};
    for (const Prefab& p : PopupController::RegisteredTemplates()) pc->popupTemplates.push_back(p);
    return pc;
}

}  // namespace

// Can run on each scene build, as the instance checks keep a manager from being made twice.
// ResourcesController comes first because the overlay step at the end reads the config.
void EnsureGameServices() {
    if (!ResourcesController::Instance()) {
        // No earlier scene ran: do what the loading scene does at start (a new install starts at level 1).
        FirstRunDefaults::Apply();
        GameObject::Create("ResourcesController")->AddComponent<ResourcesController>();
    }
    if (!SoundController::Instance()) GameObject::Create("SoundController")->AddComponent<SoundController>();
    if (!AdsController::Instance()) GameObject::Create("AdsController")->AddComponent<AdsController>();
    if (!PopupController::Instance()) MakePopupController();
    SaveNotice::Ensure();
    DataBridge::Ensure();
    FighterOverlay::RegisterTemplate(kFighterOverlayPath);
    if (ResourcesController::Config && !ResourcesController::Config->FighterOverlay.empty() &&
        !PrefabLibrary::Contains(ResourcesController::Config->FighterOverlay))
        FighterOverlay::RegisterTemplate(ResourcesController::Config->FighterOverlay);
}

void RegisterGameScene(World& world) { world.RegisterScene(kGameSceneName, kGameSceneBuildIndex, BuildGameScene); }

void BuildGameScene(Scene&) {
    // Every shape from 9:21 portrait to 16:9 landscape is filled (the camera
    // frames the board inside whatever the HUD leaves); beyond them, bars.
    if (Screen::outputWidth() > 0 && Screen::outputHeight() > 0) {
        // The enclosing check keeps a zero height out of this division. 1080 x 2400 gives 0.45 and
        // is used as it is; 1080 x 2640 gives 0.409 and is raised to 0.429, while 2560 x 1080
        // gives 2.37 and is lowered to 1.78.
        float aspect = static_cast<float>(Screen::outputWidth()) / static_cast<float>(Screen::outputHeight());
        Screen::SetDesignAspect(std::clamp(aspect, 9.0f / 21.0f, 16.0f / 9.0f));
        Screen::SetOutputSize(Screen::outputWidth(), Screen::outputHeight());
    }
    BoardLayers::Apply();
    // Has to come before the HUD: HintButton::Build already reads the coin price from the config
    // and would fall back to 100 without it.
    EnsureGameServices();

    // Cameras.
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->transform.SetPosition({0, 0, -10});
    auto* cam = camObj->AddComponent<Camera>();
    cam->role = Camera::Role::Main;
    cam->orthographicSize = BoardMetrics::CameraSize;
    cam->backgroundColor = {0.55f, 0.78f, 0.93f, 1};
    GameObject* uiCamObj = GameObject::Create("UI Camera");
    uiCamObj->transform.SetPosition({0, 0, -10});
    auto* uiCam = uiCamObj->AddComponent<Camera>();
    uiCam->role = Camera::Role::UI;
    uiCam->clearBackground = false;
    uiCam->orthographicSize = BoardMetrics::CameraSize;

    // The level play controller and the board holder.
    GameObject* gcObj = GameObject::Create("GameController");
    auto* gc = gcObj->AddComponent<GameController>();
    gcObj->AddComponent<KeyboardDrop>();
    gc->UICamera = uiCam;
    gc->root = gcObj->CreateChild("LevelRoot")->AddComponent<LevelRoot>();
    gc->roomTemplate = LevelLoader::RoomTemplate();
    gc->skipon = "art/ui/btn_skipon.svg";
    gc->skipoff = "art/ui/btn_skipoff.svg";
    gc->zoomCameraDuration = 1.2f;
    gc->zoomOrthoSize = 6;
    gc->zoomOffset = {0, 1.5f};

    // One counter runs through both lists, so no two backgrounds share a sorting order: the normal
    // ones get 0 to 6, the event ones 7 and 8. Reordering the names also changes their index in
    // the controller's vectors.
    int order = 0;
    for (const char* name : {"Meadow", "Desert", "Snow", "Forest", "Night", "Jav", "Sea"})
        gc->backgroundsNormal.push_back(Background(name, order++));
    for (const char* name : {"EventCandyNight", "EventLanterns"}) gc->backgroundsHalloween.push_back(Background(name, order++));

    // The win celebration: confetti falling from above the view.
    GameObject* confetti = GameObject::Create("FirePaper", camObj);
    confetti->transform.SetLocalPosition({0, BoardMetrics::CameraSize + 1, 10});
    auto* paper = confetti->AddComponent<ParticleEmitter>();
    paper->playOnAwake = false;
    paper->duration = 2.5f;
    // Over 2.5 seconds this makes about 175 pieces. The last of them can live 4.5 seconds, so
    // paper may still be falling 7 seconds after the start.
    paper->rateOverTime = 70;
    paper->startLifetimeMin = 3;
    paper->startLifetimeMax = 4.5f;
    paper->startSpeedMin = 1;
    paper->startSpeedMax = 3;
    paper->startSizeMin = 0.25f;
    paper->startSizeMax = 0.45f;
    paper->direction = 270;
    paper->spread = 50;
    paper->gravity = {0, -2};
    paper->drag = 0.4f;
    paper->angularVelocityMin = -360;
    paper->angularVelocityMax = 360;
    paper->shape = ParticleEmitter::Shape::Box;
    paper->shapeSize = {12, 0.5f};
    paper->texture = "art/fx/confetti_yellow.svg";
    paper->sortingOrder = 200;
    confetti->SetActive(false);
    gc->firePaper = paper;

    // The pointer trail while the hero is held.
    GameObject* slicer = GameObject::Create("Slicer");
    auto* glow = slicer->AddComponent<SpriteRenderer>();
    glow->sprite = "art/fx/glow_gold.svg";
    glow->size = {0.8f, 0.8f};
    glow->sortingOrder = 150;
    slicer->SetActive(false);
    gc->slicer = slicer;

    // The HUD.
    GameObject* hud = GameObject::Create("HUD");
    hud->AddComponent<RectTransform>();
    auto* hudCanvas = hud->AddComponent<Canvas>();
    // Canvases stack by this number: the HUD at 10, the fade at 90, the popups at 100 and the hint
    // dialogs at 102. A new canvas needs a value that fits this order.
    hudCanvas->sortingOrder = 10;
    hud->AddComponent<CanvasScaler>()->matchWidthOrHeight = 0;
    hud->AddComponent<HudScaleFit>();
    auto fullScreen = [](GameObject* parent, const std::string& name) {
        RectTransform* rt = PopupLayout::Rect(parent, name, {0, 0});
        rt->StretchToParent();
        return &rt->gameObject();
    };

    GameObject* opacity = fullScreen(hud, "Opacity");
    auto* dim = opacity->AddComponent<Image>();
    dim->color = {0.05f, 0.03f, 0.1f, 0.25f};
    dim->raycastTarget = false;
    opacity->SetActive(false);
    gc->opacity = opacity;

    // The button callbacks below capture this handle instead of the bare pointer; after the
    // controller is destroyed Get() gives null and a press does nothing.
    Ref<GameController> ref = gc;
    RectTransform* top = PopupLayout::Rect(hud, "TopBar", {0, 420}, {0.5f, 1});
    // Anchoring to both upper corners makes the bar as wide as the HUD, and the top pivot hangs
    // its height of 420 down from the edge. The buttons at -420 and -590 reach below the bar but
    // still move with it as its children.
    top->anchorMin = {0, 1};
    top->anchorMax = {1, 1};
    top->pivot = {0.5f, 1};
    top->SetAnchoredPosition({0, 0});
    GameObject* topObj = &top->gameObject();
    {
        Image* plate = PopupLayout::Picture(topObj, "LevelPlate", "art/ui/level_label.svg", {420, 112}, {0.5f, 1}, {0, -90});
        Text* levelLabel = PopupLayout::Label(&plate->gameObject(), "Level", "LevelText_txtLevel", 60, {380, 90});
        auto* lt = plate->gameObject().AddComponent<LevelText>();
        lt->level = levelLabel->GetComponent<Localize>();
        gc->levelText = lt;

        Image* quest = PopupLayout::Picture(topObj, "QuestIcon", "art/quest/KillAll.svg", {120, 120}, {0.5f, 1},
                                            {-400, -250});
        gc->imgQuest = quest;
        Text* questText = PopupLayout::Label(topObj, "Quest", "", 50, {760, 100}, {0.5f, 1}, {70, -250});
        questText->alignment = TextAnchor::MiddleLeft;
        auto* questLoc = questText->gameObject().AddComponent<Localize>();
        questLoc->target = questText;
        gc->txtQuest = questLoc;

        GameObject* coins = &PopupLayout::Rect(topObj, "CoinTotal", {330, 110}, {0, 1}, {200, -90})->gameObject();
        // With centred pivots the 96 wide coin at x 48 covers 0 to 96 and the 220 wide total at x
        // 220 covers 110 to 330, which ends flush with the 330 wide box.
        PopupLayout::Picture(coins, "Coin", "art/ui/coin.svg", {96, 96}, {0, 0.5f}, {48, 0});
        Text* coinText = PopupLayout::Label(coins, "Total", "", 60, {220, 100}, {0, 0.5f}, {220, 0});
        coinText->alignment = TextAnchor::MiddleLeft;
        coins->AddComponent<CoinTotal>()->coinTotal = coinText;

        HudButton(topObj, "PauseButton", "art/ui/btn_pause.svg", {1, 1}, {-100, -90}, [ref] {
            if (GameController* g = ref.Get()) g->OpenPausePenal();
        });
        // The skip and castle buttons stay clear of the board below and of the banner ad at the bottom.
        GameObject* skip = HudButton(topObj, "SkipButton", "art/ui/btn_skipon.svg", {1, 1}, {-100, -420}, [ref] {
            if (GameController* g = ref.Get()) g->OnvideoFreeSkip();
        });
        gc->skipbtn = skip->GetComponent<Button>();
        GameObject* castle = HudButton(topObj, "CastleButton", "art/ui/btn_castle.svg", {0, 1}, {100, -420}, [ref] {
            if (GameController* g = ref.Get()) g->OnClickCastleButton();
        });
        ButtonNoti::Attach(castle, NotiType::Universe);
        HintButton::Build(topObj, hud);
        GameObject* rescue = HudButton(topObj, "RescuePartyButton", "art/ui/btn_rescue_party.svg", {0, 1},
                                       {100, -590}, [] {
                                           if (PopupController* p = PopupController::Instance())
                                               p->ShowNamed("RescuePartyPopup", {}, ShowAction::DoNothing);
                                       });
        ButtonNoti::Attach(rescue, NotiType::RescueParty);
        rescue->SetActive(false);
        gc->rescuePartyButton = rescue;
        // The quest notice slides in at the left edge, under the castle and rescue party buttons.
        NotiQuestController::Build(topObj);
        auto* anim = topObj->AddComponent<MoveOutAnimation>();
        anim->direction = DirectionMoveOut::TOP;
        // The rescue party button ends 665 down (590 to its centre plus half of 150), so moving
        // the bar up by 800 takes even that button past the top edge.
        anim->offset = 800;
        gc->moveOutAnimations.push_back(anim);
    }

    // Built under the HUD itself and not the top bar, so it stays put when the bar slides out.
    gc->PausePenal = PausePanel::Build(hud);

    // The fade, over everything of the scene (the popups draw above it).
    GameObject* fade = GameObject::Create("Overlay");
    fade->AddComponent<RectTransform>();
    auto* fadeCanvas = fade->AddComponent<Canvas>();
    fadeCanvas->sortingOrder = 90;
    GameObject* fadeImage = fullScreen(fade, "Image");
    auto* black = fadeImage->AddComponent<Image>();
    // Opaque and active as built, so the scene starts covered until the overlay handed to the
    // controller is faded or hidden.
    black->color = {0.04f, 0.03f, 0.07f, 1};
    // Only the touch switch decides what the player may press; the fade is a picture.
    black->raycastTarget = false;
    gc->overlay = black;
}

}  // namespace lf

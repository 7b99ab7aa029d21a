/*
 * Assembles the home screen in code, without an authored scene asset. The controller is created on
 * the canvas root early, because button callbacks hold a reference to it; the build then fills in
 * its scaler, rate panel, daily panel and fade image as each one is made. Buttons go under the
 * safe area and are later found there by name to receive their badges. Layers are kept apart by
 * canvas sorting order: the screen at 5, the rate panel at 40, the fade at 90. Callbacks added
 * with AddHomeExtension are kept in one list that outlives the scene and run last, on the finished
 * screen.
 */
#include "game/home/HomeSceneBuilder.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/SkeletonComponent.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Data.h"
#include "game/core/EventController.h"
#include "game/core/Localize.h"
#include "game/core/ResourcesController.h"
#include "game/core/UniverseResources.h"
#include "game/core/Util.h"
#include "game/rewards/CoinTotal.h"
#include "game/home/HomeController.h"
#include "game/daily/DailyScreens.h"
#include "game/core/SceneNames.h"
#include "game/levelflow/GameSceneBuilder.h"
#include "game/levelflow/LevelText.h"
#include "game/ui/ButtonNoti.h"
#include "game/ui/PopupLayout.h"
#include "game/ui/ScaleAnimation.h"
#include "game/core/EUnitType.h"

namespace lf {

namespace {

// A function-local static is created on first use, so an extension can be added even during static
// initialisation of another source file, when a vector at namespace scope might not exist yet.
std::vector<std::function<void(HomeScreen&)>>& Extensions() {
    static std::vector<std::function<void(HomeScreen&)>> list;
    return list;
}

// Keeps the home figure in the player's current skin.
class HomeHeroSkin : public Component {
protected:
    // Only later changes are handled here: the skin the figure first appears in is set by
    // BuildHomeScene through initialSkinName. The listener holds a Ref instead of the raw pointer,
    // so an event that comes after the component is gone does nothing.
    void Start() override {
        Ref<HomeHeroSkin> self = this;
        EventController::CurrentSkinHeroChanged.Add(this, [self] {
            if (HomeHeroSkin* h = self.Get()) h->Apply();
        });
    }
    // Reads the skin from Data at the moment of the call, so the event needs to carry no value. An
    // object without a SkeletonGraphic is left alone.
    void Apply() {
        if (auto* skel = GetComponent<SkeletonGraphic>()) Util::ChangeSkin(skel, Data::CurrentSkinHero(), EUnitType::Hero);
    }
};

RectTransform* Anchored(GameObject* parent, const std::string& name, Vec2 size, Vec2 anchor, Vec2 position) {
    return PopupLayout::Rect(parent, name, size, anchor, position);
}

// A meta button: an icon with its short caption under it and a hidden badge at its top right.
Button* MetaButton(GameObject* parent, const std::string& name, const std::string& icon, const std::string& caption,
                   Vec2 anchor, Vec2 position, std::function<void()> onClick) {
    // The button is first made at offset {0, 0} and then moved: both anchors are set to the same
    // point, which keeps its size fixed at 150 by 150, and the position follows them because it is
    // measured from the anchors.
    Button* b = PopupLayout::PictureButton(parent, name, icon, "", {150, 150}, {0, 0}, std::move(onClick));
    auto* rt = b->GetComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = anchor;
    rt->SetAnchoredPosition(position);
    b->GetComponent<Image>()->preserveAspect = true;
    GameObject* o = &b->gameObject();
    Text* label = PopupLayout::Label(o, "Caption", "", 34, {200, 46}, {0.5f, 0}, {0, -14});
    label->text = caption;
    // A search with rfind from position 0 can match only at the very start, so this is a prefix
    // test. "Button_txtCastle" is a localization term and gets a Localize, while "Skins" or an
    // empty caption stays as literal text.
    if (caption.rfind("Button_", 0) == 0) {
        auto* loc = label->gameObject().AddComponent<Localize>();
        loc->target = label;
        loc->Term = caption;
        // Removes the raw term put in above, so that the key itself is not left standing as the
        // caption.
        label->text.clear();
    }
    Image* badge = PopupLayout::Picture(o, "Badge", "art/ui/badge_dot.svg", {46, 46}, {1, 1}, {-16, -16});
    badge->gameObject().SetActive(false);
    return b;
}

}  // namespace

// An extension takes effect from the next build on; a home scene that already stands is not
// changed. Nothing here removes or compares entries, so adding the same callback twice runs it
// twice per build.
void AddHomeExtension(std::function<void(HomeScreen&)> extension) { Extensions().push_back(std::move(extension)); }

void RegisterHomeScene(World& world) { world.RegisterScene(kHomeSceneName, kHomeSceneBuildIndex, BuildHomeScene); }

void BuildHomeScene(Scene&) {
    // The home screen fills phones and tablets alike (3:4 to 9:21); the game scene may have letterboxed.
    Screen::FitDesignAspect(9.0f / 21.0f, 3.0f / 4.0f);
    // Stays ahead of everything below that reads ResourcesController or Data, such as the
    // backdrop, the hero's skin and the debug button check.
    EnsureGameServices();

    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->transform.SetPosition({0, 0, -10});
    auto* cam = camObj->AddComponent<Camera>();
    cam->role = Camera::Role::Main;
    cam->orthographicSize = 10;
    cam->backgroundColor = {0.36f, 0.62f, 0.86f, 1};

    GameObject* root = GameObject::Create("HomeController");
    root->AddComponent<RectTransform>();
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = 5;
    auto* scaler = root->AddComponent<CanvasScaler>();
    // Starts matched to width. The controller gets the scaler on the line after next; by the rule
    // stated at CanvasMatchFor, a 9:21 screen (about 0.43) keeps width, while 3:4 (0.75) switches
    // to height.
    scaler->matchWidthOrHeight = 0;
    auto* home = root->AddComponent<HomeController>();
    home->canvasScaler = scaler;

    // The current world's backdrop, covering the whole screen.
    std::string backdrop = "art/bg/Meadow.svg";
    // The meadow picture stays when there is no universe catalog, no current world, or a current
    // world with an empty background, so the image always has a file name.
    if (auto* u = ResourcesController::Universe.get())
        if (WorldResources* w = u->WorldCurrent(); w && !w->background.empty()) backdrop = w->background;
    RectTransform* bgRect = PopupLayout::Rect(root, "Background", {0, 0});
    bgRect->StretchToParent();
    auto* bg = bgRect->gameObject().AddComponent<Image>();
    bg->sprite = backdrop;
    bg->raycastTarget = false;

    // Holds the buttons and the hero. The backdrop and the rate panel are parented to the root
    // instead, so they do not depend on this rectangle's extent.
    RectTransform* safeRect = PopupLayout::Rect(root, "Safearea", {0, 0});
    safeRect->StretchToParent();
    GameObject* safe = &safeRect->gameObject();
    Ref<HomeController> ref = home;
    // Turns a controller method into a click callback. The Ref and the method pointer are captured
    // by value, since the callback outlives this function, and the Ref is looked up again on each
    // press, so a press after the controller is gone does nothing.
    auto call = [ref](void (HomeController::*op)()) {
        return [ref, op] {
            if (HomeController* h = ref.Get()) (h->*op)();
        };
    };

    // Top: coins left, settings right, the logo between and below them.
    GameObject* coins = &Anchored(safe, "CoinTotal", {330, 110}, {0, 1}, {215, -180})->gameObject();
    Image* coinBack = PopupLayout::Picture(coins, "Background", "art/ui/bar_bg.svg", {330, 100}, {0.5f, 0.5f}, {20, 0});
    coinBack->preserveAspect = false;
    PopupLayout::Picture(coins, "Coin", "art/ui/coin.svg", {100, 100}, {0, 0.5f}, {50, 0});
    Text* coinText = PopupLayout::Label(coins, "Total", "", 58, {220, 90}, {0, 0.5f}, {215, 0});
    coinText->alignment = TextAnchor::MiddleLeft;
    coins->AddComponent<CoinTotal>()->coinTotal = coinText;

    MetaButton(safe, "SettingButton", "art/ui/btn_settings.svg", "", {1, 1}, {-120, -180},
               call(&HomeController::OnClickSettingButton));
    MetaButton(safe, "LeaderboardButton", "art/ui/btn_leaderboard.svg", "", {1, 1}, {-120, -330},
               call(&HomeController::OnClickLeaderboardButton));

    GameObject* logo = &Anchored(safe, "Logo", {900, 380}, {0.5f, 1}, {0, -420})->gameObject();
    PopupLayout::Picture(logo, "Lantern", "art/ui/logo.svg", {200, 230}, {0.5f, 1}, {0, 0});
    Text* title = PopupLayout::Label(logo, "Title", "", 150, {900, 170}, {0.5f, 0}, {0, 60});
    title->text = "Lanternfall";
    title->color = {1.0f, 0.82f, 0.3f, 1};
    title->outlineWidth = 14;

    // The hero in his skin, idling, standing just above the level plate whatever the screen's height.
    Image* shadow = PopupLayout::Picture(safe, "HeroShadow", "art/fx/smoke.svg", {300, 60}, {0.5f, 0}, {0, 650});
    shadow->preserveAspect = false;
    shadow->color = {0.1f, 0.2f, 0.05f, 0.35f};
    // Shares its anchor and position with the shadow above, so both must move together. They are
    // measured from the bottom edge, as are the level plate at 560 and the play button at 360,
    // which keeps the group's spacing the same on tall and short screens.
    GameObject* heroRect = &Anchored(safe, "Hero", {420, 520}, {0.5f, 0}, {0, 650})->gameObject();
    auto* hero = heroRect->AddComponent<SkeletonGraphic>();
    hero->skeletonDataFile = "skeletons/Hero.json";
    hero->initialSkinName = Data::CurrentSkinHero();
    hero->startingAnimation = "Idle";
    hero->startingLoop = true;
    hero->unitsPerSkeletonUnit = 320;
    heroRect->AddComponent<HomeHeroSkin>();

    // Play: large, low and central, with the level it opens above it.
    GameObject* levelPlate = &PopupLayout::Picture(safe, "LevelPlate", "art/ui/level_label.svg", {440, 116}, {0.5f, 0},
                                                   {0, 560})->gameObject();
    Text* levelLabel = PopupLayout::Label(levelPlate, "Level", "LevelText_txtLevel", 60, {400, 90});
    levelPlate->AddComponent<LevelText>()->level = levelLabel->GetComponent<Localize>();
    // The pulse sits on a holder, and the button stretched inside it follows as a child. At the
    // end value 1.06 the 620 wide button appears about 657 wide, while the button's own scale
    // stays untouched.
    GameObject* playHolder = &Anchored(safe, "Play", {620, 220}, {0.5f, 0}, {0, 360})->gameObject();
    auto* pulse = playHolder->AddComponent<ScaleAnimation>();
    pulse->endValue = {1.06f, 1.06f, 1};
    pulse->duration = 0.8f;
    pulse->ease = Ease::InOutSine;
    Button* play = PopupLayout::PictureButton(playHolder, "TapToStart", "art/ui/button_green.svg", "Button_txtPlay",
                                              {620, 220}, {0, 0}, call(&HomeController::TapToStart));
    play->GetComponent<RectTransform>()->StretchToParent();

    // The meta screens in two side columns.
    struct Entry {
        const char* name;
        const char* icon;
        const char* caption;
        void (HomeController::*op)();
    };
    const Entry left[] = {
        {"SkinButton", "art/ui/btn_skins.svg", "Skins", &HomeController::OnClickSkinButton},
        {"CastleButton", "art/ui/btn_castle.svg", "Button_txtCastle", &HomeController::OnClickCastleButton},
        {"LibraryButton", "art/ui/btn_library.svg", "Button_txtLibrary", &HomeController::OnClickLibraryButton},
        {"RescuePartyButton", "art/ui/btn_rescue_party.svg", "Rescue", &HomeController::OnClickRescuePartyButton},
        {"HalloweenButton", "art/ui/candy.svg", "Halloween", &HomeController::OnClickHalloweenButton},
        {"FacebookButton", "art/ui/btn_group.svg", "Group", &HomeController::OnClickFacebookButton},
    };
    const Entry right[] = {
        {"DailyButton", "art/ui/btn_daily_reward.svg", "Daily", &HomeController::OnClickDailyButton},
        {"DailyQuestButton", "art/ui/btn_quest.svg", "Button_txtQuests", &HomeController::OnClickDailyQuestButton},
        {"AchievementButton", "art/ui/btn_achievement.svg", "Trophies", &HomeController::OnClickAchievementButton},
        {"AchievementDailyQuestButton", "art/ui/icon_scroll.svg", "Goals",
         &HomeController::OnClickAchievementDailyQuestButton},
        {"OpneSpin", "art/ui/btn_spin.svg", "Button_txtSpin", &HomeController::OpneSpin},
        {"DailyEvent", "art/ui/btn_event.svg", "Event", &HomeController::OnClickDailyEvent},
    };
    // Row i stands at 400 - 188 * i from the middle of the screen: the first at 400, the sixth at
    // -540. A step of 188 leaves 38 units between buttons 150 high, which is where the captions
    // sit.
    constexpr float kTop = 400, kStep = 188;
    // One loop fills both columns, so the two tables must keep the same length and the bound must
    // equal it. A shorter table would be read past its end, and entries beyond the sixth would not
    // be made.
    for (int i = 0; i < 6; ++i) {
        MetaButton(safe, left[i].name, left[i].icon, left[i].caption, {0, 0.5f}, {130, kTop - kStep * i},
                   call(left[i].op));
        MetaButton(safe, right[i].name, right[i].icon, right[i].caption, {1, 0.5f}, {-130, kTop - kStep * i},
                   call(right[i].op));
    }
    // The buttons with something to tell: each badge lights only while its screen has something to do.
    const std::pair<const char*, NotiType> badges[] = {
        {"SkinButton", NotiType::Skin},
        {"CastleButton", NotiType::Universe},
        {"FacebookButton", NotiType::Facebook},
        {"RescuePartyButton", NotiType::RescueParty},
        {"DailyButton", NotiType::Daily},
        {"DailyQuestButton", NotiType::DailyQuest},
        {"AchievementButton", NotiType::Achievement},
        {"AchievementDailyQuestButton", NotiType::AchievementDailyQuest},
        {"OpneSpin", NotiType::LuckySpin},
        {"LeaderboardButton", NotiType::Leaderboard},
    };
    // Runs after the buttons exist, because each is looked up by its object name. Renaming a
    // button therefore means changing its name in this table too. Buttons not listed, such as
    // LibraryButton and HalloweenButton, get no ButtonNoti here.
    for (auto& [name, type] : badges) ButtonNoti::Attach(safe->Find(name), type);
    if (HomeController::DebugButtonAllowed())
        MetaButton(safe, "DebugButton", "art/ui/btn_info.svg", "Debug", {0, 1}, {110, -330},
                   call(&HomeController::OnClickDebugButton))
            ->GetComponent<RectTransform>()
            ->SetSize({110, 110});

    // The rate panel: shown by the start sequence on the listed arrivals.
    {
        RectTransform* r = PopupLayout::Rect(root, "ratepenal", {0, 0});
        r->StretchToParent();
        GameObject* rate = &r->gameObject();
        // Its own sorting order lifts the panel above the screen canvas (5) and keeps it below the
        // fade (90), although it is a child of the screen.
        rate->AddComponent<Canvas>()->overrideSorting = true;
        rate->GetComponent<Canvas>()->sortingOrder = 40;
        RectTransform* dimRect = PopupLayout::Rect(rate, "Backdrop", {0, 0});
        dimRect->StretchToParent();
        dimRect->gameObject().AddComponent<Image>()->color = {0.05f, 0.04f, 0.09f, 0.6f};
        Image* panel = PopupLayout::Picture(rate, "Container", "art/ui/panel.svg", {860, 700});
        panel->preserveAspect = false;
        GameObject* box = &panel->gameObject();
        PopupLayout::Picture(box, "Ribbon", "art/ui/ribbon.svg", {760, 150}, {0.5f, 1}, {0, -10});
        // The title's position is worked out from the ribbon's size and offset, repeated from the
        // line above; change both lines together or the text leaves the ribbon.
        PopupLayout::Label(box, "Title", "Button_txtRate", 72, {600, 110}, {0.5f, 1}, PopupLayout::RibbonTitlePosition({760, 150}, {0, -10}));
        // Five stars centred on the panel: x runs -240, -120, 0, 120, 240, and a width of 110
        // leaves gaps of 10.
        for (int i = 0; i < 5; ++i)
            PopupLayout::Picture(box, "Star" + std::to_string(i), "art/ui/star_on.svg", {110, 110}, {0.5f, 0.5f},
                                 {-240.0f + 120.0f * i, 90});
        Text* ask = PopupLayout::Label(box, "Ask", "", 46, {740, 120}, {0.5f, 0.5f}, {0, -50});
        ask->text = "Enjoying Lanternfall? Tell us with five stars!";
        ask->wrap = true;
        PopupLayout::PictureButton(box, "onrateus", "art/ui/button_green.svg", "Button_txtRate", {340, 130},
                                   {190, -230}, call(&HomeController::onrateus));
        PopupLayout::PictureButton(box, "BackRateUs", "art/ui/button_grey.svg", "Button_txtLater", {340, 130},
                                   {-190, -230}, call(&HomeController::OnBackRateUs));
        rate->SetActive(false);
        home->ratepenal = rate;
    }

    home->DayPenal = BuildDailyRewardPanel(*root);

    // The fade over the whole screen (popups draw above it).
    GameObject* fade = GameObject::Create("Overlay");
    fade->AddComponent<RectTransform>();
    fade->AddComponent<Canvas>()->sortingOrder = 90;
    RectTransform* fadeRect = PopupLayout::Rect(fade, "Image", {0, 0});
    fadeRect->StretchToParent();
    auto* black = fadeRect->gameObject().AddComponent<Image>();
    // Fully opaque from the start, so the scene opens covered until the image is faded through the
    // controller's overlay reference.
    black->color = {0.04f, 0.03f, 0.07f, 1};
    // Lets taps pass to the screen below, since the image stays stretched over everything even
    // when it is transparent.
    black->raycastTarget = false;
    home->overlay = black;

    // The struct is a local passed by reference, so an extension that needs the objects later must
    // copy the pointers out. An extension must not call AddHomeExtension while it runs: growing
    // the vector could invalidate this loop's iterators.
    HomeScreen screen{root, safe, home};
    for (auto& extension : Extensions()) extension(screen);
}

}  // namespace lf

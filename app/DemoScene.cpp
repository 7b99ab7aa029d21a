/*
 * Builds a small playable scene in code: a world-space board with two towers of rooms and a
 * draggable hero, and over it a HUD with a popup. A click on an enemy room and a drop of the hero
 * on one both end in DemoBoard::TearDown, which adds the room's power to the hero, shrinks the
 * room away and grows a new one in the home tower. Components refer to each other through Ref and
 * test what Get returns before use, since tweens and listeners can fire after an object is gone.
 */
#include "app/DemoScene.h"

#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/input/DragTranslate.h"
#include "engine/input/FingerSelectable.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PointerHitTarget.h"
#include "engine/render/Camera.h"
#include "engine/render/NumberFormat.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UILayout.h"

namespace lf {

namespace {

const Color kOutline{0.12f, 0.09f, 0.14f, 1};

// Both anchors meet in one point, so size is the full size of the rect. A caller that wants it
// stretched moves an anchor afterwards; size then becomes the difference from the parent. The
// position is set last because it is measured from the anchor and pivot.
RectTransform* MakeRect(GameObject* parent, const std::string& name, Vec2 size, Vec2 anchor = {0.5f, 0.5f},
                        Vec2 pivot = {0.5f, 0.5f}, Vec2 position = {0, 0}) {
    GameObject* o = GameObject::Create(name, parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = anchor;
    rt->pivot = pivot;
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(position);
    return rt;
}

Text* MakeLabel(GameObject* parent, const std::string& name, const std::string& text, float fontSize, Vec2 size,
                Vec2 anchor = {0.5f, 0.5f}, Vec2 position = {0, 0}) {
    RectTransform* rt = MakeRect(parent, name, size, anchor, {0.5f, 0.5f}, position);
    auto* t = rt->gameObject().AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->outlineWidth = fontSize * 0.09f;
    t->outlineColor = kOutline;
    return t;
}

// The caption is sized from the button's height: at 140 high the font is 58.8 and its box 112
// high. The label takes no pointer hits, so a press on the words reaches the image and the button
// under them.
Button* MakeButton(GameObject* parent, const std::string& name, const std::string& caption, Vec2 size,
                   Vec2 anchor, Vec2 position) {
    RectTransform* rt = MakeRect(parent, name, size, anchor, {0.5f, 0.5f}, position);
    auto* img = rt->gameObject().AddComponent<Image>();
    img->sprite = "art/demo/button.svg";
    auto* b = rt->gameObject().AddComponent<Button>();
    MakeLabel(&rt->gameObject(), "Label", caption, size.y * 0.42f, {size.x, size.y * 0.8f})->raycastTarget = false;
    return b;
}

// A world-space box that takes pointer hits (the demo's stand-in for a 2D collider).
class DemoBoxHit : public Component, public PointerHitTarget {
public:
    Vec2 size{1, 1};
    // The point goes from screen to world and then into the object's own space, where the box is
    // centred on the origin. Testing there makes the box follow the object's scale: the hero's
    // width of 1.2 covers 1.38 world units while he is enlarged to 1.15.
    bool HitTest(Vec2 screen, const Affine& toScreen) const override {
        Vec2 world = toScreen.Inverse().Apply(Vec3(screen.x, screen.y, 0)).xy();
        Vec2 local = transform().InverseTransformPoint(Vec3(world.x, world.y, 0)).xy();
        return Rect{-size.x / 2, -size.y / 2, size.x, size.y}.Contains(local);
    }
};

class DemoBoard;

// One room: highlighted while pointed at; a click on an enemy room tears it down.
class DemoRoom : public Component, public IPointerEnterHandler, public IPointerExitHandler, public IPointerClickHandler {
public:
    Ref<GameObject> highlight;
    Ref<Text> label;
    Ref<DemoBoard> board;
    bool enemy = false;
    int32_t power = 0;

    void ShowHighlight(bool on) {
        if (GameObject* h = highlight.Get()) h->SetActive(on);
    }
    void OnPointerEnter(const PointerEventData&) override { ShowHighlight(true); }
    void OnPointerExit(const PointerEventData&) override { ShowHighlight(false); }
    void OnPointerClick(const PointerEventData&) override;
};

// The board: two towers, the hero, and the rule that an emptied enemy room moves to the home tower.
class DemoBoard : public Component {
public:
    Ref<GameObject> homeTower, enemyTower;
    Ref<ContentSizeFitter> homeFitter, enemyFitter;
    Ref<GameObject> hero;
    Ref<Text> heroLabel;
    int32_t heroPower = 12;
    Vec3 heroHome;

    // Adds the room as a child of the tower and leaves its place to the tower's layout group. Only
    // an enemy room gets a figure and a power label, so label stays empty on a home room.
    GameObject* AddRoom(GameObject* tower, bool enemy, int32_t power, bool grow) {
        RectTransform* rt = MakeRect(tower, enemy ? "EnemyRoom" : "HomeRoom", {260, 200});
        GameObject* room = &rt->gameObject();
        room->AddComponent<Image>()->sprite = "art/demo/room.svg";
        auto* dr = room->AddComponent<DemoRoom>();
        dr->enemy = enemy;
        dr->power = power;
        dr->board = this;
        if (enemy) {
            RectTransform* e = MakeRect(room, "Enemy", {110, 110}, {0.5f, 0}, {0.5f, 0}, {0, 36});
            auto* img = e->gameObject().AddComponent<Image>();
            img->sprite = "art/demo/enemy.svg";
            img->raycastTarget = false;
            Text* t = MakeLabel(room, "Power", NumberFormat::Format(power), 44, {240, 56}, {0.5f, 1}, {0, -34});
            dr->label = t;
        }
        RectTransform* h = MakeRect(room, "Highlight", {0, 0});
        h->StretchToParent();
        auto* himg = h->gameObject().AddComponent<Image>();
        himg->sprite = "art/demo/highlight.svg";
        himg->raycastTarget = false;
        h->gameObject().SetActive(false);
        dr->highlight = &h->gameObject();
        if (grow) {
            // Flattened before the tween starts, so the room does not flash up at full height
            // first.
            room->transform.SetLocalScale({1, 0, 1});
            Tween::Scale(room, 1.0f, 0.5f).SetEase(Ease::InQuad);
        }
        return room;
    }

    // Takes an enemy room once. The power counts at once, the room shrinks for half a second
    // before it is destroyed, and the new home room starts growing at the same time. From 12,
    // taking the room of 2500 gives 2512; all four first rooms give 1285084.
    void TearDown(DemoRoom* room) {
        if (!room || !room->enemy || room->IsBeingDestroyed()) return;
        heroPower = sat::Add(heroPower, room->power);
        if (Text* t = heroLabel.Get()) t->SetNumber(heroPower);
        // Cleared before the shrink begins: the guard above then turns away a second click or drop
        // in that half second, which would add the power again.
        room->enemy = false;
        GameObject* obj = &room->gameObject();
        Ref<ContentSizeFitter> fitter = enemyFitter;
        // Switch the tower's fitter off and on while the room shrinks, so the tower re-lays out.
        Tween::Scale(obj, Vec3(1, 0, 1), 0.5f)
            .OnUpdate([fitter] {
                if (ContentSizeFitter* f = fitter.Get()) {
                    f->SetEnabled(false);
                    f->SetEnabled(true);
                }
            })
            .OnComplete([obj] { GameObject::Destroy(obj); });
        if (GameObject* home = homeTower.Get()) AddRoom(home, false, 0, true);
    }

    // The enemy room under a screen point, if any.
    DemoRoom* EnemyRoomAt(Vec2 screen) const {
        GameObject* tower = enemyTower.Get();
        if (!tower) return nullptr;
        // The wall and roof are children too, but have no DemoRoom and are passed over, as is a
        // room already taken. Rooms are tried in child order and the first that holds the point
        // wins.
        for (size_t i = 0; i < tower->ChildCount(); ++i) {
            auto* room = tower->GetChild(i)->GetComponent<DemoRoom>();
            auto* rt = tower->GetChild(i)->GetComponent<RectTransform>();
            if (room && rt && room->enemy && RectTransformUtility::RectangleContainsScreenPoint(*rt, screen, Camera::main()))
                return room;
        }
        return nullptr;
    }
};

// Defined down here because it needs the full DemoBoard, which itself uses DemoRoom.
void DemoRoom::OnPointerClick(const PointerEventData&) {
    if (DemoBoard* b = board.Get()) b->TearDown(this);
}

// Drag the hero onto an enemy room: the room's highlight follows, a drop there takes it.
class DemoHero : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    Ref<DemoBoard> board;
    Ref<DemoRoom> hovered;

    // Select ties the drag to this pointer's id. Tweens on the hero are killed before the new one
    // starts, or a glide home still under way would pull against the finger.
    void OnPointerDown(const PointerEventData& e) override {
        if (auto* s = GetComponent<FingerSelectable>()) s->Select(e.pointerId);
        Tween::Kill(&gameObject());
        Tween::Scale(&gameObject(), 1.15f, 0.1f);
    }
    // The target is looked up again at the release point instead of taken from hovered, which
    // dates from the last drag step. A hit and a miss end alike: the drag is stopped so that it
    // does not work against the tween, and the hero returns to normal size and glides home.
    void OnPointerUp(const PointerEventData& e) override {
        if (auto* s = GetComponent<FingerSelectable>()) s->Deselect();
        if (DemoRoom* r = hovered.Get()) r->ShowHighlight(false);
        hovered = nullptr;
        DemoBoard* b = board.Get();
        if (!b) return;
        if (DemoRoom* target = b->EnemyRoomAt(e.position)) b->TearDown(target);
        if (auto* d = GetComponent<DragTranslate>()) d->Stop();
        Tween::Scale(&gameObject(), 1.0f, 0.1f);
        Tween::Move(&gameObject(), b->heroHome, 0.35f).SetEase(Ease::OutBack);
    }
    // After each drag step: highlight the enemy room under the pointer.
    void Validate() {
        // Works only while a finger holds the hero, since the position is asked for by that
        // pointer's id. If the room under it is unchanged nothing is done; otherwise the old
        // highlight goes off before the new one comes on.
        DemoBoard* b = board.Get();
        InputSystem* in = InputSystem::Current();
        auto* s = GetComponent<FingerSelectable>();
        if (!b || !in || !s || !s->isSelected()) return;
        DemoRoom* now = b->EnemyRoomAt(in->PointerPosition(s->pointerId()));
        if (now == hovered.Get()) return;
        if (DemoRoom* old = hovered.Get()) old->ShowHighlight(false);
        hovered = now;
        if (now) now->ShowHighlight(true);
    }
};

// Opens the popup once after a moment, so a screenshot shows every piece.
class DemoTour : public Component {
public:
    Ref<GameObject> popup;
    Ref<Text> counter;
    float openAt = 1.2f;

protected:
    // Starts two independent tweens: the counter runs up for 2.5 seconds, and the popup opens
    // after openAt seconds. The delay knows nothing of the popup button, so a popup opened and
    // closed by hand before then opens again.
    void Start() override {
        Ref<Text> label = counter;
        Tween::Value(0.0f, 9876543.0f, 2.5f,
                     [label](float v) {
                         // A float holds whole numbers exactly up to 16777216, so the count can
                         // end on 9876543 itself; values on the way are cut to whole numbers.
                         if (Text* t = label.Get()) t->SetNumber(static_cast<int64_t>(v));
                     },
                     Handle())
            .SetEase(Ease::OutQuad);
        Ref<GameObject> p = popup;
        Tween::Delay(Handle(), openAt, [p] {
            if (GameObject* g = p.Get()) Open(g);
        });
    }

public:
    // Static so that the tour's delay and the HUD's popup button share it. The popup is made
    // active first, then fades in while its panel springs from 0.6 to full size; calling this on
    // an open popup replays that. The panel is found by name, so the name given in BuildHud must
    // stay "Panel".
    static void Open(GameObject* popupObject) {
        popupObject->SetActive(true);
        auto* group = popupObject->GetComponent<CanvasGroup>();
        GameObject* panel = popupObject->Find("Panel");
        if (group) {
            group->alpha = 0;
            Ref<CanvasGroup> g = group;
            // Unscaled, like the panel's tween below, so that the popup still opens when game time
            // is slowed or stopped.
            Tween::Value(0.0f, 1.0f, 0.25f, [g](float a) { if (CanvasGroup* c = g.Get()) c->alpha = a; }, group->Handle())
                .SetUnscaled();
        }
        if (panel) {
            panel->transform.SetLocalScale({0.6f, 0.6f, 1});
            Tween::Scale(panel, 1.0f, 0.3f).SetEase(Ease::OutBack).SetUnscaled();
        }
    }
};

void BuildBoard(Scene&) {
    // Cameras.
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->transform.SetPosition({0, 0, -10});
    auto* cam = camObj->AddComponent<Camera>();
    cam->orthographicSize = 8;
    cam->backgroundColor = {0.55f, 0.78f, 0.93f, 1};
    GameObject* uiCamObj = GameObject::Create("UI Camera");
    auto* uiCam = uiCamObj->AddComponent<Camera>();
    uiCam->role = Camera::Role::UI;
    // This camera draws over the main camera's picture; clearing the background here would wipe
    // out the board.
    uiCam->clearBackground = false;

    // Ground and hills: plain world sprites behind the board.
    GameObject* hills = GameObject::Create("Hills");
    hills->transform.SetPosition({0, -6.2f, 0});
    auto* hs = hills->AddComponent<SpriteRenderer>();
    hs->size = {12, 4};
    hs->color = {0.42f, 0.70f, 0.36f, 1};
    hs->sortingOrder = -10;
    GameObject* ground = GameObject::Create("Ground");
    ground->transform.SetPosition({0, -7.6f, 0});
    auto* gs = ground->AddComponent<SpriteRenderer>();
    gs->size = {12, 2};
    gs->color = {0.47f, 0.36f, 0.24f, 1};
    gs->sortingOrder = -9;

    // The board: a world-space canvas, 100 canvas units to a world unit.
    GameObject* boardObj = GameObject::Create("Board");
    // At a scale of 0.01 the 900 by 1400 rect below covers 9 by 14 world units. With its pivot at
    // the bottom it stands on y -6.6 and reaches up to 7.4.
    boardObj->transform.SetPosition({0, -6.6f, 0});
    boardObj->transform.SetLocalScale({0.01f, 0.01f, 1});
    auto* canvas = boardObj->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::WorldSpace;
    auto* boardRect = boardObj->AddComponent<RectTransform>();
    boardRect->sizeDelta = {900, 1400};
    boardRect->pivot = {0.5f, 0};
    auto* board = boardObj->AddComponent<DemoBoard>();

    // Builds an empty tower whose height follows its rooms: one room of 200 with padding of 130
    // above and 10 below makes 340. The pivot at the bottom keeps the foot in place while the
    // tower grows upwards. The fitter is handed out because TearDown has to toggle the enemy
    // tower's.
    auto makeTower = [&](const std::string& name, float x, const char* roof, Ref<ContentSizeFitter>& fitterOut) {
        RectTransform* t = MakeRect(boardObj, name, {280, 200}, {0.5f, 0}, {0.5f, 0}, {x, 0});
        GameObject* tower = &t->gameObject();
        // The wall behind the rooms stops under the roof; it does not take part in the layout.
        RectTransform* wall = MakeRect(tower, "Wall", {0, -100}, {0, 0}, {0.5f, 0}, {0.5f, 0});
        // With the anchors spread to the parent's corners, the size {0, -100} means as wide as the
        // tower and 100 lower: 240 for a tower of 340. The position is set again because the
        // anchors have changed since MakeRect set it.
        wall->anchorMin = {0, 0};
        wall->anchorMax = {1, 1};
        wall->SetAnchoredPosition({0, 0});
        wall->gameObject().AddComponent<LayoutElement>()->ignoreLayout = true;
        auto* bg = wall->gameObject().AddComponent<Image>();
        bg->color = {0.30f, 0.27f, 0.33f, 1};
        bg->raycastTarget = false;
        auto* v = tower->AddComponent<VerticalLayoutGroup>();
        v->padding = {10, 10, 130, 10};
        v->childAlignment = TextAnchor::LowerCenter;
        // Counts a room at its scaled height, so one shrunk to half takes 100 of its 200 and the
        // tower closes up gradually instead of in one jump when the room is destroyed.
        v->childScaleHeight = true;
        auto* fit = tower->AddComponent<ContentSizeFitter>();
        fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
        fitterOut = fit;
        RectTransform* r = MakeRect(tower, "Roof", {300, 140}, {0.5f, 1}, {0.5f, 1}, {0, 0});
        r->gameObject().AddComponent<LayoutElement>()->ignoreLayout = true;
        auto* ri = r->gameObject().AddComponent<Image>();
        ri->sprite = roof;
        ri->raycastTarget = false;
        return tower;
    };
    GameObject* home = makeTower("HomeTower", -210, "art/demo/roof_blue.svg", board->homeFitter);
    GameObject* enemy = makeTower("VisitTower", 210, "art/demo/roof_red.svg", board->enemyFitter);
    board->homeTower = home;
    board->enemyTower = enemy;
    board->AddRoom(home, false, 0, false);
    const int32_t powers[] = {2500, 48000, 1234567, 5};
    for (int32_t p : powers) board->AddRoom(enemy, true, p, false);

    // The hero: a world sprite with a box hit and a finger drag.
    GameObject* heroObj = GameObject::Create("Hero");
    // The same x as the home tower: -210 canvas units at a scale of 0.01 are -2.1.
    board->heroHome = {-2.1f, -5.35f, 0};
    heroObj->transform.SetPosition(board->heroHome);
    auto* sprite = heroObj->AddComponent<SpriteRenderer>();
    sprite->sprite = "art/demo/hero.svg";
    sprite->size = {1.2f, 1.6f};
    sprite->sortingOrder = 10;
    heroObj->AddComponent<DemoBoxHit>()->size = {1.2f, 1.6f};
    heroObj->AddComponent<FingerSelectable>();
    auto* drag = heroObj->AddComponent<DragTranslate>();
    drag->damping = 18;
    drag->inertia = 0.25f;
    auto* hero = heroObj->AddComponent<DemoHero>();
    hero->board = board;
    Ref<DemoHero> heroRef = hero;
    drag->afterStep = [heroRef](Vec2) {
        if (DemoHero* h = heroRef.Get()) h->Validate();
    };
    board->hero = heroObj;
    // The hero's power label rides on a small world canvas of its own, drawn above him.
    GameObject* labelCanvas = GameObject::Create("PowerCanvas", heroObj);
    labelCanvas->transform.SetLocalPosition({0, 1.05f, 0});
    labelCanvas->transform.SetLocalScale({0.01f, 0.01f, 1});
    auto* lc = labelCanvas->AddComponent<Canvas>();
    lc->renderMode = RenderMode::WorldSpace;
    lc->sortingOrder = 11;
    labelCanvas->AddComponent<RectTransform>()->sizeDelta = {200, 60};
    Text* heroLabel = MakeLabel(labelCanvas, "Power", NumberFormat::Format(board->heroPower), 46, {220, 60});
    heroLabel->color = {1, 0.95f, 0.6f, 1};
    board->heroLabel = heroLabel;
}

// The popup is put together in full before it is hidden, and the listeners come last because they
// capture it. The board is not needed here: the room button looks it up when it is pressed.
void BuildHud(Scene&) {
    GameObject* hud = GameObject::Create("HUD");
    auto* canvas = hud->AddComponent<Canvas>();
    canvas->sortingOrder = 0;
    hud->AddComponent<RectTransform>();
    hud->AddComponent<CanvasScaler>();  // 1080x1920 reference, half width, half height

    // Top bar: coins and a counting power label.
    RectTransform* bar = MakeRect(hud, "TopBar", {0, 150}, {0, 1}, {0.5f, 1});
    // Moving only the maximum anchor to the right edge spans the bar across the screen; its size
    // {0, 150} then means no extra width and 150 high.
    bar->anchorMax = {1, 1};
    bar->SetAnchoredPosition({0, 0});
    bar->gameObject().AddComponent<Image>()->color = {0.10f, 0.08f, 0.16f, 0.55f};
    auto* row = bar->gameObject().AddComponent<HorizontalLayoutGroup>();
    row->padding = {30, 30, 20, 20};
    row->spacing = 16;
    row->childAlignment = TextAnchor::MiddleLeft;
    RectTransform* coin = MakeRect(&bar->gameObject(), "Coin", {96, 96});
    coin->gameObject().AddComponent<Image>()->sprite = "art/demo/coin.svg";
    Text* coins = MakeLabel(&bar->gameObject(), "Coins", "", 64, {420, 100});
    coins->SetNumber(1234567);
    coins->alignment = TextAnchor::MiddleLeft;
    Text* counter = MakeLabel(&bar->gameObject(), "Counter", "0", 64, {420, 100});
    counter->alignment = TextAnchor::MiddleRight;
    counter->color = {1, 0.85f, 0.35f, 1};

    // Bottom buttons and a toggle.
    Button* popupButton = MakeButton(hud, "PopupButton", "Popup", {330, 140}, {0.5f, 0}, {-220, 120});
    Button* roomButton = MakeButton(hud, "RoomButton", "Add room", {330, 140}, {0.5f, 0}, {220, 120});
    RectTransform* tg = MakeRect(hud, "SoundToggle", {110, 110}, {1, 1}, {1, 1}, {-30, -180});
    tg->gameObject().AddComponent<Image>()->color = {0.98f, 0.92f, 0.78f, 1};
    RectTransform* check = MakeRect(&tg->gameObject(), "Check", {70, 70});
    check->gameObject().AddComponent<Image>()->color = {0.36f, 0.75f, 0.29f, 1};
    auto* toggle = tg->gameObject().AddComponent<Toggle>();
    toggle->graphic = &check->gameObject();
    toggle->SetIsOnWithoutNotify(true);

    // The popup: a faded backdrop, a panel with a scrolling list, a name field and a close button.
    GameObject* popup = GameObject::Create("Popup", hud);
    auto* prt = popup->AddComponent<RectTransform>();
    prt->StretchToParent();
    popup->AddComponent<CanvasGroup>();
    auto* popupCanvas = popup->AddComponent<Canvas>();
    // A sorting order of its own puts the popup at 10 over the HUD's 0, so it does not depend on
    // its place among the HUD's children.
    popupCanvas->overrideSorting = true;
    popupCanvas->sortingOrder = 10;
    auto* shade = popup->AddComponent<Image>();
    shade->color = {0, 0, 0, 0.45f};
    RectTransform* panel = MakeRect(popup, "Panel", {860, 1000}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -120});
    panel->gameObject().AddComponent<Image>()->sprite = "art/demo/panel.svg";
    Text* title = MakeLabel(&panel->gameObject(), "Title", "Leaderboard", 64, {760, 90}, {0.5f, 1}, {0, -70});
    title->color = {1, 0.86f, 0.4f, 1};
    RectTransform* view = MakeRect(&panel->gameObject(), "Viewport", {760, 560}, {0.5f, 1}, {0.5f, 1}, {0, -140});
    view->gameObject().AddComponent<Image>()->color = {0.93f, 0.84f, 0.66f, 1};
    view->gameObject().AddComponent<RectMask>();
    auto* scroll = view->gameObject().AddComponent<ScrollRect>();
    // Starts at height 0 and gets its height from the fitter: 20 rows of 90, 19 gaps of 10 and 32
    // of padding make 2022. The viewport shows 560 of that at a time, and the top pivot makes the
    // list grow downwards.
    RectTransform* content = MakeRect(&view->gameObject(), "Content", {760, 0}, {0.5f, 1}, {0.5f, 1});
    auto* list = content->gameObject().AddComponent<VerticalLayoutGroup>();
    list->padding = {16, 16, 16, 16};
    list->spacing = 10;
    list->childAlignment = TextAnchor::UpperCenter;
    content->gameObject().AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    scroll->content = content;
    const char* names[] = {"Aurelia", "Bram", "Cosimo", "Dagny", "Eilif", "Fenna", "Gorm", "Hedda", "Ivo", "Jorun"};
    for (int i = 0; i < 20; ++i) {
        RectTransform* item = MakeRect(&content->gameObject(), "Row" + std::to_string(i), {720, 90});
        item->gameObject().AddComponent<Image>()->color = i % 2 ? Color{0.98f, 0.93f, 0.82f, 1} : Color{0.96f, 0.88f, 0.72f, 1};
        Text* n = MakeLabel(&item->gameObject(), "Name", std::to_string(i + 1) + ". " + names[i % 10], 40, {420, 80},
                            {0, 0.5f}, {230, 0});
        n->alignment = TextAnchor::MiddleLeft;
        // Multiplied before it is divided, so only the final result is cut: the first row gives
        // 19753080 / 7 = 2821868 and the last 141093, and the scores fall from row to row.
        Text* s = MakeLabel(&item->gameObject(), "Score", NumberFormat::Format(int64_t{987654} * (20 - i) / 7), 40,
                            {260, 80}, {1, 0.5f}, {-150, 0});
        s->alignment = TextAnchor::MiddleRight;
        s->color = {1, 0.9f, 0.5f, 1};
    }
    RectTransform* field = MakeRect(&panel->gameObject(), "NameField", {600, 90}, {0.5f, 0}, {0.5f, 0}, {-90, 170});
    field->gameObject().AddComponent<Image>()->color = {1, 1, 1, 1};
    Text* fieldText = MakeLabel(&field->gameObject(), "Text", "", 40, {560, 80});
    fieldText->alignment = TextAnchor::MiddleLeft;
    fieldText->color = {0.2f, 0.15f, 0.2f, 1};
    fieldText->outlineWidth = 0;
    Text* placeholder = MakeLabel(&field->gameObject(), "Placeholder", "Your name...", 40, {560, 80});
    placeholder->alignment = TextAnchor::MiddleLeft;
    placeholder->color = {0.55f, 0.5f, 0.55f, 1};
    placeholder->outlineWidth = 0;
    auto* input = field->gameObject().AddComponent<InputField>();
    input->textComponent = fieldText;
    input->placeholder = &placeholder->gameObject();
    input->characterLimit = 16;
    Button* close = MakeButton(&panel->gameObject(), "CloseButton", "OK", {180, 100}, {0.5f, 0}, {300, 165});
    popup->SetActive(false);

    Ref<GameObject> popupRef = popup;
    popupButton->onClick.AddListener([popupRef] {
        if (GameObject* p = popupRef.Get()) DemoTour::Open(p);
    });
    close->onClick.AddListener([popupRef] {
        if (GameObject* p = popupRef.Get()) p->SetActive(false);
    });
    roomButton->onClick.AddListener([] {
        // Looked up at the press, not captured; with no board or no enemy tower the press does
        // nothing.
        auto* board = World::Current()->FindObjectOfType<DemoBoard>();
        if (board && board->enemyTower) board->AddRoom(board->enemyTower.Get(), true, 777, true);
    });

    auto* tour = hud->AddComponent<DemoTour>();
    tour->popup = popup;
    tour->counter = counter;
}

}  // namespace

// Only hands over the builder; the objects are made when the world runs the callback for this
// scene.
void RegisterDemoScene(World& world) {
    world.RegisterScene(kDemoSceneName, kDemoSceneBuildIndex, [](Scene& scene) {
        BuildBoard(scene);
        BuildHud(scene);
    });
}

}  // namespace lf

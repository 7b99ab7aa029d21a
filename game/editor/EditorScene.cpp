/*
 * Builds the editor's scene in code: cameras, backdrop, an empty parent for the board, the
 * EditorController and the screen canvas with its tools. The controller is made before the widgets
 * because their callbacks hold a reference to it, and the labels, overlays and markers are handed
 * back to it as they are created. Button presses then go straight to controller methods, while a
 * palette drag goes through PaletteCell, which moves the ghost label and ends in DropAt. The
 * document and status text come from EditorSession, so they carry over from one load of the scene
 * to the next.
 */
#include "game/editor/EditorScene.h"

#include <algorithm>

#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/editor/EditorController.h"
#include "game/editor/EditorSession.h"
#include "game/editor/EditorWidgets.h"
#include "game/editor/Palette.h"
#include "game/editor/PowerField.h"
#include "game/levelflow/BoardLayers.h"
#include "game/levelflow/GameSceneBuilder.h"

namespace lf {

namespace {

// A palette cell: a click arms the entry (the next room clicked receives it);
// a drag carries it to the room it is released over.
class PaletteCell : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    // Index into Palette::Entries(), set right after the component is added. It is used without a
    // range check, so it must stay valid.
    int entry = 0;
    void OnBeginDrag(const PointerEventData& e) override {
        EditorController* c = EditorController::Instance();
        if (!c) return;
        // The board must be seen to be dropped on: the palette turns invisible (it
        // stays active, or the drag it carries would end with it).
        if (GameObject* o = c->paletteOverlay.Get())
            if (auto* g = o->GetComponent<CanvasGroup>()) {
                g->alpha = 0;
                g->blocksRaycasts = false;
            }
        if (GameObject* g = c->ghost.Get()) {
            g->SetActive(true);
            if (auto* t = g->GetComponentInChildren<Text>()) t->text = Palette::Entries()[static_cast<size_t>(entry)].label;
        }
        // Places the ghost at once, so it does not show for a frame where the last drag left it.
        OnDrag(e);
    }
    // Turns the pointer's pixels into canvas units and puts the ghost 60 units above it.
    void OnDrag(const PointerEventData& e) override {
        EditorController* c = EditorController::Instance();
        GameObject* g = c ? c->ghost.Get() : nullptr;
        RectTransform* canvas = c ? c->canvasRect.Get() : nullptr;
        if (!g || !canvas) return;
        // The canvas is laid out 1080 units wide: on a screen 2160 pixels wide the factor is 0.5,
        // so a pointer at x = 1080 lands at 540, the middle. A width of 0 falls back to 1 instead
        // of dividing by it.
        const float scale = Screen::width() > 0 ? 1080.0f / static_cast<float>(Screen::width()) : 1;
        if (auto* rt = g->GetComponent<RectTransform>()) rt->SetAnchoredPosition({e.position.x * scale, e.position.y * scale + 60});
    }
    // Undoes what OnBeginDrag did, then drops. The group gets its alpha and raycasts back before
    // the palette closes; otherwise it would be invisible and dead to presses the next time it
    // opens.
    void OnEndDrag(const PointerEventData& e) override {
        EditorController* c = EditorController::Instance();
        if (!c) return;
        if (GameObject* g = c->ghost.Get()) g->SetActive(false);
        if (GameObject* o = c->paletteOverlay.Get()) {
            if (auto* g = o->GetComponent<CanvasGroup>()) {
                g->alpha = 1;
                g->blocksRaycasts = true;
            }
            o->SetActive(false);
        }
        // Last, once the ghost and the palette are out of the way of whatever the drop does to the
        // board.
        c->DropAt(entry, e.position);
    }
};

// The fourth number is alpha: at 0.78 the board shows through the panels, while the buttons at
// 0.95 are nearly solid. kWarn is kept for buttons that discard something, such as New and Delete.
constexpr Color kPanel{0.08f, 0.07f, 0.14f, 0.78f};
constexpr Color kTool{0.22f, 0.36f, 0.62f, 0.95f};
constexpr Color kGo{0.18f, 0.55f, 0.3f, 0.95f};
constexpr Color kWarn{0.62f, 0.24f, 0.22f, 0.95f};

}  // namespace

// Only registers the builder; the scene is built when something loads it by this name, as the
// playtest does on its way back.
void RegisterEditorScene(World& world) { world.RegisterScene(kEditorSceneName, kEditorSceneBuildIndex, BuildEditorScene); }

// Everything is created up front, including the parts that start hidden, so the controller only
// has to show, fill or move them. A new widget that the controller must reach needs a Ref field on
// it, filled in here.
void BuildEditorScene(Scene&) {
    // The game's framing: the same design aspect, cameras and board layers.
    if (Screen::outputWidth() > 0 && Screen::outputHeight() > 0) {
        // Width over height, held between 9:21 (about 0.43) and 9:16 (0.5625). A 1080 by 2400
        // window gives 0.45 and is kept; a 1920 by 1080 one gives 1.78 and becomes 0.5625.
        float aspect = static_cast<float>(Screen::outputWidth()) / static_cast<float>(Screen::outputHeight());
        Screen::SetDesignAspect(std::clamp(aspect, 9.0f / 21.0f, 9.0f / 16.0f));
        Screen::SetOutputSize(Screen::outputWidth(), Screen::outputHeight());
    }
    BoardLayers::Apply();
    EnsureGameServices();
    InputSystem::SetBoardInputEnabled(true);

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
    // It draws over the main camera's picture, so clearing would wipe out the board.
    uiCam->clearBackground = false;
    uiCam->orthographicSize = BoardMetrics::CameraSize;

    const std::string& background = EditorSession::Get().model.Document().background;
    GameObject* bg = GameObject::Create("Background");
    auto* sprite = bg->AddComponent<SpriteRenderer>();
    // A level that names no background shows art/bg/Meadow.svg.
    sprite->sprite = "art/bg/" + (background.empty() ? std::string("Meadow") : background) + ".svg";
    sprite->size = {10.125f, 23.625f};  // the controller keeps it covering the view
    sprite->sortingLayer = -10;
    bg->transform.SetPosition({0, 0, 20});

    GameObject* boardParent = GameObject::Create("EditorBoard");

    GameObject* ctlObj = GameObject::Create("EditorController");
    auto* ctl = ctlObj->AddComponent<EditorController>();
    ctl->boardParent = Ref<GameObject>(boardParent);
    ctl->backdrop = Ref<SpriteRenderer>(sprite);

    // The screen canvas: verdict and tools at the top (the sky the game's HUD
    // also covers), the palette and the status line at the bottom.
    GameObject* ui = GameObject::Create("EditorUI");
    auto* uiRect = ui->AddComponent<RectTransform>();
    ui->AddComponent<Canvas>()->sortingOrder = 10;
    ui->AddComponent<CanvasScaler>()->matchWidthOrHeight = 0;
    ctl->canvasRect = Ref<RectTransform>(uiRect);
    // Copied into the callbacks below in place of a raw pointer, and resolved at each press.
    Ref<EditorController> c = ctl;
    // Makes a button callback from a controller method without arguments. If the controller is
    // gone by the time of the press, nothing happens. Methods that take a step, such as MoveRoom,
    // need a lambda of their own.
    auto call = [c](void (EditorController::*f)()) {
        return [c, f] {
            if (EditorController* e = c.Get()) (e->*f)();
        };
    };

    // Behind the verdict and the four rows of tools; presses pass through to the board below it.
    Image* top = EditorWidgets::MakePanel(ui, "VerdictPanel", {1080, 740}, {0.5f, 1}, {0, 0}, kPanel);
    top->raycastTarget = false;
    // Labels are placed by their centre, buttons and panels by the corner or edge they are
    // anchored to. Here 310 units of height around -165 reach from -10 to -320, just above the
    // first row at -338.
    Text* verdict = EditorWidgets::MakeLabel(&top->gameObject(), "Verdict", "", 30, {1040, 310}, {0.5f, 1}, {0, -165});
    verdict->alignment = TextAnchor::UpperLeft;
    verdict->wrap = true;
    verdict->bestFit = true;  // a long order shrinks the lines rather than running into the tools
    verdict->minFontSize = 16;
    ctl->verdictText = Ref<Text>(verdict);

    // Row 1: the file and the history.
    constexpr Vec2 kB{168, 74};
    // Lays buttons out from x = 12 in steps of 176 (168 plus a gap of 8). Six end at 12 + 5 * 176
    // + 168 = 1060 of the 1080 units; a seventh would run off the edge.
    auto row = [&](float y, std::initializer_list<std::tuple<const char*, const char*, std::function<void()>, Color>> buttons) {
        float x = 12;
        for (auto& [name, caption, fn, color] : buttons) {
            EditorWidgets::MakeButton(ui, name, caption, kB, {0, 1}, {x, y}, fn, color);
            x += kB.x + 8;
        }
    };
    row(-338, {{"UndoButton", "Undo", call(&EditorController::Undo), kTool},
               {"RedoButton", "Redo", call(&EditorController::Redo), kTool},
               {"SaveButton", "Save", call(&EditorController::Save), kGo},
               {"PlayButton", "Play", call(&EditorController::Play), kGo},
               {"SolutionButton", "Solution", call(&EditorController::ShowSolution), kGo},
               {"NewButton", "New", call(&EditorController::New), kWarn}});
    // Row 2: the level's lists.
    {
        float x = 12;
        // The button starts without a caption, and its text goes into the controller's field
        // passed as `label`, through which the current choice can be shown. Four buttons of 255,
        // in steps of 263, end at 1056.
        auto chooser = [&](const char* name, void (EditorController::*f)(), Ref<Text>& label) {
            Button* b = EditorWidgets::MakeButton(ui, name, "", {255, 74}, {0, 1}, {x, -420}, call(f), {0.35f, 0.3f, 0.55f, 0.95f});
            label = Ref<Text>(b->GetComponentInChildren<Text>());
            x += 263;
        };
        chooser("ConditionButton", &EditorController::ChooseCondition, ctl->conditionLabel);
        chooser("ThemeButton", &EditorController::ChooseTheme, ctl->themeLabel);
        chooser("BackgroundButton", &EditorController::ChooseBackground, ctl->backgroundLabel);
        chooser("PanButton", &EditorController::ChoosePan, ctl->panLabel);
    }
    // Row 3: the selection.
    {
        // The centre again: 177 is 12 + 330 / 2, and -539 is -502 - 74 / 2, which lines the label
        // up with the buttons of this row.
        Text* sel = EditorWidgets::MakeLabel(ui, "Selection", "Nothing selected", 30, {330, 74}, {0, 1}, {177, -539});
        sel->bestFit = true;
        ctl->selectionText = Ref<Text>(sel);
        EditorWidgets::MakeButton(ui, "PowerDown", "-", {74, 74}, {0, 1}, {350, -502}, [c] {
            if (EditorController* e = c.Get()) e->StepPower(-1);
        });
        Image* fieldBg = EditorWidgets::MakePanel(ui, "Power", {170, 74}, {0, 1}, {432, -502}, {1, 1, 1, 0.95f});
        auto* field = fieldBg->gameObject().AddComponent<PowerField>();
        Text* fieldText = EditorWidgets::MakeLabel(&fieldBg->gameObject(), "Text", "", 36, {160, 70}, {0.5f, 0.5f}, {0, 0});
        fieldText->color = {0.1f, 0.1f, 0.15f, 1};
        field->textComponent = Ref<Text>(fieldText);
        // Room for the longest 32-bit value, "-2147483648", which has 11 characters. Twelve digits
        // can exceed 32 bits, which is why the callbacks carry int64_t.
        field->characterLimit = 12;
        // Steps made in the field take the same path as the - and + buttons, but with a size the
        // field chooses.
        field->onStep = [c](int64_t d) {
            if (EditorController* e = c.Get()) e->StepPower(d);
        };
        // A commit replaces the power with the typed value, where a step adds to it.
        field->onCommit = [c](int64_t v) {
            if (EditorController* e = c.Get()) e->CommitPower(v);
        };
        ctl->powerField = Ref<PowerField>(field);
        EditorWidgets::MakeButton(ui, "PowerUp", "+", {74, 74}, {0, 1}, {610, -502}, [c] {
            if (EditorController* e = c.Get()) e->StepPower(1);
        });
        EditorWidgets::MakeButton(ui, "EquipButton", "Kind", {110, 74}, {0, 1}, {692, -502}, call(&EditorController::CycleEquip));
        EditorWidgets::MakeButton(ui, "VariantButton", "Lock/Sword", {110, 74}, {0, 1}, {810, -502}, call(&EditorController::CycleLocks));
        EditorWidgets::MakeButton(ui, "DeleteButton", "Delete", {134, 74}, {0, 1}, {928, -502}, call(&EditorController::DeleteSelected), kWarn);
    }
    // Row 4: rooms and towers.
    {
        float x = 12;
        // Eight buttons of 125, in steps of 133, end at 12 + 7 * 133 + 125 = 1068, so this row is
        // full.
        auto tool = [&](const char* name, const char* caption, std::function<void()> fn) {
            EditorWidgets::MakeButton(ui, name, caption, {125, 66}, {0, 1}, {x, -584}, std::move(fn));
            x += 133;
        };
        tool("OccupantLeft", "< Unit", [c] { if (EditorController* e = c.Get()) e->MoveSelected(-1); });
        tool("OccupantRight", "Unit >", [c] { if (EditorController* e = c.Get()) e->MoveSelected(1); });
        tool("AddRoom", "+Room", call(&EditorController::AddRoom));
        tool("RemoveRoom", "-Room", call(&EditorController::RemoveRoom));
        // Rooms are numbered from the top of the tower down, so moving up is -1.
        tool("RoomUp", "Room ^", [c] { if (EditorController* e = c.Get()) e->MoveRoom(-1); });
        tool("RoomDown", "Room v", [c] { if (EditorController* e = c.Get()) e->MoveRoom(1); });
        tool("AddTower", "+Tower", call(&EditorController::AddTower));
        tool("RemoveTower", "-Tower", call(&EditorController::RemoveTower));
    }
    {
        EditorWidgets::MakeButton(ui, "StepsButton", "Steps", {150, 66}, {0, 1}, {12, -658}, call(&EditorController::ShowSteps), kGo);
        // Anchored to the right edge: -170 is -12 minus a button of 150 and a gap of 8. The row
        // ends at 658 + 66 = 724, inside the 740 of the panel behind it.
        EditorWidgets::MakeButton(ui, "TowerLeft", "< Tower", {150, 66}, {1, 1}, {-170, -658}, [c] { if (EditorController* e = c.Get()) e->MoveTower(-1); });
        EditorWidgets::MakeButton(ui, "TowerRight", "Tower >", {150, 66}, {1, 1}, {-12, -658}, [c] { if (EditorController* e = c.Get()) e->MoveTower(1); });
    }

    // The bottom: the palette's button and the status line.
    Image* bottom = EditorWidgets::MakePanel(ui, "StatusPanel", {1080, 96}, {0.5f, 0}, {0, 0}, kPanel);
    bottom->raycastTarget = false;
    // Starts with the session's last message, which is how "Play: won" or a failed load reaches
    // the designer after the scene change. 250 is the left edge, clear of the palette button, and
    // 400 is half the width.
    Text* status = EditorWidgets::MakeLabel(&bottom->gameObject(), "Status", EditorSession::Get().status, 28, {800, 90},
                                            {0, 0.5f}, {250 + 400, 0});
    status->alignment = TextAnchor::MiddleLeft;
    status->wrap = true;
    ctl->statusText = Ref<Text>(status);
    EditorWidgets::MakeButton(ui, "PaletteButton", "Palette", {220, 80}, {0, 0}, {12, 8}, call(&EditorController::TogglePalette), kGo);

    Text* solution = EditorWidgets::MakeLabel(ui, "SolutionStep", "", 34, {1040, 110}, {0.5f, 0}, {0, 175});
    solution->wrap = true;
    solution->outlineWidth = 3;
    solution->outlineColor = {0, 0, 0, 1};
    solution->gameObject().SetActive(false);
    ctl->solutionText = Ref<Text>(solution);

    // Takes no raycasts, so a press on it reaches what it marks.
    Image* mark = EditorWidgets::MakePanel(ui, "SelectionMarker", {36, 36}, {0, 0}, {0, 0}, {1, 0.85f, 0.2f, 1});
    mark->raycastTarget = false;
    mark->gameObject().SetActive(false);
    ctl->marker = Ref<Image>(mark);

    // The palette: every entry, six to a row, over the lower board while open.
    const auto& entries = Palette::Entries();
    constexpr int kColumns = 6;
    constexpr Vec2 kCell{170, 62};
    // Rounds up: 13 entries give (13 + 5) / 6 = 3 rows and a panel of 20 + 3 * 68 = 224 units. It
    // stands at y = 100, just above the status panel's 96.
    const int rows = (static_cast<int>(entries.size()) + kColumns - 1) / kColumns;
    Image* palette = EditorWidgets::MakePanel(ui, "Palette", {1080, 20 + rows * (kCell.y + 6)}, {0.5f, 0}, {0, 100}, kPanel);
    for (size_t i = 0; i < entries.size(); ++i) {
        const int col = static_cast<int>(i) % kColumns, r = static_cast<int>(i) / kColumns;
        const OccupantClass cls = entries[i].occupant.cls;
        // Colour tells the groups apart: orange for the hero and the princess, red for enemies,
        // teal for the rest.
        const Color color = cls == OccupantClass::Player || cls == OccupantClass::Princess ? Color{0.7f, 0.45f, 0.15f, 0.95f}
                            : IsEnemyClass(cls) ? Color{0.55f, 0.2f, 0.25f, 0.95f}
                                                : Color{0.2f, 0.45f, 0.4f, 0.95f};
        // Entry 7 falls in column 1 of row 1, at x = 8 + 178 = 186 and y = -10 - 68 = -78. The
        // index is captured by value, since the loop has moved on by the time of a click.
        Button* b = EditorWidgets::MakeButton(&palette->gameObject(), entries[i].name, entries[i].label, kCell, {0, 1},
                                              {8 + col * (kCell.x + 8), -10 - r * (kCell.y + 6)},
                                              [c, i] { if (EditorController* e = c.Get()) e->Arm(static_cast<int>(i)); }, color);
        // The same object holds both the button, whose click arms the entry, and the cell, whose
        // drag carries it. Both must get the same index.
        b->gameObject().AddComponent<PaletteCell>()->entry = static_cast<int>(i);
    }
    // This is the group PaletteCell fades during a drag; without it the palette would go on
    // covering the board.
    palette->gameObject().AddComponent<CanvasGroup>();
    palette->gameObject().SetActive(false);
    ctl->paletteOverlay = Ref<GameObject>(&palette->gameObject());

    // Only an empty, hidden panel; its contents are left to the controller.
    Image* choices = EditorWidgets::MakePanel(ui, "Choices", {1080, 720}, {0.5f, 1}, {0, -500}, {0.05f, 0.05f, 0.1f, 0.92f});
    choices->gameObject().SetActive(false);
    ctl->choiceOverlay = Ref<GameObject>(&choices->gameObject());

    // Anchored at the lower left, the origin from which PaletteCell::OnDrag measures. It takes no
    // raycasts, so it cannot catch the pointer itself.
    Image* ghost = EditorWidgets::MakePanel(ui, "DragGhost", {200, 64}, {0, 0}, {0, 0}, {1, 0.85f, 0.2f, 0.85f});
    ghost->raycastTarget = false;
    Text* ghostText = EditorWidgets::MakeLabel(&ghost->gameObject(), "Text", "", 30, {190, 60}, {0.5f, 0.5f}, {0, 0});
    ghostText->color = {0.1f, 0.1f, 0.1f, 1};
    ghost->gameObject().SetActive(false);
    ctl->ghost = Ref<GameObject>(&ghost->gameObject());
}

}  // namespace lf

#pragma once

#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/editor/EditorVerdict.h"
#include "game/board/LevelFile.h"

namespace lf {

class Button;
class GameObject;
class Image;
class LevelMap;
class PowerField;
class RectTransform;
class SpriteRenderer;
class Text;
struct EditorSession;
struct PaletteEntry;

// Runs the editor scene: rebuilds the board whenever the document changes,
// keeps the verdict current on a worker thread (the frame never waits for the
// solver; a verdict for an older document is dropped), and turns the
// designer's presses, drags, keys and wheel into edits of EditorSession's
// model. The scene builder creates it and wires the UI fields below.
class EditorController : public Component {
public:
    static EditorController* Instance() { return _instance; }

    // Wired by the scene builder.
    Ref<GameObject> boardParent;
    Ref<Text> verdictText;
    Ref<Text> statusText;
    Ref<Text> selectionText;
    Ref<PowerField> powerField;
    Ref<GameObject> paletteOverlay;
    Ref<GameObject> choiceOverlay;
    Ref<GameObject> ghost;              // the entry that follows a palette drag
    Ref<Text> conditionLabel, themeLabel, backgroundLabel, panLabel;
    Ref<RectTransform> canvasRect;
    Ref<Image> marker;                  // over the selected occupant
    Ref<Text> solutionText;
    Ref<SpriteRenderer> backdrop;       // the background picture, kept covering the camera's view
    // Canvas units the tool panel takes at the top and the status line at the
    // bottom: the board is framed between them.
    float toolPanelUnits = 740;
    float statusPanelUnits = 96;

    // --- what the designer does (the UI calls these; so may tests) ---------------
    // A palette entry dropped at a screen point (pixels); false when no room is there.
    bool DropAt(int entry, Vec2 screen);
    // A palette entry picked by a click: the next click on a room places it.
    void Arm(int entry);
    void ClickRoom(int tower, int room, Vec2 screen);
    // An occupant (or the room, at `from`) dragged to a screen point.
    void DragOccupant(const OccupantPlace& from, Vec2 screen);
    void WheelAt(int tower, int room, Vec2 screen, float steps);
    void Undo();
    void Redo();
    void Save();
    void Play();
    // The shortest win played by itself in the real game scene.
    void ShowSolution();
    // The shortest win step by step on the editor's board: the room of each step lit, the power it leaves.
    void ShowSteps();
    void New();
    void Open(const std::string& levelOrPath);
    void StepPower(int64_t delta);
    void CommitPower(int64_t value);
    void DeleteSelected();
    void MoveSelected(int delta);       // within its room
    void CycleEquip();
    void CycleLocks();
    void AddRoom();
    void RemoveRoom();
    void MoveRoom(int delta);
    void AddTower();
    void RemoveTower();
    void MoveTower(int delta);
    // Opens the list of conditions / themes / backgrounds / opening pans.
    void ChooseCondition();
    void ChooseTheme();
    void ChooseBackground();
    void ChoosePan();
    void TogglePalette();

    // --- what the view shows ---------------------------------------------------------
    const EditorVerdict& Verdict() const { return _verdict; }
    // The revision the shown verdict belongs to; equal to the model's once it caught up.
    uint64_t VerdictRevision() const { return _verdictRevision; }
    bool VerdictCurrent() const;
    LevelMap* Board() const;
    // Screen point (pixels) of a room's centre / of an occupant; {-1,-1} when absent.
    Vec2 RoomScreenPoint(int tower, int room) const;
    Vec2 OccupantScreenPoint(const OccupantPlace& at) const;
    // The room under a screen point: false when none.
    bool RoomAt(Vec2 screen, int& tower, int& room) const;
    int Armed() const { return _armed; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    EditorSession& Session() const;
    void Rebuild();
    void PollVerdict();
    void RefreshPanels();
    void OpenChoices(const std::vector<std::string>& labels, int current, std::function<void(int)> pick);
    int OccupantIndexAt(int tower, int room, Vec2 screen) const;
    void Select(const OccupantPlace& place);
    void Say(const std::string& message);
    // Frames the pair of towers the game would show while the selected visit
    // tower (else the first) is played, by the game's rule (BoardFit).
    void FrameBoard();
    void StepSolution();

    static inline EditorController* _instance = nullptr;
    Ref<GameObject> _board;
    uint64_t _builtRevision = UINT64_MAX;
    EditorVerdict _verdict;
    uint64_t _verdictRevision = UINT64_MAX;
    std::future<EditorVerdict> _pending;
    uint64_t _pendingRevision = 0;
    bool _computing = false;
    int _armed = -1;
    // Show solution: the steps, how many are shown, and the time to the next.
    std::vector<std::string> _solution;
    size_t _solutionShown = 0;
    float _solutionTimer = 0;
};

}  // namespace lf

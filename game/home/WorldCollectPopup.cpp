/*
 * Fills a two-column grid with one card per world of the universe catalog and lets the player move
 * to another world. Building the cards and refreshing them are separate steps, and each showing
 * refreshes them all, so a level reached or coins spent since the last one are taken into account.
 * Visiting a world stores the choice in Data, closes the list and fires CastleReseted, on which
 * the world screen redraws itself. The cards hold raw pointers into the catalog, so its Worlds
 * must stay in place while cards exist.
 */
#include "game/home/WorldCollectPopup.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "game/core/Data.h"
#include "game/core/EventController.h"
#include "game/core/Localize.h"
#include "game/core/ResourcesController.h"
#include "game/core/UniverseResources.h"
#include "game/home/KingdomPopups.h"
#include "game/ui/PopupLayout.h"

namespace lf {

void WorldCollect::Init(WorldResources* world, WorldCollectPopup* popup) {
    worldResources = world;
    worldCollectPopup = popup;
    Reset();
}

// Hides every optional part first and then turns on what the state calls for, so a card that has
// just been unlocked keeps nothing of its lock. Without a world it stops there.
void WorldCollect::Reset() {
    if (Button* b = visitButton.Get()) b->gameObject().SetActive(false);
    if (Button* b = lockButton.Get()) b->gameObject().SetActive(false);
    if (GameObject* n = noti.Get()) n->SetActive(false);
    if (Localize* l = level.Get()) l->gameObject().SetActive(false);
    WorldResources* w = worldResources;
    if (!w) return;
    if (Image* bg = background.Get()) bg->sprite = w->background;
    // Reaching the level is enough: with LevelUnlock 20, level 20 opens the card and level 19
    // shows the lock with 20 on it.
    if (DisplayedLevel() >= w->LevelUnlock) {
        if (Button* b = visitButton.Get()) b->gameObject().SetActive(true);
        if (GameObject* n = noti.Get()) n->SetActive(w->HasAffordableStep(Data::CoinTotal()));
    } else {
        if (Button* b = lockButton.Get()) b->gameObject().SetActive(true);
        // The text is a child of the lock button but was switched off by itself above, so showing
        // the button alone would not bring it back.
        if (Localize* l = level.Get()) {
            l->gameObject().SetActive(true);
            l->SetParameterValue("VALUE", std::to_string(w->LevelUnlock), false);
        }
    }
}

void WorldCollect::OnClickVisitButton() {
    if (!worldResources) return;
    // Stored before the event goes out, so that a listener looking up the current world while it
    // redraws finds the new one.
    Data::SetWorldCurrent(static_cast<int32_t>(worldResources->WorldType));
    if (WorldCollectPopup* p = worldCollectPopup.Get()) p->Close();
    EventController::CastleReseted.Invoke();
}

// The cards are made once the catalog is there (the popup may be made first).
void WorldCollectPopup::AfterInstantiate() {
    // The check for existing cards makes a second call harmless, which BeforeShow relies on.
    GameObject* grid = content.Get();
    if (!grid || !ResourcesController::Universe || !worldCollects.empty()) return;
    // Taken by reference because Init keeps the address; a copy would be gone after its turn of
    // the loop.
    for (auto& world : ResourcesController::Universe->Worlds) {
        const std::string name(ToString(world.WorldType));
        Image* card = PopupLayout::Picture(grid, "WorldCollect" + name, "art/ui/card.svg", {400, 400});
        card->preserveAspect = false;
        GameObject* c = &card->gameObject();
        auto* item = c->AddComponent<WorldCollect>();
        Ref<WorldCollect> ref = item;
        // The backdrop is a tall picture: the card shows its lower part, where the ground is.
        // Picture, name and button stack without overlapping: the name must stay readable.
        RectTransform* frame = PopupLayout::Rect(c, "BackgroundFrame", {350, 190}, {0.5f, 1}, {0, -115});
        // Cuts the 817 high backdrop down to the 190 high frame.
        frame->gameObject().AddComponent<RectMask>();
        Image* bg = PopupLayout::Picture(&frame->gameObject(), "Background", world.background, {350, 817}, {0.5f, 0},
                                         {0, 300});
        bg->preserveAspect = false;
        item->background = bg;
        PopupLayout::Label(c, "Name", "WorldName_txt" + name, 48, {340, 56}, {0.5f, 1}, {0, -250});
        Button* visit = PopupLayout::PictureButton(c, "VisitButton" + name, "art/ui/button_green_small.svg",
                                                   "Button_txtVisit", {260, 90}, {0, -140}, [ref] {
                                                       if (WorldCollect* w = ref.Get()) w->OnClickVisitButton();
                                                   });
        item->visitButton = visit;
        Button* lock = PopupLayout::PictureButton(c, "LockButton" + name, "art/ui/button_grey_small.svg", "",
                                                  {260, 90}, {0, -140}, nullptr);
        PopupLayout::Picture(&lock->gameObject(), "Lock", "art/ui/icon_lock.svg", {60, 60}, {0, 0.5f}, {40, 0});
        item->lockButton = lock;
        Text* level = PopupLayout::Label(&lock->gameObject(), "Level", "WorldCollect_txtLevel", 40, {170, 60},
                                         {0.5f, 0.5f}, {30, 0});
        // Reset fills the unlock level in as the VALUE parameter, so the card keeps the Localize
        // and not the Text.
        item->level = level->GetComponent<Localize>();
        Image* badge = PopupLayout::Picture(c, "Badge", "art/ui/badge_dot.svg", {56, 56}, {1, 1}, {-20, -20});
        item->noti = &badge->gameObject();
        // Comes last because its Reset works on the refs set above and skips those that are empty.
        item->Init(&world, this);
        worldCollects.emplace_back(item);
    }
}

void WorldCollectPopup::BeforeShow() {
    // Makes the cards now if the catalog was not loaded when the popup was made.
    AfterInstantiate();
    for (auto& c : worldCollects)
        if (WorldCollect* w = c.Get()) w->Reset();
}

Prefab WorldCollectPopup::Template() {
    return Prefab("WorldCollectPopup", [](GameObject& root) {
        auto* popup = root.AddComponent<WorldCollectPopup>();
        GameObject* panel = PopupLayout::Frame(root, "art/ui/panel_purple.svg", {1000, 1500});
        popup->SetContainer(panel);
        PopupLayout::Label(panel, "Title", "WorldCollectPopup_txtTitle", 72, {700, 110}, {0.5f, 1}, {0, -70});
        RectTransform* content = PopupLayout::Rect(panel, "Content", {860, 1260}, {0.5f, 0.5f}, {0, -50});
        auto* grid = content->gameObject().AddComponent<GridLayoutGroup>();
        // Two columns take 2 * 400 + 30 = 830 of the 860 width, and three rows take 3 * 400 + 2 *
        // 30 = 1260, the full height. A seventh world would start a row below the content area.
        grid->cellSize = {400, 400};
        grid->spacing = {30, 30};
        grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
        grid->constraintCount = 2;
        grid->childAlignment = TextAnchor::UpperCenter;
        popup->content = &content->gameObject();
        PopupLayout::CloseButton(panel, popup);
    });
}

}  // namespace lf

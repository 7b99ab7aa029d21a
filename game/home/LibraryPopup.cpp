/*
 * Shows the bestiary as a scrolling grid of cells with a large view of the selected entry above
 * it. Each time the popup is shown it binds the cells to the catalog and selects the first. A tap
 * on a cell goes back to the popup, which restyles all cells and redraws the view; a tap on a lock
 * cover stores the entry in Data and opens the info popup, which reads it from there. Cells and
 * popups hold plain pointers to catalog entries and own none of them.
 */
#include "game/home/LibraryPopup.h"

#include <string>

#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonComponent.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "game/core/Data.h"
#include "game/core/LibraryResources.h"
#include "game/core/Localize.h"
#include "game/core/ResourcesController.h"
#include "game/home/KingdomPopups.h"
#include "game/ui/PopupController.h"
#include "game/ui/PopupLayout.h"

namespace lf {

namespace {

// Skeleton units to view units before the entry's own scale.
constexpr float kUnitsPerSkeletonUnit = 110;

// Puts the entry in a large view: its picture when it has one, else its
// skeleton idling with the given placement.
void ShowEntry(const LibraryData& e, SkeletonGraphic* skel, Image* image, Vec3 offset, Vec3 scale, Vec3 rotation,
               bool flip) {
    // Each branch first hides the other view, so a picture and a skeleton are not shown together
    // when the selection moves between the two kinds of entry. Either view may be null. A picture
    // uses only the scale: offset, rotation and flip apply to the skeleton alone.
    if (e.Image.empty()) {
        if (image) image->gameObject().SetActive(false);
        if (!skel) return;
        GameObject& o = skel->gameObject();
        o.SetActive(true);
        if (auto* rt = o.GetComponent<RectTransform>()) rt->SetAnchoredPosition({offset.x, offset.y});
        o.transform.SetLocalScale(scale);
        // Only the z part of the rotation is used, as the figure turns in the plane of the screen.
        o.transform.SetLocalRotation(rotation.z);
        // One component is reused for one entry after another, so the previous entry's data is
        // dropped before the new file is named.
        skel->skeletonData = nullptr;
        skel->skeletonDataFile = e.SkeletonDataAsset();
        skel->initialSkinName = e.LibraryAnimation.SkinName;
        // The idle is started by hand below, once the skeleton has been rebuilt and flipped, so no
        // automatic start is wanted.
        skel->startingAnimation.clear();
        // Flip and animation belong to the rebuilt skeleton and must be set after this call; when
        // it fails, both are skipped.
        if (skel->Initialize(true)) {
            if (Skeleton* s = skel->skeleton()) s->flipX = flip;
            if (AnimationState* st = skel->animationState()) st->SetAnimation(0, e.LibraryAnimation.Idle, true);
        }
    } else {
        if (skel) skel->gameObject().SetActive(false);
        if (!image) return;
        image->sprite = e.Image;
        // Follows the sprite change because the native size is that of the new picture; the scale
        // below then works from that size.
        image->SetNativeSize();
        image->transform().SetLocalScale(scale);
        image->gameObject().SetActive(true);
    }
}

// The 10 by 10 rectangle serves as a point to place the figure; how large it looks comes from the
// units factor and the entry's scale. Unscaled time keeps the idle moving even when game time is
// slowed or stopped.
SkeletonGraphic* LargeSkeleton(GameObject* parent, float unitsPerSkeletonUnit) {
    RectTransform* rt = PopupLayout::Rect(parent, "SkeletonGraphic", {10, 10});
    auto* skel = rt->gameObject().AddComponent<SkeletonGraphic>();
    skel->unitsPerSkeletonUnit = unitsPerSkeletonUnit;
    skel->unscaledTime = true;
    return skel;
}

}  // namespace

// The comparison includes the level itself: an entry with LevelUnlock 20 opens when the label
// reads 20, which is a stored level of 19.
bool IsLibraryEntryUnlocked(const LibraryData& entry) { return DisplayedLevel() >= entry.LevelUnlock; }

// Binds the cell without choosing its look; Reset or SetActive has to follow. The pointer is
// stored before the null check on purpose: a cell with no entry then counts as locked in Reset and
// ignores taps on its cover.
void LibraryItem::Init(const LibraryData* data, int i, LibraryPopup* popup) {
    libraryData = data;
    index = i;
    libraryPopup = popup;
    if (!data) return;
    if (Text* t = text.Get()) t->text = "Lv:" + std::to_string(data->LevelUnlock);
    if (Image* a = avatar.Get()) a->sprite = data->Sprite;
}

// The level is compared again on each call, so a cell opens without being rebuilt once the player
// has advanced.
void LibraryItem::Reset() {
    if (libraryData && IsLibraryEntryUnlocked(*libraryData))
        SetNormal();
    else
        SetLocked();
}

// A cell's look is made of two child objects, the selection frame and the lock cover. This method
// and the two below each set both of them, so a cell can pass from one state to another without a
// step between.
void LibraryItem::SetNormal() {
    if (GameObject* a = active.Get()) a->SetActive(false);
    if (GameObject* l = locked.Get()) l->SetActive(false);
}

void LibraryItem::SetActive() {
    if (GameObject* a = active.Get()) a->SetActive(true);
    if (GameObject* l = locked.Get()) l->SetActive(false);
}

void LibraryItem::SetLocked() {
    if (GameObject* a = active.Get()) a->SetActive(false);
    if (GameObject* l = locked.Get()) l->SetActive(true);
}

// Goes through the popup instead of restyling this cell alone, because the cell selected before
// must lose its frame and the large view must change too.
void LibraryItem::OnClickUnlock() {
    if (LibraryPopup* p = libraryPopup.Get()) p->Reset(index);
}

void LibraryItem::OnClickLocked() {
    if (!libraryData) return;
    // Must be set before Show, since the info popup picks its entry up from here in its
    // BeforeShow.
    Data::LibraryItemInfo = libraryData;
    if (PopupController* p = PopupController::Instance()) p->Show<LibraryItemInfoPopup>({}, ShowAction::DoNothing);
}

// Cells are made once the catalog is there (the popup may be made first).
void LibraryPopup::AfterInstantiate() {
    GameObject* grid = content.Get();
    // Makes repeated calls harmless, as BeforeShow calls this each time. The coming-soon cell is
    // checked as well because an empty catalog leaves libraryItems empty, and without that check
    // each showing would add another such cell.
    if (!grid || !libraryItems.empty() || comingSoon.Get()) return;
    // Returns with nothing created, so the next BeforeShow tries again.
    if (!ResourcesController::Library) return;
    auto& entries = ResourcesController::Library->LibraryDatas;
    for (size_t i = 0; i < entries.size(); ++i) {
        Image* cell = PopupLayout::Picture(grid, "LibraryItem" + std::to_string(i), "art/ui/card.svg", {180, 220});
        cell->preserveAspect = false;
        GameObject* c = &cell->gameObject();
        auto* item = c->AddComponent<LibraryItem>();
        Ref<LibraryItem> ref = item;
        Image* active = PopupLayout::Picture(c, "Active", "art/ui/dock_active.svg", {196, 236});
        active->preserveAspect = false;
        item->active = &active->gameObject();
        item->avatar = PopupLayout::Picture(c, "Avatar", "", {150, 150}, {0.5f, 0.5f}, {0, 22});
        item->text = PopupLayout::Label(c, "Text", "", 38, {170, 50}, {0.5f, 0}, {0, 32});
        // The whole cell selects; the lock cover over a locked one tells its level.
        auto* select = c->AddComponent<Button>();
        select->onClick.AddListener([ref] {
            if (LibraryItem* it = ref.Get()) it->OnClickUnlock();
        });
        cell->raycastTarget = true;
        Button* lock = PopupLayout::PictureButton(c, "Locked", "art/ui/lock_cover.svg", "", {176, 170}, {0, 22}, [ref] {
            if (LibraryItem* it = ref.Get()) it->OnClickLocked();
        });
        item->locked = &lock->gameObject();
        libraryItems.emplace_back(item);
    }
    // Added after all entries so that it takes the last place in the grid.
    Image* soon = PopupLayout::Picture(grid, "LibraryItemComingSoon", "art/ui/coming_soon.svg", {180, 220});
    PopupLayout::Label(&soon->gameObject(), "Text", "LibraryPopup_txtComingSoon", 30, {170, 60}, {0.5f, 0}, {0, 32});
    comingSoon = &soon->gameObject();
    if (auto* rt = grid->GetComponent<RectTransform>()) {
        // Rounds the entries plus the coming-soon cell up to full rows of four: 7 entries give 11
        // / 4 = 2 rows, 8 give 12 / 4 = 3. Each row takes 240, the cell height of 220 plus the
        // spacing of 20, so two rows make the content 500 high. These numbers must agree with the
        // grid settings in Template.
        const int rows = static_cast<int>(entries.size() + 1 + 3) / 4;
        rt->SetSize({rt->size().x, 20.0f + 240.0f * static_cast<float>(rows)});
    }
}

// Entries are bound again at each showing, so cells follow the catalog as it is now. Without a
// catalog the count is 0: existing cells are hidden and unbound. Binding has to come before Reset,
// which reads each cell's entry.
void LibraryPopup::BeforeShow() {
    AfterInstantiate();
    auto* lib = ResourcesController::Library.get();
    const size_t entries = lib ? lib->LibraryDatas.size() : 0;
    for (size_t i = 0; i < libraryItems.size(); ++i)
        if (LibraryItem* it = libraryItems[i].Get()) {
            // A cell without an entry (the catalog has shrunk) is not shown.
            it->gameObject().SetActive(i < entries);
            it->Init(i < entries ? &lib->LibraryDatas[i] : nullptr, static_cast<int>(i), this);
        }
    Reset(0);
}

// Gives the chosen cell the frame and lets the others fall back to normal or locked, then fills
// the large view from the chosen cell's entry. An index outside the list, such as -1, selects
// nothing and clears the view.
void LibraryPopup::Reset(int indexActive) {
    for (size_t i = 0; i < libraryItems.size(); ++i) {
        LibraryItem* it = libraryItems[i].Get();
        if (!it) continue;
        if (static_cast<int>(i) == indexActive)
            it->SetActive();
        else
            it->Reset();
    }
    libraryDataCurrent = nullptr;
    if (indexActive >= 0 && static_cast<size_t>(indexActive) < libraryItems.size())
        if (LibraryItem* it = libraryItems[indexActive].Get()) libraryDataCurrent = it->libraryData;
    const LibraryData* e = libraryDataCurrent;
    if (!e) {
        // An empty bestiary: nothing to show but the coming-soon cell.
        if (SkeletonGraphic* s = skeletonGraphic.Get()) s->gameObject().SetActive(false);
        if (Image* i = image.Get()) i->gameObject().SetActive(false);
        if (Text* n = name.Get()) n->text.clear();
        if (Localize* d = description.Get()) d->gameObject().SetActive(false);
        return;
    }
    ShowEntry(*e, skeletonGraphic.Get(), image.Get(), e->Offset, e->Scale, e->Rotation, e->IsFlipX);
    if (Text* n = name.Get()) n->text = e->Name;
    if (Localize* d = description.Get()) {
        // Undoes the hiding done by the empty case above, which may have run at an earlier
        // showing.
        d->gameObject().SetActive(true);
        d->SetTerm(e->DescriptionTerm());
    }
}

Prefab LibraryPopup::Template() {
    return Prefab("LibraryPopup", [](GameObject& root) {
        auto* popup = root.AddComponent<LibraryPopup>();
        GameObject* panel = PopupLayout::Frame(root, "art/ui/panel.svg", {1020, 1700});
        popup->SetContainer(panel);
        PopupLayout::Label(panel, "Title", "LibraryPopup_txtTitle", 72, {700, 110}, {0.5f, 1}, {0, -70});
        // The large view: its authored offsets are measured from (175, -200) of its centre.
        RectTransform* view = PopupLayout::Rect(panel, "View", {900, 560}, {0.5f, 1}, {0, -420});
        PopupLayout::Picture(&view->gameObject(), "ViewBackground", "art/ui/fighter_bg.svg", {900, 560})
            ->preserveAspect = false;
        // A fixed parent for the figure: ShowEntry overwrites the skeleton's own position with
        // each entry's offset, so the common starting point has to live on a separate object.
        RectTransform* origin = PopupLayout::Rect(&view->gameObject(), "Origin", {10, 10}, {0.5f, 0.5f}, {-80, -380});
        popup->skeletonGraphic = LargeSkeleton(&origin->gameObject(), kUnitsPerSkeletonUnit);
        popup->image = PopupLayout::Picture(&view->gameObject(), "Image", "", {300, 300}, {0.5f, 0.5f}, {-220, 0});
        popup->image->gameObject().SetActive(false);
        Text* name = PopupLayout::Label(&view->gameObject(), "Name", "", 58, {440, 80}, {0.5f, 0.5f}, {210, 200});
        popup->name = name;
        Text* desc = PopupLayout::Label(&view->gameObject(), "Description", "", 36, {440, 380}, {0.5f, 0.5f},
                                        {210, -40});
        desc->wrap = true;
        desc->bestFit = true;
        popup->description = desc->GetComponent<Localize>();
        // The label was made with an empty term, so it may come without a Localize. Reset sets the
        // description through one, hence it is added here when absent.
        if (!popup->description.Get()) {
            auto* loc = desc->gameObject().AddComponent<Localize>();
            loc->target = desc;
            popup->description = loc;
        }

        RectTransform* scroll = PopupLayout::Rect(panel, "Scroll", {900, 940}, {0.5f, 0}, {0, 510});
        auto* mask = scroll->gameObject().AddComponent<Image>();
        mask->color = {0, 0, 0, 0.15f};
        scroll->gameObject().AddComponent<RectMask>();
        RectTransform* content = PopupLayout::Rect(&scroll->gameObject(), "Content", {880, 940}, {0.5f, 1}, {0, 0});
        // With the pivot at the top edge, the content grows downward when AfterInstantiate sets
        // its height, and the first row stays at the top of the scroll area.
        content->pivot = {0.5f, 1};
        auto* grid = content->gameObject().AddComponent<GridLayoutGroup>();
        grid->cellSize = {180, 220};
        grid->spacing = {30, 20};
        grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
        // Four cells of 180 with three gaps of 30 take 810 of the 880 available. The row count in
        // AfterInstantiate divides by this same four.
        grid->constraintCount = 4;
        grid->childAlignment = TextAnchor::UpperCenter;
        auto* sr = scroll->gameObject().AddComponent<ScrollRect>();
        sr->content = content;
        sr->horizontal = false;
        popup->content = &content->gameObject();
        PopupLayout::CloseButton(panel, popup);
    });
}

// Uses the entry's second set of placement values (Offset2, Scale2, IsFlipX2) with no rotation,
// apart from those of the large view. With no entry stored, the popup keeps whatever it held
// before.
void LibraryItemInfoPopup::BeforeShow() {
    const LibraryData* e = Data::LibraryItemInfo;
    if (!e) return;
    ShowEntry(*e, skeletonGraphic.Get(), image.Get(), e->Offset2, e->Scale2, {0, 0, 0}, e->IsFlipX2);
    if (Text* n = name.Get()) n->text = e->Name;
    // Fills the VALUE placeholder of the localized sentence; for LevelUnlock 20 the inserted text
    // is " LV 20", with its leading space.
    if (Localize* l = levelUnlock.Get()) l->SetParameterValue("VALUE", " LV " + std::to_string(e->LevelUnlock), false);
}

Prefab LibraryItemInfoPopup::Template() {
    return Prefab("LibraryItemInfoPopup", [](GameObject& root) {
        auto* popup = root.AddComponent<LibraryItemInfoPopup>();
        GameObject* panel = PopupLayout::Frame(root, "art/ui/panel_blue.svg", {760, 860});
        popup->SetContainer(panel);
        popup->name = PopupLayout::Label(panel, "Name", "", 64, {600, 100}, {0.5f, 1}, {0, -80});
        RectTransform* origin = PopupLayout::Rect(panel, "Origin", {10, 10}, {0.5f, 0.5f}, {0, -170});
        // The info panel has room for a larger figure than the list's view.
        popup->skeletonGraphic = LargeSkeleton(&origin->gameObject(), kUnitsPerSkeletonUnit * 1.4f);
        popup->image = PopupLayout::Picture(panel, "Image", "", {300, 300}, {0.5f, 0.5f}, {0, 40});
        // Hidden until ShowEntry finds that the entry has a picture, so the empty sprite is not
        // drawn.
        popup->image->gameObject().SetActive(false);
        Text* level = PopupLayout::Label(panel, "LevelUnlock", "LibraryItemInfoPopup_txtLevelUnlock", 52, {600, 90},
                                         {0.5f, 0}, {0, 120});
        // Kept as a Localize, not a Text, because BeforeShow changes only the parameter and leaves
        // the term in place.
        popup->levelUnlock = level->GetComponent<Localize>();
        PopupLayout::CloseButton(panel, popup);
    });
}

}  // namespace lf

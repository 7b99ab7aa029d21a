/*
 * Builds a scrolling list of today's quests, keeps its rows in step with the catalog and pays out
 * their bonuses. Build creates the empty scroll view, Init creates the rows, and Refresh calls
 * Init only when the rows no longer match today's set. A row's claim button calls the row, which
 * calls back into GenerateCoin here. That credits the total first and then starts the flight.
 */
#include "game/daily/DailyQuestList.h"

#include <string>

#include "engine/base/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "game/core/DailyQuestResources.h"
#include "game/core/Data.h"
#include "game/core/Localize.h"
#include "game/core/ResourcesController.h"
#include "game/core/SoundController.h"
#include "game/daily/DailyPanel.h"
#include "game/daily/DailyQuestItem.h"
#include "game/ui/PopupLayout.h"

namespace lf {

namespace {
// Height and gap set both the row positions in MakeRow and the content height in Init, so the two
// stay in agreement.
constexpr float kRowHeight = 220;
constexpr float kRowGap = 24;

// Falls back to the active catalog when the controller holds none. The result can still be null,
// and the callers check for it.
DailyQuestResources* Catalog() {
    if (DailyQuestResources* c = ResourcesController::DailyQuest.get()) return c;
    return DailyQuestResources::Active();
}

// One row, laid out in a 900 x 220 card.
DailyQuestItem* MakeRow(GameObject* content, int index, float width, DailyQuestList* list) {
    // Offsets run down from the top of the content to the row's middle: row 0 sits at -110, row 1
    // at -354, and each further row 244 lower.
    RectTransform* rt = PopupLayout::Rect(content, "DailyQuestItem" + std::to_string(index), {width, kRowHeight},
                                          {0.5f, 1}, {0, -(kRowHeight / 2 + (kRowHeight + kRowGap) * index)});
    GameObject* row = &rt->gameObject();
    auto* it = row->AddComponent<DailyQuestItem>();
    // The claim callback captures this reference instead of the raw pointer, so a click that
    // arrives after the row is destroyed finds null and does nothing.
    Ref<DailyQuestItem> ref = it;
    Image* back = PopupLayout::Picture(row, "Background", "art/ui/row.svg", {width, kRowHeight});
    back->preserveAspect = false;
    Image* lit = PopupLayout::Picture(row, "BackgroundActive", "art/ui/row_done.svg", {width, kRowHeight});
    lit->preserveAspect = false;
    it->backgroundActive = &lit->gameObject();
    Image* iconBack = PopupLayout::Picture(row, "IconBack", "art/ui/avatar_frame.svg", {160, 160}, {0, 0.5f}, {100, 0});
    iconBack->preserveAspect = false;
    // Created without a picture; the row's Reset puts the quest's sprite in.
    it->image = PopupLayout::Picture(row, "Image", "", {124, 124}, {0, 0.5f}, {100, 0});
    // In a 900 wide row the title is 430 wide and placed at 200 + 215 = 415. The term given here
    // is a placeholder that Reset replaces with the one for the quest's type.
    Text* title = PopupLayout::Label(row, "Title", "DailyQuestItem_txtNormalEnemyType", 40, {width - 470, 100},
                                     {0, 0.5f}, {200 + (width - 470) / 2, 42});
    title->alignment = TextAnchor::MiddleLeft;
    title->wrap = true;
    title->bestFit = true;
    title->color = PopupLayout::kOutline;
    title->outlineWidth = 0;
    it->title = title->GetComponent<Localize>();
    // Progress bar with its count on it.
    const float barWidth = width - 480;
    // Uses the same left start of 200 as the title: in a 900 wide row the bar is 420 wide and
    // placed at 410.
    Image* barBack = PopupLayout::Picture(row, "ProgressBack", "art/ui/bar_bg.svg", {barWidth, 56}, {0, 0.5f},
                                          {200 + barWidth / 2, -50});
    barBack->preserveAspect = false;
    // 12 units smaller than its back in both directions, which leaves a rim around the fill.
    Image* fill = PopupLayout::Picture(&barBack->gameObject(), "Progress", "art/ui/bar_green.svg", {barWidth - 12, 44});
    fill->preserveAspect = false;
    // Reset drives the bar through fillAmount, so the image has to be of the filled type.
    fill->type = Image::Type::Filled;
    fill->fillAmount = 0;
    it->progress = fill;
    it->number = PopupLayout::Label(&barBack->gameObject(), "Number", "", 36, {barWidth, 52});
    // Bonus and claim on the right.
    GameObject* claimArea = &PopupLayout::Rect(row, "Button", {240, 200}, {1, 0.5f}, {-140, 0})->gameObject();
    it->button = claimArea;
    PopupLayout::Picture(claimArea, "Coin", "art/ui/coin.svg", {56, 56}, {0.5f, 0.5f}, {-50, 56});
    Text* bonus = PopupLayout::Label(claimArea, "Bonus", "", 44, {130, 60}, {0.5f, 0.5f}, {30, 56});
    bonus->alignment = TextAnchor::MiddleLeft;
    it->bonus = bonus;
    Button* active = PopupLayout::PictureButton(claimArea, "ClaimButton" + std::to_string(index),
                                                "art/ui/button_green_small.svg", "Button_txtClaim", {220, 100},
                                                {0, -40}, [ref] {
                                                    if (DailyQuestItem* i = ref.Get()) i->OnClickClaimButton();
                                                });
    it->buttonActive = &active->gameObject();
    Button* inactive = PopupLayout::PictureButton(claimArea, "ClaimDisabled" + std::to_string(index),
                                                  "art/ui/button_grey_small.svg", "Button_txtClaim", {220, 100},
                                                  {0, -40}, nullptr);
    // Same size, place and label as the active button, so only the look changes when Reset swaps
    // the two.
    inactive->interactable = false;
    it->buttonDeactive = &inactive->gameObject();
    // Shares the anchor and offset of the claim area, whose place it takes once the bonus is
    // claimed.
    Image* done = PopupLayout::Picture(row, "Done", "art/ui/done.svg", {150, 150}, {1, 0.5f}, {-140, 0});
    it->done = &done->gameObject();
    it->dailyQuestPopup = list;
    return it;
}
}  // namespace

bool DailyQuestList::HasUnclaimedFinished() {
    DailyQuestResources* c = Catalog();
    return c && c->HasNoti();
}

DailyQuestList* DailyQuestList::Build(GameObject* parent, Vec2 size) {
    RectTransform* scroll = PopupLayout::Rect(parent, "DailyQuestList", size);
    GameObject* s = &scroll->gameObject();
    auto* list = s->AddComponent<DailyQuestList>();
    s->AddComponent<RectMask>();
    // The height is only a start value; Init sets it from the number of rows.
    RectTransform* content = PopupLayout::Rect(s, "Content", {size.x, size.y}, {0.5f, 1}, {0, 0});
    // With the pivot at the top, a change of height extends the content downwards and the first
    // row stays at the top edge.
    content->pivot = {0.5f, 1};
    auto* sr = s->AddComponent<ScrollRect>();
    sr->content = content;
    sr->horizontal = false;
    list->content = &content->gameObject();
    return list;
}

void DailyQuestList::Init() {
    // A reference may already be empty if its row was destroyed elsewhere, hence the check.
    for (auto& r : dailyQuestItems)
        if (DailyQuestItem* i = r.Get()) GameObject::Destroy(&i->gameObject());
    // Cleared before the early return below, so a day without quests leaves an empty list instead
    // of old entries.
    dailyQuestItems.clear();
    GameObject* c = content.Get();
    DailyQuestResources* catalog = Catalog();
    DailyQuestDay* day = catalog ? catalog->DailyQuestDayCurrent() : nullptr;
    if (!c || !day) return;
    auto* rt = c->GetComponent<RectTransform>();
    // Leaves 20 units beside the rows: a 920 wide list gets 900 wide rows.
    const float width = rt ? rt->size().x - 20 : 900;
    int index = 0;
    for (auto& quest : day->DailyQuestDayItems) {
        DailyQuestItem* row = MakeRow(c, index++, width, this);
        // Stores only the quest's Id and the list. Texts, icon and button state stay unset until
        // the row's Reset, which Refresh calls.
        row->Init(quest, this);
        dailyQuestItems.emplace_back(row);
    }
    // Each row counts with its gap, so 3 rows give 732, including one gap below the last.
    if (rt) rt->SetSize({rt->size().x, (kRowHeight + kRowGap) * static_cast<float>(index)});
}

void DailyQuestList::Refresh() {
    DailyQuestResources* catalog = Catalog();
    // Has to come before the day is read, so that the comparison below uses the set in force after
    // the reset.
    if (catalog) catalog->Reset();
    DailyQuestDay* day = catalog ? catalog->DailyQuestDayCurrent() : nullptr;
    // Rows are kept only if the Ids match one by one in the same order. A missing day, a different
    // count or a destroyed row forces a rebuild. The loop may use `day` because `same` is false
    // when it is null.
    bool same = day && day->DailyQuestDayItems.size() == dailyQuestItems.size();
    for (size_t i = 0; same && i < dailyQuestItems.size(); ++i) {
        DailyQuestItem* row = dailyQuestItems[i].Get();
        same = row && row->item == day->DailyQuestDayItems[i].Id;
    }
    if (!same) Init();
    // Runs for kept rows as well, since progress and claims can change while the set stays the
    // same.
    for (auto& r : dailyQuestItems)
        if (DailyQuestItem* i = r.Get()) i->Reset();
}

void DailyQuestList::GenerateCoin(GameObject* from, int bonus) {
    // The whole bonus is in the total before any coin flies, as FlyCoins expects, so closing the
    // popup during the flight does not change what was paid.
    Data::SetCoinTotal(sat::Add(Data::CoinTotal(), bonus));
    if (SoundController* sc = SoundController::Instance()) sc->PlayOnce(SoundType::CoinCollect);
    GameObject* root = flightRoot.Get() ? flightRoot.Get() : &gameObject();
    DailyPanel::FlyCoins(*root, from, coinTarget, bonus);
}

}  // namespace lf

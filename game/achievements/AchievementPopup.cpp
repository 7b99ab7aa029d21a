/*
 * Shows the achievement list, a bar of claimed achievements and the milestone marks above it,
 * either as a popup of its own or as a tab of the combined one. BuildPanel makes the fixed parts
 * and stores Refs to them; Init then adds rows and marks to match the catalog, and Refresh fills
 * them in. A claim in a row comes back through GenerateCoin, whose end moves the bar by
 * UpdateProgress, whose end in turn asks ShowMilestoneDue for a gift. Progress and claimed flags
 * live in the catalog, so the widgets can be redrawn from it at any time.
 */
#include "game/achievements/AchievementPopup.h"

#include <algorithm>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/achievements/AchievementDailyQuestPopup.h"
#include "game/achievements/AchievementGiftPopup.h"
#include "game/achievements/AchievementItem.h"
#include "game/core/AchievementResources.h"
#include "game/core/Localize.h"
#include "game/rewards/CoinGeneration.h"
#include "game/rewards/CoinTotal.h"
#include "game/ui/PopupController.h"
#include "game/ui/PopupLayout.h"

namespace lf {

namespace {

constexpr Vec2 kRowSize{880, 200};
constexpr float kRowGap = 18;
constexpr float kBarWidth = 760;

AchievementResources* Catalog() { return AchievementResources::Active(); }

// One list row, wired to its item; hidden parts are switched by AchievementItem::Reset.
AchievementItem* MakeRow(GameObject* content, size_t index) {
    // Rows hang from the top of the content, each 200 + 18 = 218 below the one before: row 0 is
    // centred at -108, row 1 at -326.
    RectTransform* rt = PopupLayout::Rect(content, "AchievementItem" + std::to_string(index), kRowSize, {0.5f, 1},
                                          {0, -(kRowSize.y * 0.5f + 8) - static_cast<float>(index) * (kRowSize.y + kRowGap)});
    GameObject* row = &rt->gameObject();
    auto* item = row->AddComponent<AchievementItem>();
    Image* back = PopupLayout::Picture(row, "Background", "art/ui/row.svg", kRowSize);
    back->preserveAspect = false;
    back->raycastTarget = false;
    Image* lit = PopupLayout::Picture(row, "BackgroundActive", "art/ui/row_done.svg", kRowSize);
    lit->preserveAspect = false;
    lit->raycastTarget = false;
    item->backgroundActive = &lit->gameObject();

    Image* iconBack = PopupLayout::Picture(row, "IconBack", "art/ui/avatar_frame.svg", {160, 160}, {0, 0.5f}, {100, 0});
    iconBack->raycastTarget = false;
    Image* icon = PopupLayout::Picture(row, "Icon", "", {128, 128}, {0, 0.5f}, {100, 0});
    icon->raycastTarget = false;
    item->image = icon;

    // The term given here only fills the label until AchievementItem::Reset sets the one for the
    // row's type.
    Text* title = PopupLayout::Label(row, "Title", "AchieveItem_txtChestType", 42, {420, 70}, {0, 0.5f}, {410, 42});
    title->alignment = TextAnchor::MiddleLeft;
    title->bestFit = true;
    item->title = title->GetComponent<Localize>();

    Image* barBack = PopupLayout::Picture(row, "ProgressBack", "art/ui/bar_bg.svg", {420, 50}, {0, 0.5f}, {410, -34});
    barBack->preserveAspect = false;
    // At 408 by 38 inside a back of 420 by 50, the bar leaves a border of 6 on each side.
    Image* bar = PopupLayout::Picture(&barBack->gameObject(), "Progress", "art/ui/bar_green.svg", {408, 38});
    bar->preserveAspect = false;
    bar->type = Image::Type::Filled;
    bar->fillMethod = Image::FillMethod::Horizontal;
    bar->fillAmount = 0;
    item->progress = bar;
    item->number = PopupLayout::Label(&barBack->gameObject(), "Number", "", 34, {400, 46});

    // The click handler keeps a Ref, not a pointer, so it does nothing once the row is gone.
    Ref<AchievementItem> self = item;
    auto claim = [self] {
        if (AchievementItem* i = self.Get()) i->OnClickClaimButton();
    };
    // Everything that goes away with the claim sits under this object: both buttons and the bonus.
    // The done mark takes the same place but is a child of the row, so hiding this one leaves it
    // visible.
    GameObject* claimArea = &PopupLayout::Rect(row, "Claim", {220, 170}, {1, 0.5f}, {-125, 0})->gameObject();
    item->button = claimArea;
    Button* on = PopupLayout::PictureButton(claimArea, "ClaimButton", "art/ui/button_green_small.svg", "", {210, 96},
                                            {0, -26}, claim);
    Text* onLabel = PopupLayout::Label(&on->gameObject(), "Label", "Button_txtClaim", 38, {180, 70});
    (void)onLabel;
    item->buttonActive = &on->gameObject();
    // The grey button is a plain picture without a click handler, laid exactly where the green one
    // is; Reset shows one of the two.
    Image* off = PopupLayout::Picture(claimArea, "ClaimButtonOff", "art/ui/button_grey_small.svg", {210, 96}, {0.5f, 0.5f},
                                      {0, -26});
    off->preserveAspect = false;
    PopupLayout::Label(&off->gameObject(), "Label", "Button_txtClaim", 38, {180, 70})->color = {0.85f, 0.85f, 0.85f, 1};
    item->buttonDeactive = &off->gameObject();
    GameObject* reward = &PopupLayout::Rect(claimArea, "Bonus", {210, 60}, {0.5f, 0.5f}, {0, 48})->gameObject();
    PopupLayout::Picture(reward, "Coin", "art/ui/coin.svg", {52, 52}, {0, 0.5f}, {30, 0})->raycastTarget = false;
    Text* bonus = PopupLayout::Label(reward, "Amount", "", 40, {150, 56}, {0, 0.5f}, {135, 0});
    bonus->alignment = TextAnchor::MiddleLeft;
    item->bonus = bonus;
    Image* doneMark = PopupLayout::Picture(row, "Done", "art/ui/done.svg", {150, 150}, {1, 0.5f}, {-125, 0});
    doneMark->raycastTarget = false;
    item->done = &doneMark->gameObject();
    return item;
}

}  // namespace

// Starts without an owner. The combined popup enters itself later, in its BeforeShow.
void AchievementPopup::AfterInstantiate() { Init(nullptr); }

// May be called again and again: rows are added when the catalog needs more but not removed. With
// 12 rows and a catalog of 10, rows 10 and 11 are hidden and lose their data. Each call binds the
// rows anew, so they point into the catalog that is active now.
void AchievementPopup::Init(AchievementDailyQuestPopup* owner) {
    achievementDailyQuestPopup = owner;
    GameObject* list = content.Get();
    AchievementResources* catalog = Catalog();
    const size_t count = catalog ? catalog->AchievementDatas.size() : 0;
    if (list) {
        while (achievementItems.size() < count) achievementItems.emplace_back(MakeRow(list, achievementItems.size()));
        // The height follows the row step: 10 rows give 16 + 10 * 218 = 2196. The last row ends at
        // 2170, so 26 stay free below it.
        if (auto* rt = list->GetComponent<RectTransform>())
            rt->sizeDelta.y = std::max(16.0f + static_cast<float>(count) * (kRowSize.y + kRowGap), 1.0f);
    }
    for (size_t i = 0; i < achievementItems.size(); ++i)
        if (AchievementItem* item = achievementItems[i].Get()) {
            // A row without an achievement (a shorter catalog) is not shown.
            item->gameObject().SetActive(i < count);
            item->Init(i < count ? &catalog->AchievementDatas[i] : nullptr, this);
        }
    BuildMilestones();
}

// Adds only the marks that are still missing, so repeated Init calls do not build a mark twice.
// `heroes` and `doneIcons` grow together, and the same index in both belongs to the same
// milestone.
void AchievementPopup::BuildMilestones() {
    AchievementResources* catalog = Catalog();
    const size_t count = catalog ? catalog->AchievementTargetDatas.size() : 0;
    Image* bar = progress.Get();
    // The marks hang on the bar's parent; without a bar there is nowhere to put them and none are
    // made.
    GameObject* track = bar ? bar->gameObject().parent() : nullptr;
    if (!track) return;
    // Falls back to 1 so that the division below has no zero divisor when there are no
    // achievements.
    const float total = catalog && !catalog->AchievementDatas.empty() ? static_cast<float>(catalog->AchievementDatas.size()) : 1.0f;
    while (heroes.size() < count) {
        const size_t i = heroes.size();
        // Uses the same scale as the bar's fill, so the fill reaches a mark when that many
        // achievements are claimed. With 20 achievements, a milestone at 5 lies at -380 + 760 *
        // 0.25 = -190. A number above the total is held at the right end, 380.
        const float x = -kBarWidth * 0.5f + kBarWidth * std::min(1.0f, static_cast<float>(catalog->AchievementTargetDatas[i].Number) / total);
        GameObject* mark = &PopupLayout::Rect(track, "Milestone" + std::to_string(i), {96, 150}, {0.5f, 0.5f}, {x, 52})->gameObject();
        Image* gift = PopupLayout::Picture(mark, "Gift", catalog->AchievementTargetDatas[i].SkinId.empty()
                                                             ? "art/ui/icon_coin_stack.svg" : "art/ui/icon_gift.svg",
                                           {84, 84}, {0.5f, 0.5f}, {0, 22});
        gift->raycastTarget = false;
        // Gift and tick share one place; UpdateProgress shows the tick once the milestone is paid
        // and the gift until then.
        Image* tick = PopupLayout::Picture(mark, "Done", "art/ui/icon_check.svg", {70, 70}, {0.5f, 0.5f}, {0, 22});
        tick->raycastTarget = false;
        Text* n = PopupLayout::Label(mark, "Number", "", 32, {96, 40}, {0.5f, 0.5f}, {0, -38});
        n->text = std::to_string(catalog->AchievementTargetDatas[i].Number);
        heroes.emplace_back(&gift->gameObject());
        doneIcons.emplace_back(&tick->gameObject());
    }
}

void AchievementPopup::Refresh() {
    for (auto& r : achievementItems)
        if (AchievementItem* item = r.Get()) item->Reset();
    // Without animation the bar jumps to its value and no gift is opened from here; that is left
    // to AfterShown.
    UpdateProgress(false);
}

void AchievementPopup::BeforeShow() {
    // Owned skins are counted where they are shown, as the combined popup does.
    if (AchievementResources* a = Catalog()) a->IncreaseByType(AchievementType::BuySkin, 0);
    // With no owner, ShowMilestoneDue dismisses this popup itself.
    Init(nullptr);
    Refresh();
}

void AchievementPopup::AfterShown() {
    // A milestone reached earlier but never paid (a popup closed mid-flight, a restore) is paid now.
    ShowMilestoneDue();
}

void AchievementPopup::BeforeDismiss() {
    // Stopping the flight costs the player nothing, as the bonus was credited before it started. A
    // milestone still due is found by AfterShown at a later showing.
    if (CoinGeneration* c = coinGeneration.Get()) c->Stop();
    _pendingCheck = false;
}

void AchievementPopup::GenerateCoin(GameObject* from, int) {
    Ref<AchievementPopup> self = this;
    // Goes through a Ref because the popup may be gone by the time the flight ends.
    auto done = [self] {
        if (AchievementPopup* p = self.Get()) p->UpdateProgress(true);
    };
    CoinGeneration* coins = coinGeneration.Get();
    // Without a flight or a starting object the last step runs at once, so the bar still moves and
    // a milestone is still looked for.
    if (!coins || !from) {
        done();
        return;
    }
    // The coins are already in the total: the flight only shows where they went.
    coins->GenerateCoin([] {}, done, from);
}

// Redraws the counter, the bar and the marks from the catalog. With animation it also looks for a
// due milestone, after the bar has arrived; without it, no gift is opened.
void AchievementPopup::UpdateProgress(bool hasAnimation) {
    AchievementResources* catalog = Catalog();
    // Counts claimed achievements, not reached ones: a row waiting for its claim does not move the
    // bar.
    const int n = catalog ? static_cast<int>(catalog->GetDatasIsClaimed().size()) : 0;
    const int total = catalog ? static_cast<int>(catalog->AchievementDatas.size()) : 0;
    if (Localize* t = text.Get()) t->SetParameterValue("VALUE", std::to_string(n) + "/" + std::to_string(total));
    const float fill = total > 0 ? static_cast<float>(n) / static_cast<float>(total) : 0.0f;
    if (Image* bar = progress.Get()) {
        // Ends a tween from an earlier claim first, or two of them would write the same fill.
        Tween::Kill(&bar->gameObject());
        if (hasAnimation) {
            Ref<Image> img = bar;
            Ref<AchievementPopup> self = this;
            // Starts from the fill as it stands, so a second claim during the animation carries on
            // without a jump.
            Tween::Value(bar->fillAmount, fill, kFillSeconds, [img](float v) {
                if (Image* i = img.Get()) i->fillAmount = v;
            }, bar->gameObject().Handle())
                .SetUnscaled()
                .OnComplete([self] {
                    // The gift waits for the end of the bar's movement, since opening it closes
                    // this list.
                    if (AchievementPopup* p = self.Get()) p->ShowMilestoneDue();
                });
        } else {
            bar->fillAmount = fill;
        }
    } else if (hasAnimation) {
        // With no bar there is no animation to wait for, so the check is made directly.
        ShowMilestoneDue();
    }
    // The size checks are needed because there may be fewer marks than milestones, for example
    // none when the bar is missing.
    for (size_t i = 0; catalog && i < catalog->AchievementTargetDatas.size(); ++i) {
        const bool paid = catalog->AchievementTargetDatas[i].IsClaimed();
        if (i < heroes.size())
            if (GameObject* h = heroes[i].Get()) h->SetActive(!paid);
        if (i < doneIcons.size())
            if (GameObject* d = doneIcons[i].Get()) d->SetActive(paid);
    }
}

// Opens the gift for the milestone that is due and closes the list; returns whether it did.
// Further gifts are opened by the gift popup's own claim button.
bool AchievementPopup::ShowMilestoneDue() {
    AchievementResources* catalog = Catalog();
    const int due = catalog ? catalog->MilestoneDue() : -1;
    if (due < 0) return false;
    PopupController* popups = PopupController::Instance();
    // Without a controller nothing is shown or paid, and the milestone stays due.
    if (!popups) return false;
    // As a tab this component is only part of the popup on screen, so the owner is dismissed.
    // Standing alone it dismisses itself, and only if it has a controller.
    AchievementDailyQuestPopup* owner = achievementDailyQuestPopup.Get();
    popups->Show<AchievementGiftPopup>(std::any(due), ShowAction::DoNothing);
    // The gift takes the screen: the list it came from closes under it.
    if (owner)
        popups->Dismiss(owner);
    else if (controller())
        popups->Dismiss(this);
    return true;
}

// Builds the parts shared by the popup of its own and the combined one. It has to run before an
// Init that should show something, because without `content` and `progress` Init makes neither
// rows nor marks.
void AchievementPopup::BuildPanel(GameObject& root, GameObject* panel, AchievementPopup* popup, Vec2 size) {
    // The coin counter the claims' coins fly to, clear of the panel's frame on the left.
    GameObject* counter = &PopupLayout::Rect(panel, "CoinTotal", {300, 90}, {0, 1}, {220, -60})->gameObject();
    Image* counterBack = PopupLayout::Picture(counter, "Background", "art/ui/bar_bg.svg", {300, 84});
    counterBack->preserveAspect = false;
    Image* coin = PopupLayout::Picture(counter, "Coin", "art/ui/coin.svg", {84, 84}, {0, 0.5f}, {40, 0});
    Text* total = PopupLayout::Label(counter, "Total", "", 48, {200, 80}, {0, 0.5f}, {180, 0});
    counter->AddComponent<CoinTotal>()->coinTotal = total;

    // The bar of claimed achievements with the milestones above it.
    GameObject* track = &PopupLayout::Picture(panel, "ProgressBack", "art/ui/bar_bg.svg", {kBarWidth + 20, 64}, {0.5f, 1},
                                              {0, -280})->gameObject();
    track->GetComponent<Image>()->preserveAspect = false;
    // Has to stay a direct child of the track, because BuildMilestones finds the track as the
    // bar's parent.
    Image* bar = PopupLayout::Picture(track, "Progress", "art/ui/bar_gold.svg", {kBarWidth, 48});
    bar->preserveAspect = false;
    bar->type = Image::Type::Filled;
    bar->fillMethod = Image::FillMethod::Horizontal;
    bar->fillAmount = 0;
    popup->progress = bar;
    Text* label = PopupLayout::Label(panel, "ProgressText", "AchievementPopup_txtProgress", 40, {kBarWidth, 60},
                                     {0.5f, 1}, {0, -345});
    popup->text = label->GetComponent<Localize>();

    // The list.
    const float listTop = 390;
    // For a body 1490 high the list gets 1490 - 390 - 40 = 1060 and is centred at -390 - 530 =
    // -920, so it ends 40 above the body's bottom edge.
    RectTransform* scroll = PopupLayout::Rect(panel, "Scroll", {size.x - 40, size.y - listTop - 40}, {0.5f, 1},
                                              {0, -listTop - (size.y - listTop - 40) * 0.5f});
    auto* mask = scroll->gameObject().AddComponent<Image>();
    mask->color = {0, 0, 0, 0.12f};
    scroll->gameObject().AddComponent<RectMask>();
    RectTransform* list = PopupLayout::Rect(&scroll->gameObject(), "Content", {kRowSize.x, 1}, {0.5f, 1}, {0, 0});
    // With the pivot at the top, the content grows downwards when Init sets its real height, and
    // the first row stays at the top.
    list->pivot = {0.5f, 1};
    auto* sr = scroll->gameObject().AddComponent<ScrollRect>();
    sr->content = list;
    sr->horizontal = false;
    popup->content = &list->gameObject();

    // The coins fly to the coin picture beside the counter, so that picture has to exist before
    // this call.
    popup->coinGeneration = CoinGeneration::CreateFlight(root, nullptr, &coin->gameObject());
}

Prefab AchievementPopup::Template() {
    return Prefab("AchievementPopup", [](GameObject& root) {
        auto* popup = root.AddComponent<AchievementPopup>();
        constexpr Vec2 kPanel{980, 1620};
        GameObject* panel = PopupLayout::Frame(root, "art/ui/panel.svg", kPanel);
        panel->GetComponent<Image>()->preserveAspect = false;
        popup->SetContainer(panel);
        PopupLayout::Picture(panel, "Ribbon", "art/ui/ribbon.svg", {760, 150}, {0.5f, 1}, {0, -10});
        PopupLayout::Label(panel, "Title", "AchievementPopup_txtTitle", 68, {600, 100}, {0.5f, 1}, PopupLayout::RibbonTitlePosition({760, 150}, {0, -10}));
        // The body is 1620 - 130 = 1490 high and placed 745 above the panel's bottom edge, which
        // leaves the top 130 to ribbon and title.
        GameObject* body = &PopupLayout::Rect(panel, "Body", {kPanel.x, kPanel.y - 130}, {0.5f, 0}, {0, (kPanel.y - 130) * 0.5f})->gameObject();
        BuildPanel(root, body, popup, {kPanel.x, kPanel.y - 130});
        PopupLayout::CloseButton(panel, popup);
    });
}

}  // namespace lf

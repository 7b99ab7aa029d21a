/*
 * Draws the castle build list of the current world and sells a castle's next stage for coins.
 * BeforeShow binds row i to castle i through Init, and Reset then works out from the unlocked
 * stages and the coin balance what the row shows. A press goes to OnClickBuildOrUpgrade, which
 * checks the price again, takes the coins, builds and calls Reset once more. In between,
 * castleData holds the stage on offer and is null when there is nothing to buy. Template creates
 * the parts that Reset later switches on and off.
 */
#include "game/home/CastlePopup.h"

#include <string>

#include "engine/render/NumberFormat.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "game/core/AchievementResources.h"
#include "game/core/Data.h"
#include "game/core/DailyQuestResources.h"
#include "game/core/EventController.h"
#include "game/core/ResourcesController.h"
#include "game/core/UniverseResources.h"
#include "game/home/KingdomPopups.h"
#include "game/ui/PopupLayout.h"

namespace lf {

namespace {

constexpr int kRows = 4;
constexpr int kStars = 4;
constexpr float kPictureSpacing = 10;
// Used twice: for the empty pictures in Template and again in Reset after a sprite is set, so both
// must agree for the row to keep its layout.
constexpr Vec2 kPictureSize{170, 170};

void Show(GameObject* o, bool on) {
    if (o) o->SetActive(on);
}

}  // namespace

// Binds the row to castle i of the world. An index outside the list, or no world, leaves castle
// null, and Reset then hides the whole row.
void Castle::Init(int i, CastlePopup* popup, WorldResources* world) {
    index = i;
    castlePopup = popup;
    worldCurrent = world;
    castle = (world && i >= 0 && static_cast<size_t>(i) < world->Castles.size()) ? &world->Castles[i] : nullptr;
    // The To picture is hidden here and not in Reset, so a castle without stages does not show the
    // picture of the castle the row held before.
    for (Image* img : {from.Get(), to.Get()})
        if (img) img->gameObject().SetActive(false);
    for (Button* b : {buildButton.Get(), upgradeButton.Get(), disableButton.Get()})
        if (b) b->gameObject().SetActive(false);
    Show(right.Get(), false);
    Show(doneIcon.Get(), false);
    Show(arrow.Get(), false);
    for (auto& s : starActives) Show(s.Get(), false);
    // Set on every Init: a row reused in another world must not keep Earth's
    // tighter layout of its fourth row.
    const bool tight = world && world->WorldType == WorldType::Earth && i == 3;
    for (Image* img : {from.Get(), to.Get()})
        if (img) img->transform().SetLocalScale(tight ? Vec3{0.7f, 0.7f, 1} : Vec3{1, 1, 1});
    if (HorizontalLayoutGroup* g = pictures.Get()) g->spacing = tight ? -15.0f : kPictureSpacing;
    Reset();
}

// Redraws the row from scratch. It can run at any time after Init, because it first hides what an
// earlier state may have shown.
void Castle::Reset() {
    // Cleared first: a row that is hidden or fully built must leave no stage behind for a press to
    // buy.
    castleData = nullptr;
    gameObject().SetActive(castle != nullptr);
    if (!castle) return;
    auto& stages = castle->Castles;
    const size_t n = stages.size();
    for (auto& s : starActives) Show(s.Get(), false);
    for (Button* b : {buildButton.Get(), upgradeButton.Get(), disableButton.Get()})
        if (b) b->gameObject().SetActive(false);
    Show(arrow.Get(), false);
    Show(right.Get(), false);
    Show(doneIcon.Get(), false);
    if (Image* f = from.Get()) f->gameObject().SetActive(false);
    // The order matters: SetNativeSize follows the new sprite, and the fixed size set after it has
    // the last word.
    auto picture = [](Image* img, const std::string& sprite) {
        if (!img) return;
        img->sprite = sprite;
        img->SetNativeSize();
        // The stage pictures are drawn large; the row shows them at a fixed height.
        if (auto* rt = img->GetComponent<RectTransform>()) rt->SetSize(kPictureSize);
        img->gameObject().SetActive(true);
    };
    // Stops at the first locked stage, which becomes the one on offer. With stages 0 and 1
    // unlocked, two stars light up and stage 2 is offered. Stages behind the first locked one are
    // not looked at.
    for (size_t i = 0; i < n; ++i) {
        if (stages[i].IsUnlocked()) {
            // A castle may have more stages than the row has stars; the extra ones simply light
            // none.
            if (i < starActives.size()) Show(starActives[i].Get(), true);
            continue;
        }
        castleData = &stages[i];
        // A balance equal to the cost is enough: 500 coins buy a stage that costs 500.
        const bool cannotPay = Data::CoinTotal() < stages[i].Cost;
        if (Text* c = cost.Get()) {
            c->text = NumberFormat::Format(stages[i].Cost);
            c->color = cannotPay ? PopupLayout::kPriceShort : Color::White();
        }
        picture(to.Get(), stages[i].Sprite);
        // A castle of one stage has nothing between empty and full.
        if (Image* p = progress.Get())
            p->fillAmount = n <= 1 ? 1.0f : static_cast<float>(i) / static_cast<float>(n - 1);
        // When the coins are short, the row shows just the next stage with the grey button. The
        // arrow and the current stage appear only for an upgrade that can be paid.
        if (cannotPay) {
            if (Button* b = disableButton.Get()) b->gameObject().SetActive(true);
        } else if (i > 0) {
            Show(arrow.Get(), true);
            picture(from.Get(), stages[i - 1].Sprite);
            if (Button* b = upgradeButton.Get()) b->gameObject().SetActive(true);
        } else {
            if (Button* b = buildButton.Get()) b->gameObject().SetActive(true);
        }
        Show(right.Get(), true);
        return;
    }
    // Reached only when no stage is locked. The right side stays hidden, so the done icon takes
    // its place and no buy button is left to press.
    Show(doneIcon.Get(), true);
    if (n > 0) picture(to.Get(), stages[n - 1].Sprite);
    if (Image* p = progress.Get()) p->fillAmount = 1;
}

// Serves both the build and the upgrade button; castleData alone decides what is bought.
void Castle::OnClickBuildOrUpgrade() {
    if (!castle || !castleData) return;
    // The coins may have changed since the row was drawn.
    if (Data::CoinTotal() < castleData->Cost || castleData->IsUnlocked()) {
        Reset();
        return;
    }
    // The price is read from castleData before BuildOrUpgrade runs and before Reset moves
    // castleData to another stage.
    Data::SetCoinTotal(Data::CoinTotal() - castleData->Cost);
    if (CastlePopup* p = castlePopup.Get()) p->Close();
    castle->BuildOrUpgrade();
    // Listeners receive the castle's position in the world's list, which is also the row number.
    EventController::CastleBuilded.Invoke(index);
    Reset();
    if (ResourcesController::Achievement) ResourcesController::Achievement->CheckCompleteCastle();
    if (ResourcesController::DailyQuest) ResourcesController::DailyQuest->CheckCompleteCastle();
}

// Runs for each showing, so a change of world or of the coin balance since the last one is picked
// up.
void CastlePopup::BeforeShow() {
    worldCurrent = CurrentWorldOrDefault();
    for (size_t i = 0; i < castles.size(); ++i)
        if (Castle* c = castles[i].Get()) c->Init(static_cast<int>(i), this, worldCurrent);
}

Prefab CastlePopup::Template() {
    return Prefab("CastlePopup", [](GameObject& root) {
        auto* popup = root.AddComponent<CastlePopup>();
        GameObject* panel = PopupLayout::Frame(root, "art/ui/panel_blue.svg", {1000, 1440});
        popup->SetContainer(panel);
        PopupLayout::Label(panel, "Title", "Button_txtCastle", 72, {700, 110}, {0.5f, 1}, {0, -70});
        // Rows are 300 apart and 290 high, which leaves a gap of 10: row 0 sits at y -300, row 3
        // at -1200.
        for (int r = 0; r < kRows; ++r) {
            Image* bg = PopupLayout::Picture(panel, "Castle" + std::to_string(r), "art/ui/row.svg", {920, 290},
                                             {0.5f, 1}, {0, -300.0f - 300.0f * static_cast<float>(r)});
            bg->preserveAspect = false;
            GameObject* rowObj = &bg->gameObject();
            auto* row = rowObj->AddComponent<Castle>();
            Ref<Castle> rowRef = row;
            for (int s = 0; s < kStars; ++s) {
                // Stars are 52 wide and 56 apart, so 4 units stay free between them: x runs -400,
                // -344, -288, -232.
                const Vec2 at{-400.0f + 56.0f * static_cast<float>(s), 110};
                PopupLayout::Picture(rowObj, "Star" + std::to_string(s), "art/ui/star_off.svg", {52, 52}, {0.5f, 0.5f},
                                     at);
                Image* on = PopupLayout::Picture(rowObj, "StarActive" + std::to_string(s), "art/ui/star_on.svg",
                                                 {52, 52}, {0.5f, 0.5f}, at);
                // Must be added in stage order, since Reset lights starActives[i] for stage i. The
                // grey star at the same spot stays on beneath it.
                row->starActives.emplace_back(&on->gameObject());
            }
            Image* barBg = PopupLayout::Picture(rowObj, "ProgressBar", "art/ui/bar_bg.svg", {230, 34}, {0.5f, 0.5f},
                                                {-70, 110});
            barBg->preserveAspect = false;
            Image* fill = PopupLayout::Picture(&barBg->gameObject(), "Progress", "art/ui/bar_gold.svg", {222, 26});
            fill->preserveAspect = false;
            // Needed for the fillAmount that Reset sets to show as a partly filled bar.
            fill->type = Image::Type::Filled;
            fill->fillMethod = Image::FillMethod::Horizontal;
            row->progress = fill;

            // The two pictures, the arrow and two gaps need 170 + 10 + 90 + 10 + 170 = 450, which
            // fits the width of 520. The children are added in the order From, Arrow, To.
            RectTransform* group = PopupLayout::Rect(rowObj, "Pictures", {520, 180}, {0.5f, 0.5f}, {-180, -30});
            auto* layout = group->gameObject().AddComponent<HorizontalLayoutGroup>();
            layout->spacing = kPictureSpacing;
            layout->childAlignment = TextAnchor::MiddleCenter;
            row->pictures = layout;
            row->from = PopupLayout::Picture(&group->gameObject(), "From", "", kPictureSize);
            Image* arrow = PopupLayout::Picture(&group->gameObject(), "Arrow", "art/ui/btn_next.svg", {90, 90});
            row->arrow = &arrow->gameObject();
            row->to = PopupLayout::Picture(&group->gameObject(), "To", "", kPictureSize);

            RectTransform* right = PopupLayout::Rect(rowObj, "Right", {300, 240}, {0.5f, 0.5f}, {290, 0});
            row->right = &right->gameObject();
            PopupLayout::Picture(&right->gameObject(), "Coin", "art/ui/coin.svg", {64, 64}, {0.5f, 0.5f}, {-80, 60});
            Text* cost = PopupLayout::Label(&right->gameObject(), "Cost", "", 54, {170, 70}, {0.5f, 0.5f}, {40, 60});
            row->cost = cost;
            // Holds a Ref and not the raw pointer, so a press does nothing if the row is gone.
            auto press = [rowRef] {
                if (Castle* c = rowRef.Get()) c->OnClickBuildOrUpgrade();
            };
            // The three buttons share one place; Reset shows at most one of them.
            row->buildButton = PopupLayout::PictureButton(&right->gameObject(), "BuildButton",
                                                          "art/ui/button_green_small.svg", "Button_txtBuild",
                                                          {250, 100}, {0, -50}, press);
            row->upgradeButton = PopupLayout::PictureButton(&right->gameObject(), "UpgradeButton",
                                                            "art/ui/button_blue_small.svg", "Button_txtUpgrade",
                                                            {250, 100}, {0, -50}, press);
            Button* disabled = PopupLayout::PictureButton(&right->gameObject(), "DisableButton",
                                                          "art/ui/button_grey_small.svg", "Button_txtBuild",
                                                          {250, 100}, {0, -50}, nullptr);
            disabled->interactable = false;
            row->disableButton = disabled;
            // Centred on the same point as the right group, so the two must never be visible
            // together; Reset shows one or the other.
            Image* done = PopupLayout::Picture(rowObj, "DoneIcon", "art/ui/done.svg", {150, 150}, {0.5f, 0.5f},
                                               {290, 0});
            row->doneIcon = &done->gameObject();
            popup->castles.emplace_back(row);
        }
        PopupLayout::CloseButton(panel, popup);
    });
}

}  // namespace lf

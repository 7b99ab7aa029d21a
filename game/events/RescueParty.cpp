/*
 * Runs a timed medal event in which skins are claimed at medal targets and one more is won by a
 * high place in a ranking. The main popup ties each row to its skin record on every Reset, and the
 * row works out its bar and buttons from that record and the medal total in Data. A claim wears
 * and unlocks the skin, then refreshes the whole popup. The ranking prize takes another path: the
 * ranking popup passes the player's entry to OnRescueRanking, which opens a separate prize popup
 * once the event is over.
 */
#include "game/events/RescueParty.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "engine/base/Math.h"
#include "engine/base/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Data.h"
#include "game/core/EventController.h"
#include "game/core/Localize.h"
#include "game/core/ResourcesController.h"
#include "game/core/SkinData.h"
#include "game/core/SkinResources.h"
#include "game/core/Util.h"
#include "game/ui/PopupController.h"
#include "game/ui/PopupLayout.h"

namespace lf {

namespace {

// A null reference is skipped, so a row that lacks one widget still updates the others.
void SetShown(const Ref<GameObject>& o, bool on) {
    if (GameObject* g = o.Get()) g->SetActive(on);
}

// The rows in the popup's order, each with the skin role it offers.
constexpr RescuePartyType kRows[] = {RescuePartyType::Princess, RescuePartyType::Hero, RescuePartyType::Hero2,
                                     RescuePartyType::Gold, RescuePartyType::Top100};

}  // namespace

// --- the event ---------------------------------------------------------------------

bool RescueParty::Runs() { return Data::TimeToRescueParty() > Clock::Duration::zero(); }

// Looks through the princess catalogue and then the hero one; the first skin with this role wins.
// Null means that no loaded catalogue offers it, and callers have to handle that.
SkinData* RescueParty::SkinOf(RescuePartyType type) {
    for (auto* catalog : {ResourcesController::Princess.get(), ResourcesController::Hero.get()}) {
        if (!catalog) continue;
        // Must stay a reference: the address returned is that of the catalogue's own record, so an
        // unlock made through it is seen by later lookups. A copy would leave the pointer
        // dangling.
        for (auto& s : catalog->SkinDatas)
            if (s.RescuePartyType == type) return &s;
    }
    return nullptr;
}

// Changes only what is worn; unlocking is up to the caller. The ranking prize is a princess skin
// like the Princess row's, and any other role is treated as a hero skin, which is stored by both
// id and name.
void RescueParty::Wear(const SkinData& skin) {
    if (skin.RescuePartyType == RescuePartyType::Princess || skin.RescuePartyType == RescuePartyType::Top100) {
        Data::SetCurrentSkinPrincess(skin.SkinName);
    } else {
        Data::SetCurrentSkinHeroId(skin.Id);
        Data::SetCurrentSkinHero(skin.SkinName);
    }
}

void RescueParty::OpenLeaderboard() {
    // Remembered before the board opens, so RescuePartyPopup::BeforeShow no longer shows the dot
    // on the ranking button.
    Data::SetClickedTop100Button(true);
    if (PopupController* p = PopupController::Instance())
        p->ShowNamed("LeaderboardRescuePartyPopup", {}, ShowAction::DoNothing);
}

// Decides whether to offer the ranking prize. Nothing is unlocked here: the popup opened at the
// end does that when its button is pressed.
void RescueParty::OnRescueRanking(const LeaderboardUserInfo& own) {
    if (Runs()) return;  // the places are final only when the event is over
    // Place 1 and place kTopPlaces both win; an entry without a valid place stops here.
    if (own.Index < 1 || own.Index > kTopPlaces) return;
    // The entry may come straight from the ranking's own `me`, so its id is compared with the
    // stored one. The empty check keeps two blank ids from counting as a match.
    if (own.PlayerId.empty() || own.PlayerId != Data::PlayerId()) return;
    SkinData* prize = SkinOf(RescuePartyType::Top100);
    // Once the prize is unlocked, opening the ranking again does not offer it a second time.
    if (!prize || prize->IsUnlocked()) return;
    if (PopupController* p = PopupController::Instance())
        p->ShowNamed("RescuePartyReceiveSkinPopup", {}, ShowAction::DoNothing);
}

// --- a reward row ----------------------------------------------------------------------

void RescuePartyItem::Init(const SkinData* skin, RescuePartyPopup* popup) {
    // The row points at the catalogue's record and keeps the popup so that a claim can refresh it.
    data = skin;
    rescuePartyPopup = popup;
    // A row whose skin is in no catalogue is hidden, and it comes back if a later Reset finds one.
    gameObject().SetActive(skin != nullptr);
}

void RescuePartyItem::Reset() {
    // Init has already hidden a row without a skin, so there is nothing to update.
    if (!data) return;
    const int32_t m = Data::TotalGoldMedal();
    const int32_t t = data->NumberMedalTarget;
    const bool unlocked = data->IsUnlocked();
    // No target (the ranking's prize): no bar and no count to show.
    const bool hasTarget = t > 0;
    SetShown(bar, hasTarget);
    if (Image* p = progress.Get()) {
        // An unlocked skin shows a full bar whatever the medal count. The target is tested before
        // the division, so a target of 0 is never divided by. With a target of 120, 30 medals give
        // 0.25, and 150 are held at 1.
        p->fillAmount = unlocked ? 1.0f : hasTarget ? std::clamp(static_cast<float>(m) / static_cast<float>(t), 0.0f, 1.0f) : 0;
    }
    // Once unlocked, the count stays at the target, as in 120/120. Before that the real total
    // shows and may pass it, as in 150/120.
    if (Text* x = text.Get()) x->text = hasTarget ? std::to_string(unlocked ? t : m) + "/" + std::to_string(t) : "";
    // Decided apart from the medals: with a target of 0 the test `m >= t` below would hold and
    // offer a claim. This row shows either the grey button or the done mark.
    if (Type == RescuePartyType::Top100) {
        SetShown(claimActiveButton, false);
        SetShown(claimDisableButton, !unlocked);
        SetShown(iconDone, unlocked);
        return;
    }
    // One of the three is visible at a time: done if unlocked, otherwise the claim button from the
    // exact target upwards, otherwise the grey one. With a target of 120, 119 medals give grey and
    // 120 give claim.
    SetShown(claimActiveButton, !unlocked && m >= t);
    SetShown(claimDisableButton, !unlocked && m < t);
    SetShown(iconDone, unlocked);
}

void RescuePartyItem::OnClickClaim() {
    // Checked again at the press: the row may be stale.
    if (!data || data->IsUnlocked() || Type == RescuePartyType::Top100) return;
    if (Data::TotalGoldMedal() < data->NumberMedalTarget) return;
    RescueParty::Wear(*data);
    // Has to come before the popup's Reset, which reads the unlocked state to replace the button
    // with the done mark. No medals are taken off here, so one total can meet several targets.
    data->SetIsUnlocked(true);
    // Refreshes all the rows and the medal count, not just this row.
    if (RescuePartyPopup* p = rescuePartyPopup.Get()) p->Reset();
    EventController::MedalTotalChanged();
}

// --- the countdown -------------------------------------------------------------------

void RescuePartyCountdown::OnEnable() {
    // Updates the text at once on enabling, as it may be out of date since it was last visible;
    // Countdown then sets the real wait.
    _untilNext = 0;
    Countdown();
}

void RescuePartyCountdown::Update() {
    // Unscaled time keeps the countdown moving when the game's time scale is lowered or set to
    // zero.
    _untilNext -= Time::unscaledDeltaTime();
    if (_untilNext <= 0) Countdown();
}

// Reads the time left from Data on each refresh and does not subtract frame times from it, so
// small errors do not add up. The wait is converted to float seconds to match the frame time that
// Update takes off.
void RescuePartyCountdown::Countdown() {
    const Clock::Duration left = Data::TimeToRescueParty();
    _untilNext = std::chrono::duration<float>(Util::UntilCountdownTicks(left)).count();
    if (Localize* l = textCountdown.Get()) l->SetParameterValue("VALUE", Util::FormatCountdown(left), true);
}

// --- the popup ---------------------------------------------------------------------------

void RescuePartyPopup::BeforeShow() {
    Reset();
    // The dot shows until the ranking has been opened once.
    SetShown(noti, !Data::ClickedTop100Button());
}

void RescuePartyPopup::Reset() {
    for (auto& r : rescuePartyItems)
        if (RescuePartyItem* item = r.Get()) {
            // Init comes first because the row's Reset needs its skin. Looking the skin up again
            // each time also picks up a catalogue that was missing before.
            item->Init(RescueParty::SkinOf(item->Type), this);
            item->Reset();
        }
    if (Localize* m = medals.Get()) m->SetParameterValue("VALUE", std::to_string(Data::TotalGoldMedal()), true);
}

void RescuePartyPopup::ShowLeaderboardRescueParty() {
    RescueParty::OpenLeaderboard();
    // The popup may stay open under the ranking, so the dot is hidden now and not left to the next
    // BeforeShow.
    SetShown(noti, false);
}

Prefab RescuePartyPopup::Template() {
    return Prefab("RescuePartyPopup", [](GameObject& root) {
        auto* popup = root.AddComponent<RescuePartyPopup>();
        GameObject* panel = PopupLayout::Frame(root, "art/ui/panel_purple.svg", {1020, 1640});
        popup->SetContainer(panel);
        PopupLayout::Picture(panel, "Ribbon", "art/ui/ribbon.svg", {860, 170}, {0.5f, 1}, {0, -20});
        PopupLayout::Label(panel, "Title", "RescueParty_txtTitle", 68, {700, 110}, {0.5f, 1}, PopupLayout::RibbonTitlePosition({860, 170}, {0, -20}));
        Text* left = PopupLayout::Label(panel, "Countdown", "RescueParty_txtTimeLeft", 44, {800, 70}, {0.5f, 1},
                                        {0, -200});
        auto* countdown = left->gameObject().AddComponent<RescuePartyCountdown>();
        // The localised label keeps its sentence; the countdown only replaces the VALUE in it.
        countdown->textCountdown = Localize::Of(left);
        PopupLayout::Picture(panel, "MedalIcon", "art/ui/medal.svg", {90, 90}, {0.5f, 1}, {-170, -290});
        Text* medals = PopupLayout::Label(panel, "Medals", "RescueParty_txtMedals", 46, {420, 80}, {0.5f, 1},
                                          {60, -290});
        popup->medals = Localize::Of(medals);

        Ref<RescuePartyPopup> self = popup;
        // Top row position. Rows are 200 high and 210 apart, so the five sit at -420, -630, -840,
        // -1050 and -1260.
        float y = -420;
        for (RescuePartyType type : kRows) {
            const std::string n = std::string("RescuePartyItem") + std::string(ToString(type));
            Image* row = PopupLayout::Picture(panel, n, "art/ui/row.svg", {920, 200}, {0.5f, 1}, {0, y});
            row->preserveAspect = false;
            GameObject* r = &row->gameObject();
            auto* item = r->AddComponent<RescuePartyItem>();
            // Must be set while building: RescuePartyPopup::Reset finds the row's skin by this
            // type.
            item->Type = type;
            PopupLayout::Picture(r, "Icon", type == RescuePartyType::Top100 ? "art/ui/icon_crown.svg"
                                            : type == RescuePartyType::Princess ? "art/ui/icon_heart.svg"
                                                                                : "art/ui/icon_shirt.svg",
                                 {130, 130}, {0, 0.5f}, {100, 0});
            Text* label = PopupLayout::Label(r, "Label", type == RescuePartyType::Top100 ? "RescueParty_txtTop100"
                                                                                         : "RescueParty_txtReward",
                                             38, {440, 60}, {0, 0.5f}, {410, 45});
            (void)label;
            Image* barBack = PopupLayout::Picture(r, "Bar", "art/ui/bar_bg.svg", {440, 44}, {0, 0.5f}, {410, -25});
            barBack->preserveAspect = false;
            Image* fill = PopupLayout::Picture(&barBack->gameObject(), "Fill", "art/ui/bar_pink.svg", {432, 36});
            fill->preserveAspect = false;
            // The filled type is what makes the fillAmount set in Reset cut the bar to length.
            fill->type = Image::Type::Filled;
            item->progress = fill;
            item->bar = &barBack->gameObject();
            // A child of the bar, so a row without a target loses the count together with the bar.
            item->text = PopupLayout::Label(&barBack->gameObject(), "Text", "", 30, {432, 40});
            // The press handler holds a Ref, so it does nothing once the row is gone.
            Ref<RescuePartyItem> it = item;
            Button* claim = PopupLayout::PictureButton(r, "ClaimButton" + std::string(ToString(type)),
                                                       "art/ui/button_green_small.svg", "Button_txtClaim",
                                                       {220, 110}, {0, 0}, [it] {
                                                           if (RescuePartyItem* i = it.Get()) i->OnClickClaim();
                                                       });
            // PictureButton takes no anchor, so the button is moved to the row's right edge
            // afterwards. The grey button and the done mark sit on the same spot, and Reset shows
            // one of the three.
            auto place = [](Button* b) {
                auto* rt = b->GetComponent<RectTransform>();
                rt->anchorMin = rt->anchorMax = {1, 0.5f};
                rt->SetAnchoredPosition({-140, 0});
            };
            place(claim);
            item->claimActiveButton = &claim->gameObject();
            // A picture with a label and no press handler, so it only looks like a button.
            Image* off = PopupLayout::Picture(r, "ClaimDisabled", "art/ui/button_grey_small.svg", {220, 110},
                                              {1, 0.5f}, {-140, 0});
            PopupLayout::Label(&off->gameObject(), "Text", "Button_txtClaim", 40, {200, 90});
            item->claimDisableButton = &off->gameObject();
            item->iconDone = &PopupLayout::Picture(r, "Done", "art/ui/done.svg", {110, 110}, {1, 0.5f}, {-140, 0})
                                  ->gameObject();
            popup->rescuePartyItems.emplace_back(item);
            y -= 210;
        }
        Button* ranking = PopupLayout::PictureButton(panel, "RankingButton", "art/ui/button_blue.svg",
                                                     "RescueParty_txtRanking", {520, 150}, {0, 0}, [self] {
                                                         if (auto* p = self.Get()) p->ShowLeaderboardRescueParty();
                                                     });
        auto* rt = ranking->GetComponent<RectTransform>();
        // Tied to the panel's bottom edge, so the button keeps its distance from there whatever
        // the rows above take up.
        rt->anchorMin = rt->anchorMax = {0.5f, 0};
        rt->SetAnchoredPosition({0, 130});
        // Sits on the top right corner of the ranking button and, as its child, moves with it.
        popup->noti = &PopupLayout::Picture(&ranking->gameObject(), "Noti", "art/ui/badge_dot.svg", {56, 56},
                                            {1, 1}, {-16, -16})
                           ->gameObject();
        PopupLayout::CloseButton(panel, popup);
    });
}

// --- the top-100 prize -------------------------------------------------------------------

void RescuePartyReceiveSkinPopup::OnClickClaim() {
    // The skin is looked up afresh, and the popup closes whether or not it is found. The unlocked
    // state set here is what OnRescueRanking tests before it offers the prize again.
    if (SkinData* prize = RescueParty::SkinOf(RescuePartyType::Top100)) {
        prize->SetIsUnlocked(true);
        RescueParty::Wear(*prize);
    }
    Close();
}

// This layout adds no close button; the claim button is the way out that it provides, and
// OnClickClaim does the closing.
Prefab RescuePartyReceiveSkinPopup::Template() {
    return Prefab("RescuePartyReceiveSkinPopup", [](GameObject& root) {
        auto* popup = root.AddComponent<RescuePartyReceiveSkinPopup>();
        GameObject* panel = PopupLayout::Frame(root, "art/ui/panel_purple.svg", {860, 900});
        popup->SetContainer(panel);
        PopupLayout::Picture(panel, "Ribbon", "art/ui/ribbon.svg", {760, 150}, {0.5f, 1}, {0, -10});
        PopupLayout::Label(panel, "Title", "RescueParty_txtTop100", 60, {640, 110}, {0.5f, 1}, PopupLayout::RibbonTitlePosition({760, 150}, {0, -10}));
        PopupLayout::Picture(panel, "Crown", "art/ui/icon_crown.svg", {260, 260}, {0.5f, 0.5f}, {0, 60});
        Text* body = PopupLayout::Label(panel, "Text", "RescueParty_txtTop100Won", 42, {720, 140}, {0.5f, 0.5f},
                                        {0, -150});
        body->wrap = true;
        Ref<RescuePartyReceiveSkinPopup> self = popup;
        Button* claim = PopupLayout::PictureButton(panel, "ClaimButton", "art/ui/button_green.svg", "Button_txtClaim",
                                                   {440, 150}, {0, 0}, [self] {
                                                       if (auto* p = self.Get()) p->OnClickClaim();
                                                   });
        auto* rt = claim->GetComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = {0.5f, 0};
        rt->SetAnchoredPosition({0, 120});
    });
}

// OnRescueRanking opens the prize popup by name, so its template has to be registered under that
// same string.
void RegisterRescuePartyPopups() {
    PopupController::RegisterTemplate(RescuePartyPopup::Template());
    PopupController::RegisterTemplate(RescuePartyReceiveSkinPopup::Template());
}

}  // namespace lf

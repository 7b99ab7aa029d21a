/*
 * Shows paged ranking boards filled from a ranking source, and a small network notice. Opening a
 * board or switching its tab ends in Reset, which takes a new request number and starts a fetch;
 * OnAnswer drops an outdated answer, copies the board into the static LeaderboardData and passes
 * on to ResetContent, FillData and ResetButton, which read that data. Subclasses pick the board,
 * the rank text and a reaction to the ranking through virtual methods. The rows, own entry and tab
 * flag are static, so the boards share one set, holding what was filled last.
 */
#include "game/events/LeaderboardPopups.h"

#include <memory>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/CountryResources.h"
#include "game/core/Data.h"
#include "game/core/Localize.h"
#include "game/core/ResourcesController.h"
#include "game/events/LeaderboardLoginPopup.h"
#include "game/events/RescueParty.h"
#include "game/ui/PopupController.h"
#include "game/ui/PopupLayout.h"

namespace lf {

namespace {

// Distance from one row's top to the next. Rows are built 8 lower than this, which leaves a gap:
// row 3 runs from -318 to -416 and row 4 starts at -424.
constexpr float kRowHeight = 106;
constexpr float kRowWidth = 900;

// A null reference is skipped, so callers can switch widgets without checking each one.
void SetShown(const Ref<GameObject>& o, bool on) {
    if (GameObject* g = o.Get()) g->SetActive(on);
}

// Searches the country list for an exact code match. Without a list, or with an unknown code, the
// result is empty, and LeaderboardItem::Init then hides the flag.
std::string FlagOf(const std::string& code) {
    if (CountryResources* c = ResourcesController::Country.get())
        for (const CountryData& d : c->CountryDatas)
            if (d.Code == code) return d.Sprite;
    return {};
}
}  // namespace

// The board's `me` wins over the search because it can hold a place that the listed entries do not
// include. The search is skipped for an empty id, so an entry with a blank id is not taken for the
// player's.
LeaderboardUserInfo OwnEntry(const RankingBoard& board, const std::string& playerId) {
    if (board.me) return *board.me;
    if (!playerId.empty())
        for (const LeaderboardUserInfo& e : board.entries)
            if (e.PlayerId == playerId) return e;
    // Not ranked: callers get a default entry and must test its id or place before relying on it.
    return {};
}

// --- rows and tabs -------------------------------------------------------------

void LeaderboardItem::Init(const LeaderboardUserInfo& info) {
    if (Text* t = index.Get()) t->text = std::to_string(info.Index);
    if (Text* t = name.Get()) t->text = info.Name;
    if (Image* f = flag.Get()) {
        f->sprite = info.Sprite;
        // Rows are reused from page to page, so the flag is switched both on and off here;
        // otherwise a row once hidden would stay without its flag.
        f->gameObject().SetActive(!info.Sprite.empty());
    }
    // The offset is set when the layout is built. With the rescue board's offset of 1, a Stat of
    // 25 reads 24.
    if (Text* t = level.Get()) t->text = std::to_string(sat::Sub(info.Stat, statOffset));
    // Ours: the stored id, or the entry the ranking says is the player's.
    const std::string& me = LeaderboardData::UserInfoCurrent.PlayerId;
    // The empty check comes first because either id compared here may itself be empty, and a
    // nameless entry would then be highlighted as the player's.
    const bool own = !info.PlayerId.empty() && (info.PlayerId == Data::PlayerId() || info.PlayerId == me);
    // Exactly one of the five backgrounds is on. The own row wins over the podium colours, and a
    // place below 1 counts as a normal row.
    SetShown(backgroundCurrent, own);
    SetShown(backgroundRank1, !own && info.Index == 1);
    SetShown(backgroundRank2, !own && info.Index == 2);
    SetShown(backgroundRank3, !own && info.Index == 3);
    SetShown(backgroundNormal, !own && (info.Index < 1 || info.Index > 3));
    // Medals follow the place alone, so the player's own row in second place has the own
    // background and the silver medal.
    SetShown(rank1, info.Index == 1);
    SetShown(rank2, info.Index == 2);
    SetShown(rank3, info.Index == 3);
    // The medal replaces the number for the podium.
    if (Text* t = index.Get()) t->gameObject().SetActive(info.Index < 1 || info.Index > 3);
}

// Swaps the picture only; the tab's object stays visible and can still be pressed in either state.
void LeaderboardTab::SetActive(bool active) {
    if (Image* i = image.Get()) i->sprite = active ? spriteActive : spriteDeactive;
}

// --- paging -----------------------------------------------------------------------

void LeaderboardPagedPopup::BeforeShow() {
    // BoardOf and RankTerm of the tabbed board read this flag when the answer arrives, so it has
    // to be right before the fetch starts.
    LeaderboardData::IsWorldTab = true;
    Reset();
}

void LeaderboardPagedPopup::BeforeDismiss() {
    // An answer arriving after the popup went away is not shown.
    ++_request;
}

// Starts a fresh fetch and hides the old rows until it is answered. The number goes up even when
// no source is configured, so an earlier fetch still under way is dropped in that case too.
void LeaderboardPagedPopup::Reset() {
    const int request = ++_request;
    IRankingSource& source = IRankingSource::Current();
    const bool online = source.Configured();
    SetShown(bg1, online);
    SetShown(bg2, !online);
    SetShown(content, false);
    SetShown(loading, online);
    SetShown(previousButton, false);
    SetShown(nextButton, false);
    // No fetch is made here, so OnAnswer will not run for this request and the status has to be
    // set on the spot.
    if (!online) {
        lastStatus = RankingResult::Status::NoSource;
        return;
    }
    RankingQuery query{Data::PlayerId(), LeaderboardProfile::Name(), LeaderboardProfile::Country()};
    // Two guards for a late answer: the Ref covers a popup that no longer exists, and the request
    // number, captured by value, covers one that still exists but has been closed or has asked
    // again.
    Ref<LeaderboardPagedPopup> self = this;
    source.Fetch(query, [self, request](RankingResult result) {
        if (LeaderboardPagedPopup* p = self.Get()) p->OnAnswer(request, std::move(result));
    });
}

// Example: opening the popup makes request 1 and a tab press makes request 2. If answer 1 comes in
// after that, 1 is not 2 and it is dropped, whichever answer arrives first. Closing the popup
// moves the number to 3, so answer 2 is dropped as well.
void LeaderboardPagedPopup::OnAnswer(int request, RankingResult result) {
    if (request != _request) return;  // a newer request (another tab) or a closed popup
    lastStatus = result.status;
    SetShown(loading, false);
    if (!result.ok()) {
        SetShown(bg1, false);
        SetShown(bg2, true);
        return;
    }
    // A reference into `result`, which this method owns by value, so it holds until OnRanking
    // returns. BoardOf must therefore return a part of the document it is given and not a
    // temporary.
    const RankingBoard& board = BoardOf(result.document);
    LeaderboardData::UserInfos = board.entries;
    // The flag pictures are looked up on the copied list, since `board` is const; FillData hands
    // these copies to the rows.
    for (LeaderboardUserInfo& e : LeaderboardData::UserInfos) e.Sprite = FlagOf(e.CountryCode);
    // The own entry is a separate copy, so it needs its own flag lookup. It must be set before
    // ResetContent, which reads the name and rank from it and whose rows compare their ids with
    // it.
    LeaderboardData::UserInfoCurrent = OwnEntry(board, Data::PlayerId());
    LeaderboardData::UserInfoCurrent.Sprite = FlagOf(LeaderboardData::UserInfoCurrent.CountryCode);
    SetShown(content, true);
    ResetContent();
    // Comes last, when the rows and the rank are already up to date, because a subclass may open
    // another popup from here.
    OnRanking(board);
}

void LeaderboardPagedPopup::ResetContent() {
    // Back to the first page, as the page reached in the previous list may lie past the end of
    // this one.
    page = 0;
    const LeaderboardUserInfo& me = LeaderboardData::UserInfoCurrent;
    // A player missing from the ranking has no name there, so the local profile's name is used.
    if (Text* n = name.Get()) n->text = me.Name.empty() ? LeaderboardProfile::Name() : me.Name;
    if (Localize* r = rank.Get()) {
        // The term depends on the tab, so it is set on each answer and not once in the layout. A
        // place below 1 shows as a dash.
        r->SetTerm(RankTerm());
        r->SetParameterValue("VALUE", me.Index > 0 ? std::to_string(me.Index) : "-", true);
    }
    FillData();
}

// Puts one page of the list into the fixed rows. Each row is hidden first and shown again only if
// it has an entry: with 23 entries, page 2 fills rows 0 to 2 with entries 20 to 22 and leaves the
// other seven hidden.
void LeaderboardPagedPopup::FillData() {
    const auto& infos = LeaderboardData::UserInfos;
    for (size_t o = 0; o < leaderboardItems.size(); ++o) {
        LeaderboardItem* item = leaderboardItems[o].Get();
        // The counter still moves on, so a missing row does not shift the entries of the rows
        // after it.
        if (!item) continue;
        item->gameObject().SetActive(false);
        const size_t i = o + static_cast<size_t>(LeaderboardData::kRowsPerPage) * static_cast<size_t>(page);
        if (i < infos.size()) {
            item->Init(infos[i]);
            item->gameObject().SetActive(true);
        }
    }
    ResetButton();
}

// `shown` is the number of entries up to the end of this page. With 20 entries, page 0 gives 10 <
// 20 and offers next; page 1 gives 20 < 20, which is false, so a full last page does not lead to
// an empty one.
void LeaderboardPagedPopup::ResetButton() {
    const size_t shown = static_cast<size_t>(LeaderboardData::kRowsPerPage) * static_cast<size_t>(page + 1);
    SetShown(previousButton, page > 0);
    SetShown(nextButton, shown < LeaderboardData::UserInfos.size());
}

void LeaderboardPagedPopup::OnClickPreviousButton() {
    // The range is checked here as well as by hiding the button, so a call from elsewhere cannot
    // make the page negative.
    if (page <= 0) return;
    --page;
    FillData();
}

void LeaderboardPagedPopup::OnClickNextButton() {
    const size_t shown = static_cast<size_t>(LeaderboardData::kRowsPerPage) * static_cast<size_t>(page + 1);
    // The same limit as in ResetButton; the two must change together. An empty list stops here
    // too, since 10 >= 0.
    if (shown >= LeaderboardData::UserInfos.size()) return;
    ++page;
    FillData();
}

// Builds the widgets and stores them in the popup's references, which the paging methods depend
// on. The component must already be on the root. `top` sets where the online half begins, which
// leaves the caller room above it, and the returned panel lets the caller add more, such as tabs.
GameObject* LeaderboardPagedPopup::BuildLayout(GameObject& root, LeaderboardPagedPopup* popup,
                                               const std::string& titleTerm, float top) {
    GameObject* panel = PopupLayout::Frame(root, "art/ui/panel.svg", {1020, 1700});
    popup->SetContainer(panel);
    PopupLayout::Picture(panel, "Ribbon", "art/ui/ribbon_blue.svg", {860, 170}, {0.5f, 1}, {0, -20});
    PopupLayout::Label(panel, "Title", titleTerm, 68, {700, 110}, {0.5f, 1}, PopupLayout::RibbonTitlePosition({860, 170}, {0, -20}));

    // Online: the rows; offline: the notice.
    RectTransform* online = PopupLayout::Rect(panel, "Online", {960, 1400}, {0.5f, 1}, {0, top});
    // With the pivot on the top edge, `top` is where this half starts and its height extends
    // downwards. The list and its rows are placed the same way.
    online->pivot = {0.5f, 1};
    popup->bg1 = &online->gameObject();
    GameObject* on = &online->gameObject();
    popup->name = PopupLayout::Label(on, "Name", "", 46, {880, 70}, {0.5f, 1}, {0, -40});
    Text* rank = PopupLayout::Label(on, "Rank", "", 40, {880, 60}, {0.5f, 1}, {0, -104});
    popup->rank = Localize::Of(rank);

    // Room for ten rows, 1060 high, so the list ends at -1210, above the buttons at -1275. The 10
    // here has to stay equal to kRowsPerPage.
    RectTransform* list = PopupLayout::Rect(on, "Content", {kRowWidth, kRowHeight * 10}, {0.5f, 1}, {0, -150});
    list->pivot = {0.5f, 1};
    popup->content = &list->gameObject();
    for (int o = 0; o < LeaderboardData::kRowsPerPage; ++o) {
        RectTransform* row = PopupLayout::Rect(&list->gameObject(), "LeaderboardItem" + std::to_string(o),
                                               {kRowWidth, kRowHeight - 8}, {0.5f, 1},
                                               {0, -kRowHeight * static_cast<float>(o)});
        row->pivot = {0.5f, 1};
        GameObject* r = &row->gameObject();
        auto* item = r->AddComponent<LeaderboardItem>();
        // The five backgrounds lie on the same spot at the full row size, and Init picks the one
        // to show. Keeping the aspect is turned off so that the picture fills the row.
        auto back = [&](const char* n, const char* sprite) -> GameObject* {
            Image* b = PopupLayout::Picture(r, n, sprite, {kRowWidth, kRowHeight - 8});
            b->preserveAspect = false;
            return &b->gameObject();
        };
        item->backgroundNormal = back("BackgroundNormal", "art/ui/row.svg");
        item->backgroundCurrent = back("BackgroundCurrent", "art/ui/row_done.svg");
        item->backgroundRank1 = back("BackgroundRank1", "art/ui/row.svg");
        item->backgroundRank2 = back("BackgroundRank2", "art/ui/row.svg");
        item->backgroundRank3 = back("BackgroundRank3", "art/ui/row.svg");
        // The podium backgrounds use the same picture as a normal row; only these tints tell them
        // apart.
        if (Image* i = item->backgroundRank1.Get()->GetComponent<Image>()) i->color = {1.0f, 0.93f, 0.62f, 1};
        if (Image* i = item->backgroundRank2.Get()->GetComponent<Image>()) i->color = {0.88f, 0.9f, 0.95f, 1};
        if (Image* i = item->backgroundRank3.Get()->GetComponent<Image>()) i->color = {0.98f, 0.82f, 0.68f, 1};
        // The medals and the number share one position, which works because Init shows only one of
        // them.
        item->rank1 = &PopupLayout::Picture(r, "Rank1", "art/ui/rank_gold.svg", {84, 84}, {0, 0.5f}, {70, 0})->gameObject();
        item->rank2 = &PopupLayout::Picture(r, "Rank2", "art/ui/rank_silver.svg", {84, 84}, {0, 0.5f}, {70, 0})->gameObject();
        item->rank3 = &PopupLayout::Picture(r, "Rank3", "art/ui/rank_bronze.svg", {84, 84}, {0, 0.5f}, {70, 0})->gameObject();
        item->index = PopupLayout::Label(r, "Index", "", 44, {110, 80}, {0, 0.5f}, {70, 0});
        item->flag = PopupLayout::Picture(r, "Flag", "", {72, 50}, {0, 0.5f}, {175, 0});
        Text* n = PopupLayout::Label(r, "Name", "", 42, {480, 80}, {0, 0.5f}, {460, 0});
        n->alignment = TextAnchor::MiddleLeft;
        item->name = n;
        item->level = PopupLayout::Label(r, "Level", "", 44, {170, 80}, {1, 0.5f}, {-100, 0});
        // Rows stay hidden until FillData has an entry for them.
        r->SetActive(false);
        // The order matters: FillData takes an element's position as its place on the page, so
        // rows are added from top to bottom.
        popup->leaderboardItems.emplace_back(item);
    }
    // The buttons hold a Ref and not the raw pointer, so a press after the popup is gone does
    // nothing.
    Ref<LeaderboardPagedPopup> self = popup;
    Button* prev = PopupLayout::PictureButton(on, "PreviousButton", "art/ui/button_blue_small.svg",
                                              "Button_txtBack", {300, 120}, {-220, -1275}, [self] {
                                                  if (auto* p = self.Get()) p->OnClickPreviousButton();
                                              });
    // PictureButton takes no anchor, so the button is tied to the top centre of the online half
    // here, like the list above it.
    prev->GetComponent<RectTransform>()->anchorMin = prev->GetComponent<RectTransform>()->anchorMax = {0.5f, 1};
    popup->previousButton = &prev->gameObject();
    Button* next = PopupLayout::PictureButton(on, "NextButton", "art/ui/button_green_small.svg",
                                              "Button_txtNext", {300, 120}, {220, -1275}, [self] {
                                                  if (auto* p = self.Get()) p->OnClickNextButton();
                                              });
    next->GetComponent<RectTransform>()->anchorMin = next->GetComponent<RectTransform>()->anchorMax = {0.5f, 1};
    popup->nextButton = &next->gameObject();
    // A child of the online half, so hiding that half on a failed answer takes the loading text
    // with it.
    Text* wait = PopupLayout::Label(on, "Loading", "LeaderBoard_txtConnecting", 52, {800, 90}, {0.5f, 0.5f}, {0, 0});
    popup->loading = &wait->gameObject();

    // The counterpart of the online half. Reset and OnAnswer switch the two in opposite
    // directions, so one of them is visible at a time.
    RectTransform* offline = PopupLayout::Rect(panel, "Offline", {900, 600}, {0.5f, 0.5f}, {0, 0});
    popup->bg2 = &offline->gameObject();
    PopupLayout::Picture(&offline->gameObject(), "Icon", "art/ui/icon_people.svg", {200, 200}, {0.5f, 0.5f}, {0, 150});
    Text* off = PopupLayout::Label(&offline->gameObject(), "Text", "LeaderBoard_txtOffline", 48, {820, 200},
                                   {0.5f, 0.5f}, {0, -80});
    off->wrap = true;
    PopupLayout::CloseButton(panel, popup);
    return panel;
}

// --- the world and country boards -------------------------------------------------

const RankingBoard& LeaderboardPopup::BoardOf(const RankingDocument& d) const {
    // The document carries both boards, and the flag is read when the answer is handled, not when
    // it was requested.
    return LeaderboardData::IsWorldTab ? d.world : d.country;
}

std::string LeaderboardPopup::RankTerm() const {
    // Follows the same flag as BoardOf, so the rank text matches the rows on screen.
    return LeaderboardData::IsWorldTab ? "LeaderBoard_txtWorldRank rank" : "LeaderBoard_txtCountryRank";
}

void LeaderboardPopup::BeforeShow() {
    // The list is static and may still hold another board's rows. The base call comes last because
    // it starts the fetch that refills what is cleared here; it also sets the world flag that the
    // tab pictures below already show.
    LeaderboardData::UserInfos.clear();
    if (auto* t = worldTab.Get()) t->SetActive(true);
    if (auto* t = countryTab.Get()) t->SetActive(false);
    LeaderboardPagedPopup::BeforeShow();
}

void LeaderboardPopup::OnClickWorldTab() {
    // A press on the open tab does nothing, so it causes no new fetch. Otherwise the flag changes
    // before Reset, and the new request number voids the answer meant for the other tab.
    if (LeaderboardData::IsWorldTab) return;
    LeaderboardData::IsWorldTab = true;
    if (auto* t = worldTab.Get()) t->SetActive(true);
    if (auto* t = countryTab.Get()) t->SetActive(false);
    Reset();
}

void LeaderboardPopup::OnClickCountryTab() {
    // The mirror of the world tab. SelectTab comes here for any index other than 0.
    if (!LeaderboardData::IsWorldTab) return;
    LeaderboardData::IsWorldTab = false;
    if (auto* t = worldTab.Get()) t->SetActive(false);
    if (auto* t = countryTab.Get()) t->SetActive(true);
    Reset();
}

Prefab LeaderboardPopup::Template() {
    return Prefab("LeaderboardPopup", [](GameObject& root) {
        auto* popup = root.AddComponent<LeaderboardPopup>();
        // The tabs go on the panel and not into the online half, so they stay visible while the
        // offline notice shows, and a switch asks the source again.
        GameObject* panel = BuildLayout(root, popup, "Button_txtLeaderboard", -280);
        Ref<LeaderboardPopup> self = popup;
        // Makes one tab whose press calls the given member function. The press handler copies
        // `self` and `op`, because it outlives this builder and its locals.
        auto tab = [&](const char* n, const char* term, float x, void (LeaderboardPopup::*op)()) {
            Button* b = PopupLayout::PictureButton(panel, n, "art/ui/tab_off.svg", term, {380, 120}, {x, 0},
                                                   [self, op] {
                                                       if (auto* p = self.Get()) (p->*op)();
                                                   });
            auto* rt = b->GetComponent<RectTransform>();
            rt->anchorMin = rt->anchorMax = {0.5f, 1};
            rt->SetAnchoredPosition({x, -220});
            auto* t = b->gameObject().AddComponent<LeaderboardTab>();
            // The button's own picture, which LeaderboardTab::SetActive swaps.
            t->image = b->GetComponent<Image>();
            return t;
        };
        popup->worldTab = tab("WorldTab", "LeaderBoard_txtWorld", -200, &LeaderboardPopup::OnClickWorldTab);
        popup->countryTab = tab("CountryTab", "LeaderBoard_txtCountry", 200, &LeaderboardPopup::OnClickCountryTab);
    });
}

// --- the rescue-party board -----------------------------------------------------------

const RankingBoard& LeaderboardRescuePartyPopup::BoardOf(const RankingDocument& d) const { return d.rescueParty; }

// The same text as the world tab, but without looking at the tab flag, since this board has a
// single ranking.
std::string LeaderboardRescuePartyPopup::RankTerm() const { return "LeaderBoard_txtWorldRank rank"; }

void LeaderboardRescuePartyPopup::OnRanking(const RankingBoard& board) {
    // Passes on the entry even when the player is not ranked; OnRescueRanking checks the time, the
    // place and the id itself.
    RescueParty::OnRescueRanking(OwnEntry(board, Data::PlayerId()));
}

Prefab LeaderboardRescuePartyPopup::Template() {
    return Prefab("LeaderboardRescuePartyPopup", [](GameObject& root) {
        auto* popup = root.AddComponent<LeaderboardRescuePartyPopup>();
        BuildLayout(root, popup, "RescueParty_txtRanking", -200);
        // Has to follow BuildLayout, which creates the rows. Init reads the offset on each fill,
        // so setting it once is enough.
        for (auto& item : popup->leaderboardItems)
            if (LeaderboardItem* i = item.Get()) i->statOffset = 1;
    });
}

// --- the network notice ------------------------------------------------------------------

void LeaderboardNetwork::BeforeShow() {
    // The type is tested first because std::any_cast throws on an empty value or another type.
    // Anything but a bool of true gives the offline text.
    const bool connecting = data.type() == typeid(bool) && std::any_cast<bool>(data);
    if (Localize* t = text.Get()) t->SetTerm(connecting ? "LeaderBoard_txtConnecting" : "LeaderBoard_txtOffline");
}

Prefab LeaderboardNetwork::Template() {
    return Prefab("LeaderboardNetwork", [](GameObject& root) {
        auto* popup = root.AddComponent<LeaderboardNetwork>();
        GameObject* panel = PopupLayout::Frame(root, "art/ui/panel_blue.svg", {820, 560});
        popup->SetContainer(panel);
        PopupLayout::Picture(panel, "Icon", "art/ui/icon_people.svg", {150, 150}, {0.5f, 1}, {0, -130});
        // The offline text is only the starting value; BeforeShow sets the term again for each
        // showing.
        Text* t = PopupLayout::Label(panel, "Text", "LeaderBoard_txtOffline", 48, {720, 200}, {0.5f, 0.5f}, {0, -40});
        t->wrap = true;
        popup->text = Localize::Of(t);
        PopupLayout::CloseButton(panel, popup);
    });
}

// Popups are opened by name: RescueParty::OpenLeaderboard asks for "LeaderboardRescuePartyPopup",
// so that template name and the string there must stay the same.
void RegisterLeaderboardPopups() {
    PopupController::RegisterTemplate(LeaderboardPopup::Template());
    PopupController::RegisterTemplate(LeaderboardRescuePartyPopup::Template());
    PopupController::RegisterTemplate(LeaderboardNetwork::Template());
}

}  // namespace lf

/*
 * Lets the player enter a name and pick a country, then tries them against the ranking source
 * before opening the leaderboard. Template builds the widgets, AfterInstantiate fills the country
 * list, and a tap on a row goes through its LeaderboardCountryItem to ChangeCurrent. OK stores
 * name and country in Data and starts a fetch; a good answer stores the player id and swaps this
 * popup for the board, a bad one shows the network popup. The counter _request ties each answer to
 * the attempt that asked for it, so answers that come too late are ignored.
 */
#include "game/events/LeaderboardLoginPopup.h"

#include <cstdlib>
#include <random>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/core/CountryResources.h"
#include "game/core/Data.h"
#include "game/core/Localize.h"
#include "game/core/RankingSource.h"
#include "game/core/ResourcesController.h"
#include "game/ui/PopupController.h"
#include "game/ui/PopupLayout.h"

namespace lf {

namespace {

// A ref that resolves to nothing is skipped, so callers need not check whether the widget exists.
void SetShown(const Ref<GameObject>& o, bool on) {
    if (GameObject* g = o.Get()) g->SetActive(on);
}

constexpr float kCountryRow = 96;

// Leading and trailing blanks are not part of a name.
std::string Trimmed(const std::string& s) {
    size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return {};
    size_t b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}

}  // namespace

std::string LeaderboardProfile::Name() { return Data::GetString(kNameKey, ""); }
std::string LeaderboardProfile::Country() { return Data::GetString(kCountryKey, ""); }

std::string LeaderboardProfile::DeviceRegion() {
    // "en_US.UTF-8": the two letters after the underscore.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        // The first variable that is set and not empty decides, even when it names no region: with
        // LC_ALL=C the result is "" and LANG is not looked at.
        const char* v = std::getenv(var);
        if (!v || !*v) continue;
        std::string s(v);
        size_t u = s.find('_');
        // For "en_US.UTF-8" the underscore is at 2 and the region is the two characters from 3.
        // "en_U" is too short and gives "".
        if (u == std::string::npos || u + 3 > s.size()) return {};
        std::string region = s.substr(u + 1, 2);
        for (char& c : region)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        // Rejects regions that are not two letters, such as the "41" cut from "es_419".
        if (region[0] < 'A' || region[0] > 'Z' || region[1] < 'A' || region[1] > 'Z') return {};
        return region;
    }
    return {};
}

std::string LeaderboardProfile::NewPlayerId() {
    // Not the game's seeded random source: two players with the same seed must not share an id.
    std::random_device device;
    std::uniform_int_distribution<int> digit(0, 15);
    std::string id;
    // Sixteen digits of 4 bits each make a 64-bit id.
    for (int i = 0; i < 16; ++i) id += "0123456789abcdef"[digit(device)];
    return id;
}

// The flag and name refs must be set before this call, since only refs that resolve are filled. A
// null country is remembered but leaves the picture and text as they were. The country is not
// owned: the pointer leads into the table held by ResourcesController.
void LeaderboardCountryItem::Init(const CountryData* data, LeaderboardLoginPopup* popup) {
    countryData = data;
    leaderboardLoginPopup = popup;
    if (!data) return;
    if (Image* f = flag.Get()) f->sprite = data->Sprite;
    if (Text* t = countryName.Get()) t->text = data->Name;
}

void LeaderboardCountryItem::OnClick() {
    if (LeaderboardLoginPopup* p = leaderboardLoginPopup.Get()) p->ChangeCurrent(countryData);
}

// Also called from BeforeShow, so a list that could not be built at first, because the country
// table was not there yet, is built on a later show. Once the list has rows the child count check
// ends the call early, which prevents duplicate rows and keeps the country the player has picked.
void LeaderboardLoginPopup::AfterInstantiate() {
    GameObject* list = content.Get();
    CountryResources* countries = ResourcesController::Country.get();
    if (!list || !countries || list->ChildCount() > 0) return;
    float y = 0;
    for (size_t i = 0; i < countries->CountryDatas.size(); ++i) {
        // Rows keep this address, so CountryDatas must not grow or be replaced while the popup
        // lives.
        const CountryData* c = &countries->CountryDatas[i];
        Button* row = PopupLayout::PictureButton(list, "Country" + c->Code, "art/ui/row.svg", "", {640, kCountryRow - 6},
                                                 {0, 0}, [] {});
        auto* rt = row->GetComponent<RectTransform>();
        // Anchor and pivot at the top centre make y the row's top edge: rows start at 0, -96, -192
        // and so on, each 90 high with a gap of 6.
        rt->anchorMin = rt->anchorMax = {0.5f, 1};
        rt->pivot = {0.5f, 1};
        rt->SetAnchoredPosition({0, y});
        auto* item = row->gameObject().AddComponent<LeaderboardCountryItem>();
        item->flag = PopupLayout::Picture(&row->gameObject(), "Flag", "", {72, 50}, {0, 0.5f}, {70, 0});
        Text* n = PopupLayout::Label(&row->gameObject(), "Name", "", 38, {480, 70}, {0, 0.5f}, {370, 0});
        n->alignment = TextAnchor::MiddleLeft;
        item->countryName = n;
        item->Init(c, this);
        Ref<LeaderboardCountryItem> ref = item;
        // The item exists only after the button, so the button was made with an empty handler,
        // which is replaced here by one that reaches the item through a ref.
        row->onClick.RemoveAllListeners();
        row->onClick.AddListener([ref] {
            if (auto* it = ref.Get()) it->OnClick();
        });
        y -= kCountryRow;
    }
    // After the loop -y is the height of all rows, for example 288 for three, which gives the
    // scroll area its full length.
    if (auto* rt = list->GetComponent<RectTransform>()) rt->SetSize({rt->size().x, -y});
    // The device's region, else the United States.
    const std::string region = LeaderboardProfile::DeviceRegion();
    // When neither the region nor US is in the table, current stays null, ChangeCurrent does
    // nothing, and OK falls back to the code "US".
    const CountryData* current = nullptr;
    for (const CountryData& c : countries->CountryDatas)
        if (c.Code == region) current = &c;
    if (!current)
        for (const CountryData& c : countries->CountryDatas)
            if (c.Code == "US") current = &c;
    ChangeCurrent(current);
}

void LeaderboardLoginPopup::BeforeShow() {
    AfterInstantiate();
    // Every show starts with the list closed and no request pending on screen, whatever state the
    // popup was left in.
    countryBoxStatus = false;
    SetShown(countryBox, false);
    SetShown(btnDisable, false);
    SetShown(connecting, false);
    if (Localize* w = textWarning.Get()) w->gameObject().SetActive(false);
    // The stored name fills only an empty field, so text already typed is not overwritten.
    if (InputField* in = inputName.Get())
        if (in->text().empty()) in->SetText(LeaderboardProfile::Name());
}

// Raising the counter cancels a running request in effect: one sent as number 1 finds 2 on its
// return and stops, so no id is stored and no popup opens after the player has left.
void LeaderboardLoginPopup::BeforeDismiss() { ++_request; }

void LeaderboardLoginPopup::ToggleCountryBox() {
    countryBoxStatus = !countryBoxStatus;
    SetShown(countryBox, countryBoxStatus);
}

// Used both for the first choice and for taps in the list. It refreshes the row that shows the
// current country and closes the list, clearing countryBoxStatus as well so that the next toggle
// opens it again.
void LeaderboardLoginPopup::ChangeCurrent(const CountryData* country) {
    if (!country) return;
    countryCurrent = country;
    if (LeaderboardCountryItem* c = countryItemCurrent.Get()) c->Init(country, this);
    countryBoxStatus = false;
    SetShown(countryBox, false);
}

void LeaderboardLoginPopup::OnClickOKButton() {
    // A missing field or a name of blanks alone counts as empty: the warning appears and nothing
    // is stored or sent.
    const std::string name = inputName.Get() ? Trimmed(inputName.Get()->text()) : std::string();
    if (name.empty()) {
        if (Localize* w = textWarning.Get()) {
            w->SetTerm("LeaderBoardLogin_txtNameEmpty");
            w->gameObject().SetActive(true);
        }
        SetShown(btnDisable, false);
        SetShown(connecting, false);
        return;
    }
    if (Localize* w = textWarning.Get()) w->gameObject().SetActive(false);
    // The waiting state is shown before Fetch is called, so an answer given during the call itself
    // would still find it on and turn it off.
    SetShown(btnDisable, true);
    SetShown(connecting, true);
    const std::string country = countryCurrent ? countryCurrent->Code : "US";
    // Name and country are kept even if the request fails, so the name is there to fill the field
    // on a later show.
    Data::SetString(LeaderboardProfile::kNameKey, name);
    Data::SetString(LeaderboardProfile::kCountryKey, country);
    // A stored id is used again. A new one lives only in this attempt until the answer is good, so
    // a retry after a failure is sent with a different id.
    const std::string id = Data::PlayerId().empty() ? LeaderboardProfile::NewPlayerId() : Data::PlayerId();
    const int request = ++_request;
    Ref<LeaderboardLoginPopup> self = this;
    // The source's own time-outs end the wait: an answer always comes.
    IRankingSource::Current().Fetch({id, name, country}, [self, request, id](RankingResult result) {
        LeaderboardLoginPopup* p = self.Get();
        // The popup may be gone by now, or a newer request or a dismissal may have raised the
        // counter. The check comes before any widget is touched, because the waiting state may
        // belong to a newer request.
        if (!p || request != p->_request) return;
        SetShown(p->btnDisable, false);
        SetShown(p->connecting, false);
        PopupController* pc = PopupController::Instance();
        if (!result.ok()) {
            // The popup stays open with OK usable again, so the player can retry.
            if (pc) pc->ShowNamed("LeaderboardNetwork", false, ShowAction::DoNothing);
            return;
        }
        // Known to the ranking now: the id is the player's.
        Data::SetPlayerId(id);
        p->Close();
        if (pc) pc->ShowNamed("LeaderboardPopup", {}, ShowAction::DoNothing);
    });
}

Prefab LeaderboardLoginPopup::Template() {
    // The builder captures nothing, so each instance gets its own widgets and refs.
    return Prefab("LeaderboardLoginPopup", [](GameObject& root) {
        auto* popup = root.AddComponent<LeaderboardLoginPopup>();
        GameObject* panel = PopupLayout::Frame(root, "art/ui/panel_blue.svg", {900, 1240});
        popup->SetContainer(panel);
        // The click handlers hold this ref instead of a raw pointer and do nothing once the popup
        // is gone.
        Ref<LeaderboardLoginPopup> self = popup;
        PopupLayout::Picture(panel, "Ribbon", "art/ui/ribbon_blue.svg", {800, 160}, {0.5f, 1}, {0, -10});
        PopupLayout::Label(panel, "Title", "Button_txtLeaderboard", 64, {640, 110}, {0.5f, 1}, PopupLayout::RibbonTitlePosition({800, 160}, {0, -10}));
        PopupLayout::Label(panel, "NameLabel", "LeaderBoardLogin_txtName", 42, {700, 70}, {0.5f, 1}, {0, -220});
        Image* bar = PopupLayout::Picture(panel, "InputName", "art/ui/bar_bg.svg", {700, 120}, {0.5f, 1}, {0, -320});
        bar->preserveAspect = false;
        bar->raycastTarget = true;
        auto* field = bar->gameObject().AddComponent<InputField>();
        field->characterLimit = static_cast<int>(kMaxNameCharacters);
        field->textComponent = PopupLayout::Label(&bar->gameObject(), "Text", "", 52, {640, 100});
        popup->inputName = field;
        Text* warning = PopupLayout::Label(panel, "Warning", "LeaderBoardLogin_txtNameEmpty", 38, {700, 60},
                                           {0.5f, 1}, {0, -420});
        warning->color = {1.0f, 0.45f, 0.4f, 1};
        // Label attaches a Localize to the text; OnClickOKButton sets its term when it shows the
        // warning.
        popup->textWarning = warning->GetComponent<Localize>();
        warning->gameObject().SetActive(false);

        PopupLayout::Label(panel, "CountryLabel", "LeaderBoardLogin_txtCountry", 42, {700, 70}, {0.5f, 1}, {0, -500});
        Button* current = PopupLayout::PictureButton(panel, "CountryCurrent", "art/ui/row.svg", "", {700, 110}, {0, 0},
                                                     [self] {
                                                         if (auto* p = self.Get()) p->ToggleCountryBox();
                                                     });
        auto* crt = current->GetComponent<RectTransform>();
        // The button helper is given no anchor, so it is set here, before the position that is
        // measured from it.
        crt->anchorMin = crt->anchorMax = {0.5f, 1};
        crt->SetAnchoredPosition({0, -600});
        // This row reuses the item class only to show a flag and a name; its click toggles the
        // list and does not call the item's OnClick.
        auto* currentItem = current->gameObject().AddComponent<LeaderboardCountryItem>();
        currentItem->flag = PopupLayout::Picture(&current->gameObject(), "Flag", "", {80, 56}, {0, 0.5f}, {80, 0});
        Text* cn = PopupLayout::Label(&current->gameObject(), "Name", "", 42, {500, 80}, {0, 0.5f}, {400, 0});
        cn->alignment = TextAnchor::MiddleLeft;
        currentItem->countryName = cn;
        popup->countryItemCurrent = currentItem;

        Button* ok = PopupLayout::PictureButton(panel, "OKButton", "art/ui/button_green.svg", "Button_txtOK",
                                                {420, 150}, {0, 0}, [self] {
                                                    if (auto* p = self.Get()) p->OnClickOKButton();
                                                });
        auto* ort = ok->GetComponent<RectTransform>();
        ort->anchorMin = ort->anchorMax = {0.5f, 0};
        ort->SetAnchoredPosition({0, 130});
        // Over the OK button while a request runs: it cannot be pressed twice.
        Image* off = PopupLayout::Picture(panel, "OKDisabled", "art/ui/button_grey.svg", {420, 150}, {0.5f, 0},
                                          {0, 130});
        off->raycastTarget = true;
        PopupLayout::Label(&off->gameObject(), "Text", "Button_txtOK", 56, {380, 120});
        popup->btnDisable = &off->gameObject();
        Text* wait = PopupLayout::Label(panel, "Connecting", "LeaderBoard_txtConnecting", 40, {700, 60}, {0.5f, 0},
                                        {0, 250});
        popup->connecting = &wait->gameObject();

        // The drop-down list, over the rest, below the current country.
        RectTransform* box = PopupLayout::Rect(panel, "CountryBox", {700, 560}, {0.5f, 1}, {0, -940});
        auto* backdrop = box->gameObject().AddComponent<Image>();
        backdrop->color = {0.1f, 0.12f, 0.25f, 0.96f};
        backdrop->raycastTarget = true;
        // Clips rows that scroll beyond the box, as the full list can be far taller than its 560
        // units.
        box->gameObject().AddComponent<RectMask>();
        RectTransform* list = PopupLayout::Rect(&box->gameObject(), "Content", {680, 560}, {0.5f, 1}, {0, 0});
        // With the pivot at the top, the list grows downwards when AfterInstantiate sets its real
        // height, and the first row stays at the top.
        list->pivot = {0.5f, 1};
        auto* sr = box->gameObject().AddComponent<ScrollRect>();
        sr->content = list;
        sr->horizontal = false;
        popup->content = &list->gameObject();
        popup->countryBox = &box->gameObject();
        PopupLayout::CloseButton(panel, popup);
    });
}

void RegisterLeaderboardLoginPopup() { PopupController::RegisterTemplate(LeaderboardLoginPopup::Template()); }

}  // namespace lf

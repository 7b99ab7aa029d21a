/*
 * Builds and runs the skin screen, one template serving both the hero and the princess. Once
 * created, the popup cuts the catalog into rows of cells, and each time it is shown it redraws
 * them from the stored data. A cell keeps a pointer to its catalog record, and coins, ownership,
 * ad counts and the worn skin are read from and written to Data. Buying a skin and finishing its
 * videos both end in Done, which wears the skin, marks it owned and redraws the popup. Tapping a
 * locked cell changes the preview and nothing that is stored.
 */
#include "game/home/SkinPopup.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/ads/RewardedAd.h"
#include "engine/anim/SkeletonComponent.h"
#include "engine/app/MainThread.h"
#include "engine/base/Log.h"
#include "engine/render/NumberFormat.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsController.h"
#include "game/core/Data.h"
#include "game/core/EventController.h"
#include "game/core/Localize.h"
#include "game/core/ResourcesController.h"
#include "game/core/SkinResources.h"
#include "game/core/SubjectSkinChange.h"
#include "game/core/Util.h"
#include "game/home/CurrentSkin.h"
#include "game/home/HomeSceneBuilder.h"
#include "game/ui/ButtonCustom.h"
#include "game/ui/PopupController.h"
#include "game/ui/PopupLayout.h"

namespace lf {

namespace {

constexpr const char* kHeroSkeleton = "skeletons/Hero.json";
constexpr const char* kPrincessSkeleton = "skeletons/Princess.json";
constexpr Vec2 kCellSize{320, 420};
constexpr Vec2 kControlSize{280, 96};
// The dock picture is 16 larger than the cell, so 436 high, and still fits in the row.
constexpr float kRowHeight = 440;
constexpr float kCoinCountSeconds = 0.6f;

void ShowPopupNamed(const char* name, std::any data, ShowAction action) {
    if (PopupController* p = PopupController::Instance())
        p->ShowNamed(name, std::move(data), action);
    else
        Log::Warning("Cannot find that popup!");
}

void SetActive(const Ref<GameObject>& o, bool on) {
    if (GameObject* g = o.Get()) g->SetActive(on);
}

void SetActive(const Ref<Button>& b, bool on) {
    if (Button* x = b.Get()) x->gameObject().SetActive(on);
}

void SetText(const Ref<Text>& t, const std::string& s) {
    if (Text* x = t.Get()) x->text = s;
}

// The ads button's count, "Watch Ads 1/3" in the player's language; the English
// words where no term tables are loaded (never the bare term name).
void SetAdsCount(const Ref<Text>& t, int watched, int target) {
    const std::string count = std::to_string(watched) + "/" + std::to_string(target);
    constexpr const char* kTerm = "SkinItem_txtWatchAds";
    if (!Localization::HasTerm(kTerm)) {
        SetText(t, "Watch Ads " + count);
        return;
    }
    if (Localize* loc = Localize::Of(t.Get())) {
        loc->SetParameterValue("VALUE", count, false);
        loc->SetTerm(kTerm);
    }
}

// A character figure on a UI rectangle: feet at the rectangle's pivot, idling,
// animating on the unscaled clock like the popup around it. With `head`, a
// second figure over it carries the skin's head piece and follows the
// character's skin records through the subject on the figure's object.
SkeletonGraphic* Figure(GameObject* parent, const std::string& name, EUnitType kind, const std::string& skin,
                        Vec2 anchor, Vec2 position, float scale) {
    // The rectangle grows with the figure's scale: a cell's 122 gives about 268 by 317, the hero
    // stage's 225 gives 495 by 585.
    RectTransform* rt = PopupLayout::Rect(parent, name, {scale * 2.2f, scale * 2.6f}, anchor, position);
    rt->pivot = {0.5f, 0};
    GameObject* o = &rt->gameObject();
    auto* skel = o->AddComponent<SkeletonGraphic>();
    skel->skeletonDataFile = kind == EUnitType::Princess ? kPrincessSkeleton : kHeroSkeleton;
    skel->initialSkinName = skin;
    // The idle is picked from the skin given at creation. The head below copies this choice, so
    // both figures play the same animation.
    skel->startingAnimation = kind == EUnitType::Princess || skin == "Hero21" ? "Idle2" : "Idle";
    skel->startingLoop = true;
    skel->unitsPerSkeletonUnit = scale;
    skel->unscaledTime = true;
    o->AddComponent<SubjectSkinChange>();
    if (kind == EUnitType::Hero) {
        RectTransform* hr = PopupLayout::Rect(o, "Head", rt->sizeDelta, {0.5f, 0}, {0, 0});
        hr->pivot = {0.5f, 0};
        auto* head = hr->gameObject().AddComponent<SkeletonGraphic>();
        head->skeletonDataFile = kHeroSkeleton;
        head->startingAnimation = skel->startingAnimation;
        head->startingLoop = true;
        head->unitsPerSkeletonUnit = scale;
        head->unscaledTime = true;
        // The head starts hidden and is handed to FeatureHeadSkin. A princess gets neither the
        // head object nor that component.
        hr->gameObject().SetActive(false);
        o->AddComponent<FeatureHeadSkin>()->skeleton = head;
    }
    return skel;
}

// A control of a cell: a small picture button with an icon and a caption (a
// term, or a text the cell fills in).
Button* Control(GameObject* cell, const std::string& name, const std::string& sprite, const std::string& icon,
                const std::string& term, Text** caption, std::function<void()> onClick) {
    // The button is made at the centre, then moved to the cell's bottom edge. Centred 62 up and 96
    // high, it covers 14 to 110, which keeps it below the figure's feet at 124. All of a cell's
    // controls share this spot, so Reset has to hide them before it shows one.
    Button* b = PopupLayout::PictureButton(cell, name, sprite, "", kControlSize, {0, 0}, std::move(onClick));
    auto* rt = b->GetComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0.5f, 0};
    rt->SetAnchoredPosition({0, 62});
    GameObject* o = &b->gameObject();
    // Without an icon the caption is centred and 250 wide. With one it is 180 wide and moved 36 to
    // the right, so it runs from 86 to 266 of the 280, clear of the icon, which covers 16 to 80.
    float textX = 0, textW = kControlSize.x - 30;
    if (!icon.empty()) {
        PopupLayout::Picture(o, "Icon", icon, {64, 64}, {0, 0.5f}, {48, 4});
        textX = 36;
        textW = kControlSize.x - 100;
    }
    Text* t = PopupLayout::Label(o, "Label", term, 38, {textW, 70}, {0.5f, 0.5f}, {textX, 4});
    // Callers whose caption is a fixed term pass null; the others keep the label to write a price
    // or a count into it.
    if (caption) *caption = t;
    return b;
}

// Turns a member function of the cell into a click callback. The cell is held through a Ref and
// looked up at the click, so a callback that outlives its cell does nothing.
template <class F>
std::function<void()> On(SkinItem* item, F op) {
    return [ref = Ref<SkinItem>(item), op] {
        if (SkinItem* i = ref.Get()) (i->*op)();
    };
}

// The cell template: background (the tap target), dock, character, name,
// the unlock controls, the in-use mark and the hidden effect.
Prefab SkinItemTemplate() {
    return Prefab("SkinItem", [](GameObject& root) {
        auto* rt = root.AddComponent<RectTransform>();
        rt->sizeDelta = kCellSize;
        auto* bg = root.AddComponent<Image>();
        bg->sprite = "art/ui/card.svg";
        auto* item = root.AddComponent<SkinItem>();
        auto* tap = root.AddComponent<ButtonCustom>();
        tap->onClick.AddListener(On(item, &SkinItem::OnClick));

        // The dock is the first child and the effect the second. Init relies on this when it moves
        // the figure to sibling index 2, so a picture added before or between them would change
        // what the figure covers.
        Image* dock = PopupLayout::Picture(&root, "dockActive", "art/ui/dock_active.svg", kCellSize + Vec2{16, 16});
        dock->preserveAspect = false;
        item->dockActive = &dock->gameObject();
        item->fx = &PopupLayout::Picture(&root, "fx", "art/fx/smoke.svg", {200, 200})->gameObject();

        Text* name = PopupLayout::Label(&root, "Name", "", 38, {290, 60}, {0.5f, 1}, {0, -40});
        item->skinName = name;

        // A null op gives an empty callback, for the buttons that only show a state. The two
        // branches need the same type, hence the explicit std::function.
        auto button = [&](const char* n, const char* sprite, const char* icon, const char* term, Text** caption,
                          void (SkinItem::*op)()) {
            return Control(&root, n, sprite, icon, term, caption, op ? On(item, op) : std::function<void()>{});
        };
        // Control fills these three through its caption parameter, so they can be passed on to the
        // cell only after the buttons have been made.
        Text* cost = nullptr;
        Text* costDisable = nullptr;
        Text* ads = nullptr;
        item->buttonBuy = button("buttonBuy", "art/ui/button_green_small.svg", "art/ui/coin.svg", "", &cost,
                                 &SkinItem::OnClickButtonBuy);
        item->buttonDisableBuy =
            button("buttonDisableBuy", "art/ui/button_grey_small.svg", "art/ui/coin.svg", "", &costDisable, nullptr);
        item->buttonDisableBuy->interactable = false;
        costDisable->color = PopupLayout::kPriceShort;  // shown while the player cannot pay
        item->buttonAds = button("buttonAds", "art/ui/button_purple_small.svg", "art/ui/icon_video.svg", "", &ads,
                                 &SkinItem::OnClickButtonAds);
        ads->fontSize = 30;
        item->buttonDailyReward = button("buttonDailyReward", "art/ui/button_yellow_small.svg",
                                         "art/ui/icon_calendar.svg", "SkinItem_txtDailyReward", nullptr,
                                         &SkinItem::OnClickButtonDailyReward);
        // The social group gives this skin; its button has no action on this screen.
        item->buttonFacebook = button("buttonFacebook", "art/ui/button_blue_small.svg", "art/ui/icon_people.svg",
                                      "SkinItem_txtFacebook", nullptr, nullptr);
        item->buttonAchievement = button("buttonAchievement", "art/ui/button_orange_small.svg",
                                         "art/ui/icon_trophy.svg", "SkinItem_txtAchievement", nullptr,
                                         &SkinItem::OnClickButtonAchievement);
        item->buttonGiftcode = button("buttonGiftcode", "art/ui/button_red_small.svg", "art/ui/icon_gift.svg",
                                      "SkinItem_txtGiftcode", nullptr, &SkinItem::OnClickButtonGiftcode);
        item->buttonRescueParty = button("buttonRescueParty", "art/ui/button_orange_small.svg",
                                         "art/ui/icon_medal.svg", "SkinItem_txtRescueParty", nullptr,
                                         &SkinItem::OnClickButtonRescurParty);
        item->buttonTG = button("buttonTG", "art/ui/button_yellow_small.svg", "art/ui/icon_candy.svg", "", nullptr,
                                &SkinItem::OnClickButtonTG);
        item->buttonTGLuckySpin = button("buttonTGLuckySpin", "art/ui/button_yellow_small.svg",
                                         "art/ui/icon_wheel.svg", "", nullptr, &SkinItem::OnClickButtonTG);
        item->cost = cost;
        item->costDisable = costDisable;
        item->adcounter = ads;

        // Event skins have no button; the plate says where they come from.
        Image* route = PopupLayout::Picture(&root, "eventRoute", "art/ui/ribbon_grey.svg", kControlSize, {0.5f, 0},
                                            {0, 62});
        route->preserveAspect = false;
        PopupLayout::Label(&route->gameObject(), "Label", "SkinItem_txtEventReward", 36, {250, 70});
        item->eventRoute = &route->gameObject();

        // The worn mark: a plate like the buttons', its round tick beside the caption
        // (the tick stretched to the plate's shape would sit behind the words).
        Image* used = PopupLayout::Picture(&root, "usedLabel", "art/ui/button_green_small.svg", kControlSize,
                                           {0.5f, 0}, {0, 62});
        used->preserveAspect = false;
        PopupLayout::Picture(&used->gameObject(), "Icon", "art/ui/used_label.svg", {64, 64}, {0, 0.5f}, {48, 4});
        PopupLayout::Label(&used->gameObject(), "Label", "SkinItem_txtUsed", 40, {kControlSize.x - 100, 70},
                           {0.5f, 0.5f}, {36, 4});
        item->usedLabel = &used->gameObject();
    });
}

Prefab SkinRowTemplate() {
    return Prefab("SkinRow", [](GameObject& root) {
        auto* rt = root.AddComponent<RectTransform>();
        rt->sizeDelta = {1000, kRowHeight};
        auto* le = root.AddComponent<LayoutElement>();
        // The list around the rows takes their height from this element. The cells inside are
        // placed by hand, so they add nothing to a layout by themselves.
        le->preferredHeight = kRowHeight;
        le->minHeight = kRowHeight;
        auto* row = root.AddComponent<SkinRow>();
        // The row is its own container: the cells become direct children of the root, and Init
        // clears the root before it fills it.
        row->content = &root;
        row->skinItem = SkinItemTemplate();
    });
}

// Counts the popup's coin label from the shown total to the stored one.
class SkinCoinCounter : public Component {
public:
    Ref<Text> label;
    void Snap() {
        _shown = static_cast<float>(Data::CoinTotal());
        Write(_shown);
    }

protected:
    void Start() override {
        // The first value is set without counting, so opening the screen does not run the label up
        // from zero. Later changes arrive through the connection.
        Snap();
        Ref<SkinCoinCounter> self = this;
        _changed = EventController::Connect(EventController::CoinTotalChanged, [self] {
            if (SkinCoinCounter* c = self.Get()) c->Count();
        });
    }
    // Assigning an empty connection lets go of the stored one, so the counter stops listening when
    // it is destroyed.
    void OnDestroy() override { _changed = EventConnection(); }

private:
    void Count() {
        // A count still running is stopped first, or two tweens would write to the same label. The
        // new one starts from what is on display: if a count from 1000 to 500 has reached 800 when
        // the total drops to 200, it goes on from 800 to 200.
        Tween::Kill(&gameObject());
        Ref<SkinCoinCounter> self = this;
        Tween::Value(_shown, static_cast<float>(Data::CoinTotal()), kCoinCountSeconds, [self](float v) {
            if (SkinCoinCounter* c = self.Get()) c->Write(v);
        }, Handle()).SetUnscaled();
    }
    void Write(float v) {
        // Each step is remembered, which is what lets an interrupted count carry on from the
        // visible number.
        _shown = v;
        if (Text* t = label.Get()) t->text = NumberFormat::Format(static_cast<int64_t>(std::lround(v)));
    }
    float _shown = 0;
    EventConnection _changed;
};

}  // namespace

// --- screen -------------------------------------------------------------------

void SkinPopup::AfterInstantiate() {
    // The template must have set eUnitType by now, as it decides which catalog the rows are built
    // from.
    skinResources = eUnitType == EUnitType::Princess ? ResourcesController::Princess : ResourcesController::Hero;
    Ref<SkinPopup> self = this;
    _reseted = EventController::Connect(EventController::SkinPopupReseted, [self] {
        if (SkinPopup* p = self.Get()) p->Reset();
    });
    // The subject sits on the preview figure made by the template. It is looked up only if none
    // has been assigned.
    if (!m_subjectSkinChange)
        if (SkeletonGraphic* c = character.Get()) m_subjectSkinChange = c->GetComponent<SubjectSkinChange>();
    // Has to come after the catalog is chosen, because BuildRows gives up when there is none.
    BuildRows();
}

void SkinPopup::BuildRows() {
    GameObject* box = content.Get();
    if (!box) return;
    Util::Clear(*box);
    // The row objects were just cleared from the container, so the references to them go as well.
    skinRows.clear();
    if (!skinResources) {
        Log::Warning("SkinPopup: no skin catalog loaded; the screen stays empty");
        return;
    }
    // Rows take the index by reference and move it past the skins they used. With 7 skins and a
    // maxItem of 3 it goes 0, 3, 6, 7, which makes three rows, the last with one cell.
    int index = 0;
    const int count = static_cast<int>(skinResources->SkinDatas.size());
    while (index < count) {
        GameObject* o = skinRow.Instantiate(box);
        auto* row = o->GetComponent<SkinRow>();
        if (!row) break;
        const int before = index;
        row->Init(*skinResources, index, this);
        skinRows.emplace_back(row);
        if (index == before) break;  // a row that takes nothing would loop for ever
    }
}

void SkinPopup::BeforeShow() { Reset(); }

// Brings the preview and each cell in line with the stored state. It runs before each showing, on
// the SkinPopupReseted event and after a skin has been gained, so it must not depend on what was
// drawn before.
void SkinPopup::Reset() {
    const std::string current = eUnitType == EUnitType::Princess ? Data::CurrentSkinPrincess() : Data::CurrentSkinHero();
    SkinItem* worn = nullptr;
    // The first match wins. While no hero id is stored, several records with the same skin name
    // can all count as current.
    for (SkinItem* i : Items())
        if (!worn && i->IsCurrent()) worn = i;
    if (worn && worn->skinData) {
        ChangeCharacterSkin(*worn->skinData);
    } else if (SkeletonGraphic* c = character.Get()) {
        // The worn skin has no cell here, or there is no catalog. The preview still wears the
        // stored skin, but has no display name to show.
        Util::ChangeSkin(c, current, eUnitType);
        SetText(characterName, "");
    }
    for (auto& r : skinRows)
        if (SkinRow* row = r.Get()) row->Reset();
}

// Changes only the preview: the subject passes the record on to its listeners, such as the head
// piece, the figure changes skin and the name follows. Nothing is stored, so a locked skin can be
// tried on.
void SkinPopup::ChangeCharacterSkin(const SkinData& skinData) {
    if (SubjectSkinChange* s = m_subjectSkinChange.Get()) s->Next(skinData);
    if (SkeletonGraphic* c = character.Get()) Util::ChangeSkin(c, skinData.SkinName, eUnitType);
    SetText(characterName, skinData.Name);
}

// Clears the mark on all cells, so a caller that wants one marked must set it afterwards, as
// OnClick does.
void SkinPopup::ResetDock() {
    for (auto& r : skinRows)
        if (SkinRow* row = r.Get()) row->ResetDock();
}

void SkinPopup::ResetUsedLabel() {
    for (auto& r : skinRows)
        if (SkinRow* row = r.Get()) row->ResetUsedLabel();
}

void SkinPopup::ResetFx() {
    for (auto& r : skinRows)
        if (SkinRow* row = r.Get()) row->ResetFx();
}

// Index 1 opens the princess screen and another index closes this popup. The current tab is
// ignored, so tapping it again does not close the screen.
void SkinPopup::SelectTab(int index) {
    if (index == CurrentTab()) return;
    if (index == 1) ShowPrincessPopup();
    else Close();
}

void SkinPopup::ShowPrincessPopup() {
    if (PopupController* p = PopupController::Instance()) p->Show<SkinPrincessPopup>({}, ShowAction::DoNothing);
}

// Lists the living cells in catalog order. The pointers are plain, so use them at once and do not
// keep them across a rebuild.
std::vector<SkinItem*> SkinPopup::Items() const {
    std::vector<SkinItem*> out;
    for (auto& r : skinRows)
        if (SkinRow* row = r.Get())
            for (auto& i : row->skinItems)
                if (SkinItem* item = i.Get()) out.push_back(item);
    return out;
}

// --- row ----------------------------------------------------------------------

void SkinRow::Init(SkinResources& skinResources, int& index, SkinPopup* skinPopup) {
    GameObject* box = content.Get();
    if (!box) return;
    Util::Clear(*box);
    skinItems.clear();
    const int count = static_cast<int>(skinResources.SkinDatas.size());
    // Stops at a full row or at the end of the catalog. The index is the caller's own variable and
    // is left at the first skin without a cell, where the next row begins.
    for (int n = 0; n < maxItem && index < count; ++n, ++index) {
        // Must stay a reference into the catalog: the cell keeps its address, so a local copy
        // would leave it pointing at a dead object. For the same reason the list must not be
        // resized while cells exist.
        const SkinData& data = skinResources.SkinDatas[static_cast<size_t>(index)];
        GameObject* o = skinItem.Instantiate(box);
        o->name = data.Id;
        auto* rt = o->GetComponent<RectTransform>();
        // Cells are 332 apart, counted from the middle one: n of 0, 1 and 2 gives -332, 0 and 332.
        // Three cells span 984 of the row's 1000.
        rt->SetAnchoredPosition({(static_cast<float>(n) - 1.0f) * (kCellSize.x + 12), 0});
        auto* item = o->GetComponent<SkinItem>();
        item->Init(data, skinPopup);
        skinItems.emplace_back(item);
    }
}

void SkinRow::Reset(const SkinData*) {
    for (auto& i : skinItems)
        if (SkinItem* item = i.Get()) item->Reset();
}

void SkinRow::ResetDock() {
    for (auto& i : skinItems)
        if (SkinItem* item = i.Get()) item->SetActiveDock(false);
}

void SkinRow::ResetUsedLabel() {
    for (auto& i : skinItems)
        if (SkinItem* item = i.Get()) item->SetActiveUsedLabel(false);
}

void SkinRow::ResetFx() {
    for (auto& i : skinItems)
        if (SkinItem* item = i.Get()) item->SetActiveFX(false);
}

// --- cell ---------------------------------------------------------------------

void SkinItem::Init(const SkinData& data, SkinPopup* popup) {
    // The record belongs to the catalog and has to outlive the cell; nearly every method here
    // reads it.
    skinData = &data;
    skinPopup = popup;
    const EUnitType kind = popup ? popup->eUnitType : EUnitType::Hero;
    // The figure is made once; calling Init again keeps it, and Reset is what changes its skin
    // later.
    if (!skeletonGraphic) {
        skeletonGraphic = Figure(&gameObject(), "Character", kind, data.SkinName, {0.5f, 0}, {0, 124}, 122);
        // Over the dock and under the name, the controls and the marks.
        skeletonGraphic->gameObject().SetSiblingIndex(2);
    }
    // Must follow the figure's creation, since the subject it looks for is a component of that
    // child object.
    if (!m_subjectSkinChange) m_subjectSkinChange = GetComponentInChildren<SubjectSkinChange>();
    SetText(skinName, data.Name);
}

void SkinItem::Start() {
    // Init announces nothing by itself, so the subject first hears of the skin here or in Reset,
    // whichever runs first.
    if (SubjectSkinChange* s = m_subjectSkinChange.Get(); s && skinData) s->Next(*skinData);
}

// A princess skin is recognised by its skin name alone. For the hero the record's Id must agree
// too, because records may share a skin name: if two use the same one and the stored id is the
// second's, only the second is current. With no id stored, the name is enough.
bool SkinItem::IsCurrent() const {
    SkinPopup* popup = skinPopup.Get();
    if (!skinData || !popup) return false;
    if (popup->eUnitType == EUnitType::Princess) return skinData->SkinName == Data::CurrentSkinPrincess();
    if (skinData->SkinName != Data::CurrentSkinHero()) return false;
    const std::string id = Data::currentSkinHeroId();
    return id.empty() || id == skinData->Id;
}

// Redraws the cell from its record and the stored data: figure and captions first, then everything
// is hidden, then what fits the present state is shown. Calling it repeatedly does no harm.
void SkinItem::Reset() {
    if (!skinData) return;
    const SkinData& d = *skinData;
    const EUnitType kind = skinPopup ? skinPopup->eUnitType : EUnitType::Hero;
    if (SkeletonGraphic* s = skeletonGraphic.Get()) Util::ChangeSkin(s, d.SkinName, kind);
    if (SubjectSkinChange* s = m_subjectSkinChange.Get()) s->Next(d);
    const std::string price = NumberFormat::Format(d.Coin);
    SetText(cost, price);
    SetText(costDisable, price);
    // A record without a counter key shows 0 videos watched; an empty key is not looked up.
    const int watched = d.nameads.empty() ? 0 : Data::GetInt(d.nameads, 0);
    SetAdsCount(adcounter, watched, d.adcounter);

    // Hiding all of them first means the switch below only has to turn on the one it wants, and
    // nothing remains from an earlier state.
    for (auto* b : {&buttonBuy, &buttonDisableBuy, &buttonAds, &buttonDailyReward, &buttonFacebook,
                    &buttonAchievement, &buttonGiftcode, &buttonRescueParty, &buttonTG, &buttonTGLuckySpin})
        SetActive(*b, false);
    SetActive(eventRoute, false);
    SetActiveDock(false);
    SetActiveUsedLabel(false);
    SetActiveFX(false);

    if (!d.IsUnlocked()) {
        // At a price of 500, a total of 500 shows the buy button and 499 the grey one.
        auto byCoins = [&] { SetActive(Data::CoinTotal() >= d.Coin ? buttonBuy : buttonDisableBuy, true); };
        // After its event, a skin without a price is not sold for nothing.
        auto afterEvent = [&] {
            if (d.Coin > 0) byCoins();
            else SetActive(eventRoute, true);
        };
        // The way a skin is earned decides its control. An owned skin does not get here and shows
        // none of them.
        switch (d.SkinType) {
            case SkinType::Coin: byCoins(); break;
            case SkinType::Ads: SetActive(buttonAds, true); break;
            case SkinType::Daily:
                // The last day counts: with a DayDaily of 7, the calendar button still shows at a
                // total of 7, and from 8 on the skin is sold for coins or shows the event plate.
                if (Data::TotalDays() <= d.DayDaily) SetActive(buttonDailyReward, true);
                else afterEvent();
                break;
            case SkinType::Facebook: SetActive(buttonFacebook, true); break;
            case SkinType::Achievement: SetActive(buttonAchievement, true); break;
            case SkinType::Giftcode: SetActive(buttonGiftcode, true); break;
            case SkinType::RescueParty:
                // Needs time left; at exactly zero the event counts as over.
                if (Data::TimeToRescueParty() > Clock::Duration::zero()) SetActive(buttonRescueParty, true);
                else afterEvent();
                break;
            case SkinType::TGLuckySpin:
            case SkinType::ThanksGiving:
            case SkinType::Noel: SetActive(eventRoute, true); break;
        }
    }
    // Comes after the hiding above, which would otherwise switch the marks off again.
    if (IsCurrent()) {
        SetActiveDock(true);
        SetActiveUsedLabel(true);
    }
}

// A tap on an owned skin wears it and moves the used label here. On a locked one the label stays
// where it is, and only the preview and the dock follow the tap.
void SkinItem::OnClick() {
    SkinPopup* popup = skinPopup.Get();
    if (!skinData || !popup) return;
    if (skinData->IsUnlocked()) {
        Wear();
        popup->ResetUsedLabel();
        SetActiveUsedLabel(true);
    }
    popup->ChangeCharacterSkin(*skinData);
    // Clear first, then mark: the other way round, this cell would lose its own dock.
    popup->ResetDock();
    SetActiveDock(true);
    popup->ResetFx();
}

void SkinItem::Wear() {
    SkinPopup* popup = skinPopup.Get();
    if (!skinData || !popup) return;
    if (popup->eUnitType == EUnitType::Princess) {
        Data::SetCurrentSkinPrincess(skinData->SkinName);
    } else {
        // The id is written before the name, so code that reacts to the change of skin and
        // compares both, as IsCurrent does, already finds the new id.
        Data::SetCurrentSkinHeroId(skinData->Id);
        Data::SetCurrentSkinHero(skinData->SkinName);
    }
}

// The common end of buying and of the last video. The payment or the count must be settled before
// this call, since the redraw reads both.
void SkinItem::Done() {
    if (!skinData) return;
    Wear();
    // Must precede the popup's reset, or the cell would be drawn as locked and show its unlock
    // control again.
    skinData->SetIsUnlocked(true);
    // The whole popup is redrawn, not just this cell: the former skin loses its marks, and other
    // prices may no longer be affordable.
    if (SkinPopup* popup = skinPopup.Get()) popup->Reset();
    SetActiveUsedLabel(true);
}

void SkinItem::OnClickButtonBuy() {
    if (!skinData) return;
    // The total and the owned flag are read again at the press: the cell may
    // have been drawn before coins were spent elsewhere, and a skin owned
    // already is never paid for twice.
    if (skinData->IsUnlocked() || Data::CoinTotal() < skinData->Coin || skinData->Coin < 0) {
        // A refused purchase redraws the cell, so its control matches the present total and
        // ownership.
        Reset();
        return;
    }
    // Paid before Done, whose redraw compares prices with the total. With 1000 coins and a price
    // of 700, a skin for 500 then turns grey, as 300 are left.
    Data::SetCoinTotal(Data::CoinTotal() - skinData->Coin);
    Done();
}

void SkinItem::OnClickButtonAds() {
    if (!skinData || skinData->IsUnlocked()) return;
    // addwaiter is shared by all users of the ads controller, so while one request is pending a
    // second is not started.
    if (Util::NotInternet() || AdsController::addwaiter) return;
    AdsController* ads = AdsController::Instance();
    if (!ads) return;
    AdsController::addwaiter = true;
    AdsController::UnlockSkinVideo = true;
    ads->SkinItemObject = &gameObject();
    // Both flags must be set before the ad is asked for. With no ad loaded, WatchRewardedAd calls
    // OnAdEnded directly, and that returns without withdrawing the request unless _awaitingReward
    // is set.
    _awaitingReward = true;
    _rewardArrived = false;
    WatchRewardedAd();
}

void SkinItem::WatchRewardedAd() {
    // Used here without a null check, because the only caller, OnClickButtonAds, has just made
    // one.
    AdsController* ads = AdsController::Instance();
    // A shared copy keeps this ad alive until the method ends, even if the controller replaces its
    // own during the call.
    std::shared_ptr<ads::RewardedAd> ad = ads->rewardedAd;
    if (!ad || !ad->IsLoaded()) {
        // Nothing to show (still loading, no fill or a failed load): the
        // controller starts a load, and the button is free again at once.
        ads->ShowRewardedAd();
        // No ad event will come in this case, so the request is ended by hand.
        OnAdEnded(true);
        return;
    }
    Ref<SkinItem> self = this;
    // Posts the end of the ad to the main thread, as cell and controller state should not be
    // touched from the ad's callback. The cell is looked up only when the posted call runs, by
    // which time it may be gone.
    auto ended = [self](bool failed) {
        MainThread::Post([self, failed] {
            if (SkinItem* i = self.Get()) i->OnAdEnded(failed);
        });
    };
    // Attached before the ad is shown, so that even an immediate failure is heard.
    ad->OnAdClosed += [ended] { ended(false); };
    ad->OnAdFailedToShow += [ended](const ads::AdError&) { ended(true); };
    ads->ShowRewardedAd();
}

void SkinItem::OnAdEnded(bool) {
    // Ends a request once: whichever event comes first clears the flag, and a later one returns
    // here. The reward therefore has to arrive before this runs, as AfterVideoUpdateadunit pays
    // only while the flag is set.
    if (!_awaitingReward) return;
    _awaitingReward = false;
    if (_rewardArrived) return;  // the payout already let the controller free the button
    // Closed early, failed or not there: no count, and the request is withdrawn
    // so a later reward of another screen does not pay this cell.
    AdsController::addwaiter = false;
    AdsController::UnlockSkinVideo = false;
    // Clears the target only if it is still this cell, so another cell's request is left alone.
    if (AdsController* ads = AdsController::Instance(); ads && ads->SkinItemObject.Get() == &gameObject())
        ads->SkinItemObject = nullptr;
}

void SkinItem::AfterVideoUpdateadunit() {
    // Paid only for a video this cell asked for and has not been paid for.
    if (!_awaitingReward || _rewardArrived || !skinData) {
        Log::Warning("SkinItem: a skin-unlock reward nobody here asked for was ignored");
        return;
    }
    // Set before anything else, so a repeated reward is turned away above, and OnAdEnded knows
    // there is nothing left to withdraw.
    _rewardArrived = true;
    if (AdsController* ads = AdsController::Instance()) ads->waitforAd();
    else AdsController::addwaiter = false;
    if (skinData->nameads.empty()) {
        Log::Warning("SkinItem: " + skinData->Id + " has no ads counter key");
        return;
    }
    // With a target of 3 and 1 stored, this video makes 2 and the label shows 2/3; the next makes
    // 3 and calls Done.
    const int watched = Data::GetInt(skinData->nameads, 0) + 1;
    // Stored before Done, whose redraw reads the count back from Data.
    Data::SetInt(skinData->nameads, watched);
    // At or past the target: a catalog that lowered it never strands the skin.
    if (watched >= skinData->adcounter) Done();
    else SetAdsCount(adcounter, watched, skinData->adcounter);
}

void SkinItem::OnClickButtonDailyReward() { ShowPopupNamed("DailyRewardPopup", {}, ShowAction::DoNothing); }
void SkinItem::OnClickButtonAchievement() {
    ShowPopupNamed("AchievementDailyQuestPopup", std::any(true), ShowAction::DoNothing);
}
void SkinItem::OnClickButtonGiftcode() { ShowPopupNamed("GiftcodePopup", {}, ShowAction::DoNothing); }
void SkinItem::OnClickButtonRescurParty() { ShowPopupNamed("RescuePartyPopup", {}, ShowAction::DoNothing); }
void SkinItem::OnClickButtonTG() { ShowPopupNamed("DailyRewardPopupEvent", {}, ShowAction::DismissCurrent); }

void SkinItem::SetActiveDock(bool value) { SetActive(dockActive, value); }
void SkinItem::SetActiveUsedLabel(bool value) { SetActive(usedLabel, value); }
void SkinItem::SetActiveFX(bool) { SetActive(fx, false); }

// --- templates ----------------------------------------------------------------

Prefab SkinPopup::Template(EUnitType kind) {
    // Both screens share this builder. The kind decides the component class, the art, the skin
    // shown at first and what the switch button on the stage does.
    const bool princess = kind == EUnitType::Princess;
    return Prefab(princess ? "SkinPrincessPopup" : "SkinPopup", [kind, princess](GameObject& root) {
        SkinPopup* popup = princess ? root.AddComponent<SkinPrincessPopup>() : root.AddComponent<SkinPopup>();
        // Has to be set here, as AfterInstantiate chooses the catalog by it.
        popup->eUnitType = kind;
        GameObject* panel = PopupLayout::Frame(root, princess ? "art/ui/panel_purple.svg" : "art/ui/panel_blue.svg",
                                               {1060, 1800});
        auto* prt = panel->GetComponent<RectTransform>();
        // The panel takes the screen's height, so taller phones show more rows.
        prt->anchorMin = {0.5f, 0};
        prt->anchorMax = {0.5f, 1};
        // With the anchors at the bottom and top edges, the height is relative to the parent: -150
        // on a parent 1920 high gives a panel of 1770.
        prt->sizeDelta = {1060, -150};
        panel->GetComponent<Image>()->preserveAspect = false;
        popup->SetContainer(panel);
        // The button callbacks hold this handle instead of the raw pointer and check it at each
        // press.
        Ref<SkinPopup> self = popup;

        PopupLayout::Picture(panel, "Ribbon", princess ? "art/ui/ribbon.svg" : "art/ui/ribbon_blue.svg", {700, 150},
                             {0.5f, 1}, {0, 10});
        PopupLayout::Label(panel, "Title", "SkinPopup_txtTitle", 70, {560, 100}, {0.5f, 1}, PopupLayout::RibbonTitlePosition({700, 150}, {0, 10}));
        Button* close = PopupLayout::PictureButton(panel, "CloseButton", "art/ui/btn_close.svg", "", {112, 112},
                                                   {0, 0}, [self] {
                                                       if (SkinPopup* p = self.Get()) p->Close();
                                                   });
        auto* crt = close->GetComponent<RectTransform>();
        crt->anchorMin = crt->anchorMax = {1, 1};
        crt->SetAnchoredPosition({-50, -40});

        // Coins at the top left, counting when a skin is bought.
        GameObject* coins = &PopupLayout::Rect(panel, "CoinTotal", {300, 90}, {0, 1}, {190, -170})->gameObject();
        Image* coinBack = PopupLayout::Picture(coins, "Background", "art/ui/bar_bg.svg", {280, 80}, {0.5f, 0.5f}, {14, 0});
        coinBack->preserveAspect = false;
        PopupLayout::Picture(coins, "Coin", "art/ui/coin.svg", {86, 86}, {0, 0.5f}, {40, 0});
        Text* coinText = PopupLayout::Label(coins, "Total", "", 48, {190, 76}, {0, 0.5f}, {180, 0});
        coins->AddComponent<SkinCoinCounter>()->label = coinText;

        // The preview stage.
        Image* stage = PopupLayout::Picture(panel, "Stage", "art/ui/row.svg", {980, 520}, {0.5f, 1}, {0, -490});
        stage->preserveAspect = false;
        GameObject* st = &stage->gameObject();
        // The stored skin only serves as a start; Reset sets the right one before each showing.
        popup->character = Figure(st, "character", kind, princess ? Data::CurrentSkinPrincess() : Data::CurrentSkinHero(),
                                  {0.5f, 0}, {0, 86}, princess ? 205 : 225);
        popup->characterName = PopupLayout::Label(st, "CharacterName", "", 52, {600, 70}, {0.5f, 0}, {0, 36});
        // The hero screen opens the princess screen, while the princess screen returns by closing
        // itself, so the two do not pile up as the player switches.
        if (!princess) {
            PopupLayout::PictureButton(st, "ShowPrincessPopup", "art/ui/button_purple_small.svg",
                                       "SkinPopup_txtPrincess", {240, 96}, {350, -190}, [self] {
                                           if (SkinPopup* p = self.Get()) p->ShowPrincessPopup();
                                       });
        } else {
            PopupLayout::PictureButton(st, "ShowHeroPopup", "art/ui/button_blue_small.svg", "SkinPopup_txtHero",
                                       {240, 96}, {350, -190}, [self] {
                                           if (SkinPopup* p = self.Get()) p->Close();
                                       });
        }

        // The rows, scrolling under the stage.
        RectTransform* view = PopupLayout::Rect(panel, "Viewport", {0, 0});
        view->anchorMin = {0, 0};
        view->anchorMax = {1, 1};
        view->pivot = {0.5f, 1};
        // Its bottom stays above the panel art's inner edge (row 610 of 640 on a panel
        // as tall as the screen allows), so no row shows over the frame.
        view->sizeDelta = {-40, -900};
        // The top edge hangs 770 below the panel's top, 20 under the stage, which covers 230 to
        // 750. As the view is 900 shorter than the panel, 130 remain below it: on a panel of 1770
        // it runs from 770 to 1640.
        view->SetAnchoredPosition({0, -770});
        view->gameObject().AddComponent<Image>()->color = {0, 0, 0, 0.12f};
        view->gameObject().AddComponent<RectMask>();
        auto* scroll = view->gameObject().AddComponent<ScrollRect>();
        // Starts with no height; the layout group and the size fitter below stretch it to the rows
        // it holds, which gives the scroll its range.
        RectTransform* content = PopupLayout::Rect(&view->gameObject(), "content", {1000, 0}, {0.5f, 1});
        content->pivot = {0.5f, 1};
        auto* list = content->gameObject().AddComponent<VerticalLayoutGroup>();
        // Three rows take 3 times 440 plus two gaps of 14, so 1348, and the padding comes on top.
        list->spacing = 14;
        list->padding = Padding{0, 0, 14, 14};
        list->childAlignment = TextAnchor::UpperCenter;
        content->gameObject().AddComponent<ContentSizeFitter>()->verticalFit =
            ContentSizeFitter::FitMode::PreferredSize;
        scroll->content = content;
        scroll->scrollSensitivity = 120;
        popup->content = &content->gameObject();
        // BuildRows instantiates this prefab once per row, after the popup itself has been
        // created.
        popup->skinRow = SkinRowTemplate();
    });
}

void RegisterSkinPopups() {
    // Both kinds are needed even if only the hero screen is opened from outside, because its stage
    // button shows the princess popup through the controller.
    PopupController::RegisterTemplate(SkinPopup::Template(EUnitType::Hero));
    PopupController::RegisterTemplate(SkinPopup::Template(EUnitType::Princess));
    // The home hero wears the current skin with its head piece.
    AddHomeExtension([](HomeScreen& home) {
        // A missing safe area, hero object or skeleton all end as a null skel, and the home screen
        // is then left as it was.
        GameObject* hero = home.safeArea ? home.safeArea->Find("Hero") : nullptr;
        auto* skel = hero ? hero->GetComponent<SkeletonGraphic>() : nullptr;
        if (!skel) return;
        hero->AddComponent<SubjectSkinChange>();
        // Does for the existing home figure what Figure does for a new one. The head covers the
        // same rectangle and copies skeleton, animation and scale, so the two figures line up.
        RectTransform* hr = PopupLayout::Rect(hero, "Head", {0, 0});
        hr->StretchToParent();
        auto* head = hr->gameObject().AddComponent<SkeletonGraphic>();
        head->skeletonDataFile = skel->skeletonDataFile;
        head->startingAnimation = skel->startingAnimation;
        head->startingLoop = true;
        head->unitsPerSkeletonUnit = skel->unitsPerSkeletonUnit;
        hr->gameObject().SetActive(false);
        hero->AddComponent<FeatureHeadSkin>()->skeleton = head;
        auto* current = hero->AddComponent<CurrentSkin>();
        current->character = skel;
    });
}

}  // namespace lf

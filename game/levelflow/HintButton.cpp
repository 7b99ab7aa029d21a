/*
 * Sells the next winning move for a video or for coins. Build makes the button and two hidden
 * panels; a press opens the offer if LiveHint finds a move and the lost panel otherwise, so
 * payment is asked only for a board that can be won. Both ways to pay end in ShowHint, the video
 * one through AfterVideoHint, and ShowHint asks for the move again and puts a pointing hand on its
 * room. Update takes the hand away once the hero stops waiting for a drag.
 */
#include "game/levelflow/HintButton.h"

#include <charconv>

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsController.h"
#include "game/core/ConfigResources.h"
#include "game/core/Data.h"
#include "game/core/Localize.h"
#include "game/core/ResourcesController.h"
#include "game/levelflow/GameController.h"
#include "game/levelflow/Hint.h"
#include "game/levelflow/LevelRoot.h"
#include "game/levelflow/Onboarding.h"
#include "game/ui/PopupLayout.h"
#include "game/units/LevelMap.h"
#include "game/units/Player.h"
#include "game/units/RoomTower.h"
#include "game/units/VisitTower.h"

namespace lf {

namespace {

// Read from the config at each call, so label and charge follow its current value; 100 stands in
// when there is no config.
int32_t Price() { return ResourcesController::Config ? ResourcesController::Config->HintPrice : 100; }

Player* Hero() {
    GameController* gc = GameController::Instance();
    return gc ? gc->Player() : nullptr;
}

}  // namespace

GameObject* HintButton::Build(GameObject* bar, GameObject* hud) {
    Button* button = PopupLayout::PictureButton(bar, "HintButton", "art/ui/button_yellow_small.svg", "Hint_txtHint",
                                                {190, 120}, {0, 0}, {});
    auto* rt = button->GetComponent<RectTransform>();
    // Pinned to the bar's upper right corner. The 150 high skip button centred at -420 ends at
    // -495, and this 120 high one centred at -590 starts at -530, which leaves a gap of 35.
    rt->anchorMin = rt->anchorMax = {1, 1};
    rt->SetAnchoredPosition({-115, -590});
    GameObject* holder = &button->gameObject();
    auto* hint = holder->AddComponent<HintButton>();
    // The dialogs live in an object of their own, so their buttons may still exist when this
    // component is gone. Callbacks made by call go through the Ref and then do nothing.
    Ref<HintButton> ref(hint);
    auto call = [ref](void (HintButton::*fn)()) {
        return [ref, fn] {
            if (HintButton* h = ref.Get()) (h->*fn)();
        };
    };
    button->onClick.AddListener(call(&HintButton::OnClickHint));

    // The offer and the verdict: a canvas of their own over the board and a lesson's hand.
    GameObject* layer = GameObject::Create("HintDialogs");
    layer->AddComponent<RectTransform>();
    layer->AddComponent<Canvas>()->sortingOrder = 102;
    layer->AddComponent<CanvasScaler>()->matchWidthOrHeight = 0;
    (void)hud;
    auto dialog = [layer](const std::string& name) {
        Image* plate = PopupLayout::Picture(layer, name, "art/ui/panel.svg", {660, 780}, {0.5f, 0.5f}, {0, 120});
        plate->preserveAspect = false;
        plate->raycastTarget = true;  // presses on the panel stay on it
        plate->gameObject().SetActive(false);
        return plate;
    };
    Image* offer = dialog("HintPanel");
    GameObject* o = &offer->gameObject();
    PopupLayout::Label(o, "Title", "Hint_txtHint", 80, {520, 110}, {0.5f, 1}, {0, -90});
    Button* video = PopupLayout::PictureButton(o, "HintVideoButton", "art/ui/button_green.svg", "", {440, 160}, {0, 70},
                                               call(&HintButton::OnClickVideo));
    PopupLayout::Picture(&video->gameObject(), "Icon", "art/ui/icon_video.svg", {110, 110});
    Button* coins = PopupLayout::PictureButton(o, "HintCoinsButton", "art/ui/button_orange.svg", "", {440, 160}, {0, -130},
                                               call(&HintButton::OnClickCoins));
    PopupLayout::Picture(&coins->gameObject(), "Coin", "art/ui/coin.svg", {90, 90}, {0.5f, 0.5f}, {-90, 0});
    Text* price = PopupLayout::Label(&coins->gameObject(), "Price", "", 64, {180, 110}, {0.5f, 0.5f}, {60, 0});
    price->text = std::to_string(Price());
    Text* msg = PopupLayout::Label(o, "Message", "Hint_txtCoins", 46, {560, 90}, {0.5f, 0}, {0, 85});
    msg->gameObject().SetActive(false);
    PopupLayout::PictureButton(o, "HintCloseButton", "art/ui/btn_close.svg", "", {120, 120}, {290, 350},
                               call(&HintButton::Close));

    Image* lost = dialog("HintLostPanel");
    GameObject* l = &lost->gameObject();
    PopupLayout::Label(l, "Text", "Hint_txtLost", 60, {540, 300}, {0.5f, 1}, {0, -220});
    PopupLayout::PictureButton(l, "HintReplayButton", "art/ui/button_green.svg", "Hint_txtReplay", {440, 160}, {0, -170},
                               call(&HintButton::OnClickReplay));
    PopupLayout::PictureButton(l, "HintLostCloseButton", "art/ui/btn_close.svg", "", {120, 120}, {290, 350},
                               call(&HintButton::Close));

    hint->panel = o;
    hint->lostPanel = l;
    hint->priceLabel = price;
    hint->message = msg;
    return holder;
}

// LiveHint reads the live objects, so the board must be at rest, which takes all of these
// conditions. OnClickHint uses this as its gate and Update as the sign to drop the hand.
bool HintButton::Waiting() const {
    GameController* gc = GameController::Instance();
    Player* p = Hero();
    return gc && p && gc->GameState == EGameState::Playing && p->Turn() == ETurn::Drag && gc->IsTouchEnabled();
}

void HintButton::OnClickHint() {
    GameController* gc = GameController::Instance();
    if (!gc || !Waiting()) return;  // mid-move: the board is not settled yet
    Close();
    // Only whether a move exists matters here; ShowHint works out the move itself after payment.
    if (!LiveHint(*gc)) {
        if (GameObject* l = lostPanel.Get()) l->SetActive(true);
        return;
    }
    if (Text* t = priceLabel.Get()) t->text = std::to_string(Price());
    // A refusal from the last visit to the offer must not greet the player again.
    if (Text* m = message.Get()) m->gameObject().SetActive(false);
    if (GameObject* p = panel.Get()) p->SetActive(true);
}

void HintButton::OnClickVideo() {
    AdsController* ads = AdsController::Instance();
    // Raised before the ad starts, so it is already set if the reward comes during the call, and
    // lowered again when no ad starts, so no mark is left for a video that never ran.
    AdsController::HintVideo = true;
    if (!ads || !ads->ShowRewardedAd()) {
        AdsController::HintVideo = false;
        Say("LeaderBoard_txtOffline");
        Log::Info("hint: no rewarded video is ready");
    }
}

void HintButton::OnClickCoins() {
    // Read once, so the check and the deduction use the same amount. A balance equal to the price
    // is enough: 100 coins at price 100 leave 0.
    const int32_t price = Price();
    if (Data::CoinTotal() < price) {
        Say("Hint_txtCoins");
        return;
    }
    Data::SetCoinTotal(Data::CoinTotal() - price);
    ShowHint();
}

void HintButton::Say(const std::string& term) {
    Text* m = message.Get();
    if (!m) return;
    m->gameObject().SetActive(true);
    if (auto* loc = m->GetComponent<Localize>()) loc->SetTerm(term);
}

void HintButton::AfterVideoHint() { ShowHint(); }

void HintButton::OnClickReplay() {
    Close();
    if (GameController* gc = GameController::Instance()) gc->OnReplayLevel();
}

void HintButton::Close() {
    if (GameObject* p = panel.Get()) p->SetActive(false);
    if (GameObject* l = lostPanel.Get()) l->SetActive(false);
}

void HintButton::ShowHint() {
    Close();
    GameController* gc = GameController::Instance();
    LevelRoot* root = gc ? gc->Root() : nullptr;
    LevelMap* map = root ? root->LevelMap() : nullptr;
    VisitTower* visit = map ? map->visitTower() : nullptr;
    const std::optional<std::string> move = gc ? LiveHint(*gc) : std::nullopt;
    int slot = -1;
    // Skips the five characters of the prefix, so "drag:3" gives slot 3. If no number can be read,
    // slot stays -1 and the range check below catches it.
    if (move) std::from_chars(move->data() + 5, move->data() + move->size(), slot);  // "drag:R"
    if (!visit || slot < 0 || static_cast<size_t>(slot) >= visit->slots.size()) {
        if (GameObject* l = lostPanel.Get()) l->SetActive(!move);
        return;
    }
    // A hand from an earlier hint goes first, so two never point at once.
    if (GameObject* h = _hand.Get()) GameObject::Destroy(h);
    _lastSlot = slot;
    if (RoomTower* room = visit->slots[static_cast<size_t>(slot)].Get())
        _hand = BuildPointingHand(*room, "Hint_txtFollow", &gc->gameObject());
}

GameObject* HintButton::Hand() const {
    GameObject* h = _hand.Get();
    // A destroyed object can still be reached for a while through the Ref, so one on its way out
    // counts as no hand.
    return h && !h->IsBeingDestroyed() ? h : nullptr;
}

void HintButton::Update() {
    // The hand shows one move: it goes as soon as the hero is on his way (or the level changed).
    if (GameObject* h = Hand(); h && !Waiting()) {
        GameObject::Destroy(h);
        _hand.Reset();
    }
}

}  // namespace lf

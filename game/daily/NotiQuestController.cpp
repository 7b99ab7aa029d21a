#include "game/daily/NotiQuestController.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "game/core/DailyQuestResources.h"
#include "game/core/Data.h"
#include "game/core/Localize.h"
#include "game/core/ResourcesController.h"
#include "game/daily/NotiQuest.h"
#include "game/ui/PopupLayout.h"
#include "game/units/ILevelPlay.h"

namespace lf {

namespace {
DailyQuestResources* Catalog() {
    if (DailyQuestResources* c = ResourcesController::DailyQuest.get()) return c;
    return DailyQuestResources::Active();
}

DailyQuestDayItem* TodayById(const std::string& id) {
    DailyQuestResources* c = Catalog();
    DailyQuestDay* day = c ? c->DailyQuestDayCurrent() : nullptr;
    if (!day || id.empty()) return nullptr;
    for (auto& q : day->DailyQuestDayItems)
        if (q.Id == id) return &q;
    return nullptr;
}
}  // namespace

void NotiQuestController::Awake() {
    Ref<NotiQuestController> self = this;
    DailyQuestResources::QuestCompleted.Add(this, [self](DailyQuestDayItem* quest) {
        NotiQuestController* c = self.Get();
        if (!c || !quest) return;
        c->Save(*quest);
        Tween::Delay(c->Handle(), 0.1f, [self] {
            NotiQuestController* n = self.Get();
            ILevelPlay* play = ILevelPlay::Current();
            if (n && n->_open && play && play->CurrentGameState() == EGameState::Playing) n->Show();
        });
    });
}

void NotiQuestController::Save(const DailyQuestDayItem& quest) {
    if (quest.Id == item || std::find(_later.begin(), _later.end(), quest.Id) != _later.end()) return;
    if (item.empty()) item = quest.Id;
    else _later.push_back(quest.Id);
}

void NotiQuestController::Advance() {
    item.clear();
    if (_later.empty()) return;
    item = _later.front();
    _later.pop_front();
}

void NotiQuestController::Update() {
    // The notice on screen has gone: the next in line follows while the level is played.
    if (!_showing || _shown.Get()) return;
    _showing = false;
    ILevelPlay* play = ILevelPlay::Current();
    if (_open && play && play->CurrentGameState() == EGameState::Playing) Show();
}

NotiQuest* NotiQuestController::Show() {
    _open = true;
    if (_shown.Get()) return nullptr;  // one at a time: Update shows the next once this one has gone
    DailyQuestDayItem* quest = TodayById(item);
    // A quest no longer of today (the day turned meanwhile) is dropped for the next in line.
    while (!item.empty() && !quest) {
        Advance();
        quest = TodayById(item);
    }
    if (!quest || Data::CurrentLevel() <= 2) return nullptr;
    NotiQuest* tpl = notiQuest.Get();
    if (!tpl) return nullptr;
    Advance();
    quest->SetIsShownNoti(true);
    auto* at = tpl->GetComponent<RectTransform>();
    NotiQuest* n = makeCopy ? makeCopy(tpl->gameObject().parent(), at ? at->anchoredPosition() : Vec2{}) : nullptr;
    if (!n) return nullptr;
    n->Init(*quest);
    n->MoveIn();
    _shown = n;
    _showing = true;
    return n;
}

namespace {
// The notice card: icon, title with the progress, the progress again under a check.
NotiQuest* MakeCard(GameObject* parent, Vec2 position) {
    Image* card = PopupLayout::Picture(parent, "NotiQuest", "art/ui/row_done.svg", {520, 170}, {0, 1}, position);
    GameObject& o = card->gameObject();
    card->preserveAspect = false;
    card->raycastTarget = true;
    auto* noti = o.AddComponent<NotiQuest>();
    Image* frame = PopupLayout::Picture(&o, "IconBack", "art/ui/avatar_frame.svg", {130, 130}, {0, 0.5f}, {80, 0});
    frame->preserveAspect = false;
    noti->image = PopupLayout::Picture(&o, "Image", "", {100, 100}, {0, 0.5f}, {80, 0});
    Text* title = PopupLayout::Label(&o, "Title", "DailyQuestItem_txtNormalEnemyType", 36, {350, 90}, {0, 0.5f},
                                     {330, 24});
    title->alignment = TextAnchor::MiddleLeft;
    title->wrap = true;
    title->bestFit = true;
    title->color = PopupLayout::kOutline;
    title->outlineWidth = 0;
    noti->title = title->GetComponent<Localize>();
    PopupLayout::Picture(&o, "Check", "art/ui/icon_check.svg", {50, 50}, {0, 0.5f}, {190, -44});
    Text* number = PopupLayout::Label(&o, "Number", "", 38, {250, 56}, {0, 0.5f}, {350, -44});
    number->alignment = TextAnchor::MiddleLeft;
    noti->number = number;
    Ref<NotiQuest> ref = noti;
    o.AddComponent<Button>()->onClick.AddListener([ref] {
        if (NotiQuest* n = ref.Get()) n->OnClick();
    });
    return noti;
}
}  // namespace

NotiQuestController* NotiQuestController::Build(GameObject* canvas) {
    GameObject* holder = &PopupLayout::Rect(canvas, "NotiQuestController", {0, 0})->gameObject();
    holder->GetComponent<RectTransform>()->StretchToParent();
    auto* controller = holder->AddComponent<NotiQuestController>();
    controller->makeCopy = MakeCard;
    // The hidden template, off screen at the left edge. Its card lands below the
    // left column of HUD buttons (castle at -420, rescue party at -590, each 150
    // tall with a badge on its corner), so it never covers a button or its badge.
    NotiQuest* tpl = MakeCard(holder, {-270, -770});
    tpl->gameObject().name = "NotiQuestTemplate";
    tpl->gameObject().SetActive(false);
    controller->notiQuest = tpl;
    return controller;
}

}  // namespace lf

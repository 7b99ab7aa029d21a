/*
 * Carries one notice card through its life: Init fills it from a quest, MoveIn slides it in and
 * starts the wait, and MoveOut slides it off and destroys the object. The callbacks hold a Ref and
 * check it, because the card can be gone when a tween ends. The flag _leaving lets the end of the
 * wait and a tap share one exit.
 */
#include "game/daily/NotiQuest.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/DailyQuestData.h"
#include "game/core/Localize.h"
#include "game/ui/PopupController.h"

namespace lf {

namespace {
// Only x is tweened; y is read again at each step. Without a RectTransform, done runs at once, so
// the chain of slide, wait and removal still reaches its end.
void SlideX(GameObject& o, float x, float duration, std::function<void()> done) {
    auto* rt = o.GetComponent<RectTransform>();
    if (!rt) {
        if (done) done();
        return;
    }
    Ref<RectTransform> r = rt;
    const float from = rt->anchoredPosition().x;
    Tween::Value(from, x, duration, [r](float v) {
        if (RectTransform* t = r.Get()) t->SetAnchoredPosition({v, t->anchoredPosition().y});
    }, o.Handle()).SetEase(Ease::OutQuad).OnComplete(std::move(done));
}
}  // namespace

void NotiQuest::Init(const DailyQuestDayItem& item) {
    if (Image* i = image.Get()) i->sprite = item.Sprite();
    const std::string progress = item.NumberInPlayText();
    if (Localize* t = title.Get()) {
        t->SetTerm("DailyQuestItem_txt" + std::string(ToString(item.Type)) + "Type");
        t->SetParameterValue("VALUE", progress);
    }
    if (Text* n = number.Get()) n->text = progress;
}

void NotiQuest::MoveIn() {
    Ref<NotiQuest> self = this;
    SlideX(gameObject(), static_cast<float>(endValueX), duration, [self] {
        NotiQuest* n = self.Get();
        if (!n) return;
        n->sequence = Tween::Delay(n->Handle(), n->delay, [self] {
            if (NotiQuest* m = self.Get()) m->MoveOut();
        });
    });
}

void NotiQuest::MoveOut() {
    if (_leaving) return;
    _leaving = true;
    sequence.Kill();
    // A tap can come while the card is still sliding in. That slide is ended first, so two tweens
    // do not both write x.
    Tween::Kill(&gameObject());
    Ref<NotiQuest> self = this;
    SlideX(gameObject(), static_cast<float>(startValueX), duration, [self] {
        if (NotiQuest* n = self.Get()) GameObject::Destroy(&n->gameObject());
    });
}

const char* NotiQuest::PopupToOpen() {
    PopupController* p = PopupController::Instance();
    return p && p->Get("AchievementDailyQuestPopup") ? "AchievementDailyQuestPopup" : "DailyQuestPopup";
}

void NotiQuest::OnClick() {
    if (PopupController* p = PopupController::Instance()) {
        // Shown without an argument, the goals popup opens on its quest tab.
        p->ShowNamed(PopupToOpen(), {}, ShowAction::DismissCurrent);
    }
    MoveOut();
}

void NotiQuest::OnDestroy() {
    sequence.Kill();
    Tween::Kill(Handle());
}

}  // namespace lf

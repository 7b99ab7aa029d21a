/*
 * Shows one quest's state in a list row and handles its claim. The row stores only the quest's Id
 * and looks the record up again for each redraw or click. A claim marks the quest, asks the owning
 * list to credit and fly the coins, then redraws the row through Reset.
 */
#include "game/daily/DailyQuestItem.h"

#include <string>
#include <utility>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/DailyQuestResources.h"
#include "game/core/Localize.h"
#include "game/core/ResourcesController.h"
#include "game/daily/DailyQuestList.h"

namespace lf {

namespace {
void Show(const Ref<GameObject>& o, bool on) {
    if (GameObject* g = o.Get()) g->SetActive(on);
}
}  // namespace

void DailyQuestItem::Init(const DailyQuestDayItem& quest, DailyQuestList* list) {
    item = quest.Id;
    dailyQuestPopup = list;
}

DailyQuestDayItem* DailyQuestItem::Quest() const {
    DailyQuestResources* catalog = ResourcesController::DailyQuest.get();
    DailyQuestDay* day = catalog ? catalog->DailyQuestDayCurrent() : nullptr;
    if (!day) return nullptr;
    for (auto& q : day->DailyQuestDayItems)
        if (q.Id == item) return &q;
    return nullptr;
}

void DailyQuestItem::Reset() {
    const DailyQuestDayItem* q = Quest();
    // With no matching quest today the row keeps what it last showed.
    if (!q) return;
    if (Image* i = image.Get()) i->sprite = q->Sprite();
    if (Localize* t = title.Get()) {
        t->SetTerm("DailyQuestItem_txt" + std::string(ToString(q->Type)) + "Type");
        t->SetParameterValue("VALUE", std::to_string(q->NumberTarget));
    }
    if (Text* b = bonus.Get()) {
        std::string plus = std::to_string(q->Bonus);
        plus.insert(plus.begin(), '+');
        b->text = std::move(plus);
    }
    const int32_t current = q->NumberCurrent();
    const bool reached = current >= q->NumberTarget;
    const bool claimed = q->IsClaimed();
    // Three states result: unfinished shows the disabled button, finished the active one, and
    // claimed hides the whole button area and shows the done mark. The lit background stays on
    // after the claim.
    Show(buttonActive, reached && !claimed);
    Show(buttonDeactive, !reached);
    Show(button, !claimed);
    Show(done, claimed);
    Show(backgroundActive, reached);
    if (Image* p = progress.Get()) {
        // The casts avoid integer division: 3 of 4 gives 0.75, not 0. A target of 0 or less counts
        // as a full bar, which also avoids dividing by zero.
        const float fill = q->NumberTarget > 0 ? static_cast<float>(current) / static_cast<float>(q->NumberTarget) : 1;
        p->fillAmount = fill < 0 ? 0 : (fill > 1 ? 1 : fill);
    }
    if (Text* n = number.Get()) n->text = q->Number();
}

void DailyQuestItem::OnClickClaimButton() {
    DailyQuestDayItem* q = Quest();
    // Only a finished, unclaimed quest pays: the button is hidden otherwise, and
    // a second press in the same frame finds it claimed.
    if (!q || !q->HasNoti()) return;
    // Marked before the payout, so anything that runs during GenerateCoin already sees the quest
    // as claimed.
    q->SetIsClaimed(true);
    // The coins start from the active button, so this comes before Reset, which hides it.
    if (DailyQuestList* list = dailyQuestPopup.Get()) list->GenerateCoin(buttonActive.Get(), q->Bonus);
    Reset();
}

}  // namespace lf

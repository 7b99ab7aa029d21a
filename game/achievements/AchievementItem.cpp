/*
 * Draws one achievement's row and pays its bonus. Init binds the data, and Reset derives the row's
 * whole look from it, so after a change to the data it is enough to call Reset again. A claim
 * writes the flag and the coins first, then starts the coin flight through the owning popup, then
 * redraws.
 */
#include "game/achievements/AchievementItem.h"

#include <algorithm>
#include <string>

#include "engine/base/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/achievements/AchievementPopup.h"
#include "game/core/AchievementData.h"
#include "game/core/Data.h"
#include "game/core/AchievementType.h"
#include "game/core/EnumNames.h"
#include "game/core/Localize.h"
#include "game/core/SoundController.h"

namespace lf {

namespace {
void SetShown(const Ref<GameObject>& o, bool on) {
    if (GameObject* g = o.Get()) g->SetActive(on);
}
}  // namespace

void AchievementItem::Init(AchievementData* d, AchievementPopup* owner) {
    data = d;
    achievementPopup = owner;
    Reset();
}

void AchievementItem::Reset() {
    if (!data) return;
    const int32_t current = data->NumberCurrent();
    const int32_t target = data->NumberTarget;
    const bool reached = current >= target;
    const bool claimed = data->IsClaimed();
    if (Image* i = image.Get()) i->sprite = data->Sprite;
    if (Text* n = number.Get()) n->text = data->Number();
    if (Localize* t = title.Get()) {
        // The type's name goes into the middle of the term: a name of Chest gives
        // AchieveItem_txtChestType.
        t->SetTerm("AchieveItem_txt" + std::string(EnumName(data->Type, kAchievementTypeNames)) + "Type");
        t->SetParameterValue("VALUE", std::to_string(target));
    }
    SetShown(buttonActive, reached);
    SetShown(buttonDeactive, !reached);
    if (Text* b = bonus.Get()) b->text = std::string("+").append(std::to_string(data->Bonus));
    // 3 of 4 fills 0.75 and 7 of 4 is held at 1; a target of 0 or less skips the division.
    if (Image* p = progress.Get())
        p->fillAmount = target > 0 ? std::clamp(static_cast<float>(current) / static_cast<float>(target), 0.0f, 1.0f) : 0.0f;
    // This object holds both claim buttons, so a claimed row hides them whichever of the two was
    // switched on above.
    SetShown(button, !claimed);
    SetShown(done, claimed);
    SetShown(backgroundActive, reached);
}

void AchievementItem::OnClickClaimButton() {
    if (!data || data->IsClaimed() || data->NumberCurrent() < data->NumberTarget) return;
    if (SoundController* s = SoundController::Instance()) s->PlayOnce(SoundType::CoinCollect);
    // Claimed and paid before anything animates: a closed popup or a quit cannot lose it.
    data->SetIsClaimed(true);
    Data::SetCoinTotal(sat::Add(Data::CoinTotal(), data->Bonus));
    AchievementPopup* owner = achievementPopup.Get();
    // Called before Reset, which hides the button the coins start from.
    if (owner) owner->GenerateCoin(buttonActive.Get(), data->Bonus);
    Reset();
}

}  // namespace lf

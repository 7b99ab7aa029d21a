#include "game/home/CurrentSkin.h"

#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonComponent.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/Skin.h"
#include "engine/scene/GameObject.h"
#include "game/core/Data.h"
#include "game/core/EventController.h"
#include "game/core/ResourcesController.h"
#include "game/core/SkinResources.h"
#include "game/core/SubjectSkinChange.h"
#include "game/core/Util.h"

namespace lf {

void CurrentSkin::Start() {
    if (!m_subjectSkinChange) m_subjectSkinChange = GetComponent<SubjectSkinChange>();
    ChangeCurrentSkin();
    auto& event = eUnitType == EUnitType::Princess ? EventController::CurrentSkinPrincessChanged
                                                   : EventController::CurrentSkinHeroChanged;
    Ref<CurrentSkin> self = this;
    _changed = EventController::Connect(event, [self] {
        if (CurrentSkin* c = self.Get()) c->ChangeCurrentSkin();
    });
}

void CurrentSkin::OnDestroy() { _changed = EventConnection(); }

void CurrentSkin::ChangeCurrentSkin() {
    if (eUnitType == EUnitType::Princess) {
        ChangeCurrentSkin(Data::CurrentSkinPrincess());
        return;
    }
    ChangeCurrentSkin(Data::CurrentSkinHero());
    // The head piece follows the record the stored id names; an id the
    // catalog lacks leaves it as it was.
    SkinResources* hero = ResourcesController::Hero.get();
    SubjectSkinChange* subject = m_subjectSkinChange.Get();
    if (!hero || !subject) return;
    if (SkinData* d = hero->GetSkinDataById(Data::currentSkinHeroId())) subject->Next(*d);
}

void CurrentSkin::ChangeCurrentSkin(const std::string& skinName) {
    if (SkeletonGraphic* c = character.Get()) Util::ChangeSkin(c, skinName, eUnitType);
}

void FeatureHeadSkin::OnEnable() {
    if (!provider) provider = GetComponent<SubjectSkinChange>();
    Subscribe(provider.Get());
}

void FeatureHeadSkin::OnDisable() { Unsubscribe(); }

void FeatureHeadSkin::Subscribe(SubjectSkinChange* source) {
    if (!source) return;
    Unsubscribe();
    provider = source;
    cancellation = source->Subscribe(this);
}

void FeatureHeadSkin::Unsubscribe() {
    if (cancellation) cancellation->Dispose();
    cancellation.reset();
}

void FeatureHeadSkin::OnNext(const SkinData& skinData) {
    SkeletonGraphic* head = skeleton.Get();
    if (!head) return;
    if (skinData.FeatureHead.empty()) {
        head->gameObject().SetActive(false);
        return;
    }
    // A figure not built yet takes the skin when it wakes.
    head->initialSkinName = skinData.FeatureHead;
    head->gameObject().SetActive(true);
    if (!head->valid()) head->Initialize();
    Util::ChangeSkin2(head, skinData.FeatureHead);
    // The head piece alone: the slots its skin does not fill would fall back
    // to the default body and cover the character's own skin.
    if (Skeleton* s = head->skeleton(); s && s->skin()) {
        const auto& slots = s->data().slots();
        for (size_t i = 0; i < slots.size(); ++i)
            if (s->skin()->EntriesOf(static_cast<int>(i)).empty()) s->SetAttachment(slots[i].name, "");
    }
}

}  // namespace lf

#pragma once

#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/CallbackList.h"
#include "game/core/EUnitType.h"
#include "game/core/Observer.h"
#include "game/core/SkinData.h"

namespace lf {

class SkeletonGraphic;
class SubjectSkinChange;

// A character that always wears the player's current skin of its kind, and
// tells its head piece (through the subject on its object) which record that is.
class CurrentSkin : public Component {
public:
    EUnitType eUnitType = EUnitType::Hero;
    Ref<SkeletonGraphic> character;
    Ref<SubjectSkinChange> m_subjectSkinChange;

    // Shows the stored current skin.
    void ChangeCurrentSkin();
    // Shows the given skin.
    void ChangeCurrentSkin(const std::string& skinName);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    EventConnection _changed;
};

// The extra head piece some skins carry: a second figure over the character,
// shown in the record's FeatureHead skin, hidden for a record without one.
class FeatureHeadSkin : public Component, public IObserver<SkinData> {
public:
    Ref<SkeletonGraphic> skeleton;
    Ref<SubjectSkinChange> provider;
    std::unique_ptr<IDisposable> cancellation;

    void Subscribe(SubjectSkinChange* source);
    void Unsubscribe();
    void OnCompleted() override {}
    void OnNext(const SkinData& skinData) override;
    void OnError(const std::exception&) override {}

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace lf

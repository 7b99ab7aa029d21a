#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "game/ads/AdsRewardTargets.h"
#include "engine/scene/CallbackList.h"
#include "game/core/EUnitType.h"
#include "game/core/SkinData.h"
#include "game/ui/ITabs.h"
#include "game/ui/Popup.h"

namespace lf {

class Button;
class GameObject;
class SkeletonGraphic;
class SkinItem;
class SkinResources;
class SkinRow;
class SubjectSkinChange;
class Text;

// The skins screen of one character: every skin of its catalog in rows of
// three under a large preview. Built once when the popup is made; every
// showing (and every SkinPopupReseted) refreshes the preview and each cell.
class SkinPopup : public Popup, public ITabs {
public:
    // Tab 0 the hero's skins, 1 the princess's: the princess screen opens over the
    // hero's and its hero button closes it.
    int TabCount() const override { return 2; }
    int CurrentTab() const override { return eUnitType == EUnitType::Princess ? 1 : 0; }
    void SelectTab(int index) override;
    EUnitType eUnitType = EUnitType::Hero;
    Ref<GameObject> content;
    Prefab skinRow;
    Ref<SkeletonGraphic> character;
    Ref<SubjectSkinChange> m_subjectSkinChange;
    // The previewed skin's display name.
    Ref<Text> characterName;
    std::shared_ptr<SkinResources> skinResources;
    std::vector<Ref<SkinRow>> skinRows;

    EUnitType UnitType() const { return eUnitType; }

    void Reset();
    void ChangeCharacterSkin(const SkinData& skinData);
    void ResetDock();
    void ResetUsedLabel();
    void ResetFx();
    void ShowPrincessPopup();
    // Kept for the template's ads button: it pays only through an earned
    // rewarded ad, never from the press itself (there is no such button here).
    void OnClickAdsButton() {}

    // Every cell, in catalog order.
    std::vector<SkinItem*> Items() const;

    // The hero and princess templates, registered with the popup controller.
    static Prefab Template(EUnitType kind);

protected:
    void AfterInstantiate() override;
    void BeforeShow() override;

private:
    void BuildRows();
    EventConnection _reseted;
};

// The princess's skins screen; the same screen over the princess catalog.
class SkinPrincessPopup : public SkinPopup {};

// One row of at most maxItem cells.
class SkinRow : public Component {
public:
    Ref<GameObject> content;
    Prefab skinItem;
    int maxItem = 3;
    std::vector<Ref<SkinItem>> skinItems;

    // Takes the skins from `index` on (at most maxItem), advancing it.
    void Init(SkinResources& skinResources, int& index, SkinPopup* skinPopup);
    void Reset(const SkinData* skinData = nullptr);
    void ResetDock();
    void ResetUsedLabel();
    void ResetFx();
};

// One skin cell: the skin on its own character, its name, and while locked
// the one unlock control its kind allows.
class SkinItem : public Component, public IAdsRewardSkinItem {
public:
    Ref<SkeletonGraphic> skeletonGraphic;
    Ref<Button> buttonBuy, buttonDisableBuy, buttonAds, buttonDailyReward, buttonFacebook, buttonAchievement,
        buttonGiftcode, buttonRescueParty, buttonTG, buttonTGLuckySpin;
    Ref<Text> cost, costDisable, adcounter, skinName;
    // The route of a skin only events grant (no button of its own).
    Ref<GameObject> eventRoute;
    Ref<GameObject> dockActive, usedLabel, fx;
    const SkinData* skinData = nullptr;
    Ref<SkinPopup> skinPopup;
    Ref<SubjectSkinChange> m_subjectSkinChange;

    void Init(const SkinData& data, SkinPopup* popup);
    void Reset();
    void OnClick();
    void OnClickButtonBuy();
    void OnClickButtonAds();
    void AfterVideoUpdateadunit() override;
    void OnClickButtonDailyReward();
    void OnClickButtonAchievement();
    void OnClickButtonGiftcode();
    void OnClickButtonRescurParty();
    void OnClickButtonTG();
    void SetActiveDock(bool value);
    void SetActiveUsedLabel(bool value);
    void SetActiveFX(bool value);

    // Whether this cell's skin is the worn one of its kind.
    bool IsCurrent() const;
    // Whether a rewarded ad this cell asked for is still to pay or close.
    bool AwaitingReward() const { return _awaitingReward; }

protected:
    void Start() override;

private:
    void Done();
    void Wear();
    void WatchRewardedAd();
    void OnAdEnded(bool failed);
    bool _awaitingReward = false;
    bool _rewardArrived = false;
};

// Registers the two skins screens' templates (before the popup controller exists).
void RegisterSkinPopups();

}  // namespace lf

#include "game/ui/SaveNotice.h"

#include <algorithm>

#include "engine/base/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/PopupLayout.h"

namespace lf {

SaveNotice* SaveNotice::Ensure() {
    if (SaveNotice* n = Instance()) return n;
    GameObject* root = GameObject::Create("SaveNotice");
    GameObject::DontDestroyOnLoad(root);
    root->AddComponent<RectTransform>();
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = 30000;  // over every popup
    root->AddComponent<CanvasScaler>();
    auto* notice = root->AddComponent<SaveNotice>();

    RectTransform* box = PopupLayout::Rect(root, "Toast", {940, 230}, {0.5f, 1}, {0, -190});
    auto* group = box->gameObject().AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    group->interactable = false;
    auto* back = box->gameObject().AddComponent<Image>();
    back->sprite = "art/ui/panel_blue.svg";
    back->raycastTarget = false;
    Text* text = PopupLayout::Label(&box->gameObject(), "Message", "SaveNotice_txtCannotSave", 46, {840, 180});
    text->wrap = true;
    text->raycastTarget = false;
    notice->toast = &box->gameObject();
    notice->message = text;
    notice->group = group;
    box->gameObject().SetActive(false);
    return notice;
}

bool SaveNotice::Showing() const {
    const GameObject* t = toast.Get();
    return t && t->activeSelf();
}

std::string SaveNotice::ShownText() const {
    const Text* t = message.Get();
    return Showing() && t ? t->text : std::string();
}

void SaveNotice::Update() {
    GameObject* t = toast.Get();
    if (!t) return;
    if (!_told && Store::CannotSave()) {
        _told = true;
        _left = kShownSeconds;
        t->SetActive(true);
    }
    if (!t->activeSelf()) return;
    _left -= Time::unscaledDeltaTime();
    // Fades in and out over half a second each.
    if (CanvasGroup* g = group.Get()) g->alpha = std::clamp(std::min(kShownSeconds - _left, _left) * 2.0f, 0.0f, 1.0f);
    if (_left <= 0) t->SetActive(false);
}

}  // namespace lf

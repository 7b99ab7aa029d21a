#include "game/ui/SaveNotice.h"

#include <algorithm>

#include "engine/base/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "game/ui/PopupLayout.h"

namespace lf {

SaveNotice* SaveNotice::Ensure() {
    if (SaveNotice* n = Instance()) return n;
    GameObject* root = GameObject::Create("SaveNotice");
    GameObject::DontDestroyOnLoad(root);
    root->AddComponent<RectTransform>();
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = 30000;  // over every popup
    auto* notice = root->AddComponent<SaveNotice>();
    notice->scaler = root->AddComponent<CanvasScaler>();
    notice->FitScreen();

    // A banner across the top: the scroll panel, an info mark at its left and
    // the message beside it, inside the panel's rolled ends.
    RectTransform* box = PopupLayout::Rect(root, "Toast", {kWidth, kHeight}, {0.5f, 1}, {0, -200});
    auto* group = box->gameObject().AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    group->interactable = false;
    auto* back = box->gameObject().AddComponent<Image>();
    back->sprite = "art/ui/panel_blue.svg";
    back->raycastTarget = false;
    Image* icon = PopupLayout::Picture(&box->gameObject(), "Icon", "art/ui/btn_info.svg", {130, 130}, {0, 0.5f},
                                       {kEdge + 65, 0});
    icon->raycastTarget = false;
    const float textLeft = kEdge + 130 + 30;
    const Vec2 textSize{kWidth - textLeft - kEdge, kHeight - 70};
    Text* text = PopupLayout::Label(&box->gameObject(), "Message", "SaveNotice_txtCannotSave", 44, textSize, {0, 0.5f},
                                    {textLeft + textSize.x / 2, 0});
    text->alignment = TextAnchor::MiddleLeft;
    text->wrap = true;
    text->minFontSize = 30;
    text->color = PopupLayout::kOutline;
    text->outlineWidth = 0;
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

void SaveNotice::FitScreen() {
    // As the popups do: a narrow screen scales by its width, so the banner
    // keeps its proportions on a tall phone; a wide one by its height.
    const float aspect =
        Screen::height() > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()) : 0.0f;
    if (CanvasScaler* s = scaler.Get()) s->matchWidthOrHeight = aspect > 0.6f ? 1.0f : 0.0f;
}

void SaveNotice::Update() {
    GameObject* t = toast.Get();
    if (!t) return;
    FitScreen();  // the window may change its shape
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

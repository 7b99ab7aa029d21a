/*
 * Scales a label's font, outline and rectangle together, and does so again whenever the
 * accessibility options change.
 */
#include "game/units/PowerLabelSize.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Data.h"
#include "game/core/EventController.h"

namespace lf {

void PowerLabelSize::Awake() {
    EventController::AccessibilityChanged.Add(this, [this] { Apply(); });
}

void PowerLabelSize::Apply() {
    Text* label = GetComponent<Text>();
    if (!label) return;
    auto* rect = GetComponent<RectTransform>();
    // The built size is recorded once, before the first scaling. Later calls multiply from it, so
    // a font of 40 goes to 56 and back to 40, and never compounds to 78.4.
    if (!_known) {
        _known = true;
        _normalFont = label->fontSize;
        _normalOutline = label->outlineWidth;
        _normalRect = rect ? rect->sizeDelta : Vec2{};
    }
    const float scale = Data::LargePowerLabels() ? kLargeScale : 1.0f;
    label->fontSize = _normalFont * scale;
    label->outlineWidth = _normalOutline * scale;
    if (rect) rect->sizeDelta = _normalRect * scale;
}

}  // namespace lf

#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace lf {

class GameObject;
class RectTransform;

// Pages of the viewport's size over a wider (or taller) content, turned by a
// previous and a next button that show only when there is a page that way.
class SlideShow : public Component {
public:
    Ref<RectTransform> viewport;
    Ref<RectTransform> content;
    float duration = 0.3f;
    bool vertical = false;
    Ref<GameObject> previousButton;
    Ref<GameObject> nextButton;
    // Seconds after the start at which the page count is measured.
    static constexpr float MeasureDelay = 0.5f;

    void OnClickPrevious();
    void OnClickNext();
    void CheckButton();
    int Max() const { return _max; }
    int Current() const { return _current; }

protected:
    void Start() override;

private:
    void Move(int pages);
    int _max = 1;
    int _current = 0;
};

}  // namespace lf

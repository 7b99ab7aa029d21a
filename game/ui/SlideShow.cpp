/*
 * Slides the content by one viewport size per press, while _current and _max decide which buttons
 * show. Start sets the buttons from the initial _max of 1, then measures the sizes after
 * MeasureDelay and sets them again.
 */
#include "game/ui/SlideShow.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

namespace lf {

void SlideShow::Start() {
    CheckButton();
    Tween::Delay(Handle(), MeasureDelay, [this] {
        RectTransform* v = viewport.Get();
        RectTransform* c = content.Get();
        if (!v || !c) return;
        float page = vertical ? v->size().y : v->size().x;
        float whole = vertical ? c->size().y : c->size().x;
        // Whole pages only: content 2500 wide over a viewport of 1000 gives 2. A viewport of zero
        // size leaves _max as it was and avoids the division.
        if (page > 0) _max = static_cast<int>(std::floor(whole / page));
        CheckButton();
    });
}

// Turning forward moves content towards negative x, or positive y when vertical: from x 0 with a
// 600 wide viewport, Move(1) ends at -600.
void SlideShow::Move(int pages) {
    RectTransform* v = viewport.Get();
    RectTransform* c = content.Get();
    if (!v || !c) return;
    GameObject* target = &c->gameObject();
    if (vertical)
        Tween::LocalMoveY(target, target->transform.localPosition().y + pages * v->size().y, duration);
    else
        Tween::LocalMoveX(target, target->transform.localPosition().x - pages * v->size().x, duration);
}

void SlideShow::OnClickNext() {
    if (_current < _max) {
        Move(1);
        ++_current;
    }
    CheckButton();
}

void SlideShow::OnClickPrevious() {
    if (_current > 0) {
        Move(-1);
        --_current;
    }
    CheckButton();
}

void SlideShow::CheckButton() {
    if (GameObject* p = previousButton.Get()) p->SetActive(_current > 0);
    if (GameObject* n = nextButton.Get()) n->SetActive(_current < _max);
}

}  // namespace lf

#include "game/core/SubjectSkinChange.h"

#include <algorithm>

namespace lf {

SubjectSkinChange::SubjectSkinChange() : observers(std::make_shared<std::vector<ObserverEntry<SkinData>>>()) {}

std::unique_ptr<IDisposable> SubjectSkinChange::Subscribe(IObserver<SkinData>* observer) {
    auto same = [&](auto& e) { return e.observer == observer; };
    if (observer && std::none_of(observers->begin(), observers->end(), same))
        observers->push_back(ObserverEntry<SkinData>::Of(observer));
    return std::make_unique<Unsubscriber<SkinData>>(observers, observer);
}

void SubjectSkinChange::Next(const SkinData& info) {
    std::erase_if(*observers, [](auto& e) { return e.IsGone(); });
    // A copy, so an observer may dispose (itself or another) while being called;
    // one removed meanwhile is not called.
    auto snapshot = *observers;
    for (auto& entry : snapshot) {
        bool still = std::any_of(observers->begin(), observers->end(),
                                 [&](auto& e) { return e.observer == entry.observer; });
        if (!still || entry.IsGone()) continue;
        entry.observer->OnNext(info);
    }
}

}  // namespace lf

#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "game/core/Observer.h"
#include "game/core/SkinData.h"
#include "game/core/Unsubscriber.h"

namespace lf {

// Tells skin-preview widgets (the feature-head piece) which skin a character
// display is showing. Lives on the character display. Observers unsubscribe
// through their token; an observer component destroyed without doing so is
// dropped at the next Next instead of being called.
class SubjectSkinChange : public Component {
public:
    SubjectSkinChange();

    // Adds the observer unless it is already subscribed; the token removes it.
    std::unique_ptr<IDisposable> Subscribe(IObserver<SkinData>* observer);
    // Passes `info` to every observer, in subscription order.
    void Next(const SkinData& info);
    size_t ObserverCount() const { return observers->size(); }

    std::shared_ptr<std::vector<ObserverEntry<SkinData>>> observers;
};

}  // namespace lf

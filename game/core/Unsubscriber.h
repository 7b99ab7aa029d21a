#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/scene/Ref.h"
#include "game/core/Observer.h"

namespace lf {

// One subscribed observer. When the observer is also an engine entity (a
// component), its handle lets the subject notice that it is gone.
template <class T>
struct ObserverEntry {
    IObserver<T>* observer = nullptr;
    HandleId entity;

    bool IsGone() const { return !entity.IsNull() && !HandleTable::Resolve(entity); }
    static ObserverEntry Of(IObserver<T>* o) {
        auto* e = dynamic_cast<Entity*>(o);
        return {o, e ? e->Handle() : HandleId{}};
    }
};

// The token a subject hands out: disposing it removes its observer from the
// list it came from, if the observer (and the list) are still there.
template <class T>
class Unsubscriber : public IDisposable {
public:
    using List = std::vector<ObserverEntry<T>>;
    Unsubscriber(std::weak_ptr<List> observers, IObserver<T>* observer)
        : _observers(std::move(observers)), _observer(observer) {}

    void Dispose() override {
        if (auto list = _observers.lock()) {
            auto it = std::find_if(list->begin(), list->end(), [&](auto& e) { return e.observer == _observer; });
            if (it != list->end()) list->erase(it);
        }
        _observer = nullptr;
    }

private:
    std::weak_ptr<List> _observers;
    IObserver<T>* _observer;
};

}  // namespace lf

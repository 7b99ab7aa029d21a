#pragma once

#include <any>
#include <list>
#include <map>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Singleton.h"
#include "game/ui/Popup.h"
#include "game/ui/ShowAction.h"

namespace lf {

class Camera;
class Canvas;
class CanvasScaler;

// Owns every popup of the game: creates one instance of each template once,
// keeps the shown and paused ones in a stack (bottom first, the last one on
// top), orders their drawing and decides what happens to the top popup when
// another opens. Callers open popups by class (or, for classes another part
// of the game provides, by the class name their template carries); nobody
// else creates or destroys popup objects. Survives scene changes.
class PopupController : public Singleton<PopupController> {
public:
    // Authored: every popup the game can show. A template's name is its popup's class name.
    std::vector<Prefab> popupTemplates;

    // Popups that parts of the game add: registered once at start-up (before
    // the controller is made, which takes them after its own templates). A
    // second template of the same name replaces the first.
    static void RegisterTemplate(Prefab prefab);
    static const std::vector<Prefab>& RegisteredTemplates() { return Registered(); }
    // Parent of every popup instance; its drawing order is the base of theirs.
    Ref<Canvas> canvas;
    Ref<CanvasScaler> canvasScaler;
    // Its aspect decides the scaler's match (height above 0.6 width/height, else width).
    Ref<Camera> cameraUi;

    // Opens the popup of exactly class T; logs "Cannot find that popup!" when none is registered.
    template <class T>
    void Show(std::any data = {}, ShowAction action = ShowAction::DoNothing) {
        ShowType(typeid(T), std::move(data), action);
    }
    // The same by the class name of the popup's template ("GiftPopup").
    void ShowNamed(std::string_view className, std::any data = {}, ShowAction action = ShowAction::DoNothing);
    // The stack operation. A ShowAction outside its three values throws
    // std::out_of_range naming "showAction" before anything changes.
    void Show(std::any data, Popup* basePopup, ShowAction action);

    template <class T>
    void Dismiss() {
        if (!_initialized) Initialize();
        DismissRegistered(Find(typeid(T)));
    }
    // Removes the popup from the stack (if it is there), hides it, and resumes the new top popup.
    void Dismiss(Popup* basePopup);
    void DismissCurrent();
    // Closes the top popup until the stack is empty.
    void DismissAll();
    // The top of the stack, or null.
    Popup* GetTopPopup() const;
    // Creates the instances; later calls do nothing.
    void Initialize();
    bool initialized() const { return _initialized; }

    // The registered instance of exactly class T, or null.
    template <class T>
    T* Get() const {
        return static_cast<T*>(Find(typeid(T)));
    }
    Popup* Get(std::string_view className) const;
    // The stack, bottom first (for tests and the debug view).
    std::vector<Popup*> Stack() const;

protected:
    void Start() override;

private:
    static std::vector<Prefab>& Registered();
    Popup* Find(std::type_index type) const;
    void ShowType(std::type_index type, std::any data, ShowAction action);
    void ShowRegistered(Popup* popup, std::any data, ShowAction action);
    void DismissRegistered(Popup* popup);
    void Remove(Popup* popup);
    void Reorder();
    int BaseOrder() const;

    std::map<std::type_index, Ref<Popup>> popupDict;
    std::map<std::string, Ref<Popup>, std::less<>> _byName;
    std::list<Ref<Popup>> popups;
    bool _initialized = false;
};

}  // namespace lf

/*
 * Runs the life of scenes and their components: builds a scene, wakes its components, starts and
 * updates them each frame, and tears them down. RunStartsAndUpdates lists the live components,
 * RunLateUpdates goes over the same list, and EndFrame then carries out queued destruction
 * followed by a pending scene load. Callbacks can change the trees at nearly every step, so queues
 * hold handle ids that are resolved again before use, and counters of tree changes and releases
 * tell when the list is stale.
 */
#include "engine/scene/World.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace lf {

World::World()
    : _persistent(std::make_unique<Scene>("DontDestroyOnLoad", -1)),
      _active(std::make_unique<Scene>("Untitled", -1)) {}

World::~World() {
    // Tear scenes down through the normal path so OnDisable/OnDestroy run.
    World* previous = _current;
    // Callbacks run by the teardown may ask for World::Current(), so it has to be this world while
    // they run.
    _current = this;
    for (Scene* s : LoadedScenes())
        while (!s->_roots.empty()) DestroyNow(s->_roots.back().get());
    // If this world was the current one, the pointer is cleared so that it does not outlive the
    // object.
    _current = previous == this ? nullptr : previous;
}

World::BuildScope::BuildScope() { ++World::Current()->_buildDepth; }

World::BuildScope::~BuildScope() {
    World* w = World::Current();
    // An inner scope closing takes the depth from 2 to 1 and leaves the waiting components to the
    // outermost one.
    if (--w->_buildDepth > 0) return;
    // Callbacks may add more components (and open scopes of their own): loop until drained.
    while (!w->_deferredAwake.empty()) {
        std::vector<HandleId> batch;
        // The swap leaves the member empty, so callbacks can queue more components without
        // disturbing the loop over this batch.
        batch.swap(w->_deferredAwake);
        for (HandleId id : batch) {
            // An earlier callback in the batch may have destroyed this component or deactivated
            // its object, so the id is resolved anew. The static cast holds because DeferAwake
            // queues handles of components.
            auto* c = static_cast<Component*>(HandleTable::Resolve(id));
            if (!c || c->_destroyed || !c->gameObject().activeInHierarchy()) continue;
            c->CallAwake();
            c->CallEnable();
        }
    }
}

// --- scenes ------------------------------------------------------------------

void World::RegisterScene(const std::string& name, int buildIndex, SceneBuilder builder) {
    // Registering a known name again updates its entry in place, which keeps one entry for each
    // name.
    for (auto& d : _defs)
        if (d.name == name) {
            d.buildIndex = buildIndex;
            d.builder = std::move(builder);
            return;
        }
    _defs.push_back({name, buildIndex, std::move(builder)});
}

bool World::HasScene(const std::string& name) const { return FindDef(name) != nullptr; }

const World::SceneDef* World::FindDef(const std::string& name) const {
    for (auto& d : _defs)
        if (d.name == name) return &d;
    return nullptr;
}

const World::SceneDef* World::FindDef(int buildIndex) const {
    for (auto& d : _defs)
        if (d.buildIndex == buildIndex) return &d;
    return nullptr;
}

std::optional<std::string> World::SceneNameOf(int buildIndex) const {
    if (auto* d = FindDef(buildIndex)) return d->name;
    return std::nullopt;
}

bool World::LoadScene(const std::string& name) {
    const SceneDef* def = FindDef(name);
    if (!def) {
        Log::Error("Scene '" + name + "' is not in the build");
        return false;
    }
    // With framesLeft at 0 the next EndFrame does the switch. A later request made before then
    // replaces this one.
    _pendingLoad = PendingLoad{def, nullptr, 0};
    return true;
}

bool World::LoadScene(int buildIndex) {
    auto name = SceneNameOf(buildIndex);
    if (!name) {
        Log::Error("No scene at build index " + std::to_string(buildIndex));
        return false;
    }
    return LoadScene(*name);
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(const std::string& name) {
    const SceneDef* def = FindDef(name);
    if (!def) {
        Log::Error("Scene '" + name + "' is not in the build");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    // One whole frame passes before the switch, so callers see the load "in progress".
    _pendingLoad = PendingLoad{def, op, 1};
    return op;
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(int buildIndex) {
    auto name = SceneNameOf(buildIndex);
    if (!name) {
        Log::Error("No scene at build index " + std::to_string(buildIndex));
        return nullptr;
    }
    return LoadSceneAsync(*name);
}

bool World::LoadSceneNow(const std::string& name) {
    const SceneDef* def = FindDef(name);
    if (!def) {
        Log::Error("Scene '" + name + "' is not in the build");
        return false;
    }
    ReplaceActiveScene(*def);
    return true;
}

void World::ReplaceActiveScene(const SceneDef& def) {
    World* previous = _current;
    _current = this;
    while (!_active->_roots.empty()) DestroyNow(_active->_roots.back().get());
    // The new scene is installed before its builder runs, so the builder and the callbacks it sets
    // off see it as the active one.
    _active = std::make_unique<Scene>(def.name, def.buildIndex);
    TreeChanged();
    {
        // The inner block closes the scope, and so runs the waiting Awake calls, while this world
        // is still current; the scope's destructor works on World::Current().
        BuildScope scope;
        if (def.builder) def.builder(*_active);
    }
    // If no world was current before the load, this one stays current.
    _current = previous ? previous : this;
}

GameObject* World::Find(const std::string& path) const {
    for (Scene* s : LoadedScenes())
        if (GameObject* o = s->Find(path)) return o;
    return nullptr;
}

static size_t CountSubtree(const GameObject& o) {
    size_t n = 1;
    for (auto& c : o.children()) n += CountSubtree(*c);
    return n;
}

size_t World::ObjectCount() const {
    size_t n = 0;
    for (Scene* s : LoadedScenes())
        for (auto& r : s->roots()) n += CountSubtree(*r);
    return n;
}

// --- lifecycle ---------------------------------------------------------------

void World::CollectLive(GameObject* object, std::vector<std::pair<Component*, HandleId>>& out) {
    // An inactive or doomed object cuts off its whole subtree. Otherwise its own components are
    // listed before those of its children, which gives the update order.
    if (!object->_activeSelf || object->_pendingDestroy) return;
    for (auto& c : object->_components)
        if (c->_enabledState && !c->_pendingDestroy) out.emplace_back(c.get(), c->Handle());
    for (auto& ch : object->_children) CollectLive(ch.get(), out);
}

// Pending destruction of the object or any ancestor stops its updates.
static bool Doomed(const Component* c, bool lookUp) {
    // The component's own mark is tested in any case; the climb through the parents costs more and
    // is made when DoomLookUp asks for it.
    if (c->IsBeingDestroyed()) return true;
    if (!lookUp) return false;
    for (const GameObject* o = &c->gameObject(); o; o = o->parent())
        if (o->IsBeingDestroyed()) return true;
    return false;
}

void World::RunStartsAndUpdates() {
    // Either counter moving makes the list stale: a tree change may add or remove entries, and a
    // release may leave a dangling pointer in it. _listedGeneration starts at 0 and
    // _treeGeneration at 1, so the first frame builds the list.
    if (_listedGeneration != _treeGeneration || _listedReleases != HandleTable::ReleaseCount()) {
        _scratch.clear();
        for (Scene* s : LoadedScenes())
            for (auto& r : s->_roots) CollectLive(r.get(), _scratch);
        _listedGeneration = _treeGeneration;
        _listedReleases = HandleTable::ReleaseCount();
    }
    _frameReleases = _listedReleases;
    _lateDue = true;
    // A snapshot: objects created during this pass start next frame; any destroyed at once during
    // it are skipped by the handle test (needed only once something was released).
    auto live = [this](const std::pair<Component*, HandleId>& e, bool lookUp) {
        // The handle test comes first because the conditions after it read through e.first, which
        // may be gone once something was released. An unchanged release count saves the lookup.
        return (HandleTable::ReleaseCount() == _frameReleases || HandleTable::Resolve(e.second) != nullptr) &&
               e.first->_enabledState && !Doomed(e.first, lookUp);
    };
    for (auto& e : _scratch)
        if (!e.first->_started && live(e, DoomLookUp())) {
            e.first->_started = true;
            e.first->Start();
        }
    // A second loop, so the Start calls of this frame come before its first Update. The _started
    // test holds back a component that was disabled at its turn in the first loop and enabled
    // again by a later Start.
    for (auto& e : _scratch)
        if (live(e, DoomLookUp()) && e.first->_started) e.first->Update();
}

// Filters the entries again, since an Update may have destroyed, disabled or marked components
// that were live when the frame began.
void World::RunLateUpdates() {
    // Only after this frame's updates, once, over the same snapshot.
    if (!_lateDue) return;
    _lateDue = false;
    for (auto& e : _scratch)
        if ((HandleTable::ReleaseCount() == _frameReleases || HandleTable::Resolve(e.second)) &&
            e.first->_enabledState && e.first->_started && !Doomed(e.first, DoomLookUp()))
            e.first->LateUpdate();
}

// Marks the object at once, so updates skip it from now on, and leaves the teardown to EndFrame.
// The mark also keeps a second request from queueing it twice.
void World::QueueDestroy(GameObject* object) {
    if (object->_pendingDestroy) return;
    object->_pendingDestroy = true;
    _maybeDoomed = true;
    TreeChanged();
    _destroyQueue.push_back(object->Handle());
}

void World::QueueDestroy(Component* component) {
    if (component->_pendingDestroy) return;
    component->_pendingDestroy = true;
    _maybeDoomed = true;
    TreeChanged();
    _destroyQueue.push_back(component->Handle());
}

void World::TearDownSubtree(GameObject* object) {
    // Fixed order: disable, drop tweens/timers/listeners, then OnDestroy.
    std::vector<GameObject*> stack{object};
    std::vector<GameObject*> order;
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        order.push_back(o);
        // Children are pushed last to first so that the first is popped first: a root with
        // children A and B gives root, A, everything below A, then B.
        for (auto it = o->_children.rbegin(); it != o->_children.rend(); ++it) stack.push_back(it->get());
    }
    _maybeDoomed = true;
    TreeChanged();
    // Each stage finishes for the whole subtree before the next begins, so no OnDestroy here runs
    // while a sibling still waits for its disable call or its hooks.
    for (GameObject* o : order) {
        o->_pendingDestroy = true;
        for (auto& c : o->_components) c->CallDisable();
    }
    for (GameObject* o : order) {
        for (auto& hook : _teardownHooks) {
            hook(o->Handle());
            for (auto& c : o->_components) hook(c->Handle());
        }
    }
    for (GameObject* o : order)
        for (auto& c : o->_components)
            if (!c->_destroyed) {
                // Set before the callback, so an OnDestroy that destroys the same component or
                // subtree again does not run it twice. A component that was never awoken gets no
                // OnDestroy.
                c->_destroyed = true;
                o->ForgetLookups();
                if (c->_awoken) c->OnDestroy();
            }
}

void World::DestroyNow(GameObject* object) {
    if (!object || (!object->_parent && !object->_scene)) return;
    // Taken while the object is known to exist; after the teardown the pointer may dangle, and the
    // id can tell.
    HandleId id = object->Handle();
    TearDownSubtree(object);
    // OnDestroy may itself have destroyed the object through a parent.
    if (!HandleTable::Resolve(id)) return;
    // A callback has taken the object out of the tree, so there is no owner to release it from. It
    // lives on with its mark, and _doomedSurvivor keeps the ancestor check on after EndFrame
    // resets _maybeDoomed.
    if (!object->_parent && !object->_scene) {
        _doomedSurvivor = true;
        return;
    }
    // Detaching first means the owner no longer lists the object when its destructor runs.
    std::unique_ptr<GameObject> owned = object->DetachFromOwner();
    owned.reset();
}

void World::DestroyNow(Component* component) {
    if (!component || component->_destroyed) return;
    component->_pendingDestroy = true;
    _maybeDoomed = true;
    TreeChanged();
    component->CallDisable();
    for (auto& hook : _teardownHooks) hook(component->Handle());
    component->_destroyed = true;
    component->gameObject().ForgetLookups();
    if (component->_awoken) component->OnDestroy();
    GameObject& owner = component->gameObject();
    auto& list = owner._components;
    // Searched for after the callbacks, because they may have changed the list and moved its
    // entries.
    auto it = std::find_if(list.begin(), list.end(), [component](auto& p) { return p.get() == component; });
    if (it != list.end()) list.erase(it);
    // Done again after the removal, since OnDestroy may have looked components up while this one
    // was still listed.
    owner.ForgetLookups();
}

void World::EndFrame() {
    // Destruction requested while tearing down is carried out in the same pass.
    while (!_destroyQueue.empty()) {
        std::vector<HandleId> queue;
        queue.swap(_destroyQueue);
        for (HandleId id : queue) {
            Entity* e = HandleTable::Resolve(id);
            // An entry may already be gone, for example a child queued after its parent.
            if (!e) continue;
            if (auto* o = dynamic_cast<GameObject*>(e)) DestroyNow(o);
            else if (auto* c = dynamic_cast<Component*>(e)) DestroyNow(c);
        }
    }
    _maybeDoomed = false;
    if (_pendingLoad) {
        // An asynchronous load starts at 1: the first EndFrame lowers it to 0 and reports 0.9, and
        // the second does the switch.
        if (_pendingLoad->framesLeft > 0) {
            --_pendingLoad->framesLeft;
            if (_pendingLoad->op) _pendingLoad->op->progress = 0.9f;
            return;
        }
        // Copied and cleared before the switch, so that a load requested by the new scene's
        // callbacks stays pending instead of being wiped.
        PendingLoad load = *_pendingLoad;
        _pendingLoad.reset();
        ReplaceActiveScene(*load.def);
        if (load.op) {
            // The operation is marked finished before its callback, which runs after the new
            // scene's waiting components were awoken.
            load.op->progress = 1;
            load.op->isDone = true;
            if (load.op->completed) load.op->completed();
        }
    }
}

}  // namespace lf

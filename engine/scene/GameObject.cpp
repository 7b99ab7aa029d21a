/*
 * Keeps the scene tree: an object is held by a unique_ptr in its parent's _children or, for a
 * root, in its scene's _roots, and moving it means moving that pointer between lists. Activity in
 * the hierarchy is worked out from the parents' flags on demand, not stored, so SetActive and
 * SetParent detect a change themselves and hand it to PropagateActivation, which runs the
 * component callbacks. Role bits travel the other way, from an attached component up to the root.
 */
#include "engine/scene/GameObject.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

namespace lf {

GameObject::GameObject(std::string name_) : name(std::move(name_)) {}

GameObject::~GameObject() {
    // Children first, then components, so nothing sees a half-gone parent.
    _children.clear();
    _components.clear();
    _lookups.clear();
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->_parent)
        if (!o->_activeSelf) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    // Under an inactive parent the effective state stays off whatever this flag says, so no
    // callbacks run.
    bool parentActive = !_parent || _parent->activeInHierarchy();
    _activeSelf = active;
    World::TreeChanged();
    if (parentActive) PropagateActivation(active);
}

// Called on the object whose effective state changed; descendants follow
// unless their own flag keeps them off.
void GameObject::PropagateActivation(bool becameActive) {
    if (becameActive) {
        // Indexed, with the size read again each turn: a callback may add components to this
        // object, and the vector's growth would invalidate iterators.
        for (size_t i = 0; i < _components.size(); ++i) {
            Component* c = _components[i].get();
            // CallAwake does not check _destroyed itself, so destroyed components are skipped
            // here.
            if (c->_destroyed) continue;
            c->CallAwake();
            c->CallEnable();
        }
    } else {
        for (size_t i = 0; i < _components.size(); ++i) _components[i]->CallDisable();
    }
    for (size_t i = 0; i < _children.size(); ++i)
        if (_children[i]->_activeSelf) _children[i]->PropagateActivation(becameActive);
}

Scene* GameObject::scene() const {
    // Only a root carries _scene; below it the field is null.
    const GameObject* root = this;
    while (root->_parent) root = root->_parent;
    return root->_scene;
}

std::unique_ptr<GameObject> GameObject::DetachFromOwner() {
    // Leaves the object with neither parent nor scene. The returned pointer is its sole owner, so
    // the caller must store it in a new list or the subtree is deleted.
    auto& list = _parent ? _parent->_children : _scene->_roots;
    auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
    std::unique_ptr<GameObject> self = std::move(*it);
    list.erase(it);
    _parent = nullptr;
    _scene = nullptr;
    World::TreeChanged();
    return self;
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* o = this; o; o = o->_parent)
        if (o == ancestor) return true;
    return false;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == _parent && (newParent || _scene)) return;
    // IsChildOf counts the object itself, so this also rejects self-parenting. A cycle would make
    // every walk up the parents endless.
    if (newParent && newParent->IsChildOf(this)) {
        Log::Error("SetParent: an object cannot become a child of its own subtree (" + name + ")");
        return;
    }
    // Activity, world placement and scene are read while the old parent chain still stands;
    // DetachFromOwner clears it.
    bool wasActive = activeInHierarchy();
    Vec3 worldPos = transform.position();
    float worldRot = transform.rotation();
    Vec3 worldScale = transform.lossyScale();
    Scene* targetScene = newParent ? nullptr : scene();
    if (!targetScene && !newParent) targetScene = &World::Current()->activeScene();

    std::unique_ptr<GameObject> self = DetachFromOwner();
    World::TreeChanged();
    if (newParent) {
        _parent = newParent;
        // The moved subtree brings its roles to the new ancestors; the old ones keep theirs, as
        // the bits are only a superset.
        newParent->AddSubtreeRoles(_subtreeRoleBits);
        newParent->_children.push_back(std::move(self));
    } else {
        _scene = targetScene;
        targetScene->_roots.push_back(std::move(self));
    }
    transform.Invalidate();
    if (worldPositionStays) {
        transform.SetPosition(worldPos);
        transform.SetRotation(worldRot);
        Vec3 ps = newParent ? newParent->transform.lossyScale() : Vec3{1, 1, 1};
        // World scale 6 under a parent scale of 2 gives local 3; under a parent scale of 0 the 6
        // is kept, avoiding a division by zero.
        auto div = [](float a, float b) { return b == 0 ? a : a / b; };
        transform.SetLocalScale({div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
    }
    bool nowActive = activeInHierarchy();
    // Runs last, so callbacks see the object in its new place.
    if (wasActive != nowActive) PropagateActivation(nowActive);
}

int GameObject::GetSiblingIndex() const {
    const auto& list = _parent ? _parent->_children : _scene->_roots;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

void GameObject::SetSiblingIndex(int index) {
    auto& list = _parent ? _parent->_children : _scene->_roots;
    int from = GetSiblingIndex();
    // The index is the final position, after removal: in A B C D, moving A to 2 leaves B C D, then
    // gives B C A D.
    int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from < 0 || from == to) return;
    auto self = std::move(list[from]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, std::move(self));
    World::TreeChanged();
}

// Larger than any real list; the clamp turns it into the last index.
void GameObject::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void GameObject::SetAsFirstSibling() { SetSiblingIndex(0); }

GameObject* GameObject::CreateChild(std::string childName) {
    auto child = std::unique_ptr<GameObject>(new GameObject(std::move(childName)));
    child->_parent = this;
    // Copied once at creation; a later change to the parent's layer is not passed on.
    child->layer = layer;
    GameObject* raw = child.get();
    _children.push_back(std::move(child));
    World::TreeChanged();
    return raw;
}

GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* cur = this;
    while (!path.empty() && cur) {
        // For "Panel/Label" the first turn takes "Panel" and leaves "Label". The first live match
        // is followed without backtracking, and an empty path returns this object.
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (auto& ch : cur->_children)
            if (ch->name == part && !ch->_pendingDestroy) {
                next = ch.get();
                break;
            }
        cur = next;
        // Without the npos case, npos + 1 would wrap to 0 and the last name would be searched for
        // again.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(cur);
}

void GameObject::AddSubtreeRoles(unsigned bits) {
    // Ancestors already holding the bits hold them up to the root as well.
    for (GameObject* o = this; o && (o->_subtreeRoleBits & bits) != bits; o = o->_parent) o->_subtreeRoleBits |= bits;
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->_gameObject = this;
    _roleBits |= c->RoleBits();
    AddSubtreeRoles(c->RoleBits());
    // A remembered miss would otherwise hide the new component from GetComponent.
    ForgetLookups();
    _components.push_back(std::move(component));
    World::TreeChanged();
    World* w = World::Current();
    // While the world is building, waking is left to it; otherwise Awake and OnEnable run before
    // AddComponent returns.
    if (w && w->IsBuilding()) {
        w->DeferAwake(c);
    } else if (activeInHierarchy()) {
        c->CallAwake();
        c->CallEnable();
    }
}

GameObject* GameObject::Create(std::string objectName, GameObject* parent) {
    if (parent) return parent->CreateChild(std::move(objectName));
    return World::Current()->activeScene().CreateRoot(std::move(objectName));
}

void GameObject::Destroy(GameObject* object) {
    if (object && World::Current()) World::Current()->QueueDestroy(object);
}
void GameObject::Destroy(Component* component) {
    if (component && World::Current()) World::Current()->QueueDestroy(component);
}
void GameObject::DestroyImmediate(GameObject* object) {
    if (object && World::Current()) World::Current()->DestroyNow(object);
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    GameObject* root = object;
    while (root->_parent) root = root->_parent;
    World* w = World::Current();
    // Already persistent: moving it again would only change its place among the roots.
    if (root->_scene == &w->persistentScene()) return;
    auto self = root->DetachFromOwner();
    // Set after the detach, which clears _scene. No activation pass is needed, since a root's
    // activity depends on its own flag alone.
    root->_scene = &w->persistentScene();
    w->persistentScene()._roots.push_back(std::move(self));
    World::TreeChanged();
}

}  // namespace lf

#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace lf {

// Progress of an asynchronous scene load. The load completes on a later frame.
struct AsyncOperation {
    bool isDone = false;
    float progress = 0;
    std::function<void()> completed;
};

// Owns the loaded scenes (the active one and the one for objects that survive
// scene changes), runs the component lifecycle each frame and carries out
// deferred destruction and scene loads at the end of the frame.
// There is one current world; the engine sets it.
class World {
public:
    using SceneBuilder = std::function<void(Scene&)>;
    // Called with the id of every object and component being torn down, after
    // OnDisable and before OnDestroy, so that tweens, timers and listeners can drop them.
    using TeardownHook = std::function<void(HandleId)>;

    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* Current() { return _current; }
    static void SetCurrent(World* world) { _current = world; }

    // --- scenes -----------------------------------------------------------
    void RegisterScene(const std::string& name, int buildIndex, SceneBuilder builder);
    bool HasScene(const std::string& name) const;
    // Replaces the active scene at the end of this frame. False if unknown.
    bool LoadScene(const std::string& name);
    bool LoadScene(int buildIndex);
    // Replaces the active scene on a later frame; null if unknown.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    // Loads at once (used at start-up and by tests).
    bool LoadSceneNow(const std::string& name);
    Scene& activeScene() { return *_active; }
    Scene& persistentScene() { return *_persistent; }
    std::optional<std::string> SceneNameOf(int buildIndex) const;

    // --- queries over every loaded scene ------------------------------------
    GameObject* Find(const std::string& path) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Scene* s : LoadedScenes())
            for (auto& root : s->roots())
                if (!root->IsBeingDestroyed())
                    if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Scene* s : LoadedScenes())
            for (auto& root : s->roots())
                for (T* t : root->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
        return out;
    }
    std::vector<Scene*> LoadedScenes() const { return {_persistent.get(), _active.get()}; }
    size_t ObjectCount() const;

    // --- lifecycle, driven by the engine loop ------------------------------
    void RunStartsAndUpdates();
    void RunLateUpdates();
    // Carries out pending destruction, then a pending scene load.
    void EndFrame();
    void AddTeardownHook(TeardownHook hook) { _teardownHooks.push_back(std::move(hook)); }
    // Marks the scene trees changed (an object or component added, moved, enabled, disabled or
    // marked for destruction), so the next frame lists the live components again.
    static void TreeChanged() { ++_treeGeneration; }

    // While a build scope is open, components added to active objects wait
    // for their Awake and OnEnable until the outermost scope closes, so a
    // builder can set their fields first (templates and scene builders use this).
    class BuildScope {
    public:
        BuildScope();
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;
    };
    bool IsBuilding() const { return _buildDepth > 0; }
    void DeferAwake(Component* component) { _deferredAwake.push_back(component->Handle()); }

    // Used by GameObject.
    void QueueDestroy(GameObject* object);
    void QueueDestroy(Component* component);
    void DestroyNow(GameObject* object);
    void DestroyNow(Component* component);

private:
    struct SceneDef {
        std::string name;
        int buildIndex;
        SceneBuilder builder;
    };
    const SceneDef* FindDef(const std::string& name) const;
    const SceneDef* FindDef(int buildIndex) const;
    void ReplaceActiveScene(const SceneDef& def);
    void TearDownSubtree(GameObject* object);
    void CollectLive(GameObject* object, std::vector<std::pair<Component*, HandleId>>& out);
    // Whether an update must look for a doomed ancestor. The list holds no component below an
    // object marked for destruction when it is made, so only a mark or a move since then can
    // put one there (both change the trees).
    bool DoomLookUp() const { return (_maybeDoomed || _doomedSurvivor) && _listedGeneration != _treeGeneration; }

    static inline World* _current = nullptr;
    std::vector<SceneDef> _defs;
    std::unique_ptr<Scene> _persistent;
    std::unique_ptr<Scene> _active;
    std::vector<HandleId> _destroyQueue;
    // Whether some live object may carry a pending-destruction mark: set with every mark, cleared
    // when the queue is carried out. Until then an update need not look up its object's parents.
    bool _maybeDoomed = false;
    bool _doomedSurvivor = false;  // an object kept alive after its teardown: always look
    std::vector<TeardownHook> _teardownHooks;
    // The live components in update order, reused while the trees stand still (no TreeChanged and
    // no entity released since it was listed).
    std::vector<std::pair<Component*, HandleId>> _scratch;
    static inline uint64_t _treeGeneration = 1;
    uint64_t _listedGeneration = 0;
    uint64_t _listedReleases = 0;
    uint64_t _frameReleases = 0;  // the release count when this frame's updates began
    bool _lateDue = false;
    int _buildDepth = 0;
    std::vector<HandleId> _deferredAwake;

    struct PendingLoad {
        const SceneDef* def;
        std::shared_ptr<AsyncOperation> op;
        int framesLeft;
    };
    std::optional<PendingLoad> _pendingLoad;
};

}  // namespace lf

#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/time/BackgroundWork.h"
#include "engine/time/MainThreadQueue.h"
#include "engine/time/Time.h"
#include "engine/time/Timers.h"

namespace engine {

class Component;
class World;

// A module that takes part in the frame (physics, input, tweens, ...). The
// world creates each kind once, on first request, and calls the hooks in the
// order of the frame.
class FrameSystem {
  public:
    virtual ~FrameSystem() = default;
    virtual void OnInput() {}                         // step 2
    virtual void OnFixedStep(float /*dt*/) {}         // step 4, after FixedUpdate
    virtual void OnAfterUpdate() {}                   // step 5, after Update and timers
    virtual void OnLateUpdate() {}                    // step 6, after LateUpdate
    virtual void OnComponentDestroyed(Component&) {}  // step 7, before deletion
    // Drawing (step 8): a system that moves objects in fixed steps puts them
    // where they are drawn, between their last two steps, and back after.
    virtual void OnBeginDraw() {}
    virtual void OnEndDraw() {}
    // Where an object this system moves is drawn now; false: where it is.
    virtual bool DrawnPosition(const Transform& /*t*/, Vec3& /*out*/) const { return false; }
    // Lower runs first within a step.
    virtual int Order() const { return 0; }
};

// The scene and its frame. One thread runs it. Each Frame():
//  1. work posted to the main thread
//  2. input (systems)
//  3. Start of components that have not started
//  4. fixed steps of 0.02 s scaled time: FixedUpdate, then systems (physics)
//  5. Update, then timers, then systems (tweens)
//  6. LateUpdate, then systems
//  7. Start of what StartBeforeDrawn named, then deferred destruction:
//     OnDisable, OnDestroy, deletion
class World {
  public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world the running host drives; game code without a component at
    // hand reaches time and timers through it.
    static World* Current();
    static void SetCurrent(World* w);

    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    // Deferred to the end of the frame. Safe to call twice.
    void Destroy(GameObject* obj);
    void Destroy(Component* c);
    // Destroys, at once, every root object not marked to survive scene changes.
    void UnloadScene();

    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    GameObject* Find(std::string_view path) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;

    void Frame(double unscaledDelta);
    // A tree built during a frame (a level) comes to life whole before that
    // frame is drawn: its Starts run at the frame's end, not the next frame's
    // start, so what a Start hides or makes is never seen otherwise for a
    // frame. Its fixed steps and updates still begin with the next frame.
    void StartBeforeDrawn(GameObject& root);
    // Around drawing a frame: moved objects at their drawn poses.
    void BeginDraw();
    void EndDraw();
    // Where a transform is drawn this frame (the camera follows that).
    Vec3 DrawnPosition(const Transform& t) const;

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Timers& timers() { return timers_; }
    MainThreadQueue& mainThread() { return mainThread_; }
    BackgroundWork& backgroundWork() { return backgroundWork_; }

    template <class S>
    S& System() {
        auto it = systems_.find(std::type_index(typeid(S)));
        if (it != systems_.end()) return static_cast<S&>(*it->second);
        auto sys = std::make_unique<S>(*this);
        S& ref = *sys;
        AddSystem(typeid(S), std::move(sys));
        return ref;
    }
    template <class S>
    S* FindSystem() const {
        auto it = systems_.find(std::type_index(typeid(S)));
        return it == systems_.end() ? nullptr : static_cast<S*>(it->second.get());
    }

    // While held, components that are added wait for their Awake until the
    // last hold is released; lets a prefab set every field first.
    class AwakeHold {
      public:
        explicit AwakeHold(World& w);
        ~AwakeHold();
        AwakeHold(const AwakeHold&) = delete;
        AwakeHold& operator=(const AwakeHold&) = delete;

      private:
        World& w_;
    };

    size_t ComponentCount() const { return components_.size(); }

    // The transforms changed, since the last call, while a watched object was
    // at or below them (Transform::AddWatches), each once; the list empties.
    void TakeWatchedMoves(std::vector<Transform*>& out);
    // Leaves t off that list: its watcher has just made the change itself.
    void ForgetWatchedMove(Transform& t) { UnlistWatchedMove(t); }

  private:
    friend class GameObject;
    friend class Component;
    friend class Transform;
    void ListWatchedMove(Transform& t);
    void UnlistWatchedMove(Transform& t);
    void AddSystem(std::type_index type, std::unique_ptr<FrameSystem> sys);
    void OnAttached(Component& c);
    void Refresh(Component& c);
    void RefreshTree(GameObject& obj);
    void RunStarts();
    void RunStartsBeforeDrawn();
    void FlushDestroyed();
    void CollectDestroyEvents(GameObject& obj);
    void ReleaseHold();
    template <class F>
    void ForEachLive(unsigned callback, F&& f);

    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Component*> components_;  // in order of attachment
    bool componentsDirty_ = false;
    std::vector<Component*> startQueue_;
    std::vector<Ref<GameObject>> startBeforeDrawn_;
    std::vector<Component*> awakeQueue_;
    int awakeHolds_ = 0;
    std::vector<Transform*> watchedMoves_;  // null where one was unlisted
    std::vector<GameObject*> destroyObjects_;
    std::vector<Component*> destroyComponents_;
    std::unordered_map<std::type_index, std::unique_ptr<FrameSystem>> systems_;
    std::vector<FrameSystem*> orderedSystems_;
    Time time_;
    Timers timers_;
    MainThreadQueue mainThread_;
    BackgroundWork backgroundWork_;
    bool tearingDown_ = false;
};

}  // namespace engine

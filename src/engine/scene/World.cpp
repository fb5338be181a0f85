/*
 * Owns the tree of scene objects and takes components and systems through the frame. Attaching a
 * component leads to Refresh, which calls Awake and OnEnable and queues it for Start; once
 * started, ForEachLive includes it in the updates for as long as it is live. Destroy only marks
 * and queues, and FlushDestroyed later runs the callbacks and deletes. The component lists, the
 * queues and orderedSystems_ hold raw pointers beside the unique_ptrs that own the objects, so
 * entries must leave them before the memory goes.
 */
#include "engine/scene/World.h"

#include <algorithm>
#include <unordered_set>

#include "engine/scene/Component.h"

namespace engine {
namespace {
World* gCurrent = nullptr;
}

World* World::Current() {
    return gCurrent;
}
void World::SetCurrent(World* w) {
    gCurrent = w;
}

World::World() {
    // The first world makes itself current; a later one has to be set with SetCurrent.
    if (!gCurrent) gCurrent = this;
}

World::~World() {
    // From here Refresh can't enable anything, whatever the callbacks below switch on.
    tearingDown_ = true;
    // Everything still alive hears OnDisable and OnDestroy, so singletons and
    // systems let go of it before the memory goes.
    for (auto& root : roots_) Destroy(root.get());
    // Must come before the systems go, since it calls OnComponentDestroyed on each of them.
    FlushDestroyed();
    roots_.clear();
    orderedSystems_.clear();
    systems_.clear();
    if (gCurrent == this) gCurrent = nullptr;
}

GameObject* World::CreateObject(std::string name, GameObject* parent) {
    auto obj = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* raw = obj.get();
    // The parent's children_, or roots_ without a parent, owns the object; the pointer returned is
    // only a view of it.
    raw->parent_ = parent;
    (parent ? parent->children_ : roots_).push_back(std::move(obj));
    return raw;
}

void World::Destroy(GameObject* obj) {
    if (!obj || obj->destroyRequested_) return;
    // The flag keeps a second call from queueing the object twice; the object stays usable until
    // FlushDestroyed.
    obj->destroyRequested_ = true;
    destroyObjects_.push_back(obj);
}

void World::Destroy(Component* c) {
    if (!c || c->destroyRequested_) return;
    c->destroyRequested_ = true;
    destroyComponents_.push_back(c);
}

void World::UnloadScene() {
    for (auto& root : roots_)
        if (!root->dontDestroyOnLoad_) Destroy(root.get());
    // Also carries out whatever was queued for destruction before this call.
    FlushDestroyed();
}

GameObject* World::Find(std::string_view path) const {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    // For "/Level/Door" the first name is "Level" and the matching root searches for "Door".
    // Without a slash, substr takes the whole path. When several roots share the name, the search
    // goes on to the next if one lacks the rest.
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (auto& root : roots_) {
        if (root->name_ != first) continue;
        if (slash == std::string_view::npos) return root.get();
        if (GameObject* found = root->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

namespace {
void CollectTagged(const GameObject& obj, std::string_view tag, std::vector<GameObject*>& out,
                   bool firstOnly) {
    // An inactive object hides its whole subtree from tag searches. The walk is depth first, a
    // parent before its children, so the first hit is the earliest in that order.
    if (!obj.activeSelf()) return;
    if (obj.tag() == tag) {
        out.push_back(const_cast<GameObject*>(&obj));
        if (firstOnly) return;
    }
    for (auto& ch : obj.children()) {
        CollectTagged(*ch, tag, out, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}
}  // namespace

GameObject* World::FindWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (auto& root : roots_) {
        CollectTagged(*root, tag, out, true);
        if (!out.empty()) return out.front();
    }
    return nullptr;
}

std::vector<GameObject*> World::FindAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (auto& root : roots_) CollectTagged(*root, tag, out, false);
    return out;
}

void World::ListWatchedMove(Transform& t) {
    // Remembers the slot so that unlisting needs no search. t must not be listed already, or the
    // older slot could no longer be cleared.
    t.listedAt_ = watchedMoves_.size();
    watchedMoves_.push_back(&t);
}

void World::UnlistWatchedMove(Transform& t) {
    if (t.listedAt_ == Transform::kUnlisted) return;
    // The slot is emptied, not erased, so the indices of the others stay right: unlisting B from
    // A, B, C leaves C at index 2.
    watchedMoves_[t.listedAt_] = nullptr;
    t.listedAt_ = Transform::kUnlisted;
}

void World::TakeWatchedMoves(std::vector<Transform*>& out) {
    out.clear();
    for (Transform* t : watchedMoves_)
        if (t) {
            // Lets the transform be listed again by its next change.
            t->listedAt_ = Transform::kUnlisted;
            out.push_back(t);
        }
    watchedMoves_.clear();
}

void World::AddSystem(std::type_index type, std::unique_ptr<FrameSystem> sys) {
    orderedSystems_.push_back(sys.get());
    // Stable, so systems of equal Order() run in the order they were added: with orders 0, 0 and
    // -1 the third goes first and the other two keep their places.
    std::stable_sort(orderedSystems_.begin(), orderedSystems_.end(),
                     [](FrameSystem* a, FrameSystem* b) { return a->Order() < b->Order(); });
    systems_.emplace(type, std::move(sys));
}

World::AwakeHold::AwakeHold(World& w) : w_(w) {
    ++w_.awakeHolds_;
}
World::AwakeHold::~AwakeHold() {
    w_.ReleaseHold();
}

void World::ReleaseHold() {
    // Holds nest; only the release of the last one wakes the queue.
    if (--awakeHolds_ > 0) return;
    auto batch = std::move(awakeQueue_);
    awakeQueue_.clear();
    // All flags fall before the first callback, so if an Awake takes a hold of its own, Refresh
    // doesn't put off the rest of this batch.
    for (Component* c : batch) c->awakeQueued_ = false;
    for (Component* c : batch) Refresh(*c);
}

void World::OnAttached(Component& c) {
    components_.push_back(&c);
    if (awakeHolds_ > 0) {
        c.awakeQueued_ = true;
        awakeQueue_.push_back(&c);
        return;
    }
    Refresh(c);
}

// Brings a component's Awake, OnEnable and OnDisable in line with its state.
void World::Refresh(Component& c) {
    // A queued component waits for ReleaseHold, even if its object is activated meanwhile.
    if (awakeHolds_ > 0 && c.awakeQueued_) return;
    bool activeObject = c.owner_->activeInHierarchy();
    if (activeObject && !c.awoken_) {
        // Set before the call, as are live_ and started_, so a callback that leads back here
        // doesn't run the same event twice. Awake needs only an active object; the component
        // itself may be disabled.
        c.awoken_ = true;
        c.Awake();
    }
    // The active state is read again because Awake may have changed it.
    bool should = c.enabled_ && c.owner_->activeInHierarchy() && !tearingDown_;
    if (should && !c.live_) {
        c.live_ = true;
        c.OnEnable();
        // A component switched off and on again before its Start is still queued only once.
        if (!c.started_ && !c.startQueued_) {
            c.startQueued_ = true;
            startQueue_.push_back(&c);
        }
    } else if (!should && c.live_) {
        c.live_ = false;
        c.OnDisable();
    }
}

void World::RefreshTree(GameObject& obj) {
    // Copy: a callback may add components or children.
    std::vector<Component*> comps;
    for (auto& c : obj.components_) comps.push_back(c.get());
    for (Component* c : comps) Refresh(*c);
    // Held by Ref, so a child deleted by an earlier callback is skipped.
    std::vector<Ref<GameObject>> kids;
    for (auto& ch : obj.children_) kids.emplace_back(ch.get());
    for (auto& k : kids)
        if (k) RefreshTree(*k);
}

void World::RunStarts() {
    // Taken out whole: what goes live during these Starts joins the emptied queue and waits for a
    // later run.
    auto batch = std::move(startQueue_);
    startQueue_.clear();
    for (Component* c : batch) {
        c->startQueued_ = false;
        // One that was switched off before its turn leaves the queue unstarted; the next Refresh
        // that enables it queues it again.
        if (c->live_ && !c->started_ && !c->destroyRequested_) {
            c->started_ = true;
            c->Start();
        }
    }
}

void World::StartBeforeDrawn(GameObject& root) {
    startBeforeDrawn_.emplace_back(&root);
}

void World::RunStartsBeforeDrawn() {
    auto roots = std::move(startBeforeDrawn_);
    startBeforeDrawn_.clear();
    // True when the component's owner or any ancestor of it is a named root.
    auto named = [&roots](const Component* c) {
        for (const GameObject* o = c->owner_; o; o = o->parent_)
            for (auto& r : roots)
                if (r.get() == o) return true;
        return false;
    };
    // A Start may add to the tree (a rail under a block): that starts too.
    for (bool more = !roots.empty(); more;) {
        std::vector<Component*> batch;
        // Moves the matching components to the batch in queue order; the others stay for the next
        // RunStarts.
        std::erase_if(startQueue_, [&](Component* c) {
            if (!named(c)) return false;
            batch.push_back(c);
            return true;
        });
        // Ends after a pass that finds nothing new under the roots.
        more = !batch.empty();
        for (Component* c : batch) {
            c->startQueued_ = false;
            if (c->live_ && !c->started_ && !c->destroyRequested_) {
                c->started_ = true;
                c->Start();
            }
        }
    }
}

template <class F>
void World::ForEachLive(unsigned callback, F&& f) {
    // New components are appended and have not started, so the walk can stop
    // at the length it began with; removal only happens at the end of the frame.
    size_t n = components_.size();
    // By index, because an attach during a callback may reallocate the vector. live_ is read at
    // each turn, so a component disabled by an earlier one is skipped in the same pass.
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c && (c->callbacks_ & callback) && c->live_ && c->started_) f(*c);
    }
}

void World::Frame(double unscaledDelta) {
    if (unscaledDelta < 0) unscaledDelta = 0;
    Time& t = time_;
    ++t.frameCount_;
    t.unscaledDeltaTime_ = float(unscaledDelta);
    t.unscaledTime_ += unscaledDelta;
    // The cap comes before the scale and touches only scaled time: after a long stall
    // unscaledTime_ takes the full delta, while the fixed steps don't have to catch up with all of
    // it.
    double scaled = std::min(unscaledDelta, double(Time::kMaximumDeltaTime)) * t.timeScale_;
    t.deltaTime_ = float(scaled);
    t.time_ += scaled;

    mainThread_.Drain();
    for (FrameSystem* s : orderedSystems_) s->OnInput();
    RunStarts();

    t.accumulator_ += scaled;
    constexpr double kStep = Time::kFixedDeltaTime;
    // With steps of 0.02 s, 0.05 s of scaled time on an empty accumulator runs two steps and
    // leaves 0.01 s for the next frame. The small margin counts a sum that rounding left just
    // short of a step.
    while (t.accumulator_ + 1e-9 >= kStep) {
        t.accumulator_ -= kStep;
        t.fixedTime_ += kStep;
        ++t.fixedStepCount_;
        t.inFixedStep_ = true;
        ForEachLive(Component::kFixedUpdate, [](Component& c) { c.FixedUpdate(); });
        for (FrameSystem* s : orderedSystems_) s->OnFixedStep(float(kStep));
        t.inFixedStep_ = false;
    }
    // That margin can leave a tiny negative rest.
    if (t.accumulator_ < 0) t.accumulator_ = 0;

    ForEachLive(Component::kUpdate, [](Component& c) { c.Update(); });
    timers_.Advance(t.time_, t.unscaledTime_);
    for (FrameSystem* s : orderedSystems_) s->OnAfterUpdate();

    ForEachLive(Component::kLateUpdate, [](Component& c) { c.LateUpdate(); });
    for (FrameSystem* s : orderedSystems_) s->OnLateUpdate();

    // Before the flush, so that a Destroy called in one of these Starts still takes effect in this
    // frame.
    RunStartsBeforeDrawn();
    FlushDestroyed();
}

void World::BeginDraw() {
    for (FrameSystem* s : orderedSystems_) s->OnBeginDraw();
}

void World::EndDraw() {
    // In reverse of BeginDraw, so each system undoes its change before those that ran ahead of it.
    for (auto it = orderedSystems_.rbegin(); it != orderedSystems_.rend(); ++it) (*it)->OnEndDraw();
}

Vec3 World::DrawnPosition(const Transform& t) const {
    Vec3 out;
    // The first system, by Order(), that claims the transform decides.
    for (FrameSystem* s : orderedSystems_)
        if (s->DrawnPosition(t, out)) return out;
    return t.position();
}

void World::CollectDestroyEvents(GameObject& obj) {
    // Runs no callback; it marks the whole subtree so that a Destroy on any part of it from here
    // on is ignored.
    obj.destroyRequested_ = true;
    for (auto& c : obj.components_) c->destroyRequested_ = true;
    for (auto& ch : obj.children_) CollectDestroyEvents(*ch);
}

namespace {
void SubtreeComponents(GameObject& obj, std::vector<Component*>& out) {
    for (auto& c : obj.components()) out.push_back(c.get());
    for (auto& ch : obj.children()) SubtreeComponents(*ch, out);
}
}  // namespace

void World::FlushDestroyed() {
    // OnDestroy may destroy more; go on until nothing is left.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        std::vector<Ref<GameObject>> objs(destroyObjects_.begin(), destroyObjects_.end());
        std::vector<Ref<Component>> comps(destroyComponents_.begin(), destroyComponents_.end());
        // Emptied before any callback, so a Destroy made by one is left for the next round of the
        // loop.
        destroyObjects_.clear();
        destroyComponents_.clear();

        // Sets, not scans: a batch may hold every object of a big level.
        std::unordered_set<GameObject*> batch;
        for (auto& r : objs)
            if (r) batch.insert(r.get());
        std::vector<Component*> dying;
        std::vector<GameObject*> dyingObjects;
        for (auto& r : objs) {
            if (!r) continue;
            // Skip an object whose ancestor goes in this batch too.
            bool covered = false;
            // If a parent and its child are both queued, only the parent is kept; its subtree
            // brings the child along.
            for (GameObject* p = r->parent_; p && !covered; p = p->parent_)
                covered = batch.count(p) > 0;
            if (covered) continue;
            CollectDestroyEvents(*r);
            SubtreeComponents(*r, dying);
            dyingObjects.push_back(r.get());
        }
        // A component destroyed by itself inside a dying subtree is thus listed once.
        std::unordered_set<Component*> gone(dying.begin(), dying.end());
        for (auto& r : comps)
            if (r && gone.insert(r.get()).second) dying.push_back(r.get());

        // Three full passes: everything is disabled before the first OnDestroy, and the systems
        // hear last, while all the memory is still there.
        for (Component* c : dying)
            if (c->live_) {
                c->live_ = false;
                c->OnDisable();
            }
        for (Component* c : dying)
            if (c->awoken_) c->OnDestroy();
        for (Component* c : dying)
            for (FrameSystem* s : orderedSystems_) s->OnComponentDestroyed(*c);

        // The raw pointers go before the components they point to.
        std::erase_if(components_, [&](Component* c) { return gone.count(c) > 0; });
        std::erase_if(startQueue_, [&](Component* c) { return gone.count(c) > 0; });
        std::erase_if(awakeQueue_, [&](Component* c) { return gone.count(c) > 0; });

        const std::unordered_set<GameObject*> goingWhole(dyingObjects.begin(), dyingObjects.end());
        for (auto& r : comps) {
            Component* c = r.get();
            if (!c) continue;
            GameObject* owner = c->owner_;
            // A component whose owner heads a dying subtree goes with it below; the others are
            // deleted here, by erasing the owner's unique_ptr.
            if (goingWhole.count(owner)) continue;
            std::erase_if(owner->components_, [c](auto& p) { return p.get() == c; });
        }
        for (GameObject* o : dyingObjects) o->DetachFromParent();  // deletes the subtree
    }
}

}  // namespace engine

/*
 * Counts touching fixture pairs per collider pair and makes an event when a count leaves zero or
 * returns to it. Ends that come during a hold wait in held_, where a new begin of the same kind
 * cancels them; the release methods move the others to the queue. Deliver walks the queue and
 * calls both sides of each event. The queue is needed because Box2D forbids changing its world
 * inside contact callbacks.
 */
#include "engine/physics/ContactTracker.h"

#include <algorithm>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

Collider2D* ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

Vec2 ToVec(b2Vec2 v) {
    return {v.x, v.y};
}

}  // namespace

ContactTracker::PairKey ContactTracker::KeyOf(const Collider2D* a, const Collider2D* b) {
    // One key whichever way round Box2D names the two. std::less orders unrelated pointers, which
    // a plain < doesn't promise.
    return std::less<const Collider2D*>()(a, b) ? PairKey{a, b} : PairKey{b, a};
}

bool ContactTracker::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    if (!a || !b) return true;
    int la = a->gameObject()->layer(), lb = b->gameObject()->layer();
    // For layers 2 and 5 this reads bit 5 of layerMasks_[2]. Only the first collider's row is
    // read, so the table must be symmetric for the order not to matter.
    return (layerMasks_[la] >> lb) & 1u;
}

ContactTracker::Event ContactTracker::MakeEvent(b2Contact& contact, Collider2D* a, Collider2D* b,
                                                bool enter, bool trigger) {
    Event e;
    e.enter = enter;
    e.trigger = trigger;
    e.a = a;
    e.b = b;
    b2Body* ba = contact.GetFixtureA()->GetBody();
    b2Body* bb = contact.GetFixtureB()->GetBody();
    // Without a contact point, the velocities are compared at the first body's centre of mass.
    b2Vec2 at = ba->GetWorldCenter();
    // Triggers and exits skip this, so their normal, points and count stay zero.
    if (!trigger && enter && contact.GetManifold()->pointCount > 0) {
        b2WorldManifold wm;
        contact.GetWorldManifold(&wm);
        e.normal = ToVec(wm.normal);
        e.pointCount = contact.GetManifold()->pointCount;
        for (int i = 0; i < e.pointCount; ++i) e.points[i] = ToVec(wm.points[i]);
        at = wm.points[0];
    }
    e.relativeVelocity =
        ToVec(bb->GetLinearVelocityFromWorldPoint(at) - ba->GetLinearVelocityFromWorldPoint(at));
    return e;
}

void ContactTracker::BeginContact(b2Contact* contact) {
    Collider2D* a = ColliderOf(contact->GetFixtureA());
    Collider2D* b = ColliderOf(contact->GetFixtureB());
    if (!a || !b) return;
    PairKey key = KeyOf(a, b);
    // Only the first touching piece goes further; a second raises the count to 2 and EndContact
    // must see both end.
    if (++pairs_[key] > 1) return;
    bool trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    auto it = std::find_if(held_.begin(), held_.end(), [&](const Held& h) { return h.key == key; });
    if (it != held_.end()) {
        // The key alone isn't enough: a new collider may sit at a deleted one's address, but then
        // the old event's reference is empty. A solid pair that became a trigger also counts as
        // different.
        bool same = it->exit.trigger == trigger && it->exit.a && it->exit.b;
        Event exit = it->exit;
        held_.erase(it);
        if (same) return;  // touching again after a rebuild: nothing happened
        // The old end is queued ahead of the new begin, so listeners hear exit, then enter.
        queue_.push_back(exit);
    }
    queue_.push_back(MakeEvent(*contact, a, b, true, trigger));
}

void ContactTracker::EndContact(b2Contact* contact) {
    Collider2D* a = ColliderOf(contact->GetFixtureA());
    Collider2D* b = ColliderOf(contact->GetFixtureB());
    if (!a || !b) return;
    auto it = pairs_.find(KeyOf(a, b));
    if (it == pairs_.end()) return;
    if (--it->second > 0) return;
    pairs_.erase(it);
    bool trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    Event e = MakeEvent(*contact, a, b, false, trigger);
    if (holds_ > 0)
        held_.push_back({KeyOf(a, b), e});
    else
        queue_.push_back(e);
}

void ContactTracker::ReleaseHeld(const Collider2D& c) {
    for (auto it = held_.begin(); it != held_.end();) {
        if (it->key.lo == &c || it->key.hi == &c) {
            queue_.push_back(it->exit);
            it = held_.erase(it);
        } else {
            ++it;
        }
    }
}

void ContactTracker::ReleaseAllHeld() {
    if (held_.empty()) return;
    // They ended before this step's events.
    std::vector<Event> ended;
    for (auto& h : held_) ended.push_back(h.exit);
    held_.clear();
    queue_.insert(queue_.begin(), ended.begin(), ended.end());
}

void ContactTracker::Deliver() {
    // A callback that leads back here returns at once; the outer walk reaches whatever was queued.
    if (delivering_) return;
    delivering_ = true;
    for (size_t i = 0; i < queue_.size(); ++i) {
        Event e = queue_[i];  // callbacks may queue more and move the storage
        DeliverOne(e);
    }
    queue_.clear();
    delivering_ = false;
}

void ContactTracker::DeliverOne(const Event& e) {
    Collider2D* a = e.a.get();
    Collider2D* b = e.b.get();
    if (!a || !b) return;
    DeliverSide(e, *a, *b, true);
    // The first side's callbacks may have ended the other's life.
    a = e.a.get();
    b = e.b.get();
    if (a && b) DeliverSide(e, *b, *a, false);
}

void ContactTracker::DeliverSide(const Event& e, Collider2D& own, Collider2D& other, bool ownIsA) {
    // Collected before the first call, since a callback may add or remove components and upset a
    // walk over the live list. The references go null for those deleted meanwhile.
    std::vector<Ref<Component>> targets;
    auto collect = [&](GameObject* obj) {
        // Components going away at the end of this frame hear nothing more.
        for (auto& c : obj->components())
            if (c->isActiveAndEnabled() && !c->destroyRequested()) targets.emplace_back(c.get());
    };
    GameObject* ownObject = own.gameObject();
    collect(ownObject);
    Rigidbody2D* ownBody = own.attachedRigidbody();
    // A collider on a child object is also heard by its body's object. The comparison keeps
    // components from being called twice when both are the same.
    if (ownBody && ownBody->gameObject() != ownObject) collect(ownBody->gameObject());
    if (targets.empty()) return;

    Ref<Collider2D> ownRef(&own), otherRef(&other);
    if (e.trigger) {
        for (auto& t : targets) {
            Component* c = t.get();
            // Checked again before each call, because an earlier callback may have disabled or
            // destroyed this component or either collider.
            if (!c || !c->isActiveAndEnabled() || c->destroyRequested() || !ownRef || !otherRef)
                continue;
            if (e.enter)
                c->OnTriggerEnter2D(other);
            else
                c->OnTriggerExit2D(other);
        }
        return;
    }
    Collision2D col;
    col.collider = &other;
    col.otherCollider = &own;
    col.rigidbody = other.attachedRigidbody();
    col.otherRigidbody = ownBody;
    // The event holds b's velocity minus a's, which is already other minus own for a, so only b's
    // side flips it.
    col.relativeVelocity = ownIsA ? e.relativeVelocity : -e.relativeVelocity;
    // The stored normal runs from a to b, but each side hears it pointing towards itself. For a
    // resting on b it is (0, -1): a hears (0, 1) and b hears (0, -1).
    col.normal = ownIsA ? -e.normal : e.normal;
    col.contactCount = e.pointCount;
    col.contacts = e.points;
    for (auto& t : targets) {
        Component* c = t.get();
        if (!c || !c->isActiveAndEnabled() || c->destroyRequested() || !ownRef || !otherRef)
            continue;
        if (e.enter)
            c->OnCollisionEnter2D(col);
        else
            c->OnCollisionExit2D(col);
    }
}

}  // namespace engine

#pragma once
#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/scene/Math.h"
#include "engine/scene/Object.h"

namespace engine {

class Collider2D;
class Component;

// Hears Box2D's contacts and turns them into the components' callbacks.
// Box2D reports pieces (fixtures); a pair of colliders begins when its first
// pair of pieces touches and ends when the last one stops, so a character
// crossing tile seams hears one contact. Events are queued while Box2D runs
// and delivered afterwards, in the order they happened, to the enabled
// components of both objects.
class ContactTracker : public b2ContactListener, public b2ContactFilter {
  public:
    explicit ContactTracker(const std::array<uint32_t, 32>& layerMasks) : layerMasks_(layerMasks) {}

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    // While a hold is open, pairs that end are kept back. If the same pair
    // touches again in the next step, both the end and the new begin are
    // dropped: rebuilding a shape or changing a body type raises nothing.
    void BeginHold() { ++holds_; }
    void EndHold() { --holds_; }
    // The pairs kept back for this collider end now (it is leaving).
    void ReleaseHeld(const Collider2D& c);
    // After a step: kept-back pairs that did not touch again end.
    void ReleaseAllHeld();

    // Delivers the queued events. A callback may change anything; what it
    // causes is queued behind and delivered by the same walk.
    void Deliver();
    bool delivering() const { return delivering_; }
    size_t touchingPairs() const { return pairs_.size(); }

  private:
    struct Event {
        bool enter = true;
        bool trigger = false;
        Ref<Collider2D> a, b;
        Vec2 normal;            // from a towards b
        Vec2 relativeVelocity;  // b's minus a's
        int pointCount = 0;
        std::array<Vec2, 2> points{};
    };
    struct PairKey {
        const Collider2D* lo;
        const Collider2D* hi;
        bool operator==(const PairKey&) const = default;
    };
    struct PairHash {
        size_t operator()(const PairKey& k) const {
            auto a = reinterpret_cast<uintptr_t>(k.lo), b = reinterpret_cast<uintptr_t>(k.hi);
            return std::hash<uintptr_t>()(a * 31 + b);
        }
    };
    struct Held {
        PairKey key;
        Event exit;
    };

    static PairKey KeyOf(const Collider2D* a, const Collider2D* b);
    static Event MakeEvent(b2Contact& contact, Collider2D* a, Collider2D* b, bool enter,
                           bool trigger);
    void DeliverOne(const Event& e);
    void DeliverSide(const Event& e, Collider2D& own, Collider2D& other, bool ownIsA);

    const std::array<uint32_t, 32>& layerMasks_;
    std::unordered_map<PairKey, int, PairHash> pairs_;  // touching piece count per collider pair
    std::vector<Held> held_;
    std::vector<Event> queue_;
    int holds_ = 0;
    bool delivering_ = false;
};

}  // namespace engine

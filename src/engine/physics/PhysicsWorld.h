#pragma once
#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/physics/BodyLink.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Math.h"
#include "engine/scene/World.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

// The 2D physics of one world (world.System<PhysicsWorld>()). Each fixed step
// it moves bodies whose transforms were changed by others (teleports, tweens,
// re-parenting) to their transforms, steps Box2D by the fixed step, writes
// the moved bodies back to their transforms and then raises the contact and
// trigger callbacks on both sides.
class PhysicsWorld : public FrameSystem {
  public:
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;

    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;

    World& world() const { return world_; }

    Vec2 gravity() const;
    void SetGravity(Vec2 g);
    // Whether queries report trigger areas (default true).
    bool queriesHitTriggers() const { return queriesHitTriggers_; }
    void SetQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }
    // Whether queries first bring bodies to transforms moved since the last
    // step (default true), so a query sees objects where they are drawn.
    bool autoSyncTransforms() const { return autoSyncTransforms_; }
    void SetAutoSyncTransforms(bool sync) { autoSyncTransforms_ = sync; }

    // Layers: see LayerMask. The collision matrix belongs to this world; all
    // layers collide by default.
    static bool SetLayerName(int layer, std::string name) {
        return LayerMask::SetLayerName(layer, std::move(name));
    }
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;
    uint32_t GetLayerCollisionMask(int layer) const;

    // Shapes overlapping a circle (touching counts), each collider once.
    std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius,
                                              uint32_t layerMask = LayerMask::kEverything);
    Collider2D* OverlapCircle(Vec2 center, float radius,
                              uint32_t layerMask = LayerMask::kEverything);
    // Shapes overlapping an upright box (touching counts), each collider once.
    std::vector<Collider2D*> OverlapBoxAll(const Rect& box,
                                           uint32_t layerMask = LayerMask::kEverything);
    Collider2D* OverlapBox(const Rect& box, uint32_t layerMask = LayerMask::kEverything);
    // Shapes under a world point, trigger areas included (unless
    // queriesHitTriggers is off), top-most first: lowest z, then the most
    // recently created.
    std::vector<Collider2D*> OverlapPointAll(Vec2 point,
                                             uint32_t layerMask = LayerMask::kEverything);
    Collider2D* OverlapPoint(Vec2 point, uint32_t layerMask = LayerMask::kEverything);

    // Moves bodies to transforms changed since the physics last wrote them and
    // rebuilds shapes whose scale or place on their body changed.
    void SyncTransforms();

    void OnFixedStep(float dt) override;
    void OnBeginDraw() override;
    void OnEndDraw() override;
    bool DrawnPosition(const Transform& t, Vec3& out) const override;
    void OnComponentDestroyed(Component& c) override;

    b2World& box2d() { return b2world_; }
    size_t bodyCount() const { return links_.size(); }
    size_t touchingPairs() const { return tracker_.touchingPairs(); }

  private:
    friend class Collider2D;
    friend class Rigidbody2D;

    BodyLink& CreateLink(GameObject& object, Rigidbody2D* rb);
    void DestroyLink(BodyLink& link);
    BodyLink& LinkFor(Rigidbody2D& rb);
    void Teleport(BodyLink& link, uint64_t version);
    void SyncLink(BodyLink& link);
    // A link looks at object's transform: its own object, or that of a shape
    // on a child object.
    void Watch(GameObject& object, BodyLink& link);
    void Unwatch(GameObject& object, BodyLink& link);
    // The links watching object or anything below it, into out.
    void CollectWatching(const GameObject& object, std::vector<BodyLink*>& out) const;
    void SetMoving(BodyLink& link, bool moving);
    // Bodies that are not static, in the order of links_.
    const std::vector<BodyLink*>& Moving();
    void WakeTouching(BodyLink& link);
    void WriteBack();
    // The pose a body is drawn at now; false when it is drawn where it is.
    bool DrawnPose(const BodyLink& l, b2Vec2& position, float& angle) const;

    void AttachCollider(Collider2D& c);
    void DetachCollider(Collider2D& c);
    void DetachQuietly(Collider2D& c);
    void RebuildCollider(Collider2D& c);
    void CheckCollider(Collider2D& c);
    void BuildFixtures(Collider2D& c);
    void DestroyFixtures(Collider2D& c);

    void UpdateBodyEnabled(Rigidbody2D& rb);
    void ChangeBodyType(Rigidbody2D& rb);
    void AdoptColliders(Rigidbody2D& rb);
    void ReleaseRigidbody(Rigidbody2D& rb);
    void RequestMove(Rigidbody2D& rb);

    // Shapes overlapping a shape given in world space, within box.
    void OverlapShape(const b2Shape& shape, const b2AABB& box, uint32_t mask,
                      std::vector<Collider2D*>& out);
    template <class Test>
    void Query(const b2AABB& box, uint32_t mask, Test&& test, std::vector<Collider2D*>& out);

    World& world_;
    std::array<uint32_t, 32> layerMasks_;
    ContactTracker tracker_;
    b2World b2world_;
    std::vector<std::unique_ptr<BodyLink>> links_;
    std::unordered_map<const GameObject*, std::vector<BodyLink*>> watching_;
    std::vector<BodyLink*> moving_;
    bool movingSorted_ = true;
    // Links to look at in the next sync whatever moved: re-enabled ones.
    std::vector<BodyLink*> recheckLinks_;
    std::vector<BodyLink*> held_;     // drawn between steps until OnEndDraw
    std::vector<Transform*> moved_;   // scratch of SyncTransforms
    std::vector<BodyLink*> changed_;  // scratch of SyncTransforms
    std::vector<Ref<Rigidbody2D>> moves_;
    bool queriesHitTriggers_ = true;
    bool autoSyncTransforms_ = true;
};

}  // namespace engine

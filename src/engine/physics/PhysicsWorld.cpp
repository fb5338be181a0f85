/*
 * Mirrors scene transforms into a Box2D world and writes the simulated poses back. A BodyLink ties
 * a GameObject to a b2Body, and its syncedVersion tells whether the transform has changed since
 * the two last agreed. A fixed step first syncs changed transforms into bodies, then steps Box2D,
 * writes moved bodies back and delivers contact events last. Operations that replace fixtures or
 * bodies do so inside a HoldScope and call Deliver() once it has closed, so callbacks meet
 * finished state. For drawing, OnBeginDraw puts interpolated poses on the transforms and OnEndDraw
 * must follow to restore the real ones.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/ShapeBuilder.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

constexpr float kRadToDeg = 1.0f / kDegToRad;

b2BodyType ToB2(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        default:
            return b2_dynamicBody;
    }
}

std::array<uint32_t, 32> AllCollide() {
    std::array<uint32_t, 32> m;
    m.fill(LayerMask::kEverything);
    return m;
}

// The order of links_, in which a walk of every link would meet them.
bool ByIndex(const BodyLink* a, const BodyLink* b) {
    return a->index < b->index;
}

// Keeps contacts that end during a rebuild back until the next step.
class HoldScope {
  public:
    explicit HoldScope(ContactTracker& t) : t_(t) { t_.BeginHold(); }
    ~HoldScope() { t_.EndHold(); }
    HoldScope(const HoldScope&) = delete;
    HoldScope& operator=(const HoldScope&) = delete;

  private:
    ContactTracker& t_;
};

}  // namespace

PhysicsWorld::PhysicsWorld(World& world)
    : world_(world),
      layerMasks_(AllCollide()),
      tracker_(layerMasks_),
      b2world_(b2Vec2(0.0f, -9.81f)) {
    b2world_.SetContactListener(&tracker_);
    b2world_.SetContactFilter(&tracker_);
}

PhysicsWorld::~PhysicsWorld() {
    // The world deletes its components before its systems; whatever is still
    // linked must not reach for bodies that go with b2world_.
    for (auto& l : links_) {
        // Clearing the back pointers makes later calls such as DetachCollider return early. The
        // fixture pointers are dropped without being destroyed, because b2world_ frees the
        // fixtures itself.
        if (l->rigidbody) l->rigidbody->link_ = nullptr;
        for (Collider2D* c : l->colliders) {
            c->link_ = nullptr;
            c->ownsLink_ = false;
            c->fixtures_.clear();
        }
    }
}

Vec2 PhysicsWorld::gravity() const {
    b2Vec2 g = b2world_.GetGravity();
    return {g.x, g.y};
}

void PhysicsWorld::SetGravity(Vec2 g) {
    b2world_.SetGravity(b2Vec2(g.x, g.y));
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= LayerMask::kLayerCount || b < 0 || b >= LayerMask::kLayerCount) {
        Log::Warning("PhysicsWorld: IgnoreLayerCollision(" + std::to_string(a) + ", " +
                     std::to_string(b) + "): layers are 0..31");
        return;
    }
    // Both rows change together, which keeps the matrix symmetric: ignoring layers 8 and 9 clears
    // bit 9 in row 8 and bit 8 in row 9. With a equal to b, the layer stops colliding with itself.
    if (ignore) {
        layerMasks_[a] &= ~LayerMask::Bit(b);
        layerMasks_[b] &= ~LayerMask::Bit(a);
    } else {
        layerMasks_[a] |= LayerMask::Bit(b);
        layerMasks_[b] |= LayerMask::Bit(a);
    }
    // Existing contacts are filtered again in the next step.
    for (b2Body* body = b2world_.GetBodyList(); body; body = body->GetNext())
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || a >= LayerMask::kLayerCount || b < 0 || b >= LayerMask::kLayerCount) return false;
    return (layerMasks_[a] & LayerMask::Bit(b)) == 0;
}

uint32_t PhysicsWorld::GetLayerCollisionMask(int layer) const {
    return layer >= 0 && layer < LayerMask::kLayerCount ? layerMasks_[layer] : 0u;
}

// --- bodies ---------------------------------------------------------------

BodyLink& PhysicsWorld::CreateLink(GameObject& object, Rigidbody2D* rb) {
    Transform& t = object.transform();
    Vec3 p = t.position();
    b2BodyDef def;
    def.position.Set(p.x, p.y);
    def.angle = t.rotation() * kDegToRad;
    if (rb) {
        def.type = ToB2(rb->type_);
        def.linearVelocity.Set(rb->velocity_.x, rb->velocity_.y);
        def.angularVelocity = rb->angularVelocity_ * kDegToRad;
        def.gravityScale = rb->gravityScale_;
        def.fixedRotation = rb->freezeRotation_;
        def.linearDamping = rb->drag_;
        def.angularDamping = rb->angularDrag_;
        def.enabled = rb->isActiveAndEnabled() && rb->simulated_ && !rb->released_;
    } else {
        def.type = b2_staticBody;
    }
    auto link = std::make_unique<BodyLink>();
    // The link lives on the heap behind a unique_ptr, so this address stays valid when links_
    // grows or reorders.
    def.userData.pointer = reinterpret_cast<uintptr_t>(link.get());
    link->body = b2world_.CreateBody(&def);
    link->object = &object;
    link->rigidbody = rb;
    link->syncedVersion = t.Version();
    link->lastPosition = link->body->GetPosition();
    link->lastAngle = link->body->GetAngle();
    link->index = links_.size();
    links_.push_back(std::move(link));
    BodyLink& l = *links_.back();
    Watch(object, l);
    SetMoving(l, def.type != b2_staticBody);
    return l;
}

// Every list that holds the raw link pointer must let go of it before the link is freed; a new
// list of links needs its own erase here. Attached colliders are not touched, so callers detach
// them first.
void PhysicsWorld::DestroyLink(BodyLink& link) {
    if (link.rigidbody) link.rigidbody->link_ = nullptr;
    Unwatch(*link.object, link);
    SetMoving(link, false);
    std::erase(recheckLinks_, &link);
    std::erase(held_, &link);
    b2world_.DestroyBody(link.body);
    // Removes by moving the last link into the gap: taking index 1 out of 4 puts the link from
    // index 3 at 1. That changes the order ByIndex sorts by, so moving_ must be sorted again.
    // `gone` keeps the link alive until the function returns.
    size_t i = link.index;
    std::unique_ptr<BodyLink> gone = std::move(links_[i]);
    if (i + 1 != links_.size()) {
        links_[i] = std::move(links_.back());
        links_[i]->index = i;
        movingSorted_ = false;
    }
    links_.pop_back();
}

// A link watches its own object and, once per collider, the child objects that carry its
// colliders. Two colliders on one child therefore list the link twice, and each Unwatch takes out
// a single entry, which keeps the transform's watch count equal to the list's length.
void PhysicsWorld::Watch(GameObject& object, BodyLink& link) {
    watching_[&object].push_back(&link);
    object.transform().AddWatches(1);
}

void PhysicsWorld::Unwatch(GameObject& object, BodyLink& link) {
    auto it = watching_.find(&object);
    if (it == watching_.end()) return;
    auto& links = it->second;
    auto at = std::find(links.begin(), links.end(), &link);
    if (at == links.end()) return;
    links.erase(at);
    if (links.empty()) watching_.erase(it);
    object.transform().AddWatches(-1);
}

// Gathers the links on this object and below it, since moving a parent moves them all.
// watchesBelow() includes the object's own watches, so when it equals watchesHere() nothing deeper
// is watching and the walk stops. A link can be added more than once; SyncTransforms removes the
// duplicates.
void PhysicsWorld::CollectWatching(const GameObject& object, std::vector<BodyLink*>& out) const {
    const Transform& t = object.transform();
    if (t.watchesHere() > 0)
        if (auto it = watching_.find(&object); it != watching_.end())
            out.insert(out.end(), it->second.begin(), it->second.end());
    if (t.watchesBelow() == t.watchesHere()) return;
    for (auto& child : object.children())
        if (child->transform().watchesBelow() > 0) CollectWatching(*child, out);
}

void PhysicsWorld::SetMoving(BodyLink& link, bool moving) {
    if (link.moving == moving) return;
    link.moving = moving;
    if (moving) {
        moving_.push_back(&link);
        movingSorted_ = false;
    } else {
        // Erasing keeps the order of the rest, so movingSorted_ stays as it is.
        std::erase(moving_, &link);
    }
}

const std::vector<BodyLink*>& PhysicsWorld::Moving() {
    // In the order of links_, as a walk of every link would meet them: a body
    // below another is written after it.
    if (!movingSorted_) {
        std::sort(moving_.begin(), moving_.end(), ByIndex);
        movingSorted_ = true;
    }
    return moving_;
}

// Returns the rigidbody's link, creating it on first use. Colliders and the rigidbody thus share
// one body whichever of them asks first.
BodyLink& PhysicsWorld::LinkFor(Rigidbody2D& rb) {
    if (rb.link_) return *rb.link_;
    BodyLink& l = CreateLink(*rb.gameObject(), &rb);
    rb.link_ = &l;
    rb.ApplyMass();
    return l;
}

// Puts the body where the transform is and marks the two as in step. lastPosition and lastAngle
// are set too, so WriteBack does not take the jump for simulated motion and write it to the
// transform again.
void PhysicsWorld::Teleport(BodyLink& l, uint64_t version) {
    Transform& t = l.object->transform();
    Vec3 p = t.position();
    float angle = t.rotation() * kDegToRad;
    l.body->SetTransform(b2Vec2(p.x, p.y), angle);
    l.syncedVersion = version;
    l.lastPosition = l.body->GetPosition();
    l.lastAngle = angle;
    if (l.body->GetType() == b2_staticBody)
        WakeTouching(l);
    else
        l.body->SetAwake(true);
}

void PhysicsWorld::SyncLink(BodyLink& l) {
    uint64_t v = l.object->transform().Version();
    if (v != l.syncedVersion) Teleport(l, v);
}

// Works in two passes because SetTransform has already moved the body. The contact list still
// names the bodies that rested on it at the old place, and the box query finds those near the new
// place. The query compares boxes only, so it may wake a body that does not touch, which costs a
// little time but changes no result.
void PhysicsWorld::WakeTouching(BodyLink& l) {
    // Box2D leaves sleeping bodies alone when a static shape moves onto them,
    // and when it moves away from under them: they would hang in the air.
    for (b2ContactEdge* ce = l.body->GetContactList(); ce; ce = ce->next)
        if (ce->contact->IsTouching() && ce->other->GetType() != b2_staticBody)
            ce->other->SetAwake(true);
    b2AABB box;
    bool any = false;
    for (b2Fixture* f = l.body->GetFixtureList(); f; f = f->GetNext())
        for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) {
            // The first box is copied rather than combined, because a fresh b2AABB has unset
            // corners.
            const b2AABB& a = f->GetAABB(i);
            if (!any)
                box = a;
            else
                box.Combine(a);
            any = true;
        }
    if (!any) return;
    struct Waker : b2QueryCallback {
        b2Body* self;
        bool ReportFixture(b2Fixture* f) override {
            b2Body* b = f->GetBody();
            if (b != self && b->GetType() != b2_staticBody) b->SetAwake(true);
            return true;
        }
    } waker;
    waker.self = l.body;
    b2world_.QueryAABB(&waker, box);
}

// Brings bodies up to date with transforms changed since the last sync. Links come from the
// watched moves and from recheckLinks_, where UpdateBodyEnabled leaves bodies that were just
// enabled. Moved links are teleported at once; their colliders are only collected here and checked
// after the loop.
void PhysicsWorld::SyncTransforms() {
    // Only links watching a transform that changed can be out of step.
    world_.TakeWatchedMoves(moved_);
    if (moved_.empty() && recheckLinks_.empty()) return;
    // The swap hands the waiting links over and the clear drops the previous call's list, so both
    // vectors keep their storage between calls.
    changed_.swap(recheckLinks_);
    recheckLinks_.clear();
    for (Transform* t : moved_) CollectWatching(t->gameObject(), changed_);
    // In the order of links_, as a walk of every link would meet them.
    std::sort(changed_.begin(), changed_.end(), ByIndex);
    changed_.erase(std::unique(changed_.begin(), changed_.end()), changed_.end());
    std::vector<Collider2D*> recheck;
    for (BodyLink* link : changed_) {
        BodyLink& l = *link;
        // A disabled body is left out of step on purpose; UpdateBodyEnabled syncs it when it comes
        // back.
        if (!l.body->IsEnabled()) continue;
        uint64_t v = l.object->transform().Version();
        if (v != l.syncedVersion) {
            Teleport(l, v);
            recheck.insert(recheck.end(), l.colliders.begin(), l.colliders.end());
        } else if (l.childColliders > 0) {
            // The body itself stayed put, but a child object carrying one of its shapes may have
            // moved relative to it.
            for (Collider2D* c : l.colliders)
                if (c->gameObject() != l.object && c->transform().Version() != c->syncedVersion_)
                    recheck.push_back(c);
        }
    }
    // Rechecks may move colliders between bodies; refs guard against a
    // callback destroying one at once.
    std::vector<Ref<Collider2D>> refs(recheck.begin(), recheck.end());
    // Runs after the loop because CheckCollider can destroy links, and DestroyLink does not remove
    // them from changed_.
    for (auto& r : refs)
        if (Collider2D* c = r.get()) CheckCollider(*c);
}

// Copies simulated poses to the transforms, skipping bodies that are asleep, disabled or unmoved.
// The z coordinate is kept, since Box2D knows only x and y. Recording the new version afterwards
// stops the next sync from reading this write as a teleport.
void PhysicsWorld::WriteBack() {
    for (BodyLink* link : Moving()) {
        BodyLink& l = *link;
        b2Body* b = l.body;
        if (!b->IsAwake() || !b->IsEnabled()) continue;
        const b2Vec2& p = b->GetPosition();
        float angle = b->GetAngle();
        if (p == l.lastPosition && angle == l.lastAngle) continue;
        Transform& t = l.object->transform();
        // Must be read before SetPosition: a transform listed earlier was moved by someone else,
        // and that entry has to stay for the next sync.
        const bool listed = t.listedAsMoved();
        t.SetPosition(Vec3(p.x, p.y, t.position().z));
        // An unchanged angle is not written, so the rotation in degrees is not altered by a round
        // trip through radians.
        if (angle != l.lastAngle) t.SetRotation(angle * kRadToDeg);
        l.lastPosition = p;
        l.lastAngle = angle;
        l.syncedVersion = t.Version();
        if (l.childColliders > 0)
            for (Collider2D* c : l.colliders)
                if (c->gameObject() != l.object) c->syncedVersion_ = c->transform().Version();
        // This write is in step already; unless something else watches below
        // (another body, another body's shape), the next sync need not look.
        if (!listed && t.watchesBelow() == 1 + l.childColliders) world_.ForgetWatchedMove(t);
    }
}

// --- colliders ------------------------------------------------------------

void PhysicsWorld::AttachCollider(Collider2D& c) {
    if (c.link_) return;
    Rigidbody2D* rb = c.FindRigidbody();
    BodyLink* l = nullptr;
    if (rb) {
        l = &LinkFor(*rb);
    } else {
        l = &CreateLink(*c.gameObject(), nullptr);
        c.ownsLink_ = true;
    }
    c.link_ = l;
    l->colliders.push_back(&c);
    if (c.gameObject() != l->object) {
        ++l->childColliders;
        Watch(*c.gameObject(), *l);
    }
    // An existing body may lag behind its transform; syncing first means the new fixtures appear
    // at the current place.
    SyncLink(*l);
    BuildFixtures(c);
}

// Expects c to be linked and to have no fixtures. The pose and version stored here are what
// CheckCollider and SyncTransforms later compare against to decide whether the shapes are stale.
void PhysicsWorld::BuildFixtures(Collider2D& c) {
    BodyLink& l = *c.link_;
    b2FixtureDef def;
    def.friction = c.material_.friction;
    def.restitution = c.material_.bounciness;
    def.density = c.density_;
    def.isSensor = c.isTrigger_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    ShapeBuilder builder(*l.body, def, c.transform(), l.object->transform());
    c.BuildShapes(builder);
    c.fixtures_ = builder.TakeFixtures();
    c.pose_ = builder.pose();
    c.syncedVersion_ = c.transform().Version();
    // warnedEmpty_ limits the warning to one per collider, however often the shapes are rebuilt.
    if (builder.rejected() > 0 && !c.warnedEmpty_) {
        c.warnedEmpty_ = true;
        Log::Warning("Collider2D on '" + c.gameObject()->Path() +
                     "': " + std::to_string(builder.rejected()) +
                     " shape(s) too small, degenerate or not finite; they have no collision");
    }
    // Box2D recomputes a body's mass from fixture densities as fixtures come and go, so the
    // rigidbody's own mass has to be applied again afterwards.
    if (l.rigidbody) l.rigidbody->ApplyMass();
}

void PhysicsWorld::DestroyFixtures(Collider2D& c) {
    if (!c.link_) return;
    for (b2Fixture* f : c.fixtures_) c.link_->body->DestroyFixture(f);
    c.fixtures_.clear();
    if (c.link_->rigidbody) c.link_->rigidbody->ApplyMass();
}

// Takes the collider off its body without delivering contact events, so callers can do it in the
// middle of a larger change and call Deliver() when done. If the collider owned its static body,
// the link is gone on return.
void PhysicsWorld::DetachQuietly(Collider2D& c) {
    BodyLink* l = c.link_;
    if (!l) return;
    // Fixtures go first, while link_ and the body still exist.
    DestroyFixtures(c);
    std::erase(l->colliders, &c);
    if (c.gameObject() != l->object) {
        --l->childColliders;
        Unwatch(*c.gameObject(), *l);
    }
    c.link_ = nullptr;
    if (c.ownsLink_) {
        c.ownsLink_ = false;
        DestroyLink(*l);
    }
}

// Removes the collider for good. No HoldScope is used, because no new fixture will follow whose
// contacts could continue the old ones.
void PhysicsWorld::DetachCollider(Collider2D& c) {
    if (!c.link_) return;
    tracker_.ReleaseHeld(c);
    DetachQuietly(c);
    tracker_.Deliver();
}

// Replaces the fixtures under a hold, so that a touching pair is not reported as ended merely
// because its fixture was swapped. Deliver() comes last, since a callback may destroy c.
void PhysicsWorld::RebuildCollider(Collider2D& c) {
    if (!c.link_) return;
    {
        HoldScope hold(tracker_);
        DestroyFixtures(c);
        BuildFixtures(c);
    }
    tracker_.Deliver();
}

// Decides how much work a moved collider needs. A different rigidbody means moving to another
// body; a different pose relative to the same body means rebuilding the shapes; otherwise only the
// version is noted. A child carried along by its parent keeps its relative pose and takes the last
// path.
void PhysicsWorld::CheckCollider(Collider2D& c) {
    if (!c.link_) return;
    if (c.FindRigidbody() != c.link_->rigidbody) {
        {
            HoldScope hold(tracker_);
            DetachQuietly(c);
            AttachCollider(c);
        }
        tracker_.Deliver();
        return;
    }
    if (!ShapeBuilder::SamePose(ShapeBuilder::PoseOf(c.transform(), c.link_->object->transform()),
                                c.pose_))
        RebuildCollider(c);
    else
        c.syncedVersion_ = c.transform().Version();
}

// --- rigidbodies ----------------------------------------------------------

void PhysicsWorld::UpdateBodyEnabled(Rigidbody2D& rb) {
    if (!rb.link_) return;
    BodyLink& l = *rb.link_;
    bool want = rb.isActiveAndEnabled() && rb.simulated_ && !rb.released_;
    if (want == l.body->IsEnabled()) return;
    if (want) {
        // SyncTransforms skips disabled bodies, so the pose must be caught up before enabling, or
        // the body would come back at its old place.
        SyncLink(l);
        l.body->SetEnabled(true);
        // Its shapes on child objects may have moved while it was out.
        recheckLinks_.push_back(&l);
        return;
    }
    for (Collider2D* c : l.colliders) tracker_.ReleaseHeld(*c);
    l.body->SetEnabled(false);
    tracker_.Deliver();
}

void PhysicsWorld::ChangeBodyType(Rigidbody2D& rb) {
    if (!rb.link_) return;
    b2Body* b = rb.link_->body;
    b2BodyType type = ToB2(rb.type_);
    if (b->GetType() == type) return;
    // Box2D drops the body's contacts; what touched it must look again.
    std::vector<b2Body*> touching;
    // Collected before SetType, which destroys the contacts and with them this list.
    for (b2ContactEdge* ce = b->GetContactList(); ce; ce = ce->next)
        if (ce->contact->IsTouching()) touching.push_back(ce->other);
    {
        HoldScope hold(tracker_);
        b->SetType(type);
        // WriteBack, OnFixedStep and OnBeginDraw walk only the moving links, so a body turned
        // static leaves that list and one turned dynamic or kinematic joins it.
        SetMoving(*rb.link_, type != b2_staticBody);
        // Box2D would pair the body again only after the next step's solve, a
        // step too late to match the dropped contacts; pair it now.
        const_cast<b2ContactManager&>(b2world_.GetContactManager()).FindNewContacts();
    }
    for (b2Body* o : touching)
        if (o->GetType() != b2_staticBody) o->SetAwake(true);
    rb.ApplyMass();
    tracker_.Deliver();
}

// Moves linked colliders at or below the rigidbody's object onto its body when FindRigidbody now
// returns it. The ones already there, or belonging to a nearer rigidbody, stay where they are.
// They are gathered first because detaching can destroy the static bodies they owned.
void PhysicsWorld::AdoptColliders(Rigidbody2D& rb) {
    std::vector<Ref<Collider2D>> mine;
    for (Collider2D* c : rb.gameObject()->GetComponentsInChildren<Collider2D>())
        if (c->link_ && c->link_->rigidbody != &rb && c->FindRigidbody() == &rb)
            mine.emplace_back(c);
    if (mine.empty()) return;
    {
        HoldScope hold(tracker_);
        for (auto& r : mine)
            if (Collider2D* c = r.get()) {
                DetachQuietly(*c);
                AttachCollider(*c);
            }
    }
    tracker_.Deliver();
}

// Takes the body away and gives its active colliders a new home, on another rigidbody's body or on
// static ones of their own. Colliders on a rigidbody's link never own it, so the link survives the
// detaching and is destroyed once, by DestroyLink.
void PhysicsWorld::ReleaseRigidbody(Rigidbody2D& rb) {
    rb.released_ = true;
    rb.moving_ = false;
    if (!rb.link_) return;
    BodyLink& l = *rb.link_;
    // A copy, because DetachQuietly erases from l.colliders during the loop.
    std::vector<Collider2D*> survivors = l.colliders;
    {
        HoldScope hold(tracker_);
        for (Collider2D* c : survivors) DetachQuietly(*c);
        DestroyLink(l);
        for (Collider2D* c : survivors)
            if (c->isActiveAndEnabled()) AttachCollider(*c);
    }
    tracker_.Deliver();
}

// One entry per rigidbody is enough: OnFixedStep reads moveTarget_ when it runs, so the target set
// last before the step counts. The refs let a rigidbody destroyed in the meantime drop out.
void PhysicsWorld::RequestMove(Rigidbody2D& rb) {
    for (auto& r : moves_)
        if (r.get() == &rb) return;
    moves_.emplace_back(&rb);
}

void PhysicsWorld::OnComponentDestroyed(Component& c) {
    if (auto* col = dynamic_cast<Collider2D*>(&c)) {
        DetachCollider(*col);
        return;
    }
    if (auto* rb = dynamic_cast<Rigidbody2D*>(&c)) ReleaseRigidbody(*rb);
}

// --- the step ---------------------------------------------------------------

void PhysicsWorld::OnFixedStep(float dt) {
    // Written as a negation so that NaN is refused along with zero and negative steps.
    if (!(dt > 0)) return;
    SyncTransforms();
    // Where this step starts, for drawing between steps: a teleport just
    // synced starts here too, so it is never smeared.
    const uint64_t step = world_.time().fixedStepCount();
    for (BodyLink* link : Moving()) {
        BodyLink& l = *link;
        const b2Body* b = l.body;
        if (!b->IsAwake() || !b->IsEnabled()) continue;
        l.stepFrom = b->GetPosition();
        l.stepFromAngle = b->GetAngle();
        l.stepFromStep = step;
    }
    // Taken into a local list, so a request made while this step runs waits for the next one.
    std::vector<Ref<Rigidbody2D>> moves = std::move(moves_);
    moves_.clear();
    for (auto& r : moves) {
        Rigidbody2D* rb = r.get();
        if (!rb || !rb->moving_ || !rb->link_) continue;
        b2Body* b = rb->link_->body;
        // A move borrows the body's velocity for one step; the old value is put back after Step,
        // so moving leaves no lasting speed.
        rb->velocityBeforeMove_ = {b->GetLinearVelocity().x, b->GetLinearVelocity().y};
        b2Vec2 to(rb->moveTarget_.x, rb->moveTarget_.y);
        b2Vec2 delta = to - b->GetPosition();
        // With Box2D's default limit of 2, moves beyond 1.8 units jump. stepFrom is set to the
        // target so that the jump is not drawn as a slide, and the velocity ends at zero.
        if (delta.Length() > 0.9f * b2_maxTranslation) {
            // Box2D caps a step's travel; a longer move is a jump.
            b->SetTransform(to, b->GetAngle());
            rb->link_->stepFrom = to;
            rb->velocityBeforeMove_ = {};
            b->SetLinearVelocity(b2Vec2(0, 0));
        } else {
            // The velocity that covers the distance in one step: 0.1 units in 0.02 s needs 5 units
            // per second.
            b->SetLinearVelocity((1.0f / dt) * delta);
        }
        b->SetAwake(true);
    }
    b2world_.Step(dt, kVelocityIterations, kPositionIterations);
    for (auto& r : moves) {
        Rigidbody2D* rb = r.get();
        if (!rb || !rb->moving_) continue;
        rb->moving_ = false;
        if (rb->link_)
            rb->link_->body->SetLinearVelocity(
                b2Vec2(rb->velocityBeforeMove_.x, rb->velocityBeforeMove_.y));
    }
    WriteBack();
    tracker_.ReleaseAllHeld();
    tracker_.Deliver();
}

// Gives the pose between the start and end of the latest step, or false when the transform's own
// pose should be used. With stepFrom 2, lastPosition 4 and a fraction of 0.25, x is 2.5.
// stepFromStep rules out start poses left over from an earlier step.
bool PhysicsWorld::DrawnPose(const BodyLink& l, b2Vec2& position, float& angle) const {
    const b2Body* b = l.body;
    if (!l.rigidbody || l.stepFromStep != world_.time().fixedStepCount() || !b->IsAwake() ||
        !b->IsEnabled())
        return false;
    // Moved since by a teleport, a tween or a parent: drawn where it is.
    if (l.object->transform().Version() != l.syncedVersion) return false;
    const b2Vec2& to = l.lastPosition;
    if (to == l.stepFrom && l.lastAngle == l.stepFromAngle) return false;
    float f = world_.time().stepFraction();
    position = l.stepFrom + f * (to - l.stepFrom);
    // Box2D angles are not wrapped at a full turn, so plain interpolation follows the actual
    // rotation.
    angle = l.stepFromAngle + f * (l.lastAngle - l.stepFromAngle);
    return true;
}

void PhysicsWorld::OnBeginDraw() {
    // Only bodies that are not static are drawn between steps.
    for (BodyLink* link : Moving()) {
        BodyLink& l = *link;
        b2Vec2 p;
        float angle;
        // A link already held is skipped, as saving again would replace the real pose with the
        // drawn one.
        if (l.held || !DrawnPose(l, p, angle)) continue;
        Transform& t = l.object->transform();
        l.heldPosition = t.localPosition();
        l.heldRotation = t.localRotation();
        l.held = true;
        held_.push_back(&l);
        Vec3 world(p.x, p.y, t.position().z);
        Transform* parent = t.parent();
        float parentRotation = parent ? parent->rotation() : 0;
        // The drawn pose is in world space and is converted against the parent's present pose: 90
        // degrees under a parent at 30 becomes a local 60.
        t.SetLocalPoseUntracked(parent ? parent->InverseTransformPoint(world) : world,
                                angle * kRadToDeg - parentRotation);
    }
}

void PhysicsWorld::OnEndDraw() {
    for (BodyLink* l : held_) {
        l->object->transform().SetLocalPoseUntracked(l->heldPosition, l->heldRotation);
        l->held = false;
    }
    held_.clear();
}

bool PhysicsWorld::DrawnPosition(const Transform& t, Vec3& out) const {
    // The nearest body at or above t carries it.
    for (const Transform* at = &t; at; at = at->parent()) {
        const Rigidbody2D* rb = at->gameObject().GetComponent<Rigidbody2D>();
        if (!rb || !rb->link_) continue;
        b2Vec2 p;
        float angle;
        if (!DrawnPose(*rb->link_, p, angle)) return false;
        Vec3 body = at->position();
        out = t.position() + Vec3(p.x - body.x, p.y - body.y, 0);
        return true;
    }
    return false;
}

// --- queries --------------------------------------------------------------

template <class Test>
void PhysicsWorld::Query(const b2AABB& box, uint32_t mask, Test&& test,
                         std::vector<Collider2D*>& out) {
    // Asks the broad phase directly because its proxies carry the child index that the exact shape
    // test needs. Its boxes are larger than the shapes, so a hit is only a candidate until `test`
    // confirms it.
    const b2BroadPhase& broadPhase = b2world_.GetContactManager().m_broadPhase;
    struct Callback {
        const b2BroadPhase& broadPhase;
        uint32_t mask;
        bool hitTriggers;
        Test& test;
        std::vector<Collider2D*>& out;
        bool QueryCallback(int32 proxyId) {
            auto* proxy = static_cast<b2FixtureProxy*>(broadPhase.GetUserData(proxyId));
            b2Fixture* f = proxy->fixture;
            auto* c = reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
            if (!c || !(mask & LayerMask::Bit(c->gameObject()->layer()))) return true;
            if (f->IsSensor() && !hitTriggers) return true;
            // A collider can have several fixtures; once one has matched, the others are skipped,
            // so it is listed once.
            if (std::find(out.begin(), out.end(), c) != out.end()) return true;
            if (test(*f, proxy->childIndex)) out.push_back(c);
            // Returning true keeps the query going; false would end it at this proxy.
            return true;
        }
    } callback{broadPhase, mask, queriesHitTriggers_, test, out};
    broadPhase.Query(&callback, box);
}

void PhysicsWorld::OverlapShape(const b2Shape& shape, const b2AABB& box, uint32_t mask,
                                std::vector<Collider2D*>& out) {
    // The query shape is already in world coordinates, so its transform is the identity.
    b2Transform identity;
    identity.SetIdentity();
    Query(
        box, mask,
        [&](b2Fixture& f, int32 child) {
            return b2TestOverlap(&shape, 0, f.GetShape(), child, identity,
                                 f.GetBody()->GetTransform());
        },
        out);
}

std::vector<Collider2D*> PhysicsWorld::OverlapCircleAll(Vec2 center, float radius,
                                                        uint32_t layerMask) {
    std::vector<Collider2D*> out;
    if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(radius)) return out;
    if (autoSyncTransforms_) SyncTransforms();
    // A negative radius counts as zero, which tests the centre point.
    radius = std::max(radius, 0.0f);
    b2CircleShape circle;
    circle.m_p.Set(center.x, center.y);
    circle.m_radius = radius;
    b2AABB box;
    box.lowerBound.Set(center.x - radius, center.y - radius);
    box.upperBound.Set(center.x + radius, center.y + radius);
    OverlapShape(circle, box, layerMask, out);
    return out;
}

Collider2D* PhysicsWorld::OverlapCircle(Vec2 center, float radius, uint32_t layerMask) {
    auto all = OverlapCircleAll(center, radius, layerMask);
    // The result has no defined order, so with several hits this is simply the first one the broad
    // phase reported.
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> PhysicsWorld::OverlapBoxAll(const Rect& r, uint32_t layerMask) {
    std::vector<Collider2D*> out;
    if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.width) ||
        !std::isfinite(r.height) || r.width <= 0 || r.height <= 0)
        return out;
    if (autoSyncTransforms_) SyncTransforms();
    // A Rect starts at its lowest corner, while SetAsBox wants a centre and half sizes: x 1 and
    // width 4 give centre 3 and half width 2.
    b2Vec2 center(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
    b2PolygonShape polygon;
    polygon.SetAsBox(r.width * 0.5f, r.height * 0.5f, center, 0);
    polygon.m_radius = 0;  // exactly the box asked for, no skin
    b2AABB box;
    box.lowerBound.Set(r.x, r.y);
    box.upperBound.Set(r.x + r.width, r.y + r.height);
    OverlapShape(polygon, box, layerMask, out);
    return out;
}

Collider2D* PhysicsWorld::OverlapBox(const Rect& box, uint32_t layerMask) {
    auto all = OverlapBoxAll(box, layerMask);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> PhysicsWorld::OverlapPointAll(Vec2 point, uint32_t layerMask) {
    std::vector<Collider2D*> out;
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) return out;
    if (autoSyncTransforms_) SyncTransforms();
    b2Vec2 p(point.x, point.y);
    b2AABB box;
    box.lowerBound = p;
    box.upperBound = p;
    Query(
        box, layerMask, [&](b2Fixture& f, int32) { return f.TestPoint(p); }, out);
    // Smaller z comes first, and at equal z the collider created later. OverlapPoint relies on
    // this order when it takes the front element.
    std::sort(out.begin(), out.end(), [](Collider2D* a, Collider2D* b) {
        float za = a->transform().position().z, zb = b->transform().position().z;
        if (za != zb) return za < zb;
        return a->creationOrder() > b->creationOrder();
    });
    return out;
}

Collider2D* PhysicsWorld::OverlapPoint(Vec2 point, uint32_t layerMask) {
    auto all = OverlapPointAll(point, layerMask);
    return all.empty() ? nullptr : all.front();
}

}  // namespace engine

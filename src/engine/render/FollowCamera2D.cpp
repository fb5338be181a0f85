/*
 * Each LateUpdate works out one new centre for the driven camera and writes it to the transform at
 * the end. The centre is damped towards the target's drawn position plus a sideways lead, then
 * confined to the polygon, and last pulled back sideways if the target would leave the view. The
 * lens size is set first, because confinement uses the camera's view size. Setters only record
 * state: a new target arms snap_, which the next update with a target uses up, and a new polygon
 * is marked dirty until RefreshShape rebuilds it.
 */
#include "engine/render/FollowCamera2D.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// After `damping` seconds only 1% of the gap is left, whatever the frame rate.
constexpr float kLogNegligibleResidual = 4.60517f;  // -ln(0.01)

// Where the view's centre must go for the target to be at most zone above it.
float Hold(float centre, float target, float zone) {
    // With the centre at 0 and a zone of 2, a target at 1 gives 0 (stay), one at 3 gives 1, and
    // one at -1 gives -1, since there is no slack below.
    return target - std::clamp(target - centre, 0.0f, std::max(0.0f, zone));
}

// The part of gap to close in this step. With damping 1 and dt 0.5 it is 90%, so two such steps
// leave 1%, the same as one step of 1. Zero damping is tested first and closes the gap even when
// dt is 0.
float Damp(float gap, float damping, float dt) {
    if (damping <= 0) return gap;
    if (dt <= 0) return 0;
    return gap * (1 - std::exp(-kLogNegligibleResidual * dt / damping));
}

}  // namespace

void FollowCamera2D::Follow(Transform* target) {
    GameObject* obj = target ? &target->gameObject() : nullptr;
    // Following the same object again does not snap, so callers may repeat the call without making
    // the view jump.
    if (obj != target_.get()) snap_ = true;
    target_ = obj;
}

Transform* FollowCamera2D::follow() const {
    GameObject* o = target_.get();
    return o ? &o->transform() : nullptr;
}

Camera* FollowCamera2D::targetCamera() const {
    if (Camera* c = camera_.get()) return c;
    // Looked up on each call, so a change of main camera takes effect at the next update.
    return Camera::Main(world());
}

void FollowCamera2D::SetLensOrthographicSize(float size) {
    if (size > 0) lensOrthographicSize_ = size;
}

void FollowCamera2D::SetBoundingShape2D(std::vector<Vec2> points, Transform* frame) {
    shapePoints_ = std::move(points);
    shapeFrame_ = frame ? &frame->gameObject() : nullptr;
    // Kept apart from shapeFrame_, so that a frame which has since been destroyed is not mistaken
    // for points given in world units.
    shapeInWorld_ = frame == nullptr;
    shapeDirty_ = true;
}

void FollowCamera2D::ClearBoundingShape() {
    SetBoundingShape2D({}, nullptr);
}

void FollowCamera2D::RefreshShape() {
    GameObject* frame = shapeFrame_.get();
    if (!shapeInWorld_ && !frame) {
        // The shape's object is gone with its level: confine nothing.
        if (!shape_.empty()) shape_.SetPoints({});
        return;
    }
    uint64_t version = frame ? frame->transform().Version() : 0;
    // Rebuilds only after new points or a change of the frame's version; world points use version
    // 0 throughout.
    if (!shapeDirty_ && version == shapeVersion_) return;
    std::vector<Vec2> world;
    world.reserve(shapePoints_.size());
    for (Vec2 p : shapePoints_)
        world.push_back(frame ? frame->transform().TransformPoint(Vec3(p)).xy() : p);
    shape_.SetPoints(std::move(world));
    // Warns only for newly set points; a moving frame rebuilds the shape again and again and would
    // flood the log.
    if (shapeDirty_ && !shape_.wasConvex())
        Log::Warning("FollowCamera2D on '" + gameObject()->Path() +
                     "': the confining polygon is concave; confining to its convex hull");
    shapeDirty_ = false;
    shapeVersion_ = version;
}

const ConfinerShape& FollowCamera2D::confiner() {
    RefreshShape();
    return shape_;
}

float FollowCamera2D::Lead(Vec2 goal, float dt) {
    Vec2 last = lastGoal_;
    // Stored before the early returns, so that the first speed measured after a snap or a pause
    // starts from the latest goal.
    lastGoal_ = goal;
    if (snap_ || lookAheadTime <= 0) {
        lead_ = 0;
        return 0;
    }
    if (dt <= 0) return lead_;  // paused: hold the lead
    // The cap also keeps a teleport's one-frame leap from throwing the view.
    float cap = std::max(0.0f, lookAheadMax);
    // A goal that moved 0.1 in 0.02 seconds runs at 5 units a second; with lookAheadTime 0.3 the
    // wanted lead is 1.5.
    float want = std::clamp((goal.x - last.x) / dt * lookAheadTime, -cap, cap);
    lead_ += Damp(want - lead_, lookAheadSmoothing, dt);
    return lead_;
}

void FollowCamera2D::LateUpdate() {
    Camera* cam = targetCamera();
    if (!cam) return;
    cam->orthographicSize = lensOrthographicSize_;
    Transform& ct = cam->transform();
    Vec3 pos = ct.position();
    Vec2 next = pos.xy();
    if (Transform* t = follow()) {
        // The drawn pose: following the stepped one would judder the view.
        Vec2 goal = world().DrawnPosition(*t).xy();
        float dt = world().time().deltaTime();
        // Must be read before Lead, which overwrites lastGoal_.
        const float rise = goal.y - lastGoal_.y;
        // Any rise or fall above 0.001 units in one frame restarts the count, and so does a snap.
        stillFor_ = snap_ || std::abs(rise) > 1e-3f ? 0 : stillFor_ + dt;
        // The lead is added after Lead has stored the bare goal; otherwise it would feed back into
        // the next speed.
        goal.x += Lead(goal, dt);
        if (snap_) {
            next = goal;
        } else {
            next.x += Damp(goal.x - next.x, damping.x, dt);
            // Once settled, the rise zone is dropped and the view closes in on the target's own
            // height.
            const bool settled = stillFor_ >= settleTime;
            next.y +=
                Damp((settled ? goal.y : Hold(next.y, goal.y, riseZone)) - next.y, damping.y, dt);
        }
        snap_ = false;
    }
    RefreshShape();
    const Vec2 half = cam->ViewHalfSize();
    next = shape_.Confine(next, half);
    // Runs after Confine and so overrules it. Needing half.x above keepInView keeps room positive
    // and the clamp's bounds in order: with half.x 9, keepInView 1 and the target at 20, the
    // centre stays within 12 to 28.
    if (Transform* t = follow(); t && keepInView > 0 && half.x > keepInView) {
        const float x = world().DrawnPosition(*t).x, room = half.x - keepInView;
        next.x = std::clamp(next.x, x - room, x + room);
    }
    if (next != pos.xy()) ct.SetPosition({next.x, next.y, pos.z});
}

bool FollowCamera2D::Deserialize(FieldReader& r) {
    // Results are joined with &= and not &&, so that one bad field does not stop the later ones
    // from being read.
    bool ok = r.Read("damping", damping);
    ok &= r.Read("lookAheadTime", lookAheadTime);
    ok &= r.Read("lookAheadSmoothing", lookAheadSmoothing);
    ok &= r.Read("lookAheadMax", lookAheadMax);
    ok &= r.Read("riseZone", riseZone);
    ok &= r.Read("settleTime", settleTime);
    ok &= r.Read("keepInView", keepInView);
    // Read into a local, so that a value of 0 or less never reaches the member.
    float lens = lensOrthographicSize_;
    ok &= r.Read("lensOrthographicSize", lens);
    if (lens > 0) {
        lensOrthographicSize_ = lens;
    } else {
        ok &= r.Fail("lensOrthographicSize", "must be above 0; keeping 5");
    }
    GameObject* follow = nullptr;
    if (r.Read("follow", follow) && follow) Follow(&follow->transform());
    Camera* cam = nullptr;
    if (r.Raw("camera")) {
        GameObject* camObj = nullptr;
        if (r.Read("camera", camObj) && camObj) {
            cam = camObj->GetComponent<Camera>();
            if (!cam) ok &= r.Fail("camera", "the object has no Camera");
        }
    }
    if (cam) camera_ = cam;
    std::vector<Vec2> points;
    GameObject* frame = nullptr;
    // Read before the points, since SetBoundingShape2D needs both at once. An empty list leaves
    // the current shape as it is.
    ok &= r.Read("confinerFrame", frame);
    if (r.Read("confinerPoints", points) && !points.empty())
        SetBoundingShape2D(std::move(points), frame ? &frame->transform() : nullptr);
    return ok;
}

TRAPWISE_REGISTER_COMPONENT(FollowCamera2D)

}  // namespace engine

/*
 * Builds tweens that read and write one property of a transform through a pair of lambdas. Each
 * call creates the tween in the object's world and passes it through Targeted. The lambdas hold a
 * raw pointer, so that binding must stay: it stops the writes once the object is deleted.
 */
#include "engine/tween/TransformTweens.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {
// Transform is owned by its object, so the object's life token covers it.
Tween Targeted(Transform& t, Tween tween) {
    // Handles share one core, so the returned copy carries the target too.
    tween.SetTarget(t.gameObject());
    return tween;
}
}  // namespace

Tween DOMove(Transform& t, Vec3 worldEnd, float duration) {
    Transform* p = &t;
    return Targeted(t, Tween::To<Vec3>(
                           t.gameObject().world(), [p] { return p->position(); },
                           [p](Vec3 v) { p->SetPosition(v); }, worldEnd, duration));
}

Tween DOLocalMove(Transform& t, Vec3 localEnd, float duration) {
    Transform* p = &t;
    return Targeted(t, Tween::To<Vec3>(
                           t.gameObject().world(), [p] { return p->localPosition(); },
                           [p](Vec3 v) { p->SetLocalPosition(v); }, localEnd, duration));
}

Tween DOScale(Transform& t, Vec3 end, float duration) {
    Transform* p = &t;
    return Targeted(t, Tween::To<Vec3>(
                           t.gameObject().world(), [p] { return p->localScale(); },
                           [p](Vec3 v) { p->SetLocalScale(v); }, end, duration));
}

Tween DOScale(Transform& t, float uniformEnd, float duration) {
    // All three axes end equal, even if the scale starts out uneven.
    return DOScale(t, Vec3{uniformEnd, uniformEnd, uniformEnd}, duration);
}

}  // namespace engine

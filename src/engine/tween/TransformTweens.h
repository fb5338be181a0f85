#pragma once
#include "engine/scene/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class Transform;

// Tweens of a transform. Each targets the transform's object: once the object
// is deleted the tween stops writing and dies without completing.
Tween DOMove(Transform& t, Vec3 worldEnd, float duration);
Tween DOLocalMove(Transform& t, Vec3 localEnd, float duration);
Tween DOScale(Transform& t, Vec3 end, float duration);
Tween DOScale(Transform& t, float uniformEnd, float duration);

}  // namespace engine

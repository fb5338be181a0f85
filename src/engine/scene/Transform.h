#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/scene/Math.h"

namespace engine {

class GameObject;

// Position, rotation (degrees about z) and scale of a scene object, relative to
// its parent. World values are derived on demand by walking up the parents.
class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    GameObject& gameObject() const { return owner_; }
    Transform* parent() const;

    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p);
    float localRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees);
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s);

    Vec3 position() const;
    void SetPosition(Vec3 world);
    float rotation() const;
    void SetRotation(float worldDegrees);
    Vec3 lossyScale() const;

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    // Counts changes of this transform or any parent; lets physics and the
    // renderer notice moves made by tweens, teleports and re-parenting.
    uint64_t Version() const;
    void Touch();
    // For drawing only: puts the transform somewhere without counting a
    // change, so physics and change tracking never see it. The caller puts
    // it back the same way before anything else runs.
    void SetLocalPoseUntracked(Vec3 position, float rotation) {
        localPosition_ = position;
        localRotation_ = rotation;
    }

    // Watches: physics marks the objects its bodies and shapes follow. A
    // change of a transform with a watched object at or below it is listed
    // with the world (World::TakeWatchedMoves), so a step looks at what moved
    // instead of comparing every body. n is added here and to every parent.
    void AddWatches(int n);
    int watchesHere() const { return watchesHere_; }
    int watchesBelow() const { return watchesBelow_; }  // this one included
    bool listedAsMoved() const { return listedAt_ != kUnlisted; }

  private:
    friend class GameObject;
    friend class World;
    static constexpr size_t kUnlisted = SIZE_MAX;
    void Changed();
    void AddWatchesAbove(int n);

    GameObject& owner_;
    Vec3 localPosition_{};
    float localRotation_ = 0;
    Vec3 localScale_{1, 1, 1};
    uint64_t version_ = 0;
    int watchesHere_ = 0;
    int watchesBelow_ = 0;
    size_t listedAt_ = kUnlisted;  // in the world's list of watched moves
};

}  // namespace engine

#pragma once

namespace engine {

// Surface of a collider. Two touching shapes use the geometric mean of their
// frictions and the larger bounciness.
struct PhysicsMaterial2D {
    float friction = 0.4f;
    float bounciness = 0.0f;
    constexpr bool operator==(const PhysicsMaterial2D&) const = default;
};

}  // namespace engine

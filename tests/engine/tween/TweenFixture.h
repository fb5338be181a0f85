#pragma once
#include <gtest/gtest.h>

#include <functional>

#include "engine/scene/World.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine::testing {

// A world stepped in frames of exactly representable length, and one float
// that tweens read and write.
class TweenFixture : public ::testing::Test {
  protected:
    static constexpr double kDt = 0.125;

    void Run(double seconds, double dt = kDt) {
        for (double t = 0; t < seconds - 1e-9; t += dt) world.Frame(dt);
    }
    std::function<float()> Get() {
        return [this] { return value; };
    }
    std::function<void(float)> Set() {
        return [this](float v) { value = v; };
    }
    Tween ToValue(float end, float duration) {
        return Tween::To(world, Get(), Set(), end, duration).SetEase(Ease::Linear);
    }

    World world;
    float value = 0;
};

}  // namespace engine::testing

#pragma once
#include <cstdint>

namespace engine {

// The clocks of one world. Scaled time stops at time scale 0; unscaled time
// always runs. Fixed steps are 0.02 s of scaled time.
class Time {
  public:
    static constexpr float kFixedDeltaTime = 0.02f;
    // A slow frame is cut to this much scaled time, so catch-up stays bounded.
    static constexpr float kMaximumDeltaTime = 0.25f;

    float timeScale() const { return timeScale_; }
    void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }

    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    // Inside FixedUpdate this is the fixed step, as game code expects.
    float deltaTime() const { return inFixedStep_ ? kFixedDeltaTime : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    double fixedTime() const { return fixedTime_; }
    uint64_t frameCount() const { return frameCount_; }
    uint64_t fixedStepCount() const { return fixedStepCount_; }
    bool inFixedStep() const { return inFixedStep_; }
    // How far scaled time has run into the next fixed step, 0 to 1: what is
    // drawn sits that far between the last two steps.
    float stepFraction() const {
        double f = accumulator_ / kFixedDeltaTime;
        return float(f < 0 ? 0 : f > 1 ? 1 : f);
    }

  private:
    friend class World;
    float timeScale_ = 1;
    double time_ = 0, unscaledTime_ = 0, fixedTime_ = 0;
    float deltaTime_ = 0, unscaledDeltaTime_ = 0;
    double accumulator_ = 0;
    uint64_t frameCount_ = 0, fixedStepCount_ = 0;
    bool inFixedStep_ = false;
};

}  // namespace engine

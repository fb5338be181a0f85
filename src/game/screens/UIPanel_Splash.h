#pragma once
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "game/ui/BaseUIPanel.h"

namespace engine {
class Image;
}

// The first panel: fills its bar over 3 s of game time while it starts the
// analytics and checks the version gate, then starts the ads and replaces
// itself by the level list. With a remote configuration set, the version gate
// waits until it has been fetched (through the network dialog, as often as it
// takes); the analytics start at 100 ms either way.
//
// Prefab fields: "ivBg" (the full-screen picture), "ivProgress" (a Filled image).
class UIPanel_Splash : public BaseUIPanel {
  public:
    static constexpr float kProgressSeconds = 3.0f;
    static constexpr double kInitStepsDelay = 0.1;

    engine::Ref<engine::Image> ivBg;
    engine::Ref<engine::Image> ivProgress;

    void Init() override;
    bool Deserialize(engine::FieldReader& reader) override;

    bool timeFinish() const { return _timeFinish; }
    bool initFinish() const { return _initFinish; }

  private:
    void SetupBgRectSize();
    void InitSteps();
    void StartHome();

    bool _timeFinish = false;
    bool _initFinish = false;
    bool analyticsStarted_ = false;  // service B started, 100 ms after opening
    bool configReady_ = false;       // the remote values are in
    bool gateChecked_ = false;
    engine::Tween progress_;
};

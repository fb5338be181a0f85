#pragma once
#include <functional>

#include "engine/scene/Object.h"
#include "game/core/BaseComponent.h"

namespace engine {
class GameObject;
}  // namespace engine
class BaseLevel;

// The level number at the top and the level's description make way for the
// character: while it is drawn behind one of them, that label fades almost
// away, and it comes back once the character has passed.
class LabelsGiveWay : public BaseComponent {
  public:
    static constexpr float kFaded = 0.2f;      // the label's opacity while in the way
    static constexpr float kFadeTime = 0.15f;  // seconds from shown to faded

    // The level being played (it changes on a restart) and the level
    // number's pill.
    std::function<BaseLevel*()> level;
    engine::Ref<engine::GameObject> levelLabel;

    void LateUpdate() override;

    // The opacity given to a label, 1 when it is not faded.
    static float Opacity(const engine::GameObject* label);

  private:
    void Fade(engine::GameObject* label, bool behind, float dt);
};

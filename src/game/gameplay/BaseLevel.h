#pragma once
#include <memory>

#include "engine/scene/Object.h"
#include "game/core/BaseComponent.h"
#include "game/gameplay/LevelConfig.h"

namespace engine {
class PolygonCollider2D;
class Text;
}  // namespace engine

class PlayerController;

// The root of a level instance: names its character, the polygon the camera
// stays inside and the label of its description.
class BaseLevel : public BaseComponent {
  public:
    engine::Ref<PlayerController> player;
    engine::Ref<engine::PolygonCollider2D> cameraConfiner;
    engine::Ref<engine::Text> tvLevelDesc;

    PlayerController* Player() const { return player.get(); }
    const std::shared_ptr<const LevelConfig>& levelConfig() const { return _levelConfig; }

    // Called once by the game screen right after the level is built: the
    // camera follows the character inside the polygon, the description is
    // shown in the current language and the banner strip is reserved.
    void Init(std::shared_ptr<const LevelConfig> levelConfig);

    bool Deserialize(engine::FieldReader& reader) override;

  private:
    void AdapterBanner();

    std::shared_ptr<const LevelConfig> _levelConfig;
};

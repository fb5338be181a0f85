#pragma once
#include <memory>

#include "engine/scene/Object.h"
#include "game/gameplay/LevelConfig.h"
#include "game/ui/BaseUIElement.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

// One tile of the level list: the level number while open, a lock while not,
// a crown once passed. An open tile starts its level; a locked one says why not.
//
// Prefab fields: "btItem" (Button), "tvIndex" (Text), "ivLock", "ivCrown" (Images).
class UIElement_LevelItem : public BaseUIElement {
  public:
    engine::Ref<engine::Button> btItem;
    engine::Ref<engine::Text> tvIndex;
    engine::Ref<engine::Image> ivLock;
    engine::Ref<engine::Image> ivCrown;

    void Init(std::shared_ptr<const LevelConfig> levelConfig, int index, bool isUnlock,
              bool isPassed);
    void UpdateData(bool isUnlock, bool isPassed);
    void UpdateElement() override;

    int index() const { return _index; }
    bool isUnlock() const { return _isUnlock; }
    bool isPassed() const { return _isPassed; }

    bool Deserialize(engine::FieldReader& reader) override;

  private:
    void ClickItem();

    std::shared_ptr<const LevelConfig> _levelConfig;
    int _index = 0;
    bool _isUnlock = false;
    bool _isPassed = false;
    int listener_ = 0;
};

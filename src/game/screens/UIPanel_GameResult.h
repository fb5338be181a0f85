#pragma once
#include <cstdint>
#include <string_view>

#include "engine/scene/Object.h"
#include "game/ui/BaseUIPanel.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

// What the success and failure screens share: the background, "Level N",
// replay and home, one way out however fast the taps come, and the body's
// entrance (a DialogTranslateAnim on the panel, when it has one).
//
// Arguments: [level index (int32), ...]. Prefab fields: "ivBg" (Image),
// "btRestart", "btHome" (Button), "tvLevel" (Text, optional: "Level N").
class UIPanel_GameResult : public BaseUIPanel {
  public:
    engine::Ref<engine::Image> ivBg;
    engine::Ref<engine::Button> btRestart;
    engine::Ref<engine::Button> btHome;
    engine::Ref<engine::Text> tvLevel;

    void SetArguments(const ObjectArray& arguments) override;
    void Init() override;
    void Update() override;
    bool Deserialize(engine::FieldReader& reader) override;

    int levelIndex() const { return _levelIndex; }

  protected:
    // The analytics positions of this screen's replay and home taps.
    virtual std::string_view RestartPosition() const = 0;
    virtual std::string_view HomePosition() const = 0;

    void ClickRestart();
    void ClickHome();
    // One way out: a second tap in the same frame must not navigate again.
    bool Leave();

    int32_t _levelIndex = 0;

  private:
    bool left_ = false;
    bool entered_ = false;
};

#pragma once
#include <memory>

#include "engine/scene/Object.h"
#include "game/core/BaseComponent.h"
#include "game/core/ObjectArray.h"
#include "game/ui/UIPanelConfig.h"

namespace engine {
class CanvasGroup;
}

// Base of every screen and dialog. The panel stack calls these in a fixed
// order (see UIPanelManager); the base reports page visits to analytics.
//
// Prefab fields: "config", the resource path of the panel's configuration
// ("UIPanel/Config/Splash"). Without it the panel stack hands the panel the
// configuration it was pushed by.
class BaseUIPanel : public BaseComponent {
  public:
    std::shared_ptr<const UIPanelConfig> config;

    virtual void SetArguments(const ObjectArray& arguments);
    // The panel's own set-up, from OnPush.
    virtual void Init() = 0;
    // Input on, page begin, page-visit event, then Init().
    virtual void OnPush();
    // Covered by a new panel: deaf, page end.
    virtual void OnPushNext();
    // Uncovered again: hears input, page begin.
    virtual void OnPopNext();
    virtual void OnInactive();
    virtual void OnReactive(const ObjectArray& arguments);
    // Page end.
    virtual void OnPop();

    engine::CanvasGroup* inputGroup() const { return _inputGroup.get(); }
    // The page name of analytics; empty without a configuration.
    const std::string& tag() const;

    bool Deserialize(engine::FieldReader& reader) override;

  protected:
    void SetReceivesInput(bool value);

    engine::Ref<engine::CanvasGroup> _inputGroup;
};

#pragma once
#include <map>
#include <memory>
#include <vector>

#include "engine/scene/Math.h"
#include "engine/scene/Object.h"
#include "game/core/BaseManager.h"
#include "game/core/ObjectArray.h"
#include "game/ui/UIPanelConfig.h"
#include "game/ui/UIPanelData.h"
#include "game/ui/UIPanelName.h"

namespace engine {
class CanvasGroup;
class CanvasScaler;
class GameObject;
}  // namespace engine

// The stack of open panels. The top panel hears input; those under it stay
// visible but deaf; panels set aside are hidden and kept until pushed again.
//
// Calls on the panels, by request (T the old top, N the pushed panel):
//   plain push       T.OnPushNext; N created; N.SetArguments (with arguments); N.OnPush
//   push, replace    T.OnPop; T destroyed; T's subscribers (empty list); N created
//   push, inactive   T.OnInactive; T hidden and set aside; T's subscribers (empty); N
//   push, clearTask  for each panel from the top: OnPop, destroy, subscribers (empty); N
//   push of a panel set aside: the above on T, then N back on top, in front, shown,
//                    N.OnReactive(arguments)
//   pop              T.OnPop; T destroyed; T's subscribers (the pop's list);
//                    the new top's OnPopNext
// Subscribers run inside Push, Pop and PopUntil and may push and pop in turn;
// OnPopNext goes to whatever is on top once they are done.
class UIPanelManager : public BaseManager<UIPanelManager> {
  public:
    // The flags of a push, named where it is called:
    //   Push(name, &args, {.replace = true})
    struct PushFlags {
        bool inTopLevel = false;  // under the top-level content instead of the basic one
        bool clearTask = false;
        bool replace = false;
        bool inactive = false;
    };

    // Scene references, set in the boot scene.
    engine::Ref<engine::GameObject> canvasRoot;
    engine::Ref<engine::GameObject> basicContent;
    engine::Ref<engine::GameObject> topLevelContent;
    UIPanelName autoEnterPanel = UIPanelName::None;
    engine::CanvasGroup* inputGroup = nullptr;
    engine::CanvasScaler* screenScaler = nullptr;

    // Null when the panel could not be created (no configuration, missing or
    // broken asset); what a flag did to the old top stays done.
    std::shared_ptr<UIPanelResult> Push(UIPanelName panelName, const ObjectArray* arguments,
                                        bool inTopLevel, bool clearTask, bool replace,
                                        bool inactive);
    std::shared_ptr<UIPanelResult> Push(UIPanelName panelName, const ObjectArray& arguments,
                                        bool inTopLevel, bool clearTask, bool replace,
                                        bool inactive) {
        return Push(panelName, &arguments, inTopLevel, clearTask, replace, inactive);
    }
    std::shared_ptr<UIPanelResult> Push(UIPanelName panelName, const ObjectArray* arguments,
                                        PushFlags flags) {
        return Push(panelName, arguments, flags.inTopLevel, flags.clearTask, flags.replace,
                    flags.inactive);
    }
    void Pop(const ObjectArray& args = {});
    void PopUntil(UIPanelName panelName, const ObjectArray& args = {});
    void SetBlockRaycasts(bool value);

    void Awake() override;
    void InitManager() override;
    bool Deserialize(engine::FieldReader& reader) override;

    // The root canvas's size in UI units, measured at initialisation.
    engine::Vec2 SizeDelta() const { return sizeDelta_; }
    // The stack must not be empty.
    const UIPanelData& TopPanel() const { return _uiPanelDataStack.back(); }
    engine::CanvasScaler* ScreenScaler() const { return screenScaler; }

    // Enters a configuration under its panel name (InitConfig does this for
    // the folder; tests and samples add their own). A second one for a name
    // is refused with a log line unless replace is set.
    bool AddConfig(std::shared_ptr<const UIPanelConfig> config, bool replace = false);
    const UIPanelConfig* FindConfig(UIPanelName panelName) const;

    // Bottom first.
    const std::vector<UIPanelData>& stack() const { return _uiPanelDataStack; }
    bool IsInactive(UIPanelName panelName) const { return _inactivePanelDict.count(panelName) > 0; }

  private:
    std::shared_ptr<UIPanelResult> PushPanel(UIPanelName panelName, engine::GameObject* parent,
                                             const ObjectArray* arguments);
    void PopPanel(const ObjectArray& args);
    void InactivePanel(const ObjectArray& args);
    std::shared_ptr<UIPanelResult> ReactivePanel(UIPanelName panelName,
                                                 const ObjectArray* arguments);
    BaseUIPanel* GenerateUIPanel(const std::string& assetPath, engine::GameObject* parent);
    void InitConfig();

    std::vector<UIPanelData> _uiPanelDataStack;
    std::map<UIPanelName, UIPanelData> _inactivePanelDict;
    std::map<UIPanelName, std::shared_ptr<const UIPanelConfig>> _uiPanelConfig;
    engine::Vec2 sizeDelta_{};
};

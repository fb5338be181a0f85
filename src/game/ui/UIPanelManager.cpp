/*
 * Keeps the open panels on a stack, with a dictionary beside it for panels that are hidden but
 * kept, and a map of configurations that says which asset each name opens. A push first deals with
 * the old top as its flags ask, then takes the named panel back from the dictionary or builds it
 * from its prefab. An entry goes on or off the stack before its own OnPush, OnPop, OnInactive or
 * OnReactive is called, because panels and subscribers may push and pop in turn. InitManager
 * measures the canvas and loads the configurations before it opens the first panel.
 */
#include "game/ui/UIPanelManager.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/JsonNumber.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GlobalConstant.h"
#include "game/core/LogUtils.h"
#include "game/core/ResManager.h"
#include "game/ui/BaseUIPanel.h"

TRAPWISE_REGISTER_COMPONENT(UIPanelManager)

namespace {
const ObjectArray kEmpty;

// None when the panel's object is gone or has no configuration, so PopUntil does not take such an
// entry for a real panel it looks for.
UIPanelName NameOf(const UIPanelData& data) {
    BaseUIPanel* panel = data.panel.get();
    return panel && panel->config ? panel->config->panelName : UIPanelName::None;
}

// ResManager reports a missing asset; tests may run without one.
std::shared_ptr<const engine::Prefab> LoadPrefab(const std::string& path) {
    if (ResManager* res = ResManager::Instance()) return res->Load<engine::Prefab>(path);
    auto prefab = ResourceLoader<engine::Prefab>::Load(path);
    if (!prefab) ResManager::ReportMissing(path);
    return prefab;
}

// The part after the last slash: "UIPanel/Panel/UIPanel_Splash" gives "UIPanel_Splash". A path
// without a slash comes back whole.
std::string AssetName(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
}  // namespace

void UIPanelManager::Awake() {
    BaseManager<UIPanelManager>::Awake();
    // A component that is not the instance must leave the canvas alone.
    if (!IsInstance()) return;
    // Nothing of the UI shows before initialisation.
    if (auto* root = canvasRoot.get()) root->SetActive(false);
}

void UIPanelManager::InitManager() {
    if (auto* root = canvasRoot.get()) {
        root->SetActive(true);
        // The layout has to run on the now active root before its size is read below.
        world().System<engine::UiSystem>().UpdateLayout();
        if (auto* rt = root->GetComponent<engine::RectTransform>()) sizeDelta_ = rt->size();
    }
    if (sizeDelta_.x <= 0 || sizeDelta_.y <= 0) {
        // Dialogs slide by this height; a zero would leave them in place unseen.
        sizeDelta_ = screenScaler ? screenScaler->referenceResolution : engine::Vec2{1080, 1920};
        engine::Log::Error(
            "UIPanelManager: the root canvas has no rectangle; using its reference size");
    }
    char size[64];
    std::snprintf(size, sizeof size, "(%.1f, %.1f)", sizeDelta_.x, sizeDelta_.y);
    LogUtils::Log(std::string("UIPanelManager  SizeDelta:  ") + size);
    // Comes before the automatic push, which finds its asset through these configurations.
    InitConfig();
    if (autoEnterPanel != UIPanelName::None) Push(autoEnterPanel, nullptr, PushFlags{});
}

void UIPanelManager::InitConfig() {
    // Without a resource manager no folder is read, and the only configurations are those entered
    // with AddConfig.
    auto configs = ResManager::Instance() ? ResManager::Instance()->LoadAll<UIPanelConfig>(
                                                std::string(GlobalConstant::UI_PANEL_CONFIG_DIR))
                                          : std::vector<std::shared_ptr<const UIPanelConfig>>{};
    for (auto& config : configs) AddConfig(config);
}

bool UIPanelManager::AddConfig(std::shared_ptr<const UIPanelConfig> config, bool replace) {
    if (!config) return false;
    // try_emplace leaves an existing entry as it is and returns it, so the first configuration of
    // a name stays unless replace is set.
    auto [it, added] = _uiPanelConfig.try_emplace(config->panelName, config);
    if (added) return true;
    if (replace) {
        it->second = std::move(config);
        return true;
    }
    engine::Log::Error("UIPanelManager: a second configuration for panel " +
                       ToString(config->panelName) + " (asset " + config->assetName +
                       ") is ignored; " + it->second->assetName + " keeps the name");
    return false;
}

// The pointer is borrowed from the map: a later AddConfig with replace drops the map's hold on it,
// so don't keep it.
const UIPanelConfig* UIPanelManager::FindConfig(UIPanelName panelName) const {
    auto it = _uiPanelConfig.find(panelName);
    return it == _uiPanelConfig.end() ? nullptr : it->second.get();
}

// The flags are tested in the order clearTask, replace, inactive, and only the first one set
// counts. On an empty stack they do nothing.
std::shared_ptr<UIPanelResult> UIPanelManager::Push(UIPanelName panelName,
                                                    const ObjectArray* arguments, bool inTopLevel,
                                                    bool clearTask, bool replace, bool inactive) {
    // Set only by a plain push, the one case where the old top stays on the stack and may need its
    // input back.
    engine::Ref<BaseUIPanel> covered;
    if (!_uiPanelDataStack.empty()) {
        if (clearTask) {
            while (!_uiPanelDataStack.empty()) PopPanel(kEmpty);
        } else if (replace) {
            // PopPanel, unlike Pop, does not call OnPopNext on the panel beneath, since the new
            // panel is about to cover it.
            PopPanel(kEmpty);
        } else if (inactive) {
            InactivePanel(kEmpty);
        } else {
            covered = _uiPanelDataStack.back().panel;
            if (covered) covered->OnPushNext();
        }
    }
    // Looked up after the old top is dealt with: pushing a panel over itself with inactive sets it
    // aside and finds it here at once. inTopLevel has no effect on a panel brought back, which
    // keeps its parent.
    if (auto it = _inactivePanelDict.find(panelName); it != _inactivePanelDict.end()) {
        if (it->second.panel) return ReactivePanel(panelName, arguments);
        _inactivePanelDict.erase(it);  // its object went with a scene; build a new one
    }
    auto result =
        PushPanel(panelName, inTopLevel ? topLevelContent.get() : basicContent.get(), arguments);
    // A failed plain push must not leave the old top deaf for good: the
    // player would be stuck on a screen whose buttons do nothing.
    if (!result && covered && !_uiPanelDataStack.empty() &&
        _uiPanelDataStack.back().panel == covered)
        covered->OnPopNext();
    return result;
}

std::shared_ptr<UIPanelResult> UIPanelManager::PushPanel(UIPanelName panelName,
                                                         engine::GameObject* parent,
                                                         const ObjectArray* arguments) {
    auto configIt = _uiPanelConfig.find(panelName);
    if (configIt == _uiPanelConfig.end()) {
        engine::Log::Error("UIPanelManager: no configuration for panel " + ToString(panelName) +
                           "; it is not opened");
        return nullptr;
    }
    const auto& config = configIt->second;
    BaseUIPanel* panel = GenerateUIPanel(config->assetPath(), parent);
    if (!panel) return nullptr;
    // A configuration the panel already has is kept. Without any, NameOf would give None and
    // PopUntil could not find the panel.
    if (!panel->config) panel->config = config;

    UIPanelData data;
    data.panel = panel;
    // Copied before data is moved away, and still good for the caller if OnPush pops the panel
    // again.
    auto result = data.result;
    _uiPanelDataStack.push_back(std::move(data));
    // The panel is already on the stack here, and it has its arguments by the time OnPush runs. A
    // null list skips the call; an empty list does not.
    if (arguments) panel->SetArguments(*arguments);
    panel->OnPush();
    return result;
}

BaseUIPanel* UIPanelManager::GenerateUIPanel(const std::string& assetPath,
                                             engine::GameObject* parent) {
    auto prefab = LoadPrefab(assetPath);
    if (!prefab) return nullptr;
    if (!parent) {
        engine::Log::Error("UIPanelManager: no container for panel " + assetPath +
                           "; the boot scene must set basicContent and topLevelContent");
        return nullptr;
    }
    engine::GameObject* obj = engine::Instantiate(world(), *prefab, parent);
    if (!obj) return nullptr;  // the build reported what was wrong
    obj->SetName(AssetName(assetPath));
    auto* panel = obj->GetComponent<BaseUIPanel>();
    if (!panel) {
        engine::Log::Error("UIPanelManager: panel asset " + assetPath +
                           " has no panel component on its root");
        // Takes back the object just built; panel is null, so the caller sees a failed push.
        world().Destroy(obj);
    }
    return panel;
}

// Removes the top and tells its subscribers, but not the panel beneath; Pop does that. An empty
// stack is left as it is.
void UIPanelManager::PopPanel(const ObjectArray& args) {
    if (_uiPanelDataStack.empty()) return;
    // Moved out before the callbacks, so that whatever they push or pop works on a stack without
    // this panel.
    UIPanelData data = std::move(_uiPanelDataStack.back());
    _uiPanelDataStack.pop_back();
    if (BaseUIPanel* panel = data.panel.get()) {
        panel->OnPop();
        world().Destroy(panel->gameObject());
    }
    data.result->Pop(args);
}

void UIPanelManager::InactivePanel(const ObjectArray& args) {
    if (_uiPanelDataStack.empty()) return;
    UIPanelData data = std::move(_uiPanelDataStack.back());
    _uiPanelDataStack.pop_back();
    auto result = data.result;
    BaseUIPanel* panel = data.panel.get();
    // Entered before the subscribers run, so that one of them pushing this name gets the kept
    // panel back.
    _inactivePanelDict.insert_or_assign(NameOf(data), data);
    if (panel) {
        panel->OnInactive();
        panel->gameObject()->SetActive(false);
    }
    result->Pop(args);
}

std::shared_ptr<UIPanelResult> UIPanelManager::ReactivePanel(UIPanelName panelName,
                                                             const ObjectArray* arguments) {
    auto it = _inactivePanelDict.find(panelName);
    if (it == _inactivePanelDict.end()) return nullptr;
    // A copy, because OnReactive may change the dictionary and the entry with it.
    UIPanelData data = it->second;
    _uiPanelDataStack.push_back(data);
    if (BaseUIPanel* panel = data.panel.get()) {
        panel->gameObject()->SetAsLastSibling();
        panel->gameObject()->SetActive(true);
        // A panel brought back does not get SetArguments; its arguments come here, and a null list
        // arrives as an empty one.
        panel->OnReactive(arguments ? *arguments : kEmpty);
    }
    // OnReactive may have pushed or set aside in turn; only this entry goes.
    if (auto again = _inactivePanelDict.find(panelName);
        again != _inactivePanelDict.end() && again->second.result == data.result)
        _inactivePanelDict.erase(again);
    return data.result;
}

void UIPanelManager::Pop(const ObjectArray& args) {
    PopPanel(args);
    if (!_uiPanelDataStack.empty())
        if (BaseUIPanel* top = _uiPanelDataStack.back().panel.get()) top->OnPopNext();
}

// Pops down to the named panel, which stays. With LevelList, Game, Pause, Settings from the
// bottom, PopUntil(Game) removes Settings, then Pause, and only the subscribers of Pause get args,
// because Pause lay directly on Game.
void UIPanelManager::PopUntil(UIPanelName panelName, const ObjectArray& args) {
    std::shared_ptr<UIPanelResult> remembered;
    // Stopping at one entry keeps the bottom panel. If the name is not on the stack, everything
    // above the bottom goes and no subscriber is told.
    while (_uiPanelDataStack.size() >= 2 && NameOf(_uiPanelDataStack.back()) != panelName) {
        UIPanelData data = std::move(_uiPanelDataStack.back());
        _uiPanelDataStack.pop_back();
        if (BaseUIPanel* panel = data.panel.get()) {
            panel->OnPop();
            world().Destroy(panel->gameObject());
        }
        if (NameOf(_uiPanelDataStack.back()) == panelName) remembered = data.result;
    }
    // Waits until the loop is done, so subscribers find the named panel on top and can push from
    // there.
    if (remembered) remembered->Pop(args);
    if (!_uiPanelDataStack.empty())
        if (BaseUIPanel* top = _uiPanelDataStack.back().panel.get()) top->OnPopNext();
}

void UIPanelManager::SetBlockRaycasts(bool value) {
    // Without an input group the call does nothing.
    if (inputGroup) inputGroup->blocksRaycasts = value;
}

bool UIPanelManager::Deserialize(engine::FieldReader& reader) {
    if (!reader.Read("canvasRoot", canvasRoot) || !reader.Read("basicContent", basicContent) ||
        !reader.Read("topLevelContent", topLevelContent) ||
        !reader.ReadComponent("inputGroup", inputGroup) ||
        !reader.ReadComponent("screenScaler", screenScaler))
        return false;
    // The field may be left out, and autoEnterPanel then keeps its value.
    if (const nlohmann::json* v = reader.Raw("autoEnterPanel")) {
        std::optional<UIPanelName> name;
        if (v->is_string()) name = ParseUIPanelName(v->get_ref<const std::string&>());
        // A number counts only if its text parses back to a panel name; otherwise name stays empty
        // and the field is refused.
        if (int n = 0; v->is_number_integer() && engine::JsonNumber::Read(*v, n).empty())
            name = ParseUIPanelName(ToString(UIPanelName(n)));
        if (!name) return reader.Fail("autoEnterPanel", "expected the name of a panel or None");
        autoEnterPanel = *name;
    }
    return true;
}

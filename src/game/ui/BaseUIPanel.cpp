#include "game/ui/BaseUIPanel.h"

#include "engine/assets/FieldReader.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/ResManager.h"
#include "game/services/Analytics.h"
#include "game/services/BuriedPointHelper.h"

namespace {
const std::string kNoTag;
}

void BaseUIPanel::SetArguments(const ObjectArray&) {}

void BaseUIPanel::OnPush() {
    _inputGroup = GetOrAddComponent<engine::CanvasGroup>();
    SetReceivesInput(true);
    Analytics::B().OnPageStart(tag());
    BuriedPointHelper::Instance().AllPage("进入" + tag());
    Init();
}

void BaseUIPanel::OnPushNext() {
    SetReceivesInput(false);
    Analytics::B().OnPageEnd(tag());
}

void BaseUIPanel::OnPopNext() {
    SetReceivesInput(true);
    Analytics::B().OnPageStart(tag());
}

void BaseUIPanel::OnInactive() {}

void BaseUIPanel::OnReactive(const ObjectArray&) {}

void BaseUIPanel::OnPop() {
    Analytics::B().OnPageEnd(tag());
}

const std::string& BaseUIPanel::tag() const {
    return config ? config->tag : kNoTag;
}

void BaseUIPanel::SetReceivesInput(bool value) {
    // A group that does not block raycasts hides the panel from the pointer,
    // so none of its buttons can be hit while it is deaf.
    if (auto* group = _inputGroup.get()) group->blocksRaycasts = value;
}

bool BaseUIPanel::Deserialize(engine::FieldReader& reader) {
    std::string path;
    if (!reader.Read("config", path)) return false;
    if (path.empty()) return true;
    config = ResourceLoader<UIPanelConfig>::Load(path);
    // A missing configuration is not fatal: the stack hands over its own.
    if (!config) ResManager::ReportMissing(path);
    return true;
}

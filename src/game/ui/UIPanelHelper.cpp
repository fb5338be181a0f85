/*
 * Turns typed calls into pushes on the panel manager. Panels with arguments get them through the
 * structs of ScreenArgs.h, whose Pack and Unpack agree on order and type; the others are pushed
 * with a null list. The calls all meet in the local Push, which looks up the manager at the time
 * of the call and returns null when there is none.
 */
#include "game/ui/UIPanelHelper.h"

#include <cstdint>

#include "engine/log/Log.h"
#include "game/ui/ScreenArgs.h"
#include "game/ui/UIPanelManager.h"

namespace {
// No list at all when a panel takes no arguments, so its SetArguments is not called.
UIPanelHelper::Result Push(UIPanelName name, const ObjectArray* arguments,
                           UIPanelManager::PushFlags flags = {}) {
    UIPanelManager* manager = UIPanelManager::Instance();
    if (!manager) {
        engine::Log::Error("UIPanelHelper: no panel manager to open " + ToString(name));
        return nullptr;
    }
    return manager->Push(name, arguments, flags);
}
}  // namespace

UIPanelHelper::Result UIPanelHelper::PushLevelList(bool clearTask) {
    // With clearTask the manager pops the whole stack first; without it this is a plain push over
    // the current top.
    return Push(UIPanelName::LevelList, nullptr, {.clearTask = clearTask});
}

UIPanelHelper::Result UIPanelHelper::PushGame(int levelIndex, Level levelConfig, bool replace,
                                              bool inactive) {
    // The index is made an int32_t because Unpack reads it with an any_cast to exactly that type.
    // args is a local, which is enough: Push hands it to the panel before it returns.
    ObjectArray args = GameScreenArgs{int32_t(levelIndex), std::move(levelConfig)}.Pack();
    // The manager tests replace before inactive, so with both set the old top is popped and
    // destroyed, not set aside.
    return Push(UIPanelName::Game, &args, {.replace = replace, .inactive = inactive});
}

UIPanelHelper::Result UIPanelHelper::PushGameSuccess(int levelIndex, bool replace) {
    // Pack leaves out the empty cause, so this list has one element, the index.
    ObjectArray args = ResultScreenArgs{int32_t(levelIndex), {}}.Pack();
    return Push(UIPanelName::GameSuccess, &args, {.replace = replace});
}

UIPanelHelper::Result UIPanelHelper::PushGameFailure(int levelIndex, bool replace,
                                                     const std::string& cause) {
    // For level index 7 the list is {7, cause}, or just {7} when cause is empty.
    ObjectArray args = ResultScreenArgs{int32_t(levelIndex), cause}.Pack();
    return Push(UIPanelName::GameFailure, &args, {.replace = replace});
}

UIPanelHelper::Result UIPanelHelper::PushVersionTip() {
    return Push(UIPanelName::VersionTip, nullptr);
}

UIPanelHelper::Result UIPanelHelper::PushNetworkError() {
    return Push(UIPanelName::NetworkError, nullptr);
}

UIPanelHelper::Result UIPanelHelper::PushPause() {
    return Push(UIPanelName::Pause, nullptr);
}

UIPanelHelper::Result UIPanelHelper::PushTip(Level levelConfig, bool showTip) {
    ObjectArray args = TipScreenArgs{std::move(levelConfig), showTip}.Pack();
    return Push(UIPanelName::Tip, &args);
}

UIPanelHelper::Result UIPanelHelper::PushStore() {
    return Push(UIPanelName::Store, nullptr);
}

UIPanelHelper::Result UIPanelHelper::PushSettings() {
    return Push(UIPanelName::Settings, nullptr);
}

UIPanelHelper::Result UIPanelHelper::PushTest() {
    return Push(UIPanelName::Test, nullptr);
}

UIPanelHelper::Result UIPanelHelper::PushLanguage() {
    return Push(UIPanelName::Language, nullptr);
}

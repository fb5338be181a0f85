#include "game/core/EventManager.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/log/Log.h"
#include "game/core/LogUtils.h"

TRAPWISE_REGISTER_COMPONENT(EventManager)

void EventManager::AddListener(const std::string& type, const EventDelegate& eventDelegate) {
    _eventDict[type].push_back(eventDelegate);
}

void EventManager::RemoveListener(const std::string& type, const EventDelegate& eventDelegate) {
    auto it = _eventDict.find(type);
    if (it == _eventDict.end()) return;
    auto& list = it->second;
    auto found = std::find(list.begin(), list.end(), eventDelegate);
    if (found != list.end()) list.erase(found);
}

void EventManager::Send(const std::string& type, const ObjectArray& args) {
    LogUtils::Log("Send type: " + type + "  ");
    auto it = _eventDict.find(type);
    if (it == _eventDict.end()) {
        engine::Log::Warning("EventManager没有地方监听这个事件：" + type);
        return;
    }
    // Walk by index, re-reading the length before every call: a listener may
    // add or remove listeners while it runs.
    auto& list = it->second;
    for (size_t i = 0; i < list.size(); ++i) {
        EventDelegate d = list[i];  // a copy: the list may reallocate during the call
        d(type, args);
    }
}

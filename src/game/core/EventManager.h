#pragma once
#include <map>
#include <string>
#include <vector>

#include "game/core/BaseManager.h"
#include "game/core/EventDelegate.h"
#include "game/core/GameEventType.h"
#include "game/core/ObjectArray.h"

// The string-keyed event bus between level objects and the game screen.
// Delivery is synchronous, in registration order.
class EventManager : public BaseManager<EventManager> {
public:
    void AddListener(const std::string& type, const EventDelegate& eventDelegate);
    void RemoveListener(const std::string& type, const EventDelegate& eventDelegate);
    void Send(const std::string& type, const ObjectArray& args);

    void AddListener(GameEventType type, const EventDelegate& d) { AddListener(ToString(type), d); }
    void RemoveListener(GameEventType type, const EventDelegate& d) { RemoveListener(ToString(type), d); }
    void Send(GameEventType type, const ObjectArray& args = {}) { Send(ToString(type), args); }

private:
    // An entry, once created, stays; its list may become empty.
    std::map<std::string, std::vector<EventDelegate>> _eventDict;
};

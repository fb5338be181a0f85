/*
 * Sends events through a bus living in a small world and checks who hears them, in what order and
 * how often. Listeners write each call into one shared list, which the tests compare with the
 * expected sequence. Some listeners change the bus while it is delivering, which fixes what
 * happens to the calls still to come. The log is captured where a warning or trace line is the
 * result.
 */
#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "game/core/EventManager.h"
#include "game/core/LogUtils.h"
#include "support/LogCapture.h"

namespace {

// A listener that records who heard what, and can change the bus mid-delivery.
struct Listener {
    std::string name;
    std::vector<std::string>* heard;
    std::function<void()> during = {};
    // The call is recorded before the hook runs, so a hook can tell from the list how many calls
    // have been made. A bool argument is written as a number: false gives "a:SetJumpActive:0".
    void On(const std::string& type, const ObjectArray& args) {
        heard->push_back(name + ":" + type + (args.empty() ? "" : ":" + std::to_string(ArgAt<bool>(args, 0))));
        if (during) during();
    }
    // Builds a new delegate on each call; removal still works because delegates are equal when
    // target and handler are.
    EventDelegate D() { return EventDelegate(this, &Listener::On); }
};

class EventManagerTest : public ::testing::Test {
protected:
    // The world must be declared before the bus, whose initialiser uses it.
    engine::World world;
    EventManager* bus = world.CreateObject("bus")->AddComponent<EventManager>();
    std::vector<std::string> heard;
};

TEST_F(EventManagerTest, DeliversInRegistrationOrderWithArguments) {
    Listener a{"a", &heard}, b{"b", &heard};
    bus->AddListener(GameEventType::SetJumpActive, a.D());
    bus->AddListener(GameEventType::SetJumpActive, b.D());
    bus->Send(GameEventType::SetJumpActive, {false});
    EXPECT_EQ(heard, (std::vector<std::string>{"a:SetJumpActive:0", "b:SetJumpActive:0"}));
}

TEST_F(EventManagerTest, TwiceRegisteredIsCalledTwiceAndOneRemoveLeavesOne) {
    Listener a{"a", &heard};
    bus->AddListener("Success", a.D());
    bus->AddListener("Success", a.D());
    bus->Send("Success", {});
    EXPECT_EQ(heard.size(), 2u);
    bus->RemoveListener("Success", a.D());  // a delegate built anew
    heard.clear();
    bus->Send("Success", {});
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(EventManagerTest, DelegatesCompareByTargetAndHandler) {
    Listener a{"a", &heard}, b{"b", &heard};
    EXPECT_TRUE(a.D() == a.D());
    EXPECT_FALSE(a.D() == b.D());
    bus->AddListener("Failure", a.D());
    bus->RemoveListener("Failure", b.D());  // not registered: ignored
    bus->Send("Failure", {});
    EXPECT_EQ(heard, (std::vector<std::string>{"a:Failure"}));
}

TEST_F(EventManagerTest, SelfRemovalSkipsTheNextListenerInThatDelivery) {
    Listener a{"a", &heard}, b{"b", &heard}, c{"c", &heard};
    // With a, b, c registered, a leaves slot 0 and b moves into it while delivery goes on to slot
    // 1, so c is next. The second send finds b and c.
    a.during = [&] { bus->RemoveListener("Success", a.D()); };
    for (Listener* l : {&a, &b, &c}) bus->AddListener("Success", l->D());
    bus->Send("Success", {});
    EXPECT_EQ(heard, (std::vector<std::string>{"a:Success", "c:Success"}));
    heard.clear();
    bus->Send("Success", {});
    EXPECT_EQ(heard, (std::vector<std::string>{"b:Success", "c:Success"}));
}

TEST_F(EventManagerTest, ListenerAddedDuringDeliveryIsReachedInIt) {
    Listener a{"a", &heard}, late{"late", &heard};
    a.during = [&] {
        // Adds the late listener on the first call only; otherwise each later send would register
        // it again.
        if (heard.size() == 1) bus->AddListener("Success", late.D());
    };
    bus->AddListener("Success", a.D());
    bus->Send("Success", {});
    EXPECT_EQ(heard, (std::vector<std::string>{"a:Success", "late:Success"}));
}

TEST_F(EventManagerTest, WarnsOnlyForTypesNeverRegistered) {
    LogCapture log;
    Listener a{"a", &heard};
    bus->Send("Nobody", {});
    EXPECT_EQ(log.Count("EventManager没有地方监听这个事件：Nobody"), 1);
    bus->AddListener("Emptied", a.D());
    bus->RemoveListener("Emptied", a.D());
    bus->Send("Emptied", {});
    // The count is still the 1 from "Nobody": a type whose last listener has left gives no
    // warning.
    EXPECT_EQ(log.Count("EventManager没有地方监听这个事件："), 1);
    EXPECT_TRUE(heard.empty());
}

TEST_F(EventManagerTest, SendLogsItsTypeOnlyInDevelopmentBuilds) {
    // The flag is static and shared with other tests, so it is put back at the end.
    bool saved = LogUtils::isLog;
    for (bool isLog : {true, false}) {
        LogCapture log;
        LogUtils::isLog = isLog;
        bus->Send("Whatever", {});
        EXPECT_EQ(log.Count("Send type: Whatever  "), isLog ? 1 : 0);
    }
    LogUtils::isLog = saved;
}

}  // namespace

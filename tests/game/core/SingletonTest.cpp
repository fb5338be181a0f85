/*
 * Covers the two kinds of single instance, a plain object made on first use and a component owned
 * by a world, and then how the resource manager reports what it can't find. A component's instance
 * lasts only as long as its world.
 */
#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "game/core/BaseManager.h"
#include "game/core/ResManager.h"
#include "game/core/Singleton.h"
#include "support/LogCapture.h"

namespace {

struct Counted : Singleton<Counted> {
    static inline int constructed = 0;
    Counted() { ++constructed; }
};

TEST(Singleton, PlainInstanceIsCreatedOnceOnFirstUse) {
    int before = Counted::constructed;
    Counted& a = Counted::Instance();
    Counted& b = Counted::Instance();
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(Counted::constructed, before + 1);
}

// Shared by two tests: an instance left over from one world would make the first component of the
// next look like a duplicate.
struct SomeManager : BaseManager<SomeManager> {};

TEST(Singleton, SecondComponentRemovesItselfAndKeepsTheFirst) {
    engine::World w;
    engine::GameObject* first = w.CreateObject("first");
    auto* a = first->AddComponent<SomeManager>();
    engine::GameObject* second = w.CreateObject("second");
    auto* b = second->AddComponent<SomeManager>();
    EXPECT_EQ(SomeManager::Instance(), a);
    EXPECT_NE(a, b);
    // The duplicate is looked for only after a frame has run, which gives its removal time to take
    // effect.
    w.Frame(0.02);
    EXPECT_EQ(second->GetComponent<SomeManager>(), nullptr);
    EXPECT_NE(w.Find("second"), nullptr);  // only the component goes
    EXPECT_EQ(SomeManager::Instance(), a);
}

TEST(Singleton, InstanceClearsWhenItsWorldGoes) {
    {
        engine::World w;
        w.CreateObject("m")->AddComponent<SomeManager>();
        EXPECT_NE(SomeManager::Instance(), nullptr);
    }
    // The component died with its world, so a pointer kept here would dangle.
    EXPECT_EQ(SomeManager::Instance(), nullptr);
}

TEST(ResManager, MissingResourceIsNullWithTheErrorLine) {
    engine::World w;
    auto* res = w.CreateObject("res")->AddComponent<ResManager>();
    // The capture starts before the loads so that it sees their error lines.
    LogCapture log;
    EXPECT_EQ(res->Load<nlohmann::json>("No/Such/Thing"), nullptr);
    ASSERT_EQ(log.Count("加载的资源不存在 No/Such/Thing"), 1);
    EXPECT_TRUE(res->LoadAll<nlohmann::json>("No/Such/Folder").empty());
    EXPECT_EQ(log.Count("加载的资源不存在 No/Such/Folder"), 1);
}

}  // namespace

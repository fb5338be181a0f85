#include <gtest/gtest.h>

#include "engine/scene/Component.h"
#include "engine/scene/World.h"

using namespace engine;

TEST(SceneTree, FindByPathAndTag) {
    World w;
    GameObject* root = w.CreateObject("Root");
    GameObject* a = w.CreateObject("A", root);
    GameObject* b = w.CreateObject("B", a);
    b->SetTag("Player");
    EXPECT_EQ(w.Find("Root/A/B"), b);
    EXPECT_EQ(root->Find("A/B"), b);
    EXPECT_EQ(w.Find("Root/X"), nullptr);
    EXPECT_EQ(b->Path(), "Root/A/B");
    EXPECT_EQ(w.FindWithTag("Player"), b);
    a->SetActive(false);  // only active objects are found by tag
    EXPECT_EQ(w.FindWithTag("Player"), nullptr);
}

TEST(SceneTree, WorldPositionFollowsParents) {
    World w;
    GameObject* parent = w.CreateObject("p");
    parent->transform().SetLocalPosition({10, 0, 0});
    parent->transform().SetLocalScale({2, 2, 1});
    parent->transform().SetLocalRotation(90);
    GameObject* child = w.CreateObject("c", parent);
    child->transform().SetLocalPosition({1, 0, 0});
    Vec3 p = child->transform().position();
    EXPECT_NEAR(p.x, 10, 1e-5);
    EXPECT_NEAR(p.y, 2, 1e-5);
    child->transform().SetPosition({0, 0, 0});
    Vec3 back = child->transform().position();
    EXPECT_NEAR(back.x, 0, 1e-5);
    EXPECT_NEAR(back.y, 0, 1e-5);
}

TEST(SceneTree, ReparentKeepsWorldPositionWhenAsked) {
    World w;
    GameObject* p1 = w.CreateObject("p1");
    GameObject* p2 = w.CreateObject("p2");
    p2->transform().SetLocalPosition({5, 5, 0});
    GameObject* c = w.CreateObject("c", p1);
    c->transform().SetLocalPosition({1, 1, 0});
    uint64_t v = c->transform().Version();
    c->SetParent(p2, true);
    EXPECT_EQ(c->parent(), p2);
    EXPECT_NEAR(c->transform().position().x, 1, 1e-5);
    EXPECT_GT(c->transform().Version(), v);
    c->SetParent(p1, false);  // keeps the local values: (1 - 5) under p1 at the origin
    EXPECT_NEAR(c->transform().position().x, -4, 1e-5);
    c->SetParent(c);  // a cycle is refused
    EXPECT_EQ(c->parent(), p1);
}

TEST(SceneTree, GetComponentInChildrenSkipsInactiveUnlessAsked) {
    struct Marker : Component {};
    World w;
    GameObject* root = w.CreateObject("r");
    GameObject* hidden = w.CreateObject("h", root);
    hidden->AddComponent<Marker>();
    hidden->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_NE(root->GetComponentInChildren<Marker>(true), nullptr);
    EXPECT_EQ(root->GetComponentsInChildren<Marker>(true).size(), 1u);
}

TEST(SceneTree, UnloadSceneKeepsObjectsMarkedToSurvive) {
    World w;
    GameObject* keep = w.CreateObject("keep");
    keep->MarkDontDestroyOnLoad();
    w.CreateObject("drop");
    w.UnloadScene();
    ASSERT_EQ(w.roots().size(), 1u);
    EXPECT_EQ(w.roots().front().get(), keep);
}

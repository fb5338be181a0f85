/*
 * Builds small object trees in a World and checks that lookups, positions and lists stay right as
 * the tree changes. The World owns the objects, and the tests keep plain pointers from
 * CreateObject. Positions run from a child's local values through its parents. Changes run the
 * other way: a watch on one object makes moves of its ancestors count too, until the World hands
 * the list over and empties it.
 */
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
    // b is not switched off itself; its inactive parent a is enough to hide it from the tag
    // search.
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
    // Scale and rotation of the parent apply before its offset: local (1, 0, 0) doubles to (2, 0,
    // 0), turns by 90 degrees to (0, 2, 0), and the parent's (10, 0, 0) makes it (10, 2, 0).
    Vec3 p = child->transform().position();
    EXPECT_NEAR(p.x, 10, 1e-5);
    EXPECT_NEAR(p.y, 2, 1e-5);
    // SetPosition takes a world position, so the parent's transform has to be undone to get the
    // local one. Here (0, 0, 0) less (10, 0, 0) is (-10, 0, 0), turned back by 90 degrees (0, 10,
    // 0), halved (0, 5, 0).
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
    // With true the local values are worked out anew: world (1, 1, 0) under p2 at (5, 5, 0)
    // becomes local (-4, -4, 0). The version must grow although the world position stays the same.
    c->SetParent(p2, true);
    EXPECT_EQ(c->parent(), p2);
    EXPECT_NEAR(c->transform().position().x, 1, 1e-5);
    EXPECT_GT(c->transform().Version(), v);
    c->SetParent(p1, false);  // keeps the local values: (1 - 5) under p1 at the origin
    EXPECT_NEAR(c->transform().position().x, -4, 1e-5);
    c->SetParent(c);  // a cycle is refused
    EXPECT_EQ(c->parent(), p1);
}

TEST(SceneTree, ChangesAtOrAboveAWatchedObjectAreListedOnceEach) {
    World w;
    GameObject* root = w.CreateObject("root");
    GameObject* mid = w.CreateObject("mid", root);
    GameObject* leaf = w.CreateObject("leaf", mid);
    GameObject* side = w.CreateObject("side");
    leaf->transform().AddWatches(1);
    std::vector<Transform*> moved;
    auto take = [&] {
        // The list is emptied by being taken, and old contents of moved are replaced, so a second
        // take with no change between gives an empty vector.
        w.TakeWatchedMoves(moved);
        return moved;
    };

    side->transform().SetLocalPosition({1, 0, 0});  // nothing watched below
    root->transform().SetLocalPosition({1, 0, 0});
    root->transform().SetLocalPosition({2, 0, 0});
    leaf->transform().SetLocalRotation(30);
    mid->transform().SetLocalScale({2, 2, 1});
    // The order is that of the first change. root moved twice but stands once, and leaf and mid
    // are listed although root above them is listed already.
    EXPECT_EQ(take(),
              (std::vector<Transform*>{&root->transform(), &leaf->transform(), &mid->transform()}));
    EXPECT_TRUE(take().empty());

    // The watch moves with the object: its old parents no longer count.
    leaf->SetParent(side);
    // Changing the parent counts as a move of leaf, with no setter called on its transform.
    EXPECT_EQ(take(), std::vector<Transform*>{&leaf->transform()});
    root->transform().SetLocalPosition({3, 0, 0});
    side->transform().SetLocalPosition({3, 0, 0});
    EXPECT_EQ(take(), std::vector<Transform*>{&side->transform()});

    // Unwatched or gone, a listed transform leaves the list.
    side->transform().SetLocalPosition({4, 0, 0});
    // side was listed only for the watch below it, so when leaf's count falls back to 0 the
    // waiting entry for side must go too.
    leaf->transform().AddWatches(-1);
    EXPECT_TRUE(take().empty());
    leaf->transform().AddWatches(1);
    leaf->transform().SetLocalPosition({1, 0, 0});
    w.Destroy(leaf);
    // The frame lets the destruction take effect before the list is read; an entry left behind
    // would point to a transform that is gone.
    w.Frame(0);
    EXPECT_TRUE(take().empty());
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
    // The list form must agree with the single search, and must count the one Marker once.
    EXPECT_EQ(root->GetComponentsInChildren<Marker>(true).size(), 1u);
}

TEST(SceneTree, UnloadSceneKeepsObjectsMarkedToSurvive) {
    World w;
    GameObject* keep = w.CreateObject("keep");
    keep->MarkDontDestroyOnLoad();
    w.CreateObject("drop");
    w.UnloadScene();
    ASSERT_EQ(w.roots().size(), 1u);
    // Comparing addresses shows that the same object survived, not a copy, so pointers held across
    // the unload stay good.
    EXPECT_EQ(w.roots().front().get(), keep);
}

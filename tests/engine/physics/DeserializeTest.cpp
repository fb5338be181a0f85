/*
 * Checks that physics components read their settings from JSON, refuse bad values and are
 * registered by name. Load does the work for the component tests: it adds a component, feeds it
 * the fields while waking is held back, and hands back the component, its result and what was
 * logged. The tests then look at both the component's getters and the Box2D objects built from
 * them.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "PhysicsFixture.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/RegisterPhysicsComponents.h"
#include "engine/physics/TilemapCollider2D.h"

namespace engine::test {
namespace {

class Deserialize : public PhysicsTest {
  protected:
    // Adds T under a hold, reads the fields, then lets it wake, as a prefab does.
    template <class T>
    T* Load(const char* json, bool* ok = nullptr, std::string* logged = nullptr) {
        // The object is new for each call, so one test can load several components without them
        // sharing a body or fixtures.
        GameObject* o = world.CreateObject("Thing");
        T* c = nullptr;
        std::string line;
        // The sink overwrites its string, so the last line logged during the load is the one
        // handed back.
        int sink = Log::AddSink([&](LogLevel, std::string_view l) { line = l; });
        {
            // The hold lasts until the end of this block. The fields are thus in place before the
            // component wakes, and the caller gets a component that is already awake.
            World::AwakeHold hold(world);
            c = o->AddComponent<T>();
            nlohmann::json fields = nlohmann::json::parse(json);
            FieldReader reader(fields, "level.tmj", *o, nullptr);
            bool result = c->Deserialize(reader);
            if (ok) *ok = result;
        }
        Log::RemoveSink(sink);
        if (logged) *logged = line;
        return c;
    }
};

TEST_F(Deserialize, RigidbodyFieldsByNameOrNumber) {
    auto* rb = Load<Rigidbody2D>(
        R"({"bodyType": "Kinematic", "gravityScale": 0.5, "mass": 3, "freezeRotation": true, "drag": 1})");
    EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Kinematic);
    EXPECT_FLOAT_EQ(rb->gravityScale(), 0.5f);
    EXPECT_TRUE(rb->freezeRotation());
    EXPECT_FLOAT_EQ(rb->drag(), 1);
    // Looks at the Box2D body too, since a getter could be right while the body was built with
    // another type.
    EXPECT_EQ(rb->body()->GetType(), b2_kinematicBody);

    auto* st = Load<Rigidbody2D>(R"({"bodyType": 2})");
    EXPECT_EQ(st->bodyType(), RigidbodyType2D::Static);
    auto* dyn = Load<Rigidbody2D>(R"({"mass": 3})");
    // In Box2D, adding a shape can recompute a body's mass from its density. The mass from the
    // file must survive that.
    dyn->gameObject()->AddComponent<BoxCollider2D>();
    EXPECT_FLOAT_EQ(dyn->mass(), 3);
    EXPECT_FLOAT_EQ(dyn->body()->GetMass(), 3);
}

struct BadField {
    const char* json;
    const char* field;
};

TEST_F(Deserialize, BadValuesAreReportedAndKeepTheDefault) {
    const BadField cases[] = {
        {R"({"bodyType": "Flying"})", "bodyType"},
        {R"({"bodyType": 7})", "bodyType"},
        {R"({"mass": -1})", "mass"},
        {R"({"gravityScale": "heavy"})", "gravityScale"},
    };
    // Each bad field must make the load fail, name the file and the field in the log, and leave
    // the defaults: Dynamic, mass 1, gravity scale 1.
    for (const BadField& c : cases) {
        bool ok = true;
        std::string line;
        auto* rb = Load<Rigidbody2D>(c.json, &ok, &line);
        EXPECT_FALSE(ok) << c.json;
        EXPECT_NE(line.find("level.tmj"), std::string::npos) << line;
        EXPECT_NE(line.find(c.field), std::string::npos) << line;
        EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Dynamic);
        EXPECT_FLOAT_EQ(rb->mass(), 1);
        EXPECT_FLOAT_EQ(rb->gravityScale(), 1);
    }
    bool ok = true;
    auto* circle = Load<CircleCollider2D>(R"({"radius": -2})", &ok);
    EXPECT_FALSE(ok);
    EXPECT_FLOAT_EQ(circle->radius(), 0.5f);
}

TEST_F(Deserialize, ColliderFields) {
    auto* box = Load<BoxCollider2D>(
        R"({"size": [2, 3], "offset": {"x": 1, "y": 0}, "isTrigger": true, "friction": 0.1, "bounciness": 0.5})");
    EXPECT_EQ(box->size(), Vec2(2, 3));
    EXPECT_EQ(box->offset(), Vec2(1, 0));
    EXPECT_TRUE(box->isTrigger());
    EXPECT_FLOAT_EQ(box->friction(), 0.1f);
    EXPECT_FLOAT_EQ(box->bounciness(), 0.5f);
    ASSERT_EQ(box->fixtures().size(), 1u);
    EXPECT_TRUE(box->fixtures()[0]->IsSensor());
    // Size (2, 3) with offset (1, 0) covers x from 0 to 2 and y from -1.5 to 1.5. The point is
    // just inside that corner; without the offset the box would end at x = 1.
    EXPECT_TRUE(box->OverlapPoint({1.9f, 1.4f}));

    auto* circle = Load<CircleCollider2D>(R"({"radius": 2})");
    EXPECT_TRUE(circle->OverlapPoint({1.9f, 0}));
    auto* poly = Load<PolygonCollider2D>(R"({"points": [[0,0],[2,0],[2,1],[1,1],[1,2],[0,2]]})");
    EXPECT_EQ(poly->points().size(), 6u);
    EXPECT_TRUE(poly->OverlapPoint({0.5f, 1.5f}));
    // This point lies in the notch of the L shape, so it would count as inside if the outline were
    // filled as its convex hull.
    EXPECT_FALSE(poly->OverlapPoint({1.5f, 1.5f}));
    auto* edge = Load<EdgeCollider2D>(R"({"points": [[0,0],[1,0],[2,1]]})");
    // Three points make an open line of two segments, with one fixture for each and none closing
    // it.
    EXPECT_EQ(edge->fixtures().size(), 2u);
    auto* tiles = Load<TilemapCollider2D>(R"({"useOutlines": false})");
    EXPECT_FALSE(tiles->useOutlines());
}

TEST(PhysicsRegistry, EveryComponentHasItsName) {
    RegisterPhysicsComponents();
    for (const char* name : {"Rigidbody2D", "BoxCollider2D", "CircleCollider2D",
                             "PolygonCollider2D", "EdgeCollider2D", "TilemapCollider2D"})
        EXPECT_NE(ComponentRegistry::Instance().Find(name), nullptr) << name;
}

}  // namespace
}  // namespace engine::test

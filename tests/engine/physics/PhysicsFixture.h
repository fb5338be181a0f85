/*
 * Gives the physics tests a fresh world, short ways to build boxes in it, and a log of the
 * callbacks that fire. A test creates objects, attaches probes with Listen, advances time with
 * Step, and then compares positions or counts log lines. The probes of one test write to the same
 * log, so its lines stand in the order in which the callbacks arrived.
 */
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/World.h"

namespace engine::test {

// Records every physics callback of its object as "<object> <event> <other>".
class Probe : public Component {
  public:
    Probe(std::vector<std::string>& log) : log_(log) {}
    // Optional hooks that let a test act inside a callback; an unset one is skipped.
    std::function<void(Collider2D&)> onTriggerEnter, onTriggerExit;
    std::function<void(const Collision2D&)> onCollisionEnter;
    std::vector<Collision2D> collisions;

    void OnTriggerEnter2D(Collider2D& other) override {
        Record("trigger-enter", other);
        if (onTriggerEnter) onTriggerEnter(other);
    }
    void OnTriggerExit2D(Collider2D& other) override {
        Record("trigger-exit", other);
        if (onTriggerExit) onTriggerExit(other);
    }
    void OnCollisionEnter2D(const Collision2D& c) override {
        // The copy and the log line come before the hook, so the hook already finds this collision
        // recorded.
        collisions.push_back(c);
        Record("collision-enter", *c.collider);
        if (onCollisionEnter) onCollisionEnter(c);
    }
    void OnCollisionExit2D(const Collision2D& c) override { Record("collision-exit", *c.collider); }

  private:
    void Record(const char* what, Collider2D& other) {
        log_.push_back(gameObject()->name() + " " + what + " " + other.gameObject()->name());
    }
    std::vector<std::string>& log_;
};

class PhysicsTest : public ::testing::Test {
  protected:
    PhysicsTest() { Log::SetConsole(false); }
    ~PhysicsTest() override { Log::SetConsole(true); }

    // A box object; with a body when `type` is given.
    GameObject* Box(const std::string& name, Vec2 pos, Vec2 size,
                    const RigidbodyType2D* type = nullptr, bool trigger = false) {
        GameObject* o = world.CreateObject(name);
        o->transform().SetPosition(Vec3(pos, 0));
        // Without a type no Rigidbody2D is added, and the collider stands as static geometry.
        if (type) {
            auto* rb = o->AddComponent<Rigidbody2D>();
            rb->SetBodyType(*type);
        }
        auto* box = o->AddComponent<BoxCollider2D>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        return o;
    }
    GameObject* Static(const std::string& name, Vec2 pos, Vec2 size) {
        return Box(name, pos, size);
    }
    GameObject* Dynamic(const std::string& name, Vec2 pos, Vec2 size) {
        static const RigidbodyType2D kDynamic = RigidbodyType2D::Dynamic;
        return Box(name, pos, size, &kDynamic);
    }
    GameObject* Area(const std::string& name, Vec2 pos, Vec2 size) {
        return Box(name, pos, size, nullptr, true);
    }
    // Callbacks are recorded only from here on, so call it before the steps of interest.
    Probe* Listen(GameObject* o) { return o->AddComponent<Probe>(log); }

    void Step(int n = 1) {
        // Passes exactly one fixed time step per frame, so that n frames stand for n physics
        // steps.
        for (int i = 0; i < n; ++i) world.Frame(Time::kFixedDeltaTime);
    }
    int Count(const std::string& line) const {
        // Compares whole lines, so the text must match Record exactly, as in "Ground
        // collision-enter Box".
        return int(std::count(log.begin(), log.end(), line));
    }

    World world;
    // Must stay below world, since members are initialised in the order of their declaration.
    PhysicsWorld& physics = world.System<PhysicsWorld>();
    std::vector<std::string> log;
};

}  // namespace engine::test

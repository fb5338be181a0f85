#pragma once
#include <type_traits>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace engine {

class Collider2D;
struct Collision2D;
struct PointerEventData;
class FieldReader;

// Base of everything attached to a scene object. The world calls the
// lifecycle methods in the order of the frame (see World.h).
class Component : public Object {
  public:
    Component() = default;
    ~Component() override = default;

    GameObject* gameObject() const { return owner_; }
    Transform& transform() const { return owner_->transform(); }
    World& world() const { return owner_->world(); }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool e);
    // Enabled, on an object active in the hierarchy, and not destroyed.
    bool isActiveAndEnabled() const { return live_; }
    bool destroyRequested() const { return destroyRequested_; }

    // Lifecycle.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Physics callbacks, raised after each step on components of both objects.
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnCollisionExit2D(const Collision2D&) {}
    virtual void OnTriggerEnter2D(Collider2D&) {}
    virtual void OnTriggerExit2D(Collider2D&) {}

    // Pointer on the object's shape (or UI rectangle), through the main camera.
    // The input system delivers pointer events only to types that say yes here.
    virtual bool WantsPointer() const { return false; }
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}

    // Reads the fields a prefab or a level map gives this component. Returns
    // false after reporting a problem through the reader.
    virtual bool Deserialize(FieldReader&) { return true; }

    // The per-frame methods a type declares (itself or a base between it and
    // Component); the world's walks skip the others. Worked out from the
    // declarations when the component is added, so it cannot go stale.
    enum Callback : unsigned { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4 };
    template <class T>
    static constexpr unsigned DeclaredCallbacks() {
        // &T::Update has the type of the class that declares it last.
        using Fn = void (Component::*)();
        return (std::is_same_v<decltype(&T::FixedUpdate), Fn> ? 0u : kFixedUpdate) |
               (std::is_same_v<decltype(&T::Update), Fn> ? 0u : kUpdate) |
               (std::is_same_v<decltype(&T::LateUpdate), Fn> ? 0u : kLateUpdate);
    }
    unsigned callbacks() const { return callbacks_; }

  private:
    friend class GameObject;
    friend class World;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool live_ = false;  // OnEnable ran and OnDisable has not
    unsigned callbacks_ = kFixedUpdate | kUpdate | kLateUpdate;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool awakeQueued_ = false;  // in the world's awake queue, under a hold
    bool destroyRequested_ = false;
};

}  // namespace engine

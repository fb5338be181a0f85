/*
 * Declares the tree node together with its templated component queries. AddComponent creates a
 * component and passes it to Attach, which stores it and tells the world. The queries test
 * components_ with dynamic_cast and then go down through children_ or up through parent_, so their
 * cost grows with the part of the tree they visit. The pointers they return are borrowed, and the
 * object keeps ownership.
 */
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace engine {

// Component.h includes this header, so the type is only declared here. Code that instantiates the
// templates below needs the full definition.
class Component;
class World;

// A node of the scene tree. Owns its children and its components.
class GameObject final : public Object {
public:
    // Only stores the world and the name; the new object is not yet in roots_ or in a parent's
    // list.
    GameObject(World& world, std::string name);
    ~GameObject() override;

    World& world() const { return world_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(std::string_view t) const { return tag_ == t; }
    // Physics layer, 0..31; each layer is one category bit.
    int layer() const { return layer_; }
    void SetLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    GameObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    int childCount() const { return int(children_.size()); }
    GameObject* GetChild(int index) const;
    int siblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    // Moves this object under parent (null: the scene root). Keeps the world
    // position when worldPositionStays, else keeps the local values.
    void SetParent(GameObject* parent, bool worldPositionStays = false);
    // Finds a descendant by a "a/b/c" path of names.
    GameObject* Find(std::string_view path) const;
    // "Root/Child/Leaf", from the scene root down to this object.
    std::string Path() const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        // The callback mask is worked out here because T is known only here; Attach sees a plain
        // Component.
        Attach(std::move(c), T::template DeclaredCallbacks<T>());
        return raw;
    }
    // Returns the first match in the order of attachment. T may also be a second base such as
    // TileGrid, since dynamic_cast looks at the whole object and not just at the Component side.
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t) out.push_back(t);
        return out;
    }
    // Depth first, this object included.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        // activeInHierarchy looks upwards too, so an inactive ancestor ends the search even when
        // it starts at an object that is itself active.
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    // Starts with this object and does not skip inactive ones.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    bool dontDestroyOnLoad() const { return dontDestroyOnLoad_; }
    void MarkDontDestroyOnLoad() { dontDestroyOnLoad_ = true; }
    // True from the call to World::Destroy until the object is deleted.
    bool destroyRequested() const { return destroyRequested_; }

private:
    friend class World;
    friend class Component;
    void Attach(std::unique_ptr<Component> c, unsigned callbacks);
    void PropagateActive();
    std::unique_ptr<GameObject> DetachFromParent();
    // One vector is passed down the recursion, so no lists have to be joined. Objects come before
    // their children, so the first entry is the one GetComponentInChildren would return.
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (auto& ch : children_) ch->CollectInChildren<T>(out, includeInactive);
    }

    // A reference cannot be reseated, so an object stays in one world for life.
    World& world_;
    // Built from *this before the members below exist, so the Transform constructor must not read
    // them.
    Transform transform_{*this};
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    // The object's own switch only; its ancestors can still make it inactive.
    bool activeSelf_ = true;
    bool dontDestroyOnLoad_ = false;
    bool destroyRequested_ = false;
    // Not owned, and null for a root. It must agree with the list that holds this object, since
    // siblingIndex and DetachFromParent use it to choose where to look.
    GameObject* parent_ = nullptr;
    // By member order components_ would be destroyed first, being declared last; the destructor
    // clears both lists by hand to have the children go first.
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine

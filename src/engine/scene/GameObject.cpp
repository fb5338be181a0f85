/*
 * Maintains the scene tree, in which an object is owned by its parent's children_ or, without a
 * parent, by the world's roots_. Moving an object takes its unique_ptr out of one list and puts it
 * into another, with parent_ updated to match. SetActive and SetParent call RefreshTree last, when
 * the new state is already in place.
 */
#include "engine/scene/GameObject.h"

#include <algorithm>

#include "engine/scene/Component.h"
#include "engine/scene/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name) : world_(world), name_(std::move(name)) {}

GameObject::~GameObject() {
    // Children first, then components: a component's destructor may still
    // look at its own object.
    children_.clear();
    components_.clear();
    // transform_ dies right after this body, so it has to leave the world's list of watched moves
    // here.
    world_.UnlistWatchedMove(transform_);
}

void GameObject::SetLayer(int layer) { layer_ = std::clamp(layer, 0, 31); }

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    world_.RefreshTree(*this);
}

GameObject* GameObject::GetChild(int index) const {
    if (index < 0 || index >= int(children_.size())) return nullptr;
    return children_[index].get();
}

int GameObject::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : world_.roots_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return int(i);
    return -1;
}

// The index is the final place, counted after the object is taken out: moving A to 1 in [A, B, C]
// gives [B, A, C]. Values out of range are clamped.
void GameObject::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : world_.roots_;
    int from = siblingIndex();
    if (from < 0) return;
    index = std::clamp(index, 0, int(list.size()) - 1);
    auto self = std::move(list[from]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + index, std::move(self));
}

void GameObject::SetAsLastSibling() { SetSiblingIndex(int(1u << 30)); }

// The caller receives ownership, and dropping the result deletes the object with its subtree. On
// null, parent_ is left unchanged.
std::unique_ptr<GameObject> GameObject::DetachFromParent() {
    auto& list = parent_ ? parent_->children_ : world_.roots_;
    auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
    if (it == list.end()) return nullptr;
    auto self = std::move(*it);
    list.erase(it);
    parent_ = nullptr;
    return self;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    for (GameObject* p = parent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    // Read now, while the old parents still determine it.
    Vec3 worldPos = transform_.position();
    const int watches = transform_.watchesBelow_;
    // The old ancestors give up this subtree's watches while parent_ still leads to them. The same
    // number is added back once parent_ points to the new chain, or to the old chain if detaching
    // fails.
    if (watches) transform_.AddWatchesAbove(-watches);
    auto self = DetachFromParent();
    if (!self) {
        if (watches) transform_.AddWatchesAbove(watches);
        return;
    }
    parent_ = parent;
    (parent ? parent->children_ : world_.roots_).push_back(std::move(self));
    if (watches) transform_.AddWatchesAbove(watches);
    if (worldPositionStays) transform_.SetPosition(worldPos);
    // Even with unchanged local values the new parents can change the world position, so the
    // version has to rise.
    transform_.Touch();
    world_.RefreshTree(*this);
}

// Empty parts are skipped, so "a//b" works like "a/b" and an empty path returns this object. The
// first child with a matching name is followed without backtracking, so a later sibling of the
// same name is not searched.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* cur = this;
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const GameObject* next = nullptr;
        for (auto& ch : cur->children_)
            if (ch->name_ == part) {
                next = ch.get();
                break;
            }
        cur = next;
    }
    return const_cast<GameObject*>(cur);
}

std::string GameObject::Path() const {
    std::string p = name_;
    for (const GameObject* o = parent_; o; o = o->parent_) p = o->name_ + "/" + p;
    return p;
}

void GameObject::Attach(std::unique_ptr<Component> c, unsigned callbacks) {
    Component& ref = *c;
    // The owner and callbacks must be set before OnAttached, because a component reaches its world
    // through owner_. ref survives the move below, which passes on the pointer and leaves the
    // component where it is.
    ref.owner_ = this;
    ref.callbacks_ = callbacks;
    components_.push_back(std::move(c));
    world_.OnAttached(ref);
}

}  // namespace engine

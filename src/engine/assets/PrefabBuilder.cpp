/*
 * Builds live objects from a prefab's JSON in three passes: the whole object tree, then the
 * components of each object, then their fields. The order lets a field refer to an object or
 * component that comes later in the file. The passes share nodes_, byPath_ and pending_, which are
 * never cleared, so each builder serves a single Build. The first failure is logged and ends the
 * build, and whatever was created is destroyed.
 */
#include "engine/assets/PrefabBuilder.h"

#include <nlohmann/json.hpp>

#include <exception>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "engine/assets/PrefabOrigins.h"
#include "engine/log/Log.h"

namespace engine {
using nlohmann::json;

PrefabBuilder::PrefabBuilder(World& world, std::shared_ptr<const Prefab> prefab,
                             std::string nodePath, GameObject* outsideRoot)
    : world_(world),
      prefab_(std::move(prefab)),
      nodePath_(Prefab::NormalizePath(nodePath)),
      outsideRoot_(outsideRoot) {}

GameObject* PrefabBuilder::Build(GameObject* parent) {
    const json* start = prefab_ ? prefab_->Node(nodePath_) : nullptr;
    if (!start) {
        Log::Error((prefab_ ? prefab_->file() : std::string("prefab")) + ": no node '" + nodePath_ +
                   "' to build");
        return nullptr;
    }
    GameObject* root = nullptr;
    {
        // Held across all passes, so that no component wakes while others are still missing or
        // unread. The scope ends only after the root has its final active state.
        World::AwakeHold hold(world_);
        bool ok = CreateTree(*start, nodePath_, parent, 0);
        // Taken from nodes_ rather than from CreateTree's result, so that a half-built tree can
        // still be removed.
        if (!nodes_.empty()) root = nodes_.front().obj;
        for (size_t i = 0; ok && i < nodes_.size(); ++i) ok = AddComponents(i);
        ok = ok && DeserializeAll();
        if (!ok) {
            // Inactive at once, so that none of it is seen or woken before the
            // world deletes it at the end of the frame.
            if (root) {
                root->SetActive(false);
                world_.Destroy(root);
            }
            return nullptr;
        }
        // For a subtree build, references out of the node lead to the outer instance. Storing that
        // instance lets a later copy of these objects resolve the same references.
        GameObject* instanceRoot = outsideRoot_ ? outsideRoot_ : root;
        // Done before the hold ends, so the origins are already known when Awake code runs.
        for (const Node& n : nodes_)
            PrefabOrigins::Remember(*n.obj, {prefab_, n.path, Ref<GameObject>(instanceRoot)});
        root->SetActive(rootActive_);
    }  // Awake and OnEnable run here, every field set
    return root;
}

// Creates the object for node and then, depth first, its children. Paths are counted from the
// prefab's root even in a subtree build: starting at "UI/Panel", a child "Text" is recorded as
// "UI/Panel/Text". The starting node has depth 0, so depth 100 is still built and 101 is refused.
bool PrefabBuilder::CreateTree(const json& node, std::string path, GameObject* parent, int depth) {
    if (!node.is_object()) return Fail(path, "children", "expected an object for each child");
    if (depth > kMaxDepth)
        return Fail(path, "children",
                    "objects nest deeper than " + std::to_string(kMaxDepth) + " levels");
    std::string name = "GameObject";
    if (auto it = node.find("name"); it != node.end()) {
        if (!it->is_string()) return Fail(path, "name", "expected a string");
        name = it->get<std::string>();
    }
    GameObject* obj = world_.CreateObject(name, parent);
    const bool isRoot = nodes_.empty();
    if (isRoot) obj->SetActive(false);  // until the build has succeeded
    // Recorded before its fields are checked, so that Build finds the root to destroy when they
    // turn out bad. The JSON pointer stays valid because prefab_ owns the document.
    nodes_.push_back({&node, path, obj});
    byPath_.emplace(path, nodes_.size() - 1);  // the first of equal siblings, like GameObject::Find

    bool active = true;
    if (!ApplyObjectFields(node, nodes_.back(), active)) return false;
    // The root's own flag is only remembered here; Build applies it once everything has succeeded.
    if (isRoot)
        rootActive_ = active;
    else
        obj->SetActive(active);

    auto kids = node.find("children");
    if (kids == node.end()) return true;
    if (!kids->is_array()) return Fail(path, "children", "expected a list of objects");
    for (const json& child : *kids) {
        // A child that is no object, or whose name is no string, gets the default name in its
        // path; the recursive call then reports the error under that path.
        std::string childName = "GameObject";
        if (child.is_object())
            if (auto n = child.find("name"); n != child.end() && n->is_string())
                childName = n->get<std::string>();
        if (!CreateTree(child, path.empty() ? childName : path + "/" + childName, obj, depth + 1))
            return false;
    }
    return true;
}

bool PrefabBuilder::ApplyObjectFields(const json& node, Node& n, bool& active) {
    // No resolver is passed, since none of these members is a reference.
    FieldReader r(node, prefab_->file(), *n.obj, nullptr, Display(n.path));
    GameObject& o = *n.obj;
    // The new object's own values serve as defaults for members the JSON leaves out. Nothing is
    // written back until all of them have been read and the layer is in range.
    std::string tag = o.tag();
    int layer = o.layer();
    Vec3 position = o.transform().localPosition(), scale = o.transform().localScale();
    float rotation = o.transform().localRotation();
    if (!r.Read("tag", tag) || !r.Read("layer", layer) || !r.Read("active", active) ||
        !r.Read("position", position) || !r.Read("rotation", rotation) || !r.Read("scale", scale))
        return false;
    if (layer < 0 || layer > 31) return r.Fail("layer", "expected a layer from 0 to 31");
    o.SetTag(std::move(tag));
    o.SetLayer(layer);
    o.transform().SetLocalPosition(position);
    o.transform().SetLocalRotation(rotation);
    o.transform().SetLocalScale(scale);
    return true;
}

// Adds the components of one node in file order and queues each in pending_ without reading its
// fields. The objects all exist by now, but components of later nodes do not.
bool PrefabBuilder::AddComponents(size_t nodeIndex) {
    const Node& n = nodes_[nodeIndex];
    auto list = n.json->find("components");
    if (list == n.json->end()) return true;
    if (!list->is_array()) return Fail(n.path, "components", "expected a list");
    for (size_t i = 0; i < list->size(); ++i) {
        const json& entry = (*list)[i];
        const std::string field = "components[" + std::to_string(i) + "]";
        auto type = entry.is_object() ? entry.find("type") : entry.end();
        if (type == entry.end() || !type->is_string())
            return Fail(n.path, field, "expected {\"type\": <component type>, \"fields\": {...}}");
        const std::string& name = type->get_ref<const std::string&>();
        const ComponentRegistry::Entry* reg = ComponentRegistry::Instance().Find(name);
        if (!reg) return Fail(n.path, field, "unknown component type '" + name + "'");
        // Stays null when the entry has no "fields"; DeserializeAll then reads from an empty
        // object.
        const json* fields = nullptr;
        if (auto f = entry.find("fields"); f != entry.end()) {
            if (!f->is_object()) return Fail(n.path, field + ".fields", "expected an object");
            fields = &*f;
        }
        bool enabled = true;
        if (auto e = entry.find("enabled"); e != entry.end()) {
            if (!e->is_boolean()) return Fail(n.path, field + ".enabled", "expected true or false");
            enabled = e->get<bool>();
        }
        Component* c = reg->add(*n.obj);
        if (!c) return Fail(n.path, field, "component '" + name + "' could not be added");
        // Set while Awake is still held, so a component disabled in the file is never enabled
        // first.
        if (!enabled) c->SetEnabled(false);
        pending_.push_back({c, name, fields, nodeIndex});
    }
    return true;
}

bool PrefabBuilder::DeserializeAll() {
    // Static, so the reader's reference to it stays valid.
    static const json kNoFields = json::object();
    for (const Pending& p : pending_) {
        const Node& n = nodes_[p.node];
        FieldReader reader(
            p.fields ? *p.fields : kNoFields, prefab_->file(), *n.obj,
            [this](const json& ref) { return Resolve(ref); }, Display(n.path));
        bool ok = false;
        try {
            ok = p.component->Deserialize(reader);
        } catch (const std::exception& e) {
            // Turned into an ordinary failure, so that Build still runs its cleanup instead of
            // being unwound past it.
            reader.Fail(p.type, std::string("reading the fields threw: ") + e.what());
        }
        // Both signs count: a component may return true although a read failed, or return false
        // without the reader having logged anything. Only the second case needs a message here.
        if (ok && !reader.failed()) continue;
        if (!reader.failed()) reader.Fail(p.type, "the component refused its fields");
        return false;
    }
    return true;
}

// Maps a reference to a live object, or null if there is none. Paths within the built subtree are
// looked up only among the new objects; others are searched from outsideRoot_.
GameObject* PrefabBuilder::Resolve(const json& ref) const {
    auto path = ref.is_object() ? ref.find("path") : ref.end();
    if (path == ref.end() || !path->is_string()) return nullptr;
    std::string p = Prefab::NormalizePath(path->get_ref<const std::string&>());
    // The character after the prefix must be a slash: with nodePath_ "UI/Panel", "UI/Panel/Text"
    // is inside but "UI/Panel2" is not.
    bool inside = nodePath_.empty() || p == nodePath_ ||
                  (p.size() > nodePath_.size() && p.compare(0, nodePath_.size(), nodePath_) == 0 &&
                   p[nodePath_.size()] == '/');
    if (inside) {
        auto it = byPath_.find(p);
        return it == byPath_.end() ? nullptr : nodes_[it->second].obj;
    }
    if (!outsideRoot_) return nullptr;
    return p.empty() ? outsideRoot_ : outsideRoot_->Find(p);
}

// Puts the prefab root's name in front for error lines: "" becomes "Toast" and "Text" becomes
// "Toast/Text".
std::string PrefabBuilder::Display(const std::string& path) const {
    std::string rootName = "GameObject";
    if (auto n = prefab_->root().find("name"); n != prefab_->root().end() && n->is_string())
        rootName = n->get<std::string>();
    return path.empty() ? rootName : rootName + "/" + path;
}

// Always returns false, so that callers can log and leave in one statement. Needs a non-null
// prefab_, which Build checks first.
bool PrefabBuilder::Fail(const std::string& path, std::string_view field, std::string_view what) {
    Log::Error(prefab_->file() + ": object '" + Display(path) + "': field '" + std::string(field) +
               "': " + std::string(what));
    return false;
}

}  // namespace engine

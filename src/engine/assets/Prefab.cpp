/*
 * Wraps a parsed JSON document as an immutable shared prefab and finds nodes in it by name path.
 * Loading goes through the resource cache into FromJson, which guarantees an object at the root;
 * Node relies on that when it looks up "children".
 */
#include "engine/assets/Prefab.h"

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/log/Log.h"

namespace engine {
using nlohmann::json;

std::shared_ptr<const Prefab> Prefab::Load(const std::string& resourcePath) {
    auto doc = Resources::LoadJson(resourcePath);
    if (!doc) return nullptr;
    return FromJson(std::move(doc), resourcePath + ".json");
}

std::shared_ptr<const Prefab> Prefab::FromJson(std::shared_ptr<const json> root, std::string file) {
    if (!root || !root->is_object()) {
        Log::Error(file + ": a prefab must be a JSON object");
        return nullptr;
    }
    // Plain new, because the constructor is private and std::make_shared could not call it.
    return std::shared_ptr<const Prefab>(new Prefab(std::move(root), std::move(file)));
}

std::string Prefab::NormalizePath(std::string_view path) {
    std::string out;
    size_t start = 0;
    // The bound is inclusive so that "a/" ends with one more, empty part, which is dropped like
    // the others.
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        size_t end = slash == std::string_view::npos ? path.size() : slash;
        std::string_view part = path.substr(start, end - start);
        if (!part.empty() && part != ".") {
            if (!out.empty()) out += '/';
            out += part;
        }
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return out;
}

const json* Prefab::Node(std::string_view path) const {
    const json* node = root_.get();
    std::string norm = NormalizePath(path);
    // Both rest and part are views into norm, so norm has to live as long as the walk.
    std::string_view rest = norm;
    while (!rest.empty()) {
        size_t slash = rest.find('/');
        std::string_view part = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
        auto kids = node->find("children");
        if (kids == node->end() || !kids->is_array()) return nullptr;
        const json* next = nullptr;
        // The first child with a matching name wins; later siblings of the same name cannot be
        // reached by path.
        for (const json& ch : *kids) {
            auto name = ch.is_object() ? ch.find("name") : ch.end();
            if (name != ch.end() && name->is_string() &&
                name->get_ref<const std::string&>() == part) {
                next = &ch;
                break;
            }
        }
        if (!next) return nullptr;
        node = next;
    }
    return node;
}

}  // namespace engine

#pragma once
// A prefab is a JSON tree of objects:
//
//   {"name": "Toast", "tag": "Untagged", "layer": 5, "active": true,
//    "position": [0, 0, 0], "rotation": 0, "scale": [1, 1, 1],
//    "components": [{"type": "Image", "fields": {"color": "#ffffffff", "sprite": "UI/toast_bg"}},
//                   {"type": "Toast", "enabled": true,
//                    "fields": {"tvContent": {"path": "Text", "component": "Text"}}}],
//    "children": [{"name": "Text", ...}]}
//
// Every member is optional ("name" defaults to "GameObject"); position and
// scale may also be [x, y]. "type" is a name of the ComponentRegistry and
// "fields" go to the component's Deserialize. A reference to an object is
// {"path": "Child/Grandchild"}, a path of names from the prefab's root ("" or
// "." is the root itself); a reference to a component adds
// "component": "<registered type name>". See Instantiate.h for building one.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace engine {

class Prefab : public std::enable_shared_from_this<Prefab> {
  public:
    // Null when the resource is missing (the caller reports that) or is not
    // a prefab (reported here).
    static std::shared_ptr<const Prefab> Load(const std::string& resourcePath);
    // file names the prefab in error lines.
    static std::shared_ptr<const Prefab> FromJson(std::shared_ptr<const nlohmann::json> root,
                                                  std::string file);

    const nlohmann::json& root() const { return *root_; }
    const std::string& file() const { return file_; }
    // The node at a path of names ("" or "." is the root), or null.
    const nlohmann::json* Node(std::string_view path) const;
    // "a//b/./c" -> "a/b/c"; "." -> "".
    static std::string NormalizePath(std::string_view path);

  private:
    Prefab(std::shared_ptr<const nlohmann::json> root, std::string file)
        : root_(std::move(root)), file_(std::move(file)) {}

    std::shared_ptr<const nlohmann::json> root_;
    std::string file_;
};

}  // namespace engine

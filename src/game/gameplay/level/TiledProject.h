#pragma once
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

// The custom property types of the Tiled project file
// ("Levels/trapwise.tiled-project"). Tiled writes a class-typed property
// only with the members that differ from the class's defaults, so the loader
// fills the rest in from here. Vec2 and Vec3 are known even without the file.
class TiledProject {
  public:
    static constexpr const char* kDefaultFile = "Levels/trapwise.tiled-project";

    // Loaded once from the resource root; a missing or broken file leaves the
    // built-in types and logs one line.
    static const TiledProject& Shared();
    static void ResetShared();  // after the resource root changed (tests)

    static TiledProject FromJson(const nlohmann::json& project);

    // The defaults of a class as a JSON object of members, or null when the
    // class is not defined.
    const nlohmann::json* ClassDefaults(const std::string& name) const;
    // Members merged over the class's defaults, recursively for class members.
    // False when the class is unknown.
    bool Merge(const std::string& name, const nlohmann::json& value, nlohmann::json& out) const;

  private:
    TiledProject();
    std::map<std::string, nlohmann::json> classes_;
    std::map<std::string, std::map<std::string, std::string>>
        memberTypes_;  // class -> member -> class
};

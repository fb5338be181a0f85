#pragma once
#include <functional>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "game/gameplay/level/LevelProblems.h"
#include "game/gameplay/level/TiledProject.h"

// Turns an object's Tiled custom properties into the JSON fields a
// component's Deserialize reads (see FieldReader):
//   int, float, bool, string  -> as they are
//   color "#aarrggbb"         -> "#rrggbbaa"
//   file (relative path)      -> resource path without extension
//   object (id)               -> the reference the resolver gives, null for 0
//   class (Vec2, Vec3, ...)   -> an object of members over the class defaults
//   "tags" (string)           -> a list, split on commas; "" is the empty list
// Numbered object properties form one list: behavior1, behavior2, ... become
// "behaviorList" (enterBehavior1... "enterBehaviorList"); a gap is a problem.
class TiledProperties {
  public:
    // Returns the JSON for an object reference, or null JSON with what set
    // when the id names no object. list: the property is part of a numbered list.
    using RefFn = std::function<nlohmann::json(int id, bool list, std::string& what)>;

    TiledProperties(const TiledProject& project, std::string folder, RefFn ref,
                    LevelProblems& problems)
        : project_(project),
          folder_(std::move(folder)),
          ref_(std::move(ref)),
          problems_(problems) {}

    // properties may be null. False after reporting a problem (the others are
    // still converted, so the checker sees them all).
    bool Convert(const nlohmann::json* properties, const std::string& objectLabel,
                 nlohmann::json& out);

    // "behavior12" -> {"behavior", 12}; {"", 0} when the name has no number.
    static std::pair<std::string, int> SplitNumbered(const std::string& name);
    // The field a numbered list fills: "behavior" -> "behaviorList".
    static std::string ListField(const std::string& base) { return base + "List"; }
    // Tiled's "#aarrggbb" or "#rrggbb" as "#rrggbbaa" / "#rrggbb"; null JSON
    // for "" (unset) and for anything else.
    static nlohmann::json ConvertColor(const std::string& tiledColor);

  private:
    bool Value(const nlohmann::json& prop, const std::string& name, bool list,
               const std::string& label, nlohmann::json& out);

    const TiledProject& project_;
    std::string folder_;
    RefFn ref_;
    LevelProblems& problems_;
    std::map<std::string, std::string, std::less<>>
        files_;  // file property -> resource; "" outside
};

#pragma once
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The game's resource folder. Resources are named by their path under the
// root without the extension ("UIPanel/Config/Splash" is
// "UIPanel/Config/Splash.json"). A path must stay inside the root: "..",
// absolute paths and links leading out are refused with a log line, so paths
// from outside input are safe to pass. Other modules find their own file
// types (.png, .svg, .ogg, .wav, .tmj, .tsj, .ttf) through ResolveFile.
class Resources {
  public:
    struct JsonAsset {
        std::string path;  // resource path, no extension
        std::shared_ptr<const nlohmann::json> json;
    };

    // Default: "assets" next to the executable, else the source tree's assets.
    static void SetRoot(std::string root);
    static std::string Root();

    // The full path of the first of exts (".png") that exists for path, or
    // empty. A path that already ends with one of exts is taken as it is.
    static std::string ResolveFile(std::string_view path, const std::vector<std::string>& exts);
    // Cached. Null when missing (the caller reports it) or unparsable (one
    // log line naming the file and the parse error).
    static std::shared_ptr<const nlohmann::json> LoadJson(std::string_view path);
    // Resource paths of the files of a folder with one of exts (all when
    // empty), sorted, not recursive. "" is the root itself.
    static std::vector<std::string> ListFolder(std::string_view folder,
                                               const std::vector<std::string>& exts);
    // Every parsable JSON file of the folder, in ListFolder order.
    static std::vector<JsonAsset> LoadAllJson(std::string_view folder);

    static void ClearCache();
};

}  // namespace engine

/*
 * Polls the time and size of a level's files and reloads the running session once they have
 * stopped changing. Poll compares a new look with the last one, waits for two equal looks after a
 * change, then calls Reload. Files works out the list anew at each look, since an edited map can
 * name other tilesets. A reload that fails on unreadable JSON leaves the change pending, so later
 * polls try it again.
 */
#include "game/gameplay/level/LevelWatcher.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "game/gameplay/level/LevelSession.h"
#include "game/gameplay/level/TiledMapReader.h"

namespace fs = std::filesystem;

LevelWatcher::LevelWatcher(LevelSession& session) : session_(&session) {
    // The first look is the baseline, so the files as they stand at the start do not count as a
    // change.
    seen_ = Look();
}

std::vector<std::string> LevelWatcher::Files() const {
    std::vector<std::string> files;
    LevelSession* s = session_.get();
    if (!s || !s->config) return files;
    std::string asset =
        engine::Resources::ResolveFile("Levels/Config/" + s->config->name, {".json"});
    if (!asset.empty()) files.push_back(asset);
    std::string map =
        engine::Resources::ResolveFile(TiledMapReader::MapFile(s->config->levelTemplate), {".tmj"});
    if (map.empty()) return files;
    files.push_back(map);
    // Its tilesets, read straight from the file: a half-written map lists none.
    std::ifstream in(map, std::ios::binary);
    // With exceptions off, broken text gives a discarded value, which is not an object, so the
    // list then ends with the map.
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (!doc.is_object() || !doc.contains("tilesets") || !doc["tilesets"].is_array()) return files;
    for (const nlohmann::json& t : doc["tilesets"])
        if (t.is_object() && t.contains("source") && t["source"].is_string())
            files.push_back(
                (fs::path(map).parent_path() / t["source"].get<std::string>()).lexically_normal());
    return files;
}

std::map<std::string, LevelWatcher::Stamp> LevelWatcher::Look() const {
    std::map<std::string, Stamp> stamps;
    for (const std::string& file : Files()) {
        // A file that cannot be looked at gets time 0 and size 0 instead of an exception, so its
        // vanishing and its return both show as changes.
        std::error_code ec;
        Stamp st;
        auto time = fs::last_write_time(file, ec);
        if (!ec) st.time = int64_t(time.time_since_epoch().count());
        st.size = fs::file_size(file, ec);
        if (ec) st.size = 0;
        stamps[file] = st;
    }
    return stamps;
}

LevelWatcher::Result LevelWatcher::Poll(double now) {
    if (now < next_) return Result::None;
    next_ = now + kPollSeconds;
    std::map<std::string, Stamp> stamps = Look();
    if (stamps != seen_) {
        // Changed since the last look: maybe still being written.
        seen_ = std::move(stamps);
        // If a change is seen at 1.00 s and the look at 1.25 s finds the same stamps, the reload
        // happens at 1.25 s. Each further change starts the wait and the retries over.
        changed_ = true;
        retries_ = 0;
        return Result::None;
    }
    if (!changed_) return Result::None;
    return Reload();
}

LevelWatcher::Result LevelWatcher::Reload() {
    LevelSession* s = session_.get();
    if (!s) return Result::None;
    // Cleared before the level asset is loaded below, which happens ahead of the session's own
    // clearing.
    engine::Resources::ClearCache();
    if (s->config) {
        // The level asset may now name another map or another setting.
        auto config = LevelConfig::LoadResource("Levels/Config/" + s->config->name);
        // An asset that does not load or names no map leaves the session's config alone.
        if (config && !config->levelTemplate.empty() &&
            (config->levelTemplate != s->config->levelTemplate ||
             config->setting != s->config->setting))
            s->config = config;
    }
    std::vector<std::string> problems;
    if (s->Reload(problems)) {
        changed_ = false;
        problems_.clear();
        seen_ = Look();  // the tilesets may be others now
        return Result::Reloaded;
    }
    // A file that is not JSON yet is most likely still being written.
    bool unreadable = false;
    // This looks for the wording of the problem line, so the text must stay in step with the
    // message the map reading gives.
    for (const std::string& p : problems)
        unreadable |= p.find("not valid JSON") != std::string::npos;
    // changed_ stays true here, so the next poll with equal stamps tries again. Eight failures are
    // passed over, about two seconds at 0.25 s each; the ninth is reported.
    if (unreadable && ++retries_ <= kRetries) return Result::None;
    // No more tries until a file changes again.
    changed_ = false;
    problems_ = std::move(problems);
    return Result::Failed;
}

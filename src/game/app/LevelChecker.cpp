/*
 * Checks levels and reports each problem as one line of text. For every level of the list, and
 * then the extra ones, Run builds the map in CheckMap, then plays the recorded solution, then
 * tries the naive runs. Each stage runs only when the one before it left no lines, because a map
 * that does not build cannot be judged by playing it. CheckMap itself starts from CheckNeeds,
 * which reads the map without a host, and merges in what the build reports and logs. The stages
 * share no state but the resource root and the log, which Run sets up before it reads the list.
 */
#include "game/app/LevelChecker.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/app/HeadlessHost.h"
#include "engine/assets/JsonNumber.h"
#include "engine/assets/Resources.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "game/app/LevelPlayRules.h"
#include "game/app/LevelRunner.h"
#include "game/gameplay/LevelListConfig.h"
#include "game/gameplay/level/LevelClass.h"
#include "game/gameplay/level/LevelMapLoader.h"
#include "game/gameplay/level/Replay.h"
#include "game/gameplay/level/TiledMapReader.h"

using nlohmann::json;

namespace {

// Returns the first entry with that name, as a pointer into the map's own JSON, so it is good only
// while the map lives. Null stands both for a map or object without properties and for a name that
// is not there, so callers need one test for both.
const json* Property(const json* props, const std::string& name) {
    if (!props) return nullptr;
    for (const json& p : *props)
        if (p.is_object() && p.value("name", "") == name) return &p;
    return nullptr;
}

// Turns every way a reference can be unusable into 0: no such property, a type other than object,
// no value, or a value Read gives an error text for. Callers therefore take 0 as "names no
// object".
int ObjectProperty(const json* props, const std::string& name) {
    const json* p = Property(props, name);
    int id = 0;
    if (!p || p->value("type", "") != "object" || !p->contains("value") ||
        !engine::JsonNumber::Read((*p)["value"], id).empty())
        return 0;
    return id;
}

bool HasClass(const TiledObject& o, const std::string& cls) {
    return std::find(o.classes.begin(), o.classes.end(), cls) != o.classes.end();
}

// A tag that is missing or not a string comes back as empty text, so it simply compares unequal to
// the tags the checks look for.
std::string TagOf(const TiledObject& o) {
    const json* p = Property(o.properties, "tag");
    return p && p->contains("value") && (*p)["value"].is_string() ? (*p)["value"].get<std::string>()
                                                                  : std::string();
}

// A character that runs off an open edge, or is thrown by a spring, travels
// a few tiles sideways while it falls: the kill area below the level must
// reach that far, or it falls for ever, neither dead nor able to go on.
constexpr int kFallMarginTiles = 10;

// The polygon's points are offsets from the camera object, and y grows downward, so bottom is the
// largest y. One unrotated rectangle must cover the whole width alone; two that meet in the middle
// do not count. Example: a polygon from x 0 to 1000 with its bottom at 600, and tiles 32 wide,
// gives a margin of 320, so the area must start at y 600 or lower, at x -320 or further left, and
// end at 1320 or further right. The caller must pass a polygon with points, as the extremes start
// at 1e30.
bool CatchesFalls(const TiledMap& map, const TiledObject& camera) {
    float left = 1e30f, right = -1e30f, bottom = -1e30f;
    for (engine::Vec2 p : camera.points) {
        left = std::min(left, camera.x + p.x);
        right = std::max(right, camera.x + p.x);
        bottom = std::max(bottom, camera.y + p.y);
    }
    // A tile width of 0 counts as 1, so the margin never drops below 10 units.
    float margin = float(kFallMarginTiles * std::max(1, map.tileWidth));
    return std::any_of(map.objects.begin(), map.objects.end(), [&](const TiledObject& o) {
        return o.shape == TiledShape::Rectangle && o.rotation == 0 && TagOf(o) == "Dead" &&
               o.y >= bottom && o.x <= left - margin && o.x + o.width >= right + margin;
    });
}

// Keeps the problems off the console while a level is built; the checker
// prints them itself.
class QuietConsole {
  public:
    QuietConsole() { engine::Log::SetConsole(false); }
    // Leaving the scope turns the console on whatever its state was before, so a second instance
    // inside the first would end the quiet early.
    ~QuietConsole() { engine::Log::SetConsole(true); }
};

}  // namespace

// Collects every failing need instead of stopping at the first, so one run shows all that has to
// be mended. Only a map that cannot be read returns early, with the reader's own lines. The
// properties are taken after ApplyDefaults has worked on the map, and the checks below depend on
// that order.
std::vector<std::string> LevelChecker::CheckNeeds(const std::string& mapPath) {
    LevelProblems problems(TiledMapReader::MapFile(mapPath), true);
    auto map = TiledMapReader::Read(mapPath, problems);
    if (!map) return problems.lines();
    LevelClass::ApplyDefaults(*map, problems);
    const json* props = map->properties;
    // An id that is set but finds no object adds no line here: a missing reference is among the
    // things the loader refuses, and CheckMap runs the loader too.
    if (int id = ObjectProperty(props, "player"); id == 0) {
        problems.Add("map", "player",
                     "no character: name the object of class PlayerController tagged Player");
    } else if (const TiledObject* o = map->FindObject(id)) {
        std::string where = LevelProblems::ObjectLabel(o->name, o->id);
        if (!HasClass(*o, "PlayerController"))
            problems.Add(where, "class", "the character needs the class PlayerController");
        if (TagOf(*o) != "Player") problems.Add(where, "tag", "the character needs the tag Player");
    }
    bool finish = std::any_of(map->objects.begin(), map->objects.end(),
                              [](const TiledObject& o) { return HasClass(o, "GameFinish"); });
    if (!finish) problems.Add("map", "", "no finish: no object has the class GameFinish");
    // The branches go from coarse to fine: no polygon named, then a named object of another shape,
    // and only for a real polygon with points the test for a kill area below it. A level thus gets
    // at most one of these three lines at a time, and the next may appear once the first is
    // mended.
    if (int id = ObjectProperty(props, "cameraConfiner"); id == 0) {
        problems.Add("map", "cameraConfiner",
                     "no camera polygon: name the polygon the camera keeps inside");
    } else if (const TiledObject* o = map->FindObject(id); o && o->shape != TiledShape::Polygon) {
        problems.Add(LevelProblems::ObjectLabel(o->name, o->id), "cameraConfiner",
                     "the camera's bounds must be a polygon");
    } else if (o && !o->points.empty() && !CatchesFalls(*map, *o)) {
        problems.Add("map", "",
                     "nothing catches a fall out of the level: put a trigger area tagged Dead "
                     "below the camera polygon, reaching " +
                         std::to_string(kFallMarginTiles) + " tiles past both its sides");
    }
    return problems.lines();
}

// Gathers lines from three sources in turn: the needs of the map, the log lines caught during the
// build, and the problems of the build itself. A line that is already in the list is not added
// again.
std::vector<std::string> LevelChecker::CheckMap(const engine::HostOptions& hostOptions,
                                                const std::string& mapPath,
                                                const LevelSetting* setting) {
    std::vector<std::string> lines = CheckNeeds(mapPath);
    const std::string file = TiledMapReader::MapFile(mapPath);
    // A map that cannot be read has said so already.
    if (std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
            // These tests match the wording of the reader's messages. If that wording changes, the
            // texts here must change with it, or an unreadable map is loaded a second time.
            return l.find(" not found") != std::string::npos ||
                   l.find("not valid JSON") != std::string::npos;
        }))
        return lines;
    engine::HeadlessHost host(hostOptions);
    LevelProblems problems(file, true);
    // Missing pictures and sounds only log (the game draws a placeholder or
    // stays silent), and so does every warning of the build (a class saved
    // without its type, flipped tiles): here each is a problem of the level.
    std::vector<std::string> assets;
    // The sink sees every log line while the map is built. Warnings are all kept; errors are kept
    // only when they do not start with the map's file name, and lines without the name get it put
    // in front. With a file "a.json", the warning "a.json: x" stays as it is, while the error "no
    // sound" becomes "a.json: no sound".
    int sink = engine::Log::AddSink([&](engine::LogLevel level, std::string_view line) {
        const bool named = line.substr(0, file.size() + 1) == file + ":";
        if (level == engine::LogLevel::Warning)
            assets.push_back(named ? std::string(line) : file + ": " + std::string(line));
        else if (level == engine::LogLevel::Error && !named)
            assets.push_back(file + ": " + std::string(line));
    });
    LevelLoadOptions options;
    options.setting = setting;
    LevelMapLoader::Load(host.world(), mapPath, nullptr, problems, options);
    // The sink holds references to assets and file, so it must be gone before this method returns,
    // and before assets is emptied below.
    engine::Log::RemoveSink(sink);
    // The search runs over the growing list, so a picture missing from ten objects with the same
    // log line is reported once.
    for (std::string& line : assets)
        if (std::find(lines.begin(), lines.end(), line) == lines.end())
            lines.push_back(std::move(line));
    // Reading the map twice finds its reading problems twice; keep one of each.
    for (const std::string& l : problems.lines())
        if (std::find(lines.begin(), lines.end(), l) == lines.end()) lines.push_back(l);
    return lines;
}

std::vector<std::string> LevelChecker::CheckSolution(const engine::HostOptions& hostOptions,
                                                     std::shared_ptr<const LevelConfig> level,
                                                     std::vector<std::string>* clearArea) {
    engine::HeadlessHost host(hostOptions);  // sets the resource root the files are found in
    const std::string file = LevelRunner::SolutionFile(*level);
    if (file.empty())
        return {TiledMapReader::MapFile(level->levelTemplate) +
                ": no solution: play it with trapwise --level N --record Levels/Solutions/" +
                level->name + ".replay"};
    std::error_code ec;
    std::string shown = std::filesystem::relative(file, engine::Resources::Root(), ec).string();
    // A file outside the resource root gives a relative path that climbs out of it, such as
    // "../other/a.replay"; the full path is clearer then, and it also stands in when no relative
    // path can be made.
    if (ec || shown.empty() || shown.rfind("..", 0) == 0) shown = file;
    Replay replay;
    if (!Replay::Load(file, replay)) return {shown + ": the solution could not be read"};
    uint64_t steps = 0;
    LevelPlayRules::ClearAreaWatch watch(level->levelTemplate);
    LevelOutcome outcome =
        LevelRunner::PlayHeadless(host, level, replay, &steps, [&](LevelSession& s) {
            // The hook returns true at each step, so watching never cuts the run short and the
            // outcome is the same with or without clearArea.
            if (clearArea) watch.Step(s);
            return true;
        });
    // The lines are handed over before the outcome is looked at, so a solution that fails still
    // shows what it saw.
    if (clearArea) *clearArea = watch.Lines();
    if (outcome == LevelOutcome::Success) return {};
    return {shown + ": the solution does not win: " + LevelRunner::Name(outcome) + " at step " +
            std::to_string(steps) + " (its input ends at step " + std::to_string(replay.endStep) +
            "); record it again"};
}

std::vector<std::string> LevelChecker::CheckNaiveRuns(const engine::HostOptions& hostOptions,
                                                      std::shared_ptr<const LevelConfig> level) {
    // The cheap look at the map comes first: a level that says why it is a breather skips all the
    // naive runs.
    if (!LevelPlayRules::Breather(level->levelTemplate).empty()) return {};
    std::vector<std::string> wins = LevelPlayRules::NaiveWins(hostOptions, level);
    if (wins.empty()) return {};
    std::string runs;
    for (const std::string& w : wins) runs += (runs.empty() ? "" : "; ") + w;
    return {TiledMapReader::MapFile(level->levelTemplate) +
            ": won without its trick, by a run that knows nothing of it (" + runs +
            "): make the trick needed, or say why it is a breather (map property 'breather')"};
}

int LevelChecker::Run(const engine::HostOptions& hostOptions, const std::string& listPath,
                      std::FILE* out, const std::vector<std::string>& extraLevels) {
    QuietConsole quiet;
    // The list is read before any host sets the resource root: set it here so
    // --assets DIR checks that folder's list, not the default one.
    engine::Resources::SetRoot(engine::HostServices::FindAssetsDir(hostOptions.assetsDir));
    auto list = LevelListConfig::LoadResource(listPath);
    if (!list) {
        std::fprintf(out, "%s.json: the level list could not be loaded\n", listPath.c_str());
        std::fprintf(out, "check-levels: FAILED, no level list\n");
        return 1;
    }
    // Keeps a level together with the text that names it, since a level that did not load has no
    // data of its own to name it by.
    struct Entry {
        std::shared_ptr<const LevelConfig> level;
        std::string missing;  // how to name it when its asset did not load
    };
    std::vector<Entry> levels;
    for (size_t i = 0; i < list->levelList.size(); ++i) {
        const auto& level = list->levelList[i];
        levels.push_back({level, listPath + ".json: level " + std::to_string(i + 1) + " ('" +
                                     (level ? level->name : std::string()) + "')"});
    }
    for (const std::string& path : extraLevels)
        levels.push_back({LevelConfig::LoadResource(path), path + ".json"});
    // problems counts lines and bad counts levels with at least one line. Three levels with 0, 3
    // and 1 lines give 4 problems in 2 of 3 levels.
    size_t problems = 0, bad = 0;
    for (const Entry& entry : levels) {
        const auto& level = entry.level;
        std::vector<std::string> lines;
        if (!level || level->levelTemplate.empty())
            lines.push_back(entry.missing + ": the level asset could not be loaded");
        else
            lines = CheckMap(hostOptions, level->levelTemplate, level->setting);
        // A level that does not build cannot be played; its problems say why.
        std::vector<std::string> rules;
        // The clear area lines go to rules and not to lines, so they do not make lines non-empty:
        // a level whose solution wins is still tried with the naive runs. They are joined only
        // after both stages.
        if (lines.empty()) lines = CheckSolution(hostOptions, level, &rules);
        if (lines.empty()) {
            std::vector<std::string> naive = CheckNaiveRuns(hostOptions, level);
            rules.insert(rules.end(), naive.begin(), naive.end());
        }
        lines.insert(lines.end(), rules.begin(), rules.end());
        // The level plays with the default then; the asset still needs mending.
        if (level && !level->problem.empty()) lines.insert(lines.begin(), level->problem);
        for (const std::string& l : lines) std::fprintf(out, "%s\n", l.c_str());
        problems += lines.size();
        bad += lines.empty() ? 0 : 1;
    }
    if (problems == 0)
        std::fprintf(out, "check-levels: %zu levels, no problems\n", levels.size());
    else
        std::fprintf(out, "check-levels: FAILED, %zu problems in %zu of %zu levels\n", problems,
                     bad, levels.size());
    return problems == 0 ? 0 : 1;
}

#pragma once
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace engine {
struct HostOptions;
}
class LevelConfig;
class LevelSetting;

// `trapwise --check-levels`: every level of the level list is read and built
// the way the game builds it, and each problem is printed as one line with
// the file, the object and the property. Beyond what the loader refuses
// (unknown class, missing reference, wrong type), a level needs a character,
// a finish and a camera polygon, and its recorded solution must still win.
class LevelChecker {
  public:
    // The problems of one map, built on its own headless host in setting
    // (null: the pictures the map names), as the game builds it.
    static std::vector<std::string> CheckMap(const engine::HostOptions& host,
                                             const std::string& mapPath,
                                             const LevelSetting* setting = nullptr);
    // What a level needs besides building: checked on the map alone.
    static std::vector<std::string> CheckNeeds(const std::string& mapPath);
    // The level's solution replay played headless: a line when there is none
    // or when it does not reach Success (with the step it stopped at). With
    // clearArea, the lines of what the solution shows outside the screen's
    // clear area go there (LevelPlayRules::ClearAreaWatch).
    static std::vector<std::string> CheckSolution(const engine::HostOptions& host,
                                                  std::shared_ptr<const LevelConfig> level,
                                                  std::vector<std::string>* clearArea = nullptr);
    // A line when a naive run (LevelPlayRules::NaiveRuns) wins a level that
    // is not a breather.
    static std::vector<std::string> CheckNaiveRuns(const engine::HostOptions& host,
                                                   std::shared_ptr<const LevelConfig> level);
    // The designers' example, checked with the list's levels.
    static constexpr const char* kExampleLevel = "Levels/Example/example";

    // Every level of the list, then the extra level assets: the problems,
    // then a summary line, on out. Returns the exit status: 0 when there is
    // no problem.
    static int Run(const engine::HostOptions& host, const std::string& listPath, std::FILE* out,
                   const std::vector<std::string>& extraLevels = {});
};

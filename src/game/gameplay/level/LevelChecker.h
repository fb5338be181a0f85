#pragma once
#include <cstdio>
#include <string>
#include <vector>

namespace engine {
struct HostOptions;
}

// `trapwise --check-levels`: every level of the level list is read and built
// the way the game builds it, and each problem is printed as one line with
// the file, the object and the property. Beyond what the loader refuses
// (unknown class, missing reference, wrong type), a level needs a character,
// a finish and a camera polygon.
class LevelChecker {
  public:
    // The problems of one map, built on its own headless host.
    static std::vector<std::string> CheckMap(const engine::HostOptions& host,
                                             const std::string& mapPath);
    // What a level needs besides building: checked on the map alone.
    static std::vector<std::string> CheckNeeds(const std::string& mapPath);
    // Every level of the list: the problems, then a summary line, on out.
    // Returns the exit status: 0 when there is no problem.
    static int Run(const engine::HostOptions& host, const std::string& listPath, std::FILE* out);
};

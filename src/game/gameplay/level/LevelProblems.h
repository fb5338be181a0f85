#pragma once
#include <string>
#include <string_view>
#include <vector>

// The problems found while reading or building one level map. Each is one
// line naming the file, the object (name and id) and the property, so a
// designer can go straight to it in Tiled.
class LevelProblems {
  public:
    // Written to the error log as well, unless quiet.
    explicit LevelProblems(std::string file, bool quiet = false)
        : file_(std::move(file)), quiet_(quiet) {}

    // "<file>: object 'Spikes (id 7)': property 'behavior2': <what>"; where
    // ("object 'Spikes (id 7)'", "layer 'Ground'") and property may be empty.
    void Add(std::string_view where, std::string_view property, std::string_view what);
    // A line formatted elsewhere; logged like the others.
    void AddLine(std::string line);
    // A line that was already logged (the field reader writes its own).
    void Record(std::string line) { lines_.push_back(std::move(line)); }

    const std::vector<std::string>& lines() const { return lines_; }
    bool empty() const { return lines_.empty(); }
    size_t size() const { return lines_.size(); }
    const std::string& file() const { return file_; }
    bool quiet() const { return quiet_; }

    // "Spikes (id 7)", or "(id 7)" for an unnamed object.
    static std::string ObjectName(std::string_view name, int id);
    // "object 'Spikes (id 7)'".
    static std::string ObjectLabel(std::string_view name, int id);

  private:
    std::string file_;
    bool quiet_;
    std::vector<std::string> lines_;
};

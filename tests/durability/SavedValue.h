#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class KeyValueStore;
}

// One value of the store as the game left it: absent, an integer or a text.
// Travels between the playing child and the checking parent as one word.
struct SavedValue {
    enum class Kind { Absent, Int, Text };
    Kind kind = Kind::Absent;
    int32_t i = 0;
    std::string s;

    static SavedValue Int(int32_t v) { return {Kind::Int, v, {}}; }
    static SavedValue Text(std::string v) { return {Kind::Text, 0, std::move(v)}; }
    bool operator==(const SavedValue&) const = default;

    // "-", "i<decimal>" or "s<text>" with blanks and '%' as %XX.
    std::string Encode() const;
    static std::optional<SavedValue> Decode(std::string_view word);
    // For failure messages: absent, 5 or "1,2".
    std::string Describe() const;

    // The keys a kill must never undo: the progress of the level list, the
    // bulbs, the two audio switches and the levels whose pass was reported.
    static const std::vector<std::string>& WatchedKeys();
    static const std::string& ProgressKey();
    static SavedValue Read(const engine::KeyValueStore& store, const std::string& key);
    static std::map<std::string, SavedValue> ReadWatched(const engine::KeyValueStore& store);
};

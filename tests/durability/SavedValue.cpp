/*
 * Holds one store entry as absent, an integer or a text, and moves it between the store and the
 * report. Read finds out which kind a key has, and Encode and Decode turn a value into one word
 * without white space and back. WatchedKeys decides which entries are followed, by the playing
 * child as well as by ReadWatched.
 */
#include "SavedValue.h"

#include <charconv>
#include <cstdio>

#include "engine/store/KeyValueStore.h"
#include "game/core/PrefsKeys.h"
#include "game/gameplay/LevelListConfig.h"

// Absent is "-", 5 is "i5" and the text "a b%" is "sa%20b%25". An empty text is "s", so it stays
// distinct from absent.
std::string SavedValue::Encode() const {
    if (kind == Kind::Absent) return "-";
    if (kind == Kind::Int) return "i" + std::to_string(i);
    std::string out = "s";
    // Unsigned, so bytes from 0x80 up pass through unescaped instead of comparing as negative, and
    // the hex form is always two digits, which fits buf with its terminator.
    for (unsigned char c : s) {
        if (c <= ' ' || c == '%' || c == 0x7f) {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        } else {
            out += char(c);
        }
    }
    return out;
}

std::optional<SavedValue> SavedValue::Decode(std::string_view word) {
    if (word == "-") return SavedValue{};
    if (word.empty()) return std::nullopt;
    std::string_view rest = word.substr(1);
    if (word[0] == 'i') {
        int32_t v = 0;
        auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), v);
        // The whole rest must be a number: "i" and "i5x" are both refused.
        if (ec != std::errc() || end != rest.data() + rest.size() || rest.empty())
            return std::nullopt;
        return Int(v);
    }
    if (word[0] != 's') return std::nullopt;
    std::string text;
    for (size_t k = 0; k < rest.size(); ++k) {
        if (rest[k] != '%') {
            text += rest[k];
            continue;
        }
        unsigned v = 0;
        // Two characters must follow the percent sign, and the check on end below makes sure both
        // are hex digits.
        if (k + 2 >= rest.size()) return std::nullopt;
        auto [end, ec] = std::from_chars(rest.data() + k + 1, rest.data() + k + 3, v, 16);
        if (ec != std::errc() || end != rest.data() + k + 3) return std::nullopt;
        text += char(v);
        k += 2;
    }
    return Text(std::move(text));
}

std::string SavedValue::Describe() const {
    if (kind == Kind::Absent) return "absent";
    if (kind == Kind::Int) return std::to_string(i);
    return "\"" + s + "\"";
}

const std::string& SavedValue::ProgressKey() {
    static const std::string key = PrefsKeys::LevelListPassLevelIndex(LevelListConfig{}.Id());
    return key;
}

// Settle reports changes in this order. A new key also needs its rules in SaveLedger, where an
// unknown key must be an integer and is allowed no step past its last report.
const std::vector<std::string>& SavedValue::WatchedKeys() {
    static const std::vector<std::string> keys{ProgressKey(), PrefsKeys::PlayerLight,
                                               PrefsKeys::Music, PrefsKeys::Sound,
                                               PrefsKeys::PassLevel};
    return keys;
}

SavedValue SavedValue::Read(const engine::KeyValueStore& store, const std::string& key) {
    // Has to be asked first: for a missing key the getters would only give a default, which looks
    // like a stored value.
    if (!store.HasKey(key)) return {};
    // The store answers the default for the other kind; a text nobody
    // writes tells which kind this is.
    static const std::string kNotText = "\x01not a text\x01";
    std::string text = store.GetString(key, kNotText);
    if (text != kNotText) return Text(std::move(text));
    return Int(store.GetInt(key));
}

std::map<std::string, SavedValue> SavedValue::ReadWatched(const engine::KeyValueStore& store) {
    std::map<std::string, SavedValue> out;
    for (const std::string& key : WatchedKeys()) out[key] = Read(store, key);
    return out;
}

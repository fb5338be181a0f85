/*
 * Stores string lists and 64-bit integers as text in the string-only part of the preference store.
 * List edits read the whole list, change it in memory and write it all back.
 */
#include "game/core/PrefsUtil.h"

#include <algorithm>
#include <charconv>

#include "engine/store/PlayerPrefs.h"

using engine::PlayerPrefs;

// Commas are not escaped, so an element containing one reads back as several.
void PrefsUtil::SetStringList(const std::string& key, const std::vector<std::string>& list) {
    std::string joined;
    for (size_t i = 0; i < list.size(); ++i) {
        if (i) joined += ',';
        joined += list[i];
    }
    PlayerPrefs::SetString(key, joined);
    PlayerPrefs::Save();
}

std::vector<std::string> PrefsUtil::GetStringList(const std::string& key) {
    std::string text = PlayerPrefs::GetString(key, "");
    std::vector<std::string> out;
    size_t start = 0;
    // Empty pieces are dropped: "a,,b" yields "a" at 0, nothing at 2, then "b" at 3. The last
    // piece ends at the text's size, which moves start past it and ends the loop.
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        if (comma == std::string::npos) comma = text.size();
        if (comma > start) out.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    return out;
}

void PrefsUtil::AddStringListValue(const std::string& key, const std::string& value) {
    auto list = GetStringList(key);
    if (std::find(list.begin(), list.end(), value) != list.end()) return;
    list.push_back(value);
    SetStringList(key, list);
}

// Erases the first match only, and saves even when the value was absent.
void PrefsUtil::RemoveStringListValue(const std::string& key, const std::string& value) {
    auto list = GetStringList(key);
    auto it = std::find(list.begin(), list.end(), value);
    if (it != list.end()) list.erase(it);
    SetStringList(key, list);
}

int64_t PrefsUtil::GetLong(const std::string& key, int64_t defValue) {
    std::string text = PlayerPrefs::GetString(key, std::to_string(defValue));
    int64_t value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // from_chars takes no '+' and no spaces, which is the stored form exactly.
    auto [ptr, ec] = std::from_chars(first, last, value);
    // Overflow sets ec, and trailing text such as the "x" in "12x" leaves ptr short of last; both
    // give the default.
    if (ec != std::errc() || ptr != last || text.empty()) return defValue;
    return value;
}

void PrefsUtil::SetLong(const std::string& key, int64_t value) {
    PlayerPrefs::SetString(key, std::to_string(value));
    PlayerPrefs::Save();
}

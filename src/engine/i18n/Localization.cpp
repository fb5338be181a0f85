/*
 * Looks up the game's phrases in one table per language and keeps track of the chosen language.
 * Load reads languages.json and the tables, then picks the start language from the remembered file
 * or else from the system's locales. Get tries the current language, then English, then the
 * fallback, and can fill in {name} tokens. SetLanguage saves the choice and tells the listeners.
 * Configure drops what was loaded and clears loaded_, so that new options take effect.
 */
#include "engine/i18n/Localization.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/assets/Resources.h"
#include "engine/log/Log.h"
#include "engine/store/DataDir.h"

namespace engine {
namespace fs = std::filesystem;

namespace {
// Reports bad JSON through the result: the last argument turns exceptions off, and parse then
// gives a discarded value. The error text is worded to follow the path in a log line.
bool ReadJson(const std::string& path, nlohmann::json& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot be opened";
        return false;
    }
    std::stringstream buf;
    buf << in.rdbuf();
    out = nlohmann::json::parse(buf.str(), nullptr, false);
    if (out.is_discarded()) {
        error = "is not valid JSON";
        return false;
    }
    return true;
}
bool IsTokenChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}
// A code names its table file, so it may not reach out of the folder.
bool IsLanguageCode(std::string_view code) {
    // Dots and slashes are not allowed, so "../x" is refused while "zh-Hans" passes.
    return !code.empty() && code.size() <= 35 &&
           std::all_of(code.begin(), code.end(), [](char c) { return IsTokenChar(c) || c == '-'; });
}
}  // namespace

Localization& Localization::Instance() {
    static Localization instance;
    return instance;
}

std::string Localization::TablesDir() const {
    if (!options_.tablesDir.empty()) return options_.tablesDir;
    return Resources::Root() + "/Localization";
}

std::string Localization::StateFile() const {
    if (!options_.stateFile.empty()) return options_.stateFile;
    return DataDir::Get() + "/language.json";
}

// Subscriptions and tokens are kept, and listeners are not told that current_ went back to
// English.
void Localization::Configure(Options options) {
    options_ = std::move(options);
    loaded_ = false;
    languages_.clear();
    tables_.clear();
    current_ = std::string(kEnglish);
}

void Localization::Load() {
    // Set before the work, so that a listener asking for a phrase from RaiseChanged below finds
    // the tables marked as loaded.
    loaded_ = true;
    languages_.clear();
    tables_.clear();
    std::string dir = TablesDir();
    LoadLanguages(dir);
    for (auto& lang : languages_) LoadTable(dir, lang.code);

    std::string start = ReadRemembered();
    if (start.empty() || !Known(start)) {
        auto locales = options_.locales ? options_.locales() : SystemLocales();
        start = LanguageForLocales(locales);
    }
    if (!Known(start)) start = std::string(kEnglish);
    // Listeners are called only when the load changes the language; after Configure, a start in
    // English raises nothing.
    if (start != current_) {
        current_ = start;
        RaiseChanged();
    }
}

void Localization::LoadLanguages(const std::string& dir) {
    std::string path = dir + "/languages.json";
    nlohmann::json doc;
    std::string error;
    bool ok = ReadJson(path, doc, error);
    if (ok && !doc.is_array()) {
        ok = false;
        error = "must be an array of {\"code\", \"name\"}";
    }
    if (ok) {
        for (auto& item : doc) {
            if (!item.is_object() || !item.contains("code") || !item["code"].is_string()) {
                Log::Error(path + ": an entry without a \"code\" string is skipped");
                continue;
            }
            Language lang;
            lang.code = item["code"].get<std::string>();
            if (!IsLanguageCode(lang.code)) {
                // Written as JSON, the bad code has its control characters escaped and invalid
                // UTF-8 replaced, where a plain dump would throw.
                Log::Error(path + ": language code " +
                           nlohmann::json(lang.code).dump(
                               -1, ' ', false, nlohmann::json::error_handler_t::replace) +
                           " is not letters, digits, '-' and '_'; skipped");
                continue;
            }
            auto name = item.find("name");
            lang.name =
                name != item.end() && name->is_string() ? name->get<std::string>() : lang.code;
            if (!Known(lang.code)) languages_.push_back(std::move(lang));
        }
    } else {
        Log::Error("Localization: " + path + " " + error + "; offering English and Chinese");
    }
    // The two languages the game is written for are always offered.
    if (!Known(kEnglish)) languages_.insert(languages_.begin(), {std::string(kEnglish), "English"});
    // English goes to the front and Chinese to the end, so an unreadable languages.json gives
    // these two in this order.
    if (!Known(kChinese)) languages_.push_back({std::string(kChinese), "简体中文"});
}

void Localization::LoadTable(const std::string& dir, const std::string& code) {
    std::string path = dir + "/" + code + ".json";
    // This creates the entry before the file is read, so a broken file leaves an empty table and
    // Get goes on to English.
    auto& table = tables_[code];
    nlohmann::json doc;
    std::string error;
    if (!ReadJson(path, doc, error)) {
        Log::Error("Localization: " + path + " " + error + "; its phrases show their names");
        return;
    }
    if (!doc.is_object()) {
        Log::Error("Localization: " + path + " must be a flat object of phrase name to text");
        return;
    }
    size_t skipped = 0;
    for (auto& [key, value] : doc.items()) {
        if (value.is_string())
            table[key] = value.get<std::string>();
        else
            ++skipped;
    }
    if (skipped)
        Log::Error("Localization: " + path + ": " + std::to_string(skipped) +
                   " phrase(s) are not strings and are ignored");
}

std::string Localization::ReadRemembered() const {
    std::string path = StateFile();
    std::error_code ec;
    // No file is normal before a first choice, so this case gives no warning.
    if (!fs::exists(path, ec)) return {};
    nlohmann::json doc;
    std::string error;
    if (!ReadJson(path, doc, error) || !doc.is_object() || !doc.contains("language") ||
        !doc["language"].is_string()) {
        Log::Warning("Localization: " + path + " is unreadable; following the system language");
        return {};
    }
    return doc["language"].get<std::string>();
}

void Localization::Remember(const std::string& code) const {
    std::string path = StateFile();
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    // Write beside and rename, so a crash mid-write never leaves half a file.
    std::string tmp = path + ".tmp";
    {
        // The inner block closes the stream before the rename, which needs the contents written
        // out and, on Windows, no open handle.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << nlohmann::json{{"language", code}}.dump() << "\n";
        if (!out) {
            Log::Warning("Localization: cannot write " + tmp + "; the language is not remembered");
            return;
        }
    }
    fs::rename(tmp, path, ec);
    if (ec) Log::Warning("Localization: cannot replace " + path + ": " + ec.message());
}

bool Localization::Known(std::string_view code) const {
    return std::any_of(languages_.begin(), languages_.end(),
                       [&](const Language& l) { return l.code == code; });
}

const std::string* Localization::Find(std::string_view language, std::string_view key) const {
    auto t = tables_.find(std::string(language));
    if (t == tables_.end()) return nullptr;
    auto it = t->second.find(std::string(key));
    // An empty text counts as missing: an untranslated phrase falls back to English, and Has gives
    // false for it.
    if (it == t->second.end() || it->second.empty()) return nullptr;
    return &it->second;
}

std::string Localization::Get(std::string_view key) {
    // The key is its own fallback, so an unknown phrase shows its name.
    return Get(key, key, true);
}

std::string Localization::Get(std::string_view key, std::string_view fallback, bool replaceTokens) {
    EnsureLoaded();
    const std::string* text = Find(current_, key);
    if (!text) text = Find(kEnglish, key);
    std::string_view result = text ? std::string_view(*text) : fallback;
    return replaceTokens ? Format(result, tokens_) : std::string(result);
}

bool Localization::Has(std::string_view key, std::string_view language) {
    EnsureLoaded();
    return Find(language, key) != nullptr;
}

const std::string& Localization::CurrentLanguage() {
    EnsureLoaded();
    return current_;
}

const std::vector<Localization::Language>& Localization::Languages() {
    EnsureLoaded();
    return languages_;
}

bool Localization::SetLanguage(std::string_view code) {
    EnsureLoaded();
    if (!Known(code)) {
        Log::Warning("Localization: unknown language '" + std::string(code) + "' ignored");
        return false;
    }
    if (current_ == code) return true;
    current_ = std::string(code);
    // Only a choice made here is saved. A language picked from the locales is not, so it follows
    // the system again at the next start.
    Remember(current_);
    RaiseChanged();
    return true;
}

void Localization::SetToken(std::string name, std::string value) {
    tokens_[std::move(name)] = std::move(value);
}

// Replaces each {name} found in values and leaves the others as they stand: with n = 3, "{n} of
// {x} {}" gives "3 of {x} {}". It is a single pass, so braces inside a value are not expanded.
std::string Localization::Format(std::string_view text, const TokenMap& values) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '{') {
            size_t j = i + 1;
            while (j < text.size() && IsTokenChar(text[j])) ++j;
            if (j < text.size() && text[j] == '}' && j > i + 1) {
                auto it = values.find(text.substr(i + 1, j - i - 1));
                if (it != values.end()) {
                    out += it->second;
                    i = j + 1;
                    continue;
                }
            }
        }
        // Text that is no known token is copied one character at a time, so a token right after a
        // stray brace is still found: "{{n}" gives "{3".
        out += text[i++];
    }
    return out;
}

int Localization::Subscribe(Listener fn) {
    // Ids count up and are not reused, so a late Unsubscribe with an old id cannot remove another
    // listener.
    int id = nextListener_++;
    listeners_.emplace_back(id, std::move(fn));
    return id;
}

void Localization::Unsubscribe(int id) {
    std::erase_if(listeners_, [id](auto& l) { return l.first == id; });
}

void Localization::RaiseChanged() {
    // Walk a copy of the ids: a listener may unsubscribe itself or others.
    std::vector<int> ids;
    // Each id is looked up again before its call: a listener removed by an earlier one is skipped,
    // and one added during the walk waits for the next change.
    for (auto& l : listeners_) ids.push_back(l.first);
    for (int id : ids) {
        auto it = std::find_if(listeners_.begin(), listeners_.end(),
                               [id](auto& l) { return l.first == id; });
        if (it == listeners_.end()) continue;
        Listener fn = it->second;  // the listener may unsubscribe while running
        fn();
    }
}

// Only the first locale counts, and "zh" must be the whole language part: "zh_CN" and "ZH-tw" give
// Chinese, while "zha" or "fr" followed by "zh" gives English.
std::string Localization::LanguageForLocales(const std::vector<std::string>& locales) {
    if (locales.empty()) return std::string(kEnglish);
    const std::string& first = locales.front();
    bool zh = first.size() >= 2 && std::tolower((unsigned char)first[0]) == 'z' &&
              std::tolower((unsigned char)first[1]) == 'h' &&
              (first.size() == 2 || first[2] == '_' || first[2] == '-' || first[2] == '.');
    return std::string(zh ? kChinese : kEnglish);
}

std::vector<std::string> Localization::SystemLocales() {
    std::vector<std::string> out;
    SDL_Locale* list = SDL_GetPreferredLocales();
    if (!list) return out;
    // SDL ends the list with an entry whose language is null. The country may be null too: "en"
    // alone stays "en", while "zh" with "CN" becomes "zh_CN".
    for (SDL_Locale* l = list; l->language; ++l) {
        std::string s = l->language;
        if (l->country) s += std::string("_") + l->country;
        out.push_back(std::move(s));
    }
    SDL_free(list);
    return out;
}

}  // namespace engine

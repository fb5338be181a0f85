#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

// Phrase tables per language and the current language.
//
// Files, under the resource root's "Localization" folder:
//   languages.json  [{"code": "en", "name": "English"}, {"code": "zh-Hans", "name": "简体中文"}]
//   <code>.json     {"phrase/name": "text", ...}   (flat object, UTF-8)
// Lookup walks the current language, then English, then the caller's
// fallback (the phrase name itself when none is given). An empty text counts
// as missing, so half-translated tables still show something.
//
// Tokens are named: "{name}" is replaced by the value set with SetToken("name", ...)
// or passed to Format. Names are letters, digits and '_'; a token with no value
// stays as written, so a missing value is visible instead of silently dropped.
//
// The language the player picks is kept in "<data dir>/language.json", apart
// from the game's own store. Until the player picks one, the system locale
// decides on every start (zh* -> zh-Hans, else en).
class Localization {
  public:
    using Listener = std::function<void()>;
    using TokenMap = std::map<std::string, std::string, std::less<>>;
    struct Language {
        std::string code;
        std::string name;
    };
    struct Options {
        std::string tablesDir;  // empty: "<resource root>/Localization"
        std::string stateFile;  // empty: "<data dir>/language.json"
        // The system's preferred locales, best first ("zh_CN", "en-US"); empty: SDL's.
        std::function<std::vector<std::string>()> locales;
    };

    static constexpr std::string_view kEnglish = "en";
    static constexpr std::string_view kChinese = "zh-Hans";

    Localization() = default;
    explicit Localization(Options options) : options_(std::move(options)) {}

    // The process-wide instance; loads itself on first use.
    static Localization& Instance();

    // New places to read from; the tables load again on next use. Listeners
    // and tokens stay. For tests and hosts with their own folders.
    void Configure(Options options);

    // Reads the language list and every table, then picks the starting
    // language. Safe to call again (reloads, keeps listeners).
    void Load();
    bool loaded() const { return loaded_; }

    std::string Get(std::string_view key);
    std::string Get(std::string_view key, std::string_view fallback, bool replaceTokens = true);
    bool Has(std::string_view key, std::string_view language);

    const std::string& CurrentLanguage();
    // Switches and remembers; false (with a log line) for a language not in the list.
    // Setting the current language again changes nothing and raises no event.
    bool SetLanguage(std::string_view code);
    const std::vector<Language>& Languages();

    void SetToken(std::string name, std::string value);
    void ClearTokens() { tokens_.clear(); }
    std::string ReplaceTokens(std::string_view text) const { return Format(text, tokens_); }
    static std::string Format(std::string_view text, const TokenMap& values);

    // Called after every change of the current language. Listeners may
    // subscribe or unsubscribe from inside the call.
    int Subscribe(Listener fn);
    void Unsubscribe(int id);

    // zh* -> zh-Hans, anything else (or nothing) -> en.
    static std::string LanguageForLocales(const std::vector<std::string>& locales);
    static std::vector<std::string> SystemLocales();

  private:
    void EnsureLoaded() {
        if (!loaded_) Load();
    }
    std::string TablesDir() const;
    std::string StateFile() const;
    void LoadLanguages(const std::string& dir);
    void LoadTable(const std::string& dir, const std::string& code);
    std::string ReadRemembered() const;
    void Remember(const std::string& code) const;
    bool Known(std::string_view code) const;
    const std::string* Find(std::string_view language, std::string_view key) const;
    void RaiseChanged();

    Options options_;
    bool loaded_ = false;
    std::vector<Language> languages_;
    std::unordered_map<std::string, std::unordered_map<std::string, std::string>> tables_;
    std::string current_ = std::string(kEnglish);
    TokenMap tokens_;
    std::vector<std::pair<int, Listener>> listeners_;
    int nextListener_ = 1;
};

}  // namespace engine

#pragma once
#include <string>
#include <string_view>

// Translated texts through the localization component, in the current language.
class StringExtension {
  public:
    // The phrase named text, or text itself when it has none; tokens replaced.
    static std::string Translation(std::string_view text);
    static std::string Translation(std::string_view text, std::string_view fallback);
    static std::string Translation(std::string_view text, std::string_view fallback,
                                   bool replaceTokens);
};

// Marks a string field as holding a phrase name; for tools, no behaviour.
struct TranslationNameAttribute {};

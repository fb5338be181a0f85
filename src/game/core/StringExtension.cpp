/*
 * Forwards phrase lookups to the localization singleton; the shorter overloads fill in the text
 * itself as the fallback and turn token replacement on, then call the three-argument one.
 */
#include "game/core/StringExtension.h"

#include "engine/i18n/Localization.h"

std::string StringExtension::Translation(std::string_view text) {
    return Translation(text, text, true);
}

std::string StringExtension::Translation(std::string_view text, std::string_view fallback) {
    return Translation(text, fallback, true);
}

std::string StringExtension::Translation(std::string_view text, std::string_view fallback,
                                         bool replaceTokens) {
    return engine::Localization::Instance().Get(text, fallback, replaceTokens);
}

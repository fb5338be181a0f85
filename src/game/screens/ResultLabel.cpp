/*
 * Writes a level's number, counted from one, through the translated phrase.
 */
#include "game/screens/ResultLabel.h"

#include <string>

#include "engine/i18n/Localization.h"
#include "engine/ui/Text.h"
#include "game/core/StringExtension.h"

void ShowLevelNumber(engine::Text* label, int32_t levelIndex) {
    if (!label) return;
    // Widened before adding 1, so the largest int32_t cannot overflow.
    label->SetText(engine::Localization::Format(StringExtension::Translation("ui/game/level"),
                                                {{"n", std::to_string(int64_t(levelIndex) + 1)}}));
}

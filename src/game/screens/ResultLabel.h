#pragma once
#include <cstdint>

namespace engine {
class Text;
}

// "Level N" on the result screens, N the level index + 1.
void ShowLevelNumber(engine::Text* label, int32_t levelIndex);

#pragma once
#include <string_view>

namespace engine {
class Button;
}

// The music and sound switches that the pause and settings dialogs share:
// each a pair of buttons on one spot, the on button shown exactly while the
// setting is on.
class AudioSwitches {
  public:
    static void Show(engine::Button* on, engine::Button* off, bool value);
    // Reports the tap at position, flips the switch (its change event moves
    // the pairs) and reports "chang_music" / "chang_sound" with the new state.
    static void ToggleMusic(std::string_view position);
    static void ToggleSound(std::string_view position);
};

#pragma once
#include <functional>
#include <string_view>

namespace engine {
class Button;
}

// The music and sound switches that the pause and settings dialogs share:
// each a pair of buttons on one spot, the on button shown exactly while the
// setting is on. An instance holds a dialog's subscription to the two
// settings' changes.
class AudioSwitches {
  public:
    using Handler = std::function<void(bool)>;

    static void Show(engine::Button* on, engine::Button* off, bool value);
    // Calls the handlers with the settings as they are (on without an audio
    // manager).
    static void ShowCurrent(const Handler& music, const Handler& sound);
    // Reports the tap at position, flips the switch (its change event moves
    // the pairs) and reports "chang_music" / "chang_sound" with the new state.
    static void ToggleMusic(std::string_view position);
    static void ToggleSound(std::string_view position);

    // The handlers hear every later change until Unsubscribe; a second
    // Subscribe while subscribed does nothing.
    void Subscribe(Handler music, Handler sound);
    void Unsubscribe();

  private:
    int music_ = 0;
    int sound_ = 0;
};

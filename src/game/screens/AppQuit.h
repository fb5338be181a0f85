#pragma once
#include <functional>

// Leaves the game, as the version dialog's exit button does. The window host
// ends its loop on SDL's quit event; a host without SDL events only logs.
// Tests put a handler of their own.
class AppQuit {
  public:
    using Handler = std::function<void()>;

    static void Quit();
    // Empty: back to the SDL quit event.
    static void SetHandler(Handler handler);

  private:
    static Handler& handler();
};

/*
 * Passes a quit request to the handler if one is set, else to SDL's event queue.
 */
#include "game/screens/AppQuit.h"

#include <SDL.h>

#include "engine/log/Log.h"

// A function-local static exists from its first use, even if SetHandler runs during static
// initialization.
AppQuit::Handler& AppQuit::handler() {
    static Handler h;
    return h;
}

void AppQuit::SetHandler(Handler h) {
    handler() = std::move(h);
}

void AppQuit::Quit() {
    if (handler()) {
        handler()();
        return;
    }
    if (SDL_WasInit(SDL_INIT_EVENTS) == 0) {
        engine::Log::Info("AppQuit: no window to close; the game goes on");
        return;
    }
    SDL_Event e{};
    e.type = SDL_QUIT;
    if (SDL_PushEvent(&e) < 0)
        engine::Log::Warning(std::string("AppQuit: the quit event was not queued: ") +
                             SDL_GetError());
}

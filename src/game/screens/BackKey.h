#pragma once

namespace engine {
class World;
}

// The back action of keyboards and pads (Esc, the pad's Start or B): pause on
// the game screen, close on a dialog. One taker per press, so a dialog that
// closes on it does not let the screen under it act on the same press.
class BackKey {
  public:
    // True once in the frame the back key went down; false to later callers.
    static bool Consume(engine::World& world);
};

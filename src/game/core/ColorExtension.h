#pragma once

namespace engine {
class Graphic;
}

class ColorExtension {
  public:
    // Replaces the alpha of the colour, keeping red, green and blue.
    static void SetOpacity(engine::Graphic& image, float opacity);
};

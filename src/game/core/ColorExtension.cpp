/*
 * Changes a graphic's alpha through a copy of its colour, written back whole.
 */
#include "game/core/ColorExtension.h"

#include "engine/ui/Graphic.h"

void ColorExtension::SetOpacity(engine::Graphic& image, float opacity) {
    engine::Color c = image.color;
    c.a = opacity;
    image.color = c;
}

#pragma once
#include "engine/scene/Component.h"

namespace engine {

// Clips its children to its rectangle, for drawing and for the pointer: the
// viewport of a scroll view, so tiles scrolled out of it neither show nor
// take taps.
class RectMask2D : public Component {
  public:
};

}  // namespace engine

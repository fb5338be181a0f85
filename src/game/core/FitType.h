#pragma once
#include <cstdint>

// How a picture meets its parent's rectangle.
enum class FitType : int32_t {
    Contain = 1,  // whole picture inside the parent, bars where the ratios differ
    Cover = 2,    // the parent is covered, the picture overflows on one axis
};

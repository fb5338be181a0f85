#pragma once
#include <string>

namespace engine {

// Reads an image's pixel size from its header, without decoding the pixels:
// keeps headless runs (which never draw) from rasterising every picture.
class ImageProbe {
  public:
    // PNG (IHDR) and SVG (width/height of the root element, else its viewBox).
    static bool Size(const std::string& file, int& width, int& height);
    static bool SvgSize(const std::string& text, int& width, int& height);
    static bool IsSvgFile(const std::string& file);
};

}  // namespace engine

#pragma once
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <string_view>
#include <tuple>

namespace engine {

// Fonts by family and pixel size. Families are found through fontconfig; the
// default family is a CJK-capable sans (Noto Sans CJK SC) so Chinese and Latin
// text share one font, with DejaVu Sans when no CJK font is installed. Works
// without a display. A family with no usable file is reported once; its texts
// measure as empty and draw nothing.
class FontLibrary {
  public:
    static constexpr std::string_view kDefaultFamily = "Noto Sans CJK SC";
    static constexpr std::string_view kFallbackFamily = "DejaVu Sans";

    static FontLibrary& Instance();
    ~FontLibrary();

    // Null when no font could be opened. The font stays owned by the library.
    TTF_Font* Get(std::string_view family, int pixelSize);
    // The file fontconfig chose for a family ("" = default), and its face index.
    struct Face {
        std::string file;
        int index = 0;
    };
    const Face& FaceFor(std::string_view family);

  private:
    FontLibrary() = default;
    static Face Query(const std::string& family, bool cjk);

    std::map<std::string, Face, std::less<>> faces_;
    std::map<std::tuple<std::string, int>, TTF_Font*> fonts_;
    bool ttfReady_ = false;
    bool ttfFailed_ = false;
};

}  // namespace engine

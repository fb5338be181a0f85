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
// A family is opened once and that one face serves every pixel size: a face
// of Noto Sans CJK holds about 2 MB of tables, and the screens' texts ask for
// a dozen sizes (a best fit tries each size down to its minimum).
class FontLibrary {
  public:
    static constexpr std::string_view kDefaultFamily = "Noto Sans CJK SC";
    static constexpr std::string_view kFallbackFamily = "DejaVu Sans";

    static FontLibrary& Instance();
    ~FontLibrary();

    // The family's font set to pixelSize; null when it could not be opened.
    // The font stays owned by the library and is shared by all sizes, so it
    // holds this size only until the next Get of the family at another size:
    // use it at once, never keep it.
    TTF_Font* Get(std::string_view family, int pixelSize);
    // Whether the family opens at all, without changing its size.
    bool Available(std::string_view family);
    // TTF_FontLineSkip at pixelSize (0 when the family does not open), kept
    // so drawing a laid-out text needs no change of size.
    int LineSkip(std::string_view family, int pixelSize);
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
    struct Open {
        TTF_Font* font = nullptr;  // null when it failed, so that is reported once
        int size = 0;              // the pixel size it is set to
    };
    std::map<std::string, Open, std::less<>> fonts_;  // by family
    std::map<std::tuple<std::string, int>, int> lineSkips_;
    bool ttfReady_ = false;
    bool ttfFailed_ = false;
};

}  // namespace engine

#include "engine/ui/FontLibrary.h"

#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

#include "engine/log/Log.h"

namespace engine {

FontLibrary& FontLibrary::Instance() {
    static FontLibrary lib;
    return lib;
}

FontLibrary::~FontLibrary() {
    // TTF may already be shut down by the host at exit; then the fonts went with it.
    if (TTF_WasInit())
        for (auto& [family, open] : fonts_)
            if (open.font) TTF_CloseFont(open.font);
#ifndef __EMSCRIPTEN__
    // Gives back fontconfig's configuration, which otherwise shows as a leak
    // in sanitizer runs; we hold no pattern of it past Query.
    if (!faces_.empty()) FcFini();
#endif
}

#ifdef __EMSCRIPTEN__
// The browser has no font folder to search: the page ships the default
// family, subset to the characters of the game's texts, under /fonts.
FontLibrary::Face FontLibrary::Query(const std::string& family, bool) {
    Face face;
    if (family.rfind(kDefaultFamily, 0) != 0 && family != kFallbackFamily) return face;
    face.file = family.find(":bold") != std::string::npos ? "/fonts/NotoSansCJKsc-Bold.otf"
                                                          : "/fonts/NotoSansCJKsc-Regular.otf";
    return face;
}
#else
FontLibrary::Face FontLibrary::Query(const std::string& family, bool cjk) {
    Face face;
    if (!FcInit()) return face;
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
    if (!pat) return face;
    if (cjk) FcPatternAddString(pat, FC_LANG, reinterpret_cast<const FcChar8*>("zh-cn"));
    FcPatternAddInteger(pat, FC_WEIGHT, FC_WEIGHT_REGULAR);
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pat, &result);
    if (match) {
        FcChar8* file = nullptr;
        int index = 0;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
            face.file = reinterpret_cast<const char*>(file);
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) face.index = index;
        // A fallback that cannot show Chinese is no use for the default family.
        if (cjk) {
            FcCharSet* cs = nullptr;
            if (FcPatternGetCharSet(match, FC_CHARSET, 0, &cs) == FcResultMatch && cs &&
                !FcCharSetHasChar(cs, 0x4E2D))  // 中
                face.file.clear();
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pat);
    return face;
}
#endif

const FontLibrary::Face& FontLibrary::FaceFor(std::string_view family) {
    auto it = faces_.find(family);
    if (it != faces_.end()) return it->second;
    std::string name = family.empty() ? std::string(kDefaultFamily) : std::string(family);
    Face face = Query(name, family.empty() || family == kDefaultFamily);
    if (face.file.empty()) face = Query(std::string(kFallbackFamily), false);
    if (face.file.empty())
        Log::Error("Text: fontconfig finds no file for font '" + name + "' nor for '" +
                   std::string(kFallbackFamily) + "'; texts stay empty");
    return faces_.emplace(std::string(family), face).first->second;
}

TTF_Font* FontLibrary::Get(std::string_view family, int pixelSize) {
    if (pixelSize < 1) pixelSize = 1;
    if (auto it = fonts_.find(family); it != fonts_.end()) {
        Open& open = it->second;
        if (open.font && open.size != pixelSize) {
            if (TTF_SetFontSize(open.font, pixelSize) != 0) {
                Log::Error("Text: cannot set font '" + std::string(family) + "' to " +
                           std::to_string(pixelSize) + " px: " + TTF_GetError());
                // Left at the size it had; this size draws nothing.
                return nullptr;
            }
            open.size = pixelSize;
        }
        return open.font;
    }
    if (!ttfReady_ && !ttfFailed_) {
        if (TTF_WasInit() || TTF_Init() == 0) {
            ttfReady_ = true;
        } else {
            ttfFailed_ = true;
            Log::Error(std::string("Text: SDL_ttf does not start: ") + TTF_GetError());
        }
    }
    TTF_Font* font = nullptr;
    const Face& face = FaceFor(family);
    if (ttfReady_ && !face.file.empty()) {
        font = TTF_OpenFontIndex(face.file.c_str(), pixelSize, face.index);
        if (!font) Log::Error("Text: cannot open font " + face.file + ": " + TTF_GetError());
    }
    // A failure is remembered, so it is reported once.
    fonts_[std::string(family)] = {font, pixelSize};
    return font;
}

bool FontLibrary::Available(std::string_view family) {
    if (auto it = fonts_.find(family); it != fonts_.end()) return it->second.font != nullptr;
    return Get(family, 16) != nullptr;  // opens it; any size will do
}

int FontLibrary::LineSkip(std::string_view family, int pixelSize) {
    if (pixelSize < 1) pixelSize = 1;
    auto key = std::make_tuple(std::string(family), pixelSize);
    if (auto it = lineSkips_.find(key); it != lineSkips_.end()) return it->second;
    TTF_Font* font = Get(family, pixelSize);
    int skip = font ? TTF_FontLineSkip(font) : 0;
    if (font) lineSkips_.emplace(std::move(key), skip);
    return skip;
}

}  // namespace engine

#pragma once
#include <SDL.h>

#include <string>

namespace engine {

// Rasterised SVGs kept as files in a folder (the data folder's), so a second
// launch copies pixels instead of rasterising again. A file is keyed by the
// SVG's path and the size asked for, and holds the SVG's size and time of
// change: one that is damaged or stale is reported in one line and made
// again, never trusted.
class RasterDiskCache {
  public:
    // Empty: nothing is read or written.
    void SetDirectory(std::string dir) {
        dir_ = std::move(dir);
        warnedWrite_ = false;
    }
    const std::string& directory() const { return dir_; }

    // The pixels (ARGB8888) that svgFile rasterised at w x h gave, when a file
    // holds them for the SVG as it is now; null otherwise.
    SDL_Surface* Load(const std::string& svgFile, int w, int h) const;
    // Keeps pixels for the next Load; a failure to write is reported, not fatal.
    void Store(const std::string& svgFile, int w, int h, const SDL_Surface* pixels) const;

    // Where the pixels of svgFile at w x h are kept.
    std::string FileFor(const std::string& svgFile, int w, int h) const;

  private:
    void Prune(const std::string& svgFile, const std::string& kept) const;

    std::string dir_;
    mutable bool warnedWrite_ = false;  // a folder that takes no files is told once
};

}  // namespace engine

/*
 * Keeps rasterised SVGs on disk, one file per SVG path and asked size, so that a later launch can
 * load the pixels instead of making them again. Store writes a header, the SVG's path and the bare
 * pixel rows; Load reads the same layout and checks each part before it returns a surface. The
 * SVG's size and time of change are stored too, so editing it makes the file stale. After a
 * successful write, Prune removes older sizes. A failure costs only the saving: Load returns null
 * and Store gives up. An empty dir_ turns both off.
 */
#include "engine/render/RasterDiskCache.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "engine/log/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr char kMagic[4] = {'T', 'W', 'R', 'S'};
// Raise this when Header or the layout behind it changes; Load then refuses the files already on
// disk.
constexpr uint32_t kVersion = 1;
// Limits what a damaged header can ask for: 16384 x 16384 pixels of 4 bytes are 1 GiB, which still
// fits an int.
constexpr int kMaxSide = 16384;
constexpr int kSizesKept = 3;  // of one SVG

// Written and read as raw memory, so the order and types of the fields are the file format. askedW
// and askedH are the size requested; w and h are that of the stored pixels, which may differ.
struct Header {
    char magic[4];
    uint32_t version;
    uint64_t sourceSize;
    int64_t sourceTime;  // the SVG's time of change, in its clock's ticks
    int32_t askedW, askedH, w, h;
    uint32_t pathLength;
};

// What the file was made from: the SVG's size and time of change.
bool Identify(const std::string& svgFile, uint64_t& size, int64_t& time) {
    std::error_code ec;
    size = fs::file_size(svgFile, ec);
    if (ec) return false;
    auto t = fs::last_write_time(svgFile, ec);
    if (ec) return false;
    time = int64_t(t.time_since_epoch().count());
    return true;
}

// FNV-1a: the same name for the same path on every run.
uint64_t Hash(const std::string& s) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    return h;
}

}  // namespace

// The name holds only a hash of the path, so two paths could share a file; Load compares the full
// path for that reason. The longest possible name fits the buffer.
std::string RasterDiskCache::FileFor(const std::string& svgFile, int w, int h) const {
    char name[64];
    std::snprintf(name, sizeof name, "%016llx-%dx%d.raster", (unsigned long long)Hash(svgFile), w,
                  h);
    return (fs::path(dir_) / name).string();
}

SDL_Surface* RasterDiskCache::Load(const std::string& svgFile, int w, int h) const {
    if (dir_.empty()) return nullptr;
    const std::string file = FileFor(svgFile, w, h);
    std::ifstream in(file, std::ios::binary);
    if (!in) return nullptr;  // not made yet
    auto reject = [&](const std::string& why) -> SDL_Surface* {
        Log::Warning("Raster cache '" + file + "' for '" + svgFile + "' " + why +
                     "; rasterising the SVG again");
        return nullptr;
    };
    uint64_t size = 0;
    int64_t time = 0;
    // Without a readable SVG there is nothing to compare the file with, so this is a plain miss
    // with no warning.
    if (!Identify(svgFile, size, time)) return nullptr;
    Header hd{};
    if (!in.read(reinterpret_cast<char*>(&hd), sizeof hd) ||
        std::memcmp(hd.magic, kMagic, sizeof kMagic) != 0 || hd.version != kVersion)
        return reject("is not a raster cache file of this version");
    // Must come before the path string and the surface are allocated, as both take their size from
    // these fields.
    if (hd.w <= 0 || hd.h <= 0 || hd.w > kMaxSide || hd.h > kMaxSide || hd.pathLength > 4096)
        return reject("is damaged (a size out of range)");
    std::string path(hd.pathLength, '\0');
    if (!in.read(path.data(), std::streamsize(path.size())))
        return reject("is damaged (cut short)");
    if (path != svgFile || hd.askedW != w || hd.askedH != h)
        return reject("belongs to another image or size");
    if (hd.sourceSize != size || hd.sourceTime != time)
        return reject("is stale (the SVG changed since)");
    // On success the surface passes to the caller, who frees it.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, hd.w, hd.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    bool ok = true;
    const auto row = std::streamsize(hd.w) * 4;
    // SDL may pad its rows but the file has no padding, so a padded surface is filled row by row.
    if (s->pitch == row)  // one read, as it was written
        ok = bool(in.read(static_cast<char*>(s->pixels), row * hd.h));
    else
        for (int y = 0; y < hd.h && ok; ++y)
            ok = bool(in.read(static_cast<char*>(s->pixels) + y * s->pitch, row));
    if (ok) {
        // Reading exactly the last byte does not set the end-of-file flag; peeking one further
        // does, and finds any surplus bytes.
        in.peek();
        ok = in.eof();
    }
    if (!ok) {
        SDL_FreeSurface(s);
        return reject("is damaged (its pixels are cut short or run on)");
    }
    return s;
}

// A window resized through many sizes would leave a file at each: only the
// newest few sizes of an SVG stay.
void RasterDiskCache::Prune(const std::string& svgFile, const std::string& kept) const {
    // The hash and dash are shared by all sizes of this SVG, whatever follows them.
    char prefix[24];
    std::snprintf(prefix, sizeof prefix, "%016llx-", (unsigned long long)Hash(svgFile));
    std::vector<std::pair<fs::file_time_type, fs::path>> sizes;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir_, ec)) {
        const std::string name = entry.path().filename().string();
        // The extension test passes over .part files, which another process may still be writing.
        if (name.rfind(prefix, 0) != 0 || entry.path().extension() != ".raster" ||
            entry.path() == fs::path(kept))
            continue;
        sizes.emplace_back(entry.last_write_time(ec), entry.path());
    }
    if (int(sizes.size()) < kSizesKept) return;
    std::sort(sizes.begin(), sizes.end(), [](auto& a, auto& b) { return a.first > b.first; });
    // The file just written is not in the list, so only two others may stay: of four, sorted
    // newest first, those at index 2 and 3 go.
    for (size_t i = size_t(kSizesKept) - 1; i < sizes.size(); ++i) fs::remove(sizes[i].second, ec);
}

void RasterDiskCache::Store(const std::string& svgFile, int w, int h,
                            const SDL_Surface* pixels) const {
    // The pixel format is not recorded in the file and Load assumes ARGB8888, so no other may be
    // written.
    if (dir_.empty() || !pixels || pixels->format->format != SDL_PIXELFORMAT_ARGB8888) return;
    uint64_t size = 0;
    int64_t time = 0;
    if (!Identify(svgFile, size, time)) return;
    std::error_code ec;
    // A failure here is not checked; it shows when the file below cannot be opened.
    fs::create_directories(dir_, ec);
    const std::string file = FileFor(svgFile, w, h);
    // Written aside and renamed into place: a reader never sees half a file.
    const std::string part = file + "." + std::to_string(::getpid()) + ".part";
    Header hd{};
    std::memcpy(hd.magic, kMagic, sizeof kMagic);
    hd.version = kVersion;
    hd.sourceSize = size;
    hd.sourceTime = time;
    hd.askedW = w;
    hd.askedH = h;
    hd.w = pixels->w;
    hd.h = pixels->h;
    hd.pathLength = uint32_t(svgFile.size());
    bool ok = false;
    {
        // The enclosing block closes the stream before the file is renamed or removed.
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        if (out) {
            out.write(reinterpret_cast<const char*>(&hd), sizeof hd);
            out.write(svgFile.data(), std::streamsize(svgFile.size()));
            const auto row = std::streamsize(pixels->w) * 4;
            if (pixels->pitch == row)  // one write: the browser's files grow per write
                out.write(static_cast<const char*>(pixels->pixels), row * pixels->h);
            else
                for (int y = 0; y < pixels->h; ++y)
                    out.write(static_cast<const char*>(pixels->pixels) + y * pixels->pitch, row);
            // Flushing first brings out errors in buffered data, so a file cut short by a full
            // disk is not renamed into place.
            ok = bool(out.flush());
        }
    }
    std::error_code renamed;
    if (ok) fs::rename(part, file, renamed);
    // Only after the rename, so that old sizes are not given up for a file that never arrived.
    if (ok && !renamed) Prune(svgFile, file);
    if (!ok || renamed) {
        fs::remove(part, ec);
        // Warns once per cache object; later failures are silent, so an unwritable directory does
        // not fill the log.
        if (!warnedWrite_)
            Log::Warning("Raster cache '" + file + "' could not be written; SVGs will be " +
                         "rasterised again on the next launch");
        warnedWrite_ = true;
    }
}

}  // namespace engine

/*
 * Checks that rasterised SVGs are kept on disk, drawn again from there, and replaced once the SVG
 * changes or the kept file is damaged. One test goes through the shared TextureCache, with a
 * second RasterDiskCache on the same folder to find and overwrite what it kept. The other calls
 * Store and Load directly and damages the file between them. LogCapture counts the lines, since
 * each fault must be reported once and a plain miss not at all.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "RenderFixture.h"
#include "engine/render/RasterDiskCache.h"
#include "engine/render/TextureCache.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {

namespace fs = std::filesystem;

class RasterDiskCacheTest : public RenderFixture {
  protected:
    // Runs before the base destructor, so the shared cache lets go of the folder while root_ still
    // exists.
    ~RasterDiskCacheTest() override { TextureCache::Instance().SetDiskCacheDirectory(""); }

    // Returns the full path, which RasterDiskCache takes; TextureCache is asked for the same image
    // as "Art/sky", without root or extension. The 20x10 here is the size the tests look up.
    std::string Svg(const std::string& rel, const char* colour) {
        WriteText(
            rel, std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10">)") +
                     "<rect width=\"20\" height=\"10\" fill=\"" + colour + "\"/></svg>");
        return File(rel).string();
    }
    // The caller owns the surface and must free it.
    static SDL_Surface* Filled(int w, int h, SDL_Color c) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
        return s;
    }
    // The colour the cache's texture of path draws with.
    SDL_Color Drawn(const std::string& path) {
        // Declared before ref, so ref is gone by the time the target releases its textures and
        // destroys the renderer.
        SoftwareTarget target(4, 4);
        auto ref = TextureCache::Instance().Texture(target.renderer, path);
        SDL_RenderCopy(target.renderer, ref.texture, nullptr, nullptr);
        // Flushes SDL's queued draw commands; before this the surface may not hold the copy yet.
        SDL_RenderPresent(target.renderer);
        return target.Pixel(2, 2);
    }
};

TEST_F(RasterDiskCacheTest, ALaterLaunchTakesTheRasterFromDiskUntilTheSvgChanges) {
    const std::string svg = Svg("Art/sky.svg", "#00ff00");
    const std::string dir = (root_ / "raster").string();
    TextureCache& cache = TextureCache::Instance();
    cache.SetDiskCacheDirectory(dir);
    EXPECT_TRUE(Near(Drawn("Art/sky"), kGreen));
    RasterDiskCache disk;
    disk.SetDirectory(dir);
    ASSERT_TRUE(fs::exists(disk.FileFor(svg, 20, 10))) << "the first raster is kept";

    // What an earlier launch kept is drawn without rasterising: here, red.
    SDL_Surface* red = Filled(20, 10, kRed);
    // Red under an SVG that says green: the colour drawn next tells whether it came from disk or
    // from a new raster.
    disk.Store(svg, 20, 10, red);
    SDL_FreeSurface(red);
    // Stands in for a new launch: the textures in memory go, the files stay.
    cache.Clear();
    EXPECT_TRUE(Near(Drawn("Art/sky"), kRed)) << "the kept pixels, not a new raster";

    // The SVG changes: the kept pixels are stale, said once, and made again.
    Svg("Art/sky.svg", "#0000ff");
    // Both versions have the same length and are written moments apart, so the time is pushed on
    // to make the change certain to show.
    fs::last_write_time(svg, fs::last_write_time(svg) + std::chrono::hours(1));
    cache.Clear();
    {
        LogCapture log;
        EXPECT_TRUE(Near(Drawn("Art/sky"), kBlue));
        EXPECT_EQ(log.Count("stale"), 1);
        EXPECT_EQ(log.lines.size(), 1u);
    }
    cache.Clear();
    LogCapture quiet;
    EXPECT_TRUE(Near(Drawn("Art/sky"), kBlue));
    EXPECT_TRUE(quiet.lines.empty()) << "made again, the file is good";
}

TEST_F(RasterDiskCacheTest, ADamagedFileIsReportedOnceAndIgnored) {
    const std::string svg = Svg("Art/hill.svg", "#00ff00");
    RasterDiskCache disk;
    disk.SetDirectory((root_ / "raster").string());
    const std::string file = disk.FileFor(svg, 20, 10);
    {
        LogCapture log;
        EXPECT_EQ(disk.Load(svg, 20, 10), nullptr) << "nothing kept yet";
        EXPECT_TRUE(log.lines.empty()) << "a file not made yet is no fault";
    }
    using Damage = std::function<void(std::string&)>;
    struct Case {
        const char* name;
        Damage damage;
    } cases[] = {
        {"cut to a few bytes", [](std::string& b) { b.resize(10); }},
        {"pixels cut short", [](std::string& b) { b.resize(b.size() - 4); }},
        {"pixels run on", [](std::string& b) { b += "more"; }},
        {"not ours", [](std::string& b) { b.replace(0, 4, "PNG!"); }},
        {"a width out of range", [](std::string& b) { b.replace(32, 4, "\xff\xff\xff\x7f", 4); }},
        {"empty", [](std::string& b) { b.clear(); }},
    };
    SDL_Surface* green = Filled(20, 10, kGreen);
    for (const Case& c : cases) {
        // A good file for each case, so no damage carries over from the one before.
        disk.Store(svg, 20, 10, green);
        std::string bytes;
        {
            std::ifstream in(file, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        c.damage(bytes);
        // The temporary stream closes at the end of this statement, so Load sees all the bytes.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
        LogCapture log;
        EXPECT_EQ(disk.Load(svg, 20, 10), nullptr) << c.name;
        // The line must name the damaged file, and the next check allows no other line beside it.
        EXPECT_EQ(log.Count(file), 1) << c.name;
        EXPECT_EQ(log.lines.size(), 1u) << c.name;
    }
    // Written again, it serves again.
    disk.Store(svg, 20, 10, green);
    SDL_Surface* back = disk.Load(svg, 20, 10);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(static_cast<Uint32*>(back->pixels)[5], static_cast<Uint32*>(green->pixels)[5]);
    SDL_FreeSurface(back);
    EXPECT_EQ(disk.Load(svg, 40, 20), nullptr) << "another size is another file";
    // A window resized through many sizes keeps only the newest few of them.
    for (int w = 21; w <= 30; ++w) {
        // Eleven sizes of one SVG have been stored by the end, widths 20 to 30, and three files
        // remain.
        SDL_Surface* s = Filled(w, 10, kGreen);
        disk.Store(svg, w, 10, s);
        SDL_FreeSurface(s);
    }
    int files = 0;
    for (const auto& entry : fs::directory_iterator(root_ / "raster"))
        files += entry.path().extension() == ".raster";
    EXPECT_EQ(files, 3);
    SDL_Surface* newest = disk.Load(svg, 30, 10);
    EXPECT_NE(newest, nullptr);
    SDL_FreeSurface(newest);

    // A folder that takes no files: said once, nothing breaks.
    WriteText("blocked", "a file where the folder should be");
    RasterDiskCache blocked;
    blocked.SetDirectory(File("blocked").string());
    LogCapture log;
    blocked.Store(svg, 20, 10, green);
    blocked.Store(svg, 20, 10, green);
    EXPECT_EQ(blocked.Load(svg, 20, 10), nullptr);
    // Two failed stores and a failed load share this one line.
    EXPECT_EQ(log.lines.size(), 1u);
    SDL_FreeSurface(green);
}

}  // namespace

// The browser's entry point: the same game in a canvas, its frames driven by
// the browser (requestAnimationFrame) instead of a loop of our own. The page
// (web/index.html, web/pre.js) mounts the persistent storage at /data first.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/app/WindowHost.h"
#include "game/ads/sdk/AdsSdk.h"
#include "game/app/GameBoot.h"
#include "game/app/LevelRunner.h"
#include "game/services/RemoteConfigSettings.h"

namespace {

engine::WindowHost* host = nullptr;
double lastFrameMs = 0;

EM_JS(void, trapwise_page_error, (const char* text), {
    if (Module.trapwiseShowError) Module.trapwiseShowError(UTF8ToString(text));
});

// A point of the start on the page's timeline (performance.mark).
EM_JS(void, trapwise_mark, (const char* what), {
    if (window.trapwise && window.trapwise.mark) window.trapwise.mark(UTF8ToString(what));
});

EM_JS(void, trapwise_first_frame, (), {
    if (Module.trapwiseFirstFrame) Module.trapwiseFirstFrame();
});

// The N of "?level=N" in the page's address, else 0.
EM_JS(int, trapwise_level_asked, (), {
    var n = parseInt(new URLSearchParams(location.search).get("level") || "0", 10);
    return n > 0 ? n : 0;
});

// The URL of "?remote-config=URL" (as --remote-config URL), else null; the
// caller frees it.
EM_JS(char*, trapwise_remote_config_asked, (), {
    var url = new URLSearchParams(location.search).get("remote-config");
    if (!url) return 0;
    var size = lengthBytesUTF8(url) + 1;
    var ptr = _malloc(size);
    stringToUTF8(url, ptr, size);
    return ptr;
});

void Frame() {
    const double now = emscripten_get_now();
    const double delta = (now - lastFrameMs) / 1000.0;
    lastFrameMs = now;
    const bool first = host->frameCount() == 0;
    if (!host->RunFrame(delta)) {
        emscripten_cancel_main_loop();
        AdsSdk::Shutdown();
        return;
    }
    if (first) trapwise_first_frame();
}

}  // namespace

// The page's own frame timing (the browser test's): n frames of the running
// game, each from its start to its present. The mean in ms; the worst goes to
// trapwise_worst_frame().
static double worstFrameMs = 0;
extern "C" EMSCRIPTEN_KEEPALIVE double trapwise_time_frames(int n) {
    double total = 0;
    worstFrameMs = 0;
    for (int i = 0; i < n; ++i) {
        const double start = emscripten_get_now();
        host->RunFrame(engine::WindowHost::kScreenshotFrameTime);
        const double spent = emscripten_get_now() - start;
        total += spent;
        worstFrameMs = std::max(worstFrameMs, spent);
    }
    return n > 0 ? total / n : 0;
}
// Frames drawn so far; a game in the background draws none.
extern "C" EMSCRIPTEN_KEEPALIVE int trapwise_frame_count() {
    return host ? host->frameCount() : 0;
}
extern "C" EMSCRIPTEN_KEEPALIVE double trapwise_worst_frame() {
    return worstFrameMs;
}

int main() {
    trapwise_mark("main");
    if (char* url = trapwise_remote_config_asked()) {
        RemoteConfigSettings::SetUrlOverride(std::string(url));
        std::free(url);
    }
    engine::HostOptions options;
    options.assetsDir = "/assets";
    options.dataDir = "/data";
    engine::WindowOptions window;
    // The window is the page's canvas; it follows the browser window's size.
    window.width = EM_ASM_INT({ return window.innerWidth; });
    window.height = EM_ASM_INT({ return window.innerHeight; });
    if (window.width < 1 || window.height < 1) window.width = 540, window.height = 960;
    host = new engine::WindowHost(options, window);
    if (engine::WindowOpenResult opened = host->Open(); !opened) {
        std::string text = "The game cannot start: " + opened.message;
        std::fprintf(stderr, "trapwise: %s\n", text.c_str());
        trapwise_page_error(text.c_str());
        return 1;
    }
    trapwise_mark("window");
    // "?level=N" plays level N straight, as `trapwise --level N` does.
    const int level = trapwise_level_asked();
    std::shared_ptr<const LevelConfig> config;
    if (level > 0) {
        std::string error;
        config = LevelRunner::FindLevel(level, error);
        if (!config) trapwise_page_error(("Level " + std::to_string(level) + ": " + error).c_str());
    }
    if (config)
        host->Boot([&](engine::World& w) { LevelRunner::Boot(w, config, nullptr, nullptr); });
    else
        host->Boot([](engine::World& w) { LoadBootScene(w); });
    trapwise_mark("booted");
    lastFrameMs = emscripten_get_now();
    emscripten_set_main_loop(Frame, 0, false);
    return 0;
}

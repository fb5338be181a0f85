// The browser's entry point: the same game in a canvas, its frames driven by
// the browser (requestAnimationFrame) instead of a loop of our own. The page
// (web/index.html, web/pre.js) mounts the persistent storage at /data first.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <string>

#include "engine/app/WindowHost.h"
#include "game/ads/sdk/AdsSdk.h"
#include "game/core/GameBoot.h"

namespace {

engine::WindowHost* host = nullptr;
double lastFrameMs = 0;

EM_JS(void, trapwise_page_error, (const char* text), {
    if (Module.trapwiseShowError) Module.trapwiseShowError(UTF8ToString(text));
});

EM_JS(void, trapwise_first_frame, (), {
    if (Module.trapwiseFirstFrame) Module.trapwiseFirstFrame();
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

// The frame time of the page's own measurement (the browser test's): n
// frames of the running game, each timed from its start to its present.
extern "C" EMSCRIPTEN_KEEPALIVE double trapwise_time_frames(int n) {
    double worst = 0;
    for (int i = 0; i < n; ++i) {
        const double start = emscripten_get_now();
        host->RunFrame(engine::WindowHost::kScreenshotFrameTime);
        const double spent = emscripten_get_now() - start;
        if (spent > worst) worst = spent;
    }
    return worst;
}

int main() {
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
    host->Boot([](engine::World& w) { LoadBootScene(w); });
    lastFrameMs = emscripten_get_now();
    emscripten_set_main_loop(Frame, 0, false);
    return 0;
}

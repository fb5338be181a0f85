#include "engine/app/WindowHost.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "BuildSettings.h"
#include "engine/app/AppFocus.h"
#include "engine/app/EngineSetup.h"
#include "engine/audio/AudioBackend.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextureCache.h"
#include "engine/store/DataDir.h"

namespace engine {

WindowHost::WindowHost(const HostOptions& host, WindowOptions window)
    : services_(host), options_(std::move(window)) {
    RegisterEngineComponents();
    world_ = std::make_unique<World>();
    World::SetCurrent(world_.get());
    // Silent until Open has found a display: without one there is no game to
    // hear, and the sound system's complaints would bury the one line that matters.
    SetUpWorld(*world_, /*silentAudio=*/true);
}

WindowHost::~WindowHost() {
    // The world's systems let go of their textures while the renderer lives.
    world_.reset();
    World::SetCurrent(nullptr);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void WindowHost::LoadControllerMappings(const std::string& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return;
    int added = SDL_GameControllerAddMappingsFromFile(file.c_str());
    if (added < 0)
        Log::Warning("Game controller mappings in " + file + " not loaded: " + SDL_GetError());
    else
        Log::Info("Game controller mappings: " + std::to_string(added) + " from " + file);
}

WindowOpenResult WindowHost::Open() {
    if (window_) return {};
    // SDL, X11, ALSA and the GPU drivers print their own chatter to stderr.
    Log::LibraryQuiet quiet;
    // Docks match the window to its desktop entry by the window's class
    // (X11) or app id (Wayland): both are the desktop entry's id. The
    // environment may still name another.
    const std::string appId(build::kAppId);
    setenv("SDL_VIDEO_X11_WMCLASS", appId.c_str(), 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", appId.c_str(), 0);
    SDL_SetHint(SDL_HINT_APP_NAME, std::string(build::kProductName).c_str());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return {WindowError::NoVideo,
                std::string("no display to open a window on: ") + SDL_GetError()};
    sdlStarted_ = true;
    // With no display SDL falls back to drivers that show nothing; a player
    // would face a game running unseen. Only take them when asked for by name.
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked))
        return {WindowError::NoVideo, "no display to open a window on"};
    AudioBackend::SetCurrent(AudioBackend::Create(/*silent=*/false));
    // Game controllers are welcome but not needed.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        Log::Warning(std::string("Game controllers are not available: ") + SDL_GetError());
    else
        LoadControllerMappings(DataDir::Get() + "/" + kControllerMappingsFile);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");

    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, options_.width, options_.height, flags);
    if (!window_)
        return {WindowError::NoWindow,
                std::string("the window could not be created: ") + SDL_GetError()};
    SDL_SetWindowMinimumSize(window_, 180, 320);

    if (!options_.softwareRenderer) {
        Uint32 rflags = SDL_RENDERER_ACCELERATED | (options_.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        renderer_ = SDL_CreateRenderer(window_, -1, rflags);
        if (!renderer_)
            Log::Warning(std::string("No accelerated renderer (") + SDL_GetError() +
                         "); drawing with SDL's software renderer");
    }
    if (!renderer_) {
        // Present the software renderer's pixels straight to the window: by
        // default SDL would hand them to an OpenGL texture, and starting
        // OpenGL (a software one under Xvfb) costs more than the first frame.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_)
        return {WindowError::NoRenderer,
                std::string("no renderer for the window: ") + SDL_GetError()};
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    Log::Info(std::string("Window ") + std::to_string(options_.width) + "x" +
              std::to_string(options_.height) + ", renderer " + (info.name ? info.name : "?") +
              (vsync_ ? ", vsync" : ""));

    // The render system letterboxes the reference aspect into the drawable
    // and draws at its real size (no logical size: on SDL's software renderer
    // that would scale every copy). Pointer events get the same pixels.
    world_->System<RenderSystem>().AttachRenderer(renderer_);
    // Rasterised SVGs are kept for the next launch (most of a launch was
    // rasterising the splash).
    if (std::string cache = DataDir::CacheDir(); !cache.empty())
        TextureCache::Instance().SetDiskCacheDirectory(cache + "/raster-cache");
    UpdateScreenSize();
    return {};
}

void WindowHost::Boot(const std::function<void(World&)>& boot) {
    boot(*world_);
}

void WindowHost::ToggleFullscreen() {
    bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        Log::Warning(std::string("Fullscreen could not be toggled: ") + SDL_GetError());
}

void WindowHost::UpdateScreenSize() {
    int pw = 0, ph = 0, ww = 0, wh = 0;
    SDL_GetRendererOutputSize(renderer_, &pw, &ph);
    SDL_GetWindowSize(window_, &ww, &wh);
    pixelsPerPoint_ = ww > 0 ? float(pw) / float(ww) : 1.0f;
    world_->System<RenderSystem>().SetScreenSize(float(pw), float(ph));
    if (auto* input = world_->FindSystem<InputSystem>())
        input->SetScreenSize({float(pw), float(ph)});
}

void WindowHost::ToPixels(SDL_Event& e) const {
    // High-density displays report the mouse in points, not drawn pixels.
    if (pixelsPerPoint_ == 1.0f) return;
    auto scale = [&](Sint32& v) { v = Sint32(std::lround(v * pixelsPerPoint_)); };
    switch (e.type) {
        case SDL_MOUSEMOTION:
            scale(e.motion.x), scale(e.motion.y), scale(e.motion.xrel), scale(e.motion.yrel);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            scale(e.button.x), scale(e.button.y);
            break;
        default:
            break;
    }
}

void WindowHost::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_WINDOWEVENT) OnWindowEvent(e.window);
        ToPixels(e);
        if (e.type == SDL_QUIT) {
            quit_ = true;
            continue;
        }
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
            ToggleFullscreen();
            continue;
        }
        if (hook_) {
            hook_(e);
        } else if (auto* input = world_->FindSystem<InputSystem>()) {
            input->HandleSdlEvent(e);
        }
    }
}

void WindowHost::OnWindowEvent(const SDL_WindowEvent& e) {
    if (e.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateScreenSize();
    if (!options_.pauseInBackground || !options_.screenshotPath.empty()) return;
    AppFocus& focus = world_->System<AppFocus>();
    switch (e.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            focus.SetFocused(false);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            focus.SetFocused(true);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            focus.SetMinimized(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
            focus.SetMinimized(false);
            break;
        default:
            break;
    }
}

void WindowHost::Render() {
    world_->System<RenderSystem>().Render();
}

bool WindowHost::WriteScreenshot(const std::string& file) {
    if (!renderer_) return false;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    bool ok = false;
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (shot && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                                     shot->pitch) == 0)
        ok = IMG_SavePNG(shot, file.c_str()) == 0;
    if (ok)
        Log::Info("Screenshot written to " + file);
    else
        Log::Error("Screenshot '" + file + "' could not be written: " + SDL_GetError());
    if (shot) SDL_FreeSurface(shot);
    return ok;
}

bool WindowHost::RunFrame(double delta) {
    if (quit_) return false;
    PumpEvents();
    if (auto* focus = world_->FindSystem<AppFocus>(); focus && focus->inBackground()) {
        // The frozen picture stays up while the window is visible; nothing
        // advances, and the loop waits instead of spinning.
        if (renderer_ && !focus->minimized()) {
            Render();
            SDL_RenderPresent(renderer_);
        }
#ifndef __EMSCRIPTEN__
        SDL_Delay(30);  // the browser itself calls less often in the background
#endif
        return !quit_;
    }
    world_->Frame(std::clamp(delta, 0.0, kMaxFrameDelta));
    if (renderer_) {
        Render();
        ++frames_;
        if (!options_.screenshotPath.empty() && frames_ >= options_.screenshotFrames) {
            exitCode_ = WriteScreenshot(options_.screenshotPath) ? 0 : 1;
            quit_ = true;
        }
        if (options_.quitAfterFrames > 0 && frames_ >= options_.quitAfterFrames) quit_ = true;
        SDL_RenderPresent(renderer_);
    } else {
        ++frames_;
    }
    return !quit_;
}

int WindowHost::Run() {
    const bool screenshot = !options_.screenshotPath.empty();
    const double freq = double(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    double delta = kScreenshotFrameTime;  // the first frame has no previous one
    while (true) {
        Uint64 start = SDL_GetPerformanceCounter();
        if (!RunFrame(screenshot ? kScreenshotFrameTime : delta)) break;
        // Without vsync, keep to about 60 frames a second instead of spinning.
        if (!vsync_ && !screenshot) {
            double spent = double(SDL_GetPerformanceCounter() - start) / freq;
            if (spent < kScreenshotFrameTime)
                SDL_Delay(Uint32((kScreenshotFrameTime - spent) * 1000));
        }
        Uint64 now = SDL_GetPerformanceCounter();
        delta = double(now - last) / freq;
        last = now;
    }
    return exitCode_;
}

}  // namespace engine

#pragma once
#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/app/HostServices.h"
#include "engine/scene/World.h"

namespace engine {

struct WindowOptions {
    int width = 540, height = 960;  // portrait; the window may be resized
    bool fullscreen = false;
    bool softwareRenderer = false;  // SDL's own, for benchmarks and odd drivers
    bool vsync = true;
    std::string title = "Trapwise";
    // After screenshotFrames frames, write what the window shows and quit.
    std::string screenshotPath;
    int screenshotFrames = 60;
    // Quit after this many frames (0: run until closed), to measure a run.
    int quitAfterFrames = 0;
    // Stand still while the window has no focus or is minimised, as a phone
    // app in the background. Screenshot runs never do: they count frames.
    bool pauseInBackground = true;
};

enum class WindowError { None, NoVideo, NoWindow, NoRenderer };

struct WindowOpenResult {
    WindowError error = WindowError::None;
    std::string message;  // one line: what failed and SDL's reason
    explicit operator bool() const { return error == WindowError::None; }
};

// Runs the game in a desktop window: a portrait window whose drawing is
// letterboxed to the reference aspect 1080:1920 (bars outside). The world, the
// UI and pointer events share the window's drawn pixels (RenderSystem::viewport
// is the letterboxed part). Each frame: SDL events (to the input hook),
// World::Frame with the real, clamped delta, render (step 8) and present.
class WindowHost {
  public:
    // A stall (a dragged window, a debugger) counts as this much time at most.
    static constexpr double kMaxFrameDelta = 0.1;
    // Screenshot runs advance by exactly this per frame, so they come out the same.
    static constexpr double kScreenshotFrameTime = 1.0 / 60.0;

    WindowHost(const HostOptions& host, WindowOptions window);
    ~WindowHost();
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    // SDL's game controller mappings (one controller a line, as SDL's
    // gamecontrollerdb.txt) read from this file in the data folder, if there.
    static constexpr const char* kControllerMappingsFile = "gamecontrollerdb.txt";
    // Adds the mappings of file when it exists; a bad file is reported.
    static void LoadControllerMappings(const std::string& file);

    // Opens the window and its renderer. When there is no display the result
    // says so; the caller can fall back to the headless host.
    WindowOpenResult Open();
    // Builds the scene; its Start steps run in the first frame.
    void Boot(const std::function<void(World&)>& boot);
    // The frame loop, until the window closes or RequestQuit. The exit code.
    int Run();
    // One frame of the loop; false once the host is quitting.
    bool RunFrame(double delta);
    void RequestQuit() { quit_ = true; }

    // Input events go here; without a hook, to the world's InputSystem.
    void SetEventHook(std::function<void(const SDL_Event&)> hook) { hook_ = std::move(hook); }

    World& world() { return *world_; }
    KeyValueStore& store() { return services_.store(); }
    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    int frameCount() const { return frames_; }

    // What the window shows now (bars included) as a PNG. False after a log line.
    bool WriteScreenshot(const std::string& file);

  private:
    void PumpEvents();
    void OnWindowEvent(const SDL_WindowEvent& e);
    void UpdateScreenSize();
    void ToPixels(SDL_Event& e) const;
    void Render();
    void ToggleFullscreen();

    HostServices services_;
    WindowOptions options_;
    std::unique_ptr<World> world_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool vsync_ = false;
    float pixelsPerPoint_ = 1;
    bool sdlStarted_ = false;
    bool quit_ = false;
    int frames_ = 0;
    int exitCode_ = 0;
    std::function<void(const SDL_Event&)> hook_;
};

}  // namespace engine

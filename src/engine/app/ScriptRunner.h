#pragma once
#include <SDL.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Math.h"

namespace engine {

class GameObject;
class World;
struct HostOptions;
struct WindowOptions;

// Plays a plain-text script of player actions and checks against a running
// world, one step per line, through the real input path (the input system's
// queue, so each action is seen by the next frame like a player's). Used by
// `trapwise --script FILE` in either host, and by tests.
//
//   # a comment; blank lines are skipped
//   wait 1.5s | wait 30f            time passes (seconds or frames)
//   tap PATH | tap X Y              press and release, one frame apart
//   press PATH | press X Y          the pointer goes down and stays
//   release [PATH | X Y]            it comes up (where it is, by default)
//   hold PATH 1s                    press, keep it down that long, release
//   key NAME [0.5s]                 an SDL key name (Space, Left, A, Escape)
//   drag X1 Y1 X2 Y2 [0.3s]         press, move there over that time, release
//   screenshot FILE                 the window writes a PNG; headless logs a note
//   expect active PATH              the object exists and is active in the scene
//   expect inactive PATH            it is missing or inactive
//   expect text PATH "TEXT"         its Text reads exactly TEXT
//
// PATH is an object's path from the scene root ("UIRoot/Canvas/BasicContent/
// UIPanel_Splash"); quote it when it holds spaces. X and Y are window pixels
// of the 1080 x 1920 reference screen, from the top-left corner. An object
// tapped by its path must be a UI object (the centre of its rectangle is used).
class ScriptRunner {
  public:
    static constexpr double kFrameTime = 1.0 / 60.0;
    static constexpr int kPointerId = 0;

    struct Hooks {
        // Runs one frame of dt seconds; false when the host is shutting down.
        std::function<bool(double dt)> frame;
        // Writes what the window shows; empty in the headless host.
        std::function<bool(const std::string& file)> screenshot;
    };

    enum class Kind {
        WaitSeconds,
        WaitFrames,
        Tap,
        Press,
        Release,
        Hold,
        Key,
        Drag,
        Screenshot,
        ExpectActive,
        ExpectInactive,
        ExpectText
    };
    struct Step {
        Kind kind = Kind::WaitFrames;
        int line = 0;
        std::string source;  // the line as written
        std::string path;    // object path or file
        std::string text;    // expected text
        bool atPoint = false;
        Vec2 from, to;
        double seconds = 0;  // waits, holds, keys, drags
        int frames = 0;      // frame waits
        SDL_Scancode key = SDL_SCANCODE_UNKNOWN;
    };

    ScriptRunner(World& world, Hooks hooks) : world_(world), hooks_(std::move(hooks)) {}

    // False, with error() naming the file and line, when a line does not parse.
    bool Load(std::string_view text, std::string name);
    bool LoadFile(const std::string& path);
    // Every step in order. 0 when all passed; 1 at the first step that fails,
    // with error() as "FILE:LINE: <line>: <what went wrong>".
    int Run();

    // `trapwise --script FILE`: boots with boot in the headless host (window
    // null) or in a window, runs one frame for the boot step, then the
    // script. The exit code: 0 passed, 1 a step failed, 2 the script does not
    // parse or the window cannot open; the reason goes to stderr.
    static int RunFile(const std::string& file, const HostOptions& host,
                       const WindowOptions* window, const std::function<void(World&)>& boot);

    const std::vector<Step>& steps() const { return steps_; }
    const std::string& error() const { return error_; }

  private:
    bool ParseLine(std::string_view line, int number);
    bool Execute(const Step& s);
    bool Frames(int n);
    bool Seconds(double s);
    bool PointOf(const Step& s, Vec2& out);
    GameObject* Find(const std::string& path);
    bool Fail(const Step& s, const std::string& what);

    World& world_;
    Hooks hooks_;
    std::string name_;
    std::vector<Step> steps_;
    std::string error_;
};

}  // namespace engine

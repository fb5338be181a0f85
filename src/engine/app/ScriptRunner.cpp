/*
 * Turns script text into a list of Step records, then replays them in order against a live world.
 * Load splits the text into lines and ParseLine checks each one completely, so a malformed line is
 * reported before any step runs. Run hands the steps to Execute, which queues input and then runs
 * frames through hooks_.frame, because queued input is seen only by the next frame. Failures
 * travel back as false with the reason in error_, and RunFile turns the outcome into an exit code
 * for either host.
 */
#include "engine/app/ScriptRunner.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/app/HeadlessHost.h"
#include "engine/app/WindowHost.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/log/Printable.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestDriver.h"

namespace engine {
namespace {

// Words split at blanks; "..." keeps blanks and takes \" and \\ escapes.
bool Tokenize(std::string_view line, std::vector<std::string>& out, std::string& error) {
    // A quote is special only as the first character of a word: a"b stays one word with the quote
    // in it, while "a"b gives the two words a and b.
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
            continue;
        }
        std::string tok;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                // A backslash takes the next character as it is, so \n gives the letter n. One
                // that ends the line is kept as text, and the quote then counts as not closed.
                if (c == '\\' && i < line.size()) {
                    tok += line[i++];
                } else if (c == '"') {
                    closed = true;
                    break;
                } else {
                    tok += c;
                }
            }
            if (!closed) {
                error = "a quote is not closed";
                return false;
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t') tok += line[i++];
        }
        // Pushed even when empty, so "" can stand for an empty expected text.
        out.push_back(std::move(tok));
    }
    return true;
}

// strtod must consume the whole string, so 12px fails, and an overflow such as 1e999 fails as
// infinite. out may be overwritten even when the result is false.
bool Number(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end && *end == 0 && std::isfinite(out);
}

// "1.5s", "250ms", "30f"; or a number and "s", "seconds", "f", "frames".
bool Duration(const std::vector<std::string>& t, size_t& i, double& seconds, int* frames) {
    if (i >= t.size()) return false;
    const std::string& s = t[i];
    // The digits and dots are cut off first: 250ms splits into 250 and ms, while 1.2.3s is refused
    // by Number. With no leading digits the empty string is refused too, so -5s does not parse.
    size_t n = 0;
    while (n < s.size() && (std::isdigit(static_cast<unsigned char>(s[n])) || s[n] == '.')) ++n;
    double v = 0;
    // The cap keeps the later frame count within int: 1e6 seconds at 60 frames a second is 60
    // million.
    if (!Number(s.substr(0, n), v) || v < 0 || v > 1e6) return false;
    std::string unit = s.substr(n);
    // i moves on before the unit is checked, so a caller must drop the line when this returns
    // false.
    ++i;
    if (unit.empty() && i < t.size()) unit = t[i++];
    if (unit == "s" || unit == "sec" || unit == "seconds" || unit == "second") {
        seconds = v;
        if (frames) *frames = -1;
        return true;
    }
    if (unit == "ms") {
        seconds = v / 1000;
        if (frames) *frames = -1;
        return true;
    }
    // Callers that pass null for frames accept only times, so hold btLeft 30f is refused. A
    // fraction such as 1.5f is refused for every caller.
    if ((unit == "f" || unit == "frames" || unit == "frame") && frames && v == std::floor(v)) {
        *frames = int(v);
        return true;
    }
    return false;
}

bool Point(const std::vector<std::string>& t, size_t i, Vec2& out) {
    double x = 0, y = 0;
    if (i + 1 >= t.size() || !Number(t[i], x) || !Number(t[i + 1], y)) return false;
    out = {float(x), float(y)};
    return true;
}

}  // namespace

bool ScriptRunner::LoadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error_ = path + ": the script cannot be read";
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return Load(ss.str(), path);
}

bool ScriptRunner::Load(std::string_view text, std::string name) {
    name_ = std::move(name);
    steps_.clear();
    error_.clear();
    int number = 0;
    size_t start = 0;
    // The <= lets the empty rest after a final newline count as one more line, which ParseLine
    // skips as blank. On the last line start becomes size() + 1, which ends the loop.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        // CRLF files would otherwise leave a carriage return stuck to the last word.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        ++number;
        if (!ParseLine(line, number)) return false;
        start = end + 1;
    }
    return true;
}

bool ScriptRunner::ParseLine(std::string_view line, int number) {
    std::vector<std::string> t;
    std::string why;
    auto bad = [&](const std::string& what) {
        error_ = Printable(name_ + ":" + std::to_string(number) + ": " + std::string(line) + ": " +
                           what);
        return false;
    };
    if (!Tokenize(line, t, why)) return bad(why);
    // The first word can be empty when the line starts with "", but t[0][0] is then the
    // terminating null, not an out-of-range read.
    if (t.empty() || t[0][0] == '#') return true;

    Step s;
    s.line = number;
    s.source = std::string(line);
    const std::string& verb = t[0];
    size_t i = 1;
    // PATH or X Y as the argument at i; sets i past it.
    auto target = [&](bool optional) {
        // Numbers win over names: tap 10 20 is a point, while tap 10 alone is the path 10.
        if (Point(t, i, s.from)) {
            s.atPoint = true;
            i += 2;
            return true;
        }
        if (i < t.size()) {
            s.path = t[i++];
            return true;
        }
        return optional;
    };
    if (verb == "wait") {
        int frames = -1;
        if (!Duration(t, i, s.seconds, &frames))
            return bad("expected a time: wait 1.5s or wait 30f");
        // Duration sets frames to -1 for a time and to a count of zero or more for frames, so the
        // sign picks the kind.
        s.kind = frames >= 0 ? Kind::WaitFrames : Kind::WaitSeconds;
        s.frames = frames;
    } else if (verb == "tap" || verb == "press") {
        s.kind = verb == "tap" ? Kind::Tap : Kind::Press;
        if (!target(false)) return bad("expected an object path or X Y");
    } else if (verb == "release") {
        s.kind = Kind::Release;
        // The result can be ignored: with no argument path stays empty, which Execute reads as
        // releasing at the pointer's current position.
        target(true);
    } else if (verb == "hold") {
        s.kind = Kind::Hold;
        if (!target(false) || !Duration(t, i, s.seconds, nullptr))
            return bad("expected an object path or X Y, then a time: hold btLeft 1s");
    } else if (verb == "key") {
        s.kind = Kind::Key;
        if (i >= t.size()) return bad("expected a key name");
        s.key = SDL_GetScancodeFromName(t[i].c_str());
        if (s.key == SDL_SCANCODE_UNKNOWN) return bad("'" + t[i] + "' is not a key name");
        ++i;
        // Without a time seconds stays 0, which Execute turns into a single frame.
        if (i < t.size() && !Duration(t, i, s.seconds, nullptr))
            return bad("expected a time after the key");
    } else if (verb == "drag") {
        s.kind = Kind::Drag;
        s.seconds = 0.3;
        if (!Point(t, 1, s.from) || !Point(t, 3, s.to)) return bad("expected X1 Y1 X2 Y2");
        s.atPoint = true;
        i = 5;
        if (i < t.size() && !Duration(t, i, s.seconds, nullptr))
            return bad("expected a time after the points");
    } else if (verb == "screenshot") {
        s.kind = Kind::Screenshot;
        if (i >= t.size()) return bad("expected a file name");
        s.path = t[i++];
    } else if (verb == "expect") {
        std::string what = i < t.size() ? t[i++] : "";
        if (i >= t.size()) return bad("expected: expect active|inactive|text PATH");
        s.path = t[i++];
        if (what == "active") {
            s.kind = Kind::ExpectActive;
        } else if (what == "inactive") {
            s.kind = Kind::ExpectInactive;
        } else if (what == "text") {
            s.kind = Kind::ExpectText;
            if (i >= t.size()) return bad("expected the text, in quotes");
            s.text = t[i++];
        } else {
            return bad("expected: expect active|inactive|text PATH");
        }
    } else {
        return bad("unknown step '" + verb + "'");
    }
    // Leftover words are an error, so tap 10 20 30 takes the point and then rejects 30.
    if (i < t.size()) return bad("unexpected '" + t[i] + "'");
    steps_.push_back(std::move(s));
    return true;
}

int ScriptRunner::Run() {
    error_.clear();
    for (const Step& s : steps_)
        if (!Execute(s)) {
            Log::Error("Script " + error_);
            return 1;
        }
    Log::Info("Script " + name_ + ": " + std::to_string(steps_.size()) + " steps passed");
    return 0;
}

// Always returns false, so callers can write check || Fail(...) and return the result directly.
bool ScriptRunner::Fail(const Step& s, const std::string& what) {
    error_ = Printable(name_ + ":" + std::to_string(s.line) + ": " + s.source + ": " + what);
    return false;
}

// A missing frame hook counts as a stopped host. Zero frames succeed without calling it.
bool ScriptRunner::Frames(int n) {
    for (int k = 0; k < n; ++k)
        if (!hooks_.frame || !hooks_.frame(kFrameTime)) return false;
    return true;
}

bool ScriptRunner::Seconds(double s) {
    // Rounds up to whole frames: 0.01 s is 0.6 frames and runs 1. The 1e-6 absorbs rounding error,
    // so a time that should be exactly 18 frames does not become 19.
    return Frames(int(std::ceil(s / kFrameTime - 1e-6)));
}

GameObject* ScriptRunner::Find(const std::string& path) {
    return world_.Find(path);
}

// Resolved when the step runs, not when it is parsed, so the path may name an object that earlier
// steps brought into being.
bool ScriptRunner::PointOf(const Step& s, Vec2& out) {
    if (s.atPoint) {
        out = s.from;
        return true;
    }
    GameObject* obj = Find(s.path);
    if (!obj) return Fail(s, "no object at this path");
    if (!obj->activeInHierarchy()) return Fail(s, "the object is not active");
    if (!UiTestDriver(world_).ScreenCenter(*obj, out))
        return Fail(s, "not a UI object; give X Y instead");
    return true;
}

bool ScriptRunner::Execute(const Step& s) {
    InputSystem& input = world_.System<InputSystem>();
    auto stopped = [&] { return Fail(s, "the host stopped"); };
    Vec2 at;
    switch (s.kind) {
        case Kind::WaitSeconds:
            return Seconds(s.seconds) || stopped();
        case Kind::WaitFrames:
            return Frames(s.frames) || stopped();
        case Kind::Tap:
            if (!PointOf(s, at)) return false;
            // The frame between down and up lets the game see the pointer held; the one after up
            // lets the next step check the outcome.
            input.PointerDown(kPointerId, at);
            if (!Frames(1)) return stopped();
            input.PointerUp(kPointerId, at);
            return Frames(1) || stopped();
        case Kind::Press:
            if (!PointOf(s, at)) return false;
            input.PointerDown(kPointerId, at);
            return Frames(1) || stopped();
        case Kind::Release:
            if (s.atPoint || !s.path.empty()) {
                if (!PointOf(s, at)) return false;
            } else {
                at = input.PointerPosition(kPointerId);
            }
            input.PointerUp(kPointerId, at);
            return Frames(1) || stopped();
        case Kind::Hold:
            if (!PointOf(s, at)) return false;
            input.PointerDown(kPointerId, at);
            // A hold of 0s runs no frames here, so down and up reach the same frame.
            if (!Seconds(s.seconds)) return stopped();
            input.PointerUp(kPointerId, at);
            return Frames(1) || stopped();
        case Kind::Key:
            input.KeyDown(s.key);
            if (!(s.seconds > 0 ? Seconds(s.seconds) : Frames(1))) return stopped();
            input.KeyUp(s.key);
            return Frames(1) || stopped();
        case Kind::Drag: {
            // At least one move is made even for 0s, so the division below is never by zero. 0.3s
            // gives 18 moves, one frame each, and 20 frames in all with those for the press and
            // release.
            int n = std::max(1, int(std::ceil(s.seconds / kFrameTime - 1e-6)));
            input.PointerDown(kPointerId, s.from);
            if (!Frames(1)) return stopped();
            for (int k = 1; k <= n; ++k) {
                input.PointerMove(kPointerId, s.from + (s.to - s.from) * (float(k) / float(n)));
                if (!Frames(1)) return stopped();
            }
            input.PointerUp(kPointerId, s.to);
            return Frames(1) || stopped();
        }
        case Kind::Screenshot:
            if (!hooks_.screenshot) {
                Log::Info("Script " + name_ + ":" + std::to_string(s.line) +
                          ": no window, no screenshot " + Printable(s.path));
                return true;
            }
            return hooks_.screenshot(s.path) || Fail(s, "the screenshot could not be written");
        case Kind::ExpectActive: {
            GameObject* obj = Find(s.path);
            if (!obj) return Fail(s, "no object at this path");
            return obj->activeInHierarchy() || Fail(s, "the object is not active");
        }
        case Kind::ExpectInactive: {
            GameObject* obj = Find(s.path);
            return !obj || !obj->activeInHierarchy() || Fail(s, "the object is active");
        }
        case Kind::ExpectText: {
            GameObject* obj = Find(s.path);
            if (!obj) return Fail(s, "no object at this path");
            auto* text = obj->GetComponent<Text>();
            if (!text) return Fail(s, "the object has no Text");
            return text->text() == s.text || Fail(s, "the text reads \"" + text->text() + "\"");
        }
    }
    return true;
}

int ScriptRunner::RunFile(const std::string& file, const HostOptions& host,
                          const WindowOptions* window, const std::function<void(World&)>& boot) {
    // Both hosts boot before they call this, so a script that does not parse returns 2 only after
    // boot has run.
    auto run = [&](World& world, Hooks hooks) {
        ScriptRunner runner(world, std::move(hooks));
        if (!runner.LoadFile(file)) {
            std::fprintf(stderr, "trapwise: %s\n", runner.error().c_str());
            return 2;
        }
        if (!runner.Frames(1)) return 1;  // the boot step
        return runner.Run();              // a failing step is in the log
    };
    if (!window) {
        HeadlessHost h(host);
        h.Boot(boot);
        return run(h.world(), {[&h](double dt) {
                                   h.Frame(dt);
                                   return true;
                               },
                               nullptr});
    }
    // The script is the player: it counts frames, focus or not.
    WindowOptions options = *window;
    options.pauseInBackground = false;
    options.quitAfterFrames = 0;  // its steps say how long it runs, as headless
    WindowHost w(host, options);
    // A failed Open returns before Boot, so the boot callback never runs without a window.
    if (WindowOpenResult opened = w.Open(); !opened) {
        std::fprintf(stderr, "trapwise: cannot open the game window (%s)\n",
                     opened.message.c_str());
        return 2;
    }
    w.Boot(boot);
    // A screenshot draws the current frame once more and reads it before it
    // is presented, so what is written is what the step saw.
    return run(w.world(), {[&w](double dt) { return w.RunFrame(dt); },
                           [&w](const std::string& png) {
                               w.world().System<RenderSystem>().Render();
                               return w.WriteScreenshot(png);
                           }});
}

}  // namespace engine

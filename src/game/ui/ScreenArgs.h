#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/log/Log.h"
#include "game/core/ObjectArray.h"

class LevelConfig;

// The typed arguments of the screens that take any. Each struct is the one
// place that packs its list (for the panel stack, which carries ObjectArray)
// and reads it back in the panel's SetArguments: the pusher fills typed
// fields, and a list of another shape is reported in one line that names the
// screen and the element, the field keeping its default.
namespace screen_args {

// Element i of args into out; false (and the log line) when it is missing or
// of another type.
template <class T>
bool Read(const ObjectArray& args, size_t i, std::string_view screen, std::string_view field,
          T& out) {
    const T* v = i < args.size() ? std::any_cast<T>(&args[i]) : nullptr;
    if (v) {
        out = *v;
        return true;
    }
    engine::Log::Error(std::string(screen) + ": argument " + std::to_string(i) + " (" +
                       std::string(field) + ") is " +
                       (i < args.size() ? "of another type" : "missing") + "; the default is used");
    return false;
}

// Elements 0, 1, ... into the fields, in order; each one checked on its own.
template <class... T>
void ReadEach(const ObjectArray& args, std::string_view screen,
              const std::array<std::string_view, sizeof...(T)>& fields, T&... out) {
    size_t i = 0;
    ((Read(args, i, screen, fields[i], out), ++i), ...);
}

}  // namespace screen_args

// The game screen: the level to play.
struct GameScreenArgs {
    int32_t levelIndex = 0;
    std::shared_ptr<const LevelConfig> levelConfig;

    ObjectArray Pack() const { return {levelIndex, levelConfig}; }
    static GameScreenArgs Unpack(const ObjectArray& args) {
        GameScreenArgs a;
        screen_args::ReadEach(args, "UIPanel_Game", {"levelIndex", "levelConfig"}, a.levelIndex,
                              a.levelConfig);
        return a;
    }
};

// The success and failure screens: the level just won or lost.
struct ResultScreenArgs {
    int32_t levelIndex = 0;
    std::string cause;  // the failure screen's phrase key of an unseen cause, or empty

    ObjectArray Pack() const {
        ObjectArray args{levelIndex};
        if (!cause.empty()) args.push_back(cause);
        return args;
    }
    static ResultScreenArgs Unpack(const ObjectArray& args, std::string_view screen) {
        ResultScreenArgs a;
        screen_args::ReadEach(args, screen, {"levelIndex"}, a.levelIndex);
        if (args.size() > 1) screen_args::Read(args, 1, screen, "cause", a.cause);
        return a;
    }
};

// The tip dialog: the level whose tip it offers, and whether the tip is open.
struct TipScreenArgs {
    std::shared_ptr<const LevelConfig> levelConfig;
    bool showTip = false;

    ObjectArray Pack() const { return {levelConfig, showTip}; }
    static TipScreenArgs Unpack(const ObjectArray& args) {
        TipScreenArgs a;
        screen_args::ReadEach(args, "UIPanel_Tip", {"levelConfig", "showTip"}, a.levelConfig,
                              a.showTip);
        return a;
    }
};

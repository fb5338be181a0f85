/*
 * Plays one level outside the normal game flow, on a headless host to judge a replay or in a
 * window to play, record or watch it. Both ways choose a level, then call Boot, which loads the
 * boot scene and adds a LevelSession that drives the try. Headless runs go through Play, which
 * advances frames until an outcome or a step limit; the window has its own loop tied to real time.
 * The session keeps plain pointers to the replay and the record, so their owners must outlive its
 * use of them. Sessions are held through a Ref and fetched again after each frame, as a frame may
 * destroy them.
 */
#include "game/app/LevelRunner.h"

#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "engine/app/HeadlessHost.h"
#include "engine/app/WindowHost.h"
#include "engine/assets/Resources.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "game/app/GameBoot.h"
#include "game/gameplay/LevelListConfig.h"
#include "game/gameplay/level/LevelWatcher.h"
#include "game/ui/ToastManager.h"
#include "game/ui/UIPanelManager.h"

namespace {
constexpr double kStep = double(engine::Time::kFixedDeltaTime);

std::string Describe(const LevelConfig& c) {
    return "'" + c.name + "' (" + c.levelTemplate + ")";
}

// A watched level that does not build: its problems on the console and on
// the screen, over the version still playing.
void ShowProblems(const std::vector<std::string>& problems) {
    // The console gets every problem and the screen only the first four. With six problems, the
    // toast shows four and then "(2 more on the console)".
    constexpr size_t kShown = 4;
    std::string text = "The level was not rebuilt:";
    for (size_t i = 0; i < problems.size(); ++i) {
        std::printf("%s\n", problems[i].c_str());
        if (i < kShown) text += "\n" + problems[i];
    }
    if (problems.size() > kShown)
        text += "\n(" + std::to_string(problems.size() - kShown) + " more on the console)";
    std::fflush(stdout);
    if (ToastManager* toasts = ToastManager::Instance()) toasts->ShowToast(text);
}
}  // namespace

// These words end up in the console lines and in the level checker's report, so they are worded to
// fit into a sentence.
const char* LevelRunner::Name(LevelOutcome o) {
    switch (o) {
        case LevelOutcome::Success:
            return "Success";
        case LevelOutcome::Failure:
            return "Failure";
        case LevelOutcome::LoadFailed:
            return "not loaded";
        case LevelOutcome::None:
            break;
    }
    return "no outcome";
}

// Looks in the shared solutions folder by the level's name first, then beside the map by the map's
// path. The first file found wins; empty text means there is none.
std::string LevelRunner::SolutionFile(const LevelConfig& config) {
    for (const std::string& path :
         {"Levels/Solutions/" + config.name + ".replay", config.levelTemplate + ".replay"}) {
        std::string file = engine::Resources::ResolveFile(path, {".replay"});
        if (!file.empty()) return file;
    }
    return {};
}

std::shared_ptr<const LevelConfig> LevelRunner::FindLevel(int number, std::string& error) {
    auto list = LevelListConfig::LoadResource(kLevelListPath);
    if (!list) {
        error = std::string("the level list '") + kLevelListPath + "' could not be loaded";
        return nullptr;
    }
    // Levels count from 1. The test for numbers below 1 must come before the cast, as a negative
    // number would turn into a huge unsigned one. With a list of 12, numbers 1 to 12 pass and
    // reach entries 0 to 11.
    if (number < 1 || size_t(number) > list->levelList.size()) {
        error = "there is no level " + std::to_string(number) + "; the list has " +
                std::to_string(list->levelList.size());
        return nullptr;
    }
    auto config = list->levelList[size_t(number - 1)];
    // A list entry may be null or lack a map when its asset did not load, so being in range is not
    // enough.
    if (!config || config->levelTemplate.empty()) {
        error = "level " + std::to_string(number) + " has no usable level asset";
        return nullptr;
    }
    return config;
}

std::shared_ptr<const LevelConfig> LevelRunner::ChooseLevel(int number, const Replay* replay,
                                                            std::string& error) {
    // A number given by the caller wins over the level named in the replay; the replay is then
    // played on that level, whatever it was recorded on.
    if (number > 0) return FindLevel(number, error);
    if (!replay || replay->map.empty()) {
        error = "name a level with --level N";
        return nullptr;
    }
    // A listed level plays as the list has it, in its own setting; the map
    // alone would put it in the meadow.
    if (auto list = LevelListConfig::LoadResource(kLevelListPath))
        for (const auto& listed : list->levelList)
            if (listed && listed->name == replay->level && listed->levelTemplate == replay->map)
                return listed;
    // Reached when the list does not load or holds no level with both the same name and the same
    // map. The level is then made from the replay alone, named after its map if the replay has no
    // name for it.
    auto config = std::make_shared<LevelConfig>();
    config->levelTemplate = replay->map;
    config->name = replay->level.empty() ? LevelConfig::NameOf(replay->map) : replay->level;
    return config;
}

LevelSession* LevelRunner::Boot(engine::World& world, std::shared_ptr<const LevelConfig> config,
                                const Replay* replay, Replay* record) {
    // The boot scene comes first because the panel manager looked up below sits in it. Its start
    // panel is switched off here, before the first frame, so that the session alone decides what
    // is shown.
    LoadBootScene(world);
    // The managers without the splash and the screens after it.
    if (UIPanelManager* panels = UIPanelManager::Instance())
        panels->autoEnterPanel = UIPanelName::None;
    engine::GameObject* obj = world.CreateObject("LevelSession");
    auto* session = obj->AddComponent<LevelSession>();
    session->config = std::move(config);
    // Only the addresses are stored. Both objects must stay alive and in place while the session
    // uses them; null means nothing to play or to record.
    session->replay = replay;
    session->record = record;
    // Stamps the record with the level's name and map, the pair ChooseLevel later compares to find
    // the listed level from a replay alone.
    if (record && session->config) {
        record->level = session->config->name;
        record->map = session->config->levelTemplate;
    }
    return session;
}

LevelOutcome LevelRunner::PlayHeadless(engine::HeadlessHost& host,
                                       std::shared_ptr<const LevelConfig> config,
                                       const Replay& replay, uint64_t* steps,
                                       const StepHook& onStep) {
    // Filled in by the boot callback, which has to run before the next line takes a Ref to it.
    LevelSession* session = nullptr;
    host.Boot([&](engine::World& w) { session = Boot(w, std::move(config), &replay, nullptr); });
    return Play(host, engine::Ref<LevelSession>(session), replay, steps, onStep);
}

LevelOutcome LevelRunner::PlayAgain(engine::HeadlessHost& host, LevelSession& session,
                                    const Replay& replay, uint64_t* steps, const StepHook& onStep) {
    // The new replay is set before the restart, so the new try starts with it and no longer points
    // at the replay of an earlier try.
    session.replay = &replay;
    // Not yet started: its first frame builds the level with this replay.
    if (session.level()) session.Restart();
    return Play(host, engine::Ref<LevelSession>(&session), replay, steps, onStep);
}

LevelOutcome LevelRunner::Play(engine::HeadlessHost& host, engine::Ref<LevelSession> live,
                               const Replay& replay, uint64_t* steps, const StepHook& onStep) {
    // The outcome can come some time after the last input, so the run is given kOutcomeSteps more.
    // A replay that ends at step 500 may run to step 500 plus kOutcomeSteps before it is cut off
    // with no outcome.
    const uint64_t limit = replay.endStep + kOutcomeSteps;
    uint64_t seen = 0;
    // A few frames more than steps: the first frames build the level.
    for (uint64_t frame = 0; frame < limit + 10; ++frame) {
        LevelSession* s = live.get();
        // Counts by the session's steps, not by frames, since a frame need not advance the level.
        // The frame limit of the loop only keeps a level that never starts from running for ever.
        if (!s || s->outcome() != LevelOutcome::None || s->step() >= limit) break;
        host.Frame(kStep);
        // The frame may have destroyed the session, so the pointer from before it must not be used
        // again.
        s = live.get();
        // The hook runs only when the step count has grown, so frames that build the level do not
        // reach it. A hook that returns false stops the run, which then reports whatever outcome
        // stands.
        if (onStep && s && s->step() > seen) {
            seen = s->step();
            if (!onStep(*s)) break;
        }
    }
    LevelSession* s = live.get();
    // A session that is gone reports 0 steps and LoadFailed. One that ran out of steps reports
    // None, which callers must treat as not won.
    if (steps) *steps = s ? s->step() : 0;
    return s ? s->outcome() : LevelOutcome::LoadFailed;
}

// Exit status 2 means the run could not start (no replay, unreadable replay, no such level), 1
// that the replay did not win, and 0 that it did.
int LevelRunner::RunHeadless(const engine::HostOptions& hostOptions,
                             const LevelRunOptions& options) {
    if (options.replayFile.empty()) {
        std::fprintf(stderr, "trapwise: --headless --level needs --replay FILE\n");
        return 2;
    }
    Replay replay;
    if (!Replay::Load(options.replayFile, replay)) return 2;
    engine::HeadlessHost host(hostOptions);
    std::string error;
    auto config = ChooseLevel(options.level, &replay, error);
    if (!config) {
        std::fprintf(stderr, "trapwise: %s\n", error.c_str());
        return 2;
    }
    uint64_t steps = 0;
    LevelOutcome outcome = PlayHeadless(host, config, replay, &steps);
    std::printf("replay %s on level %s: %s after %llu steps\n", options.replayFile.c_str(),
                Describe(*config).c_str(), Name(outcome), (unsigned long long)steps);
    return outcome == LevelOutcome::Success ? 0 : 1;
}

int LevelRunner::RunWindow(const engine::HostOptions& hostOptions,
                           const engine::WindowOptions& windowOptions,
                           const LevelRunOptions& options) {
    Replay replay, record;
    // A replay rules out recording: when both files are given, the record file is ignored.
    const bool replaying = !options.replayFile.empty();
    const bool recording = !options.recordFile.empty() && !replaying;
    if (replaying && !Replay::Load(options.replayFile, replay)) return 2;
    // The level list comes from the assets the window will load (the host,
    // which would say where they are, is made once the level is known).
    engine::Resources::SetRoot(engine::HostServices::FindAssetsDir(hostOptions.assetsDir));
    std::string error;
    auto config = ChooseLevel(options.level, replaying ? &replay : nullptr, error);
    if (!config) {
        std::fprintf(stderr, "trapwise: %s\n", error.c_str());
        return 2;
    }
    engine::WindowHost host(hostOptions, windowOptions);
    if (auto opened = host.Open(); !opened) {
        std::fprintf(stderr, "trapwise: %s\n", opened.message.c_str());
        return 1;
    }
    LevelSession* session = nullptr;
    host.Boot([&](engine::World& w) {
        session = Boot(w, config, replaying ? &replay : nullptr, recording ? &record : nullptr);
        // A person playing gets a new try after each failure; a replay has only one, and its
        // failure must stay visible as the outcome.
        session->restartOnFailure = !replaying;
    });
    engine::Ref<LevelSession> live(session);
    bool pressed = false;
    // The hook uses live, pressed and host by reference, so these locals have to last as long as
    // the host runs frames. The event goes to the input system first and is recorded afterwards.
    host.SetEventHook([&](const SDL_Event& e) {
        if (auto* input = host.world().FindSystem<engine::InputSystem>()) input->HandleSdlEvent(e);
        LevelSession* s = live.get();
        if (!s) return;
        // A held key sends repeats, which would restart the level again and again. While a replay
        // plays, R does nothing, so its steps stay in line with the recording.
        if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.scancode == SDL_SCANCODE_R &&
            !replaying)
            s->Restart();
        if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_ESCAPE)
            host.RequestQuit();
        // The mouse only, as the input system takes it; touches are not recorded.
        using K = ReplayEvent::Kind;
        if ((e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) &&
            e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
            // Remembers the button so that mouse moves are recorded as drags only while it is
            // held; plain movement leaves nothing in the record.
            pressed = e.type == SDL_MOUSEBUTTONDOWN;
            s->RecordPointer(pressed ? K::PointerDown : K::PointerUp,
                             {float(e.button.x), float(e.button.y)});
        } else if (e.type == SDL_MOUSEMOTION && pressed && e.motion.which != SDL_TOUCH_MOUSEID) {
            s->RecordPointer(K::PointerDrag, {float(e.motion.x), float(e.motion.y)});
        }
    });
    std::printf("level %s: arrows or A/D to run, space, W or up to jump; R restarts, Esc quits\n",
                Describe(*config).c_str());
    std::unique_ptr<LevelWatcher> watcher;
    if (options.watch && session) {
        watcher = std::make_unique<LevelWatcher>(*session);
        std::printf("watching %zu files of the level; a save rebuilds it\n",
                    watcher->Files().size());
    }
    // One fixed step per frame, kept to real time: what is recorded here
    // plays back the same, step for step, on the headless host.
    const double freq = double(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    // Starts with one step's worth of time, so the first frame runs at once.
    double pending = kStep;
    bool saved = false, reported = false;
    const bool screenshot = !windowOptions.screenshotPath.empty();
    while (true) {
        Uint64 now = SDL_GetPerformanceCounter();
        // Caps the time to catch up on at a quarter of a second. After a stall of one second, only
        // 0.25 s is carried over, so the level goes on almost where it was and does not race
        // ahead.
        pending = std::min(pending + double(now - last) / freq, 0.25);
        last = now;
        // A screenshot run does not wait for the clock and takes its frames as fast as they come.
        if (pending < kStep && !screenshot) {
            SDL_Delay(1);
            continue;
        }
        // Without the floor at 0, a screenshot run, which may step before the time is due, would
        // push pending below zero.
        pending = std::max(0.0, pending - kStep);
        if (!host.RunFrame(kStep)) break;
        LevelSession* s = live.get();
        if (!s) break;
        // Polled after each frame with the time in seconds. A rebuild clears both flags, so the
        // next win is reported and saved again; a failed one changes no flag, as the old version
        // plays on.
        if (watcher) switch (watcher->Poll(double(SDL_GetTicks64()) / 1000.0)) {
                case LevelWatcher::Result::Reloaded:
                    std::printf("level %s: rebuilt from its files\n", Describe(*s->config).c_str());
                    saved = reported = false;  // a new try, recorded anew
                    std::fflush(stdout);
                    break;
                case LevelWatcher::Result::Failed:
                    ShowProblems(watcher->problems());
                    break;
                case LevelWatcher::Result::None:
                    break;
            }
        // The outcome stands for many frames, so the flag keeps it to one line. It is cleared
        // below once a new try has no outcome yet, and the next result is printed again.
        if (s->outcome() != LevelOutcome::None && !reported) {
            reported = true;
            std::printf("level %s: %s at step %llu\n", Describe(*config).c_str(),
                        Name(s->outcome()), (unsigned long long)s->step());
        }
        if (s->outcome() == LevelOutcome::None) reported = false;
        // The first win is the one written, and later wins leave the file alone until a rebuild.
        // If saving fails, saved stays false and the next frame tries again while the success
        // stands.
        if (recording && !saved && s->outcome() == LevelOutcome::Success) {
            saved = record.Save(options.recordFile);
            if (saved) std::printf("solution written to %s\n", options.recordFile.c_str());
        }
    }
    // Fetched once more, since the loop may have ended because the session was destroyed; the last
    // line counts that as not won.
    LevelSession* s = live.get();
    if (recording && !saved)
        std::printf("no successful try; %s not written\n", options.recordFile.c_str());
    // A screenshot run ends before the level does; it succeeds with its picture.
    if (screenshot) return std::filesystem::exists(windowOptions.screenshotPath) ? 0 : 1;
    // So does a run of a given number of frames, unless a replay was to win.
    if (!replaying && windowOptions.quitAfterFrames > 0 &&
        host.frameCount() >= windowOptions.quitAfterFrames)
        return 0;
    return s && s->outcome() == LevelOutcome::Success ? 0 : 1;
}

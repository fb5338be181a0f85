#include "RandomPlayer.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>

#include "engine/app/HeadlessHost.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PointerRouter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTestDriver.h"
#include "game/ads/sim/SimulatedAdNetwork.h"
#include "game/app/LevelRunner.h"
#include "game/gameplay/LevelListConfig.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/level/Replay.h"
#include "game/screens/GameScreenControls.h"
#include "game/screens/UIPanel_Game.h"
#include "game/ui/OnPointerListener.h"
#include "game/ui/UIPanelManager.h"

namespace {
constexpr int kPointer = 0;
constexpr float kWidth = 1080, kHeight = 1920;  // the reference screen, in pixels
constexpr int64_t kWatchFrames = 1800;          // longer than any solution and its outcome
constexpr int64_t kStayFrames = 700;

// The game's controls, the back key, the retry keys and the developers' F9.
constexpr SDL_Scancode kKeys[] = {SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT,  SDL_SCANCODE_A,
                                  SDL_SCANCODE_D,    SDL_SCANCODE_SPACE,  SDL_SCANCODE_W,
                                  SDL_SCANCODE_UP,   SDL_SCANCODE_ESCAPE, SDL_SCANCODE_F9,
                                  SDL_SCANCODE_R,    SDL_SCANCODE_RETURN};

void CollectButtons(engine::GameObject& obj, std::vector<engine::GameObject*>& out) {
    if (!obj.activeInHierarchy()) return;
    auto* selectable = obj.GetComponent<engine::Selectable>();
    if ((selectable && selectable->IsInteractable()) ||
        (obj.GetComponent<OnPointerListener>() && GameScreenControls::Usable(&obj)))
        out.push_back(&obj);
    for (const auto& child : obj.children()) CollectButtons(*child, out);
}
}  // namespace

RandomPlayer::RandomPlayer(engine::HeadlessHost& host, SimulatedAdNetwork& network, uint32_t seed,
                           bool trace)
    : host_(host), network_(network), rng_(seed), trace_(trace) {}

RandomPlayer::~RandomPlayer() = default;

engine::World& RandomPlayer::world() {
    return host_.world();
}

void RandomPlayer::PlayUntil(int64_t frames) {
    while (stats_.frames < frames) Step();
    if (LevelManager* levels = LevelManager::Instance())
        stats_.levelsPassed = levels->PassLevelIndex();
}

void RandomPlayer::Frame() {
    host_.Frame();
    ++stats_.frames;
    Observe();
}

void RandomPlayer::Frames(int n) {
    for (int k = 0; k < n; ++k) Frame();
}

// Notes the panel on top; a game screen that has just opened may get its
// level's solution before its first physics step.
void RandomPlayer::Observe() {
    UIPanelManager* manager = UIPanelManager::Instance();
    if (!manager || manager->stack().empty()) return;
    const UIPanelData& top = manager->TopPanel();
    if (top.panel && top.panel->config) {
        const UIPanelName name = top.panel->config->panelName;
        if (trace_ && name != lastTop_)
            std::fprintf(stderr, "[soak] frame %lld: %s\n", (long long)stats_.frames,
                         ToString(name).c_str());
        lastTop_ = name;
        stats_.panels.insert(name);
    }
    auto* game = dynamic_cast<UIPanel_Game*>(top.panel.get());
    if (!game || game == adopted_.get()) return;
    adopted_ = game;
    adoptedAt_ = stats_.frames;
    ++stats_.levelEntries[game->levelIndex()];
    GameScreenControls* controls = game->controls.get();
    LevelManager* levels = LevelManager::Instance();
    const bool unpassed = levels && game->levelIndex() >= levels->PassLevelIndex();
    if (trace_)
        std::fprintf(stderr, "[soak] frame %lld: level %d, step %llu%s\n", (long long)stats_.frames,
                     game->levelIndex() + 1, controls ? (unsigned long long)controls->step() : 0ull,
                     unpassed ? ", not passed yet" : "");
    if (!controls || controls->step() != 0 || !(unpassed || Chance(0.5))) return;
    controls->replay = solutions_.For(game->levelIndex());
    // A level not yet passed gets its solution undisturbed, so that the next
    // one opens; over the others the random input goes on, now and then.
    if (controls->replay && (unpassed || Chance(0.3))) {
        watched_ = game;
        watchedSince_ = stats_.frames;
    }
}

engine::Vec2 RandomPlayer::RandomPoint() {
    return {std::uniform_real_distribution<float>(0, kWidth)(rng_),
            std::uniform_real_distribution<float>(0, kHeight)(rng_)};
}

void RandomPlayer::Step() {
    UIPanelManager* manager = UIPanelManager::Instance();
    if (UIPanel_Game* game = watched_.get(); game && manager && !manager->stack().empty() &&
                                             manager->TopPanel().panel.get() == game &&
                                             stats_.frames - watchedSince_ < kWatchFrames) {
        Frame();
        return;
    }
    watched_ = nullptr;
    // A level played too long without an end: home, as a bored player goes.
    if (adopted_.get() && stats_.frames - adoptedAt_ > kStayFrames && Chance(0.5)) {
        GoHome();
        return;
    }
    const bool onList = manager && !manager->stack().empty() && manager->TopPanel().panel &&
                        manager->TopPanel().panel->config &&
                        manager->TopPanel().panel->config->panelName == UIPanelName::LevelList;
    if (onList && Chance(UnvisitedOpenLevel() ? 0.5 : 0.15) && EnterLevel()) return;
    double roll = std::uniform_real_distribution<double>(0, 1)(rng_);
    if (roll < 0.35) {
        if (!TapButton()) Frames(Between(1, 10));
    } else if (roll < 0.50) {
        TapAt(RandomPoint(), Between(1, 3));
        ++stats_.pointTaps;
    } else if (roll < 0.65) {
        PressRandomKey();
    } else if (roll < 0.75) {
        Drag();
    } else if (roll < 0.93) {
        Frames(Between(1, 120));
        ++stats_.waits;
    } else if (roll < 0.995) {
        AnswerAds();
    } else {
        LeaveAndReturn();
    }
}

// The pause dialog's or a result panel's home button when one is up, else
// the back key, which opens the pause dialog over a level.
void RandomPlayer::GoHome() {
    for (engine::GameObject* button : Buttons()) {
        engine::Vec2 at;
        if (button->name() == "btHome" && engine::UiTestDriver(world()).ScreenCenter(*button, at)) {
            TapAt(at, 1);
            ++stats_.buttonTaps;
            return;
        }
    }
    PressKey(SDL_SCANCODE_ESCAPE, 1);
}

void RandomPlayer::TapAt(engine::Vec2 at, int holdFrames) {
    auto& input = world().System<engine::InputSystem>();
    input.PointerDown(kPointer, at);
    Frames(holdFrames);
    input.PointerUp(kPointer, at);
    Frame();
}

std::vector<engine::GameObject*> RandomPlayer::Buttons() {
    std::vector<engine::GameObject*> out;
    for (const auto& root : world().roots()) CollectButtons(*root, out);
    return out;
}

bool RandomPlayer::TapButton() {
    // By name first, so the level list's many tiles are one choice beside
    // its settings button, not twenty; names tapped less often weigh more,
    // so the walk spreads to every button it has found.
    std::map<std::string, std::vector<engine::GameObject*>> byName;
    for (engine::GameObject* b : Buttons()) byName[b->name()].push_back(b);
    if (byName.empty()) return false;
    std::vector<double> weights;
    for (const auto& [name, objects] : byName) weights.push_back(1.0 / (1 + tapsByName_[name]));
    auto group = std::next(byName.begin(),
                           std::discrete_distribution<int>(weights.begin(), weights.end())(rng_));
    ++tapsByName_[group->first];
    engine::GameObject* pick = group->second[size_t(Between(0, int(group->second.size()) - 1))];
    engine::Vec2 at;
    if (!engine::UiTestDriver(world()).ScreenCenter(*pick, at)) return false;
    // The run and jump pads are held like a thumb holds them.
    const bool pad = pick->GetComponent<OnPointerListener>() != nullptr;
    TapAt(at, pad ? Between(1, 90) : Between(1, 3));
    ++stats_.buttonTaps;
    return true;
}

void RandomPlayer::PressRandomKey() {
    SDL_Scancode key = kKeys[size_t(Between(0, int(std::size(kKeys)) - 1))];
    // F9 opens the test panel, whose buttons wipe the store; now and then is plenty.
    if (key == SDL_SCANCODE_F9 && !Chance(0.1)) key = SDL_SCANCODE_ESCAPE;
    PressKey(key, Between(1, 60));
}

void RandomPlayer::PressKey(SDL_Scancode key, int holdFrames) {
    auto& input = world().System<engine::InputSystem>();
    input.KeyDown(key);
    Frames(holdFrames);
    input.KeyUp(key);
    Frame();
    ++stats_.keys;
}

void RandomPlayer::Drag() {
    auto& input = world().System<engine::InputSystem>();
    const engine::Vec2 from = RandomPoint(), to = RandomPoint();
    const int steps = Between(2, 30);
    input.PointerDown(kPointer, from);
    Frame();
    for (int k = 1; k <= steps; ++k) {
        input.PointerMove(kPointer, from + (to - from) * (float(k) / float(steps)));
        Frame();
    }
    input.PointerUp(kPointer, to);
    Frame();
    ++stats_.drags;
}

// The index of the furthest open level; -1 before the list has loaded.
int RandomPlayer::LastOpenLevel() {
    LevelManager* levels = LevelManager::Instance();
    auto list = levels ? levels->levelListConfig() : nullptr;
    if (!list || list->levelList.empty()) return -1;
    return std::min(levels->PassLevelIndex(), int(list->levelList.size()) - 1);
}

bool RandomPlayer::UnvisitedOpenLevel() {
    const int open = LastOpenLevel();
    for (int i = 0; i <= open; ++i)
        if (!stats_.levelEntries.count(i)) return true;
    return false;
}

// The open level visited least, through its tile.
bool RandomPlayer::EnterLevel() {
    const int open = LastOpenLevel();
    if (open < 0) return false;
    int pick = 0;
    auto entries = [&](int i) {
        auto it = stats_.levelEntries.find(i);
        return it == stats_.levelEntries.end() ? 0 : it->second;
    };
    for (int i = 1; i <= open; ++i)
        if (entries(i) < entries(pick) || (entries(i) == entries(pick) && Chance(0.5))) pick = i;
    engine::GameObject* tile =
        host_.Find("UIRoot/Canvas/BasicContent/UIPanel_LevelList/List/Content/LevelItem" +
                   std::to_string(pick + 1) + "/btItem");
    engine::Vec2 at;
    if (!tile || !tile->activeInHierarchy() ||
        !engine::UiTestDriver(world()).ScreenCenter(*tile, at))
        return false;
    if (!Reaches(*tile, at)) {
        ScrollListToward(at);  // out of sight: the list scrolls first
        return true;
    }
    // Tapped at once, between frames, so that its game screen can be given
    // the solution before its first physics step.
    engine::UiTestDriver(world()).Click(*tile);
    Observe();
    Frame();
    ++stats_.buttonTaps;
    return true;
}

// Whether a tap at `at` reaches obj, as the pointer routing finds it.
bool RandomPlayer::Reaches(engine::GameObject& obj, engine::Vec2 at) {
    engine::GameObject* handler =
        engine::PointerRouter::FindHandler(world().System<engine::UiSystem>().Raycast(at));
    for (engine::GameObject* o = handler; o; o = o->parent())
        if (o == &obj) return true;
    return false;
}

// A swipe over the level list that brings the point nearer its middle.
void RandomPlayer::ScrollListToward(engine::Vec2 at) {
    engine::GameObject* list = host_.Find("UIRoot/Canvas/BasicContent/UIPanel_LevelList/List");
    auto* rt = list ? list->GetComponent<engine::RectTransform>() : nullptr;
    if (!rt) return;
    const engine::Rect r = rt->ScreenRect();
    const float x = r.x + r.width / 2, low = r.y + r.height * 0.8f, high = r.y + r.height * 0.2f;
    const bool below = at.y > r.y + r.height / 2;
    auto& input = world().System<engine::InputSystem>();
    const engine::Vec2 from{x, below ? low : high}, to{x, below ? high : low};
    input.PointerDown(kPointer, from);
    Frame();
    for (int k = 1; k <= 10; ++k) {
        input.PointerMove(kPointer, from + (to - from) * (float(k) / 10));
        Frame();
    }
    input.PointerUp(kPointer, to);
    Frames(30);
    ++stats_.drags;
}

// The scripted network decides: pending loads end, a shown video rewards
// or not and closes; its answers reach the main thread in later frames.
void RandomPlayer::AnswerAds() {
    for (const std::string& unit : network_.PendingLoads())
        if (Chance(0.5)) network_.CompleteLoad(unit, Chance(0.75));
    if (auto shown = network_.ShownFullScreen()) {
        if (Chance(0.6)) network_.EarnReward(*shown);
        if (Chance(0.8)) network_.Close(*shown);
    }
    network_.Flush();
    Frame();
    ++stats_.adAnswers;
}

void RandomPlayer::LeaveAndReturn() {
    host_.SetFocused(false);
    host_.Frame();  // runs nothing in the background
    host_.SetFocused(true);
    Frame();
}

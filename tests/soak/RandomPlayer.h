#pragma once
#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/Math.h"
#include "engine/scene/Object.h"
#include "support/SolutionCache.h"

namespace engine {
class GameObject;
class HeadlessHost;
class World;
}  // namespace engine
class Replay;
class SimulatedAdNetwork;
class UIPanel_Game;
enum class UIPanelName : int32_t;

// A seeded random player for the soak: taps at random points and on random
// buttons found in the UI tree, holds the game's keys, drags, waits, answers
// the scripted ad network (loads that succeed or fail, videos watched or
// not), leaves and returns to the foreground, and on the level list walks
// into the level it has visited least. A level not yet passed plays its
// recorded solution undisturbed, so the next one opens; other game screens
// get the solution half the time, under the random input. Input goes
// through the input system, one frame before the game sees it, as a
// player's does; only the walk into a level taps its tile between frames.
class RandomPlayer {
  public:
    struct Stats {
        int64_t frames = 0;
        int buttonTaps = 0, pointTaps = 0, keys = 0, drags = 0, waits = 0, adAnswers = 0;
        std::set<UIPanelName> panels;     // every panel seen on top
        std::map<int, int> levelEntries;  // game screens opened, by level index
        int levelsPassed = 0;             // the progress at the end
    };

    // trace: one line on stderr each time another panel comes on top.
    RandomPlayer(engine::HeadlessHost& host, SimulatedAdNetwork& network, uint32_t seed,
                 bool trace = false);
    ~RandomPlayer();

    // Random actions until at least this many frames have run in all.
    void PlayUntil(int64_t frames);
    const Stats& stats() const { return stats_; }

  private:
    engine::World& world();
    void Frame();
    void Frames(int n);
    void Observe();
    int Between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    bool Chance(double p) { return std::bernoulli_distribution(p)(rng_); }
    engine::Vec2 RandomPoint();

    void Step();
    void TapAt(engine::Vec2 at, int holdFrames);
    bool TapButton();
    void PressRandomKey();
    void PressKey(SDL_Scancode key, int holdFrames);
    void GoHome();
    void Drag();
    bool EnterLevel();
    int LastOpenLevel();
    bool UnvisitedOpenLevel();
    bool Reaches(engine::GameObject& obj, engine::Vec2 at);
    void ScrollListToward(engine::Vec2 at);
    void AnswerAds();
    void LeaveAndReturn();
    std::vector<engine::GameObject*> Buttons();

    engine::HeadlessHost& host_;
    SimulatedAdNetwork& network_;
    std::mt19937 rng_;
    Stats stats_;
    engine::Ref<UIPanel_Game> adopted_;
    engine::Ref<UIPanel_Game> watched_;
    int64_t watchedSince_ = 0;
    int64_t adoptedAt_ = 0;
    bool trace_;
    UIPanelName lastTop_{};
    SolutionCache solutions_;
    std::map<std::string, int> tapsByName_;
};

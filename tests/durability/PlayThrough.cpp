/*
 * Boots the game on a headless host and plays it by seeded random choices, reporting the saved
 * values that change. Run takes the data folder's lock, then puts the failing disk, the recording
 * plugin and the scripted ad network in place before the host exists. On each turn Play looks at
 * the top panel and calls that screen's handler, which taps and waits. Play time passes through
 * Frame, which steps the host, counts towards maxFrames_, fills and frees the disk, and ends in
 * Settle, where changes are reported and a new game screen is adopted.
 */
#include "PlayThrough.h"

#include <SDL.h>

#include "engine/app/HeadlessHost.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/store/DataDirLock.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTestDriver.h"
#include "game/ads/sdk/AdsSdk.h"
#include "game/ads/sim/SimulatedAdNetwork.h"
#include "game/app/GameBoot.h"
#include "game/app/LevelRunner.h"
#include "game/core/PrefsKeys.h"
#include "game/gameplay/AudioManager.h"
#include "game/gameplay/LevelListConfig.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/level/Replay.h"
#include "game/platform/HostPlugin.h"
#include "game/player/PlayerManager.h"
#include "game/screens/AppQuit.h"
#include "game/screens/GameScreenControls.h"
#include "game/screens/UIPanel_Game.h"
#include "game/ui/UIPanelManager.h"
#include "support/FailingDisk.h"

namespace {
constexpr const char* kPanels = "UIRoot/Canvas/BasicContent/";
constexpr double kFrame = engine::HeadlessHost::kFrameTime;
constexpr double kDialogIn = 0.7;  // a dialog has slid in

// Answers 0 when the manager or its list is missing, so a caller that finds a count above 0 knows
// LevelManager::Instance() is set.
int LevelCount() {
    LevelManager* levels = LevelManager::Instance();
    auto list = levels ? levels->levelListConfig() : nullptr;
    return list ? int(list->levelList.size()) : 0;
}
}  // namespace

// Returns kRefused when the lock is held elsewhere, 1 when the boot scene does not load, and 0
// after a full play.
int PlayThrough::Run(const Options& options, SaveReportWriter& out) {
    engine::Log::SetConsole(false);  // the data folder's trapwise.log has it all
    // As the game's main does: one copy per data folder.
    if (!engine::DataDirLock::Acquire(options.dataDir).empty()) return kRefused;
    if (options.fillAtFrame > 0) FailingDisk::Install();  // before the store opens
    Corvane::Common::Platforms::HostPlugin::InstallRecording();
    // The handler is empty, so a quit the game asks for does nothing here and the play goes on to
    // its frame limit.
    AppQuit::SetHandler([] {});
    auto network = SimulatedAdNetwork::Scripted();
    AdsSdk::Install(network);
    {
        // Locals of this scope go in reverse order: the play, which refers to the host, ends
        // first, then the host, and after a full play the ad SDK is shut down last.
        engine::HostOptions host;
        host.assetsDir = TRAPWISE_ASSETS_DIR;
        host.dataDir = options.dataDir;
        engine::HeadlessHost headless(host);
        // Built before Boot, so that held_ takes the store as it was found and anything the boot
        // itself saves counts as a change to report.
        PlayThrough play(headless, *network, out, options);
        bool booted = false;
        headless.Boot([&](engine::World& w) { booted = LoadBootScene(w); });
        if (!booted) {
            out.Error("the boot scene did not load");
            return 1;
        }
        play.Play();
    }
    AdsSdk::Shutdown();
    return 0;
}

PlayThrough::PlayThrough(engine::HeadlessHost& host, SimulatedAdNetwork& network,
                         SaveReportWriter& out, const Options& options)
    : host_(host),
      network_(network),
      out_(out),
      rng_(options.seed),
      maxFrames_(options.maxFrames),
      fillAt_(options.fillAtFrame),
      room_(options.freeAfterFrames),
      held_(SavedValue::ReadWatched(engine::PlayerPrefs::Store())) {}

PlayThrough::~PlayThrough() = default;

engine::World& PlayThrough::world() {
    return host_.world();
}

// None stands for no manager, an empty stack or a top panel without a config; Play answers it by
// waiting ten frames and looking again.
UIPanelName PlayThrough::Top() {
    UIPanelManager* m = UIPanelManager::Instance();
    if (!m || m->stack().empty()) return UIPanelName::None;
    const UIPanelData& top = m->TopPanel();
    return top.panel && top.panel->config ? top.panel->config->panelName : UIPanelName::None;
}

// Null as soon as a dialog lies over the game, since only the top panel is tried; Settle therefore
// adopts a game screen only while it is on top.
UIPanel_Game* PlayThrough::TopGame() {
    UIPanelManager* m = UIPanelManager::Instance();
    if (!m || m->stack().empty()) return nullptr;
    return dynamic_cast<UIPanel_Game*>(m->TopPanel().panel.get());
}

void PlayThrough::Settle() {
    // While saves fail, what the game holds is not saved: it waits.
    const engine::KeyValueStore& store = engine::PlayerPrefs::Store();
    if (store.problem() == engine::SaveProblem::None) {
        // held_ has the last value reported for each key. It is left alone while saves fail, so
        // changes made meanwhile merge into one: bulbs going from 3 to 4 to 5 on a full disk are
        // reported once, as 5.
        for (const std::string& key : SavedValue::WatchedKeys()) {
            SavedValue now = SavedValue::Read(store, key);
            if (now == held_[key]) continue;
            held_[key] = now;
            out_.Value(key, now);
        }
        // Comes after the loop, so the values held back reach the parent before the Stored record,
        // which is sent once per run.
        if (freed_ && !storedReported_) {
            storedReported_ = true;
            out_.Stored(store.problemRuns());
        }
    }
    if (UIPanel_Game* game = TopGame(); game && game != adopted_.get()) Adopt(*game);
}

// The frame that reaches fillAt_ has already run when the disk fills, so failures can start only
// after it. With fillAt_ 100, room_ 50 and the first failure seen at frame 130, the disk is freed
// at the end of frame 180.
void PlayThrough::Frame(double dt) {
    host_.Frame(dt);
    ++frames_;
    if (fillAt_ > 0 && frames_ == fillAt_) FailingDisk::Fill(ENOSPC);
    // Room returns a while after the first save that failed.
    if (fillAt_ > 0 && frames_ > fillAt_ && !freed_) {
        // Stays -1 until a failure is seen; the wait counts from that frame and not from the fill,
        // because the game may save nothing for a while.
        if (failedAt_ < 0 && engine::PlayerPrefs::Store().problem() != engine::SaveProblem::None)
            failedAt_ = frames_;
        if (failedAt_ >= 0 && frames_ >= failedAt_ + room_) {
            FailingDisk::Free();
            freed_ = true;
        }
    }
    out_.Frame();
    Settle();
}

void PlayThrough::Frames(int n) {
    for (int k = 0; k < n && !Done(); ++k) Frame(kFrame);
}

// Rounds to the nearest whole frame: at a frame time of 0.02, 0.7 seconds would be int(35.5),
// which is 35 frames.
void PlayThrough::Seconds(double s) {
    Frames(int(s / kFrame + 0.5));
}

// Asks done() before each frame and once more at the end, so a condition that already holds costs
// no frame and one met by the last frame still counts. Running out of frames also ends the wait.
bool PlayThrough::Until(const std::function<bool()>& done, double seconds) {
    for (int k = 0; k < int(seconds / kFrame) && !Done(); ++k) {
        if (done()) return true;
        Frame(kFrame);
    }
    return done();
}

// A tap lands between frames; a frame follows, as a player's next touch
// comes a frame later at the soonest.
bool PlayThrough::Tap(std::string_view path) {
    // The first Settle reports what the tap itself changed before another frame can change more.
    // The frame is played even when nothing was hit, so a missing button still moves the run
    // forward.
    bool hit = engine::UiTestDriver::ClickPath(world(), kPanels + std::string(path));
    Settle();
    Frame(kFrame);
    return hit;
}

bool PlayThrough::Visible(std::string_view path) {
    engine::GameObject* o = host_.Find(kPanels + std::string(path));
    return o && o->activeInHierarchy();
}

// Press and release get a frame each, so the game sees the key held for one whole frame.
void PlayThrough::Key(int scancode) {
    auto& input = world().System<engine::InputSystem>();
    input.KeyDown(SDL_Scancode(scancode));
    Frame(kFrame);
    input.KeyUp(SDL_Scancode(scancode));
    Frame(kFrame);
}

// The ad network's answers run on the main thread in the frames after it.
void PlayThrough::Pump() {
    // A callback may queue further work, so flushing and stepping repeat until nothing is pending,
    // 50 rounds at most. The frames have zero length, so no game time passes, yet they count
    // towards maxFrames_.
    for (int k = 0; k < 50 && !Done(); ++k) {
        network_.Flush();
        if (world().mainThread().Pending() == 0) return;
        Frame(0);
    }
}

// A game screen just opened, before its first physics step: either its
// level's recorded solution drives the controls, or nobody touches them.
void PlayThrough::Adopt(UIPanel_Game& game) {
    // Set before the early returns below, so a screen left without a solution is not taken up
    // again by the next Settle.
    adopted_ = &game;
    levelStart_ = frames_;
    solving_ = false;
    GameScreenControls* controls = game.controls.get();
    // A level already under way cannot take a recording, which has to start at step 0. About 15 in
    // 100 levels are left standing on purpose.
    if (!controls || controls->step() != 0 || !Chance(0.85)) return;
    // Without a solution for this level solving_ stays false, and OnGame and OnPause use the
    // shorter limit of 360 frames.
    if (const Replay* solution = solutions_.For(game.levelIndex())) {
        controls->replay = solution;
        solving_ = true;
    }
}

void PlayThrough::Play() {
    Frame(kFrame);  // the boot step
    while (!Done()) {
        // Every turn plays at least a frame, so the run always ends.
        const int before = frames_;
        switch (Top()) {
            case UIPanelName::LevelList:
                OnLevelList();
                break;
            case UIPanelName::Game:
                OnGame();
                break;
            case UIPanelName::Pause:
                OnPause();
                break;
            case UIPanelName::Tip:
                OnTip();
                break;
            case UIPanelName::GameSuccess:
                OnSuccess();
                break;
            case UIPanelName::GameFailure:
                OnFailure();
                break;
            case UIPanelName::Settings:
                OnSettings();
                break;
            case UIPanelName::Store:
                OnStore();
                break;
            case UIPanelName::Splash:
            case UIPanelName::None:
                Frames(10);
                break;
            default:
                // Somewhere this play never goes on purpose: back out.
                Key(SDL_SCANCODE_ESCAPE);
                Frames(30);
                break;
        }
        // Covers a handler that returned without a frame, such as OnLevelList when a manager is
        // missing.
        if (frames_ == before) Frame(kFrame);
    }
}

void PlayThrough::OnLevelList() {
    // Sent on the first turn that finds the level list, before this play has tapped anything, so
    // the numbers are still those the managers loaded.
    if (!loadedReported_) {
        loadedReported_ = true;
        LevelManager* levels = LevelManager::Instance();
        PlayerManager* wallet = PlayerManager::Instance();
        AudioManager* audio = AudioManager::Instance();
        if (!levels || !wallet || !audio) {
            out_.Error("a manager is missing on the level list");
            // Makes Done() true at once, which ends the loop in Play.
            maxFrames_ = 0;
            return;
        }
        out_.Loaded(levels->PassLevelIndex(), wallet->light(), audio->music(), audio->sound());
    }
    // Out of 100 turns about 55 open a level, 20 the settings, 20 the store, and 5 just wait.
    double roll = std::uniform_real_distribution<double>(0, 1)(rng_);
    if (roll < 0.55) {
        PlayLevel();
    } else if (roll < 0.75) {
        if (Tap("UIPanel_LevelList/Top/TopSettings")) Seconds(kDialogIn);
    } else if (roll < 0.95) {
        if (Tap("UIPanel_LevelList/Top/TopStore")) Seconds(kDialogIn);
    } else {
        Frames(Between(1, 60));
    }
}

void PlayThrough::PlayLevel() {
    int count = LevelCount();
    if (count == 0) {
        Frames(30);
        return;
    }
    // PassLevelIndex() can equal the count once all levels are passed, so it is clamped: with 10
    // levels and index 10, next is 9. Indexes start at 0 and tile names at 1, which makes that
    // tile LevelItem10.
    int next = std::min(LevelManager::Instance()->PassLevelIndex(), count - 1);
    int index = Chance(0.6) ? next : Between(0, next);
    const std::string tile =
        "UIPanel_LevelList/List/Content/LevelItem" + std::to_string(index + 1) + "/btItem";
    // A missed tap only moves the list; the level is not tried again until a later turn draws one.
    if (!Tap(tile)) SwipeListToward(tile);
}

// A tile out of sight: a swipe over the list brings it nearer the middle.
void PlayThrough::SwipeListToward(const std::string& tile) {
    engine::GameObject* list = host_.Find(kPanels + std::string("UIPanel_LevelList/List"));
    engine::GameObject* target = host_.Find(kPanels + tile);
    auto* rt = list ? list->GetComponent<engine::RectTransform>() : nullptr;
    engine::Vec2 at;
    if (!rt || !target || !engine::UiTestDriver(world()).ScreenCenter(*target, at)) return;
    const engine::Rect r = rt->ScreenRect();
    // A larger y is lower on the screen. For a list at y 100 with height 500 the middle is 350, so
    // a tile at 600 is below and the finger goes from 500 up to 200, pulling the content up.
    const bool below = at.y > r.y + r.height / 2;
    const float x = r.x + r.width / 2, low = r.y + r.height * 0.8f, high = r.y + r.height * 0.2f;
    const engine::Vec2 from{x, below ? low : high}, to{x, below ? high : low};
    auto& input = world().System<engine::InputSystem>();
    input.PointerDown(0, from);
    Frame(kFrame);
    // Ten moves with a frame after each, so the list sees a drag and not a jump.
    for (int k = 1; k <= 10; ++k) {
        input.PointerMove(0, from + (to - from) * (float(k) / 10));
        Frame(kFrame);
    }
    input.PointerUp(0, to);
    Frames(30);
}

void PlayThrough::OnGame() {
    const int inLevel = frames_ - levelStart_;
    // A replayed solution gets 1500 frames to finish and an untouched level 360. Past that the
    // pause dialog is opened, as the way out of a level that will not end by itself.
    const bool tooLong = inLevel > (solving_ ? 1500 : 360);
    if (tooLong || Chance(0.04)) {
        if (Tap("UIPanel_Game/Top/btPause")) Seconds(kDialogIn);
    } else if (Chance(0.03)) {
        // Costs a bulb the first time in this play of the level, if there is one.
        if (Tap("UIPanel_Game/Top/btTip")) Seconds(kDialogIn);
    } else {
        Frames(Between(5, 30));
    }
}

void PlayThrough::Flip(std::string_view panel, bool music) {
    const std::string row = std::string(panel) + "/Content/" + (music ? "Music" : "Sound");
    const std::string on = row + "/btOn", off = row + "/btOff";
    // The order Intent, tap, Done matters: the tap saves the switch and its Settle reports it. If
    // the kill falls between the save and the report, the open intent is what lets the parent
    // accept the flipped value.
    out_.Intent(music ? PrefsKeys::Music : PrefsKeys::Sound);
    Tap(Visible(on) ? on : off);
    out_.Done();
}

void PlayThrough::OnPause() {
    for (int n = Between(0, 2); n > 0 && !Done(); --n) {
        Flip("UIPanel_Pause", Chance(0.5));
        Frames(Between(1, 20));
    }
    double roll = std::uniform_real_distribution<double>(0, 1)(rng_);
    const bool tooLong = frames_ - levelStart_ > (solving_ ? 1500 : 360);
    // Closing would lead back into a level that has run too long, so then its share goes to
    // restart: 75 in 100 restart and 25 go home, against 50 close, 25 restart and 25 home
    // otherwise.
    const char* button = roll < 0.5 && !tooLong ? "btClose" : roll < 0.75 ? "btRestart" : "btHome";
    Tap(std::string("UIPanel_Pause/Content/") + button);
    // Waits for the dialog to leave the top, or Play would find it there and answer it a second
    // time.
    Until([&] { return Top() != UIPanelName::Pause; }, 2);
}

void PlayThrough::OnTip() {
    if (Visible("UIPanel_Tip/Content/btSkip") && Chance(0.4))
        Tap("UIPanel_Tip/Content/btSkip");
    else
        Tap("UIPanel_Tip/Content/btClose");
    Until([&] { return Top() != UIPanelName::Tip; }, 2);
}

void PlayThrough::OnSuccess() {
    Frames(Between(10, 60));
    double roll = std::uniform_real_distribution<double>(0, 1)(rng_);
    Tap(std::string("UIPanel_GameSuccess/Body/") + (roll < 0.6    ? "btNext"
                                                    : roll < 0.85 ? "btHome"
                                                                  : "btRestart"));
    Frames(2);
}

void PlayThrough::OnFailure() {
    Frames(Between(10, 60));
    Tap(Chance(0.6) ? "UIPanel_GameFailure/Body/btRestart" : "UIPanel_GameFailure/Body/btHome");
    Frames(2);
}

void PlayThrough::OnSettings() {
    for (int n = Between(1, 3); n > 0 && !Done(); --n) {
        Flip("UIPanel_Settings", Chance(0.5));
        Frames(Between(1, 20));
    }
    Tap("UIPanel_Settings/Content/btClose");
    Until([&] { return Top() != UIPanelName::Settings; }, 2);
}

// A rewarded video watched to its end earns one bulb.
void PlayThrough::OnStore() {
    // Loads are answered first and pumped through, so that an ad can be ready by the time the
    // button is looked for.
    for (const std::string& unit : network_.PendingLoads()) network_.CompleteLoad(unit, true);
    Pump();
    if (Visible("UIPanel_Store/Content/AdItem/btAd") && Tap("UIPanel_Store/Content/AdItem/btAd")) {
        if (auto shown = network_.ShownFullScreen()) {
            // The reward is earned before the ad closes, as with a video watched to its end; Pump
            // then runs the callbacks that follow.
            network_.EarnReward(*shown);
            network_.Close(*shown);
        }
        Pump();
        Frames(Between(10, 60));
    }
    Tap("UIPanel_Store/Content/btClose");
    Until([&] { return Top() != UIPanelName::Store; }, 2);
}

// The shipped content: every level has its phrases and its files, every
// level's trick bites a player who only holds right, the character's art has
// its death pose, and the sounds are what the audio manager expects.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/app/HeadlessHost.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer2D.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdManager.h"
#include "game/app/LevelRunner.h"
#include "game/gameplay/BaseLevel.h"
#include "game/gameplay/ClearArea.h"
#include "game/gameplay/LevelListConfig.h"
#include "game/gameplay/LevelSetting.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/level/LevelMapLoader.h"
#include "support/LogCapture.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

const fs::path kAssets = TRAPWISE_ASSETS_DIR;

json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    return json::parse(in, nullptr, /*allow_exceptions=*/false);
}

engine::HostOptions Host(const std::string& name) {
    engine::HostOptions o;
    o.assetsDir = kAssets.string();
    o.dataDir = (fs::temp_directory_path() / ("trapwise-content-" + name)).string();
    o.logToFile = false;
    return o;
}

// The level names of the list, in play order.
std::vector<std::string> ListedLevels() {
    std::vector<std::string> names;
    json list = ReadJson(kAssets / "Levels/LevelList.json");
    for (const json& path : list.value("levelList", json::array()))
        names.push_back(fs::path(path.get<std::string>()).filename().string());
    return names;
}

bool HasCjk(const std::string& text) {
    // UTF-8 lead bytes of U+4E00..U+9FFF are 0xE4..0xE9.
    for (unsigned char c : text)
        if (c >= 0xE4 && c <= 0xE9) return true;
    return false;
}

}  // namespace

TEST(LevelContent, EveryListedLevelHasADescriptionAndHintInBothLanguages) {
    json en = ReadJson(kAssets / "Localization/en.json");
    json zh = ReadJson(kAssets / "Localization/zh-Hans.json");
    ASSERT_TRUE(en.is_object() && zh.is_object());
    std::vector<std::string> levels = ListedLevels();
    ASSERT_GE(levels.size(), 8u);
    for (const std::string& level : levels) {
        for (const char* part : {"/desc", "/tip"}) {
            std::string key = "level/" + level + part;
            SCOPED_TRACE(key);
            ASSERT_TRUE(en.contains(key) && en[key].is_string());
            ASSERT_TRUE(zh.contains(key) && zh[key].is_string());
            EXPECT_FALSE(en[key].get<std::string>().empty());
            EXPECT_TRUE(HasCjk(zh[key].get<std::string>())) << "not translated";
        }
    }
}

// The checker builds levels without drawing them, so a sprite or a sound that
// is missing would only show as a placeholder or silence in the game.
TEST(LevelContent, EveryFileAMapNamesExists) {
    for (const std::string& level : ListedLevels()) {
        SCOPED_TRACE(level);
        const fs::path map = kAssets / "Levels/Maps" / (level + ".tmj");
        json doc = ReadJson(map);
        ASSERT_TRUE(doc.is_object()) << map;
        for (const json& ts : doc["tilesets"]) {
            fs::path tsj = map.parent_path() / ts.value("source", "");
            ASSERT_TRUE(fs::exists(tsj)) << tsj;
            json tileset = ReadJson(tsj);
            EXPECT_TRUE(fs::exists(tsj.parent_path() / tileset.value("image", ""))) << tsj;
        }
        for (const json& layer : doc["layers"]) {
            for (const json& o : layer.value("objects", json::array())) {
                for (const json& p : o.value("properties", json::array())) {
                    if (p.value("type", "") != "file") continue;
                    fs::path file = map.parent_path() / p.value("value", "");
                    EXPECT_TRUE(fs::exists(file))
                        << "object '" << o.value("name", "") << "' " << p["name"] << ": " << file;
                }
            }
        }
    }
}

// A phrase that does not fit is cut off on screen: each riddle must fit the
// level's label and each hint the hint dialog's paper, in both languages.
TEST(LevelContent, EveryDescriptionAndHintFitsWhereItIsShown) {
    json tables[] = {ReadJson(kAssets / "Localization/en.json"),
                     ReadJson(kAssets / "Localization/zh-Hans.json")};
    LogCapture log;
    engine::HeadlessHost host(Host("fit"));
    engine::World& world = host.world();
    // The hint dialog on a canvas of the screens' reference size.
    engine::GameObject* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<engine::CanvasScaler>();
    canvas->AddComponent<engine::Canvas>();
    auto tipPrefab = engine::Prefab::Load("UIPanel/Panel/UIPanel_Tip");
    ASSERT_TRUE(tipPrefab);
    engine::GameObject* dialog = engine::Instantiate(world, *tipPrefab, canvas);
    ASSERT_TRUE(dialog);
    engine::GameObject* tipObj = dialog->Find("Content/Paper/tvTip");
    ASSERT_TRUE(tipObj);
    auto* tip = tipObj->GetComponent<engine::Text>();
    ASSERT_TRUE(tip);
    auto fits = [](engine::Text& text, const std::string& phrase) {
        text.SetText(phrase);
        return float(text.Lines().size()) * text.lineHeight() <=
               text.rectTransform().size().y + 0.5f;
    };
    for (const std::string& level : ListedLevels()) {
        SCOPED_TRACE(level);
        engine::GameObject* root = LevelMapLoader::Load(world, "Levels/Maps/" + level);
        ASSERT_TRUE(root);
        auto* label = root->GetComponentInChildren<engine::Text>(true);
        ASSERT_TRUE(label);
        for (json& table : tables) {
            std::string desc = table.value("level/" + level + "/desc", "");
            std::string hint = table.value("level/" + level + "/tip", "");
            EXPECT_TRUE(fits(*label, desc)) << desc;
            EXPECT_TRUE(fits(*tip, hint)) << hint;
        }
        world.Destroy(root);
        host.Frame();
    }
}

// One idea per level, and it must bite: running right and nothing else never
// wins a level. Where the way it ends is known, it must end that way: a death
// on the trap (Failure), or stuck before a gate it cannot pass (None).
TEST(LevelContent, HoldingRightAloneWinsNoLevel) {
    const std::map<std::string, LevelOutcome> expected = {
        {"level_01", LevelOutcome::Failure},  // the pool of water
        {"level_02", LevelOutcome::Failure},  // the cracked tile drops into the spikes
        {"level_03", LevelOutcome::Failure},  // the spikes spring up
        {"level_04", LevelOutcome::None},     // the gate stays shut
        {"level_07", LevelOutcome::Failure},  // no bridge over the water
        {"level_09", LevelOutcome::Failure},  // the rival gets there first
        {"level_11", LevelOutcome::Failure},  // launched into the thorn cloud
        {"level_18", LevelOutcome::None},     // no way up the tower
    };
    LogCapture log;
    for (const std::string& level : ListedLevels()) {
        SCOPED_TRACE(level);
        std::shared_ptr<const LevelConfig> config;
        {
            engine::HeadlessHost probe(Host("probe"));
            config = LevelConfig::LoadResource("Levels/Config/" + level);
        }
        ASSERT_TRUE(config);
        Replay run;
        run.Add({1, ReplayEvent::Kind::RightDown, {}});
        run.endStep = 600;
        engine::HeadlessHost host(Host(level));
        LevelOutcome outcome = LevelRunner::PlayHeadless(host, config, run);
        EXPECT_NE(outcome, LevelOutcome::Success);
        if (auto it = expected.find(level); it != expected.end()) {
            EXPECT_EQ(LevelRunner::Name(outcome), std::string(LevelRunner::Name(it->second)));
        }
    }
}

namespace {

const engine::GameObject* FindNamed(const engine::GameObject& o, const std::string& name) {
    if (o.name() == name) return &o;
    for (const auto& child : o.children())
        if (const engine::GameObject* found = FindNamed(*child, name)) return found;
    return nullptr;
}

// A try on a listed level: this input, looked at on that step.
struct Try {
    const char* name;
    const char* level;
    std::vector<ReplayEvent> input;
    uint64_t step;
};

// Plays the try up to its step and looks at the level there; false when
// the level never got that far.
bool PlayTo(const Try& t, const std::function<void(LevelSession&)>& look) {
    std::shared_ptr<const LevelConfig> config;
    {
        engine::HeadlessHost probe(Host("probe"));
        config = LevelConfig::LoadResource(std::string("Levels/Config/") + t.level);
    }
    if (!config) return false;
    Replay run;
    for (const ReplayEvent& e : t.input) run.Add(e);
    run.endStep = t.step;
    engine::HeadlessHost host(Host(t.level));
    bool seen = false;
    LevelRunner::PlayHeadless(host, config, run, nullptr, [&](LevelSession& s) {
        if (s.step() != t.step || !s.level()) return true;
        seen = true;
        look(s);
        return false;
    });
    return seen;
}

}  // namespace

// What a trick does shows on the screen at the moment it matters, and only
// what sets it off does: a switch held by a block keeps its bridge, a
// lock shows on the bridge it locks, stones wake only when touched, a hop
// over the bridge's spikes ends in the water it drops you in, not on thorns
// still out of sight.
TEST(LevelContent, EachTrickShowsWhatItDoes) {
    using K = ReplayEvent::Kind;
    struct Case {
        Try play;
        const char* object;  // shown (or hidden) then; null: the character is alive then
        bool expected;
    };
    // The block dragged over the character's head and set squarely on the
    // switch, then a hop over it: the character brushing the switch on the
    // way must not take the bridge away while the block still holds it.
    const std::vector<ReplayEvent> blockOnTheSwitch = {{1, K::RightDown, {}},
                                                       {14, K::RightUp, {}},
                                                       {41, K::PointerDown, {2, 5.5f}},
                                                       {45, K::PointerDrag, {2, 7.5f}},
                                                       {48, K::PointerDrag, {3, 8}},
                                                       {54, K::PointerDrag, {5, 8}},
                                                       {57, K::PointerDrag, {6.6f, 8}},
                                                       {63, K::PointerDrag, {6.6f, 6}},
                                                       {66, K::PointerDrag, {6.6f, 5.45f}},
                                                       {67, K::PointerUp, {6.6f, 5.45f}},
                                                       {113, K::RightDown, {}},
                                                       {114, K::Jump, {}}};
    const std::vector<ReplayEvent> onThePlate = {{1, K::RightDown, {}}, {45, K::RightUp, {}}};
    const std::vector<ReplayEvent> hopOnTheBridge = {{1, K::RightDown, {}}, {66, K::Jump, {}}};
    // From a standstill clear of the thorn clouds, late to the right: down
    // past the stones' far edge a quarter tile above it, onto the flag.
    const std::vector<ReplayEvent> justOverTheStones = {
        {1, K::RightDown, {}}, {102, K::RightUp, {}}, {112, K::Jump, {}}, {120, K::RightDown, {}}};
    const Case cases[] = {
        {{"level 7: the block on the switch holds the bridge past the hop", "level_07",
          blockOnTheSwitch, 150},
         "Bridge",
         true},
        {{"level 15: risen, not yet locked", "level_15", onThePlate, 200}, "Bridge locked", false},
        {{"level 15: the lock shows with the click", "level_15", onThePlate, 260},
         "Bridge locked",
         true},
        {{"level 19: a jump just over the stones leaves them asleep", "level_19", justOverTheStones,
          200},
         nullptr,
         true},
        {{"level 21: a hop from the bridge lands on it again, clear of the thorns", "level_21",
          hopOnTheBridge, 125},
         nullptr,
         true},
        {{"level 21: and the bridge gives way under it", "level_21", hopOnTheBridge, 180},
         nullptr,
         false},
    };
    LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.play.name);
        bool got = false;
        ASSERT_TRUE(PlayTo(c.play, [&](LevelSession& s) {
            if (!c.object) {
                got = s.level()->Player() && !s.level()->Player()->isDead();
            } else {
                const engine::GameObject* o = FindNamed(*s.level()->gameObject(), c.object);
                got = o && o->activeInHierarchy();
            }
        }));
        EXPECT_EQ(got, c.expected);
    }
}

// Where a jump must be taken from, what it lands on is on the screen with
// the character at rest: in level 8, from the far half of each stepping
// stone, the next stones (their tufts) or the far bank.
TEST(LevelContent, TheNextLandingIsInViewWhereTheJumpIsTaken) {
    using K = ReplayEvent::Kind;
    // Each at rest by its step, where the next jump is taken.
    const Try cases[] = {
        {"level 8: on the first stones",
         "level_08",
         {{1, K::RightDown, {}}, {28, K::Jump, {}}, {92, K::RightUp, {}}},
         160},
        {"level 8: on the second stones",
         "level_08",
         {{1, K::RightDown, {}}, {28, K::Jump, {}}, {92, K::Jump, {}}, {162, K::RightUp, {}}},
         230},
    };
    LogCapture log;
    for (const Try& c : cases) {
        SCOPED_TRACE(c.name);
        // What stands at the surface, seen or not: a solid tile of any solid layer.
        const json map = ReadJson(kAssets / "Levels/Maps" / (std::string(c.level) + ".tmj"));
        const int width = map.value("width", 0), height = map.value("height", 0);
        std::vector<const json*> solid;
        ASSERT_TRUE(map.contains("layers"));
        for (const json& layer : map["layers"])
            for (const json& p : layer.value("properties", json::array()))
                if (p.value("name", "") == "solid" && p.value("value", false) &&
                    layer.contains("data"))
                    solid.push_back(&layer["data"]);
        auto standing = [&](int col, int row) {
            for (const json* data : solid)
                if (col >= 0 && col < width && (*data)[size_t(row * width + col)] != 0) return true;
            return false;
        };
        bool alive = false, inView = false;
        ASSERT_TRUE(PlayTo(c, [&](LevelSession& s) {
            engine::Camera* camera = engine::Camera::Main(s.world());
            PlayerController* player = s.level()->Player();
            if (!player || !camera) return;
            alive = !player->isDead();
            const engine::Vec3 at = player->transform().position();
            const int row = height - int(std::lround(at.y - 0.5f));  // under the feet
            int col = int(std::floor(at.x));
            while (col < width && standing(col, row)) ++col;   // to the end of this ground
            while (col < width && !standing(col, row)) ++col;  // over the gap
            inView = col < width && camera->ViewRect().Contains({col + 0.5f, at.y});
        }));
        EXPECT_TRUE(alive);
        EXPECT_TRUE(inView);
    }
}

// While a level's solution plays, what it moves near the top of the screen
// stays below the riddle: level 10's crusher (its planks), level 20's
// character at the top of each jump.
TEST(LevelContent, TheRiddleHidesNothingOfTheLevelBelowIt) {
    const struct {
        const char* level;
        const char* object;
    } cases[] = {{"level_10", "Ceiling rock"}, {"level_20", "Player"}};
    LogCapture log;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        std::shared_ptr<const LevelConfig> config;
        Replay solution;
        {
            engine::HeadlessHost probe(Host("probe"));
            config = LevelConfig::LoadResource(std::string("Levels/Config/") + c.level);
            ASSERT_TRUE(config);
            ASSERT_TRUE(Replay::Load(LevelRunner::SolutionFile(*config), solution));
        }
        engine::HeadlessHost host(Host(c.level));
        float highest = 1e9f, riddle = 0;
        uint64_t steps = 0;
        LevelRunner::PlayHeadless(host, config, solution, &steps, [&](LevelSession& s) {
            engine::Camera* camera = engine::Camera::Main(s.world());
            const engine::GameObject* o =
                s.level() ? FindNamed(*s.level()->gameObject(), c.object) : nullptr;
            if (!camera || !o) return true;
            riddle =
                ClearArea::OnScreen(*camera, AdManager::BannerHeight, s.level()->tvLevelDesc.get())
                    .top;
            for (engine::Renderer2D* r : o->GetComponentsInChildren<engine::Renderer2D>()) {
                if (!r->enabled() || !r->drawable()) continue;
                const engine::Rect b = r->bounds();
                highest = std::min(highest, camera->WorldToScreenPoint({b.x, b.y + b.height}).y);
            }
            return true;
        });
        ASSERT_GT(steps, 0u);
        ASSERT_GT(riddle, 0);
        EXPECT_GE(highest, riddle);
    }
}

TEST(CharacterArt, TheDeathHopShowsTheDeadPose) {
    LogCapture log;
    engine::HeadlessHost host(Host("dead"));
    std::shared_ptr<const LevelConfig> config = LevelConfig::LoadResource("Levels/Config/level_01");
    ASSERT_TRUE(config);
    LevelSession* session = nullptr;
    host.Boot([&](engine::World& w) { session = LevelRunner::Boot(w, config, nullptr, nullptr); });
    for (int i = 0; i < 5; ++i) host.Frame(engine::Time::kFixedDeltaTime);
    ASSERT_TRUE(session && session->level());
    PlayerController* player = session->level()->Player();
    ASSERT_TRUE(player);
    auto* anim = player->gameObject()->GetComponentInChildren<engine::Animator>(true);
    ASSERT_TRUE(anim);
    EXPECT_EQ(anim->currentState(), "Idle");
    player->OnDead();
    host.Frame(engine::Time::kFixedDeltaTime);
    EXPECT_EQ(anim->currentState(), "Dead");
}

namespace {

struct Wav {
    int channels = 0, rate = 0, bits = 0;
    std::vector<int16_t> samples;
};

// A plain PCM WAV as our synthesiser writes it; false for anything else.
bool ReadWav(const fs::path& file, Wav& out) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    auto u32 = [&](size_t at) {
        uint32_t v = 0;
        for (int i = 3; i >= 0; --i) v = v << 8 | uint8_t(bytes[at + i]);
        return v;
    };
    auto u16 = [&](size_t at) {
        return uint16_t(uint8_t(bytes[at]) | uint8_t(bytes[at + 1]) << 8);
    };
    if (bytes.size() < 12 || std::string(bytes.data(), 4) != "RIFF" ||
        std::string(bytes.data() + 8, 4) != "WAVE")
        return false;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        std::string id(bytes.data() + at, 4);
        size_t size = u32(at + 4), body = at + 8;
        if (body + size > bytes.size()) return false;
        if (id == "fmt ") {
            out.channels = u16(body + 2);
            out.rate = int(u32(body + 4));
            out.bits = u16(body + 14);
        } else if (id == "data") {
            for (size_t i = 0; i + 1 < size; i += 2) out.samples.push_back(int16_t(u16(body + i)));
        }
        at = body + size + (size & 1);
    }
    return out.rate > 0 && !out.samples.empty();
}

}  // namespace

TEST(Sounds, EachClipIsAShortMonoWavAndTheMusicLoopsWithoutAClick) {
    struct Clip {
        const char* name;
        double maxSeconds;
    };
    const Clip clips[] = {{"bgm", 20},      {"bgm_dusk", 12}, {"bgm_snow", 12},
                          {"jump", 0.5},    {"dead", 1.5},    {"pass_level", 2},
                          {"applaud", 3.5}, {"trap", 1},      {"click", 0.5}};
    for (const Clip& c : clips) {
        SCOPED_TRACE(c.name);
        Wav wav;
        ASSERT_TRUE(ReadWav(kAssets / "Audio" / (std::string(c.name) + ".wav"), wav));
        EXPECT_EQ(wav.channels, 1);
        EXPECT_EQ(wav.bits, 16);
        EXPECT_LE(double(wav.samples.size()) / wav.rate, c.maxSeconds);
    }
    // Every setting's music: the browser downloads them all.
    for (const LevelSetting& setting : LevelSetting::All()) {
        const fs::path file = kAssets / (std::string(setting.music) + ".wav");
        SCOPED_TRACE(file.string());
        Wav bgm;
        ASSERT_TRUE(ReadWav(file, bgm));
        EXPECT_LT(fs::file_size(file), setting.IsDefault() ? 1u << 20 : 256u << 10);
        // Looped, the last sample runs into the first: that step must look like
        // the music's own steps (within its 99th percentile), not a click.
        std::vector<int> steps;
        for (size_t i = 1; i < bgm.samples.size(); ++i)
            steps.push_back(std::abs(bgm.samples[i] - bgm.samples[i - 1]));
        auto p99 = steps.begin() + std::ptrdiff_t(steps.size() * 99 / 100);
        std::nth_element(steps.begin(), p99, steps.end());
        EXPECT_GT(*p99, 0);
        EXPECT_LE(std::abs(bgm.samples.front() - bgm.samples.back()), *p99);
    }
}

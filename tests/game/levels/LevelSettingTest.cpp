// A level asset names where its level takes place: the same map is drawn with
// that setting's backdrop, decoration and ground tiles, and its music plays.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TileLayer.h"
#include "engine/scene/World.h"
#include "game/gameplay/AudioManager.h"
#include "game/gameplay/BaseLevel.h"
#include "game/gameplay/LevelConfig.h"
#include "game/gameplay/level/LevelMapLoader.h"
#include "game/levels/MapFixture.h"

using nlohmann::json;

namespace {

// One empty picture serves for every art file, because the tests compare resource paths and never
// look at pixels.
constexpr const char* kSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"/>)";

// SetUp writes a small resource tree, Asset writes and loads a level config from it, and Play
// builds that config's level in place of the one before. The AudioManager sits on its own "Boot"
// object outside the level root, so the music outlives each level that Play destroys, and the
// tests rely on that.
class LevelSettingTest : public MapFixture {
  protected:
    void SetUp() override {
        MapFixture::SetUp();
        // The dusk redraws the sky and the ground; the snow only the sky and
        // has no music of its own here. Hazards look the same everywhere, even
        // with a file where a setting's picture would be.
        for (const char* art : {"Background/sky", "Decor/sign", "Hazards/spikes", "Tiles/ground",
                                "Settings/dusk/Background/sky", "Settings/dusk/Tiles/ground",
                                "Settings/dusk/Hazards/spikes", "Settings/snow/Background/sky"})
            Write(std::string("Art/") + art + ".svg", kSvg);
        // There is a "bgm_dusk" but no "bgm_snow": the snow case below needs that gap to get its
        // warning.
        for (const char* sound : {"bgm", "bgm_dusk", "jump", "dead", "pass_level", "applaud"})
            WriteWav("Audio/" + std::string(sound));
        // A tileset of a single 100-pixel tile. With the firstgid of 1 given below, tile number 1
        // in the map's data is this tile.
        Write("Art/Tiles/ground.tsj", json({{"type", "tileset"},
                                            {"name", "ground"},
                                            {"image", "ground.svg"},
                                            {"tilewidth", 100},
                                            {"tileheight", 100},
                                            {"columns", 1},
                                            {"tilecount", 1}})
                                          .dump());
        auto sprite = [](const char* file) {
            return json::array({Prop("collider", "bool", false), Prop("sprite", "file", file)});
        };
        // The 80 entries are 10 x 8 cells, each holding tile 1. Tileset() finds the layer by the
        // name "Ground", so the two must change together.
        json ground = {{"type", "tilelayer"}, {"id", 1},
                       {"name", "Ground"},    {"width", 10},
                       {"height", 8},         {"data", std::vector<int>(80, 1)},
                       {"visible", true},     {"properties", json::array()}};
        // The picture paths are relative to the map's own folder: from "Levels/Maps", "../../"
        // climbs to the resource root, which gives "Art/...".
        WriteMap(
            "Maps/m",
            json::array(
                {Rect(1, "Sky", "", 0, 0, 100, 100, sprite("../../Art/Background/sky.svg")),
                 Rect(2, "Sign", "", 0, 0, 100, 100, sprite("../../Art/Decor/sign.svg")),
                 Rect(3, "Spikes", "", 0, 0, 100, 100, sprite("../../Art/Hazards/spikes.svg"))}),
            json::array(), json::array({ground}));
        // WriteMap writes an empty tileset list, so the map is read back and given its tileset
        // here. Without this step tile 1 in the ground layer would belong to no tileset.
        auto doc = json::parse(std::ifstream(root_ / "Levels/Maps/m.tmj"));
        doc["tilesets"] =
            json::array({{{"firstgid", 1}, {"source", "../../Art/Tiles/ground.tsj"}}});
        Write("Levels/Maps/m.tmj", doc.dump());

        audio_ = world().CreateObject("Boot")->AddComponent<AudioManager>();
        audio_->InitManager();
    }

    // Writes a silent mono sound of 64 samples with 16 bits each. The data is 64 * 2 = 128 bytes,
    // and the RIFF size is 36 + 128 = 164, which counts everything after the size field itself.
    // The integers go out in the host's byte order, which is the order RIFF uses on a
    // little-endian machine.
    void WriteWav(const std::string& resource) {
        std::string wav = "RIFF";
        auto u32 = [&](uint32_t v) { wav.append(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&](uint16_t v) { wav.append(reinterpret_cast<const char*>(&v), 2); };
        const uint32_t samples = 64, rate = 11025;
        u32(36 + samples * 2);
        wav += "WAVEfmt ";
        // The format chunk: 16 bytes long, PCM, one channel, 11025 samples and 22050 bytes a
        // second, 2 bytes a frame, 16 bits a sample.
        u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
        wav += "data";
        u32(samples * 2);
        wav.append(samples * 2, '\0');
        Write(resource + ".wav", wav);
    }

    // The level asset "Levels/Config/<name>" with setting (none when null).
    std::shared_ptr<const LevelConfig> Asset(const std::string& name, const json& setting) {
        json asset = {{"levelTemplate", "Levels/Maps/m"}};
        // A null leaves the key out altogether, so the "plain" case covers an asset that says
        // nothing about its setting.
        if (!setting.is_null()) asset["setting"] = setting;
        Write("Levels/Config/" + name + ".json", asset.dump());
        return LevelConfig::LoadResource("Levels/Config/" + name);
    }

    // Builds the level the way the game does and starts it.
    engine::GameObject* Play(const LevelConfig& config) {
        // The old level goes before the new one is loaded. On the first call there is none, as
        // levelRoot_ starts out null.
        if (levelRoot_) world().Destroy(levelRoot_);
        LevelProblems problems("Levels/Maps/m.tmj", true);
        levelRoot_ = LevelMapLoader::Load(world(), config.levelTemplate, nullptr, problems,
                                          LevelLoadOptions::For(config));
        // An ASSERT cannot be used in a function that returns a value, so the failure is recorded
        // here with the first problem line, and the null return lets the caller stop.
        EXPECT_TRUE(levelRoot_) << (problems.empty() ? "" : problems.lines().front());
        if (!levelRoot_) return nullptr;
        // The level gets its own copy of the config, so the caller may drop the asset it loaded.
        levelRoot_->GetComponent<BaseLevel>()->Init(std::make_shared<LevelConfig>(config));
        return levelRoot_;
    }

    // "Objects" is the name WriteMap gives the object layer. A missing object or sprite gives a
    // marker text instead of a null, so the comparison in the test fails with a readable value.
    static std::string Picture(engine::GameObject* root, const char* object) {
        engine::GameObject* o = root->Find(std::string("Objects/") + object);
        auto* r = o ? o->GetComponent<engine::SpriteRenderer>() : nullptr;
        return r ? r->sprite().path() : "(no sprite)";
    }
    static std::string Tileset(engine::GameObject* root) {
        engine::GameObject* layer = root->Find("Ground");
        auto* tiles = layer ? layer->GetComponent<engine::TileLayer>() : nullptr;
        return tiles ? tiles->tileset : "(no tile layer)";
    }
    // Returns a copy of the music player's state, or an empty one if the backend does not know the
    // player. The cast holds only while the silent backend is the current one.
    engine::SilentAudioBackend::Player Music() {
        auto& backend = static_cast<engine::SilentAudioBackend&>(engine::AudioBackend::Current());
        const auto* p = backend.Find(audio_->musicPlayer()->player());
        return p ? *p : engine::SilentAudioBackend::Player{};
    }

    AudioManager* audio_ = nullptr;
    engine::GameObject* levelRoot_ = nullptr;
};

TEST_F(LevelSettingTest, EachLevelIsDrawnAndScoredInItsSettingAndABadNameFallsBackToTheMeadow) {
    // A null warning means that the log is not checked for that row.
    struct Case {
        const char* asset;
        json setting;
        const char* plays;  // the setting it is played in
        const char* sky;
        const char* ground;
        const char* music;  // what plays once the level has started
        const char* warning;
    };
    // Played in this order, as a player goes through the list: the music
    // switches only where a setting brings its own.
    const Case cases[] = {
        {"plain", nullptr, "meadow", "Art/Background/sky", "Art/Tiles/ground", "Audio/bgm",
         nullptr},
        {"meadow", "meadow", "meadow", "Art/Background/sky", "Art/Tiles/ground", "Audio/bgm",
         nullptr},
        {"dusk", "dusk", "dusk", "Art/Settings/dusk/Background/sky",
         "Art/Settings/dusk/Tiles/ground", "Audio/bgm_dusk", nullptr},
        // A picture or a piece the setting lacks: the meadow's picture, and
        // the music playing goes on after one report.
        {"snow", "snow", "snow", "Art/Settings/snow/Background/sky", "Art/Tiles/ground",
         "Audio/bgm_dusk", "no sound file for \"Audio/bgm_snow\""},
        {"cavern", "cavern", "meadow", "Art/Background/sky", "Art/Tiles/ground", "Audio/bgm",
         "Levels/Config/cavern.json: field 'setting': unknown setting \"cavern\" (known: "
         "meadow, dusk, snow); playing it in the meadow"},
        {"typed", 3, "meadow", "Art/Background/sky", "Art/Tiles/ground", "Audio/bgm",
         "Levels/Config/typed.json: field 'setting': unknown setting 3"},
    };
    // The rows share one AudioManager, so each row's music depends on the row before. Snow expects
    // "Audio/bgm_dusk" only because dusk was played just ahead of it, so moving a row can change
    // what it should expect.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asset);
        // A new capture for each row keeps the warning count below to that row alone.
        LogCapture log;
        auto config = Asset(c.asset, c.setting);
        ASSERT_TRUE(config);
        EXPECT_EQ(config->setting->name, c.plays);
        // Only a bad setting name gives a warning that starts with the asset's path. Snow's
        // warning starts with "no sound file", so badName is false there and the config must carry
        // no problem.
        const bool badName = c.warning && std::string(c.warning).rfind("Levels/", 0) == 0;
        EXPECT_EQ(config->problem.empty(), !badName) << "the checker reports a bad name";
        engine::GameObject* root = Play(*config);
        ASSERT_TRUE(root);
        EXPECT_EQ(Picture(root, "Sky"), c.sky);
        EXPECT_EQ(Tileset(root), c.ground);
        EXPECT_EQ(Picture(root, "Sign"), "Art/Decor/sign") << "no setting redraws it";
        EXPECT_EQ(Picture(root, "Spikes"), "Art/Hazards/spikes") << "hazards never change";
        EXPECT_EQ(Music().clip, c.music);
        EXPECT_EQ(Music().state, engine::SilentAudioBackend::State::Playing);
        if (c.warning) {
            EXPECT_EQ(log.Count(c.warning), 1) << "one clear line";
        }
    }
}

TEST_F(LevelSettingTest, ARetryKeepsTheMusicGoing) {
    auto dusk = Asset("dusk", "dusk");
    Play(*dusk);
    // The player keeps a list of the calls made on it. If the list has not grown after the second
    // Play, the music was neither stopped nor started again.
    const size_t calls = Music().calls.size();
    Play(*dusk);
    EXPECT_EQ(Music().calls.size(), calls) << "the piece playing is not started again";
    Play(*Asset("plain", nullptr));
    EXPECT_EQ(Music().clip, "Audio/bgm");
    // The position argument 0 makes rfind a test for a prefix: the last call must begin with this
    // text, whatever follows it.
    EXPECT_EQ(Music().calls.back().rfind("Play Audio/bgm", 0), 0u) << Music().calls.back();
}

}  // namespace

/*
 * Gives the gameplay tests a running world without a real sound device or saved settings, and
 * records what happens in it. SetUp binds the store, builds the world, makes it current and adds
 * the managers; TearDown lets go of the globals again. Tests place objects with the builder
 * methods, where Character builds on Body and Body on Box, move time on in fixed steps, then read
 * the recorded events, sounds and log. SoundFixture also swaps in a temporary asset root and
 * starts the audio manager.
 */
#pragma once
#include <nlohmann/json.hpp>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/app/EngineSetup.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/World.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/PlayerPrefs.h"
#include "game/core/EventManager.h"
#include "game/core/LogUtils.h"
#include "game/gameplay/AudioManager.h"
#include "game/gameplay/Layers.h"
#include "game/gameplay/PlayerController.h"
#include "support/LogCapture.h"

// A tiny mono WAV, enough for the silent backend to decode.
inline void WriteWav(const std::filesystem::path& file) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    // Numbers go out in the host's byte order, which fits WAV's little-endian fields on a
    // little-endian machine.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const uint32_t samples = 64, rate = 22050;
    out.write("RIFF", 4);
    // The RIFF size leaves out its own eight leading bytes: 36 header bytes plus 64 samples of 2
    // bytes make 164, in a file of 172.
    u32(36 + samples * 2);
    out.write("WAVEfmt ", 8);
    // The format block in its required order: block length, PCM, one channel, sample rate, bytes
    // per second, bytes per frame, bits per sample. The comma operator keeps the writes left to
    // right.
    u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    out.write("data", 4);
    u32(samples * 2);
    for (uint32_t i = 0; i < samples; ++i) u16(0);
}

// An asset root of its own, with the five game sounds in it.
class SoundAssets {
  public:
    SoundAssets() {
        static int counter = 0;
        // The process id keeps test runs side by side apart, and the counter does the same for
        // objects within one process.
        root_ =
            std::filesystem::temp_directory_path() /
            ("trapwise-gameplay-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // A process that had the same id before may have left files here.
        std::filesystem::remove_all(root_);
        for (const char* name : {"bgm", "jump", "dead", "pass_level", "applaud", "click"})
            WriteWav(root_ / "Audio" / (std::string(name) + ".wav"));
        // The old root is read before it is replaced, so the destructor can put it back. Clearing
        // the cache keeps assets loaded under one root from answering for the same path under
        // another.
        saved_ = engine::Resources::Root();
        engine::Resources::SetRoot(root_.string());
        engine::Resources::ClearCache();
    }
    ~SoundAssets() {
        engine::Resources::SetRoot(saved_);
        engine::Resources::ClearCache();
        std::error_code ec;
        // The error_code overload reports a failed removal without throwing, which a destructor
        // must not do.
        std::filesystem::remove_all(root_, ec);
    }
    const std::filesystem::path& root() const { return root_; }

  private:
    std::filesystem::path root_;
    std::string saved_;
};

// A world with its engine systems, the event bus and the audio manager on a
// boot object, an in-memory store and a recorder of every game event.
class GameplayFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::PlayerPrefs::Bind(&store);
        savedIsLog_ = LogUtils::isLog;
        LogUtils::isLog = true;
        engine::SetUpWorld(world, true);
        engine::World::SetCurrent(&world);
        Layers::Register();
        boot = world.CreateObject("Boot");
        events = boot->AddComponent<EventManager>();
        audio = boot->AddComponent<AudioManager>();
        // Listening to every listed type lets a test compare the whole record, so an event too
        // many fails it as well.
        for (GameEventType t : kAllGameEventTypes)
            events->AddListener(t, EventDelegate(this, &GameplayFixture::OnEvent));
    }
    // Runs while the members still exist, so the globals stop pointing at the world and the store
    // before those are destroyed.
    void TearDown() override {
        engine::World::SetCurrent(nullptr);
        engine::PlayerPrefs::Bind(nullptr);
        LogUtils::isLog = savedIsLog_;
    }

    void OnEvent(const std::string& type, const ObjectArray& args) {
        received.push_back(type);
        receivedArgs.push_back(args);
    }
    // Matches the whole name: "Failure" does not count a "FailureEvent".
    int Count(const std::string& type) const {
        return int(std::count(received.begin(), received.end(), type));
    }

    // One frame of exactly one fixed step.
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) world.Frame(engine::Time::kFixedDeltaTime);
    }
    // Adding a half rounds to the nearest step. Without it a quotient such as 94.999 would be cut
    // to 94 steps instead of 95.
    void Seconds(double s) { Step(int(s / engine::Time::kFixedDeltaTime + 0.5)); }

    // The cast is unchecked, so the current backend has to be the silent one.
    engine::SilentAudioBackend& backend() {
        return static_cast<engine::SilentAudioBackend&>(engine::AudioBackend::Current());
    }
    // Clip paths the effects player was given, in order.
    std::vector<std::string> EffectPlays() {
        std::vector<std::string> out;
        auto* src = audio->soundPlayer();
        if (!src || src->player() < 0) return out;
        // Takes the word after "Play ": in "Play Audio/jump ..." the next space is at 15, so 10
        // characters from 5 give "Audio/jump". With no further space, substr runs to the end of
        // the call.
        for (const std::string& call : backend().Find(src->player())->calls)
            if (call.rfind("Play ", 0) == 0) out.push_back(call.substr(5, call.find(' ', 5) - 5));
        return out;
    }

    engine::GameObject* Box(const std::string& name, engine::Vec2 pos, engine::Vec2 size,
                            int layer = Layers::Ground, bool trigger = false,
                            const std::string& tag = "Untagged") {
        engine::GameObject* o = world.CreateObject(name);
        o->transform().SetPosition({pos.x, pos.y, 0});
        o->SetLayer(layer);
        o->SetTag(tag);
        auto* c = o->AddComponent<engine::BoxCollider2D>();
        c->SetSize(size);
        c->SetIsTrigger(trigger);
        return o;
    }
    // By default the top lies at y = 0, where characters stand, and the slab reaches from x = -20
    // to 20.
    engine::GameObject* Ground(engine::Vec2 pos = {0, -0.5f}, engine::Vec2 size = {40, 1}) {
        return Box("Ground", pos, size);
    }
    // A trigger on layer 0 instead of Layers::Ground, so characters overlap it rather than bump
    // into it.
    engine::GameObject* Hazard(const std::string& tag, engine::Vec2 pos,
                               engine::Vec2 size = {1, 1}) {
        return Box("Hazard" + tag, pos, size, 0, true, tag);
    }
    // A dynamic body with a shape, on the given layer.
    engine::GameObject* Body(const std::string& name, engine::Vec2 pos, const std::string& tag,
                             int layer = 0) {
        engine::GameObject* o = Box(name, pos, {0.8f, 0.8f}, layer, false, tag);
        auto* rb = o->AddComponent<engine::Rigidbody2D>();
        // Keeps a pushed body upright, which also keeps a character's feet beneath it.
        rb->SetFreezeRotation(true);
        return o;
    }
    // A character standing on the ground at x, its feet at y = 0.
    PlayerController* Character(float x = 0, const std::string& tag = "Player") {
        engine::GameObject* o = Body(tag, {x, 0.5f}, tag, Layers::Player);
        // Replaces the 0.8 box from Body: with the centre at y = 0.5, a height of 1 puts the lower
        // edge exactly at 0, level with the feet object.
        o->GetComponent<engine::BoxCollider2D>()->SetSize({1, 1});
        engine::GameObject* feet = world.CreateObject("Feet", o);
        feet->transform().SetLocalPosition({0, -0.5f, 0});
        auto* pc = o->AddComponent<PlayerController>();
        pc->moveSpeed = 5;
        pc->jumpForce = 400;
        pc->groundPoint = feet;
        pc->groundLayer = Layers::GroundMask;
        return pc;
    }

    // The character's and the finish's parameters and states.
    engine::Animator* AddAnimator(engine::GameObject* o) {
        std::string error;
        auto controller = engine::AnimatorController::Parse(
            nlohmann::json::parse(R"({"parameters": {"run": false, "jump": false},
                "entry": "Idle",
                "states": {"Idle": {"frames": ["Test/idle"]},
                           "Finish": {"frames": ["Test/finish"], "loop": false}}})"),
            "test animator", error);
        // EXPECT rather than ASSERT, since ASSERT needs a function that returns void.
        EXPECT_TRUE(controller) << error;
        auto* anim = o->AddComponent<engine::Animator>();
        anim->SetController(std::shared_ptr<const engine::AnimatorController>(controller));
        return anim;
    }

    // Declared before the world, so it is destroyed after it.
    engine::KeyValueStore store;
    engine::World world;
    engine::GameObject* boot = nullptr;
    EventManager* events = nullptr;
    AudioManager* audio = nullptr;
    std::vector<std::string> received;
    std::vector<ObjectArray> receivedArgs;
    LogCapture log;

  private:
    bool savedIsLog_ = false;
};

// The fixture with the five sounds loaded and the audio manager started.
class SoundFixture : public GameplayFixture {
  protected:
    void SetUp() override {
        GameplayFixture::SetUp();
        audio->InitManager();
    }
    // Built together with the fixture object, before SetUp runs, so the sound files are in place
    // when InitManager is called.
    SoundAssets assets;
};

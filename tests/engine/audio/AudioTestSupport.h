/*
 * Builds the audio data that tests play, so no sound files need to be stored. AudioFolder writes
 * the clips into a temporary folder, makes it the resource root and installs a silent backend; its
 * destructor takes the backend away and deletes the folder. Create it before loading clips or
 * playing sources, and let it outlive them.
 */
#pragma once
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"

// A 16-bit mono PCM sine, enough for the mixer to decode.
inline void WriteSineWav(const std::filesystem::path& file, float seconds, float hz = 440) {
    const uint32_t rate = 22050;
    // For 0.1 seconds this gives 2205 samples, which is 4410 bytes of data.
    const uint32_t samples = uint32_t(seconds * rate);
    std::vector<int16_t> pcm(samples);
    for (uint32_t i = 0; i < samples; ++i)
        pcm[i] = int16_t(8000 * std::sin(2 * 3.14159265f * hz * float(i) / float(rate)));
    // Writes the bytes in the host's order, which is what WAV expects on a little-endian machine.
    auto u32 = [](std::ofstream& o, uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](std::ofstream& o, uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
    std::filesystem::create_directories(file.parent_path());
    std::ofstream o(file, std::ios::binary);
    const uint32_t bytes = samples * 2;
    o.write("RIFF", 4);
    // The size counts what follows this field: 4 for WAVE, 24 for the fmt chunk and 8 for the data
    // header make 36, plus the samples.
    u32(o, 36 + bytes);
    o.write("WAVEfmt ", 8);
    u32(o, 16);
    u16(o, 1);  // PCM
    u16(o, 1);  // mono
    u32(o, rate);
    // Bytes per second: one channel of 2 bytes per sample.
    u32(o, rate * 2);
    u16(o, 2);
    u16(o, 16);
    o.write("data", 4);
    u32(o, bytes);
    o.write(reinterpret_cast<const char*>(pcm.data()), bytes);
}

// A resource folder of generated clips: Audio/beep.wav, Audio/bgm.wav and a
// broken Audio/broken.ogg, with the silent backend in place.
class AudioFolder {
  public:
    AudioFolder() {
        root = std::filesystem::temp_directory_path() /
               ("trapwise_audio_" + std::to_string(::getpid()) + "_" + std::to_string(++serial_));
        WriteSineWav(root / "Audio/beep.wav", 0.1f);
        WriteSineWav(root / "Audio/bgm.wav", 0.5f, 220);
        std::ofstream(root / "Audio/broken.ogg") << "this is no ogg stream";
        engine::Resources::SetRoot(root.string());
        auto b = std::make_unique<engine::SilentAudioBackend>();
        // Taken before the move, which leaves b empty. The backend is owned elsewhere, so this
        // pointer holds only until another one is set.
        silent = b.get();
        engine::AudioBackend::SetCurrent(std::move(b));
    }
    ~AudioFolder() {
        engine::AudioBackend::SetCurrent(nullptr);
        // With an error code a failed removal does not throw out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    std::filesystem::path root;
    engine::SilentAudioBackend* silent = nullptr;

  private:
    // Together with the process id this keeps folders apart, both within one run and between test
    // processes running side by side.
    static inline int serial_ = 0;
};

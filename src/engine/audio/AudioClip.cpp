/*
 * Turns a resource path or a file name into a shared clip decoded by the current backend. Load
 * resolves the path first and LoadFile takes the name as given; both end in Decode, which reuses a
 * clip that is still held somewhere. The map has weak references, so it keeps no sound in memory
 * by itself.
 */
#include "engine/audio/AudioClip.h"

#include <filesystem>
#include <map>
#include <utility>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioBackend.h"
#include "engine/log/Log.h"

namespace engine {

namespace {
// Keyed by backend serial and file, so clips never cross backends.
std::map<std::pair<unsigned, std::string>, std::weak_ptr<AudioClip>>& Cache() {
    static std::map<std::pair<unsigned, std::string>, std::weak_ptr<AudioClip>> cache;
    return cache;
}

std::shared_ptr<AudioClip> Decode(std::string path, const std::string& file) {
    AudioBackend& backend = AudioBackend::Current();
    // The path is not part of the key: a second request for the same file gets the first clip,
    // with the path() of the first request.
    auto key = std::make_pair(backend.serial(), file);
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end()) {
        if (auto clip = it->second.lock()) return clip;
        // The last owner is gone. Erasing now leaves no dead entry behind if the decode below
        // fails.
        cache.erase(it);
    }
    std::string why;
    std::shared_ptr<void> data = backend.Decode(file, why);
    if (!data) {
        Log::Error("AudioClip: cannot load " + file + ": " + why);
        return nullptr;
    }
    auto clip =
        std::make_shared<AudioClip>(std::move(path), file, std::move(data), backend.serial());
    cache[key] = clip;
    return clip;
}
}  // namespace

AudioClip::AudioClip(std::string path, std::string file, std::shared_ptr<void> data,
                     unsigned backend)
    : path_(std::move(path)),
      file_(std::move(file)),
      name_(std::filesystem::path(path_).stem().string()),
      data_(std::move(data)),
      backend_(backend) {}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view path) {
    std::string file = Resources::ResolveFile(path, {".ogg", ".wav"});
    if (file.empty()) {
        Log::Error("AudioClip: no sound file for \"" + std::string(path) + "\" (.ogg or .wav) in " +
                   Resources::Root());
        return nullptr;
    }
    return Decode(std::string(path), file);
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::string& file) {
    return Decode(file, file);
}

}  // namespace engine

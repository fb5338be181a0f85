#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// A sound decoded by the current audio backend. Loading the same file again
// while a clip of it lives gives that clip.
class AudioClip {
  public:
    // A resource path without extension ("Audio/jump"): .ogg, else .wav.
    // Null, with one log line naming the file and the reason, when it does not load.
    static std::shared_ptr<AudioClip> Load(std::string_view path);
    // A file by its full name, outside the resource folder (generated clips).
    static std::shared_ptr<AudioClip> LoadFile(const std::string& file);

    AudioClip(std::string path, std::string file, std::shared_ptr<void> data, unsigned backend);

    // The file name without folder and extension, as logs show it ("jump").
    const std::string& name() const { return name_; }
    // As asked for: the resource path, or the file for LoadFile.
    const std::string& path() const { return path_; }
    const std::string& file() const { return file_; }
    // The backend's decoded sound, valid only for the backend of that serial.
    void* data() const { return data_.get(); }
    unsigned backend() const { return backend_; }

  private:
    std::string path_, file_, name_;
    std::shared_ptr<void> data_;
    unsigned backend_;
};

}  // namespace engine

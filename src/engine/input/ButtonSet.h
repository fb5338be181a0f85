#pragma once
#include <cstdint>
#include <vector>

namespace engine {

// Held state of a row of buttons and which of them changed in the current
// frame. Frames are counted by BeginFrame.
class ButtonSet {
  public:
    explicit ButtonSet(int count) : held_(count), down_(count), up_(count) {}

    void BeginFrame() { ++frame_; }
    // Out-of-range indices read as released and ignore writes.
    void Set(int i, bool held);
    bool Held(int i) const { return Valid(i) && held_[i]; }
    bool Down(int i) const { return Valid(i) && down_[i] == frame_; }
    bool Up(int i) const { return Valid(i) && up_[i] == frame_; }
    bool ChangedThisFrame(int i) const { return Down(i) || Up(i); }
    int count() const { return int(held_.size()); }

  private:
    bool Valid(int i) const { return i >= 0 && i < int(held_.size()); }

    std::vector<bool> held_;
    std::vector<uint64_t> down_, up_;  // frame of the last press / release
    uint64_t frame_ = 1;
};

}  // namespace engine

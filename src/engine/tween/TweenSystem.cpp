#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/log/Log.h"

namespace engine {

TweenSystem::~TweenSystem() {
    // Handles may outlive the world; make them inert and free what they capture.
    for (auto& t : tweens_) {
        t->Kill();
        t->Release();
    }
}

void TweenSystem::Add(std::shared_ptr<TweenCore> tween) {
    if (tween) tweens_.push_back(std::move(tween));
}

void TweenSystem::OnAfterUpdate() {
    float scaled = world_.time().deltaTime();
    float unscaled = world_.time().unscaledDeltaTime();
    size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        // The vector may grow under us, but keeps owning the tween until the
        // sweep below, so the raw pointer stays good.
        TweenCore* t = tweens_[i].get();
        if (!t->IsActive() || t->IsNested()) continue;
        try {
            t->Advance(t->unscaled() ? unscaled : scaled);
        } catch (const std::exception& e) {
            Log::Error(std::string("Tween: a callback threw, the tween is killed: ") + e.what());
            t->Kill();
        } catch (...) {
            Log::Error("Tween: a callback threw, the tween is killed");
            t->Kill();
        }
    }
    // A paused tween that nobody holds can never play again.
    std::erase_if(tweens_, [](const std::shared_ptr<TweenCore>& t) {
        if (t->IsNested()) return true;
        bool orphan = t.use_count() == 1 && !t->IsPlaying();
        if (t->IsActive() && !orphan) return false;
        t->Kill();
        t->Release();
        return true;
    });
}

void TweenSystem::KillAll(const Object& owner, bool complete) {
    size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        auto t = tweens_[i];
        if (t->IsActive() && !t->IsNested() && t->BoundTo(owner)) t->Kill(complete);
    }
}

void TweenSystem::KillAll(bool complete) {
    size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        auto t = tweens_[i];
        if (t->IsActive() && !t->IsNested()) t->Kill(complete);
    }
}

size_t TweenSystem::ActiveCount() const {
    return size_t(std::count_if(tweens_.begin(), tweens_.end(),
                                [](const auto& t) { return t->IsActive() && !t->IsNested(); }));
}

}  // namespace engine

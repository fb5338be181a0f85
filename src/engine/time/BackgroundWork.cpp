/*
 * Counts running work through tokens: Begin raises a shared count, and the deleter of a token's
 * last copy lowers it and wakes WaitIdle at zero.
 */
#include "engine/time/BackgroundWork.h"

#include <string>

#include "engine/log/Log.h"

namespace engine {

BackgroundWork::BackgroundWork() : state_(std::make_shared<State>()) {}

BackgroundWork::Token BackgroundWork::Begin() {
    std::shared_ptr<State> state = state_;
    {
        std::lock_guard lock(state->mutex);
        ++state->count;
    }
    // The deleter frees nothing; its captured state keeps the mutex and count alive after the
    // BackgroundWork is gone.
    return Token(state.get(), [state](void*) {
        std::lock_guard lock(state->mutex);
        if (--state->count == 0) {
            state->gaveUp = false;
            state->idle.notify_all();
        }
    });
}

size_t BackgroundWork::InFlight() const {
    std::lock_guard lock(state_->mutex);
    return state_->count;
}

bool BackgroundWork::WaitIdle(std::chrono::milliseconds limit) {
    std::unique_lock lock(state_->mutex);
    if (state_->count == 0) return true;
    // Cleared only when the count reaches zero, so new work begun meanwhile is not waited for
    // either.
    if (state_->gaveUp) return false;
    if (state_->idle.wait_for(lock, limit, [this] { return state_->count == 0; })) return true;
    state_->gaveUp = true;
    // Unlocked first so that tokens can end while the warning is written.
    lock.unlock();
    Log::Warning("Background work still running after " + std::to_string(limit.count()) +
                 " ms; not waiting for it any longer");
    return false;
}

}  // namespace engine

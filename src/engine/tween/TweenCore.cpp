/*
 * Turns elapsed time into a position on a looped timeline, and each change of position into
 * renders of single cycles. Advance spends the delay first and passes the rest to Goto, where
 * Restart, Complete and a parent sequence's GotoNested also end up. Goto splits the move at loop
 * boundaries, Segment mirrors the odd yoyo loops, and the subclass's RenderCycle shows the result.
 * User callbacks can run inside Goto and may jump or kill the tween, so it checks its generation
 * number again after rendering and after each callback.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/log/Log.h"
#include "engine/scene/Object.h"

namespace engine {
namespace {
// A frame that jumps over many short loops plays only the last few of them.
constexpr int64_t kMaxLoopsPerJump = 4;
}  // namespace

void TweenCore::SetDelay(float seconds) {
    if (parent_) {
        Log::Warning("Tween: a delay set after the tween joined a sequence is ignored");
        return;
    }
    // NaN, infinite and negative delays become 0, so the wait in Advance can end.
    delay_ = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
}

void TweenCore::SetLoops(int loops, LoopType type) {
    if (parent_) {
        Log::Warning("Tween: loops set after the tween joined a sequence are ignored");
        return;
    }
    // Any negative count is stored as -1, and 0 becomes 1, so FullDuration multiplies by at least
    // one loop.
    loops_ = loops < 0 ? -1 : std::max(loops, 1);
    loopType_ = type;
}

void TweenCore::SetEase(Ease ease, float amplitude, float period) {
    ease_ = ease;
    amplitude_ = amplitude;
    period_ = period;
}

void TweenCore::SetLink(const Object& owner) {
    linked_ = true;
    link_ = owner.LifeToken();
    // The address is only compared, in BoundTo; whether the owner still lives is asked of the
    // token.
    linkPtr_ = &owner;
}

void TweenCore::SetTarget(const Object& target) {
    targeted_ = true;
    target_ = target.LifeToken();
    targetPtr_ = &target;
}

void TweenCore::Play() {
    if (killed_ || parent_) return;
    if (backwards_ ? position_ <= 0 && rendered_ : complete_) return;
    playing_ = true;
}

void TweenCore::Pause() {
    if (killed_ || parent_) return;
    playing_ = false;
}

void TweenCore::PlayForward() {
    if (killed_ || parent_) return;
    backwards_ = false;
    if (!complete_) playing_ = true;
}

void TweenCore::PlayBackwards() {
    if (killed_ || parent_) return;
    backwards_ = true;
    if (position_ > 0) playing_ = true;
}

void TweenCore::Restart() {
    if (killed_ || parent_) return;
    backwards_ = false;
    // A tween that has not rendered yet is not moved, so its start value is still read after the
    // delay.
    if (rendered_) Goto(0, false);
    // onUpdate_ runs in that Goto even with fire off, as the tween is top-level, and may have
    // killed it.
    if (killed_) return;
    complete_ = false;
    delayElapsed_ = 0;
    playing_ = true;
}

void TweenCore::Complete(bool withCallbacks) {
    if (killed_ || parent_ || loops_ < 0) return;
    delayElapsed_ = delay_;
    backwards_ = false;
    // Without callbacks the sweep renders just the last loop from its start; with them the move
    // walks the loops in between. Endless loops returned above because their end is infinite.
    Goto(FullDuration(), withCallbacks, !withCallbacks);
}

void TweenCore::Kill(bool complete) {
    if (killed_ || parent_) return;
    // This has to precede killed_, since Complete does nothing on a killed tween.
    if (complete) Complete();
    killed_ = true;
    playing_ = false;
}

double TweenCore::FullDuration() const {
    // An endless tween with a zero cycle has length 0, so its first Goto completes it.
    if (loops_ < 0) return cycle_ > 0 ? std::numeric_limits<double>::infinity() : 0;
    return cycle_ * loops_;
}

double TweenCore::Elapsed(bool includeLoops) const {
    if (includeLoops) return position_;
    // Uses the stored loop_, so with a cycle of 2, arriving forwards at 4 gives 2 (the end of loop
    // 1), not 0.
    return std::clamp(position_ - double(loop_) * cycle_, 0.0, cycle_);
}

double TweenCore::Duration(bool includeLoops) const {
    return includeLoops ? FullDuration() : cycle_;
}

bool TweenCore::BoundTo(const Object& o) const {
    return (linked_ && linkPtr_ == &o) || (targeted_ && targetPtr_ == &o);
}

bool TweenCore::LinkExpired() const {
    return (linked_ && link_.expired()) || (targeted_ && target_.expired());
}

void TweenCore::Release() {
    onUpdate_ = nullptr;
    onComplete_ = nullptr;
}

void TweenCore::Advance(float dt) {
    if (killed_ || parent_) return;
    // Checked before playing_, so a paused tween dies with its owner too.
    if (LinkExpired()) {
        killed_ = true;
        playing_ = false;
        return;
    }
    if (!playing_) return;
    // The negated test also treats NaN as stopped. A tween not yet rendered goes on, so a zero
    // step can still show its start.
    if (!(dt > 0) && rendered_) return;  // a stopped clock moves nothing
    double step = dt > 0 ? dt : 0;
    if (backwards_) {
        if (position_ <= 0) {
            playing_ = false;
            return;
        }
        Goto(position_ - step, true);
        return;
    }
    if (delayElapsed_ < delay_) {
        delayElapsed_ += step;
        if (delayElapsed_ < delay_) return;
        // With a delay of 0.5, 0.4 already waited and a step of 0.3, the tween itself moves by
        // 0.2.
        step = delayElapsed_ - delay_;  // what is left of the frame plays the tween
        delayElapsed_ = delay_;
    }
    Goto(position_ + step, true);
}

void TweenCore::GotoNested(double local, bool fire) {
    double pos = local - delay_;
    if (pos < 0) {
        if (!rendered_) return;  // still waiting: the start value is read when it begins
        // The sequence was rewound to before this item began, so it goes back to its start value.
        pos = 0;
    }
    Goto(pos, fire);
}

void TweenCore::Segment(int64_t loop, double from, double to, bool inclusive, bool fire) {
    if (loopType_ == LoopType::Yoyo && loop % 2 == 1) {
        // With a cycle of 2, a move from 0.5 to 1.5 in loop 1 is rendered from 1.5 to 0.5.
        from = cycle_ - from;
        to = cycle_ - to;
    }
    RenderCycle(from, to, inclusive, fire);
}

void TweenCore::Goto(double to, bool fire, bool sweep) {
    double full = FullDuration();
    to = std::clamp(to, 0.0, full);
    double from = position_;
    bool forward = to >= from;
    uint32_t gen = ++gen_;
    // The first render also counts what sits exactly at the starting point; later ones already
    // passed it.
    bool inclusive = !rendered_;
    rendered_ = true;

    int64_t k1 = loop_, k2 = 0;
    double l1 = std::clamp(from - double(k1) * cycle_, 0.0, cycle_), l2 = 0;
    if (cycle_ > 0) {
        // With a cycle of 2, moving forwards to 4 first gives k2 2 and l2 0, then becomes loop 1
        // at 2. Moving backwards to 4 stays at loop 2, 0.
        k2 = int64_t(std::floor(to / cycle_));
        l2 = to - double(k2) * cycle_;
        // Arriving exactly on a loop boundary going forwards means the end of
        // the loop just played, not the start of the next one.
        if (forward && k2 > 0 && l2 <= 1e-9) {
            --k2;
            l2 = cycle_;
        }
        if (loops_ >= 0 && k2 >= loops_) {
            k2 = loops_ - 1;
            l2 = cycle_;
        }
        l2 = std::clamp(l2, 0.0, cycle_);
    }
    // Stored before rendering, so a callback sees the new position and a jump it makes starts from
    // there.
    position_ = to;
    loop_ = k2;

    bool restart = loopType_ == LoopType::Restart;
    if (cycle_ <= 0) {
        RenderCycle(0, 0, true, fire);
    } else if (sweep) {
        Segment(k2, 0, l2, true, fire);
    } else if (k1 == k2) {
        Segment(k1, l1, l2, inclusive, fire);
    } else if (k2 > k1) {
        Segment(k1, l1, cycle_, inclusive, fire);
        // A jump from loop 0 to loop 10 finishes loop 0, then plays 6 to 10.
        for (int64_t k = std::max(k1 + 1, k2 - kMaxLoopsPerJump); k <= k2 && !Aborted(gen); ++k) {
            // Rewinds silently to the cycle's start. Yoyo needs no rewind, as each loop begins
            // where the previous one ended.
            if (restart) RenderCycle(cycle_, 0, false, false);
            if (!Aborted(gen)) Segment(k, 0, k == k2 ? l2 : cycle_, true, fire);
        }
    } else {
        Segment(k1, l1, 0, inclusive, fire);
        for (int64_t k = std::min(k1 - 1, k2 + kMaxLoopsPerJump); k >= k2 && !Aborted(gen); --k) {
            if (restart) RenderCycle(0, cycle_, false, false);
            if (!Aborted(gen)) Segment(k, cycle_, k == k2 ? l2 : 0, true, fire);
        }
    }
    if (Aborted(gen)) return;

    bool top = parent_ == nullptr;
    // A top-level tween's own callbacks run whatever fire says; a nested one needs fire.
    if ((fire || top) && onUpdate_) {
        auto fn = onUpdate_;  // the callback may replace itself
        fn();
        if (Aborted(gen)) return;
    }
    if (to >= full && forward) {
        // The flag keeps onComplete_ from running again until the position has moved below the
        // end.
        if (!complete_) {
            complete_ = true;
            if (top) playing_ = false;
            if ((fire || top) && onComplete_) {
                auto fn = onComplete_;
                fn();
                if (Aborted(gen)) return;
            }
            // Unless the on-complete set it going again (backwards, say).
            if (top && autoKill_ && !playing_) killed_ = true;
        }
    } else if (to < full) {
        complete_ = false;
    }
    if (top && backwards_ && to <= 0) playing_ = false;
}

}  // namespace engine

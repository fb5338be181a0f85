/*
 * Keeps a timeline of tweens and callbacks and plays it by moving its children. The adding calls
 * place items and stretch cycle_, the length of one loop, while lastStart_ remembers where Join
 * goes. RenderCycle then maps a move in time through Eased and passes it on to each item it
 * touches. Those items can run user code that changes or kills this sequence, so the walk holds
 * its own references and checks for an abort after each item.
 */
#include "engine/tween/SequenceCore.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/log/Log.h"

namespace engine {

bool SequenceCore::CanChange(const char* what) const {
    if (killed_) return false;  // a dead sequence takes nothing; its handle is a no-op
    if (parent_) {
        Log::Warning(std::string("Sequence: ") + what +
                     " ignored, the sequence is already inside another sequence");
        return false;
    }
    return true;
}

// All refusals come before the first change, so a rejected tween keeps its state. On an empty
// sequence, appending 2 s and joining 3 s both start at 0 and make cycle_ 3; the next Append
// starts at 3.
bool SequenceCore::Adopt(double at, const std::shared_ptr<TweenCore>& t) {
    if (!CanChange("adding a tween")) return false;
    if (!t || t->killed_) {
        Log::Warning("Sequence: cannot add a tween that is empty or already killed");
        return false;
    }
    if (t->parent_) {
        Log::Warning("Sequence: cannot add a tween that already belongs to a sequence");
        return false;
    }
    if (t.get() == this) {
        Log::Warning("Sequence: cannot add a sequence to itself");
        return false;
    }
    // Done before FullDuration is read, as the span must be finite for later items to have a
    // place.
    if (t->loops_ < 0) {
        Log::Warning("Sequence: a tween with endless loops plays once inside a sequence");
        t->loops_ = 1;
    }
    t->parent_ = this;
    t->playing_ = false;
    t->backwards_ = false;
    at = std::isfinite(at) && at > 0 ? at : 0;
    double span = t->delay_ + t->FullDuration();
    items_.push_back(Item{at, span, t, nullptr});
    lastStart_ = at;
    cycle_ = std::max(cycle_, at + span);
    return true;
}

bool SequenceCore::Append(const std::shared_ptr<TweenCore>& t) {
    return Adopt(cycle_, t);
}
bool SequenceCore::Join(const std::shared_ptr<TweenCore>& t) {
    return Adopt(lastStart_, t);
}
bool SequenceCore::Insert(double at, const std::shared_ptr<TweenCore>& t) {
    return Adopt(at, t);
}

void SequenceCore::AppendInterval(double seconds) {
    if (!CanChange("a wait")) return;
    // A Join after a wait starts with the wait, not after it: with cycle_ 2 and a wait of 1, Join
    // lands at 2 and Append at 3.
    lastStart_ = cycle_;
    if (std::isfinite(seconds) && seconds > 0) cycle_ += seconds;
}

void SequenceCore::AppendCallback(std::function<void()> fn) {
    InsertCallback(cycle_, std::move(fn));
}

void SequenceCore::InsertCallback(double at, std::function<void()> fn) {
    if (!CanChange("a callback") || !fn) return;
    at = std::isfinite(at) && at > 0 ? at : 0;
    items_.push_back(Item{at, 0, nullptr, std::make_shared<std::function<void()>>(std::move(fn))});
    lastStart_ = at;
    cycle_ = std::max(cycle_, at);
}

void SequenceCore::Release() {
    TweenCore::Release();
    // The list is emptied before the children are released, so code reached from a release finds
    // no items here.
    auto items = std::move(items_);
    items_.clear();
    for (auto& it : items)
        if (it.tween) {
            it.tween->killed_ = true;
            it.tween->Release();
        }
}

double SequenceCore::Eased(double c) const {
    // Default means linear here, unlike in EvaluateEase, where it becomes OutQuad. The cycle_ test
    // also avoids a division by zero.
    if (ease_ == Ease::Linear || ease_ == Ease::Default || cycle_ <= 0) return c;
    double e = EvaluateEase(ease_, float(c / cycle_), float(cycle_), amplitude_, period_) * cycle_;
    // Overshooting eases are held to the timeline. With OutQuad and a cycle of 4, time 1 becomes
    // 1.75.
    return std::clamp(e, 0.0, cycle_);
}

void SequenceCore::RenderCycle(double from, double to, bool inclusive, bool fire) {
    // Direction is judged after easing: OutElastic swings back, so forward play can take the
    // reverse branch.
    double a = Eased(from), b = Eased(to);
    uint32_t gen = gen_;
    // Index walk: a callback may append to this sequence.
    if (b >= a) {
        for (size_t i = 0; i < items_.size(); ++i) {
            double s = items_[i].start, end = s + items_[i].span;
            if (s > b) continue;
            if (auto cb = items_[i].callback) {
                // The starting edge is left out unless inclusive, so a callback at 2 fires on the
                // move 1 to 2 and not again on 2 to 3. Without fire, callbacks are skipped but
                // tweens still move.
                if (fire && (s > a || (inclusive && s >= a))) (*cb)();
            } else if (end > a || (inclusive && end >= a)) {
                // This copy keeps the tween alive if its own callbacks empty or regrow items_.
                auto t = items_[i].tween;
                t->GotoNested(b - s, fire);
            }
            if (Aborted(gen)) return;
        }
    } else {
        for (size_t i = items_.size(); i-- > 0;) {
            // The list may have shrunk since the index was set.
            if (i >= items_.size()) continue;
            double s = items_[i].start, end = s + items_[i].span;
            if (end < b) continue;
            if (auto cb = items_[i].callback) {
                if (fire && (s < a || (inclusive && s <= a))) (*cb)();
            } else if (s < a || (inclusive && s <= a)) {
                auto t = items_[i].tween;
                // A move back past the item's start puts it at 0: a start of 1 and a target of 0.5
                // would otherwise give -0.5.
                t->GotoNested(std::max(0.0, b - s), fire);
            }
            if (Aborted(gen)) return;
        }
    }
}

}  // namespace engine

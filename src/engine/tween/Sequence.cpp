/*
 * Handle calls that build a timeline by forwarding to the shared SequenceCore, which holds the
 * items and decides what may join. Each call returns the same handle, so chains go on even when
 * the handle is empty or the core refuses an item; the core's bool result is not passed on.
 */
#include "engine/tween/Sequence.h"

#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

Sequence::Sequence(std::shared_ptr<SequenceCore> core) : TweenControls(std::move(core)) {}

Sequence Sequence::Create(World& world) {
    auto core = std::make_shared<SequenceCore>();
    // Must come before the move below, which leaves core empty.
    world.System<TweenSystem>().Add(core);
    return Sequence(std::move(core));
}

Sequence& Sequence::Append(const Tween& t) {
    if (core_) seq()->Append(t.core());
    return *this;
}
Sequence& Sequence::Append(const Sequence& s) {
    // The inner sequence goes in as an ordinary tween core. Fill it first: once it has a parent,
    // it takes no more items.
    if (core_) seq()->Append(s.core());
    return *this;
}
Sequence& Sequence::Join(const Tween& t) {
    if (core_) seq()->Join(t.core());
    return *this;
}
Sequence& Sequence::Join(const Sequence& s) {
    if (core_) seq()->Join(s.core());
    return *this;
}
Sequence& Sequence::Insert(float atTime, const Tween& t) {
    if (core_) seq()->Insert(atTime, t.core());
    return *this;
}
Sequence& Sequence::Insert(float atTime, const Sequence& s) {
    // The core turns a negative or non-finite time into 0.
    if (core_) seq()->Insert(atTime, s.core());
    return *this;
}
Sequence& Sequence::AppendInterval(float seconds) {
    if (core_) seq()->AppendInterval(seconds);
    return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    if (core_) seq()->AppendCallback(std::move(fn));
    return *this;
}
Sequence& Sequence::InsertCallback(float atTime, std::function<void()> fn) {
    if (core_) seq()->InsertCallback(atTime, std::move(fn));
    return *this;
}

}  // namespace engine

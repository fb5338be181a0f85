#pragma once
#include <functional>
#include <memory>

#include "engine/tween/SequenceCore.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenControls.h"

namespace engine {

class World;

// A handle to a sequence of tweens, waits and callbacks; copies share it.
// Tweens added to it are driven by it alone: their own play controls become
// no-ops. It plays from the next tween update, like a tween.
//   auto s = Sequence::Create(world);
//   s.Append(fadeIn).Join(moveIn).AppendInterval(1).Append(fadeOut);
class Sequence : public TweenControls<Sequence> {
  public:
    Sequence() = default;
    static Sequence Create(World& world);

    // After everything so far.
    Sequence& Append(const Tween& t);
    Sequence& Append(const Sequence& s);
    // At the same start as the item added last.
    Sequence& Join(const Tween& t);
    Sequence& Join(const Sequence& s);
    // At `atTime` seconds from the sequence's start.
    Sequence& Insert(float atTime, const Tween& t);
    Sequence& Insert(float atTime, const Sequence& s);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float atTime, std::function<void()> fn);

    operator Tween() const { return Tween(core_); }

  private:
    explicit Sequence(std::shared_ptr<SequenceCore> core);
    SequenceCore* seq() const { return static_cast<SequenceCore*>(core_.get()); }
};

}  // namespace engine

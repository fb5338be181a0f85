#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace engine {

// A timeline of tweens and callbacks, each placed at a start time. Moving the
// sequence's time renders every item whose span the move touches, in order
// (reverse order going backwards), so time left over from one item flows into
// the next and backwards play retraces the same path.
class SequenceCore final : public TweenCore {
  public:
    SequenceCore() : TweenCore(0) {}

    // Each returns false (after a log line) when the item cannot join.
    bool Append(const std::shared_ptr<TweenCore>& t);
    bool Join(const std::shared_ptr<TweenCore>& t);
    bool Insert(double at, const std::shared_ptr<TweenCore>& t);
    void AppendInterval(double seconds);
    void AppendCallback(std::function<void()> fn);
    void InsertCallback(double at, std::function<void()> fn);

    void Release() override;

  protected:
    void RenderCycle(double from, double to, bool inclusive, bool fire) override;

  private:
    struct Item {
        double start = 0, span = 0;
        std::shared_ptr<TweenCore> tween;
        std::shared_ptr<std::function<void()>> callback;
    };
    bool CanChange(const char* what) const;
    bool Adopt(double at, const std::shared_ptr<TweenCore>& t);
    double Eased(double cycleTime) const;

    std::vector<Item> items_;
    double lastStart_ = 0;  // where Join places the next item
};

}  // namespace engine

#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

#include "engine/scene/World.h"
#include "engine/tween/TweenControls.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/ValueTweener.h"

namespace engine {

// A handle to one tween; copies share it. The tween starts playing on the
// world's next tween update and, by default, is killed when it completes.
//   auto t = Tween::To(world, getter, setter, 1.0f, 0.5f).SetEase(Ease::OutBack);
class Tween : public TweenControls<Tween> {
  public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenCore> core) : TweenControls(std::move(core)) {}

    // From the value the getter gives when the tween begins, to `end`. The
    // value type follows `end`: float, int, Vec2 or Vec3.
    template <TweenValue T>
    static Tween To(World& world, std::type_identity_t<std::function<T()>> getter,
                    std::type_identity_t<std::function<void(T)>> setter, T end, float duration) {
        return Make<T>(world, std::move(getter), std::move(setter), end, duration, std::nullopt);
    }
    // From a given start value to `end`; nothing is read.
    template <TweenValue T>
    static Tween FromTo(World& world, std::type_identity_t<std::function<void(T)>> setter, T start,
                        T end, float duration) {
        return Make<T>(world, nullptr, std::move(setter), end, duration, start);
    }
    // An opacity: the end and every value written stay within 0..1, even under
    // an overshooting ease.
    static Tween Fade(World& world, std::function<float()> getter,
                      std::function<void(float)> setter, float end, float duration);

  private:
    template <TweenValue T>
    static Tween Make(World& world, std::function<T()> getter, std::function<void(T)> setter, T end,
                      float duration, std::optional<T> start) {
        auto core = std::make_shared<ValueTweener<T>>(std::move(getter), std::move(setter), end,
                                                      duration, start);
        world.System<TweenSystem>().Add(core);
        return Tween(std::move(core));
    }
};

}  // namespace engine

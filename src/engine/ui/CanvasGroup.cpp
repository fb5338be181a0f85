/*
 * Folds the settings of the groups on an object and its ancestors into one alpha or flag. Each
 * query starts from 1 or true, which is also the answer when no enabled group is found.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/assets/FieldReader.h"

namespace engine {
namespace {
// Walks the live groups from obj upwards until one ignores its parents.
template <class F>
void ForGroups(const GameObject& obj, F&& f) {
    for (const GameObject* o = &obj; o; o = o->parent()) {
        for (auto* g : o->GetComponents<CanvasGroup>()) {
            // A disabled group is skipped whole, so its ignoreParentGroups does not stop the walk
            // either.
            if (!g->enabled()) continue;
            f(*g);
            if (g->ignoreParentGroups) return;
        }
    }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject& obj) {
    float a = 1;
    // Each alpha is clamped before it is multiplied in; 0.5 inside 0.5 gives 0.25.
    ForGroups(obj, [&](const CanvasGroup& g) { a *= std::clamp(g.alpha, 0.0f, 1.0f); });
    return a;
}

bool CanvasGroup::EffectiveInteractable(const GameObject& obj) {
    bool v = true;
    ForGroups(obj, [&](const CanvasGroup& g) { v = v && g.interactable; });
    return v;
}

bool CanvasGroup::EffectiveBlocksRaycasts(const GameObject& obj) {
    bool v = true;
    ForGroups(obj, [&](const CanvasGroup& g) { v = v && g.blocksRaycasts; });
    return v;
}

bool CanvasGroup::Deserialize(FieldReader& r) {
    return r.Read("alpha", alpha) && r.Read("interactable", interactable) &&
           r.Read("blocksRaycasts", blocksRaycasts) &&
           r.Read("ignoreParentGroups", ignoreParentGroups);
}

}  // namespace engine

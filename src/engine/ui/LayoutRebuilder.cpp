/*
 * Applies the enabled layout controllers below a root at once, whether or not they report a
 * change, then brings the rectangles up to date.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <vector>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"

namespace engine {
namespace {
void Collect(GameObject& obj, std::vector<LayoutController*>& out) {
    // An inactive object ends the walk for its whole subtree.
    if (!obj.activeInHierarchy()) return;
    for (auto& c : obj.components())
        if (auto* l = dynamic_cast<LayoutController*>(c.get()); l && c->enabled()) out.push_back(l);
    for (auto& ch : obj.children()) Collect(*ch, out);
}
void Ensure(GameObject& obj) {
    if (auto* rt = obj.GetComponent<RectTransform>()) rt->EnsureLayout();
    for (auto& ch : obj.children()) Ensure(*ch);
}
}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    std::vector<LayoutController*> all;
    Collect(*root.gameObject(), all);
    // Tree order within a phase: parents before children.
    std::stable_sort(all.begin(), all.end(), [](LayoutController* a, LayoutController* b) {
        // The sort must be stable to keep the tree order that Collect produced.
        return a->LayoutPhase() < b->LayoutPhase();
    });
    for (auto* l : all) l->ApplyLayout();
    // Controllers only mark rectangles as changed; this computes them.
    Ensure(*root.gameObject());
}

}  // namespace engine

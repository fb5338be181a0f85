#pragma once
#include "engine/scene/Component.h"

namespace engine {

// Opacity and input of a UI subtree. Nested groups multiply their alpha and
// AND their flags, unless a group ignores its parents. blocksRaycasts false
// lets the pointer pass through the subtree to whatever is below;
// interactable false keeps buttons and toggles in it from acting.
class CanvasGroup : public Component {
  public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The combined values for an object, from its groups and its parents'.
    static float EffectiveAlpha(const GameObject& obj);
    static bool EffectiveInteractable(const GameObject& obj);
    static bool EffectiveBlocksRaycasts(const GameObject& obj);

    bool Deserialize(FieldReader& r) override;
};

}  // namespace engine

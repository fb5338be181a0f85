#pragma once
#include "engine/scene/Component.h"

// Pulls a rectangle's edges in from the screen's unsafe borders, once, when
// created. Screen pixels are taken as UI units.
//
// Prefab fields: "top" (pad the top and right edges), "bottom" (pad the
// bottom and left edges).
class SafeAreaPadding : public engine::Component {
  public:
    bool top = false;
    bool bottom = false;

    void Awake() override;
    bool Deserialize(engine::FieldReader& reader) override;
};

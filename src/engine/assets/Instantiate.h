#pragma once
#include "engine/assets/Prefab.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

// Builds a prefab under parent (null: the scene root) and returns its root.
// Every object and component is created first, then every component reads
// its fields (so references anywhere in the prefab resolve), and only then do
// Awake and OnEnable run, in tree order. A problem (unknown component type,
// field of the wrong type, reference naming nothing) is reported in one line
// naming the file, the object and the field; what was built is deactivated
// and destroyed, and the result is null.
GameObject* Instantiate(World& world, const Prefab& prefab, GameObject* parent = nullptr);

// Builds another copy of a live object from the prefab node it was built
// from. Changes made to the original at run time are not copied. References
// to objects outside the copied part point into the original's prefab
// instance. An object that was not built from a prefab gives a log line and null.
GameObject* Instantiate(World& world, GameObject& original, GameObject* parent = nullptr);

}  // namespace engine

/*
 * Adds overridable init and reset hooks to the scene singleton, both empty by default.
 */
#pragma once
#include "game/core/SceneSingleton.h"

template <class T>
class BaseManager : public SceneSingleton<T> {
public:
    virtual void InitManager() {}
    virtual void ResetManager() {}
};

#pragma once
#include <cstdint>

#include "game/core/BaseManager.h"
#include "game/player/LightChangeEvent.h"

// The bulb wallet: holds the count, stores it (saved at once) after every
// change and announces every change, and the load, to the widgets showing it.
class PlayerManager : public BaseManager<PlayerManager> {
  public:
    // Raised with the new count; before the count is written to the store.
    LightChangeEvent onLightValueChanged;

    int32_t light() const { return light_; }

    // Loads the count from the store (0 when absent); announces it.
    void InitManager() override;
    void AddLight(int32_t value);
    // Takes value bulbs when the count suffices; false leaves everything untouched.
    bool UseLight(int32_t value);


  private:
    void SaveLight();
    void Raise();

    int32_t light_ = 0;
};

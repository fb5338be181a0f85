#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// Named physics layers and the masks made from them. The names are shared by
// every world, like a project's layer settings; the built-in ones are
// 0 "Default", 2 "Ignore Raycast", 4 "Water" and 5 "UI".
class LayerMask {
  public:
    static constexpr int kLayerCount = 32;
    static constexpr uint32_t kEverything = 0xFFFFFFFFu;

    // Bits of the named layers. An unknown name is logged and adds nothing.
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
    // -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    // Empty for an unnamed layer or one out of range.
    static std::string LayerToName(int layer);
    // Names a game layer. The built-in names cannot be changed; returns false
    // (and logs) for those and for indices outside 0..31.
    static bool SetLayerName(int layer, std::string name);

    static constexpr uint32_t Bit(int layer) {
        return layer >= 0 && layer < kLayerCount ? (1u << layer) : 0u;
    }
};

}  // namespace engine

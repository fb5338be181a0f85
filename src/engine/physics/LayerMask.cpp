/*
 * Keeps one process-wide table of 32 layer names and turns names into indices and bit masks. The
 * table is filled with the built-in names on first use, and both lookups and renames go to that
 * same table.
 */
#include "engine/physics/LayerMask.h"

#include <array>

#include "engine/log/Log.h"

namespace engine {
namespace {

constexpr bool IsBuiltIn(int layer) {
    return layer == 0 || layer == 2 || layer == 4 || layer == 5;
}

std::array<std::string, LayerMask::kLayerCount>& Names() {
    static std::array<std::string, LayerMask::kLayerCount> names = [] {
        std::array<std::string, LayerMask::kLayerCount> n;
        n[0] = "Default";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}

}  // namespace

uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (std::string_view name : names) {
        int layer = NameToLayer(name);
        if (layer < 0) {
            Log::Warning("LayerMask: no layer is named '" + std::string(name) + "'");
            continue;
        }
        // Names that resolve are combined: "Water" (4) and "UI" (5) give 16 | 32 = 48.
        mask |= Bit(layer);
    }
    return mask;
}

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so without this check an empty name would match the first
    // of them, such as layer 1.
    if (name.empty()) return -1;
    auto& names = Names();
    // SetLayerName accepts duplicates; the lowest index with the name wins here.
    for (int i = 0; i < kLayerCount; ++i)
        if (names[i] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    return Names()[layer];
}

bool LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= kLayerCount) {
        Log::Warning("LayerMask: layer " + std::to_string(layer) + " is out of range 0..31");
        return false;
    }
    if (IsBuiltIn(layer)) {
        Log::Warning("LayerMask: layer " + std::to_string(layer) + " is built in ('" +
                     Names()[layer] + "') and keeps its name");
        return false;
    }
    Names()[layer] = std::move(name);
    return true;
}

}  // namespace engine

#pragma once
#include <string_view>

// Object tags that level mechanisms test.
class Tags {
  public:
    static constexpr std::string_view Player = "Player";            // the steered character
    static constexpr std::string_view OtherPlayer = "OtherPlayer";  // a rival racing to the finish
    // Hazards: a character tagged Player that touches one dies.
    static constexpr std::string_view Dead = "Dead";
    static constexpr std::string_view Water = "Water";
    static constexpr std::string_view Prick = "Prick";
    static constexpr std::string_view PrickCloud = "PrickCloud";

    static bool IsHazard(std::string_view tag) {
        return tag == Dead || tag == Water || tag == Prick || tag == PrickCloud;
    }
};

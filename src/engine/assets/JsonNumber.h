#pragma once
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace engine {

// The one door through which a number of a data file (prefab, map, table,
// settings, remote value) becomes a C++ number. A value gets through only as
// a number that is finite, whole where an integer is wanted, and inside
// [min, max]; the conversion is then exact or rounds, never undefined. On
// failure out is untouched and the reason comes back ("expected a number",
// "1e+39 is out of range (-1e+09 to 1e+09)"); an empty string means read.
namespace JsonNumber {

// What a float field of a prefab or map may hold: far beyond any position,
// size or speed of the game, and small enough that sums and products of a
// few of them stay finite in a float.
constexpr double kMaxMagnitude = 1e9;

std::string Read(const nlohmann::json& v, float& out, double min = -kMaxMagnitude,
                 double max = kMaxMagnitude);
std::string Read(const nlohmann::json& v, double& out, double min = -kMaxMagnitude,
                 double max = kMaxMagnitude);
// 3.0 is 3; 3.5 is "expected an integer".
std::string Read(const nlohmann::json& v, int& out, double min = INT32_MIN, double max = INT32_MAX);
std::string Read(const nlohmann::json& v, uint32_t& out, double min = 0, double max = UINT32_MAX);

}  // namespace JsonNumber
}  // namespace engine

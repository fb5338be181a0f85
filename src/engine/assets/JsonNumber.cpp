/*
 * Checks a JSON number as a double and casts it to the wanted type only after it has passed. The
 * Read overloads choose the limits and whether a fraction is refused; ReadAs writes the target
 * only when Check returns no reason.
 */
#include "engine/assets/JsonNumber.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>

namespace engine::JsonNumber {
namespace {

// Whole values below 1e15 are written out in full, so the upper int limit shows as 2147483647.
std::string Shown(double d) {
    if (std::floor(d) == d && std::fabs(d) < 1e15) return std::to_string(int64_t(d));
    std::ostringstream s;
    s << d;
    return s.str();
}

// Every value in range of the targets here is exact in a double, so one
// check on the double covers the integers as well.
std::string Check(const nlohmann::json& v, bool whole, double min, double max, double& out) {
    if (!v.is_number()) return whole ? "expected an integer" : "expected a number";
    double d = v.get<double>();
    // Must come before the range test: NaN compares false with both limits and would pass it.
    if (!std::isfinite(d)) return "expected a finite number";
    if (whole && std::floor(d) != d) return "expected an integer";
    if (d < min || d > max)
        return v.dump() + " is out of range (" + Shown(min) + " to " + Shown(max) + ")";
    out = d;
    return {};
}

template <class T>
std::string ReadAs(const nlohmann::json& v, T& out, bool whole, double min, double max) {
    double d = 0;
    std::string why = Check(v, whole, min, max, d);
    // The range check has made this cast well defined.
    if (why.empty()) out = static_cast<T>(d);
    return why;
}

}  // namespace

std::string Read(const nlohmann::json& v, float& out, double min, double max) {
    return ReadAs(v, out, false, min, max);
}
std::string Read(const nlohmann::json& v, double& out, double min, double max) {
    return ReadAs(v, out, false, min, max);
}
std::string Read(const nlohmann::json& v, int& out, double min, double max) {
    return ReadAs(v, out, true, min, max);
}
std::string Read(const nlohmann::json& v, uint32_t& out, double min, double max) {
    return ReadAs(v, out, true, min, max);
}

}  // namespace engine::JsonNumber

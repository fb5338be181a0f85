#pragma once
#include <string>

// One named text parameter of a service A event.
struct AnalyticsParameter {
    std::string name;
    std::string value;

    bool operator==(const AnalyticsParameter&) const = default;
};

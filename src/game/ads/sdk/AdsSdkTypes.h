#pragma once
#include <string>

// The plain values the ads SDK's calls take and give.

// A load request. Built afresh for every load; carries no targeting.
struct AdRequest {};

// A banner's size in density-independent pixels.
struct AdSize {
    static constexpr int FullWidth = -1;  // as wide as the screen
    int width = 0;
    int height = 0;
    bool adaptive = false;
};

enum class AdScreenPosition { Top, Bottom };

struct AdError {
    int code = 0;
    std::string message;
};

struct AdReward {
    std::string type;
    double amount = 0;
};

// What initialisation reports; the adapter ignores it.
struct InitializationStatus {
    bool ready = true;
};

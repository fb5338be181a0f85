/*
 * Builds two short, single-line texts about the computer and its system, each with a fallback when
 * the system gives no name.
 */
#include "game/platform/DeviceInfo.h"

#include <SDL.h>

#include <algorithm>
#include <fstream>

#if defined(__unix__) || defined(__APPLE__)
#include <sys/utsname.h>
#endif

namespace {
// Control bytes become spaces, so no newline survives. An all-blank string ends empty: the first
// erase gets npos and clears it, and npos + 1 is 0 for the second.
std::string Trimmed(std::string s) {
    auto blank = [](unsigned char c) { return c <= 0x20 || c == 0x7f; };
    std::replace_if(s.begin(), s.end(), blank, ' ');
    s.erase(0, s.find_first_not_of(' '));
    s.erase(s.find_last_not_of(' ') + 1);
    return s.substr(0, 64);
}
}  // namespace

std::string DeviceInfo::Model() {
    std::ifstream in("/sys/devices/virtual/dmi/id/product_name");
    std::string name;
    if (in) std::getline(in, name);
    name = Trimmed(name);
    // Boards without a name carry the vendor's placeholder.
    if (name.empty() || name.find("O.E.M.") != std::string::npos) return "PC";
    return name;
}

std::string DeviceInfo::OperatingSystem() {
#if defined(__unix__) || defined(__APPLE__)
    utsname u{};
    if (uname(&u) == 0) return Trimmed(std::string(u.sysname) + " " + u.release + " " + u.machine);
#endif
    return SDL_GetPlatform();
}

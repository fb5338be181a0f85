#pragma once
#include <cstdint>
#include <string_view>

namespace Corvane::Bridge {

// The installed application's version, as the phone's package manager
// reports it; on the desktop the build is the installation.
class Bridge {
  public:
    static int32_t GetVersionCode();
    static std::string_view GetVersionName();
};

}  // namespace Corvane::Bridge

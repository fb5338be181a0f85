#pragma once
#include <cstdint>
#include <string>

namespace Corvane::Common {

// The device services as the game calls them; each forwards unconditionally
// to the phone's implementation of the same name.
class CorvaneCommon {
  public:
    static void StartWebViewActivity(const std::string& title, const std::string& path);
    static void SendEmail(const std::string& email);
    static void StartAppDetail(const std::string& packageName,
                               const std::string& androidIntentPackageName);
    static void StartAppDetail(const std::string& androidIntentPackageName);
    static void Vibrate(int32_t time);
};

}  // namespace Corvane::Common

/*
 * Answers version queries from constants in the build settings, without asking the system.
 */
#include "game/platform/Bridge.h"

#include "BuildSettings.h"

namespace Corvane::Bridge {

int32_t Bridge::GetVersionCode() {
    return build::kVersionCode;
}

std::string_view Bridge::GetVersionName() {
    return build::kVersionName;
}

}  // namespace Corvane::Bridge

#pragma once
#include <memory>

#include "game/platform/IHostPlugin.h"
#include "game/platform/RecordingHostPlugin.h"

namespace Corvane::Common::Platforms {

// Where the game finds its host. Until something else is installed, the
// desktop host answers.
class HostPlugin {
  public:
    static IHostPlugin& Current();
    // Null puts the desktop host back.
    static void Install(std::shared_ptr<IHostPlugin> plugin);
    static std::shared_ptr<RecordingHostPlugin> InstallRecording();
};

}  // namespace Corvane::Common::Platforms

/*
 * Keeps the one installed host in a function-local static that Current and Install share.
 */
#include "game/platform/HostPlugin.h"

#include "game/platform/DesktopHostPlugin.h"

namespace Corvane::Common::Platforms {
namespace {
std::shared_ptr<IHostPlugin>& Installed() {
    static std::shared_ptr<IHostPlugin> plugin;
    return plugin;
}
}  // namespace

IHostPlugin& HostPlugin::Current() {
    auto& p = Installed();
    // Filled on demand, so an Install of null brings the desktop host back at the next Current.
    if (!p) p = std::make_shared<DesktopHostPlugin>();
    return *p;
}

void HostPlugin::Install(std::shared_ptr<IHostPlugin> plugin) {
    Installed() = std::move(plugin);
}

std::shared_ptr<RecordingHostPlugin> HostPlugin::InstallRecording() {
    auto recording = std::make_shared<RecordingHostPlugin>();
    Install(recording);
    return recording;
}

}  // namespace Corvane::Common::Platforms

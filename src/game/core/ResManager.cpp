/*
 * Holds the non-template helpers behind the typed loaders: the missing-asset error line and the
 * folder listing, forwarded to the engine.
 */
#include "game/core/ResManager.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/log/Log.h"

TRAPWISE_REGISTER_COMPONENT(ResManager)

void ResManager::ReportMissing(const std::string& path) { engine::Log::Error("加载的资源不存在 " + path); }

std::vector<std::string> ResManager::ListFolder(const std::string& path, const std::vector<std::string>& exts) {
    return engine::Resources::ListFolder(path, exts);
}

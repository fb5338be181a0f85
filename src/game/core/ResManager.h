#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "game/core/BaseManager.h"

// How each asset type is found and read. A type may give its own:
//   static std::shared_ptr<const T> LoadResource(const std::string& path);
//   static std::vector<std::string> ResourceExtensions();
template <class T>
struct ResourceLoader {
    static std::shared_ptr<const T> Load(const std::string& path) { return T::LoadResource(path); }
    static std::vector<std::string> Extensions() { return T::ResourceExtensions(); }
};
template <>
struct ResourceLoader<nlohmann::json> {
    static std::shared_ptr<const nlohmann::json> Load(const std::string& path) {
        return engine::Resources::LoadJson(path);
    }
    static std::vector<std::string> Extensions() { return {".json"}; }
};
template <>
struct ResourceLoader<engine::Prefab> {
    static std::shared_ptr<const engine::Prefab> Load(const std::string& path) { return engine::Prefab::Load(path); }
    static std::vector<std::string> Extensions() { return {".json"}; }
};

// Loads the game's resource assets by path (no extension).
class ResManager : public BaseManager<ResManager> {
public:
    template <class T>
    std::shared_ptr<const T> Load(const std::string& path) {
        auto asset = ResourceLoader<T>::Load(path);
        if (!asset) ReportMissing(path);
        return asset;
    }

    // Every asset of type T in the folder; empty and the error line when the
    // folder holds none.
    template <class T>
    std::vector<std::shared_ptr<const T>> LoadAll(const std::string& path) {
        std::vector<std::shared_ptr<const T>> out;
        for (const auto& file : ListFolder(path, ResourceLoader<T>::Extensions()))
            if (auto asset = ResourceLoader<T>::Load(file)) out.push_back(asset);
        if (out.empty()) ReportMissing(path);
        return out;
    }

    // Written to the engine log in every build.
    static void ReportMissing(const std::string& path);

private:
    static std::vector<std::string> ListFolder(const std::string& path, const std::vector<std::string>& exts);
};

/*
 * Builds the network's settings from a JSON resource on top of the defaults in the struct. Load
 * reads the file and hands its root to a Reader, which copies one key at a time into a field, and
 * it does the checks that span the whole file itself. The three load profiles are filled in two
 * layers, shared values first and one format's own after them. Trouble in the file ends in a
 * logged warning, so a caller gets settings in any case.
 */
#include "game/ads/sim/SimulatedAdSettings.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/assets/JsonNumber.h"
#include "engine/assets/Resources.h"
#include "engine/log/Log.h"

namespace {

// Keeps only a view of the file name and a reference to the root, so both must outlive it; in Load
// they do.
class Reader {
  public:
    Reader(std::string_view file, const nlohmann::json& root) : file_(file), root_(root) {}

    template <class T>
    void Read(const nlohmann::json& obj, const std::string& where, const char* key, T& out) const {
        auto it = obj.find(key);
        if (it == obj.end()) return;
        // Bool is tested first because it counts as an integral type too. Integers must be
        // unsigned in the JSON: 7 fits the seed, while -7 and 7.0 are refused and leave it as it
        // was.
        bool fits = std::is_same_v<T, bool> ? it->is_boolean()
                    : std::is_integral_v<T> ? it->is_number_unsigned()
                                            : it->is_number();
        if (!fits) {
            Warn(where + key, "has the wrong type");
            return;
        }
        if constexpr (std::is_floating_point_v<T>) {
            // Seconds and probabilities: a huge one would overflow the timers.
            if (std::string why = engine::JsonNumber::Read(*it, out); !why.empty())
                Warn(where + key, why.c_str());
            return;
        }
        out = it->template get<T>();
    }

    // A null key reads the root object itself. Keys the object lacks keep what the profile held on
    // entry, which is how a format inherits the shared values.
    void ReadProfile(const char* key, SimulatedLoadProfile& profile) const {
        const nlohmann::json* obj = &root_;
        std::string where;
        if (key) {
            auto it = root_.find(key);
            if (it == root_.end()) return;
            if (!it->is_object()) {
                Warn(key, "is not an object");
                return;
            }
            obj = &*it;
            where = std::string(key) + ".";
        }
        Read(*obj, where, "latencyMin", profile.latencyMin);
        Read(*obj, where, "latencyMax", profile.latencyMax);
        Read(*obj, where, "failureProbability", profile.failureProbability);
        // Checked after the merge, since one key can clash with an inherited value: latencyMin 3
        // alone meets the default latencyMax 2 and gives 3 to 3. The minimum is raised to 0 first
        // because the maximum is then measured against it.
        if (profile.latencyMin < 0 || profile.latencyMax < profile.latencyMin) {
            Warn(where + "latencyMin/latencyMax", "must be 0 <= min <= max; clamped");
            profile.latencyMin = std::max(0.0, profile.latencyMin);
            profile.latencyMax = std::max(profile.latencyMin, profile.latencyMax);
        }
        if (profile.failureProbability < 0 || profile.failureProbability > 1) {
            Warn(where + "failureProbability", "must lie in [0, 1]; clamped");
            profile.failureProbability = std::clamp(profile.failureProbability, 0.0, 1.0);
        }
    }

    void Warn(const std::string& key, const char* what) const {
        engine::Log::Warning("Ad network settings " + std::string(file_) + ".json: \"" + key +
                             "\" " + what);
    }

  private:
    std::string_view file_;
    const nlohmann::json& root_;
};

}  // namespace

const SimulatedLoadProfile& SimulatedAdSettings::Profile(AdType format) const {
    switch (format) {
        case AdType::Banner:
            return banner;
        case AdType::Interstitial:
            return interstitial;
        case AdType::Rewarded:
            break;
    }
    return rewarded;
}

SimulatedAdSettings SimulatedAdSettings::Load(std::string_view resourcePath) {
    SimulatedAdSettings s;
    auto json = engine::Resources::LoadJson(resourcePath);
    if (!json) {
        engine::Log::Warning("Ad network settings " + std::string(resourcePath) +
                             ".json missing or unreadable; built-in settings used");
        return s;
    }
    if (!json->is_object()) {
        engine::Log::Warning("Ad network settings " + std::string(resourcePath) +
                             ".json is not an object; built-in settings used");
        return s;
    }
    Reader r(resourcePath, *json);
    r.Read(*json, "", "seed", s.seed);
    r.Read(*json, "", "initializeLatency", s.initializeLatency);
    SimulatedLoadProfile common;
    r.ReadProfile(nullptr, common);
    // The copy must come before the formats are read, or it would wipe their values. With
    // failureProbability 0.3 at the top and 0 under "rewarded", banners and interstitials fail at
    // 0.3 and rewarded loads at 0.
    s.banner = s.interstitial = s.rewarded = common;
    r.ReadProfile("banner", s.banner);
    r.ReadProfile("interstitial", s.interstitial);
    r.ReadProfile("rewarded", s.rewarded);
    r.Read(*json, "", "failShows", s.failShows);
    r.Read(*json, "", "countdownSeconds", s.countdownSeconds);
    r.Read(*json, "", "rewardAfterClose", s.rewardAfterClose);
    r.Read(*json, "", "scripted", s.scripted);
    if (s.initializeLatency < 0) {
        r.Warn("initializeLatency", "is negative; 0 used");
        s.initializeLatency = 0;
    }
    if (s.countdownSeconds < 0) {
        r.Warn("countdownSeconds", "is negative; 0 used");
        s.countdownSeconds = 0;
    }
    return s;
}

SimulatedAdSettings SimulatedAdSettings::Scripted() {
    SimulatedAdSettings s;
    s.scripted = true;
    s.initializeLatency = 0;
    return s;
}

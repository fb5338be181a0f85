#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "game/services/RemoteConfigDefault.h"

// The values of a remote configuration document (a flat JSON object, key to
// value) over the registered defaults, with reads checked by type.
class RemoteConfigValues {
  public:
    // The document's object, or nothing with why it is not one.
    static std::optional<nlohmann::json> Parse(std::string_view text, std::string& error);

    void SetDefaults(RemoteConfigDefaults defaults) { defaults_ = std::move(defaults); }
    // True when document differs from the values active before.
    bool Activate(nlohmann::json document);

    // Integers: any JSON integer, or a number with no fraction, inside 64 bits.
    bool GetLong(std::string_view key, int64_t& value, std::string& error) const;
    // Booleans: JSON true or false only.
    bool GetBool(std::string_view key, bool& value, std::string& error) const;

  private:
    const nlohmann::json* Active(std::string_view key) const;
    const RemoteConfigDefault* Default(std::string_view key) const;

    nlohmann::json active_ = nlohmann::json::object();
    RemoteConfigDefaults defaults_;
};

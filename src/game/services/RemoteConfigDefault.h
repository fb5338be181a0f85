#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

// A value registered with the remote configuration service for a key that
// the fetched document does not hold.
using RemoteConfigDefault = std::variant<int64_t, bool>;
using RemoteConfigDefaults = std::vector<std::pair<std::string, RemoteConfigDefault>>;

#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class KeyValueStore;

// The game's door to the persistent store, in the manner of Unity's
// PlayerPrefs. Hosts bind the store they opened at boot; until then (and in
// tests that bind none) an in-memory store answers, so nothing crashes.
class PlayerPrefs {
  public:
    // Null returns to the in-memory store. The bound store must outlive its binding.
    static void Bind(KeyValueStore* store);
    static KeyValueStore& Store();

    static void SetInt(const std::string& key, int32_t value);
    static int32_t GetInt(std::string_view key, int32_t def = 0);
    static void SetString(const std::string& key, std::string value);
    static std::string GetString(std::string_view key, std::string_view def = "");
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Writes pending changes; false when they could not be written.
    static bool Save();
};

}  // namespace engine

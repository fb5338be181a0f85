#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The value forms the store lacks: string lists (joined with ",") and 64-bit
// integers (decimal text). Every write saves at once.
class PrefsUtil {
public:
    static void SetStringList(const std::string& key, const std::vector<std::string>& list);
    static std::vector<std::string> GetStringList(const std::string& key);
    static void AddStringListValue(const std::string& key, const std::string& value);
    static void RemoveStringListValue(const std::string& key, const std::string& value);
    static int64_t GetLong(const std::string& key, int64_t defValue);
    static void SetLong(const std::string& key, int64_t value);
};

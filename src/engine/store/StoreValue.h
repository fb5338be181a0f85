#pragma once
#include <cstdint>
#include <string>

namespace engine {

// One entry of the key-value store: an integer or a text, never both.
struct StoreValue {
    enum class Kind : int { Int = 0, String = 1 };
    Kind kind = Kind::Int;
    int32_t i = 0;
    std::string s;
};

}  // namespace engine

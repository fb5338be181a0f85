#pragma once
#include <string>
#include <string_view>

namespace engine {

// Text from a file, fit to echo in a log line or a terminal: control bytes
// (a stray escape sequence, a carriage return, a NUL) written as \xNN, tab as
// \t, so a broken line can neither hide itself nor drive the terminal. Other
// bytes, UTF-8 included, stay as they are.
std::string Printable(std::string_view text);

}  // namespace engine

#pragma once
#include <string>
#include <string_view>

// Percent-encoding for the links the game hands to the platform.
class UrlEncoding {
  public:
    // Every byte except the unreserved ones (A-Z a-z 0-9 - . _ ~) and those in
    // keep becomes %XX; UTF-8 text comes out byte by byte.
    static std::string Encode(std::string_view text, std::string_view keep = {});
    // "file://" and the absolute path, each byte but '/' encoded as above.
    static std::string FileUrl(std::string_view absolutePath);
    // Letters, digits and ".+-" after a leading letter, then ':'.
    static std::string Scheme(std::string_view url);
    // A plain address: one '@', letters, digits and "._+-" before it, a
    // dotted name after it. Nothing that could add to a mailto link.
    static bool IsEmailAddress(std::string_view address);
};

/*
 * Percent-encodes text byte by byte and checks two parts of links: the scheme before the colon and
 * the form of an e-mail address. FileUrl is Encode with the slash kept. The functions share no
 * state.
 */
#include "game/platform/UrlEncoding.h"

#include <algorithm>
#include <cctype>

namespace {
// Takes an unsigned char because std::isalnum is undefined for the negative values a plain char
// can hold.
bool Unreserved(unsigned char c) {
    return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~';
}
}  // namespace

std::string UrlEncoding::Encode(std::string_view text, std::string_view keep) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        auto c = static_cast<unsigned char>(ch);
        // keep only ever holds ASCII punctuation, never a control byte.
        if (Unreserved(c) || (c > 0x20 && c < 0x7f && keep.find(ch) != std::string_view::npos)) {
            out += ch;
        } else {
            out += '%';
            // High four bits first: a space, 0x20, becomes %20.
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

std::string UrlEncoding::FileUrl(std::string_view absolutePath) {
    return "file://" + Encode(absolutePath, "/");
}

std::string UrlEncoding::Scheme(std::string_view url) {
    size_t colon = url.find(':');
    // Past this check at least one character stands before the colon, so url[0] exists.
    if (colon == std::string_view::npos || colon == 0) return {};
    if (!std::isalpha(static_cast<unsigned char>(url[0]))) return {};
    std::string scheme;
    for (size_t i = 0; i < colon; ++i) {
        auto c = static_cast<unsigned char>(url[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return {};
        scheme += char(std::tolower(c));
    }
    return scheme;
}

bool UrlEncoding::IsEmailAddress(std::string_view address) {
    size_t at = address.find('@');
    // Demands a character on each side of the '@'; without it domain.front() below would read an
    // empty view.
    if (at == 0 || at == std::string_view::npos || at + 1 >= address.size()) return false;
    if (address.size() > 254 || address.find('@', at + 1) != std::string_view::npos) return false;
    auto local = address.substr(0, at), domain = address.substr(at + 1);
    auto ok = [](std::string_view part, std::string_view extra) {
        return std::all_of(part.begin(), part.end(), [extra](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) ||
                   extra.find(c) != std::string_view::npos;
        });
    };
    return ok(local, "._+-") && ok(domain, ".-") && domain.front() != '.' && domain.back() != '.';
}

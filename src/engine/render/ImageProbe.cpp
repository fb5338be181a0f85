/*
 * Finds a picture's size from the first bytes of a PNG or from the root tag of an SVG. Size
 * chooses by file extension: an SVG is read whole and handed to SvgSize, while any other file must
 * carry the PNG signature. SvgSize cuts out the root tag, takes values from it with Attribute and
 * turns them into pixels with Length, falling back to the viewBox. The width and height outputs
 * mean something only when the result is true.
 */
#include "engine/render/ImageProbe.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace engine {
namespace {

// Ignores the case of s only, so suffix must be given in lower case.
bool EndsWith(const std::string& s, std::string_view suffix) {
    if (s.size() < suffix.size()) return false;
    for (size_t i = 0; i < suffix.size(); ++i) {
        char c = s[s.size() - suffix.size() + i];
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        if (c != suffix[i]) return false;
    }
    return true;
}

// The value of attr="..." inside tag, or empty.
std::string Attribute(std::string_view tag, std::string_view attr) {
    size_t pos = 0;
    while ((pos = tag.find(attr, pos)) != std::string_view::npos) {
        // Whitespace must come before the name, so that a search for width does not match the end
        // of stroke-width.
        bool boundary = pos == 0 || tag[pos - 1] == ' ' || tag[pos - 1] == '\n' ||
                        tag[pos - 1] == '\t' || tag[pos - 1] == '\r';
        size_t p = pos + attr.size();
        while (p < tag.size() && tag[p] == ' ') ++p;
        if (boundary && p < tag.size() && tag[p] == '=') {
            ++p;
            while (p < tag.size() && tag[p] == ' ') ++p;
            if (p < tag.size() && (tag[p] == '"' || tag[p] == '\'')) {
                char quote = tag[p];
                size_t end = tag.find(quote, p + 1);
                if (end != std::string_view::npos)
                    return std::string(tag.substr(p + 1, end - p - 1));
            }
        }
        // Not a usable match: search on behind it, which also guarantees that the loop moves
        // forward.
        pos += attr.size();
    }
    return {};
}

// A length in pixels; "100%" and other relative units do not give a size.
bool Length(const std::string& v, float& out) {
    if (v.empty()) return false;
    char* end = nullptr;
    out = std::strtof(v.c_str(), &end);
    std::string unit(end);
    // "12.5px" gives 12.5, while "2em" is refused for its unit and "auto" because no number was
    // read. out is overwritten even when the result is false.
    return end != v.c_str() && (unit.empty() || unit == "px") && out > 0;
}

}  // namespace

bool ImageProbe::IsSvgFile(const std::string& file) {
    return EndsWith(file, ".svg");
}

bool ImageProbe::SvgSize(const std::string& text, int& width, int& height) {
    size_t start = text.find("<svg");
    if (start == std::string::npos) return false;
    size_t end = text.find('>', start);
    if (end == std::string::npos) return false;
    std::string_view tag(text.data() + start, end - start);
    float w = 0, h = 0;
    // Both are needed; a usable width alone still falls through to the viewBox. Fractions round
    // up, so 12.2 becomes 13 and no edge is cut off.
    if (Length(Attribute(tag, "width"), w) && Length(Attribute(tag, "height"), h)) {
        width = int(std::ceil(w));
        height = int(std::ceil(h));
        return true;
    }
    std::string box = Attribute(tag, "viewBox");
    // The four numbers are left, top, width and height: "0 0 24 24.5" gives 24 by 25. A missing or
    // short viewBox fails where no further number can be read.
    float v[4];
    const char* p = box.c_str();
    for (float& f : v) {
        char* next = nullptr;
        f = std::strtof(p, &next);
        if (next == p) return false;
        p = next;
        while (*p == ',' || *p == ' ') ++p;
    }
    if (v[2] <= 0 || v[3] <= 0) return false;
    width = int(std::ceil(v[2]));
    height = int(std::ceil(v[3]));
    return true;
}

bool ImageProbe::Size(const std::string& file, int& width, int& height) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    if (IsSvgFile(file)) {
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return SvgSize(text, width, height);
    }
    // Enough for the 8-byte signature, the first chunk's length and type (4 bytes each), and the
    // width at 16 and height at 20. A shorter file is refused.
    unsigned char head[24];
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
    static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    for (int i = 0; i < 8; ++i)
        if (head[i] != kPng[i]) return false;
    // PNG numbers are stored high byte first: 00 00 04 38 is 1080. A value with its top bit set
    // turns negative and fails the last test.
    auto be32 = [&](int at) {
        return int((unsigned(head[at]) << 24) | (unsigned(head[at + 1]) << 16) |
                   (unsigned(head[at + 2]) << 8) | unsigned(head[at + 3]));
    };
    width = be32(16);
    height = be32(20);
    return width > 0 && height > 0;
}

}  // namespace engine

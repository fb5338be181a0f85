/*
 * Turns UTF-8 text into measured lines. Break cuts the text at newlines, Split cuts a paragraph
 * into pieces that should stay whole, and Break packs those pieces greedily, measuring with
 * SDL_ttf through Width. BreakBalanced runs Break repeatedly in a binary search for a narrower
 * width with the same line count. Next is the decoder under the character tests, and nothing is
 * kept between calls.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

namespace engine {

// The lead byte's high bits give the length: 0xE4 >> 4 is 14, so three bytes. A stray continuation
// byte, or a sequence cut off by the end of the text, gives U+FFFD. Each path moves i forward,
// which the callers' loops need to end. i must be below s.size() on entry.
char32_t TextLayout::Next(std::string_view s, size_t& i) {
    unsigned char c = s[i];
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > s.size()) {
        ++i;
        return 0xFFFD;
    }
    char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k < len; ++k) {
        unsigned char cc = s[i + k];
        // Only one byte is skipped, so a good character right after a broken sequence is still
        // decoded.
        if ((cc >> 6) != 2) {
            ++i;
            return 0xFFFD;
        }
        // Each continuation byte adds six bits: E4 B8 AD goes 0x4, 0x138, 0x4E2D.
        cp = (cp << 6) | (cc & 0x3F);
    }
    i += len;
    return cp;
}

bool TextLayout::IsCjk(char32_t c) {
    // Full-width marks such as U+3002 and U+FF0C lie inside these ranges, which Split needs to
    // attach them. So does the ideographic space U+3000, which is why Split tests for spaces
    // first.
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

bool TextLayout::IsClosingPunctuation(char32_t c) {
    switch (c) {
        case U'，':
        case U'。':
        case U'、':
        case U'！':
        case U'？':
        case U'；':
        case U'：':
        case U'」':
        case U'』':
        case U'）':
        case U'》':
        case U'〉':
        case U'】':
        case U'”':
        case U'’':
        case U'…':
        case U'.':
        case U',':
        case U'!':
        case U'?':
        case U';':
        case U':':
        case U')':
        case U']':
            return true;
        default:
            return false;
    }
}

int TextLayout::Width(TTF_Font* font, std::string_view text) {
    if (!font || text.empty()) return 0;
    int w = 0, h = 0;
    // SDL_ttf reads up to a null byte, which a string_view need not have, hence the copy.
    std::string s(text);
    if (TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

namespace {
// Pieces that stay together: a run of Latin letters, one CJK character (with
// any closing punctuation after it), or a run of spaces.
struct Piece {
    std::string text;
    bool space = false;
};

// For example "你好，world" gives "你", "好，" and "world". Each inner loop decodes ahead with a copy of
// the index and moves i only once the character is accepted, so the one that ends a piece starts
// the next.
std::vector<Piece> Split(std::string_view para) {
    std::vector<Piece> out;
    size_t i = 0;
    while (i < para.size()) {
        size_t start = i;
        char32_t c = TextLayout::Next(para, i);
        bool space = c == U' ' || c == U'\t' || c == 0x3000;
        if (space) {
            while (i < para.size()) {
                size_t j = i;
                char32_t d = TextLayout::Next(para, j);
                if (!(d == U' ' || d == U'\t' || d == 0x3000)) break;
                i = j;
            }
        } else if (!TextLayout::IsCjk(c)) {
            while (i < para.size()) {
                size_t j = i;
                char32_t d = TextLayout::Next(para, j);
                if (d == U' ' || d == U'\t' || d == 0x3000 || TextLayout::IsCjk(d)) break;
                i = j;
            }
        }
        // Closing punctuation clings to what comes before it.
        while (i < para.size()) {
            size_t j = i;
            char32_t d = TextLayout::Next(para, j);
            if (!TextLayout::IsCjk(d) || !TextLayout::IsClosingPunctuation(d)) break;
            i = j;
        }
        out.push_back({std::string(para.substr(start, i - start)), space});
    }
    return out;
}

void Trim(std::string& s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
}
}  // namespace

// Empty text gives one empty line, and a newline at the end adds another, so blank lines keep
// their height in the layout.
std::vector<TextLayout::Line> TextLayout::Break(TTF_Font* font, std::string_view text, int maxWidth,
                                                bool wrap) {
    std::vector<Line> lines;
    size_t pos = 0;
    while (true) {
        size_t nl = text.find('\n', pos);
        std::string_view para = text.substr(pos, nl == std::string_view::npos ? nl : nl - pos);
        // Drops the carriage return left by CRLF line ends.
        if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
        if (!wrap || maxWidth <= 0) {
            lines.push_back({std::string(para), Width(font, para)});
        } else {
            std::string cur;
            auto flush = [&] {
                Trim(cur);
                lines.push_back({cur, Width(font, cur)});
                cur.clear();
            };
            bool any = false;
            for (Piece& p : Split(para)) {
                // Spaces that open a paragraph stay as its indent; those that would open a wrapped
                // line are dropped.
                bool first = !any;
                any = true;
                if (p.space && cur.empty() && !first) continue;  // no spaces at a line start
                std::string candidate = cur + p.text;
                // Measured without trailing blanks, so a word that just fits is not pushed down by
                // the space after it.
                std::string trimmed = candidate;
                Trim(trimmed);
                if (Width(font, trimmed) <= maxWidth) {
                    cur = std::move(candidate);
                    continue;
                }
                if (!cur.empty()) flush();
                if (p.space) continue;
                if (Width(font, p.text) <= maxWidth) {
                    cur = p.text;
                    continue;
                }
                // Too long for any line: cut between characters.
                size_t i = 0;
                while (i < p.text.size()) {
                    size_t j = i;
                    Next(p.text, j);
                    std::string ch = p.text.substr(i, j - i);
                    // The test for an empty line puts at least one character on each line, even
                    // when a single glyph is wider than maxWidth. What remains in cur stays open
                    // for the next piece.
                    if (!cur.empty() && Width(font, cur + ch) > maxWidth) flush();
                    cur += ch;
                    i = j;
                }
            }
            flush();
        }
        if (nl == std::string_view::npos) break;
        pos = nl + 1;
    }
    return lines;
}

// Five characters of 20 px at maxWidth 80 break as 4 + 1. The search tries 40 (three lines, too
// narrow), then 60 (two lines), and closes in on 60, which gives 3 + 2. A word wider than maxWidth
// leaves lo at or above hi, so the first result is returned unchanged.
std::vector<TextLayout::Line> TextLayout::BreakBalanced(TTF_Font* font, std::string_view text,
                                                        int maxWidth) {
    std::vector<Line> lines = Break(font, text, maxWidth, true);
    if (lines.size() < 2) return lines;
    // Never narrower than the widest run of non-CJK text between spaces, or
    // a word would be cut between letters to keep the count.
    int lo = 1;
    size_t start = 0;
    bool cjk = false;
    // Runs one step past the last character so that the final word is measured too.
    for (size_t i = 0; i <= text.size();) {
        bool end = i == text.size() || text[i] == ' ' || text[i] == '\n';
        if (end) {
            if (!cjk && i > start) lo = std::max(lo, Width(font, text.substr(start, i - start)));
            start = ++i;
            cjk = false;
            continue;
        }
        // Next comes first in the test, so i advances even when cjk is already true.
        cjk = IsCjk(Next(text, i)) || cjk;
    }
    int hi = maxWidth;
    while (lo < hi) {
        int mid = lo + (hi - lo) / 2;
        if (Break(font, text, mid, true).size() <= lines.size())
            hi = mid;
        else
            lo = mid + 1;
    }
    return hi < maxWidth ? Break(font, text, hi, true) : lines;
}

}  // namespace engine

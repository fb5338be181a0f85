#pragma once
#include <SDL_ttf.h>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Breaks UTF-8 text into lines that fit a width. Latin words break at spaces
// (a word longer than the line is cut between characters); Chinese and
// Japanese characters may break anywhere, except that closing punctuation
// never starts a line. '\n' always breaks.
class TextLayout {
  public:
    struct Line {
        std::string text;
        int width = 0;  // pixels at the font's size
    };

    // maxWidth <= 0 or wrap false: only '\n' breaks.
    static std::vector<Line> Break(TTF_Font* font, std::string_view text, int maxWidth, bool wrap);
    // Breaks into as few lines as Break does at maxWidth, at the narrowest
    // width that still gives that many, so the lines come out about even.
    static std::vector<Line> BreakBalanced(TTF_Font* font, std::string_view text, int maxWidth);
    static int Width(TTF_Font* font, std::string_view text);

    // One code point starting at text[i]; advances i. Bad bytes count as one each.
    static char32_t Next(std::string_view text, size_t& i);
    static bool IsCjk(char32_t c);
    static bool IsClosingPunctuation(char32_t c);
};

}  // namespace engine

#pragma once
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextLayout.h"

namespace engine {

// UTF-8 text in a UI rectangle. fontSize is in UI units (the pixel size at
// scale 1); lines wrap at the rectangle's width when wrap is on and are
// placed by a 9-way alignment. Drawn crisp at the canvas's scale.
class Text : public Graphic {
  public:
    using Alignment = TextAnchor;

    std::string font;  // fontconfig family; empty: the default CJK-capable sans
    int fontSize = 36;
    Alignment alignment = Alignment::UpperLeft;
    bool wrap = true;
    // Wrapped lines of about equal length instead of a full first line and a
    // lone word under it: for titles and captions.
    bool balanceLines = false;
    float lineSpacing = 1;
    // A halo around the glyphs, in UI units, that keeps text readable over
    // busy pictures; 0 draws none.
    float outlineWidth = 0;
    Color outlineColor{1, 1, 1, 1};
    // Shrinks the font, down to minFontSize, until the wrapped lines fit the
    // rectangle's height: for long phrases in a box of fixed size.
    bool bestFit = false;
    int minFontSize = 24;

    const std::string& text() const { return text_; }
    void SetText(std::string t) { text_ = std::move(t); }

    // The lines as laid out at the rectangle's current width, in UI units.
    const std::vector<TextLayout::Line>& Lines();
    // The size the lines are laid out and drawn at: fontSize, or less to fit.
    int shownFontSize();
    float lineHeight();
    // Width of the longest line unwrapped, and the height wrapped at the
    // rectangle's width.
    float preferredWidth();
    float preferredHeight();

    void Draw(const UiDrawContext& ctx) override;
    bool Deserialize(FieldReader& r) override;

  private:
    // The last layout, reused while text, font, size and width stay the same.
    struct Cache {
        std::string text, font;
        int fontSize = -1, width = -1, height = -1, minSize = -1, shown = -1;
        bool wrap = true, balance = false, fit = false, valid = false;
        std::vector<TextLayout::Line> lines;
    };
    struct Width {
        std::string text, font;
        int fontSize = -1, width = -1;  // -1: not measured
    };
    std::string text_;
    Cache cache_;
    Width width_;
};

}  // namespace engine

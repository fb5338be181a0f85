/*
 * Checks text from font lookup to pixels. Measuring tests ask a Text label, or the shared font
 * library, for sizes and line breaks, and mostly derive box widths from measured strings, so that
 * the expected breaks do not hang on one font's metrics. Drawing tests render into a surface
 * through SDL's software renderer and count or compare pixels. Fonts and line textures come from
 * process-wide objects, so state left by one size, colour or renderer can reach the next use;
 * several tests aim at that.
 */
#include <SDL.h>

#include <cstring>

#include "UiFixture.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/TextTextureCache.h"

namespace engine::test {
namespace {

class TextTest : public UiFixture {
  protected:
    // Clears the target to black, draws the UI and counts the pixels the
    // predicate (r, g, b) picks.
    template <class Pred>
    int DrawAndCount(SDL_Renderer* r, SDL_Surface* surf, Pred pred) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        // The UI scales to the size passed here; a 540 x 960 target shows the 1080 x 1920 canvas
        // at half size.
        ui().Draw(r, surf->w, surf->h);
        int n = 0;
        for (int y = 0; y < surf->h; ++y)
            for (int x = 0; x < surf->w; ++x) {
                Uint8 cr, cg, cb;
                // pitch counts bytes and may include padding, so a row is pitch / 4 pixels long in
                // memory, which need not equal the width. The formats used here have 4 bytes per
                // pixel.
                Uint32 px = static_cast<Uint32*>(surf->pixels)[y * (surf->pitch / 4) + x];
                SDL_GetRGB(px, surf->format, &cr, &cg, &cb);
                n += pred(cr, cg, cb) ? 1 : 0;
            }
        return n;
    }
    // Centres a label of this width, 400 high, on the canvas with text at size 40. Callers that
    // measure strings must use a size 40 font too, or their widths won't match the wrapping.
    Text* Label(float width, const std::string& s) {
        RectTransform* rt = Rect(canvasObj, "Label", {}, {width, 400});
        auto* t = rt->gameObject()->AddComponent<Text>();
        t->fontSize = 40;
        t->SetText(s);
        return t;
    }
};

TEST_F(TextTest, TheDefaultFontShowsChinese) {
    TTF_Font* f = FontLibrary::Instance().Get("", 40);
    ASSERT_NE(f, nullptr) << FontLibrary::Instance().FaceFor("").file;
    EXPECT_TRUE(TTF_GlyphIsProvided32(f, U'关'));
    EXPECT_TRUE(TTF_GlyphIsProvided32(f, U'A'));
}

TEST_F(TextTest, OneFaceServesEverySizeAsAFontOpenedAtThatSize) {
    // The family's one font goes from size to size; each must measure and
    // draw as a font opened at that size would, whatever size came before.
    ASSERT_NE(FontLibrary::Instance().Get("", 40), nullptr);  // SDL_ttf started
    const FontLibrary::Face& face = FontLibrary::Instance().FaceFor("");
    ASSERT_FALSE(face.file.empty());
    const std::string text = "Finish 关卡 AVA";
    // The order goes up and down and returns to 40 and 21 after other sizes, so metrics or glyphs
    // kept from an earlier size would show.
    for (int size : {40, 21, 57, 40, 12, 21}) {
        TTF_Font* fresh = TTF_OpenFontIndex(face.file.c_str(), size, face.index);
        ASSERT_NE(fresh, nullptr) << TTF_GetError();
        const int skip = TTF_FontLineSkip(fresh), width = TextLayout::Width(fresh, text);
        SDL_Surface* want = TTF_RenderUTF8_Blended(fresh, text.c_str(), {255, 255, 255, 255});
        TTF_CloseFont(fresh);
        ASSERT_NE(want, nullptr);

        // Asked before Get, while the shared font may still stand at the previous size.
        EXPECT_EQ(FontLibrary::Instance().LineSkip("", size), skip) << size;
        TTF_Font* shared = FontLibrary::Instance().Get("", size);
        ASSERT_NE(shared, nullptr);
        EXPECT_EQ(TTF_FontLineSkip(shared), skip) << size;
        EXPECT_EQ(TextLayout::Width(shared, text), width) << size;
        SDL_Surface* got = TTF_RenderUTF8_Blended(shared, text.c_str(), {255, 255, 255, 255});
        ASSERT_NE(got, nullptr);
        // Equal dimensions are a precondition of the loop below, which reads got's extent from
        // both surfaces.
        ASSERT_EQ(got->w, want->w) << size;
        ASSERT_EQ(got->h, want->h) << size;
        bool same = true;
        // Rows are compared one at a time, w * 4 bytes each, because bytes beyond the visible
        // width are padding and may differ.
        for (int y = 0; y < got->h && same; ++y)
            same = std::memcmp(static_cast<Uint8*>(got->pixels) + y * got->pitch,
                               static_cast<Uint8*>(want->pixels) + y * want->pitch,
                               size_t(got->w) * 4) == 0;
        EXPECT_TRUE(same) << "glyphs at " << size << " px differ from a font opened at that size";
        SDL_FreeSurface(got);
        SDL_FreeSurface(want);
    }
}

TEST_F(TextTest, ChineseWrapsBetweenCharactersAndKeepsPunctuationAttached) {
    // Characters of one width each; a line holds five and a half of them.
    const std::string s = "通过上一关即可解锁关。再试";
    Text* t = Label(0, s);
    TTF_Font* f = FontLibrary::Instance().Get("", 40);
    ASSERT_NE(f, nullptr);
    int one = TextLayout::Width(f, "关");
    ASSERT_GT(one, 20);
    // With a character 40 wide the box is 220: five fit, a sixth would need 240.
    t->rectTransform().SetSizeDelta({float(one * 5 + one / 2), 400});

    // Greedy filling would end the second line with 关, as five characters fit, and leave the full
    // stop to start the third. So 关 moves down with it and line two holds four.
    auto lines = t->Lines();
    std::vector<std::string> texts;
    for (auto& l : lines) texts.push_back(l.text);
    // "关。" stays together: the full stop never starts a line.
    EXPECT_EQ(texts, (std::vector<std::string>{"通过上一关", "即可解锁", "关。再试"}));
    for (auto& l : lines) EXPECT_LE(l.width, one * 5 + one / 2);
    EXPECT_FLOAT_EQ(t->preferredHeight(), 3 * t->lineHeight());
    EXPECT_GT(t->preferredWidth(), float(one * 12));  // unwrapped
}

TEST_F(TextTest, LatinWrapsAtSpacesAndCutsWordsTooLongForALine) {
    TTF_Font* f = FontLibrary::Instance().Get("", 40);
    ASSERT_NE(f, nullptr);
    // The box is exactly as wide as these two words, so the first case also covers a line that
    // fills it to the last pixel.
    int w = TextLayout::Width(f, "Finish the");
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    } cases[] = {
        {"Finish the previous level", {"Finish the", "previous", "level"}},
        {"Finish the\nlevel", {"Finish the", "level"}},
        {"", {""}},
        {"Finishtheprevious", {}},  // cut between letters, checked by width below
    };
    Text* t = Label(float(w), "");
    for (auto& c : cases) {
        t->SetText(c.text);
        auto lines = t->Lines();
        // An empty list marks the word whose cut points depend on the font. Its pieces must each
        // fit, and joined must give the text back, with nothing lost and no hyphen added.
        if (!c.lines.empty()) {
            std::vector<std::string> got;
            for (auto& l : lines) got.push_back(l.text);
            EXPECT_EQ(got, c.lines) << c.text;
        } else {
            EXPECT_GE(lines.size(), 2u) << c.text;
            std::string joined;
            for (auto& l : lines) {
                EXPECT_LE(l.width, w) << c.text;
                joined += l.text;
            }
            EXPECT_EQ(joined, c.text);
        }
    }
    t->wrap = false;
    t->SetText("Finish the previous level");
    EXPECT_EQ(t->Lines().size(), 1u);
}

TEST_F(TextTest, BalancedLinesKeepTheCountAndEvenOutTheWidths) {
    TTF_Font* f = FontLibrary::Instance().Get("", 40);
    ASSERT_NE(f, nullptr);
    struct Case {
        std::string text;
        std::string firstLine;  // the greedy first line, which sets the width
        std::vector<std::string> lines;
    } cases[] = {
        {"Good things come to those who wait.",
         "Good things come to those who",
         {"Good things come", "to those who wait."}},
        {"Tiptoe.", "Tiptoe.", {"Tiptoe."}},
        // The long word would be cut at a narrower width with the same count.
        {"a Finishtheprevious b", "a Finishtheprevious", {"a Finishtheprevious", "b"}},
        {"一踩到那两块灰色石砖旗子就会逃走",
         "一踩到那两块灰色石砖旗子",
         {"一踩到那两块灰色", "石砖旗子就会逃走"}},
    };
    for (auto& c : cases) {
        // Two pixels of slack let the greedy first line fit. In the first case greedy wrapping
        // leaves "wait." alone on line two; balancing keeps two lines but breaks after "come".
        Text* t = Label(float(TextLayout::Width(f, c.firstLine) + 2), c.text);
        t->balanceLines = true;
        std::vector<std::string> got;
        for (auto& l : t->Lines()) got.push_back(l.text);
        EXPECT_EQ(got, c.lines) << c.text;
    }
}

TEST_F(TextTest, BestFitShrinksTheFontUntilTheLinesFitTheBox) {
    const std::string longText =
        "Jump over the two cracked tiles. Then your jump is taken and a blue block bars the way.";
    struct Case {
        std::string text;
        float height;
        bool shrinks, fits;
    } cases[] = {
        {"Tiptoe.", 400, false, true},
        {longText, 160, true, true},
        {longText + " " + longText + " " + longText, 60, true, false},  // stops at the minimum
    };
    for (auto& c : cases) {
        Text* t = Label(500, c.text);
        t->rectTransform().SetSizeDelta({500, c.height});
        t->bestFit = true;
        t->minFontSize = 20;
        int shown = t->shownFontSize();
        EXPECT_EQ(shown < t->fontSize, c.shrinks) << c.text;
        EXPECT_GE(shown, 20) << c.text;
        EXPECT_EQ(float(t->Lines().size()) * t->lineHeight() <= c.height, c.fits) << c.text;
        if (c.shrinks && c.fits) {
            // The largest size that fits: one more would not.
            t->bestFit = false;
            // Best fit is off by now, so this size is used as it stands; if 27 was shown, 28 must
            // overflow.
            t->fontSize = shown + 1;
            EXPECT_GT(float(t->Lines().size()) * t->lineHeight(), c.height) << c.text;
        }
    }
}

TEST_F(TextTest, BrokenUtf8DoesNotBreakTheLayout) {
    // 0xff and 0xfe occur nowhere in valid UTF-8, and 0xe5 opens a three-byte sequence that the
    // string's end cuts short, so a decoder that relied on the lead byte would read past the end.
    Text* t = Label(200, std::string("ab\xff\xfe") + "关\xe5");
    EXPECT_FALSE(t->Lines().empty());
}

TEST_F(TextTest, DrawsWhereItsAlignmentSays) {
    SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGBA8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surf);
    ASSERT_NE(r, nullptr);
    Text* t = Label(1000, "关卡");
    t->rectTransform().SetSizeDelta({1000, 1800});
    struct Case {
        Text::Alignment a;
        int qx, qy;  // which third of the label holds the ink
    } cases[] = {
        {Text::Alignment::UpperLeft, 0, 0},
        {Text::Alignment::MiddleCenter, 1, 1},
        {Text::Alignment::LowerRight, 2, 2},
    };
    for (auto& c : cases) {
        t->alignment = c.a;
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        ui().Draw(r, 540, 960);
        // Label: 500 x 900 pixels centred in the 540 x 960 target.
        int ink[3][3] = {};
        auto* px = static_cast<Uint32*>(surf->pixels);
        for (int y = 30; y < 930; ++y)
            for (int x = 20; x < 520; ++x) {
                Uint8 cr, cg, cb;
                SDL_GetRGB(px[y * (surf->pitch / 4) + x], surf->format, &cr, &cg, &cb);
                // Maps a pixel to its third: x 186 gives 166 * 3 / 500 = 0 and x 187 gives 501 /
                // 500 = 1. Faint glyph edges, at 128 or below, aren't counted.
                if (cr > 128) ++ink[(y - 30) / 300][(x - 20) * 3 / 500];
            }
        int total = 0;
        for (auto& row : ink)
            for (int v : row) total += v;
        // A blank picture would pass the next check with 0 == 0.
        EXPECT_GT(total, 100) << int(c.a);
        EXPECT_EQ(ink[c.qy][c.qx], total) << int(c.a);
    }
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surf);
}

TEST_F(TextTest, AnOutlineRingsTheGlyphsInItsOwnColour) {
    SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGBA8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surf);
    ASSERT_NE(r, nullptr);
    Text* t = Label(1000, "Mind your head");
    t->color = {1, 0, 0, 1};
    auto count = [&](auto pred) { return DrawAndCount(r, surf, pred); };
    // The gap between 60 and 200 leaves blended edge pixels out of both counts.
    auto red = [](Uint8 cr, Uint8 cg, Uint8) { return cr > 200 && cg < 60; };
    auto green = [](Uint8, Uint8 cg, Uint8 cb) { return cg > 200 && cb < 60; };
    int plainRed = count(red);
    ASSERT_GT(plainRed, 100);
    EXPECT_EQ(count(green), 0);
    t->outlineWidth = 4;
    t->outlineColor = {0, 1, 0, 1};
    EXPECT_GT(count(green), plainRed / 4) << "a ring of the outline colour";
    EXPECT_GT(count(red), plainRed / 2) << "with the glyphs still on top";
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surf);
}

// An outlined line is composed once; drawn, it must look as the eight halo
// copies and the glyphs drawn one after another over the same picture.
TEST_F(TextTest, AComposedOutlineLooksAsNineCopiesWould) {
    struct Case {
        SDL_Color text, halo;
        int haloPx;
    } cases[] = {
        {{230, 40, 40, 255}, {20, 220, 60, 255}, 3},
        {{255, 255, 255, 255}, {40, 30, 60, 128}, 2},
        {{20, 20, 30, 255}, {250, 250, 250, 255}, 1},
    };
    constexpr int kW = 420, kH = 90;
    auto& cache = TextTextureCache::Instance();
    for (const Case& c : cases) {
        SDL_Surface* surfs[2];
        for (SDL_Surface*& s : surfs)
            s = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* composed = SDL_CreateSoftwareRenderer(surfs[0]);
        SDL_Renderer* copies = SDL_CreateSoftwareRenderer(surfs[1]);
        for (SDL_Renderer* r : {composed, copies})
            for (int x = 0; x < kW; x += 6) {
                // An opaque background whose colour changes every 6 pixels, from (0, 255, 120) at
                // x 0 to (207, 48, 120) at x 414, tries the blend against many colours.
                SDL_SetRenderDrawColor(r, Uint8(x / 2), Uint8(255 - x / 2), 120, 255);
                SDL_Rect band{x, 0, 6, kH};
                SDL_RenderFillRect(r, &band);
            }
        const std::string line = "Mind your head, Ag!";
        const auto& one = cache.GetOutlined(composed, "", 48, line, c.text, c.halo, c.haloPx, 1);
        ASSERT_NE(one.texture, nullptr);
        // The composed texture has the halo inside it, haloPx on each side. Shifting it by that
        // much, to (17, 12) for a halo of 3, puts the glyphs at (20, 15) as in the other picture.
        SDL_Rect at{20 - c.haloPx, 15 - c.haloPx, one.width, one.height};
        SDL_RenderCopy(composed, one.texture, nullptr, &at);
        // A texture belongs to the renderer that made it, so the second renderer needs its own.
        // The reference one is still read after this call, so the cache must not move or drop that
        // entry while adding another.
        const auto& plain = cache.Get(copies, "", 48, line, 1);
        ASSERT_NE(plain.texture, nullptr);
        EXPECT_EQ(one.width, plain.width + 2 * c.haloPx);
        SDL_SetTextureColorMod(plain.texture, c.halo.r, c.halo.g, c.halo.b);
        SDL_SetTextureAlphaMod(plain.texture, c.halo.a);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                if (!dx && !dy) continue;
                SDL_Rect o{20 + dx * c.haloPx, 15 + dy * c.haloPx, plain.width, plain.height};
                SDL_RenderCopy(copies, plain.texture, nullptr, &o);
            }
        SDL_SetTextureColorMod(plain.texture, c.text.r, c.text.g, c.text.b);
        // Without this the halo's alpha, 128 in the second case, would still apply to the glyphs.
        SDL_SetTextureAlphaMod(plain.texture, 255);
        SDL_Rect o{20, 15, plain.width, plain.height};
        SDL_RenderCopy(copies, plain.texture, nullptr, &o);
        // Presenting carries out drawing that is still queued, so the surfaces can be read
        // afterwards.
        for (SDL_Renderer* r : {composed, copies}) SDL_RenderPresent(r);
        int worst = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                Uint8 a[3], b[3];
                auto px = [&](SDL_Surface* s) {
                    return static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
                };
                SDL_GetRGB(px(surfs[0]), surfs[0]->format, &a[0], &a[1], &a[2]);
                SDL_GetRGB(px(surfs[1]), surfs[1]->format, &b[0], &b[1], &b[2]);
                for (int k = 0; k < 3; ++k) worst = std::max(worst, std::abs(a[k] - b[k]));
            }
        // SDL rounds each of the nine blends; the composed line rounds once.
        EXPECT_LE(worst, 4) << "halo " << int(c.halo.r) << "," << int(c.halo.g) << ","
                            << int(c.halo.b) << " alpha " << int(c.halo.a);
        // Destroying a renderer frees its textures, so the cache has to let go of them first; the
        // surfaces go last because the renderers draw into them.
        cache.ReleaseTextures(composed);
        cache.ReleaseTextures(copies);
        SDL_DestroyRenderer(composed);
        SDL_DestroyRenderer(copies);
        for (SDL_Surface* s : surfs) SDL_FreeSurface(s);
    }
}

TEST_F(TextTest, AnOutlinedLineFollowsANewColour) {
    SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGBA8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surf);
    Text* t = Label(1000, "Mind your head");
    t->outlineWidth = 3;
    t->outlineColor = {0, 0, 0, 1};
    auto countOf = [&](auto pred) { return DrawAndCount(r, surf, pred); };
    auto red = [](Uint8 cr, Uint8 cg, Uint8) { return cr > 200 && cg < 60; };
    auto blue = [](Uint8 cr, Uint8, Uint8 cb) { return cb > 200 && cr < 60; };
    t->color = {1, 0, 0, 1};
    int reds = countOf(red);
    EXPECT_GT(reds, 100);
    // The text is unchanged, so a composed line looked up by text and outline alone would come
    // back red.
    t->color = {0, 0, 1, 1};
    EXPECT_EQ(countOf(red), 0) << "the old colour is gone";
    EXPECT_GT(countOf(blue), reds / 2);
    TextTextureCache::Instance().ReleaseTextures(r);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surf);
}

}  // namespace
}  // namespace engine::test

/*
 * Checks the text layout on the packaged font without a GPU: decoding UTF-8, measuring, wrapping
 * and aligning. Measured sizes are compared with each other, not with fixed pixel values, so the
 * tests do not depend on the font's exact metrics. For alignment the placed glyphs are gathered
 * into lines by their height, and the edges of each line are compared with the box.
 */
#include "engine/render/text/TextLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/text/Font.h"

namespace lurno {
namespace {

class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        font = Font::Default();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the font
        // without checking it.
        ASSERT_NE(font, nullptr) << "the packaged font is missing";
    }
    // Left and right edges of each line of glyphs, top line first.
    static std::vector<std::pair<float, float>> LineSpans(const std::vector<PlacedGlyph>& glyphs,
                                                          float lineHeight) {
        // Y grows upward, so the largest upper edge marks the top of the text.
        float top = -1e9f;
        for (const PlacedGlyph& g : glyphs) {
            top = std::max(top, g.max.y);
        }
        std::vector<std::pair<float, float>> spans;
        for (const PlacedGlyph& g : glyphs) {
            const float middle = (g.min.y + g.max.y) * 0.5f;
            // The row is the distance from the top to the glyph's middle in whole line heights:
            // with lines of 20, a middle 8 below the top is row 0 and one 27 below is row 1. Using
            // the middle keeps tall and low letters of a line together.
            const auto row = static_cast<size_t>(std::floor((top - middle) / lineHeight));
            if (spans.size() <= row) {
                // New rows start inside out, so the first glyph sets both edges.
                spans.resize(row + 1, {1e9f, -1e9f});
            }
            spans[row].first = std::min(spans[row].first, g.min.x);
            spans[row].second = std::max(spans[row].second, g.max.x);
        }
        return spans;
    }
    Font* font = nullptr;
};

TEST_F(TextLayoutTest, DecodesUtf8AndReplacesBrokenBytes) {
    struct Case {
        std::string text;
        std::u32string expected;
    };
    // The first text has one character each of one, two, three and four bytes. Overlong and
    // surrogate sequences give one replacement mark for each byte, not one for the sequence. The
    // stray byte's literal is split because the letter b would otherwise be read as another hex
    // digit.
    const Case cases[] = {
        {"A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x9A\x97", U"A\u00E9\u20AC\U0001F697"},
        {"\xC3", U"\uFFFD"},  // cut short
        {"a\x80"
         "b",
         U"a\uFFFD"
         "b"},                                    // stray continuation byte
        {"\xC0\xAF", U"\uFFFD\uFFFD"},            // overlong '/'
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // surrogate
    };
    for (const Case& c : cases) {
        std::u32string out;
        TextLayout::DecodeUtf8(c.text, out);
        EXPECT_EQ(out, c.expected) << c.text;
    }
}

TEST_F(TextLayoutTest, MeasuresWithoutAGpuAndScalesWithTheFontSize) {
    const glm::vec2 small = TextLayout::Measure(*font, "Garage", 20.0f);
    const glm::vec2 large = TextLayout::Measure(*font, "Garage", 40.0f);
    EXPECT_GT(small.x, 0.0f);
    EXPECT_NEAR(large.x, small.x * 2.0f, 0.5f);
    EXPECT_NEAR(large.y, small.y * 2.0f, 0.5f);
    EXPECT_GT(TextLayout::Measure(*font, "Garage!", 20.0f).x, small.x);
    // Two line breaks make three lines, each as high as the single line measured above.
    EXPECT_NEAR(TextLayout::Measure(*font, "a\nb\nc", 20.0f).y, small.y * 3.0f, 0.5f);
    EXPECT_EQ(TextLayout::Measure(*font, "", 20.0f).x, 0.0f);
}

TEST_F(TextLayoutTest, WrapsBetweenWordsInsideTheBox) {
    const float width = 150.0f;
    const std::string text = "Money is not enough to buy this car today";
    const glm::vec2 size = TextLayout::Measure(*font, text, 20.0f, width);
    EXPECT_LE(size.x, width);
    // More than two and a half line heights means that the text took at least three lines.
    EXPECT_GT(size.y, TextLayout::Measure(*font, "Money", 20.0f).y * 2.5f);

    // A word longer than the box is broken between its letters.
    const glm::vec2 word = TextLayout::Measure(*font, "Supercalifragilistic", 20.0f, 60.0f);
    EXPECT_LE(word.x, 60.0f);
    EXPECT_GT(word.y, TextLayout::Measure(*font, "S", 20.0f).y * 2.5f);
}

TEST_F(TextLayoutTest, AlignsEachLineInTheBox) {
    const glm::vec2 box{400.0f, 200.0f};
    // The font's metrics belong to its raster size, so they are scaled to the size of 20 used
    // here.
    const float lineHeight = font->lineHeight() * 20.0f / font->rasterSize();
    std::vector<PlacedGlyph> left, centre, right, bottom;
    TextLayout::Layout(*font, "wide line here\nshort", 20.0f, box, TextAlignment::UpperLeft, true,
                       &left);
    TextLayout::Layout(*font, "wide line here\nshort", 20.0f, box, TextAlignment::MiddleCenter,
                       true, &centre);
    TextLayout::Layout(*font, "wide line here\nshort", 20.0f, box, TextAlignment::UpperRight, true,
                       &right);
    TextLayout::Layout(*font, "short", 20.0f, box, TextAlignment::LowerLeft, true, &bottom);

    const auto l = LineSpans(left, lineHeight);
    const auto c = LineSpans(centre, lineHeight);
    const auto r = LineSpans(right, lineHeight);
    ASSERT_EQ(l.size(), 2u);
    ASSERT_EQ(r.size(), 2u);
    ASSERT_EQ(c.size(), 2u);
    // Glyph boxes begin and end a little inside or outside the pen positions, so line edges are
    // compared with 3 pixels of slack.
    EXPECT_NEAR(l[0].first, l[1].first, 3.0f);
    EXPECT_NEAR(r[0].second, box.x, 3.0f);
    EXPECT_NEAR(r[1].second, box.x, 3.0f);
    // Checks the shorter line: it is centred in the box by itself, around x = 200, not started
    // under the longer one.
    EXPECT_NEAR((c[1].first + c[1].second) * 0.5f, box.x * 0.5f, 3.0f);
    // Upper text sits at the top of the box, lower text at its bottom.
    float top = 0.0f, low = 1e9f;
    for (const PlacedGlyph& g : left)
        top = std::max(top, g.max.y);
    for (const PlacedGlyph& g : bottom)
        low = std::min(low, g.min.y);
    EXPECT_LE(top, box.y);
    EXPECT_GT(top, box.y - lineHeight);
    // The lowest glyph edge may fall slightly under the box, but by no more than half a line.
    EXPECT_GE(low, -lineHeight * 0.5f);
    EXPECT_LT(low, lineHeight);
}

TEST_F(TextLayoutTest, AMissingFontFileGivesNoFont) {
    EXPECT_EQ(Font::Load("/nonexistent/font.ttf"), nullptr);
}

}  // namespace
}  // namespace lurno

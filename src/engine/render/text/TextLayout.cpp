/*
 * Turns UTF-8 into code points, cuts them into lines and places a quad for every glyph that has an
 * area. Layout decodes, breaks, trims trailing spaces and measures the block, in that order; only
 * when an output list is given does it go on to align and place. Measure takes the same path
 * without the list, so both break lines by the same rules. Measuring also rasterises characters
 * not seen before, since advances come from Font::GetGlyph.
 */
#include "engine/render/text/TextLayout.h"

#include <algorithm>

#include "engine/render/text/Font.h"

namespace lurno {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

struct Line {
    size_t begin = 0;
    size_t end = 0;  // one past the last code point shown
    float width = 0.0f;
};

// Kept between calls: laying out the interface every frame must not allocate.
thread_local std::u32string scratchText;
thread_local std::vector<Line> scratchLines;

float Advance(Font& font, char32_t c, float scale) {
    return font.GetGlyph(c)->advance * scale;
}

}  // namespace

void TextLayout::DecodeUtf8(std::string_view text, std::u32string& out) {
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int extra = 0;
        if (lead >= 0x80) {
            // The leading bits tell how many bytes follow: 0xC3 gives one, 0xE2 two, 0xF0 three; a
            // stray continuation byte such as 0x80 gives -1.
            extra = (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
        }
        if (extra < 0 || i + static_cast<size_t>(extra) >= text.size()) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        // The mask strips the length bits from the lead byte. For E2 82 AC the code grows from 2
        // to 0x82 to 0x20AC.
        char32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            code = (code << 6) | (next & 0x3F);
        }
        static constexpr char32_t kMinimum[4] = {0, 0x80, 0x800, 0x10000};
        // Rejects overlong forms (C0 80 decodes to 0, below 0x80), surrogates and values past
        // U+10FFFF. Just one byte is skipped, so a bad three-byte sequence can give three
        // replacements.
        if (!valid || code < kMinimum[extra] || code > 0x10FFFF ||
            (code >= 0xD800 && code <= 0xDFFF)) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        out.push_back(code);
        i += static_cast<size_t>(extra) + 1;
    }
}

glm::vec2 TextLayout::Layout(Font& font, std::string_view text, float fontSize, glm::vec2 box,
                             TextAlignment alignment, bool wrap, std::vector<PlacedGlyph>* out) {
    if (out != nullptr) {
        out->clear();
    }
    const float scale = fontSize / static_cast<float>(font.rasterSize());
    std::u32string& chars = scratchText;
    chars.clear();
    DecodeUtf8(text, chars);
    std::vector<Line>& lines = scratchLines;
    lines.clear();

    Line line;
    size_t lastSpace = std::u32string::npos;
    float widthAtSpace = 0.0f;
    for (size_t i = 0; i < chars.size(); ++i) {
        const char32_t c = chars[i];
        if (c == U'\n') {
            line.end = i;
            lines.push_back(line);
            line = {i + 1, i + 1, 0.0f};
            lastSpace = std::u32string::npos;
            continue;
        }
        const float advance = Advance(font, c, scale);
        // `i > line.begin` stops a line from being broken before its first character, however
        // narrow the box. Spaces may overhang, as they are trimmed later. With advances of 10 and
        // a box of 50, "aaa bbb" overflows at the second b: the line ends at the space with width
        // 30, and the first b is measured again as the start of the next line.
        if (wrap && box.x > 0.0f && c != U' ' && line.width + advance > box.x && i > line.begin) {
            if (lastSpace != std::u32string::npos) {
                lines.push_back({line.begin, lastSpace, widthAtSpace});
                line.begin = lastSpace + 1;
                line.width = 0.0f;
                for (size_t k = line.begin; k < i; ++k) {
                    line.width += Advance(font, chars[k], scale);
                }
            } else {
                lines.push_back({line.begin, i, line.width});
                line = {i, i, 0.0f};
            }
            lastSpace = std::u32string::npos;
        }
        if (c == U' ') {
            lastSpace = i;
            widthAtSpace = line.width;
        }
        line.width += advance;
    }
    // The last line is added even when empty, so empty text is one line high and text ending in
    // '\n' gets a blank line.
    line.end = chars.size();
    lines.push_back(line);

    // Trailing spaces take no room when aligning.
    float widest = 0.0f;
    for (Line& l : lines) {
        while (l.end > l.begin && chars[l.end - 1] == U' ') {
            --l.end;
            l.width -= Advance(font, U' ', scale);
        }
        widest = std::max(widest, l.width);
    }
    const float lineHeight = font.lineHeight() * scale;
    const float height = lineHeight * static_cast<float>(lines.size());
    if (out == nullptr) {
        return {widest, height};
    }

    // The value is read as row * 3 + column: 5 is row 1, column 2, so middle right.
    const int column = static_cast<int>(alignment) % 3;
    const int row = static_cast<int>(alignment) / 3;
    // y runs upwards: in a box 100 high, text 40 high has its top at 100, 70 or 40.
    const float top = row == 0 ? box.y : row == 1 ? (box.y + height) * 0.5f : height;
    for (size_t n = 0; n < lines.size(); ++n) {
        const Line& l = lines[n];
        float x = column == 0 ? 0.0f : column == 1 ? (box.x - l.width) * 0.5f : box.x - l.width;
        const float baseline = top - font.ascender() * scale - lineHeight * static_cast<float>(n);
        for (size_t i = l.begin; i < l.end; ++i) {
            const Glyph* glyph = font.GetGlyph(chars[i]);
            if (i > l.begin) {
                x += font.Kerning(chars[i - 1], chars[i]) * scale;
            }
            // An empty glyph, such as a space, makes no quad but still moves the pen by its
            // advance.
            if (glyph->size.x > 0.0f && glyph->size.y > 0.0f) {
                const glm::vec2 min{x + glyph->bearing.x * scale,
                                    baseline + glyph->bearing.y * scale};
                out->push_back({min, min + glyph->size * scale, glyph->uvMin, glyph->uvMax});
            }
            x += glyph->advance * scale;
        }
    }
    return {widest, height};
}

glm::vec2 TextLayout::Measure(Font& font, std::string_view text, float fontSize, float maxWidth) {
    return Layout(font, text, fontSize, {maxWidth, 0.0f}, TextAlignment::UpperLeft, maxWidth > 0.0f,
                  nullptr);
}

}  // namespace lurno

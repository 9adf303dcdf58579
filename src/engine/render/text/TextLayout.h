// Places UTF-8 text in a box: lines broken at '\n' and, with wrapping, between words (a word
// longer than the box is broken between letters), then aligned. Works without a GPU: the
// interface uses Measure to size elements headless. Bytes that are not UTF-8 show as U+FFFD.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/Text.h"

namespace lurno {

class Font;

struct PlacedGlyph {
    glm::vec2 min{0.0f};  // box units, origin at the box's lower-left corner, +y up
    glm::vec2 max{0.0f};
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{0.0f};
};

class TextLayout {
public:
    // Lays `text` out at `fontSize` (box units per em line) in a box of `box` units; glyphs go
    // to `out` (cleared first) when it is given. Returns the size the text takes.
    static glm::vec2 Layout(Font& font, std::string_view text, float fontSize, glm::vec2 box,
                            TextAlignment alignment, bool wrap, std::vector<PlacedGlyph>* out);
    // Width and height of the text, wrapped to `maxWidth` when it is above zero.
    static glm::vec2 Measure(Font& font, std::string_view text, float fontSize,
                             float maxWidth = 0.0f);
    // Appends the code points of `text` to `out`.
    static void DecodeUtf8(std::string_view text, std::u32string& out);
};

}  // namespace lurno

/*
 * Keeps one line of text, mirrors it to the text element and tells the handlers, change first and
 * submit second.
 */
#include "engine/ui/InputField.h"

#include "engine/ui/Text.h"

namespace lurno {

void InputField::SetText(std::string_view text) {
    const size_t lineBreak = text.find_first_of("\r\n");
    const std::string_view line = text.substr(0, lineBreak);
    if (line != text_) {
        text_ = std::string(line);
        Show();
        onValueChanged.Invoke(text_);
    }
    // Submits even when the text is unchanged: "abc\ndef" stores "abc" and drops "def".
    if (lineBreak != std::string_view::npos) {
        Submit();
    }
}

void InputField::Submit() {
    onEndEdit.Invoke(text_);
}

void InputField::Show() {
    if (Text* shown = textComponent.Get()) {
        shown->text = text_.empty() ? placeholder : text_;
    }
}

}  // namespace lurno

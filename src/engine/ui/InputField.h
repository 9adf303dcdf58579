// A one-line text entry: the text typed so far, shown on its text element. Whoever feeds it the
// typed text (the window's keyboard, a script) calls SetText; the handlers learn of each change
// and of the end of an edit (Submit). A line break cannot be typed into one line: it submits.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

namespace lurno {

class Text;

class InputField : public Component {
    LURNO_COMPONENT(InputField)
public:
    // Shows the text, or the placeholder when there is none.
    Handle<Text> textComponent;
    std::string placeholder;
    HandlerList<std::string_view> onValueChanged;
    HandlerList<std::string_view> onEndEdit;

    const std::string& text() const { return text_; }
    // Replaces the text (cut at the first line break, which submits) and calls onValueChanged
    // when it changed.
    void SetText(std::string_view text);
    void Submit();

protected:
    void Start() override { Show(); }

private:
    void Show();
    std::string text_;
};

}  // namespace lurno

/*
 * Runs the notice as a small timer over class-wide state. TextNotification writes the text,
 * restarts the clocks and sets isLook; Update then counts frame time, fades the colour and finally
 * switches the text off. Awake must have found the element first.
 */
#include "game/flow/TextNote.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtils.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

namespace lurno {
namespace {

glm::vec4 ToFloat(TextNote::Color32 color) {
    return glm::vec4(color) / 255.0f;
}

}  // namespace

TextNote::Color32 TextNote::Lerp(Color32 a, Color32 b, float t) {
    const float amount = math::Clamp01(t);
    Color32 result;
    for (int i = 0; i < 4; ++i) {
        const float blended =
            static_cast<float>(a[i]) +
            static_cast<float>(static_cast<int>(b[i]) - static_cast<int>(a[i])) * amount;
        result[i] = static_cast<uint8_t>(blended);
    }
    return result;
}

void TextNote::Awake() {
    textNote = gameObject().GetComponent<Text>();
    textColor = {240, 240, 240, 255};
    alphaColor = {240, 240, 240, 0};
    if (Text* text = textNote.Get()) {
        // The element is hidden by switching off its text, not its object, so that this
        // component keeps running on the same object.
        text->SetEnabled(false);
    } else {
        Log::Error("TextNote: \"{}\" has no text element", gameObject().name());
    }
    // This state outlives a scene, so a notice still running in the last one is dropped here.
    isLook = false;
    lerpColorT = 0.0f;
    durationSec = 0.0f;
}

void TextNote::TextNotification(std::string_view message, float seconds) {
    Text* text = textNote.Get();
    if (text == nullptr) {
        Log::Info("TextNote: (no notice element) {}", message);
        return;
    }
    text->text = std::string(message);
    text->color = ToFloat(textColor);
    text->SetEnabled(true);
    maxDurationSec = seconds;
    durationSec = 0.0f;
    lerpColorT = 0.0f;
    isLook = true;
}

void TextNote::Update() {
    if (!isLook) {
        return;
    }
    Text* text = textNote.Get();
    if (text == nullptr) {
        isLook = false;
        return;
    }
    durationSec += Time::deltaTime();
    // With 2 seconds asked, the text stays opaque until 2, fades after that and is switched off
    // once past 3.
    if (durationSec > maxDurationSec) {
        lerpColorT += Time::deltaTime();
        text->color = ToFloat(Lerp(textColor, alphaColor, lerpColorT / kFadeSeconds));
    }
    if (durationSec > maxDurationSec + kFadeSeconds) {
        text->SetEnabled(false);
        isLook = false;
    }
}

}  // namespace lurno

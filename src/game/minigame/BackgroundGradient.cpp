/*
 * Paints the colours onto the bands and keeps changing them from an endless sequence started on
 * enabling.
 */
#include "game/minigame/BackgroundGradient.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"

namespace lurno {

void BackgroundGradient::OnEnable() {
    Show();
    // Blend picks an entry straight away, so it must not start on an empty list.
    if (!colors.empty()) {
        StartSequence(Blend());
    }
}

void BackgroundGradient::Show() {
    for (size_t i = 0; i < bands.size() && i < colors.size(); ++i) {
        if (Image* band = bands[i].Get()) {
            band->color = colors[i];
        }
    }
}

Sequence BackgroundGradient::Blend() {
    for (;;) {
        const int count = std::min<int>(3, static_cast<int>(colors.size()));
        const auto entry = static_cast<size_t>(Random::Range(0, count));
        // The entry is kept across frames, so colors must not shrink while the sequence runs.
        const glm::vec4 from = colors[entry];
        const glm::vec4 to{Random::value(), Random::value(), Random::value(), 1.0f};
        for (float t = 0.0f; t < kBlendSeconds; t += Time::deltaTime()) {
            colors[entry] = from + (to - from) * (t / kBlendSeconds);
            Show();
            co_await NextFrame();
        }
        // The loop stops short of the full blend, so the exact target is set here.
        colors[entry] = to;
        Show();
    }
}

}  // namespace lurno

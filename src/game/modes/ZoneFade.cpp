/*
 * Steps a canvas group's alpha between waits, testing the handle again after each one because the
 * panel may be destroyed meanwhile.
 */
#include "game/modes/ZoneFade.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace lurno {

Sequence ZoneFade::Fade(Handle<CanvasGroup> group, bool fadeIn) {
    if (!group) {
        co_return;
    }
    if (fadeIn) {
        group->gameObject().SetActive(true);
        while (group && group->alpha < 1.0f) {
            group->alpha += kStep;
            co_await Wait(kStepSeconds);
        }
        // From 0 this takes about 0.8 s; rounding can leave alpha beside 1, hence the exact value.
        if (group) {
            group->alpha = 1.0f;
        }
        co_return;
    }
    while (group && group->alpha > 0.0f) {
        group->alpha -= kStep;
        co_await Wait(kStepSeconds);
    }
    if (group) {
        group->alpha = 0.0f;
        group->gameObject().SetActive(false);
    }
}

}  // namespace lurno

/*
 * Moves both backgrounds by one shared step per call, so they keep their distance; an empty handle
 * is skipped.
 */
#include "game/phone/ScrollScript.h"

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace lurno {

void ScrollScript::ScrollBg() {
    const float step = speed * Time::deltaTime();
    for (const Handle<RectTransform>& background : {background1, background2}) {
        if (RectTransform* rect = background.Get()) {
            rect->anchoredPosition.y -= step;
        }
    }
}

}  // namespace lurno

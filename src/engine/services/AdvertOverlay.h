// What a local advert shows while it plays: a dark screen over every other canvas that takes
// every pointer, with a card in its middle holding the title, the seconds left and, in its
// top-right corner, the close button. It lives on the persistent scene, so a scene load under it
// leaves it up; the advert that put it up removes it. Laid out for 1280 x 720 and scaled with
// the window, like the game's screens, whose colours it shares.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace lurno {

class GameObject;
class Text;

class AdvertOverlay : public Component {
    LURNO_COMPONENT(AdvertOverlay)
public:
    static constexpr const char* kCountdownName = "AdvertCountdown";

    // Puts up the canvas `name` with the close button `closeName`, counting down `seconds` of
    // game time from now; a click on the button calls `onClose`.
    static GameObject& PutUp(std::string name, std::string closeName, float seconds,
                             std::function<void()> onClose);

    // Whole seconds left, rounded up; 0 once the time is over.
    int SecondsLeft() const;

protected:
    void Update() override;

private:
    double endsAt_ = 0.0;
    Handle<Text> countdown_;
};

}  // namespace lurno

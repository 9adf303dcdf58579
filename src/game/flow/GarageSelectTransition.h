// The garage choice with two halves: the chosen half slides over the other one for a second
// and a half, then the chosen garage opens through the loading screen. Ownership of the second
// garage is not checked here.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace lurno {

class GameObject;
class RectTransform;

class GarageSelectTransition : public Component {
    LURNO_COMPONENT(GarageSelectTransition)
public:
    static constexpr float kSlideSeconds = 1.5f;

    // Stretched over the screen; the left one's right edge and the right one's left edge meet
    // in the middle.
    Handle<RectTransform> leftPanel;
    Handle<RectTransform> rightPanel;
    Handle<GameObject> panel1;
    Handle<GameObject> panel2;

    // Chooses the second garage when `second`; ignored once a garage was chosen.
    void SelectGarage(bool second);

    // "" until chosen, then "Garage1" or "Garage2".
    const std::string& chosen() const { return chosen_; }

protected:
    void Start() override;
    void Update() override;

private:
    std::string chosen_;
    float elapsed_ = 0.0f;
    float leftStart_ = 0.0f;
    float rightStart_ = 0.0f;
    bool loadingStarted_ = false;
};

}  // namespace lurno

// The car on show in a garage's look view: while the view is open (its "Back" button shown) the
// car looked at turns slowly on its platform, the hall's key light swings round behind the
// viewer and brightens so that a dark paint reads against the dark hall, and a card names the
// car with its figures and price. When the view closes the car turns back to face the aisle as
// it stood and the light goes back to the hall's.
#pragma once

#include <optional>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"

namespace lurno {

class GameObject;
class Light;
class Text;

class CarShowcase : public Component {
    LURNO_COMPONENT(CarShowcase)
public:
    static constexpr float kTurnDegreesPerSecond = 9.0f;

    Handle<GameObject> backButton;  // shown exactly while the look view is open
    Handle<GameObject> card;
    Handle<Text> title;
    Handle<Text> figures;
    Handle<Light> sun;  // the hall's key light
    float showIntensity = 1.35f;

    // "515 kW · 0-100 km/h 2.9 s · 350 km/h · AWD", and the price, for that car object (its
    // catalogue name, with or without a clone's suffix); empty for a car outside the catalogue.
    static std::string FiguresOf(std::string_view carName);

    void RemapReferences(const CloneMap& map) override;

protected:
    void Update() override;

private:
    void EndShow();

    Handle<GameObject> shown_;  // the cover turning
    glm::quat restRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat sunRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    float sunIntensity_ = 0.0f;
};

}  // namespace lurno

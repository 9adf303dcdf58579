/*
 * Runs the show for the covered car being looked at, as a small state machine stepped by Update.
 * When a cover comes into view, Update saves the cover's and the light's rest state, fills the
 * card and re-aims the light; after that it turns the cover a little per frame. EndShow puts the
 * saved state back, and runs before another cover is taken up so that the values saved next are
 * the hall's own.
 */
#include "content/garages/CarShowcase.h"

#include <fmt/format.h>

#include "content/cars/CarCatalogue.h"
#include "content/cars/CarLooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/ui/Text.h"
#include "game/avatar/HumanController.h"
#include "game/flow/BuyCar.h"

namespace lurno {

namespace {

std::string_view DriveName(DriveLayout drive) {
    switch (drive) {
        case DriveLayout::FWD:
            return "front-wheel drive";
        case DriveLayout::RWD:
            return "rear-wheel drive";
        case DriveLayout::AWD:
        case DriveLayout::BIASED:
            return "four-wheel drive";
    }
    return "";
}

const CarData* CatalogueCar(std::string_view name) {
    constexpr std::string_view kClone = "(Clone)";
    // A loop, because a copy of a copy carries the suffix more than once: "X(Clone)(Clone)" comes
    // down to "X".
    while (name.ends_with(kClone)) {
        name.remove_suffix(kClone.size());
    }
    return CarCatalogue::Find(name);
}

}  // namespace

std::string CarShowcase::FiguresOf(std::string_view carName) {
    const CarData* car = CatalogueCar(carName);
    if (car == nullptr) {
        return "";
    }
    const ShowroomFacts facts = CarLooks::FactsOf(*car);
    std::string text = fmt::format("{} kW   0-100 km/h {:.1f} s   {:.0f} km/h   {}", facts.powerKw,
                                   facts.zeroToHundred, car->maxSpeed, DriveName(car->drive));
    if (const auto price = BuyCar::PriceOf(car->name)) {
        text += fmt::format("\n{} {}", price->value, price->money ? "money" : "gold");
    }
    return text;
}

// Covers the handles set from outside; shown_ belongs to a running show and is not passed on.
void CarShowcase::RemapReferences(const CloneMap& map) {
    map.Remap(backButton);
    map.Remap(card);
    map.Remap(title);
    map.Remap(figures);
    map.Remap(sun);
}

void CarShowcase::Update() {
    const GameObject* back = backButton.Get();
    GameObject* cloth = HumanController::LookingCloth.Get();
    const bool looking =
        back != nullptr && back->activeInHierarchy() && cloth != nullptr && cloth->childCount() > 0;
    // After this, shown_ is either empty or the cover now looked at, so the test of shown_ below
    // means that a show has to begin.
    if (!looking || cloth != shown_.Get()) {
        EndShow();
    }
    if (!looking) {
        return;
    }
    GameObject& car = *cloth->GetChild(0);
    if (!shown_) {
        shown_ = cloth;
        restRotation_ = cloth->transform().rotation();
        const CarData* data = CatalogueCar(car.name());
        if (Text* name = title.Get()) {
            name->text = data != nullptr ? std::string(CarLooks::FactsOf(*data).title) : car.name();
        }
        if (Text* lines = figures.Get()) {
            lines->text = FiguresOf(car.name());
        }
        if (GameObject* shownCard = card.Get()) {
            shownCard->SetActive(true);
        }
        if (Light* key = sun.Get()) {
            sunRotation_ = key->transform().rotation();
            sunIntensity_ = key->intensity;
            key->intensity = showIntensity;
            // Down at the car from high over the viewer's shoulder.
            const Camera* view = Camera::main();
            const glm::vec3 from =
                view != nullptr ? view->transform().position() - cloth->transform().position()
                                : glm::vec3(0.0f, 0.0f, -1.0f);
            const glm::vec3 across = glm::normalize(glm::vec3(from.x, 0.0f, from.z));
            // Drops 1.1 for each 1 across, about 48 degrees below the horizontal. A camera at (0,
            // 2, -4) from the cover gives across (0, 0, -1) and down about (0, -0.74, 0.67).
            const glm::vec3 down = glm::normalize(-across + glm::vec3(0.0f, -1.1f, 0.0f));
            key->transform().SetRotation(glm::quatLookAtLH(down, glm::vec3(0.0f, 1.0f, 0.0f)));
        }
    }
    Transform& pose = cloth->transform();
    // Multiplying from the left turns about the world's upright axis. At 9 degrees a second a full
    // turn takes 40 seconds, whatever the frame rate.
    pose.SetRotation(glm::angleAxis(glm::radians(kTurnDegreesPerSecond * Time::deltaTime()),
                                    glm::vec3(0.0f, 1.0f, 0.0f)) *
                     pose.rotation());
}

void CarShowcase::EndShow() {
    if (GameObject* cloth = shown_.Get()) {
        cloth->transform().SetRotation(restRotation_);
    }
    shown_ = Handle<GameObject>();
    if (GameObject* shownCard = card.Get()) {
        shownCard->SetActive(false);
    }
    // Update calls this in each frame without a look view, so the saved intensity doubles as a
    // mark that the light is borrowed; clearing it makes repeated calls leave the light alone.
    if (Light* key = sun.Get(); key != nullptr && sunIntensity_ > 0.0f) {
        key->intensity = sunIntensity_;
        key->transform().SetRotation(sunRotation_);
        sunIntensity_ = 0.0f;
    }
}

}  // namespace lurno

// The dashboard's gauges: rev and speed needles, the turbo needle, the nitrous ring with its
// timing bonus window, and the values the dashboard texts show (DashboardDisplay).
//
// Nitrous: the first press (NosActive, the nitrous button or the boost key) starts boosting and,
// with at least half a charge, places a bonus window a little below the ring's level. The level
// burns down towards it; pressing again while the level is inside the window doubles the boost,
// pressing outside it stops boosting. Boosting stops by itself without nitrous, below 20 km/h
// or on the brake. While boosting the camera's field of view is held wider (SetFovRange on the
// DriverCameraLink found on `carCamera`, or on the rig named DriverCameraLink::kRigName when
// that is not set).
//
// On a motorbike (currentVehicle "Bike") the gauges show the bike: its revs, its speed (its own
// unit, |velocity| x 2.7), its gear and its nitrous charge; the nitrous button shows only from
// 24 on with at least 20 charge, and the camera's field of view is narrower.
//
// Hidden and disabled when the settings' uiType is None. Missing parts are skipped.
#pragma once

#include <memory>
#include <string>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/car/CarController.h"
#include "game/car/VehicleSettings.h"

namespace lurno {

class BikeControl;
class DriverCameraLink;
class GameObject;
class Image;
class DrivingControls;

// The two-colour look of the nitrous ring; the bar takes colour1 and the effect the tint.
struct NitroGradient {
    glm::vec4 colour1{1.0f, 217.0f / 255.0f, 0.0f, 1.0f};
    glm::vec4 colour2{1.0f, 18.0f / 255.0f, 0.0f, 1.0f};
    float offset = 0.04f;
    glm::vec4 effectTint{1.0f, 1.0f, 0.0f, 1.0f};
};

class Dashboard : public Component {
    LURNO_COMPONENT(Dashboard)
    // The ring shows charge 0..100 over this share of a turn.
    static constexpr float kNitroRingShare = 0.41f;
    // Rev needle: degrees per rpm is 1/41; speed needle: 270 degrees over 280 units.
    static constexpr float kRpmPerDegree = 41.0f;
    static constexpr float kSpeedNeedleDegrees = 270.0f / 280.0f;

    Handle<DrivingControls> mobileButtons;
    Handle<CarController> carController;
    Handle<GameObject> RPMNeedle, KMHNeedle, turboGauge, NOSGauge, BoostNeedle;
    Handle<Image> NitroBar_Image;       // radial ring fill
    Handle<Image> NitroMultiple_Image;  // the bonus window, radial
    Handle<Image> NosButton_Image;
    Handle<GameObject> handbrakeLever;
    Handle<GameObject> NitroEffectPivot;
    Handle<Image> NosEffect_Image;
    NitroGradient NosGradient;
    std::string currentVehicle = "Car";  // or "Bike": the gauges read playerBike
    Handle<BikeControl> playerBike;
    float minMultipleRot = 0.0f;  // bonus window, degrees along the ring
    float maxMultipleRot = 0.0f;
    Handle<GameObject> carCamera;  // holds a DriverCameraLink

    float shownRPM = 0.0f;
    float shownSpeed = 0.0f;
    int shownDirection = 1;
    int shownGear = 0;
    bool shownShifting = false;
    bool shownNeutral = false;
    bool shownABS = false, shownESP = false, shownPark = false, shownHeadlights = false;
    IndicatorMode shownIndicators = IndicatorMode::Off;
    float boostNeedleAngle = 0.0f;
    float nitroFill = 0.0f;   // 0..kNitroRingShare
    float nitroAngle = 0.0f;  // degrees

    // The nitrous button was pressed.
    void NosActive();
    // The dashboard follows `car` from now on; every dashboard button refreshes.
    void GetVehicle(CarController& car);

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void RemapReferences(const CloneMap& map) override;

private:
    void StopBoosting();
    void BikeNosActive();
    void SetGradient(bool bonus);
    void UpdateNitrous(const CarController& car);
    // The motorbike's gauges: its revs, its own speed unit, gear and nitrous (powerShift).
    void UpdateBike(BikeControl& bike);
    void UpdateBonusWindow();
    DriverCameraLink* Camera();

    std::shared_ptr<VehicleSettings> settings_ = VehicleSettings::Shared();
    Subscription spawned_;
    Handle<CarController> searchedCamera_;  // the car the camera was last looked for with
};

}  // namespace lurno

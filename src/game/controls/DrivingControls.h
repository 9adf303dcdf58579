// The driving panel of a map's canvas: every frame it turns the touch controls (pedals, arrows,
// tilt or the on-screen wheel, handbrake, nitrous) plus the keyboard and the gamepad into the
// inputs of every car the player controls (and of the motorbike he rides), and runs the
// stunt-force drag ring.
//
// Touch values follow the pedal buttons exactly; the keyboard and gamepad are added on top and
// the sums clamped: "Vertical" (W/S, arrows, left stick) and the triggers to gas and brake,
// "Horizontal" to steering, the settings' handbrake key (and pad A) to the handbrake, the boost
// key (pad X) presses nitrous, the camera key (pad Y) changes the view, the gear keys (pad
// shoulders) shift when the gearbox is manual; the engine, low-beam and indicator keys act as in
// the car's own keyboard mode.
//
// The panel works only when the settings' controllerType is Mobile; otherwise it hides its
// buttons and disables itself (the car then reads the keyboard itself). Missing buttons read 0.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/car/VehicleSettings.h"

namespace lurno {

class BikeControl;
class Canvas;
class CarForce;
class GameObject;
class Image;
class RectTransform;
class CarController;
class Dashboard;
class PedalButton;
class TouchSteeringWheel;

class DrivingControls : public Component {
    LURNO_COMPONENT(DrivingControls)
    static constexpr float kBoostOff = 1.0f;
    static constexpr float kBoostOn = 2.5f;
    // Canvas units a force drag must reach to fire, and the ring's radius.
    static constexpr float kForceDragMinimum = 50.0f;
    static constexpr float kForceDragReach = 200.0f;
    // The state of the slices' animator that opens the ring.
    static constexpr std::string_view kSlicesOpenState = "OpenAnim";

    Handle<Dashboard> dashboardInputs;
    // The player's motorbike while he rides it; its inputs are written as the car's are.
    Handle<BikeControl> bikeControl;
    Handle<PedalButton> gasButton, brakeButton, leftButton, rightButton, handbrakeButton;
    Handle<TouchSteeringWheel> steeringWheel;
    Handle<GameObject> NOSButton, gearButton;
    // Set by the scene, or taken from the first player car that carries one.
    Handle<CarForce> carForce;
    Handle<RectTransform> forceDragBtn;
    // Eight children named by compass direction, child k at 45k degrees anticlockwise from
    // screen-down: "South", "SouthEast", "East", "NorthEast", "North", "NorthWest", "West",
    // "SouthWest" (the names CarForce pushes by).
    Handle<GameObject> slices;
    Handle<RectTransform> forcePivot;
    std::vector<Handle<Image>> sliceImages;  // the slices' images, same order
    Handle<RectTransform> forceLine;
    Handle<Image> forceFill_Img;

    std::vector<Handle<CarController>> carControllers;
    float NOSInput = kBoostOff;   // kBoostOn while boosting
    float carNosMultiple = 1.0f;  // 2 with the timing bonus
    bool canDrag = false;

    float gasValue = 0.0f, brakeValue = 0.0f, leftValue = 0.0f, rightValue = 0.0f;
    float wheelValue = 0.0f, tiltValue = 0.0f, handbrakeValue = 0.0f;
    glm::vec2 brakeButtonHome{0.0f};  // the brake's anchoredPosition at start
    float forceCharge = 0.0f;
    bool forceReady = false;
    float forceDragLength = 0.0f;  // canvas units
    int forcePointerId = 0;
    std::string chosenForceDirection;

    // Lifts every pedal button (used when the car is moved by the game).
    void ResetInputs();
    // Switches the car camera to its next mode, when there is one.
    void ChangeCamera();
    // 0 buttons, 1 tilt, 2 wheel; other values change nothing.
    void ChangeController(int mode);
    void ForceButtonEventDown(int pointerId);
    void ForceButtonEventUp();

    // Every active and enabled car controller in the loaded scenes: the one rule for finding the
    // cars in play (inactive templates never count).
    static void CollectCars(std::vector<Handle<CarController>>& out);
    // Cars the player drives: active, canControl and not computer-driven.
    static bool IsPlayerCar(const CarController& car);

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void RemapReferences(const CloneMap& map) override;

private:
    void HideButtons();
    void ArrangeForMode();
    void ReadKeyboard(float& gas, float& brake, float& steer, float& handbrake);
    // Engine, low beam and indicator keys, as the car reads them in keyboard mode.
    void ReadCarKeys();
    void WriteCars(float gas, float brake, float steer, float handbrake);
    // At speed the brake pedal brakes; near a stop it rides backwards.
    void WriteBike(float gas, float brake, float steer);
    void UpdateForceWidget();
    void PlaceBrakeUnderLeft();
    CarForce* FindCarForce() const;
    static void SetSliceColours(const std::vector<Handle<Image>>& images, int lit);

    std::shared_ptr<VehicleSettings> settings_ = VehicleSettings::Shared();
    Handle<Canvas> rootCanvas_;
    Subscription spawned_;
};

}  // namespace lurno

// The one settings record every vehicle component shares: physics step, driving preset,
// control scheme, keyboard bindings, effect switches and shared clips.
//
// Shared() loads it once from the resource "VexoAssets/VehicleSettings" (content may register
// one); when no such resource exists it logs that and every car uses the built-in defaults
// below. Components keep the pointer they got. Only the options screen writes to it at run
// time (the two mobile steering switches).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Handle.h"

namespace lurno {

class GameObject;

enum class BehaviourPreset {
    Simulator = 0,
    Racing = 1,
    SemiArcade = 2,
    Drift = 3,
    Fun = 4,
    Custom = 5
};
enum class ControlScheme { Keyboard = 0, Mobile = 1, Custom = 2 };
enum class SpeedUnit { KMH = 0, MPH = 1 };
enum class UiType { UI = 0, NGUI = 1, None = 2 };

using ClipRef = std::shared_ptr<const AudioClip>;

class VehicleSettings {
public:
    static constexpr const char* kResourcePath = "VexoAssets/Vexo_Settings";

    // The shared record, loaded on first use. Never null.
    static std::shared_ptr<VehicleSettings> Shared();

    bool overrideFixedTimeStep = true;
    float fixedTimeStep = 0.02f;      // s
    float maxAngularVelocity = 6.0f;  // rad/s
    BehaviourPreset behaviorType = BehaviourPreset::Simulator;
    ControlScheme controllerType = ControlScheme::Keyboard;

    std::string verticalInput = "Vertical";
    std::string horizontalInput = "Horizontal";
    std::string handbrakeKB = "Space";
    std::string startEngineKB = "I";
    std::string lowBeamHeadlightsKB = "L";
    std::string highBeamHeadlightsKB = "K";
    std::string rightIndicatorKB = "R";
    std::string leftIndicatorKB = "Q";
    std::string hazardIndicatorKB = "Z";
    std::string shiftGearUp = "Left Shift";
    std::string shiftGearDown = "Left Control";
    std::string NGear = "N";
    std::string boostKB = "F";
    std::string slowMotionKB = "G";
    std::string changeCameraKB = "C";
    std::string enterExitVehicleKB = "E";
    // The gamepad's buttons for the same actions, as the input layer names them; empty for none.
    std::string handbrakePad = "joystick button 0";
    std::string boostPad = "joystick button 2";
    std::string changeCameraPad = "joystick button 3";
    std::string startEnginePad;
    std::string lowBeamHeadlightsPad;
    std::string shiftGearUpPad = "joystick button 5";
    std::string shiftGearDownPad = "joystick button 4";
    std::string leftIndicatorPad;
    std::string rightIndicatorPad;
    std::string hazardIndicatorPad;

    bool useAutomaticGear = true;
    bool runEngineAtAwake = true;
    bool autoReverse = true;
    bool autoReset = true;
    Handle<GameObject> contactParticles;
    SpeedUnit units = SpeedUnit::KMH;
    bool useTelemetry = false;
    bool useAccelerometerForSteering = false;
    bool useSteeringWheelForSteering = false;
    float UIButtonSensitivity = 3.0f;
    float UIButtonGravity = 5.0f;
    float gyroSensitivity = 2.0f;
    Handle<GameObject> chassisJoint;
    Handle<GameObject> skidmarksManager;
    bool dontUseAnyParticleEffects = false;
    bool dontUseChassisJoint = false;
    bool dontUseSkidmarks = false;

    std::vector<ClipRef> gearShiftingClips;
    std::vector<ClipRef> crashClips;
    ClipRef blowoutClip;
    ClipRef reversingClip;
    ClipRef windClip;
    ClipRef brakeClip;
    ClipRef NOSClip;
    ClipRef turboClip;
    bool useSharedAudioSources = true;
    float maxGearShiftingSoundVolume = 0.25f;
    float maxCrashSoundVolume = 1.0f;
    float maxWindSoundVolume = 0.1f;
    float maxBrakeSoundVolume = 0.1f;

    // Assembly-time values; nothing at run time reads them.
    int toolbarSelectedIndex = 0;
    bool keepEnginesAlive = false;
    bool useFixedWheelColliders = true;
    UiType uiType = UiType::UI;
};

}  // namespace lurno

// The driving HUD of a map: the touch panel and the dashboard on one canvas, "VexoCanvas".
//
// Objects the game and the automation runner find by name:
//   "MobileButtons"  the panel (DrivingControls)
//   "Gas", "Brake"   the pedals, lower right; "Handbrake" beside them
//   "Left", "Right"  the steering arrows, lower left
//   "SteeringWheel"  the on-screen wheel (its image "Wheel"), shown only in wheel mode
//   "NOS"            the nitrous button, above the gas pedal, inside the ring gauge
//                    "NitroGauge" ("NitroBar", the bonus window "NitroBonus", "NitroPivot")
//   "GearButton"     the gear lever holder, left edge above the arrows; its scrollbar
//                    "GearLever" (top drive, middle neutral, bottom reverse)
//   "ChangeCamera"   upper right
//   "StartEngine", "Headlights", "LeftIndicator", "HazardLights", "RightIndicator"
//                    the car's buttons on the strip "DashButtons" along the top
//   "ABS", "ESP", "TCS"  the driving aids on the strip "AidButtons", under the camera button
//   "ForceButton"    the stunt-force drag button ("ForceFill" its charge, "ForcePivot",
//                    "ForceLine"), with the ring "Slices" of "North", "NorthEast", "East",
//                    "SouthEast", "South", "SouthWest", "West", "NorthWest" (labelled "N" ...)
//   "Dashboard"      the gauges above the arrows (Dashboard, DashboardDisplay): "RevCounter"
//                    with "RPMNeedle", "Speedometer" with "KMHNeedle", "TurboGauge" with
//                    "BoostNeedle" (cars with a turbo), the texts "Speed",
//                    "Gear" and "RPM", the lamps "ABSLamp", "ESPLamp", "ParkLamp",
//                    "HeadlightsLamp", "LeftLamp", "RightLamp"
// An "EventSystem" object is added when the scene has none.
#pragma once

#include "content/CanvasOrder.h"

namespace lurno {

class GameObject;
class Scene;

class VehicleCanvas {
public:
    static constexpr const char* kName = "VexoCanvas";
    static constexpr int kSortingOrder = CanvasOrder::kDriving;

    // Builds the canvas in `scene` and makes the game drive through it (RegisterSettings).
    static GameObject& Add(Scene& scene);
    // The game's vehicle settings drive through the touch panel (controllerType Mobile; the
    // panel reads the keyboard and the gamepad too): registers "VexoAssets/VehicleSettings" so,
    // or switches the record already in use.
    static void RegisterSettings();
};

}  // namespace lurno

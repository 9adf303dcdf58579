// The driving HUD's art, drawn in code at first use: pedals, arrow buttons, the steering wheel,
// round dial faces with their ticks, needles, the thick gauge ring, the force ring's slice and
// a glossy round button. Each is registered with the SpriteLibrary under the name of its
// constant; white or grey art meant to be tinted by the image's colour. Nothing here fails.
#pragma once

namespace lurno {

class VehicleSprites {
public:
    static constexpr const char* kGasPedal = "DriveGasPedal";
    static constexpr const char* kBrakePedal = "DriveBrakePedal";
    static constexpr const char* kArrowLeft = "DriveArrowLeft";
    static constexpr const char* kArrowRight = "DriveArrowRight";
    static constexpr const char* kWheel = "DriveWheel";
    static constexpr const char* kRevDial = "DriveRevDial";
    static constexpr const char* kSpeedDial = "DriveSpeedDial";
    static constexpr const char* kTurboDial = "DriveTurboDial";
    static constexpr const char* kNeedle = "DriveNeedle";
    static constexpr const char* kGaugeRing = "DriveGaugeRing";
    static constexpr const char* kSlice = "DriveSlice";
    static constexpr const char* kRoundButton = "DriveRoundButton";
    static constexpr const char* kHandbrake = "DriveHandbrake";
    static constexpr const char* kCamera = "DriveCamera";
    static constexpr const char* kSoftDisc = "DriveSoftDisc";

    // Dial faces: the needle's zero sits this many degrees anticlockwise of straight up, and
    // the scale runs clockwise: 11 thousand rpm at 41 rpm a degree, 280 speed units over 270.
    static constexpr float kDialStart = 135.0f;
    static constexpr int kRevMajors = 11;
    static constexpr float kRevSweep = 11000.0f / 41.0f;
    static constexpr int kSpeedMajors = 14;
    static constexpr float kSpeedSweep = 270.0f;
    // Turbo boost 0..30 over 270 degrees, a major every 5.
    static constexpr int kTurboMajors = 6;

    // Registers every sprite above. Safe to call more than once.
    static void Register();
};

}  // namespace lurno

// The in-map options panel on the object "Canvas": master and music volume, the steering input
// (tilt, on-screen wheel or left/right buttons), restart, back to the garage, and a reset for a
// stuck car. Its parts are found by name under its object when it is created: the sliders
// "Global_Slider" and "Music_Slider", the image "InputSelect" and the panel "Options_Panel"
// (hidden then); the music source is the AudioSource of the music player's object
// ("AudioSource"). A missing part is logged once and its handlers then do nothing with it.
//
// While the panel is open the map stands still (GamePause); closing it, or leaving the map from
// it, lets the world go on.
//
// Profile keys: "Global_Volume", "musicVolume", "InputSelect_int" and the first-run flag
// "MusicStart" (which writes master volume 1 and the button steering).
#pragma once

#include <array>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace lurno {

class AudioSource;
class GameObject;
class Image;
class Slider;
class CarController;

class Options : public Component {
    LURNO_COMPONENT(Options)
public:
    static constexpr float kResetCooldown = 2.0f;  // s on the clock between two resets
    static constexpr float kResetLift = 1.3f;      // m a racing car is lifted when reset
    // The icon of each input mode, by mode: tilt, steering wheel, left and right buttons.
    static constexpr std::array<std::string_view, 3> kInputIcons{
        "Inputs/Acceloremeter", "Inputs/SteeringWheel", "Inputs/RightLeftButton"};
    static constexpr int kButtonsMode = 2;
    // The parts, by object name.
    static constexpr std::string_view kGlobalSliderName = "Global_Slider";
    static constexpr std::string_view kMusicSliderName = "Music_Slider";
    static constexpr std::string_view kInputSelectName = "InputSelect";
    static constexpr std::string_view kPanelName = "Options_Panel";
    // The input arrows, whose names InputChange is given.
    static constexpr std::string_view kInputLeftName = "InputLeft";
    static constexpr std::string_view kInputRightName = "InputRight";
    // The music player's object, found in the scene.
    static constexpr std::string_view kMusicObjectName = "AudioSource";

    Handle<Slider> globalSlider;
    Handle<Slider> musicSlider;
    Handle<Image> inputSelect;
    Handle<GameObject> optionsPanel;
    Handle<AudioSource> musicSource;
    int inputMode = kButtonsMode;
    bool resetAllowed = true;
    // The car the player drives; empty on foot.
    Handle<CarController> Player;

    // Called when the player gets into a car (null when getting out).
    void SetPlayer(CarController* player);

    // Button handlers. Options_Button opens or closes the panel, pausing or resuming the map.
    void Options_Button();
    void Global_VolumeChange(const Slider& slider);
    void MUSIC_VolumeChange(const Slider& slider);
    // "InputRight" steps to the next mode (2 wraps to 0), "InputLeft" to the previous one (0
    // wraps to 2); any other name changes nothing.
    void InputChange(std::string_view buttonName);
    void Restart();
    void Options_BackMenu();
    // Puts the player's car back on its wheels and repairs its body (`repairNow`); nothing while
    // the last reset is cooling down or when the player is on foot.
    void RefreshCar();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ApplyInputMode();
    Sequence ResetCar();
};

}  // namespace lurno

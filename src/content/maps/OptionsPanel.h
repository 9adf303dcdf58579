// The options of a map, on its "Canvas": an "Options" button at the top right that opens the
// "Options_Panel". Its tabs "OptionsTabGame", "OptionsTabDisplay", "OptionsTabKeys" and
// "OptionsTabPad" show one page each; "Options_Close" closes the panel. The game page holds
//   "Global_Slider"     master volume (0..1)          "Music_Slider"   music volume (0..1)
//   "InputSelect"       the icon of the steering input, between "InputLeft" and "InputRight"
//   "Restart"           the map again                 "Options_BackMenu"  back to the garage
//   "RefreshCar"        puts a stuck car back
// the display page the quality, fullscreen and resolution scale, the keys page the key list
// and the gamepad page ("PadPage") the buttons (SettingsPanel). While the panel is open in a
// map, the map stands still (Options). The canvas gets the Options and SettingsPanel components
// that run them. The scene gets the music player's object "AudioSource" unless it has one. The
// input icons "Inputs/Acceloremeter", "Inputs/SteeringWheel" and "Inputs/RightLeftButton" are
// registered as sprites.
#pragma once

namespace lurno {

class GameObject;
class Scene;

class OptionsPanel {
public:
    static void Add(Scene& scene, GameObject& canvas);
    // The three input icons. Safe to call more than once.
    static void RegisterIcons();
};

}  // namespace lurno

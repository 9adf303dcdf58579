#include "game/flow/Options.h"

#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/store/PrefsStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/car/CarController.h"
#include "game/car/VehicleSettings.h"
#include "game/flow/GamePause.h"
#include "game/flow/GarageSelect.h"
#include "game/flow/LoadScreen.h"
#include "game/flow/MainMusic.h"
#include "game/modes/RacingSystem.h"
#include "game/profile/ProfileKeys.h"

namespace lurno {

namespace {

template <typename T>
Handle<T> Part(GameObject& root, std::string_view name) {
    GameObject* object = root.FindDeepChild(name);
    T* part = object != nullptr ? object->GetComponent<T>() : nullptr;
    if (part == nullptr) {
        Log::Warning("Options: no \"{}\" under \"{}\"", name, root.name());
    }
    return Handle<T>(part);
}

}  // namespace

void Options::Awake() {
    GameObject& canvas = gameObject();
    globalSlider = Part<Slider>(canvas, kGlobalSliderName);
    musicSlider = Part<Slider>(canvas, kMusicSliderName);
    inputSelect = Part<Image>(canvas, kInputSelectName);
    optionsPanel = Handle<GameObject>(canvas.FindDeepChild(kPanelName));
    for (std::string_view icon : kInputIcons) {
        // Logs an icon no content registered; the image then shows a plain square.
        SpriteLibrary::Find(icon);
    }
    inputMode = PrefsStore::GetInt(ProfileKeys::kInputSelectInt);
    if (GameObject* panel = optionsPanel.Get()) {
        panel->SetActive(false);
    } else {
        Log::Warning("Options: no \"Options_Panel\" under \"{}\"", canvas.name());
    }
}

void Options::Start() {
    if (MainMusic* player = MainMusic::instance.Get()) {
        musicSource = player->audioSource;
    } else if (GameObject* object = SceneManager::Find(kMusicObjectName)) {
        musicSource = Handle<AudioSource>(object->GetComponent<AudioSource>());
    }
    if (!musicSource) {
        Log::Warning("Options: no music source on \"AudioSource\"");
    }
    if (PrefsStore::GetInt(ProfileKeys::kMusicStart) == 0) {
        PrefsStore::SetFloat(ProfileKeys::kGlobalVolume, 1.0f);
        PrefsStore::SetInt(ProfileKeys::kInputSelectInt, kButtonsMode);
        PrefsStore::SetInt(ProfileKeys::kMusicStart, 1);
        // The mode read when the panel was made predates these first-run values.
        inputMode = kButtonsMode;
    }
    const float master = MainMusic::SavedVolume(ProfileKeys::kGlobalVolume, 1.0f);
    const float music =
        MainMusic::SavedVolume(ProfileKeys::kMusicVolume, MainMusic::kFirstRunVolume);
    if (Slider* slider = globalSlider.Get()) {
        slider->SetValueWithoutNotify(master);
    }
    if (Slider* slider = musicSlider.Get()) {
        slider->SetValueWithoutNotify(music);
    }
    AudioListener::volume = globalSlider ? globalSlider->value() : master;
    ApplyInputMode();
}

void Options::SetPlayer(CarController* player) {
    Player = Handle<CarController>(player);
}

void Options::Options_Button() {
    GameObject* panel = optionsPanel.Get();
    if (panel == nullptr) {
        return;
    }
    panel->SetActive(!panel->activeSelf());
    if (panel->activeSelf()) {
        GamePause::Pause();
    } else {
        GamePause::Resume();
    }
}

void Options::OnDestroy() {
    // The panel leaves with its map; the world it held goes on.
    if (GameObject* panel = optionsPanel.Get(); panel != nullptr && panel->activeSelf()) {
        GamePause::Resume();
    }
}

void Options::Global_VolumeChange(const Slider& slider) {
    AudioListener::volume = slider.value();
    PrefsStore::SetFloat(ProfileKeys::kGlobalVolume, slider.value());
}

void Options::MUSIC_VolumeChange(const Slider& slider) {
    if (AudioSource* source = musicSource.Get()) {
        source->volume = slider.value();
    }
    PrefsStore::SetFloat(ProfileKeys::kMusicVolume, slider.value());
}

void Options::InputChange(std::string_view buttonName) {
    constexpr int kModes = static_cast<int>(kInputIcons.size());
    if (buttonName == kInputRightName) {
        inputMode = (inputMode + 1) % kModes;
    } else if (buttonName == kInputLeftName) {
        inputMode = (inputMode + kModes - 1) % kModes;
    } else {
        return;
    }
    PrefsStore::SetInt(ProfileKeys::kInputSelectInt, inputMode);
    ApplyInputMode();
}

void Options::ApplyInputMode() {
    if (inputMode < 0 || inputMode >= static_cast<int>(kInputIcons.size())) {
        Log::Warning("Options: input mode {} is not one of the three; using the buttons",
                     inputMode);
        inputMode = kButtonsMode;
    }
    if (Image* image = inputSelect.Get()) {
        image->sprite = std::string(kInputIcons[static_cast<size_t>(inputMode)]);
    }
    VehicleSettings& settings = *VehicleSettings::Shared();
    settings.useAccelerometerForSteering = inputMode == 0;
    settings.useSteeringWheelForSteering = inputMode == 1;
}

void Options::Restart() {
    // The loading screen fades on game time.
    GamePause::Resume();
    LoadScreen::LoadScene(SceneManager::ActiveSceneName());
}

void Options::Options_BackMenu() {
    GamePause::Resume();
    LoadScreen::LoadScene(std::string(GarageSelect::ChosenGarage("Options")));
}

void Options::RefreshCar() {
    if (!resetAllowed || !Player) {
        return;
    }
    StartSequence(ResetCar());
}

Sequence Options::ResetCar() {
    resetAllowed = false;
    CarController& car = *Player;
    Transform& pose = car.transform();
    if (!RacingSystem::isInRacing) {
        pose.SetPosition(car.safePos);
        pose.SetEulerAngles(car.safeRot);
    } else {
        // In a race the last safe place may lie behind the field: stand the car up where it is.
        pose.SetEulerAngles({0.0f, pose.eulerAngles().y, 0.0f});
        pose.SetPosition(pose.position() + glm::vec3(0.0f, kResetLift, 0.0f));
    }
    if (Rigidbody* body = car.rigidbody()) {
        body->SetAngularVelocity(glm::vec3(0.0f));
    }
    // The reset is where a player mends his car: the dents pull back out over the next frames.
    // An undented car is left alone, or the flag would mend the next dent the moment it came.
    if (!car.repaired) {
        car.repairNow = true;
    }
    // Counted on the clock, not in game time: the reset is pressed in the panel, which holds
    // the map still.
    co_await WaitRealtime(kResetCooldown);
    resetAllowed = true;
}

}  // namespace lurno

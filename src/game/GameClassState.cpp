#include "game/GameClassState.h"

#include "engine/EngineClassState.h"
#include "engine/core/ClassState.h"
#include "game/adverts/AdvertManager.h"
#include "game/avatar/AICharacterControl.h"
#include "game/avatar/CharacterMenu.h"
#include "game/avatar/HumanController.h"
#include "game/bike/RiderAnimation.h"
#include "game/camera/CarCamera.h"
#include "game/car/CarForce.h"
#include "game/car/WaterDriving.h"
#include "game/controls/KeyBindings.h"
#include "game/custom/PaintCar.h"
#include "game/custom/TexturePainter.h"
#include "game/custom/XMLSaveLoadDecalProps.h"
#include "game/flow/BlackScreen.h"
#include "game/flow/GamePause.h"
#include "game/flow/LoadScreen.h"
#include "game/flow/MainMusic.h"
#include "game/flow/Menu.h"
#include "game/flow/SoundEffects.h"
#include "game/flow/TextNote.h"
#include "game/minigame/Managers.h"
#include "game/modes/ModeManager.h"
#include "game/modes/ParkingFlags.h"
#include "game/modes/RacingSystem.h"
#include "game/modes/Teleport.h"
#include "game/phone/Phone.h"
#include "game/profile/SaveSystem.h"

// Not registered: CarController::OnPlayerSpawned and OnAISpawned hold only the subscriptions
// of live components, which leave with them; so does MinimapMarker's list of enabled markers.

namespace lurno {

void GameClassState::Register() {
    EngineClassState::Register();
    // The car's own axes, which every input reset brings back with their default keys.
    KeyBindings::Register();
    using enum ResetOn;

    // Missions and the car's state in them belong to one map: loading any scene ends them.
    ClassState::Register("ParkingFlags::isInParking", SceneLoad, ParkingFlags::isInParking, false);
    // Raised by any car; the mission that reads them is built with its map and starts with both
    // down.
    ClassState::Register("ParkingFlags::isCrashed", SceneLoad, ParkingFlags::isCrashed, false);
    ClassState::Register("ParkingFlags::isFinished", SceneLoad, ParkingFlags::isFinished, false);
    // A pause belongs to the panel open over its map: the next scene starts with time running.
    ClassState::Register("GamePause", SceneLoad, [] { GamePause::Resume(); });
    // A race does not outlive its map; a map without races must not find one left running.
    ClassState::Register("RacingSystem::isInRacing", SceneLoad, RacingSystem::isInRacing, false);
    // The car the stunt force pushes is the one the avatar got into in this map.
    ClassState::Register("CarForce::playerCar", SceneLoad, CarForce::playerCar, {});
    // Goes down when the player's car is removed, which every scene change does.
    ClassState::Register("WaterDriving::isCarInWater", SceneLoad, WaterDriving::isCarInWater,
                         false);
    // Set in the garage and read by the map it opens; the toggles' own menu clears them when it
    // is made.
    ClassState::Register("ModeManager", NewRun, [] { ModeManager::Reset(); });
    // Portals belong to their map; the next map's portals raise it when they start.
    ClassState::Register("Teleport::isCanTeleport", SceneLoad, Teleport::isCanTeleport, false);

    // The looked-at car, its body and the last driven car's cover and lock last for the
    // garage scene; the profile carries the choice on.
    ClassState::Register("HumanController", SceneLoad, [] { HumanController::ResetClassState(); });
    ClassState::Register("Menu::player", SceneLoad, Menu::player, {});
    // Every map starts with the avatar on foot, and nobody has fallen off a bike yet.
    ClassState::Register("AICharacterControl::currentVehicle", SceneLoad,
                         AICharacterControl::currentVehicle, {});
    ClassState::Register("RiderAnimation::isRagdoll", SceneLoad, RiderAnimation::isRagdoll, false);
    // The painter's drag and selection flags, the paint values saved when painting started and
    // the layout writer belong to the garage that painted.
    ClassState::Register("TexturePainter", SceneLoad, [] { TexturePainter::ResetClassState(); });
    ClassState::Register("PaintCar", SceneLoad, [] { PaintCar::ResetClassState(); });
    ClassState::Register("XMLSaveLoadDecalProps::xMLSaveLoad", SceneLoad,
                         XMLSaveLoadDecalProps::xMLSaveLoad, {});
    // Set by the garage menu just before it opens the character scene, which reads it.
    ClassState::Register("CharacterMenu::isComeOtherScene", NewRun, CharacterMenu::isComeOtherScene,
                         false);
    // Worked out afresh whenever the character scene wakes.
    ClassState::Register("CharacterMenu::isFirstSelection", NewRun, CharacterMenu::isFirstSelection,
                         false);
    ClassState::Register("CharacterMenu::changeable", NewRun, CharacterMenu::changeable, true);

    // Each scene brings its own loading canvas and notice element; a notice never carries over.
    ClassState::Register("LoadScreen::instance", SceneLoad, LoadScreen::instance, {});
    ClassState::Register("LoadScreen::percentLoaded", SceneLoad, LoadScreen::percentLoaded, {});
    ClassState::Register("LoadScreen::loadingPanel", SceneLoad, LoadScreen::loadingPanel, {});
    ClassState::Register("LoadScreen::loadingCircle", SceneLoad, LoadScreen::loadingCircle, {});
    ClassState::Register("LoadScreen::blackTransition", SceneLoad, LoadScreen::blackTransition, {});
    ClassState::Register("LoadScreen::loadingTitleText", SceneLoad, LoadScreen::loadingTitleText,
                         {});
    ClassState::Register("TextNote::textNote", SceneLoad, TextNote::textNote, {});
    ClassState::Register("TextNote::textColor", SceneLoad, TextNote::textColor,
                         {240, 240, 240, 255});
    ClassState::Register("TextNote::alphaColor", SceneLoad, TextNote::alphaColor,
                         {240, 240, 240, 0});
    ClassState::Register("TextNote::isLook", SceneLoad, TextNote::isLook, false);
    ClassState::Register("TextNote::durationSec", SceneLoad, TextNote::durationSec, 0.0f);
    ClassState::Register("TextNote::maxDurationSec", SceneLoad, TextNote::maxDurationSec, 0.0f);
    ClassState::Register("TextNote::lerpColorT", SceneLoad, TextNote::lerpColorT, 0.0f);

    // One music player and one sound-effect player for the whole run, kept across loads.
    ClassState::Register("MainMusic::instance", NewRun, MainMusic::instance, {});
    ClassState::Register("MainMusic::firstSceneDone", NewRun, MainMusic::firstSceneDone, false);
    ClassState::Register("SoundEffects::instance", NewRun, SoundEffects::instance, {});
    ClassState::Register("SoundEffects::source", NewRun, SoundEffects::source, {});
    // Every overlay sets the alpha when it starts; the target scene is for whichever scene the
    // fade runs in.
    ClassState::Register("BlackScreen::ColorTime", NewRun, BlackScreen::ColorTime, 0.0f);
    ClassState::Register("BlackScreen::SceneName", NewRun, BlackScreen::SceneName, {});
    // Made once, by the first garage of the run.
    ClassState::Register("SaveSystem::savedImage", NewRun, SaveSystem::savedImage, {});
    // The advert, its requester and the service's start-up survive scene changes; the
    // receivers are found again on every load.
    ClassState::Register("AdvertManager", NewRun, [] { AdvertManager::Reset(); });
    ClassState::Register("CarCamera::cameraZPos", NewRun, CarCamera::cameraZPos, -3.0f);
    // Every phone starts shut; the music player's track list is set up once a run.
    ClassState::Register("Phone::isOpenPhone", SceneLoad, Phone::isOpenPhone, false);
    ClassState::Register("Phone::playedJustOne", NewRun, Phone::playedJustOne, false);
    // Each scene's phone builds its own lane game.
    ClassState::Register("Managers", SceneLoad, [] { Managers::Reset(); });
}

}  // namespace lurno

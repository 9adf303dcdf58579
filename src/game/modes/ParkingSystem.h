// The parking mission of a map, on the map's canvas. The zone's start button (CreateParkArea)
// turns the parking area into course ParkLevel: the area's decoration goes, the car is detuned
// for slow, careful driving, and BuildParkLevel assembles the course from the prop pool one
// prop per frame while a fixed camera watches, then puts the car on the start. Touching a
// prop tagged "ParkDetect" stops the car (kinematic) and opens the crash menu: Restart puts
// the car back on the start and adds to the reward of the next success, the advert skips the
// course unpaid, Exit ends the mission. Driving into "Finish" celebrates for 3 s, pays
// 45000 + 1500 x (course number) + the restart reward in money and ExtraRewardParking x 50
// in gold, and builds the next course; after the last course the ladder starts over with 50
// more gold per course. Exit puts the car back where the mission began, with its own tuning.
//
// The mission's flags are ParkingFlags (raised by the car, cleared on every scene load). Scene
// parts that are missing are skipped; a course index outside `levels` logs and builds nothing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/adverts/AdvertRewardReceiver.h"

namespace lurno {

class AICharacterControl;
class Button;
class CarCamera;
class CarController;
class DrivingControls;
class Image;
class LevelCreator;
class Text;

class ParkingSystem : public Component, public AdvertRewardReceiver {
    LURNO_COMPONENT(ParkingSystem)
public:
    static constexpr std::string_view kRequesterName = "ParkingSystem";
    static constexpr std::string_view kWaitMessage = "Wait mee!";
    static constexpr float kWaitMessageSeconds = 0.75f;
    static constexpr std::string_view kParkObjects = "parkObjects";
    static constexpr std::string_view kParkCameras = "parkCameras";
    static constexpr std::string_view kStartPos = "StartPos";
    static constexpr std::string_view kFinish = "Finish";
    static constexpr std::string_view kParkDetectTag = "ParkDetect";
    static constexpr std::string_view kParkingArea = "parkingArea";
    static constexpr std::string_view kParkingMovingObjects = "parkingMovingObjects";
    static constexpr std::string_view kParkingGrass = "parkingGrass";
    static constexpr float kMissionCameraHeight = 4.6f;
    static constexpr float kCelebrationSeconds = 3.0f;
    static constexpr float kBuiltPauseSeconds = 1.0f;
    static constexpr float kStartLift = 0.75f;  // m above the start marker
    static constexpr glm::vec3 kCameraRestPosition{0.0f, 0.0f, -3.0f};

    // Money paid for finishing course `next` (1-based) after restarts worth `restartReward`.
    static int Payout(int next, int restartReward) { return restartReward + 45000 + 1500 * next; }
    static int PayoutGold(int extraRewardParking) { return extraRewardParking * 50; }
    // What one Restart on course `parkLevel` (0-based) adds to the restart reward.
    static int RestartStep(int parkLevel) { return (parkLevel * 600 + 10000) / 20; }

    // Scene fields.
    Handle<DrivingControls> mobileButtons;
    std::vector<Handle<LevelCreator>> levels;
    Handle<GameObject> parkObjects;
    Handle<GameObject> parkCameras;
    Handle<GameObject> joinParkObj;
    Handle<GameObject> parkingMenu_Panel;
    Handle<GameObject> joinPark_Panel;
    Handle<Button> refreshButton;
    Handle<Image> exitButton;
    Handle<GameObject> driftPoint;
    Handle<GameObject> restartReward_Panel;
    Handle<Text> restartReward_Text;
    Handle<GameObject> parkingArea;
    Handle<GameObject> parkingMovingObjects;
    Handle<GameObject> parkingGrass;
    // Shown while a mission runs: the refresh and exit buttons of the mission interface.
    Handle<GameObject> missionButtons;
    Handle<CarCamera> vehicleCamera;
    // Parking tuning written into the player's car during a mission.
    float engineTorque = 900.0f;
    float minEngineRPM = 800.0f;
    float maxSpeed = 40.0f;  // km/h
    float maxBrakeTorque = 3000.0f;
    float clutchInertia = 0.1f;

    // Run-time state.
    int restartReward = 0;
    Handle<AICharacterControl> avatar;
    Handle<CarController> car;
    Handle<GameObject> carBody;
    Handle<GameObject> startPos;
    Handle<GameObject> finishPos;

    // Buttons.
    void CreateParkArea();
    void Restart();
    void SkipLevelRewardedVideo();
    void Exit();
    void RefreshFunction();

    void EarnedRewardParking();
    // True while a mission runs: hides the drift display and the map's exit button.
    void ChangeActiveUIs(bool inMission);
    // Does nothing while a mission runs already.
    void EnterParkingMode();
    // The timed build of course `level` (0-based).
    Sequence BuildParkLevel(int level);
    Sequence CompleteParkLevel(bool paid);

    // Between the start button and the car standing on the start of the course.
    bool isBuilding() const { return building_; }
    // Between the finish and the next course starting to build.
    bool isCompleting() const { return completing_; }
    bool crashMenuShown() const;
    // The course being played or built, or null outside a mission.
    const LevelCreator* currentLevel() const;

    std::string_view RequesterName() const override { return kRequesterName; }
    void EarnedReward() override { EarnedRewardParking(); }

protected:
    void Awake() override;
    void Update() override;

private:
    // Finds the avatar, the player's car and its body; false (logged) when there is no car.
    bool FindPlayer();
    void ResetCarToStart();
    void PlaceCar(glm::vec3 position, glm::quat rotation);
    void ResetInputs();
    void SetCarBodyVolume(bool enabled);
    void SetKinematic(bool kinematic);
    void ShowRestartReward(bool shown);

    struct SavedCar {
        float clutchInertia = 0.0f;
        float brakeTorque = 0.0f;
        float engineTorque = 0.0f;
        float minEngineRPM = 0.0f;
        float maxSpeed = 0.0f;
        glm::vec3 position{0.0f};
        glm::vec3 eulerAngles{0.0f};
        float cameraHeight = 0.0f;
    };
    SavedCar saved_;
    bool building_ = false;
    bool completing_ = false;
    int level_ = -1;
};

}  // namespace lurno

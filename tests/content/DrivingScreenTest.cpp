// The driving screen of a real map as a player works it from the keyboard and the touch panel:
// the camera key moves one view per press, the dashboard's buttons and gear lever show the
// car's state whatever changed it, no hidden car answers the keys, and the options hold the
// desktop settings: keys and gamepad buttons rebound (a clash refused with a note), each taking
// effect alone, quality, fullscreen and resolution scale saved under keys of their own, Esc
// opening and closing the panel; while the panel is open the map stands still. The minimap
// follows the car and shows every marked place in view.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "content/maps/MapMinimap.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/services/QualitySettings.h"
#include "engine/store/PrefsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "game/camera/CarCamera.h"
#include "game/car/CarController.h"
#include "game/controls/KeyBindings.h"
#include "game/controls/Minimap.h"
#include "game/controls/MinimapMarker.h"
#include "game/flow/CarSpawn.h"
#include "game/flow/FlowFixture.h"
#include "game/flow/GamePause.h"
#include "game/flow/Options.h"
#include "game/profile/ProfileKeys.h"
#include "game/profile/SaveBlob.h"
#include "support/SeatedPlayer.h"

namespace lurno::test {
namespace {

// Each test starts on the City map with the player already seated, and drives the running game
// through simulated keys and panel taps. It then reads back the car, the widgets and the saved
// preferences, stepping frames in between where the game has to react first.
class DrivingScreenTest : public FlowTest {
protected:
    // The input system and the physics world are both built on the runtime, so the base set-up has
    // to come first. The log history is cleared before the map loads, so a later search of the log
    // finds nothing left from an earlier test. A failed ASSERT here keeps the test body from
    // running.
    void SetUp() override {
        FlowTest::SetUp();
        input = std::make_unique<InputSystem>(*runtime);
        physics = std::make_unique<PhysicsWorld>(*runtime);
        Log::ClearHistory();
        Load("City");
        StepSeconds(2.0f);
        ASSERT_TRUE(SeatPlayerInCar());
        StepSeconds(0.5f);
        ASSERT_EQ(SceneManager::ActiveSceneName(), "City");
        // The car is looked up by its player tag after seating, because the scene also holds
        // hidden template cars that have controllers of their own.
        GameObject* seated = SceneManager::FindWithTag(CarSpawn::kPlayerCarTag);
        ASSERT_NE(seated, nullptr);
        car = seated->GetComponent<CarController>();
    }
    // Undoes SetUp from the top down: the scene goes while physics and input still exist, and
    // those two go before the base class ends the runtime they refer to. Key bindings, pad
    // bindings and key states are static, so without the resets a test that moved the gas to T
    // would hand that binding to the next one.
    void TearDown() override {
        PointerRouter::Clear();
        SceneManager::Shutdown();
        physics.reset();
        input.reset();
        KeyBindings::ResetToDefaults();
        KeyBindings::ResetPadToDefaults();
        Input::Reset();
        FlowTest::TearDown();
    }

    // Holds the key down for one frame and up for the next. The second step lets the game see the
    // release, so pressing the same key again counts as a new press. Pad buttons go the same way
    // under names such as "joystick button 1".
    void PressKey(std::string_view key) {
        Input::SetKey(key, true);
        Step();
        Input::SetKey(key, false);
        Step();
    }
    // The search has to reach inactive objects too, since tests look up the options panel to check
    // that it is closed.
    static GameObject& Named(std::string_view name) {
        GameObject* object = SceneManager::ActiveScene()->Find(name, true);
        EXPECT_NE(object, nullptr) << name;
        return *object;
    }
    // Presses and releases with no frame in between, so callers that expect an immediate effect
    // check it without stepping. The ASSERT leaves this helper alone, and the calling test carries
    // on after a failed press.
    static void Tap(std::string_view name) {
        ASSERT_TRUE(PointerRouter::Press(Named(name))) << name;
        PointerRouter::Release(&Named(name));
    }
    // Lit is judged by the red channel of the button's image: above one half counts as on.
    static bool Lit(std::string_view button) {
        return Named(button).GetComponent<Image>()->color.r > 0.5f;
    }
    static std::string TextOf(std::string_view name) {
        return Named(name).GetComponentInChildren<Text>(true)->text;
    }

    std::unique_ptr<InputSystem> input;
    std::unique_ptr<PhysicsWorld> physics;
    // Not owned: it points into the loaded City scene and must not be used once the map has been
    // left.
    CarController* car = nullptr;
};

TEST_F(DrivingScreenTest, TheCameraKeyMovesOneViewPerPress) {
    CarCamera& camera = *SceneManager::Find(CarCamera::kRigName)->GetComponent<CarCamera>();
    const int index = camera.modeIndex;
    const ViewMode mode = camera.cameraMode;
    // The key is taken from the settings rather than written out, so the test holds whatever key
    // the camera is on.
    PressKey(VehicleSettings::Shared()->changeCameraKB);
    const ViewMode pressed = camera.cameraMode;
    const int pressedIndex = camera.modeIndex;
    EXPECT_NE(pressed, mode);
    // One press is one step: the same as a single change from where it was.
    camera.modeIndex = index;
    // A press answered twice would also give a different view, so the inequality above is not
    // enough. The camera is put back to its starting index and view, moved on by a single direct
    // call, and must land on the same view and index as the key press did.
    camera.ChangeCamera(mode);
    camera.ChangeCamera();
    EXPECT_EQ(camera.cameraMode, pressed);
    EXPECT_EQ(camera.modeIndex, pressedIndex);
}

TEST_F(DrivingScreenTest, TheButtonsShowTheCarsStateWhateverChangedIt) {
    ASSERT_TRUE(car->engineRunning);
    EXPECT_TRUE(Lit("StartEngine"));
    EXPECT_FALSE(Lit("Headlights"));

    PressKey(VehicleSettings::Shared()->lowBeamHeadlightsKB);
    EXPECT_TRUE(car->lowBeamHeadLightsOn);
    EXPECT_TRUE(Lit("Headlights")) << "lights switched on from the keyboard";
    PressKey(VehicleSettings::Shared()->startEngineKB);
    EXPECT_FALSE(car->engineRunning);
    EXPECT_FALSE(Lit("StartEngine")) << "engine stopped from the keyboard";
    // SetUp cleared the history, so a match could come only from this test's own map and key
    // presses.
    EXPECT_FALSE(Log::Contains("is inactive")) << "a hidden template car answered the key";
    PressKey(VehicleSettings::Shared()->startEngineKB);
    // Starting takes time, unlike stopping, so the test waits up to three seconds for it. The
    // extra frame afterwards means the result does not depend on whether the car or the dashboard
    // updates first within a frame.
    ASSERT_TRUE(StepUntil([this] { return car->engineRunning; }, 3.0f)) << "the engine cranks";
    Step();
    EXPECT_TRUE(Lit("StartEngine"));
    // Set directly on the car, past both button and key, so the light can go out only if the
    // dashboard reads the car's own state.
    car->ABS = false;
    Step();
    EXPECT_FALSE(Lit("ABS")) << "an aid switched off by the car itself";

    // Held at a standstill the brake reverses: the lever follows to R, and back to D.
    Scrollbar& lever = *Named("GearLever").GetComponent<Scrollbar>();
    // The lever is a scrollbar with D at 0 and R at 1, while the car's direction is 1 forwards and
    // -1 in reverse.
    EXPECT_FLOAT_EQ(lever.value(), 0.0f);
    // A press without a release keeps the pedal held over the frames that follow, until the
    // Release below.
    ASSERT_TRUE(PointerRouter::Press(Named("Brake")));
    ASSERT_TRUE(StepUntil([this] { return car->direction == -1; }, 6.0f));
    Step();
    EXPECT_FLOAT_EQ(lever.value(), 1.0f) << "reversing shows R";
    PointerRouter::Release(&Named("Brake"));
    ASSERT_TRUE(PointerRouter::Press(Named("Gas")));
    ASSERT_TRUE(StepUntil([this] { return car->direction == 1; }, 6.0f));
    Step();
    EXPECT_FLOAT_EQ(lever.value(), 0.0f) << "driving on shows D";
    PointerRouter::Release(&Named("Gas"));

    // The lever pulled to R stays there through the shift and the car goes into reverse.
    lever.SetValue(1.0f);
    // The value is checked in every frame because the car changes direction some time after the
    // lever moves. A lever that simply copied the car's direction would jump back to 0 during the
    // shift, and a check at the end alone would miss it.
    for (int frame = 0; frame < 60; ++frame) {
        Step();
        ASSERT_FLOAT_EQ(lever.value(), 1.0f) << "frame " << frame;
    }
    EXPECT_EQ(car->direction, -1);
}

TEST_F(DrivingScreenTest, KeysAreReboundInTheOptionsAndAClashIsRefusedWithANote) {
    PressKey("Escape");
    ASSERT_TRUE(Named(Options::kPanelName).activeInHierarchy()) << "Esc opens the options";
    Tap("OptionsTabKeys");
    EXPECT_EQ(TextOf("KeyLabel0"), "Gas");
    EXPECT_EQ(TextOf("Key0"), "W / Up");
    Tap("Key0");
    EXPECT_EQ(TextOf("Key0"), "Press a key...");
    PressKey("T");
    EXPECT_EQ(TextOf("Key0"), "T");
    // The new key replaces the whole list, so both W and Up are gone rather than T being added to
    // them.
    EXPECT_EQ(KeyBindings::KeysOf("Gas"), std::vector<std::string>{"T"});
    EXPECT_EQ(PrefsStore::GetString(ProfileKeys::KeyBindingKey("Gas")), "T");

    Tap("Key1");
    // T belongs to the gas since the step above, so the brake's request is turned down: the note
    // names the present holder and the row goes back to its old keys.
    PressKey("T");
    EXPECT_EQ(TextOf("KeysNote"), "T is already \"Gas\".");
    EXPECT_EQ(TextOf("Key1"), "S / Down") << "the brake keeps its keys";

    // Esc while a key is being chosen gives up choosing, and leaves the panel open.
    Tap("Key1");
    PressKey("Escape");
    EXPECT_EQ(TextOf("Key1"), "S / Down");
    EXPECT_TRUE(Named(Options::kPanelName).activeInHierarchy());

    Tap("ResetKeys");
    EXPECT_EQ(TextOf("Key0"), "W / Up");
    // Resetting removes the saved entry instead of writing the default keys into it.
    EXPECT_FALSE(PrefsStore::HasKey(ProfileKeys::KeyBindingKey("Gas")));
    // No row is waiting for a key now, so this Esc reaches the panel, unlike the one that gave up
    // choosing.
    PressKey("Escape");
    EXPECT_FALSE(Named(Options::kPanelName).activeInHierarchy()) << "Esc closes the options";
}

TEST_F(DrivingScreenTest, PadButtonsAreReboundInTheOptionsAndTheCarAnswersThem) {
    PressKey("Escape");
    Tap("OptionsTabPad");
    ASSERT_TRUE(Named("PadPage").activeInHierarchy());
    EXPECT_EQ(TextOf("PadLabel0"), "Handbrake");
    EXPECT_EQ(TextOf("Pad0"), "A");
    EXPECT_EQ(TextOf("PadPageText"), "1/4");
    Tap("Pad0");
    EXPECT_EQ(TextOf("Pad0"), "Press a button...");
    // The wrong kind of input neither binds nor cancels: the row goes on waiting for a button.
    PressKey("T");
    EXPECT_EQ(TextOf("Pad0"), "Press a button...") << "a key of the keyboard is no pad button";
    PressKey("joystick button 1");
    EXPECT_EQ(TextOf("Pad0"), "B");
    // The raw button name is what gets saved; "B" is only how the row displays it.
    EXPECT_EQ(PrefsStore::GetString(ProfileKeys::PadBindingKey("Handbrake")), "joystick button 1");

    Tap("Pad1");
    PressKey("joystick button 1");
    EXPECT_EQ(TextOf("PadNote"), "B is already \"Handbrake\".");
    EXPECT_EQ(TextOf("Pad1"), "X") << "nitrous keeps its button";

    // The engine has no button at first; the second page gives it Start.
    Tap("PadPageRight");
    // The rows are reused from page to page, so PadLabel0 and Pad0 now stand for the engine and no
    // longer for the handbrake.
    EXPECT_EQ(TextOf("PadPageText"), "2/4");
    EXPECT_EQ(TextOf("PadLabel0"), "Engine on / off");
    EXPECT_EQ(TextOf("Pad0"), "-");
    Tap("Pad0");
    PressKey("joystick button 7");
    EXPECT_EQ(TextOf("Pad0"), "Start");
    // The game is paused while the panel is open, so it has to close before the car can answer the
    // new buttons.
    PressKey("Escape");
    ASSERT_FALSE(Named(Options::kPanelName).activeInHierarchy());

    // In the car: B holds the handbrake, A no longer does, Start stops the engine.
    Input::SetKey("joystick button 0", true);
    StepSeconds(0.1f);
    EXPECT_EQ(car->handbrakeInput, 0.0f) << "A is no longer the handbrake";
    Input::SetKey("joystick button 0", false);
    Input::SetKey("joystick button 1", true);
    StepSeconds(0.1f);
    EXPECT_EQ(car->handbrakeInput, 1.0f);
    Input::SetKey("joystick button 1", false);
    ASSERT_TRUE(car->engineRunning);
    PressKey("joystick button 7");
    EXPECT_FALSE(car->engineRunning);

    PressKey("Escape");
    Tap("OptionsTabPad");
    Tap("ResetPad");
    // The panel comes back on its second page, where Pad0 is still the engine's row. The
    // handbrake's row is on the first page, so its reset is read from the bindings instead.
    EXPECT_EQ(TextOf("Pad0"), "-") << "the engine's Start is gone";
    EXPECT_EQ(KeyBindings::DescribePad("Handbrake"), "A");
    EXPECT_FALSE(PrefsStore::HasKey(ProfileKeys::PadBindingKey("Handbrake")));
}

TEST_F(DrivingScreenTest, GasOnAnotherKeyLeavesTheWalkersKeyOutOfTheCar) {
    ASSERT_TRUE(KeyBindings::Bind("Gas", "T").bound);
    Input::SetKey("W", true);
    StepSeconds(0.5f);
    EXPECT_EQ(car->gasInput, 0.0f) << "W walks forward, but it is no longer the gas";
    Input::SetKey("W", false);
    // T is held just as long as W was, which shows that the zero above was not due to too short a
    // press.
    Input::SetKey("T", true);
    StepSeconds(0.5f);
    EXPECT_GT(car->gasInput, 0.5f);
    Input::SetKey("T", false);
}

TEST_F(DrivingScreenTest, TheMapStandsStillWhileTheOptionsAreOpenAndGoesOnWhenTheyClose) {
    Rigidbody& body = *car->rigidbody();
    const Transform& pose = car->transform();
    // Velocity is in metres per second and the car's speed in km/h: 50 / 3.6 is about 13.9 m/s.
    body.SetVelocity(pose.forward() * (50.0f / 3.6f));
    StepSeconds(0.2f);
    ASSERT_GT(car->speed, 40.0f) << "the car rolls on at about 50 km/h";
    // Read before the panel opens, because the pause lowers the volume that is heard to a fraction
    // of this one.
    const float master = AudioListener::volume;

    Tap("Options");
    ASSERT_TRUE(GamePause::paused());
    const glm::vec3 at = pose.position();
    const glm::vec3 velocity = body.velocity();
    const double gameTime = Time::timeAsDouble();
    // At about 13.9 m/s the car would cover some 40 m in these three seconds, so the exact
    // comparisons below would show even a brief slip of the pause.
    StepSeconds(3.0f);
    EXPECT_EQ(pose.position(), at) << "the car moved under the options";
    EXPECT_EQ(body.velocity(), velocity);
    EXPECT_EQ(Time::timeAsDouble(), gameTime) << "game time ran on";
    EXPECT_FLOAT_EQ(AudioListener::FrameState(0.0f).volume, master * GamePause::kDuckedVolume);
    // The interface runs on meanwhile.
    Tap("OptionsTabDisplay");
    EXPECT_TRUE(Named("DisplayPage").activeInHierarchy());

    Tap("Options_Close");
    EXPECT_FALSE(GamePause::paused());
    // Checked before any frame is stepped, so it is the velocity kept through the pause and not
    // one the car has regained.
    EXPECT_EQ(body.velocity(), velocity) << "play goes on exactly where it stopped";
    StepSeconds(1.0f);
    EXPECT_GT(glm::distance(pose.position(), at), 10.0f) << "the car rolls on";
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(AudioListener::FrameState(0.0f).volume, master);

    // Leaving the map from the open panel leaves no pause behind.
    Tap("Options");
    Tap("OptionsTabGame");
    Tap("Options_BackMenu");
    // Pause and time scale are static and outlive the map, so a pause left on would hold up
    // whatever is loaded next.
    EXPECT_FALSE(GamePause::paused());
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(DrivingScreenTest, DisplaySettingsApplyAtOnceAndAreSavedOutsideTheCloudSave) {
    Named("Options").GetComponent<Button>()->onClick.Invoke();
    Tap("OptionsTabDisplay");
    const int level = QualitySettings::level();
    Tap("QualityLeft");
    // Needs a starting level above the lowest, as the left arrow must have a step to take.
    EXPECT_EQ(QualitySettings::level(), level - 1);
    EXPECT_EQ(PrefsStore::GetInt(ProfileKeys::kGraphicsQuality), level - 1);
    EXPECT_EQ(TextOf("QualityText"), QualitySettings::LevelName(level - 1));
    Tap("Fullscreen");
    EXPECT_TRUE(QualitySettings::fullscreen());
    EXPECT_EQ(TextOf("Fullscreen"), "On");
    EXPECT_EQ(PrefsStore::GetInt(ProfileKeys::kFullscreen), 1);
    // Eight taps must be enough to reach the smallest scale, and any left over must not take it
    // lower.
    for (int i = 0; i < 8; ++i) {
        Tap("ScaleLeft");
    }
    EXPECT_FLOAT_EQ(QualitySettings::resolutionScale(), QualitySettings::kMinResolutionScale);
    EXPECT_EQ(TextOf("ScaleText"), "50 %");
    // Saved as a whole percentage, the same number the label shows.
    EXPECT_EQ(PrefsStore::GetInt(ProfileKeys::kResolutionScale), 50);

    // The entries are what the cloud save carries. The three display keys are compared by name,
    // but key bindings have one entry per action and so are matched by their common prefix.
    for (const SaveBlob::Entry& entry : SaveBlob::Entries()) {
        EXPECT_NE(entry.key, ProfileKeys::kGraphicsQuality);
        EXPECT_NE(entry.key, ProfileKeys::kFullscreen);
        EXPECT_NE(entry.key, ProfileKeys::kResolutionScale);
        EXPECT_FALSE(std::string_view(entry.key).starts_with(ProfileKeys::kKeyBindingPrefix));
    }
}

TEST_F(DrivingScreenTest, TheMinimapShowsTheCarsPoseTheGroundAroundItAndTheStars) {
    GameObject& frame = Named("Minimap");
    Minimap& minimap = *frame.GetComponent<Minimap>();
    StepSeconds(0.5f);
    ASSERT_TRUE(minimap.hasPicture());
    EXPECT_TRUE(Named("MinimapRoads").activeInHierarchy());
    const Transform& pose = car->gameObject().transform();
    const glm::vec3 forward = pose.forward();
    // The angle runs clockwise from north, which is +z, towards east, which is +x: a car facing +x
    // has atan2(1, 0), or 90 degrees.
    const float heading = glm::degrees(std::atan2(forward.x, forward.z));
    EXPECT_NEAR(glm::distance(minimap.carPosition(), pose.position()), 0.0f, 1e-3f);
    EXPECT_NEAR(minimap.carHeading(), heading, 0.01f);
    // The car sits at the centre of the frame, its arrow turned to its heading.
    const UiRect frameRect = frame.GetComponent<RectTransform>()->ScreenRect();
    const UiRect arrow = Named("MinimapCar").GetComponent<RectTransform>()->ScreenRect();
    EXPECT_NEAR(glm::distance(arrow.center(), frameRect.center()), 0.0f, 0.5f);
    // Turns metres on the ground into interface units: the frame's width shows metresAcross
    // metres.
    const float unitsPerMetre =
        frame.GetComponent<RectTransform>()->rect().size.x / minimap.metresAcross;
    const auto turn = [](const GameObject& object) {
        return object.transform().localEulerAngles().z;
    };
    // A positive turn about z is anticlockwise on the screen, while heading grows clockwise, so
    // the two must cancel. The remainder removes whole turns: at heading 90 the arrow may read
    // 270, and their sum of 360 folds to 0.
    EXPECT_NEAR(std::remainder(turn(Named("MinimapCar")) + heading, 360.0f), 0.0f, 0.01f);

    // North up: north is up the screen and east to the right.
    const glm::vec2 north = minimap.ToFrame(pose.position() + glm::vec3(0.0f, 0.0f, 50.0f));
    const glm::vec2 east = minimap.ToFrame(pose.position() + glm::vec3(50.0f, 0.0f, 0.0f));
    // Positions in the frame are measured from its centre, where the car is, so 50 m north has no
    // sideways part.
    EXPECT_NEAR(glm::distance(north, glm::vec2(0.0f, 50.0f * unitsPerMetre)), 0.0f, 0.01f);
    EXPECT_NEAR(glm::distance(east, glm::vec2(50.0f * unitsPerMetre, 0.0f)), 0.0f, 0.01f);
    // Heading up, after a tap: what lies ahead of the car is up the screen.
    Tap("Minimap");
    Step();
    // The height is dropped and the length brought back to 1, so that 50 m ahead is a full 50 m on
    // the flat map even if the car is pitched.
    const glm::vec3 flatForward = glm::normalize(glm::vec3(forward.x, 0.0f, forward.z));
    const glm::vec2 ahead = minimap.ToFrame(pose.position() + flatForward * 50.0f);
    EXPECT_NEAR(glm::distance(ahead, glm::vec2(0.0f, 50.0f * unitsPerMetre)), 0.0f, 0.01f);
    EXPECT_NEAR(turn(Named("MinimapCar")), 0.0f, 0.01f);

    // The road the car stands on shows as road under the arrow.
    EXPECT_EQ(Minimap::GroundColour(pose.position(), minimap.rayTop),
              Minimap::GroundColour(pose.position() + flatForward * 8.0f, minimap.rayTop));

    // A star in view gets a dot where the star lies.
    GameObject& star = *SceneManager::ActiveScene()->Find("StarTemplate", true);
    GameObject& placed = GameObject::Instantiate(star);
    placed.SetParent(SceneManager::Find("Stars"));
    placed.transform().SetPosition(pose.position() + glm::vec3(30.0f, 0.0f, 20.0f));
    placed.SetActive(true);
    Step();
    // The map is still heading up from the tap above, so the dot has to follow the turned map as
    // well.
    GameObject& dot = Named("MinimapMarker0");
    ASSERT_TRUE(dot.activeInHierarchy());
    EXPECT_NEAR(glm::distance(dot.GetComponent<RectTransform>()->anchoredPosition,
                              minimap.ToFrame(placed.transform().position())),
                0.0f, 0.01f);
}

TEST_F(DrivingScreenTest, EveryMarkedPlaceInViewShowsOnTheMinimapNearestFirst) {
    const Minimap& minimap = *Named("Minimap").GetComponent<Minimap>();
    const glm::vec3 here = car->transform().position();
    // The map's own parking zone, brought into view.
    GameObject& zone = *SceneManager::ActiveScene()->Find("ParkingZone");
    // About 29 m from the car, to the north-west.
    zone.transform().SetPosition(here + glm::vec3(-25.0f, 0.0f, 15.0f));
    Step();
    GameObject& icon = Named("MinimapMarker0");
    ASSERT_TRUE(icon.activeInHierarchy());
    EXPECT_NEAR(glm::distance(icon.GetComponent<RectTransform>()->anchoredPosition,
                              minimap.ToFrame(zone.transform().position())),
                0.0f, 0.01f);
    const Image& shown = *icon.GetComponent<Image>();
    EXPECT_EQ(shown.sprite, "Disc");
    EXPECT_EQ(shown.color,
              MinimapMarker::kDefaultColours[static_cast<size_t>(MinimapMarker::Kind::Parking)]);

    // A place out of the frame, or gone, shows nothing.
    zone.transform().SetPosition(here + glm::vec3(minimap.metresAcross, 0.0f, 0.0f));
    Step();
    EXPECT_FALSE(icon.activeInHierarchy());
    zone.transform().SetPosition(here + glm::vec3(-25.0f, 0.0f, 15.0f));
    // The zone is back where it showed before, so being inactive is the one reason left for hiding
    // it. It also stays out of the way of the places added next.
    zone.SetActive(false);
    Step();
    EXPECT_FALSE(icon.activeInHierarchy());

    // More places than icons: the nearest ones show, the farthest is left out.
    std::vector<GameObject*> places;
    // The loop includes its upper bound to make one place more than there are icons, standing 8,
    // 16, 24 m and so on north of the car.
    for (int i = 0; i <= MapMinimap::kMarkerIcons; ++i) {
        GameObject& place = SceneManager::ActiveScene()->CreateObject("TestPlace");
        place.transform().SetPosition(here + glm::vec3(0.0f, 0.0f, 8.0f + 8.0f * i));
        place.AddComponent<MinimapMarker>().colour = {0.1f, 0.9f, 0.1f, 1.0f};
        places.push_back(&place);
    }
    Step();
    const glm::vec2 farthest = minimap.ToFrame(places.back()->transform().position());
    for (int i = 0; i < MapMinimap::kMarkerIcons; ++i) {
        const GameObject& shownIcon = Named(fmt::format("MinimapMarker{}", i));
        ASSERT_TRUE(shownIcon.activeInHierarchy());
        // No icon may lie on the farthest place. The colour check below adds that every icon went
        // to one of the test's places, since they were given a green of their own.
        EXPECT_GT(
            glm::distance(shownIcon.GetComponent<RectTransform>()->anchoredPosition, farthest),
            1.0f);
        EXPECT_EQ(shownIcon.GetComponent<Image>()->color, glm::vec4(0.1f, 0.9f, 0.1f, 1.0f));
    }
}

}  // namespace
}  // namespace lurno::test

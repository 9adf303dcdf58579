// The vehicle camera on the fixture car: view cycling, the third-person follow (reversing,
// field of view, walls), collision shake, the parking swipe, slow motion, and the rigs of the
// other views.
#include "game/car/VehicleFixture.h"

#include <array>

#include "engine/physics/Collision.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "game/camera/CameraShake.h"
#include "game/camera/CarCamera.h"
#include "game/camera/CarCameraConfig.h"
#include "game/camera/CinematicCamera.h"
#include "game/camera/FixedCamera.h"
#include "game/camera/HoodCamera.h"

namespace lurno::test {
namespace {

// Chooses which optional mounts LoadRig builds. A view whose mount is missing has to be skipped,
// so a test leaves one out by name, as in {.hood = false}, and keeps the rest.
struct Mounts {
    bool hood = true;
    bool wheel = true;
    bool fixedRig = true;
};

// The fixture car (at the origin, facing +z) with the mounts asked for, the camera rig
// "VexoCamera" > "Pivot" > "Camera", the roadside and cinematic rigs, and the camera following
// the car.
class CameraTest : public VehicleTest {
protected:
    // Builds the car with its mounts, then the camera rig and the other views' rigs around it, and
    // last gives the car to the camera. `more` runs after the rigs exist and adds what a single
    // test needs, such as a wall. It has to be called before rig(), view() or `camera` are used.
    void LoadRig(const Mounts& mounts = {}, const std::function<void(Scene&)>& more = nullptr,
                 CarRig rig = {}) {
        // The caller's own set-up is copied before the field is overwritten; the new function runs
        // it after adding the mounts.
        auto configure = rig.configure;
        rig.configure = [mounts, configure](CarController& c) {
            if (mounts.hood) {
                // The hood mount carries a HoodCamera, while the wheel mount below is a bare
                // object that marks a place.
                GameObject& hood = c.gameObject().CreateChild(CarCamera::kHoodMount);
                hood.transform().SetLocalPosition(glm::vec3(0.0f, 1.1f, 0.6f));
                hood.AddComponent<HoodCamera>();
            }
            if (mounts.wheel) {
                c.gameObject()
                    .CreateChild(CarCamera::kWheelMount)
                    .transform()
                    .SetLocalPosition(glm::vec3(1.0f, 0.3f, 1.0f));
            }
            if (configure) {
                configure(c);
            }
        };
        LoadCar(rig, [mounts, more](Scene& scene) {
            GameObject& rigObject = scene.CreateObject(CarCamera::kRigName);
            GameObject& pivot = rigObject.CreateChild("Pivot");
            GameObject& view = pivot.CreateChild("Camera");
            // The camera starts cameraZPos along the rig's z axis; the slide test measures its
            // movement from this value.
            view.transform().SetLocalPosition(glm::vec3(0.0f, 0.0f, CarCamera::cameraZPos));
            auto& camera = rigObject.AddComponent<CarCamera>();
            camera.cam = view.AddComponent<Camera>();
            camera.pivot = pivot;
            // The roadside rig is optional, as the FIXED view is skipped without it. The cinematic
            // rig is always built, since its view is kept out by a switch on the camera instead.
            if (mounts.fixedRig) {
                scene.CreateObject(CarCamera::kFixedRig).AddComponent<FixedCamera>();
            }
            scene.CreateObject(CarCamera::kCinematicRig).AddComponent<CinematicCamera>();
            if (more) {
                more(scene);
            }
        });
        // The scene function does not capture the fixture, and its `camera` is a local, so the
        // member is filled here by looking the rig up again.
        camera = SceneManager::Find(CarCamera::kRigName)->GetComponent<CarCamera>();
        camera->SetPlayerCar(car().gameObject());
    }

    // Holds the car at `velocity` (world, m/s) for `seconds`, as if it drove so.
    void Drive(const glm::vec3& velocity, float seconds) {
        // Rounded rather than cut off, so a division that lands just under a whole number does not
        // lose a step; Drive(velocity, kStep) gives exactly one.
        const int steps = static_cast<int>(std::lround(seconds / kStep));
        for (int i = 0; i < steps; ++i) {
            // Set again before each step, because friction, gravity and the wheels would otherwise
            // change the speed the test relies on.
            body().SetVelocity(velocity);
            Step();
        }
    }

    // Metres ahead of the car's nose direction (negative: behind the car).
    float Ahead(const glm::vec3& point) {
        // The offset from the car projected on its forward axis, so sideways distance does not
        // count: a point 5 m back and 3 m to the left gives -5.
        const Transform& at = car().transform();
        return glm::dot(point - at.position(), at.forward());
    }

    // The root that follows the car or hangs on a mount. view() is the camera below its pivot,
    // which moves within the rig.
    Transform& rig() { return camera->transform(); }
    Transform& view() { return camera->cam->transform(); }

    // A fresh scene for the next row of a table.
    void Rebuild() {
        // The old car and camera go with the scene, so LoadRig has to follow before either is
        // used.
        TearDown();
        SetUp();
    }

    // Null until LoadRig has run; the scene owns it.
    CarCamera* camera = nullptr;
};

// The camera starts in TPS, so the first press already leaves it. A row makes as many presses as
// it expects views, and the longer rows run past the end to show the wrap: with the optional views
// off, the fifth press is back at FPS. With nothing else to show, TPS follows itself.
TEST_F(CameraTest, ChangeCameraWalksTheEnabledViewsInOrderAndSkipsMissingOnes) {
    struct Row {
        const char* what;
        Mounts mounts;
        // Turns the cinematic, top and orbit views on together.
        bool everyView;
        std::vector<ViewMode> expected;
    };
    const std::vector<Row> rows = {
        {"optional views off",
         {},
         false,
         {ViewMode::FPS, ViewMode::WHEEL, ViewMode::FIXED, ViewMode::TPS, ViewMode::FPS}},
        {"no hood mount",
         {.hood = false},
         false,
         {ViewMode::WHEEL, ViewMode::FIXED, ViewMode::TPS}},
        {"no wheel mount",
         {.wheel = false},
         false,
         {ViewMode::FPS, ViewMode::FIXED, ViewMode::TPS}},
        {"nothing to switch to",
         {.hood = false, .wheel = false, .fixedRig = false},
         false,
         {ViewMode::TPS, ViewMode::TPS}},
        {"every view on",
         {},
         true,
         {ViewMode::FPS, ViewMode::WHEEL, ViewMode::FIXED, ViewMode::CINEMATIC, ViewMode::TOP,
          ViewMode::ORBIT, ViewMode::TPS}},
    };
    for (const Row& row : rows) {
        Rebuild();
        LoadRig(row.mounts);
        // Set after LoadRig, because each row has a new camera component.
        camera->useCinematicCameraMode = row.everyView;
        camera->useTopCameraMode = row.everyView;
        camera->useOrbitCameraMode = row.everyView;
        std::vector<ViewMode> seen;
        for (size_t i = 0; i < row.expected.size(); ++i) {
            camera->ChangeCamera();
            // The view changes inside the call, so it is read before the step, which then lets the
            // new view run once.
            seen.push_back(camera->cameraMode);
            Step();
        }
        EXPECT_EQ(seen, row.expected) << row.what;
    }
}

TEST_F(CameraTest, EachViewSeatsTheRigOnItsMountAndTheKeyCyclesThem) {
    LoadRig();
    const VehicleSettings& keys = *settings;
    GameObject* hood = car().gameObject().FindChild(CarCamera::kHoodMount);
    GameObject* wheel = car().gameObject().FindChild(CarCamera::kWheelMount);
    auto* fixed = SceneManager::Find(CarCamera::kFixedRig)->GetComponent<FixedCamera>();
    // Holds the key for one step and leaves it up for one, so that the next call is a new press
    // rather than a key held down.
    auto press = [&] {
        Input::SetKey(keys.changeCameraKB, true);
        Step();
        Input::SetKey(keys.changeCameraKB, false);
        Step();
    };

    press();
    ASSERT_EQ(camera->cameraMode, ViewMode::FPS);
    EXPECT_EQ(rig().parent(), &hood->transform());
    // The camera child normally sits back from the rig by cameraZPos; in the hood view that offset
    // has to be gone, or it would look from behind the mount.
    EXPECT_LT(glm::distance(view().position(), hood->transform().position()), 1e-3f);
    EXPECT_FLOAT_EQ(camera->wantedFieldOfView, camera->hoodCameraFOV);

    press();
    ASSERT_EQ(camera->cameraMode, ViewMode::WHEEL);
    EXPECT_EQ(rig().parent(), &wheel->transform());

    press();
    ASSERT_EQ(camera->cameraMode, ViewMode::FIXED);
    EXPECT_EQ(rig().parent(), &fixed->transform());
    EXPECT_TRUE(fixed->canTrackNow);
    EXPECT_EQ(fixed->currentCar.Get(), &car().gameObject());

    press();
    ASSERT_EQ(camera->cameraMode, ViewMode::TPS);
    // In the third-person view the rig hangs on nothing and follows by itself. Left on a mount, it
    // would go on riding with that mount.
    EXPECT_EQ(rig().parent(), nullptr);
    // Leaving the view also stops the roadside rig from tracking the car.
    EXPECT_FALSE(fixed->canTrackNow);
    const glm::vec3 offset = rig().position() - car().transform().position();
    // TPSDistance is compared on the ground plane, so the rig's height is left out.
    EXPECT_NEAR(glm::length(glm::vec2(offset.x, offset.z)), camera->TPSDistance, 0.01f);
}

// The limit lies at 10 km/h. At 5 m/s backwards, which is 18 km/h, the rig stays behind the tail;
// at 1.4 m/s, about 5 km/h, it follows the direction of travel and ends up in front of the nose.
TEST_F(CameraTest, ReversingFasterThanTenKmhKeepsTheCameraBehindTheTail) {
    struct Row {
        const char* what;
        float speed;  // m/s along the car's forward
        bool behind;
    };
    const std::vector<Row> rows = {
        {"driving forward", 5.0f, true},
        {"reversing at 18 km/h", -5.0f, true},
        // Below the threshold the camera follows the way the car moves.
        {"creeping back at 5 km/h", -1.4f, false},
    };
    for (const Row& row : rows) {
        Rebuild();
        LoadRig();
        Settle();
        // Five seconds give the rig time to swing right round to the other end of the car.
        Drive(car().transform().forward() * row.speed, 5.0f);
        const float ahead = Ahead(rig().position());
        if (row.behind) {
            EXPECT_LT(ahead, -4.0f) << row.what;
            // The camera must be further back than the rig, or it would be on the wrong side and
            // look away from the car.
            EXPECT_LT(Ahead(view().position()), ahead) << row.what << ": looking at the car";
        } else {
            EXPECT_GT(ahead, 2.0f) << row.what;
        }
    }
}

// The roll follows from the sideways speed: 12 m/s at 30 degrees gives 12 × 0.5 = 6 m/s, and 15 ×
// 6 / 50 = 1.8 degrees, negative for a slide to the right. At 4 m/s it is 2 m/s and 0.6 degrees.
// The slow slide still banks the rig but does not swing the camera out.
TEST_F(CameraTest, ASlidingCarSwingsTheCameraOutAndBanksTheRig) {
    struct Row {
        const char* what;
        float slideDegrees;  // velocity off the car's nose, towards its right
        float speed;         // m/s
        bool swings;
        // The rig banks against the sideways speed: 15 degrees × sideways speed / 50 m/s.
        float roll;
    };
    const std::vector<Row> rows = {
        {"driving straight", 0.0f, 12.0f, false, 0.0f},
        {"a slide of 30 degrees", 30.0f, 12.0f, true, -1.8f},
        {"a slide to the other side", -30.0f, 12.0f, true, 1.8f},
        {"a slow slide", 30.0f, 4.0f, false, -0.6f},
    };
    for (const Row& row : rows) {
        Rebuild();
        LoadRig();
        Settle();
        const Transform& at = car().transform();
        const float slide = glm::radians(row.slideDegrees);
        // Turns the car's forward towards its right by the slide angle, keeping the length at
        // row.speed.
        const glm::vec3 velocity =
            (at.forward() * std::cos(slide) + at.right() * std::sin(slide)) * row.speed;
        const glm::quat heading = at.rotation();
        // Goes one step at a time so that the heading can be put back before each; in one long
        // Drive the tyres would turn the car into the slide and the angle would shrink.
        for (int i = 0; i < 150; ++i) {
            // Held on its heading, as a car in a steady drift.
            car().transform().SetRotation(heading);
            body().SetAngularVelocity(glm::vec3(0.0f));
            Drive(velocity, kStep);
        }
        const glm::vec3 local = view().localPosition();
        const float angle = std::abs(row.slideDegrees);
        // Euler angles may come back as 358.2 for -1.8; the remainder brings them into the range
        // from -180 to 180.
        EXPECT_NEAR(std::remainder(rig().eulerAngles().z, 360.0f), row.roll, 0.1f) << row.what;
        // The slide also moves the camera in by a fiftieth of its angle in metres, 0.6 m at 30
        // degrees. Unlike the sideways swing this holds for the slow slide too.
        EXPECT_NEAR(local.z, angle / 50.0f + CarCamera::cameraZPos, 0.05f) << row.what;
        if (row.swings) {
            // Out towards the side the car slides to, seen from the rig.
            EXPECT_GT(std::abs(local.x), 0.4f) << row.what;
            // The upward part of forward × velocity is positive when the car moves to the right of
            // the rig's view, so a positive product means that the camera moved to that same side.
            const float side = glm::dot(glm::cross(rig().forward(), velocity), glm::vec3(0, 1, 0));
            EXPECT_GT(local.x * side, 0.0f) << row.what;
        } else {
            EXPECT_LT(std::abs(local.x), 0.05f) << row.what;
        }
    }
}

TEST_F(CameraTest, TheThirdPersonFieldOfViewFollowsSpeedWithinTheDashboardRange) {
    struct Row {
        float kmh;
        float minimum, maximum;
    };
    const std::vector<Row> rows = {
        {0.0f, 45.0f, 52.0f},   {125.0f, 45.0f, 52.0f},
        {250.0f, 45.0f, 52.0f}, {320.0f, 45.0f, 52.0f},  // held at the top of the range
        {125.0f, 60.0f, 80.0f},                          // nitrous widens the range
    };
    for (const Row& row : rows) {
        Rebuild();
        LoadRig();
        camera->SetFovRange(row.minimum, row.maximum);
        Settle();
        Drive(car().transform().forward() * (row.kmh / 3.6f), 4.0f);
        // Speed counts up to 250 km/h. At 125 the share is 0.5, which gives 45 + 7 × 0.5 + 5 =
        // 53.5 degrees, or 60 + 20 × 0.5 + 5 = 75 with the wide range; at 320 it stays at 52 + 5 =
        // 57.
        const float t = std::min(row.kmh, 250.0f) / 250.0f;
        // At rest the shake timer is 0, which adds cos(0) × 5.
        const float expected = row.minimum + (row.maximum - row.minimum) * t + 5.0f;
        EXPECT_NEAR(camera->wantedFieldOfView, expected, 0.1f) << row.kmh << " km/h";
        // The camera's actual value is checked as well as the wanted one, with a little more room.
        EXPECT_NEAR(camera->cam->fieldOfView, expected, 0.2f) << row.kmh << " km/h";
    }
}

// The car faces +z from the origin, so the camera hangs at negative z. The pass without a wall
// shows that it would rest beyond -8.5, which is past the wall of the second pass; without that,
// staying in front of the wall would prove nothing.
TEST_F(CameraTest, AWallBetweenRigAndCameraPullsTheCameraInFrontOfIt) {
    for (const bool wall : {false, true}) {
        Rebuild();
        LoadRig({}, [wall](Scene& scene) {
            if (!wall) {
                return;
            }
            GameObject& object = scene.CreateObject("Wall");
            // With a thickness of 0.5 the wall reaches from z = -7.75 to -7.25, and -7.25 is the
            // face towards the car.
            object.transform().SetPosition(glm::vec3(0.0f, 2.0f, -7.5f));
            object.AddComponent<BoxCollider>().size = glm::vec3(10.0f, 4.0f, 0.5f);
        });
        Settle();
        const float z = view().position().z;
        if (wall) {
            EXPECT_GT(z, -7.25f) << "the camera went into the wall";
            // Pulled in, but still behind the rig: it must not be pushed through to the other
            // side.
            EXPECT_LT(z, rig().position().z);
        } else {
            EXPECT_LT(z, -8.5f) << "the open view keeps the full distance";
        }
    }
}

// Collisions are made by hand and passed straight to the camera, so a row can change one thing at
// a time: the body hit, the speed, the direction against the surface or the view.
TEST_F(CameraTest, OnlyHardHitsOnTheStaticWorldShakeTheCamera) {
    LoadRig();
    // Gives a row something with a Rigidbody to hit; a null body in a row stands for the static
    // world.
    GameObject& crate = GameObject::Create("Crate");
    Rigidbody& crateBody = crate.AddComponent<Rigidbody>();
    Settle();
    struct Row {
        const char* what;
        glm::vec3 relativeVelocity;
        // What counts is the speed into the surface: 20 m/s across this normal has no part along
        // it, so the scrape does not shake the camera. The landing has its full 12 m/s along the
        // normal, but that normal points up, as the ground's does.
        glm::vec3 normal;
        Rigidbody* other;
        ViewMode mode;
        bool shakes;
    };
    const glm::vec3 back(0.0f, 0.0f, -1.0f);
    const std::vector<Row> rows = {
        {"head-on into a wall", {0, 0, 12}, back, nullptr, ViewMode::TPS, true},
        {"the same hit on something with a body",
         {0, 0, 12},
         back,
         &crateBody,
         ViewMode::TPS,
         false},
        {"a wall touched at 4 m/s", {0, 0, 4}, back, nullptr, ViewMode::TPS, false},
        {"scraping along a wall", {20, 0, 0}, back, nullptr, ViewMode::TPS, false},
        {"landing hard on the ground", {0, -12, 0}, {0, 1, 0}, nullptr, ViewMode::TPS, false},
        {"a wall hit in the hood view", {0, 0, 12}, back, nullptr, ViewMode::FPS, false},
    };
    for (const Row& row : rows) {
        camera->ChangeCamera(row.mode);
        // An earlier row may have left the timer running, and the quiet rows expect exactly 0.
        camera->shakeTimer = 0.0f;
        // Read before the hit, as the expected drop is measured from the field of view at that
        // moment.
        const float fov = camera->cam->fieldOfView;
        const std::array<ContactPoint, 1> contact{ContactPoint{.normal = row.normal}};
        struct Collision hit;
        hit.rigidbody = row.other;
        hit.relativeVelocity = row.relativeVelocity;
        hit.contacts = contact;
        camera->Collision(hit);
        if (row.shakes) {
            // A hit at 12 m/s sets the timer to 12 / 5 = 2.4 and takes 12 degrees off the field of
            // view.
            EXPECT_NEAR(camera->shakeTimer, 12.0f / 5.0f, 1e-4f) << row.what;
            EXPECT_NEAR(camera->wantedFieldOfView, fov - 12.0f, 1e-3f) << row.what;
            EXPECT_LT(camera->shakeOffset.z, -1.0f) << row.what << ": thrown back";
        } else {
            // Compared exactly: a hit that does not count may not leave even a small shake behind.
            EXPECT_EQ(camera->shakeTimer, 0.0f) << row.what;
            EXPECT_EQ(camera->shakeOffset, glm::vec3(0.0f)) << row.what;
        }
    }

    // The rows looked at the values a hit sets; from here one real hit is stepped to see the pivot
    // move and then return to rest in place and in rotation.
    camera->ChangeCamera(ViewMode::TPS);
    const std::array<ContactPoint, 1> contact{ContactPoint{.normal = back}};
    struct Collision hit;
    hit.relativeVelocity = glm::vec3(0, 0, 12);
    hit.contacts = contact;
    camera->Collision(hit);
    Step();
    Transform& pivot = camera->pivot->transform();
    EXPECT_GT(glm::length(pivot.localPosition()), 0.05f) << "the pivot jolts";
    StepSeconds(2.0f);
    EXPECT_LT(glm::length(pivot.localPosition()), 0.01f) << "and settles back";
    EXPECT_LT(glm::angle(pivot.localRotation()), 0.01f);
}

TEST_F(CameraTest, ACarSwitchedOffLetsGoOfTheRigRidingItsHoodMount) {
    LoadRig();
    camera->ChangeCamera(ViewMode::FPS);
    ASSERT_NE(rig().parent(), nullptr);
    // The parent is checked with no step in between, so the rig has to be let go while the car is
    // being switched off.
    car().gameObject().SetActive(false);
    EXPECT_EQ(rig().parent(), nullptr) << "the rig would go down with the car";
}

// A swipe counts when all three conditions hold: a parking mission is on, a single finger is down,
// and that finger started off the interface. The first row meets them and each later row breaks
// one.
TEST_F(CameraTest, TheSwipeTurnsTheCameraOnlyInParkingAndNeverFromTheInterface) {
    struct Row {
        const char* what;
        bool parking;
        glm::vec2 start;
        bool secondFinger;
        bool turns;
    };
    // The box made below has its corner at the origin and measures 300 by 300, so (700, 400) lies
    // clear of it and (100, 100) inside.
    const glm::vec2 open(700.0f, 400.0f);
    const glm::vec2 button(100.0f, 100.0f);  // on the interface box
    const std::vector<Row> rows = {
        {"one finger on the open view while parking", true, open, false, true},
        {"the same swipe outside a parking mission", false, open, false, false},
        {"a finger that started on a button", true, button, false, false},
        {"two fingers", true, open, true, false},
    };
    for (const Row& row : rows) {
        Rebuild();
        LoadRig({}, [](Scene& scene) {
            // The event system, the canvas and the image together make the box part of the
            // interface, so that a finger on it can be told from one on the open view.
            scene.CreateObject("EventSystem").AddComponent<EventSystem>();
            GameObject& canvas = scene.CreateObject("Canvas");
            canvas.AddComponent<Canvas>();
            canvas.AddComponent<RectTransform>();
            GameObject& box = canvas.CreateChild("Button");
            auto& rect = box.AddComponent<RectTransform>();
            rect.SetAnchor({0.0f, 0.0f});
            rect.pivot = {0.0f, 0.0f};
            rect.sizeDelta = {300.0f, 300.0f};
            box.AddComponent<Image>();
        });
        // Set after LoadRig and taken back at the end of the row, because the flag is static and
        // would carry over into the next one.
        ParkingFlags::isInParking = row.parking;
        Input::TouchDown(1, row.start);
        if (row.secondFinger) {
            Input::TouchDown(2, glm::vec2(900.0f, 500.0f));
        }
        // The finger goes down in one step and moves in the next, so the camera has a starting
        // point to measure the 150 px from.
        Step();
        Input::TouchMove(1, row.start + glm::vec2(150.0f, 0.0f));
        Step();
        if (row.turns) {
            EXPECT_GT(camera->swipeYaw, 5.0f) << row.what;
        } else {
            EXPECT_EQ(camera->swipeYaw, 0.0f) << row.what;
        }
        Input::TouchUp(1, row.start);
        ParkingFlags::isInParking = false;
    }
}

TEST_F(CameraTest, ReleasingSlowMotionRestoresTheTimeScaleTheCameraWasCreatedWith) {
    // Set before the camera exists, because the camera keeps the scale it finds when created. One
    // half rather than 1 shows that the release restores that scale and not a fixed normal speed.
    Time::SetTimeScale(0.5f);
    LoadRig();
    const std::string key = settings->slowMotionKB;
    Input::SetKey(key, true);
    Step(3);
    EXPECT_FLOAT_EQ(Time::timeScale(), CarCamera::kSlowMotionScale);
    Input::SetKey(key, false);
    Step();
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
    // Further steps with the key up show that the restored scale stays put.
    Step(3);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f) << "nothing changes it while the key is up";
    // The time scale is global, so it is put back for the tests that follow.
    Time::SetTimeScale(1.0f);
}

TEST_F(CameraTest, TheTopViewFollowsAMovingCarWithoutOvershooting) {
    LoadRig();
    camera->useTopCameraMode = true;
    Settle();
    camera->ChangeCamera(ViewMode::TOP);
    const glm::vec3 velocity = car().transform().forward() * 12.0f;
    // Starts far below zero so that the first sample replaces it, even when the rig trails its
    // target.
    float worstLead = -1e9f;
    for (int i = 0; i < 150; ++i) {
        Drive(velocity, kStep);
        // Both points are measured from the same car, so the car's own place cancels out and the
        // difference is how far the rig is ahead of its target. A positive value would be an
        // overshoot. Sampled after each step, as a brief one would be gone by the end.
        worstLead = std::max(worstLead, Ahead(rig().position()) - Ahead(camera->topTarget));
    }
    EXPECT_LE(worstLead, 1e-3f) << "the rig passed its target";
    EXPECT_LT(glm::distance(rig().position(), camera->topTarget), 1.0f) << "it keeps up";
    EXPECT_TRUE(camera->cam->orthographic);
    EXPECT_GT(camera->cam->orthographicSize, camera->minimumOrtSize);
    EXPECT_LT(camera->cam->orthographicSize, camera->maximumOrtSize);
    // In this view the pivot is drawn back by topCameraDistance, while the rig itself stays on the
    // target.
    EXPECT_FLOAT_EQ(camera->pivot->transform().localPosition().z, -camera->topCameraDistance);
}

TEST_F(CameraTest, DraggingOrbitsTheRigAroundTheCarWithinThePitchLimits) {
    LoadRig();
    camera->useOrbitCameraMode = true;
    Settle();
    camera->ChangeCamera(ViewMode::ORBIT);
    PointerEventData drag;
    drag.delta = glm::vec2(450.0f, 0.0f);  // 450 px × 10 × 0.02 = 90 degrees
    camera->OnDrag(drag);
    Step();
    const glm::vec3 offset = rig().position() - car().transform().position();
    EXPECT_NEAR(glm::length(offset), camera->TPSDistance, 1e-3f);
    // At yaw 0 the rig is behind the car at negative z. Turning it by 90 degrees about the car
    // takes it to negative x, the car's left, at the full distance.
    EXPECT_NEAR(offset.x, -camera->TPSDistance, 1e-3f) << "a quarter turn puts it to the left";

    // A drag far too long for the range has to stop exactly at the upper limit; a negative y
    // raises the pitch.
    drag.delta = glm::vec2(0.0f, -5000.0f);
    camera->OnDrag(drag);
    Step();
    EXPECT_FLOAT_EQ(camera->orbitPitch, camera->maxOrbitY);
}

// Each row gives the roadside rig one reason to move: 200 m is too far, while at 20 m the wall
// halfway to the car hides it. Both must end with the rig ahead of the car and within maxDistance.
TEST_F(CameraTest, TheRoadsideRigMovesAheadWhenTheCarGetsAwayOrOutOfSight) {
    struct Row {
        const char* what;
        glm::vec3 rigAt;
        bool wall;
    };
    const std::vector<Row> rows = {
        {"too far away", {0.0f, 2.0f, 200.0f}, false},
        {"behind a wall", {0.0f, 2.0f, -20.0f}, true},
    };
    for (const Row& row : rows) {
        Rebuild();
        LoadRig({}, [row](Scene& scene) {
            if (row.wall) {
                GameObject& wall = scene.CreateObject("Wall");
                wall.transform().SetPosition(glm::vec3(0.0f, 2.0f, -10.0f));
                wall.AddComponent<BoxCollider>().size = glm::vec3(20.0f, 4.0f, 0.5f);
            }
        });
        Transform& fixed = SceneManager::Find(CarCamera::kFixedRig)->transform();
        // Moved before the view is chosen, so the rig starts from the bad place when tracking
        // begins.
        fixed.SetPosition(row.rigAt);
        Settle();
        camera->ChangeCamera(ViewMode::FIXED);
        Step(5);
        auto* rigCamera = fixed.gameObject().GetComponent<FixedCamera>();
        EXPECT_LE(glm::distance(fixed.position(), car().transform().position()),
                  rigCamera->maxDistance)
            << row.what;
        EXPECT_GT(Ahead(fixed.position()), 10.0f) << row.what;
        EXPECT_GE(camera->wantedFieldOfView, rigCamera->minimumFOV) << row.what;
        // Wherever the rig lands, the zoom has to stay between its own minimum and 70 degrees.
        EXPECT_LE(camera->wantedFieldOfView, 70.0f) << row.what;
    }
}

TEST_F(CameraTest, TheCinematicRigWatchesTheCarsFrontFromTenMetresAhead) {
    LoadRig();
    camera->useCinematicCameraMode = true;
    Settle();
    camera->ChangeCamera(ViewMode::CINEMATIC);
    // Time for the rig to reach its place ahead; the car is at rest, so that place does not move
    // meanwhile.
    StepSeconds(3.0f);
    auto* cinematic = SceneManager::Find(CarCamera::kCinematicRig)->GetComponent<CinematicCamera>();
    const Transform& at = cinematic->transform();
    EXPECT_NEAR(Ahead(at.position()), CinematicCamera::kLead, 0.05f);
    // Close to -1 means that the two look at each other; -0.99 leaves about 8 degrees.
    EXPECT_LT(glm::dot(at.forward(), car().transform().forward()), -0.99f);
    // The camera hangs on the cinematic rig's pivot, not on the rig's root.
    EXPECT_EQ(rig().parent(), &cinematic->pivot->transform());
    EXPECT_FLOAT_EQ(camera->wantedFieldOfView, cinematic->targetFOV);
}

TEST_F(VehicleTest, ACarsFramingIsMeasuredFromItsBodyWhateverWayItFaces) {
    // At 90 degrees a box aligned with the world would have the car's length and width swapped, so
    // equal results show that the facing does not enter the measurement.
    for (const float yaw : {0.0f, 90.0f}) {
        LoadCar(CarRig{.yawDegrees = yaw, .configure = [](CarController& c) {
                           // The renderer is added to the body before the config, which has to
                           // find something to measure.
                           c.gameObject().FindChild("Body")->AddComponent<MeshRenderer>();
                           c.gameObject().AddComponent<CarCameraConfig>();
                       }});
        const auto* config = car().gameObject().GetComponent<CarCameraConfig>();
        // The body is 4.2 m long: a half extent of 2.1 m.
        EXPECT_NEAR(config->distance, 2.1f * 1.2f, 1e-3f) << yaw;
        EXPECT_NEAR(config->height, 2.1f * 0.5f, 1e-3f) << yaw;
        EXPECT_NEAR(car().transform().eulerAngles().y, yaw, 1e-3f) << "the pose comes back";
    }
}

TEST_F(VehicleTest, FixShakeTurnsTheMountsInterpolationOffForOneStep) {
    LoadCar(CarRig{}, [](Scene& scene) {
        GameObject& mount = scene.CreateObject("HoodCamera");
        mount.transform().SetPosition(glm::vec3(0.0f, 5.0f, 20.0f));
        mount.AddComponent<Rigidbody>().interpolation = RigidbodyInterpolation::Interpolate;
        mount.AddComponent<HoodCamera>();
    });
    auto* body = SceneManager::Find("HoodCamera")->GetComponent<Rigidbody>();
    // The first entry is the value before any step, so the list has four entries for three steps
    // and shows None after the first step alone.
    std::vector<RigidbodyInterpolation> seen{body->interpolation};
    for (int i = 0; i < 3; ++i) {
        Step();
        seen.push_back(body->interpolation);
    }
    EXPECT_EQ(seen, (std::vector<RigidbodyInterpolation>{
                        RigidbodyInterpolation::Interpolate, RigidbodyInterpolation::None,
                        RigidbodyInterpolation::Interpolate, RigidbodyInterpolation::Interpolate}));
}

TEST_F(VehicleTest, CameraShakeJittersThenRestoresThePoseAndTheSceneIntensity) {
    LoadCar(CarRig{}, [](Scene& scene) {
        GameObject& object = scene.CreateObject("LaneCamera");
        object.transform().SetPosition(glm::vec3(1.0f, 2.0f, 3.0f));
        auto& shake = object.AddComponent<CameraShake>();
        shake.shakeIntensity = 0.05f;
        shake.shakeDecay = 0.01f;
    });
    GameObject& object = *SceneManager::Find("LaneCamera");
    auto& shake = *object.GetComponent<CameraShake>();
    // The second round starts from what the first one left: an intensity still worn down, or a
    // pose slightly off, would show up here.
    for (int round = 0; round < 2; ++round) {
        shake.Shake();
        Step();
        EXPECT_TRUE(shake.isShaking()) << round;
        EXPECT_GT(glm::distance(object.transform().position(), glm::vec3(1, 2, 3)), 0.0f);
        // The jitter stays within the intensity of 0.05, measured from the pose the object had
        // before the shake.
        EXPECT_LE(glm::distance(object.transform().position(), glm::vec3(1, 2, 3)), 0.05f);
        // A result above zero means that the shake ended by itself within a second.
        ASSERT_GT(StepUntil([&] { return !shake.isShaking(); }, 1.0f), 0.0f) << round;
        EXPECT_FLOAT_EQ(shake.shakeIntensity, 0.05f) << round;
        // Compared exactly, so the old position itself has to come back; a leftover of the jitter
        // would add up over repeated shakes.
        EXPECT_EQ(object.transform().position(), glm::vec3(1, 2, 3)) << round;
        EXPECT_LT(glm::angle(object.transform().rotation()), 1e-5f) << round;
    }
}

}  // namespace
}  // namespace lurno::test

/*
 * Checks collision damage at two levels: dents and repair on a lone panel mesh, then whole crashes
 * of a simulated car into a wall. In the crash tests a scene callback adds the obstacle and a
 * sound sink counts the crash sounds, then the car is settled and given a velocity towards the
 * obstacle. The outcome is read from the controller, its body damage and the static parking flags.
 * Sound and camera tests use the crash count as their measure of hard hits, so the sink must be
 * attached when the car is configured.
 */
#include <algorithm>

#include "engine/core/Random.h"
#include "engine/physics/Collision.h"
#include "game/car/BodyDamage.h"
#include "game/car/VehicleFixture.h"

namespace lurno::test {
namespace {

// A panel on its own, for the dent and repair rules without a car around it.
class PanelTest : public VehicleTest {
protected:
    // The base fixture must be set up before the scene is loaded. The filter's original mesh is
    // remembered before Prepare, because Prepare gives the filter another mesh to deform.
    void SetUp() override {
        VehicleTest::SetUp();
        LoadScene({}, [this](Scene& scene) {
            GameObject& panel = scene.CreateObject("Panel");
            panel.transform().SetPosition(glm::vec3(3.0f, 1.0f, 0.0f));
            filter = &panel.AddComponent<MeshFilter>();
            filter->SetSharedMesh(BoxMesh(glm::vec3(1.0f, 1.0f, 1.0f), 8));
        });
        shared = filter->sharedMesh();
        damage.Prepare({filter});
    }

    MeshFilter* filter = nullptr;
    MeshRef shared;
    BodyDamage damage;
};

TEST_F(PanelTest, ADentMovesOnlyVerticesWithinTheRadiusAndRebuildsTheMesh) {
    EXPECT_NE(filter->sharedMesh(), shared);  // the template's mesh stays untouched
    // Taken after Prepare, so this is the panel's own mesh. The vertices and normals below are
    // copied, since Dent changes the mesh in place.
    Mesh& mesh = *filter->sharedMesh();
    const std::vector<glm::vec3> rest = mesh.vertices;
    const std::vector<glm::vec3> restNormals = mesh.normals;
    const auto version = mesh.version();
    // Dent takes world positions. With the panel at (3, 1, 0) this point is the corner (0.5, 0.5,
    // 0.5) in the mesh's own space.
    const glm::vec3 corner = glm::vec3(3.5f, 1.5f, 0.5f);
    damage.Dent(corner, glm::vec3(0.2f, 0.0f, 0.0f), 1.0f, DentParams{0.4f, 0.5f, 0.0f});

    int moved = 0;
    for (size_t i = 0; i < rest.size(); ++i) {
        // Rest positions are local, so the panel's position is added before measuring. A vertex
        // 0.1 from the corner must move 0.2 * 0.3 / 0.4 = 0.15.
        const float distance = glm::distance(rest[i] + glm::vec3(3.0f, 1.0f, 0.0f), corner);
        const float shift = glm::distance(mesh.vertices[i], rest[i]);
        if (distance >= 0.4f) {
            EXPECT_FLOAT_EQ(shift, 0.0f) << i;
        } else {
            // Full offset at the point, fading linearly to nothing at the radius.
            EXPECT_NEAR(shift, 0.2f * (0.4f - distance) / 0.4f, 1e-5f) << i;
            moved += shift > 0.0f ? 1 : 0;
        }
    }
    EXPECT_GT(moved, 0);
    EXPECT_GT(mesh.version(), version);
    EXPECT_NE(mesh.normals, restNormals);
    // The corner vertex itself moves the full 0.2, from 0.5 to 0.7; bounds left over from before
    // the dent would still end at 0.5.
    EXPECT_GT(mesh.bounds().max().x, 0.5f + 0.1f);  // the bounds follow the pushed-out corner
}

TEST_F(PanelTest, NoVertexEverEndsFartherThanTheMaximumFromRest) {
    // A fixed seed repeats the same impacts on each run, so a failing impact number can be
    // reproduced.
    Random::Seed(7);
    const DentParams params{0.6f, 0.05f, 1.0f};
    for (int i = 0; i < 200; ++i) {
        const glm::vec3 point(3.0f + Random::Range(-0.6f, 0.6f), 1.0f + Random::Range(-0.6f, 0.6f),
                              Random::Range(-0.6f, 0.6f));
        const glm::vec3 push(Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f),
                             Random::Range(-1.0f, 1.0f));
        damage.Dent(point, push, 1.0f, params);
        // Checked after every impact, since the pushes pile up on the same vertices and a single
        // one can be far longer than the 0.05 limit.
        ASSERT_LE(damage.LargestDeviation(), params.maximumDamage + 1e-5f) << "impact " << i;
    }
    // Shows that the limit was really reached; weak dents would pass the check above without
    // testing it.
    EXPECT_GT(damage.LargestDeviation(), params.maximumDamage * 0.99f);
}

TEST_F(PanelTest, RepairClosesTheGapByTheFractionAndEndsWithinTolerance) {
    damage.Dent(glm::vec3(3.5f, 1.0f, 0.0f), glm::vec3(-0.3f, 0.0f, 0.0f), 1.0f,
                DentParams{0.5f, 0.5f, 0.0f});
    float gap = damage.LargestDeviation();
    ASSERT_GT(gap, 0.1f);
    const float fraction = 2.0f * kStep;
    int frames = 0;
    // Repair returns true once the panel is within tolerance, so the body runs just for unfinished
    // calls. With a step of 0.02 s the fraction is 0.04, and a gap of 0.3 shrinks to 0.288 in one
    // call. The frame limit stops a repair that would never end.
    while (!damage.Repair(fraction, CarController::kRepairTolerance)) {
        const float now = damage.LargestDeviation();
        EXPECT_NEAR(now, gap * (1.0f - fraction), 1e-4f);
        gap = now;
        ASSERT_LT(++frames, 1000) << "repair does not converge";
    }
    EXPECT_LT(damage.LargestDeviation(), CarController::kRepairTolerance);
}

// Counts crash sounds and ignores the other one-shots. It expects a clip with each crash, so the
// settings need crash clips, which Wall supplies.
class CrashSounds : public CarSoundSink {
public:
    void PlayOneShot(CarOneShot sound, const ClipRef& clip, float volume) override {
        if (sound == CarOneShot::Crash) {
            ++crashes;
            EXPECT_NE(clip, nullptr);
            EXPECT_FLOAT_EQ(volume, 1.0f);
        }
    }
    int crashes = 0;
};

// A wall across the car's path, 8 m ahead, optionally tagged; and a crash clip and a sparkle
// template in the settings.
std::function<void(Scene&)> Wall(const std::shared_ptr<VehicleSettings>& settings,
                                 std::string tag = "Untagged") {
    // The settings pointer is captured by value, which keeps the settings alive until the scene is
    // built; the changes still reach the shared object.
    return [settings, tag](Scene& scene) {
        settings->crashClips = {std::make_shared<AudioClip>()};
        GameObject& sparkle = scene.CreateObject("Sparkle");
        sparkle.AddComponent<VehicleParticles>();
        sparkle.SetActive(false);
        settings->contactParticles = sparkle;
        GameObject& wall = scene.CreateObject("Wall");
        wall.SetTag(tag);
        wall.transform().SetPosition(glm::vec3(0.0f, 1.0f, 8.0f));
        wall.AddComponent<BoxCollider>().size = glm::vec3(6.0f, 2.0f, 0.5f);
    };
}

TEST_F(VehicleTest, AHardCrashDentsTheBodyWithinItsLimitAndRepairFixesIt) {
    auto sounds = std::make_shared<CrashSounds>();
    LoadCar(CarRig{.configure = [sounds](CarController& c) { c.soundSink = sounds; }},
            Wall(settings));
    Settle();
    CarController& c = car();
    // The flag must start out true, because the wait below takes its change to false as the sign
    // of a dent.
    ASSERT_TRUE(c.repaired);
    ASSERT_EQ(c.sparklePool().size(), 5u);
    body().SetVelocity(c.transform().forward() * 15.0f);
    ASSERT_GT(StepUntil([&] { return !c.repaired; }, 2.0f), 0.0f) << "no dent";
    EXPECT_TRUE(c.isTouchingObject);
    EXPECT_GT(c.bodyDamage().LargestDeviation(), 0.01f);
    EXPECT_LE(c.bodyDamage().LargestDeviation(), c.maximumDamage + 1e-5f);
    EXPECT_GT(c.localDamageVector().z, 0.0f);  // the impact came from ahead
    EXPECT_FALSE(ParkingFlags::isCrashed);     // an untagged wall is no parking crash

    // The car is stopped first, so that no further impact adds dents while the repair runs.
    body().SetVelocity(glm::vec3(0.0f));
    c.repairNow = true;
    ASSERT_GT(StepUntil([&] { return c.repaired; }, 10.0f), 0.0f) << "repair never ended";
    // The request clears itself when the repair is done.
    EXPECT_FALSE(c.repairNow);
    EXPECT_LT(c.bodyDamage().LargestDeviation(), CarController::kRepairTolerance);
}

TEST_F(VehicleTest, ASlowTouchOfAParkingObjectRaisesTheCrashFlagButLeavesNoDent) {
    auto sounds = std::make_shared<CrashSounds>();
    LoadCar(CarRig{.configure = [sounds](CarController& c) { c.soundSink = sounds; }},
            Wall(settings, "ParkDetect"));
    Settle();
    CarController& c = car();
    body().SetVelocity(c.transform().forward() * 3.0f);
    ASSERT_GT(StepUntil([] { return ParkingFlags::isCrashed; }, 5.0f), 0.0f);
    // The flag goes up at first contact; the extra half second gives a dent or a crash sound time
    // to appear before both are ruled out.
    StepSeconds(0.5f);
    EXPECT_TRUE(c.repaired);
    EXPECT_FLOAT_EQ(c.bodyDamage().LargestDeviation(), 0.0f);
    EXPECT_EQ(sounds->crashes, 0);
    for (const auto& sparkle : c.sparklePool()) {
        EXPECT_FALSE(sparkle->isPlaying());
    }
}

TEST_F(VehicleTest, DrivingIntoTheFinishVolumeRaisesTheFinishFlag) {
    LoadCar(CarRig{}, [](Scene& scene) {
        GameObject& finish = scene.CreateObject("Finish");
        finish.transform().SetPosition(glm::vec3(0.0f, 1.0f, 6.0f));
        auto& box = finish.AddComponent<BoxCollider>();
        box.size = glm::vec3(4.0f, 2.0f, 2.0f);
        // A trigger reports the overlap without blocking the car, which drives on into the volume.
        box.isTrigger = true;
    });
    Settle();
    // The flag is static, so this also rules out a value left by an earlier test.
    EXPECT_FALSE(ParkingFlags::isFinished);
    body().SetVelocity(car().transform().forward() * 6.0f);
    EXPECT_GT(StepUntil([] { return ParkingFlags::isFinished; }, 3.0f), 0.0f);
}

class ShakeRecorder : public CollisionShakeReceiver {
    LURNO_COMPONENT(ShakeRecorder)
public:
    Transform* PlayerCar() const override {
        // An empty handle gives null, which stands for a camera that follows no car.
        return followed.Get() ? &followed->transform() : nullptr;
    }
    // Inside this class the method name hides the type of the same name, so the parameter needs
    // the struct keyword.
    void Collision(const struct Collision& collision) override {
        ++shakes;
        EXPECT_GE(glm::length(collision.relativeVelocity), CarController::kMinImpactSpeed);
    }
    Handle<GameObject> followed;
    int shakes = 0;
};

// The camera is looked up on the first hard hit and shaken by every later one, only for the
// car it follows. Every hard hit also plays a crash sound, which counts the hits.
TEST_F(VehicleTest, HardHitsOfTheFollowedCarShakeTheCameraAfterTheFirst) {
    ShakeRecorder* camera = nullptr;
    auto sounds = std::make_shared<CrashSounds>();
    LoadCar(CarRig{.configure = [sounds](CarController& c) { c.soundSink = sounds; }},
            [&](Scene& scene) {
                Wall(settings)(scene);
                camera = &scene.CreateObject("VexoCamera").AddComponent<ShakeRecorder>();
            });
    // The car does not exist until LoadCar has returned, so the handle is filled here and not in
    // the scene callback.
    camera->followed = car().gameObject();
    Settle();
    // Each run starts again from the origin with the wall 8 m ahead. The step between moving the
    // car and giving it speed lets the physics see it away from the wall; at 15 m/s the 1.5 s then
    // suffice to reach it.
    auto hit = [&](float speed) {
        body().SetVelocity(glm::vec3(0.0f));
        car().transform().SetPosition(glm::vec3(0.0f, kWheelRadius, 0.0f));
        Step();
        body().SetVelocity(car().transform().forward() * speed);
        StepSeconds(1.5f);
    };
    hit(15.0f);
    ASSERT_GE(sounds->crashes, 1);
    // One run may produce several hard hits, so the shakes are tied to the crash count: three
    // crashes mean two shakes, as the first one only finds the camera.
    EXPECT_EQ(camera->shakes, sounds->crashes - 1);
    hit(15.0f);
    EXPECT_GE(camera->shakes, 1);
    EXPECT_EQ(camera->shakes, sounds->crashes - 1);
    const int crashes = sounds->crashes;
    const int shakes = camera->shakes;
    // Once the camera follows nothing, crashes must go on being heard while the shake count stands
    // still.
    camera->followed.Reset();
    hit(15.0f);
    EXPECT_GT(sounds->crashes, crashes);
    EXPECT_EQ(camera->shakes, shakes);
}

}  // namespace
}  // namespace lurno::test

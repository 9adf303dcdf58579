// Cost of one frame of the "City" map as it is played: the map built through the SceneManager,
// the player seated in the garage's chosen car, and eight more catalogue cars from the spawner's
// own templates, all nine lapping circles in the car park beside the spawn street. The car park
// is the only open asphalt near the spawn wide enough for circles at speed.
//
// The eight are computer-driven (AIController). The player's car stays the player's (the
// dashboard follows it), but its touch panel is switched off so that the screen does not write
// its pedals. The bench writes every car's gasInput and steerInput before every frame, steering
// each round its own circle and holding its speed.
//
// Each phase is timed on the main thread's CPU clock by two probes: one system added before the
// physics world and one after every other, so that the runtime's own calls bracket
//   update   Start, Update, sequences and LateUpdate (the frame minus its fixed steps)
//   physics  the fixed steps: the physics library and the wheel colliders, FixedUpdate, and
//            the contact events
// Rendering is timed around the renderer's frame: the null renderer's frame build, and the GL
// renderer's frame and swap when a display exists (run under
// tests/engine/platform/run-in-xvfb.sh on a machine without one). The load counts building
// the map, its navigation mesh (also given on its own) and its first frame. Every figure is set
// against the 16.6 ms budget of 60 Hz; one summary line per case is printed as well.
//
// Each renderer runs at the top quality level and at the level the game itself picks on this
// machine (the graphics tier its device reports, as the default scene applies it), and the
// summary line gives the triangles of the camera pass and of the shadow pass.
//
// The measurement is only kept when it was of a real drive: a car below 20 km/h, one that has
// not turned through half a lap, or one that left its circle makes the case fail.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

#include "content/GameScenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/MeshFilter.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SdlDeviceServices.h"
#include "engine/render/LodGroup.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/services/QualitySettings.h"
#include "engine/store/DataFolder.h"
#include "engine/store/PrefsStore.h"
#include "game/avatar/AICharacterControl.h"
#include "game/car/CarController.h"
#include "game/controls/DrivingControls.h"
#include "game/flow/CarSpawn.h"
#include "game/profile/ProfileKeys.h"

namespace lurno {
namespace {

using Clock = std::chrono::steady_clock;

constexpr double kFrameBudgetMs = 1000.0 / 60.0;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kNullWidth = 1280;
constexpr int kNullHeight = 720;
constexpr int kOtherCars = 8;
// Long enough for every car to be up to speed and settled on its circle.
constexpr int kWarmUpFrames = 360;
constexpr int kMeasuredFrames = 600;  // 10 s of play

// The car park's open asphalt (the block east of the spawn street's south end, inside its
// pavement), m, and its surface height.
constexpr float kParkWest = 11.5f;
constexpr float kParkSouth = -588.5f;
constexpr float kParkSize = 127.0f;
constexpr float kParkSurface = 0.16f;
// Nine cells of 42 m; circles of 15 m leave 6 m to the cell's edge.
constexpr int kCells = 3;
constexpr float kCircleRadius = 15.0f;
constexpr float kCruiseKmh = 35.0f;
constexpr float kMinSpeedKmh = 20.0f;
constexpr float kMinTurnDegrees = 180.0f;
// How far a car may stray from its circle's line before the drive no longer counts.
constexpr float kMaxStray = 6.0f;
// The point steered at lies this far ahead round the circle.
constexpr float kLookAheadRadians = 0.5f;

double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

double ElapsedMs(Clock::time_point since) {
    return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

// Heading about +y, radians, 0 along +z: the sense in which a positive steer turns the car.
float Heading(const glm::vec3& direction) {
    return std::atan2(direction.x, direction.z);
}

float WrapAngle(float radians) {
    return std::remainder(radians, 2.0f * glm::pi<float>());
}

// CPU milliseconds of each phase, summed over the frames measured.
struct PhaseTimes {
    double update = 0.0;
    double physics = 0.0;
    double physicsWorld = 0.0;  // the physics library and the wheel colliders
    double fixedUpdate = 0.0;
    double contactEvents = 0.0;
    double endOfFrameSystems = 0.0;  // sound, when a device is open
    double render = 0.0;
    double renderWall = 0.0;
    double whole = 0.0;
    long fixedSteps = 0;
};

// The two probes share one record: `first` is added before every other system, `last` after.
class PhaseClock {
public:
    class Probe : public RuntimeSystem {
    public:
        Probe(PhaseClock& clock, bool first) : clock_(clock), first_(first) {}
        void BeginFrame() override {
            if (!first_) {
                clock_.frameStart_ = ThreadCpuMs();
                clock_.fixedInFrame_ = 0.0;
            }
        }
        void FixedStep(float /*seconds*/) override {
            const double now = ThreadCpuMs();
            if (first_) {
                clock_.fixedStart_ = now;
            } else {
                clock_.worldEnd_ = now;
                clock_.times_.physicsWorld += now - clock_.fixedStart_;
            }
        }
        void AfterFixedStep() override {
            const double now = ThreadCpuMs();
            if (first_) {
                clock_.eventsStart_ = now;
                clock_.times_.fixedUpdate += now - clock_.worldEnd_;
            } else {
                clock_.times_.contactEvents += now - clock_.eventsStart_;
                clock_.times_.physics += now - clock_.fixedStart_;
                clock_.fixedInFrame_ += now - clock_.fixedStart_;
                ++clock_.times_.fixedSteps;
            }
        }
        void EndFrame() override {
            const double now = ThreadCpuMs();
            if (first_) {
                clock_.endFrameStart_ = now;
                clock_.times_.update += now - clock_.frameStart_ - clock_.fixedInFrame_;
            } else {
                clock_.times_.endOfFrameSystems += now - clock_.endFrameStart_;
            }
        }

    private:
        PhaseClock& clock_;
        bool first_;
    };

    Probe first{*this, true};
    Probe last{*this, false};

    void Reset() { times_ = {}; }
    PhaseTimes& times() { return times_; }

private:
    PhaseTimes times_;
    double frameStart_ = 0.0;
    double fixedStart_ = 0.0;
    double worldEnd_ = 0.0;
    double eventsStart_ = 0.0;
    double endFrameStart_ = 0.0;
    double fixedInFrame_ = 0.0;
};

// A temporary data folder with a profile in it, so that nothing reaches the user's own.
class TempProfile {
public:
    TempProfile() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "lurno-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            return;
        }
        folder_ = pattern;
        DataFolder::SetOverride(folder_ / "data");
        open_ = PrefsStore::Open(folder_ / "profile.db");
    }
    ~TempProfile() {
        PrefsStore::Close();
        DataFolder::SetOverride({});
        if (!folder_.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(folder_, ignored);
        }
    }
    TempProfile(const TempProfile&) = delete;
    TempProfile& operator=(const TempProfile&) = delete;

    bool open() const { return open_; }

private:
    std::filesystem::path folder_;
    bool open_ = false;
};

// One computer-driven car and the circle it laps, with what its drive has shown so far.
struct CircleDriver {
    Handle<GameObject> car;
    CarController* controller = nullptr;
    glm::vec3 centre{0.0f};
    float sense = 1.0f;  // +1 laps with the heading rising, -1 against it
    float lastHeading = 0.0f;
    float turned = 0.0f;  // radians, along the sense
    float stray = 0.0f;   // m, the farthest off the circle's line

    // Steers at a point a little ahead round the circle and holds the cruising speed.
    void Drive() {
        const glm::vec3 position = car->transform().position();
        const glm::vec3 out = position - centre;
        const float around = Heading(out) + sense * kLookAheadRadians;
        const glm::vec3 target =
            centre + kCircleRadius * glm::vec3(std::sin(around), 0.0f, std::cos(around));
        const float error =
            WrapAngle(Heading(target - position) - Heading(car->transform().forward()));
        controller->steerInput = std::clamp(2.0f * error, -1.0f, 1.0f);
        controller->gasInput = std::clamp((kCruiseKmh - controller->speed) * 0.1f, 0.0f, 1.0f);
        controller->brakeInput = 0.0f;
        controller->handbrakeInput = 0.0f;  // a parked car waits for its driver on the handbrake
    }

    void StartWatching() {
        lastHeading = Heading(car->transform().forward());
        turned = 0.0f;
        stray = 0.0f;
    }

    void Watch() {
        const float heading = Heading(car->transform().forward());
        turned += sense * WrapAngle(heading - lastHeading);
        lastHeading = heading;
        glm::vec3 out = car->transform().position() - centre;
        out.y = 0.0f;
        stray = std::max(stray, std::abs(glm::length(out) - kCircleRadius));
    }
};

// The played map: runtime, input and physics as the game makes them, the probes round them,
// the window when asked for, and "City" loaded with its player and the eight circling cars.
class CityFrame {
public:
    explicit CityFrame(bool window) {
        Log::SetQuiet(true);
        runtime_ = std::make_unique<Runtime>();
        runtime_->AddSystem(clock_.first);
        input_ = std::make_unique<InputSystem>(*runtime_);
        physics_ = std::make_unique<PhysicsWorld>(*runtime_);
        if (window) {
            WindowSettings settings;
            settings.vsync = false;
            platform_ = Platform::Open(*runtime_, settings);
            if (platform_) {
                // Drawn by the bench, so that the frame and the swap have a clock of their own.
                runtime_->RemoveSystem(*platform_);
            }
        }
        runtime_->AddSystem(clock_.last);
        GameScenes::Register();
    }
    ~CityFrame() {
        SceneManager::Shutdown();
        platform_.reset();
        physics_.reset();
        input_.reset();
        runtime_.reset();
    }
    CityFrame(const CityFrame&) = delete;
    CityFrame& operator=(const CityFrame&) = delete;

    bool hasWindow() const { return platform_ != nullptr; }

    // Loads "City" and runs its first frame; false with `error` set when the scene or its cars
    // are not what the bench needs.
    bool Load(std::string& error) {
        PrefsStore::SetInt("UsingGarage", 1);
        PrefsStore::SetInt("Garage1SelectedCar", 0);
        const Clock::time_point start = Clock::now();
        if (!SceneManager::LoadScene("City")) {
            error = "\"City\" is not registered";
            return false;
        }
        Frame();  // built at the end of this frame
        Frame();  // its first frame: the spawner places and seats the player
        loadMs_ = ElapsedMs(start);
        if (const NavMeshSurface* navigation =
                NavMeshSurface::ForScene(SceneManager::ActiveScene());
            navigation != nullptr && navigation->navMesh() != nullptr) {
            navigationMs_ = 1000.0 * navigation->buildSeconds();
            navigationTiles_ = navigation->navMesh()->tileCount();
        } else {
            error = "\"City\" has no navigation mesh";
            return false;
        }

        GameObject* spawnObject = SceneManager::Find("CarSpawn");
        CarSpawn* spawn = spawnObject ? spawnObject->GetComponent<CarSpawn>() : nullptr;
        if (spawn == nullptr || spawn->spawnedCar() == nullptr) {
            error = "no player's car was spawned";
            return false;
        }
        if (spawn->Cars.size() < kOtherCars + 1) {
            error = "the spawner has fewer than nine car templates";
            return false;
        }
        for (int i = 0; i < kOtherCars; ++i) {
            if (!spawn->Cars[i + 1]) {
                error = "an empty car template slot";
                return false;
            }
            PlaceCircler(*spawn->Cars[i + 1], i);
        }
        CirclePlayer(*spawn->spawnedCar(), kOtherCars);
        return true;
    }

    void WarmUp() {
        for (int i = 0; i < kWarmUpFrames; ++i) {
            Frame();
        }
        for (CircleDriver& driver : drivers_) {
            driver.StartWatching();
        }
        clock_.Reset();
    }

    // One frame of play: the inputs, the runtime's frame, then the picture.
    void Frame() {
        for (CircleDriver& driver : drivers_) {
            driver.Drive();
        }
        const double start = ThreadCpuMs();
        if (platform_) {
            platform_->PollEvents();
        }
        runtime_->Step(kFrame);
        const double renderStart = ThreadCpuMs();
        const Clock::time_point renderWallStart = Clock::now();
        if (platform_) {
            const glm::ivec2 size = platform_->window().DrawableSize();
            platform_->renderer().RenderFrame(size.x, size.y);
            platform_->window().Swap();
        } else {
            Renderer::Current().RenderFrame(kNullWidth, kNullHeight);
        }
        const double end = ThreadCpuMs();
        PhaseTimes& times = clock_.times();
        times.render += end - renderStart;
        times.renderWall += ElapsedMs(renderWallStart);
        times.whole += end - start;
        for (CircleDriver& driver : drivers_) {
            driver.Watch();
        }
    }

    // Empty when every car drove for real; else what went wrong, naming the car.
    std::string CheckDrive() const {
        char line[160];
        for (const CircleDriver& driver : drivers_) {
            const char* name = driver.car ? driver.car->name().c_str() : "a removed car";
            if (!driver.car || driver.controller->speed < kMinSpeedKmh) {
                std::snprintf(line, sizeof line, "%s is below %.0f km/h (%.1f)", name, kMinSpeedKmh,
                              driver.car ? driver.controller->speed : 0.0f);
                return line;
            }
            if (glm::degrees(driver.turned) < kMinTurnDegrees) {
                std::snprintf(line, sizeof line, "%s turned only %.0f degrees", name,
                              glm::degrees(driver.turned));
                return line;
            }
            if (driver.stray > kMaxStray) {
                std::snprintf(line, sizeof line, "%s strayed %.1f m from its circle", name,
                              driver.stray);
                return line;
            }
        }
        return {};
    }

    float SlowestKmh() const {
        float slowest = 1e9f;
        for (const CircleDriver& driver : drivers_) {
            slowest = std::min(slowest, driver.controller->speed);
        }
        return slowest;
    }
    // Per level of detail: the cars' mean triangles, and how many cars showed it last frame.
    struct Levels {
        double triangles[3] = {0, 0, 0};
        int shown[3] = {0, 0, 0};
    };
    Levels CarLevels() const {
        Levels levels;
        int cars = 0;
        for (const CircleDriver& driver : drivers_) {
            const GameObject* car = driver.car.Get();
            const LodGroup* group = car != nullptr ? car->GetComponent<LodGroup>() : nullptr;
            if (group == nullptr || group->levels.size() != 3) {
                continue;
            }
            ++cars;
            ++levels.shown[group->currentLevel()];
            for (size_t i = 0; i < 3; ++i) {
                for (const Handle<MeshRenderer>& renderer : group->levels[i].renderers) {
                    const auto* filter = renderer->gameObject().GetComponent<MeshFilter>();
                    levels.triangles[i] +=
                        static_cast<double>(filter->sharedMesh()->triangles.size() / 3);
                }
            }
        }
        for (double& triangles : levels.triangles) {
            triangles /= std::max(cars, 1);
        }
        return levels;
    }
    float LeastTurnDegrees() const {
        float least = 1e9f;
        for (const CircleDriver& driver : drivers_) {
            least = std::min(least, glm::degrees(driver.turned));
        }
        return least;
    }

    const PhaseTimes& times() { return clock_.times(); }
    double loadMs() const { return loadMs_; }
    // Of the load, building the navigation mesh (on worker threads).
    double navigationMs() const { return navigationMs_; }
    int navigationTiles() const { return navigationTiles_; }
    const FrameData& lastFrame() const { return Renderer::Current().lastFrame(); }
    const Runtime& runtime() const { return *runtime_; }
    const PhysicsWorld& physics() const { return *physics_; }

private:
    // A computer-driven car on its circle.
    void PlaceCircler(const GameObject& original, int index) {
        GameObject& car = GameObject::Instantiate(original);
        CircleDriver driver = OnCircle(car, index);
        // Set before the car wakes: a computer-driven car starts its own engine.
        driver.controller->AIController = true;
        car.SetActive(true);
        drivers_.push_back(driver);
    }

    // The player's car, moved from the spawn to its circle; the screen no longer drives it.
    void CirclePlayer(GameObject& car, int index) {
        // The avatar takes the seat at once, as a game mode seats him; the engine starts.
        if (GameObject* avatar = SceneManager::Find(AICharacterControl::kName)) {
            if (auto* control = avatar->GetComponent<AICharacterControl>()) {
                control->StopTheSystem();
            }
        }
        if (auto* controller = car.GetComponent<CarController>()) {
            controller->StartEngine();
        }
        if (GameObject* panel = SceneManager::Find("MobileButtons")) {
            if (auto* buttons = panel->GetComponent<DrivingControls>()) {
                buttons->SetEnabled(false);
            }
        }
        CircleDriver driver = OnCircle(car, index);
        // The body already lives in the world: it is teleported there, at rest.
        if (auto* body = car.GetComponent<Rigidbody>()) {
            body->MovePosition(car.transform().position());
            body->MoveRotation(car.transform().rotation());
            body->SetVelocity(glm::vec3(0.0f));
            body->SetAngularVelocity(glm::vec3(0.0f));
        }
        drivers_.push_back(driver);
    }

    // Puts the car on circle `index`, heading along it; alternate circles lap the other way.
    static CircleDriver OnCircle(GameObject& car, int index) {
        const float cell = kParkSize / kCells;
        CircleDriver driver;
        driver.centre = {kParkWest + cell * (0.5f + static_cast<float>(index % kCells)),
                         kParkSurface,
                         kParkSouth + cell * (0.5f + static_cast<float>(index / kCells))};
        driver.sense = index % 2 == 0 ? 1.0f : -1.0f;
        const float around = static_cast<float>(index);
        const glm::vec3 out{std::sin(around), 0.0f, std::cos(around)};
        const glm::vec3 along = driver.sense * glm::vec3(out.z, 0.0f, -out.x);
        car.transform().SetPosition(driver.centre + kCircleRadius * out +
                                    glm::vec3(0.0f, 0.05f, 0.0f));
        car.transform().SetEulerAngles({0.0f, glm::degrees(Heading(along)), 0.0f});
        driver.controller = car.GetComponent<CarController>();
        driver.car = car;
        return driver;
    }

    PhaseClock clock_;
    std::unique_ptr<Runtime> runtime_;
    std::unique_ptr<InputSystem> input_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<Platform> platform_;
    std::vector<CircleDriver> drivers_;
    double loadMs_ = 0.0;
    double navigationMs_ = 0.0;
    int navigationTiles_ = 0;
};

void Report(benchmark::State& state, const char* label, CityFrame& city) {
    const PhaseTimes& t = city.times();
    const double frames = static_cast<double>(kMeasuredFrames);
    const double update = t.update / frames;
    const double physics = t.physics / frames;
    const double render = t.render / frames;
    const double whole = t.whole / frames;
    state.counters["update_ms"] = update;
    state.counters["physics_ms"] = physics;
    state.counters["physics_world_ms"] = t.physicsWorld / frames;
    state.counters["fixed_update_ms"] = t.fixedUpdate / frames;
    state.counters["contact_events_ms"] = t.contactEvents / frames;
    state.counters["fixed_steps_per_frame"] = static_cast<double>(t.fixedSteps) / frames;
    state.counters["render_ms"] = render;
    state.counters["sound_ms"] = t.endOfFrameSystems / frames;
    state.counters["render_wall_ms"] = t.renderWall / frames;
    state.counters["frame_ms"] = whole;
    state.counters["share_of_budget"] = whole / kFrameBudgetMs;
    state.counters["load_ms"] = city.loadMs();
    state.counters["navmesh_build_ms"] = city.navigationMs();
    state.counters["navmesh_tiles"] = city.navigationTiles();
    const FrameData& frame = city.lastFrame();
    double draws = 0.0;
    for (size_t i = 0; i < frame.passCount; ++i) {
        draws +=
            static_cast<double>(frame.passes[i].opaque.size() + frame.passes[i].transparent.size());
    }
    double shadowTriangles = 0.0;
    for (const MeshDraw& caster : frame.shadowCasters) {
        shadowTriangles += caster.indexCount / 3;
    }
    double cameraTriangles = 0.0;
    for (size_t i = 0; i < frame.passCount; ++i) {
        for (const auto* draws : {&frame.passes[i].opaque, &frame.passes[i].transparent}) {
            for (const MeshDraw& draw : *draws) {
                cameraTriangles += draw.indexCount / 3;
            }
        }
    }
    state.counters["camera_passes"] = static_cast<double>(frame.passCount);
    state.counters["draws"] = draws;
    state.counters["triangles"] = static_cast<double>(frame.triangleCount());
    state.counters["shadow_casters"] = static_cast<double>(frame.shadowCasters.size());
    state.counters["shadow_triangles"] = shadowTriangles;
    state.counters["camera_triangles"] = cameraTriangles;
    state.counters["quality"] = QualitySettings::level();
    const CityFrame::Levels levels = city.CarLevels();
    const char* const names[3] = {"near", "middle", "far"};
    for (size_t i = 0; i < 3; ++i) {
        state.counters[std::string("car_triangles_") + names[i]] = levels.triangles[i];
        state.counters[std::string("cars_") + names[i]] = levels.shown[i];
    }
    state.counters["slowest_kmh"] = city.SlowestKmh();
    state.counters["live_components"] = static_cast<double>(city.runtime().LiveComponentCount());
    state.counters["bodies"] = city.physics().bodyCount();
    state.counters["wheels"] = city.physics().wheelCount();
    state.counters["colliders"] = city.physics().colliderCount();
    std::printf(
        "City frame, %s: update %.2f ms, physics %.2f ms (world %.2f, FixedUpdate %.2f, "
        "contacts %.2f; %.2f steps/frame), render %.2f ms (wall %.2f), whole frame %.2f ms = "
        "%.0f%% of 16.6 ms; load %.0f ms (navigation mesh %.0f ms, %d tiles); %d cars, slowest "
        "%.0f km/h, least turn %.0f deg; triangles: camera pass %.0f, shadow pass %.0f "
        "(%zu casters)\n",
        label, update, physics, t.physicsWorld / frames, t.fixedUpdate / frames,
        t.contactEvents / frames, static_cast<double>(t.fixedSteps) / frames, render,
        t.renderWall / frames, whole, 100.0 * whole / kFrameBudgetMs, city.loadMs(),
        city.navigationMs(), city.navigationTiles(), kOtherCars + 1, city.SlowestKmh(),
        city.LeastTurnDegrees(), cameraTriangles, shadowTriangles, frame.shadowCasters.size());
    std::fflush(stdout);
}

// The quality level the game starts at on this machine: the default scene makes the device's
// graphics tier (from its processor count and memory) the level.
int GamesOwnLevel() {
    return static_cast<int>(SdlDeviceServices::TierFor(SDL_GetCPUCount(), SDL_GetSystemRAM()));
}

void RunCity(benchmark::State& state, bool window, bool gamesOwnLevel) {
    const int level = gamesOwnLevel ? GamesOwnLevel() : QualitySettings::kLevelCount - 1;
    char label[96];
    std::snprintf(label, sizeof label, "%s, quality %d (%s)",
                  window ? "GL renderer" : "null renderer", level,
                  gamesOwnLevel ? "the game's own on this machine" : "the top");
    TempProfile profile;
    if (!profile.open()) {
        state.SkipWithError("no temporary profile could be opened");
        return;
    }
    CityFrame city(window);
    if (window && !city.hasWindow()) {
        state.SkipWithError("no display: run under tests/engine/platform/run-in-xvfb.sh");
        return;
    }
    std::string error;
    if (!city.Load(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    // After the load: the scene's own start-up must not override the level measured.
    QualitySettings::SetLevel(level, true);
    city.WarmUp();
    for (auto _ : state) {
        city.Frame();
    }
    if (const std::string fault = city.CheckDrive(); !fault.empty()) {
        state.SkipWithError(("the cars did not drive: " + fault).c_str());
        return;
    }
    Report(state, label, city);
}

void BM_CityFrameNullRenderer(benchmark::State& state) {
    RunCity(state, false, false);
}
BENCHMARK(BM_CityFrameNullRenderer)
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_CityFrameNullRendererGamesOwnQuality(benchmark::State& state) {
    RunCity(state, false, true);
}
BENCHMARK(BM_CityFrameNullRendererGamesOwnQuality)
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_CityFrameGlRenderer(benchmark::State& state) {
    RunCity(state, true, false);
}
BENCHMARK(BM_CityFrameGlRenderer)
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_CityFrameGlRendererGamesOwnQuality(benchmark::State& state) {
    RunCity(state, true, true);
}
BENCHMARK(BM_CityFrameGlRendererGamesOwnQuality)
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// ---- map loads ----------------------------------------------------------------------------

// One map loaded twice in this process, as the game loads it (the scene built in one frame, then
// its first frame): the first load pays for everything done once per process, the second is
// what a player waits for on every later visit.
struct MapLoads {
    double firstMs = 0.0;
    double laterMs = 0.0;
    double navigationMs = 0.0;  // of the first load
    bool baked = false;         // the navigation mesh came from the build folder
};

class MapLoader {
public:
    MapLoader() {
        Log::SetQuiet(true);
        runtime_ = std::make_unique<Runtime>();
        input_ = std::make_unique<InputSystem>(*runtime_);
        physics_ = std::make_unique<PhysicsWorld>(*runtime_);
        GameScenes::Register();
    }
    ~MapLoader() {
        SceneManager::Shutdown();
        physics_.reset();
        input_.reset();
        runtime_.reset();
    }
    MapLoader(const MapLoader&) = delete;
    MapLoader& operator=(const MapLoader&) = delete;

    // Milliseconds, or a negative value when the map did not load with a navigation mesh.
    double Load(const std::string& map) {
        const Clock::time_point start = Clock::now();
        if (!SceneManager::LoadScene(map)) {
            return -1.0;
        }
        runtime_->Step(kFrame);
        runtime_->Step(kFrame);
        const double ms = ElapsedMs(start);
        const NavMeshSurface* navigation = NavMeshSurface::ForScene(SceneManager::ActiveScene());
        if (navigation == nullptr || navigation->navMesh() == nullptr) {
            return -1.0;
        }
        navigationMs_ = 1000.0 * navigation->buildSeconds();
        baked_ = navigation->fromBakedFile();
        return ms;
    }
    double navigationMs() const { return navigationMs_; }
    bool baked() const { return baked_; }

private:
    std::unique_ptr<Runtime> runtime_;
    std::unique_ptr<InputSystem> input_;
    std::unique_ptr<PhysicsWorld> physics_;
    double navigationMs_ = 0.0;
    bool baked_ = false;
};

constexpr std::string_view kMapLoadOption = "--map-load";

// The child's side of BM_MapLoad: one line, "first F later L navigation N baked B".
int PrintMapLoads(const std::string& map) {
    TempProfile profile;
    if (!profile.open()) {
        return 1;
    }
    PrefsStore::SetInt("UsingGarage", 1);
    PrefsStore::SetInt("Garage1SelectedCar", 0);
    MapLoader loader;
    MapLoads loads;
    loads.firstMs = loader.Load(map);
    loads.navigationMs = loader.navigationMs();
    loads.baked = loader.baked();
    loads.laterMs = loader.Load(map);
    if (loads.firstMs < 0.0 || loads.laterMs < 0.0) {
        return 1;
    }
    std::printf("first %.1f later %.1f navigation %.1f baked %d\n", loads.firstMs, loads.laterMs,
                loads.navigationMs, loads.baked ? 1 : 0);
    return 0;
}

// Each map's first load must be a process's first, so it is measured in a fresh process of this
// program.
void BM_MapLoad(benchmark::State& state, const std::string& map) {
    MapLoads loads;
    for (auto _ : state) {
        std::error_code error;
        const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
        const std::string command = fmt::format("'{}' {} {}", self.string(), kMapLoadOption, map);
        FILE* child = popen(command.c_str(), "r");
        if (child == nullptr) {
            state.SkipWithError("the measuring process could not be started");
            return;
        }
        int baked = 0;
        const int read = std::fscanf(child, "first %lf later %lf navigation %lf baked %d",
                                     &loads.firstMs, &loads.laterMs, &loads.navigationMs, &baked);
        loads.baked = baked != 0;
        if (pclose(child) != 0 || read != 4) {
            state.SkipWithError(("\"" + map + "\" did not load with a navigation mesh").c_str());
            return;
        }
    }
    state.counters["first_load_ms"] = loads.firstMs;
    state.counters["later_load_ms"] = loads.laterMs;
    state.counters["navmesh_ms"] = loads.navigationMs;
    state.counters["navmesh_baked"] = loads.baked ? 1.0 : 0.0;
    std::printf("Map load, \"%s\": first %.0f ms, later %.0f ms (navigation mesh %.0f ms, %s)\n",
                map.c_str(), loads.firstMs, loads.laterMs, loads.navigationMs,
                loads.baked ? "read from the build folder" : "built at load");
    std::fflush(stdout);
}

const bool kMapLoadsRegistered = [] {
    for (std::string_view map : ProfileKeys::MapNames()) {
        benchmark::RegisterBenchmark(("BM_MapLoad/" + std::string(map)).c_str(), BM_MapLoad,
                                     std::string(map))
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    return true;
}();

}  // namespace
}  // namespace lurno

int main(int argc, char** argv) {
    if (argc == 3 && argv[1] == lurno::kMapLoadOption) {
        return lurno::PrintMapLoads(argv[2]);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

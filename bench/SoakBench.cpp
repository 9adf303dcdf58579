// lurno-soak [MINUTES]: a long headless run of the "City" map (60 simulated minutes unless
// asked otherwise), the player's car on autopilot and eight more catalogue cars driven by the
// bench, all lapping circles in the car park beside the spawn street, as the City frame bench
// drives them. Every simulated second every rigid body of every loaded scene is checked for a
// position, rotation or velocity that is not finite; at the end the game's log is searched for
// errors. Resident memory is sampled each simulated minute, and its growth is set against the
// sample of minute 5 (minute 1 in runs of less than 10 minutes).
//
// One line per minute and a summary are printed; the exit status is 1 when a body went NaN, a
// log line was an error, a car stopped driving, or, in a run of 60 minutes or more, memory grew
// by 5 % or more after minute 5.
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <glm/gtc/constants.hpp>

#include "content/GameScenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/store/DataFolder.h"
#include "engine/store/PrefsStore.h"
#include "game/avatar/AICharacterControl.h"
#include "game/car/CarController.h"
#include "game/controls/DrivingControls.h"
#include "game/flow/CarSpawn.h"

namespace lurno {
namespace {

namespace fs = std::filesystem;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFramesPerSecond = 60;
constexpr int kDefaultMinutes = 60;
constexpr int kOtherCars = 8;
constexpr int kNullWidth = 1280;
constexpr int kNullHeight = 720;
constexpr double kMaxGrowth = 0.05;
constexpr int kLongBaselineMinute = 5;
constexpr int kShortBaselineMinute = 1;
constexpr int kLongRunMinutes = 60;

// The car park east of the parking missions' area (its west end, with props standing in it),
// and the circles the cars drive there.
constexpr float kParkWest = 48.0f;
constexpr float kParkSouth = -588.5f;
constexpr float kParkWidth = 90.5f;
constexpr float kParkDepth = 127.0f;
constexpr float kParkSurface = 0.16f;
constexpr int kCells = 3;
constexpr float kCircleRadius = 12.0f;
constexpr float kCruiseKmh = 35.0f;
constexpr float kLookAheadRadians = 0.5f;
// A car slower than this at a minute's end has stopped driving (crashed out, stuck, flipped).
constexpr float kMinSpeedKmh = 10.0f;

float Heading(const glm::vec3& direction) {
    return std::atan2(direction.x, direction.z);
}

float WrapAngle(float radians) {
    return std::remainder(radians, 2.0f * glm::pi<float>());
}

double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1048576.0;
}

bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// A car driven by the bench round its own circle at a steady speed.
struct CircleDriver {
    Handle<GameObject> car;
    CarController* controller = nullptr;
    glm::vec3 centre{0.0f};
    float sense = 1.0f;

    void Drive() const {
        const glm::vec3 position = car->transform().position();
        const float around = Heading(position - centre) + sense * kLookAheadRadians;
        const glm::vec3 target =
            centre + kCircleRadius * glm::vec3(std::sin(around), 0.0f, std::cos(around));
        const float error =
            WrapAngle(Heading(target - position) - Heading(car->transform().forward()));
        controller->steerInput = std::clamp(2.0f * error, -1.0f, 1.0f);
        controller->gasInput = std::clamp((kCruiseKmh - controller->speed) * 0.1f, 0.0f, 1.0f);
        controller->brakeInput = 0.0f;
        controller->handbrakeInput = 0.0f;  // a parked car waits for its driver on the handbrake
    }
};

CircleDriver OnCircle(GameObject& car, int index) {
    const float cellWidth = kParkWidth / kCells;
    const float cellDepth = kParkDepth / kCells;
    CircleDriver driver;
    driver.centre = {kParkWest + cellWidth * (0.5f + static_cast<float>(index % kCells)),
                     kParkSurface,
                     kParkSouth + cellDepth * (0.5f + static_cast<float>(index / kCells))};
    driver.sense = index % 2 == 0 ? 1.0f : -1.0f;
    const float around = static_cast<float>(index);
    const glm::vec3 out{std::sin(around), 0.0f, std::cos(around)};
    const glm::vec3 along = driver.sense * glm::vec3(out.z, 0.0f, -out.x);
    car.transform().SetPosition(driver.centre + kCircleRadius * out + glm::vec3(0.0f, 0.05f, 0.0f));
    car.transform().SetEulerAngles({0.0f, glm::degrees(Heading(along)), 0.0f});
    driver.controller = car.GetComponent<CarController>();
    driver.car = car;
    return driver;
}

// The game's log goes to a file of its own, searched for errors at the end.
class CapturedLog {
public:
    CapturedLog() {
        char pattern[] = "/tmp/lurno-soak-log-XXXXXX";
        const int fd = mkstemp(pattern);
        if (fd < 0) {
            return;
        }
        file_ = pattern;
        std::fflush(stderr);
        original_ = dup(STDERR_FILENO);
        dup2(fd, STDERR_FILENO);
        close(fd);
    }
    ~CapturedLog() {
        Restore();
        std::error_code ignored;
        fs::remove(file_, ignored);
    }
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    // The error lines written so far; stderr is the terminal's again after this.
    std::vector<std::string> Errors() {
        Restore();
        std::vector<std::string> errors;
        std::ifstream in(file_);
        for (std::string line; std::getline(in, line);) {
            if (line.find("] [error] ") != std::string::npos) {
                errors.push_back(line);
            }
        }
        return errors;
    }

private:
    void Restore() {
        if (original_ >= 0) {
            std::fflush(stderr);
            dup2(original_, STDERR_FILENO);
            close(original_);
            original_ = -1;
        }
    }

    fs::path file_;
    int original_ = -1;
};

struct Soak {
    int minutes = kDefaultMinutes;
    std::vector<CircleDriver> drivers;
    int nanChecks = 0;
    std::string firstNan;
    std::string stoppedCar;

    // Every rigid body of every loaded scene.
    void CheckBodies(int second) {
        for (Scene* scene : SceneManager::LoadedScenes()) {
            scene->ForEachObject([&](GameObject& object) {
                const Rigidbody* body = object.GetComponent<Rigidbody>();
                if (body == nullptr) {
                    return;
                }
                const glm::quat q = body->rotation();
                const bool finite = Finite(body->position()) && Finite(body->velocity()) &&
                                    Finite(body->angularVelocity()) && std::isfinite(q.x) &&
                                    std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
                if (!finite) {
                    ++nanChecks;
                    if (firstNan.empty()) {
                        firstNan = object.name() + " at second " + std::to_string(second);
                    }
                }
            });
        }
    }

    float SlowestKmh() {
        float slowest = 1e9f;
        for (const CircleDriver& driver : drivers) {
            if (!driver.car) {
                stoppedCar = "a car was removed";
                return 0.0f;
            }
            slowest = std::min(slowest, driver.controller->speed);
            if (driver.controller->speed < kMinSpeedKmh && stoppedCar.empty()) {
                stoppedCar = driver.car->name();
            }
        }
        return slowest;
    }
};

int Run(int minutes) {
    CapturedLog log;
    Log::SetQuiet(true);
    char pattern[] = "/tmp/lurno-soak-XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        std::printf("soak: cannot make a temporary data folder\n");
        return 1;
    }
    const fs::path folder = pattern;
    DataFolder::SetOverride(folder / "data");
    if (!PrefsStore::Open(folder / "profile.db")) {
        std::printf("soak: cannot open a profile\n");
        return 1;
    }

    Soak soak;
    soak.minutes = minutes;
    int status = 0;
    {
        auto runtime = std::make_unique<Runtime>();
        auto input = std::make_unique<InputSystem>(*runtime);
        auto physics = std::make_unique<PhysicsWorld>(*runtime);
        GameScenes::Register();
        PrefsStore::SetInt("UsingGarage", 1);
        PrefsStore::SetInt("Garage1SelectedCar", 0);
        auto frame = [&] {
            for (const CircleDriver& driver : soak.drivers) {
                if (driver.car) {
                    driver.Drive();
                }
            }
            runtime->Step(kFrame);
            Renderer::Current().RenderFrame(kNullWidth, kNullHeight);
        };
        if (!SceneManager::LoadScene("City")) {
            std::printf("soak: \"City\" is not registered\n");
            return 1;
        }
        frame();
        frame();
        GameObject* spawnObject = SceneManager::Find("CarSpawn");
        CarSpawn* spawn = spawnObject ? spawnObject->GetComponent<CarSpawn>() : nullptr;
        if (spawn == nullptr || spawn->spawnedCar() == nullptr ||
            spawn->Cars.size() < kOtherCars + 1) {
            std::printf("soak: the City has no spawned player or too few car templates\n");
            return 1;
        }
        for (int i = 0; i < kOtherCars; ++i) {
            GameObject& car = GameObject::Instantiate(*spawn->Cars[i + 1]);
            CircleDriver driver = OnCircle(car, i);
            driver.controller->AIController = true;  // set before the car wakes
            car.SetActive(true);
            soak.drivers.push_back(driver);
        }
        // The player's car: the avatar seated at once, as a game mode seats him, then the touch
        // panel off and the bench at the wheel.
        GameObject* avatarObject = SceneManager::Find(AICharacterControl::kName);
        auto* avatar = avatarObject ? avatarObject->GetComponent<AICharacterControl>() : nullptr;
        if (avatar == nullptr) {
            std::printf("soak: the City has no avatar to seat in the player's car\n");
            return 1;
        }
        avatar->StopTheSystem();
        if (GameObject* panel = SceneManager::Find("MobileButtons")) {
            if (auto* buttons = panel->GetComponent<DrivingControls>()) {
                buttons->SetEnabled(false);
            }
        }
        GameObject& player = *spawn->spawnedCar();
        soak.drivers.push_back(OnCircle(player, kOtherCars));
        // An instant seat leaves the engine as the car stood, off.
        soak.drivers.back().controller->StartEngine();
        if (auto* body = player.GetComponent<Rigidbody>()) {
            body->MovePosition(player.transform().position());
            body->MoveRotation(player.transform().rotation());
            body->SetVelocity(glm::vec3(0.0f));
            body->SetAngularVelocity(glm::vec3(0.0f));
        }

        const int baselineMinute =
            minutes >= 2 * kLongBaselineMinute ? kLongBaselineMinute : kShortBaselineMinute;
        double baseline = 0.0;
        double peakGrowth = 0.0;
        const auto start = std::chrono::steady_clock::now();
        std::printf("soak: City, %d cars, %d simulated minutes\n", kOtherCars + 1, minutes);
        for (int minute = 1; minute <= minutes; ++minute) {
            for (int second = 0; second < 60; ++second) {
                for (int f = 0; f < kFramesPerSecond; ++f) {
                    frame();
                }
                soak.CheckBodies((minute - 1) * 60 + second + 1);
            }
            const double resident = ResidentMegabytes();
            if (minute == baselineMinute) {
                baseline = resident;
            }
            const double growth = baseline > 0.0 ? resident / baseline - 1.0 : 0.0;
            peakGrowth = std::max(peakGrowth, growth);
            const double wall =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            const std::string change =
                minute >= baselineMinute
                    ? fmt::format(" ({:+.2f} % on minute {})", 100.0 * growth, baselineMinute)
                    : std::string();
            std::printf(
                "soak: minute %d: resident %.1f MB%s, slowest car %.0f km/h, %.0f s of "
                "wall time\n",
                minute, resident, change.c_str(), soak.SlowestKmh(), wall);
            std::fflush(stdout);
        }
        const std::vector<std::string> errors = log.Errors();
        for (size_t i = 0; i < errors.size() && i < 10; ++i) {
            std::printf("soak: log error: %s\n", errors[i].c_str());
        }
        const bool longRun = minutes >= kLongRunMinutes;
        const bool memoryOk = !longRun || peakGrowth < kMaxGrowth;
        std::printf(
            "soak: %d simulated minutes, %d frames: %d non-finite body states%s%s, %zu log "
            "errors, resident memory grew at most %.2f %% after minute %d%s, cars %s\n",
            minutes, minutes * 60 * kFramesPerSecond, soak.nanChecks,
            soak.firstNan.empty() ? "" : ", first: ", soak.firstNan.c_str(), errors.size(),
            100.0 * peakGrowth, baselineMinute, longRun ? " (limit 5 %)" : " (not judged)",
            soak.stoppedCar.empty() ? "all drove throughout"
                                    : ("stopped: " + soak.stoppedCar).c_str());
        const bool ok =
            soak.nanChecks == 0 && errors.empty() && memoryOk && soak.stoppedCar.empty();
        std::printf("soak: %s\n", ok ? "passed" : "FAILED");
        status = ok ? 0 : 1;
        SceneManager::Shutdown();
    }
    PrefsStore::Close();
    DataFolder::SetOverride({});
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return status;
}

}  // namespace
}  // namespace lurno

int main(int argc, char** argv) {
    int minutes = lurno::kDefaultMinutes;
    if (argc > 1) {
        minutes = std::atoi(argv[1]);
        if (minutes < 1) {
            std::fprintf(stderr, "usage: lurno-soak [MINUTES]   (a whole number from 1)\n");
            return 2;
        }
    }
    return lurno::Run(minutes);
}

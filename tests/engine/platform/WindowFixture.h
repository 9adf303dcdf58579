// Window tests: a runtime with a real window and the GL renderer, and helpers that read pixels
// of the pictures it draws. Run under Xvfb (run-in-xvfb.sh).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/EngineClassState.h"
#include "engine/core/ClassState.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/services/QualitySettings.h"
#include "engine/store/Png.h"

namespace lurno::test {

class WindowTest : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    // Class state is reset before the runtime exists, so a test starts without leftovers from the
    // one before. If no window opens, the fatal assertion keeps the test body from running, but
    // TearDown() still does.
    void SetUp() override {
        EngineClassState::Register();
        ClassState::ResetAll();
        Log::SetQuiet(true);
        runtime = std::make_unique<Runtime>();
        platform = Platform::Open(*runtime, WindowSettings{});
        ASSERT_NE(platform, nullptr) << "no window: run this under run-in-xvfb.sh";
    }
    // The order matters: the scenes go first, while the platform and runtime still exist, and the
    // platform goes before the runtime it was opened on.
    void TearDown() override {
        SceneManager::Shutdown();
        platform.reset();
        runtime.reset();
        Log::SetQuiet(false);
    }

    // Registers `build` as a one-step scene, loads it and runs a step, so pointers that the
    // builder sets are ready on return. The builder often captures a test's locals by reference,
    // so the scene must not be loaded again once those are gone.
    void Load(const std::string& name, std::function<void(Scene&)> build) {
        SceneManager::Register(name, [build](SceneBuilder& builder) { builder.Step(build); });
        ASSERT_TRUE(SceneManager::LoadScene(name));
        runtime->Step(kDt);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            platform->PollEvents();
            runtime->Step(kDt);
        }
    }

    // Mean colour (0..1) of the square of `radius` pixels around (x, y), y up from the bottom.
    static glm::vec3 Mean(const PngImage& image, int x, int y, int radius = 2) {
        // A radius of 2 averages 5 x 5 = 25 samples. Near a border the clamps repeat edge pixels,
        // so a point outside the picture gives an edge colour and no error.
        glm::vec3 sum{0.0f};
        int count = 0;
        for (int dy = -radius; dy <= radius; ++dy) {
            for (int dx = -radius; dx <= radius; ++dx) {
                const int px = std::clamp(x + dx, 0, image.width - 1);
                // PNG rows run from the top, so y = 0 reads row height - 1.
                const int row = std::clamp(image.height - 1 - (y + dy), 0, image.height - 1);
                const std::uint8_t* p =
                    &image.pixels[(static_cast<size_t>(row) * image.width + px) * image.channels];
                sum += glm::vec3(p[0], p[1], p[2]) / 255.0f;
                ++count;
            }
        }
        return sum / static_cast<float>(count);
    }
    static float Luminance(glm::vec3 c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

    std::unique_ptr<Runtime> runtime;
    std::unique_ptr<Platform> platform;
};

}  // namespace lurno::test

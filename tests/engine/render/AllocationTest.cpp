// Counts heap allocations while a running scene renders: once the frame lists have grown to the
// scene's size, building a frame must allocate nothing.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/CountingAllocator.h"

namespace lurno {
namespace {

class AllocationTest : public test::RenderTest {};

TEST_F(AllocationTest, ARunningSceneRendersWithoutAllocating) {
    // Fills the frame lists that lastFrame() exposes without needing a window, so the count covers
    // building a frame and no graphics driver.
    NullRenderer renderer;
    Load([&](Scene& scene) {
        AddCamera(scene, "Camera", {0, 3, -12}, {10, 0, 0});
        scene.CreateObject("Sun").AddComponent<Light>().transform().SetEulerAngles({50, 30, 0});
        auto paint = MakeMaterial({1, 0, 0, 1});
        for (int i = 0; i < 50; ++i) {
            // Ten columns and five rows: x runs from -10 to 8 and z from 0 to 8, through the
            // integer division i / 10. All boxes share one material.
            AddBox(scene, "Box", {(i % 10) * 2.0f - 10.0f, 0.5f, (i / 10) * 2.0f}, paint);
        }
        GameObject& smoke = scene.CreateObject("Smoke");
        smoke.AddComponent<ParticleSystem>().rateOverTime = 60.0f;
        smoke.AddComponent<TrailRenderer>();
        scene.CreateObject("Line").AddComponent<LineRenderer>().positions = {{0, 0, 0}, {1, 0, 1}};
        GameObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        canvas.AddComponent<RectTransform>();
        GameObject& label = canvas.CreateChild("Label");
        label.AddComponent<RectTransform>().sizeDelta = {300, 60};
        label.AddComponent<Image>();
        label.AddComponent<Text>().text = "Speed 120 km/h";
    });
    GameObject* smoke = SceneManager::Find("Smoke");
    auto moveAndDraw = [&](int frame) {
        // Swings the emitter 3 metres to either side, so the trail keeps gaining and losing points
        // while its lists grow.
        smoke->transform().SetPosition({std::sin(frame * 0.1f) * 3.0f, 1.0f, 0.0f});
        runtime->Step(kDt);
        renderer.RenderFrame(1280, 720);
    };
    // Warm up: lists grow to their working size, glyphs reach the atlas, particles saturate.
    for (int frame = 0; frame < 240; ++frame) {
        moveAndDraw(frame);
    }
    // From here to the stop call the loop only renders. It does not step the runtime, so
    // allocations by the simulation are not counted, and the assertions wait until counting has
    // ended.
    test::StartCountingAllocations();
    for (int frame = 240; frame < 300; ++frame) {
        renderer.RenderFrame(1280, 720);
    }
    EXPECT_EQ(test::StopCountingAllocations(), 0);
    // Guards against a hollow pass: a frame with no boxes or no interface would also allocate
    // nothing.
    EXPECT_GT(renderer.lastFrame().passes[0].opaque.size(), 10u);
    EXPECT_FALSE(renderer.lastFrame().ui.empty());
}

}  // namespace
}  // namespace lurno

// Shared fixture of the render tests: a runtime, a scene built by the test and loaded at once,
// and helpers that put cameras, meshes and interface elements into it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/EngineClassState.h"
#include "engine/core/ClassState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MeshFilter.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shapes.h"
#include "engine/services/QualitySettings.h"
#include "engine/ui/UiScreen.h"

namespace lurno::test {

// Gives each test its own runtime on reset class state. A test calls Load with a function that
// fills the scene, usually through AddCamera and AddBox, and keeps pointers to what it made for
// the checks that follow.
class RenderTest : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    // The runtime is made last, once the engine's class state is registered and reset, so it
    // starts from the same values in each test.
    void SetUp() override {
        EngineClassState::Register();
        ClassState::ResetAll();
        Log::SetQuiet(true);
        runtime = std::make_unique<Runtime>();
    }
    void TearDown() override {
        // The runtime goes while the log is still quiet. The quality level is put back after it
        // because it is shared by the whole process and would carry over into the next test.
        runtime.reset();
        QualitySettings::SetLevel(QualitySettings::kDefaultLevel, false);
        Log::SetQuiet(false);
    }

    // Registers the build function as a scene of one step, loads it and runs one frame, so the
    // scene is active when the reference comes back. A test may call it repeatedly: the name is
    // registered again with the new function.
    Scene& Load(std::function<void(Scene&)> build) {
        SceneManager::Register("RenderTestScene",
                               [build](SceneBuilder& builder) { builder.Step(build); });
        EXPECT_TRUE(SceneManager::LoadScene("RenderTestScene"));
        runtime->Step(kDt);
        return *SceneManager::ActiveScene();
    }

    static Camera& AddCamera(Scene& scene, const std::string& name, glm::vec3 position,
                             glm::vec3 euler = {0, 0, 0}) {
        GameObject& object = scene.CreateObject(name);
        object.transform().SetPosition(position);
        object.transform().SetEulerAngles(euler);
        return object.AddComponent<Camera>();
    }

    static MeshRenderer& AddBox(Scene& scene, const std::string& name, glm::vec3 position,
                                MaterialRef material, glm::vec3 size = {1, 1, 1}) {
        GameObject& object = scene.CreateObject(name);
        object.transform().SetPosition(position);
        object.AddComponent<MeshFilter>().SetSharedMesh(Shapes::Box(size));
        MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
        renderer.materials = {std::move(material)};
        return renderer;
    }

    std::unique_ptr<Runtime> runtime;
};

}  // namespace lurno::test

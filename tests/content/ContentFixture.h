// Shared fixture of the content tests: a runtime with an empty scene loaded, so that templates
// can be built and cloned.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/ClassState.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/GameClassState.h"

namespace lurno::test {

class ContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameClassState::Register();
        ClassState::ResetAll();
        Log::SetQuiet(true);
        runtime = std::make_unique<Runtime>();
        SceneManager::Register("ContentTestScene", [](SceneBuilder&) {});
        ASSERT_TRUE(SceneManager::LoadScene("ContentTestScene"));
        runtime->Step(1.0f / 60.0f);
    }
    void TearDown() override {
        runtime.reset();
        Log::SetQuiet(false);
    }

    std::unique_ptr<Runtime> runtime;
};

}  // namespace lurno::test

// A running game for flow tests: a fresh profile, a Runtime with the game's scenes registered,
// and frame stepping at 60 frames per second.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "content/GameScenes.h"
#include "engine/core/ClassState.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/store/PrefsStore.h"
#include "engine/store/TempProfile.h"
#include "game/GameClassState.h"

namespace lurno::test {

class FlowTest : public TempProfileTest {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        TempProfileTest::SetUp();
        GameClassState::Register();
        ClassState::ResetAll();
        runtime = std::make_unique<Runtime>();
        GameScenes::Register();
    }
    void TearDown() override {
        runtime.reset();
        TempProfileTest::TearDown();
    }

    // A player who has been in a garage before: the starting money was given long ago, so the
    // balances are what the test sets.
    static void StartMoneyTaken() { PrefsStore::SetInt("StartMoney", 1); }

    void Load(const std::string& scene) {
        ASSERT_TRUE(SceneManager::LoadScene(scene));
        Step();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            runtime->Step(kFrame);
        }
    }
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / kFrame + 0.5f)); }
    // Steps until `done` holds, at most `limit` game seconds (unscaled ones while the game is
    // paused, as a script's waits count them); false when it never did.
    bool StepUntil(const std::function<bool()>& done, float limit = 30.0f) {
        double waited = 0.0;
        while (waited < limit) {
            if (done()) {
                return true;
            }
            Step();
            waited += Time::timeScale() > 0.0f ? Time::deltaTime() : Time::unscaledDeltaTime();
        }
        return done();
    }
    bool WaitForScene(const std::string& name, float limit = 30.0f) {
        return StepUntil([&] { return SceneManager::ActiveSceneName() == name; }, limit);
    }

    std::unique_ptr<Runtime> runtime;
};

}  // namespace lurno::test

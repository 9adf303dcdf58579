// A main loop for service tests: the local services answer on later frames, so a test steps
// frames until the answer it waits for has come.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/store/TempProfile.h"

namespace lurno::test {

class ServiceTest : public TempFolderTest {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        TempFolderTest::SetUp();
        runtime = std::make_unique<Runtime>();
    }
    void TearDown() override {
        runtime.reset();
        TempFolderTest::TearDown();
    }

public:
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            runtime->Step(kFrame);
        }
    }
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / kFrame + 0.5f)); }
    // Steps until `done` holds, at most `limit` game seconds; false when it never did.
    bool StepUntil(const std::function<bool()>& done, float limit = 10.0f) {
        const double end = Time::timeAsDouble() + limit;
        while (!done() && Time::timeAsDouble() < end) {
            Step();
        }
        return done();
    }

protected:
    std::unique_ptr<Runtime> runtime;
};

}  // namespace lurno::test

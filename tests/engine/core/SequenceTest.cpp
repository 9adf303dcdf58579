// Timed sequences (Sequence.h) and Invoke / InvokeRepeating (Component.h). Waits are checked
// by frame counts and game time, with a tolerance of one frame; never by the wall clock.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "CoreFixture.h"

namespace lurno::test {
namespace {

using ::testing::ElementsAre;

// Coroutine parameters live in the coroutine frame: a frame holding a copy of `token` keeps
// its use_count above one, so `token.use_count() == 1` tells that the frame is gone.
using FrameToken = std::shared_ptr<int>;

// The clocks as they stood when a sequence resumed. A frame of -1 means it has not resumed yet,
// and the StepUntil conditions below wait for that to change.
struct Resumed {
    int64_t frame = -1;
    double gameTime = -1.0;
    double realTime = -1.0;
    uint64_t fixedStep = 0;
    bool inFixedStep = false;
    float deltaTime = 0.0f;
};

// The values fill the fields of Resumed by position, so a field that is moved or added there must
// be moved or added here too.
Resumed Now() {
    return {Time::frameCount(),        Time::timeAsDouble(), Time::unscaledTimeAsDouble(),
            Runtime::FixedStepCount(), Time::inFixedStep(),  Time::deltaTime()};
}

// The sequence writes through `done` long after the call that started it, so the target must
// outlive the sequence or the sequence must be stopped first. The same goes for each pointer
// passed to the sequences below.
Sequence WaitThenMark(float seconds, Resumed* done) {
    co_await Wait(seconds);
    *done = Now();
}

Sequence RealtimeThenMark(float seconds, Resumed* done) {
    co_await WaitRealtime(seconds);
    *done = Now();
}

Sequence FramesThenMark(int frames, std::vector<int64_t>* resumes) {
    for (int i = 0; i < frames; ++i) {
        co_await NextFrame();
        resumes->push_back(Time::frameCount());
    }
}

// The snapshot is taken inside the resume, so inFixedStep and deltaTime show the phase of the
// frame in which the sequence was continued, which the test could not read afterwards.
Sequence FixedStepsThenMark(int steps, std::vector<Resumed>* resumes) {
    for (int i = 0; i < steps; ++i) {
        co_await NextFixedStep();
        resumes->push_back(Now());
    }
}

Sequence UntilThenMark(std::function<bool()> condition, Resumed* done) {
    co_await WaitUntil(std::move(condition));
    *done = Now();
}

// Counts its steps; waits a frame between them, forever.
Sequence Counter(int* steps, FrameToken /*token*/) {
    while (true) {
        // Counted before the wait, so the start alone gives 1 and n further frames give n + 1. The
        // expected counts in the tests below follow from this.
        ++*steps;
        co_await NextFrame();
    }
}

// Gives each test two recorders on separate objects, so that stopping, destroying or deactivating
// one can be checked against the other, which must go on undisturbed.
class SequenceTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        LoadTestScene([this](Scene& scene) {
            host = &AddRecorder(scene.CreateObject("Host"));
            host->logFrameHooks = false;
            other = &AddRecorder(scene.CreateObject("Other"));
            other->logFrameHooks = false;
        });
        // This frame takes the Start of both recorders, so each test begins in a scene that is
        // already running.
        StepFrames(1);
    }

    // The scene owns both recorders. After a test destroys the object of `host` this pointer
    // dangles, which is why such tests set it to null at their end.
    Recorder* host = nullptr;
    Recorder* other = nullptr;
};

TEST_F(SequenceTest, ASequenceRunsAtOnceUntilItsFirstWait) {
    int steps = 0;
    auto token = std::make_shared<int>();
    SequenceHandle handle = host->StartSequence(Counter(&steps, token));
    EXPECT_TRUE(handle);
    EXPECT_EQ(steps, 1);
    EXPECT_TRUE(host->IsSequenceRunning(handle));
    // Nothing has been stepped yet: the first count came from inside StartSequence, and the
    // sequence now counts as running because it is held at a wait.
    EXPECT_EQ(runtime->sequences().RunningCount(), 1u);
    StepFrames(3);
    EXPECT_EQ(steps, 4);
}

TEST_F(SequenceTest, AnEmptySequenceStartsNothing) {
    // A default Sequence has no coroutine behind it, so the handle that comes back is empty and
    // nothing is added to the running ones.
    EXPECT_FALSE(host->StartSequence(Sequence()));
    EXPECT_EQ(runtime->sequences().RunningCount(), 0u);
}

TEST_F(SequenceTest, WaitLastsItsGameSecondsUnderEachTimeScale) {
    struct Row {
        float scale;
        float seconds;
    };
    for (const Row& row : {Row{1.0f, 1.0f}, Row{0.2f, 1.0f}, Row{0.5f, 1.0f}, Row{1.0f, 0.5f},
                           Row{0.2f, 0.5f}, Row{1.0f, 2.0f}, Row{0.2f, 2.0f}, Row{2.0f, 1.0f}}) {
        SCOPED_TRACE(::testing::Message()
                     << "scale " << row.scale << ", Wait(" << row.seconds << ")");
        Time::SetTimeScale(row.scale);
        Resumed done;
        const Resumed start = Now();
        host->StartSequence(WaitThenMark(row.seconds, &done));
        const int frames = StepUntil([&] { return done.frame >= 0; }, 10000);
        // At 60 fps, Wait(1) under 0.2 is 300 frames: 5 real seconds for 1 game second.
        const double expectedFrames = row.seconds / (row.scale * kDt);
        // For example scale 2 and Wait(1) expect 1 / (2 / 60) = 30 frames, give or take the one in
        // which the wait falls due.
        EXPECT_NEAR(frames, expectedFrames, 1.0);
        const double gameDt = row.scale * kDt;
        // A wait may end late by up to one frame of game time but not early. At scale 2 a frame is
        // 0.033 game seconds, so Wait(1) must end between 1.0 and about 1.033; the 1e-6 only
        // absorbs rounding.
        EXPECT_GE(done.gameTime - start.gameTime, row.seconds - 1e-6);
        EXPECT_LE(done.gameTime - start.gameTime, row.seconds + gameDt + 1e-6);
        EXPECT_NEAR(done.realTime - start.realTime, row.seconds / row.scale, kDt + 1e-6);
    }
}

TEST_F(SequenceTest, WaitZeroAndNextFrameResumeOnTheNextFrame) {
    Resumed done;
    const int64_t frame = Time::frameCount();
    host->StartSequence(WaitThenMark(0.0f, &done));
    std::vector<int64_t> resumes;
    host->StartSequence(FramesThenMark(4, &resumes));
    StepFrames(1);
    EXPECT_EQ(done.frame, frame + 1);
    StepFrames(4);
    // Five frames have passed but only four resumes are listed, so the sequence did not run again
    // after its loop ended.
    EXPECT_THAT(resumes, ElementsAre(frame + 1, frame + 2, frame + 3, frame + 4));
}

TEST_F(SequenceTest, ASequenceStartedDuringUpdateWaitsForTheNextFrame) {
    Resumed done;
    int64_t startedAt = -1;
    host->onUpdate = [&](Recorder& self) {
        self.onUpdate = nullptr;
        startedAt = Time::frameCount();
        self.StartSequence(WaitThenMark(0.0f, &done));
    };
    StepFrames(1);
    // Even a wait of zero does not let the sequence resume in the frame whose Update started it.
    EXPECT_EQ(done.frame, -1);
    StepFrames(1);
    EXPECT_EQ(done.frame, startedAt + 1);
}

TEST_F(SequenceTest, NextFixedStepResumesRightAfterEachFixedStep) {
    std::vector<Resumed> resumes;
    const uint64_t fixed0 = Runtime::FixedStepCount();
    host->StartSequence(FixedStepsThenMark(6, &resumes));
    StepFrames(10);
    ASSERT_EQ(resumes.size(), 6u);
    for (size_t i = 0; i < resumes.size(); ++i) {
        // The first resume sees fixed0 + 1 and the sixth fixed0 + 6: the step is already counted
        // when the sequence continues, and no step is skipped or used twice.
        EXPECT_EQ(resumes[i].fixedStep, fixed0 + i + 1);
        EXPECT_TRUE(resumes[i].inFixedStep);
        EXPECT_FLOAT_EQ(resumes[i].deltaTime, Time::fixedDeltaTime());
    }
    // With no fixed steps (time stopped) it waits.
    std::vector<Resumed> stalled;
    // At scale 0 no game time passes, so no fixed step falls due however many frames run.
    Time::SetTimeScale(0.0f);
    host->StartSequence(FixedStepsThenMark(1, &stalled));
    StepFrames(30);
    EXPECT_TRUE(stalled.empty());
    Time::SetTimeScale(1.0f);
    StepFrames(3);
    EXPECT_EQ(stalled.size(), 1u);
}

TEST_F(SequenceTest, WaitUntilChecksOncePerFrameStartingOnTheNextFrame) {
    bool ready = false;
    int checks = 0;
    Resumed done;
    host->StartSequence(UntilThenMark(
        [&] {
            ++checks;
            return ready;
        },
        &done));
    // Starting the sequence does not ask the condition; the first check belongs to the next frame.
    EXPECT_EQ(checks, 0);
    StepFrames(5);
    EXPECT_EQ(checks, 5);
    EXPECT_EQ(done.frame, -1);
    // The sixth check sees the new value and the sequence resumes in that same frame. After that
    // the condition is not asked again, so the count stays at 6 for the last three frames.
    ready = true;
    const int64_t frame = Time::frameCount();
    StepFrames(1);
    EXPECT_EQ(done.frame, frame + 1);
    EXPECT_EQ(checks, 6);
    StepFrames(3);
    EXPECT_EQ(checks, 6);
}

TEST_F(SequenceTest, WaitRealtimeIgnoresTheTimeScale) {
    for (float scale : {1.0f, 0.2f, 0.0f}) {
        SCOPED_TRACE(scale);
        Time::SetTimeScale(scale);
        Resumed done;
        host->StartSequence(RealtimeThenMark(1.0f, &done));
        const int frames = StepUntil([&] { return done.frame >= 0; }, 1000);
        // One real second is 60 frames at each of the scales, also at 0, where a plain Wait would
        // not end.
        EXPECT_NEAR(frames, 60, 1);
    }
}

TEST_F(SequenceTest, WaitNeverEndsWhileTimeIsStopped) {
    Time::SetTimeScale(0.0f);
    Resumed done;
    host->StartSequence(WaitThenMark(0.1f, &done));
    StepFrames(300);
    EXPECT_EQ(done.frame, -1);
    Time::SetTimeScale(1.0f);
    // The 300 stopped frames counted for nothing: the full 0.1 s is still to come, which is 0.1 x
    // 60 = 6 frames.
    EXPECT_NEAR(StepUntil([&] { return done.frame >= 0; }, 100), 6, 1);
}

// Each entry carries the frame number, so comparing the log checks both the order of the steps and
// the frame in which each one ran.
Sequence Inner(std::vector<std::string>* log, std::string name, int frames) {
    log->push_back(name + ".begin@" + std::to_string(Time::frameCount()));
    for (int i = 0; i < frames; ++i) {
        co_await NextFrame();
    }
    log->push_back(name + ".end@" + std::to_string(Time::frameCount()));
}

Sequence Middle(std::vector<std::string>* log) {
    log->push_back("middle.begin@" + std::to_string(Time::frameCount()));
    // A third level: Outer is held by Middle, which is held by this one, and a single resume must
    // carry the end of the innermost back through both.
    co_await Inner(log, "deep", 1);
    log->push_back("middle.end@" + std::to_string(Time::frameCount()));
}

Sequence Outer(std::vector<std::string>* log) {
    log->push_back("outer.begin@" + std::to_string(Time::frameCount()));
    co_await Inner(log, "first", 2);
    log->push_back("outer.between@" + std::to_string(Time::frameCount()));
    co_await Inner(log, "instant", 0);  // ends without waiting: no frame lost
    co_await Middle(log);
    co_await Wait(0.0f);
    log->push_back("outer.end@" + std::to_string(Time::frameCount()));
}

TEST_F(SequenceTest, AwaitingASequenceRunsItInsideAndContinuesWhenItEnds) {
    const int64_t f = Time::frameCount();
    auto at = [f](const char* what, int64_t offset) {
        return std::string(what) + "@" + std::to_string(f + offset);
    };
    std::vector<std::string> log;
    SequenceHandle handle = host->StartSequence(Outer(&log));
    StepFrames(6);
    // Offsets are frames since the start. "first" waits 2 frames, so it ends at 2, and "instant"
    // and the start of "middle" share that frame. "deep" waits 1 and ends at 3 together with
    // "middle", and Wait(0) moves the end of Outer to 4.
    EXPECT_THAT(log, ElementsAre(at("outer.begin", 0), at("first.begin", 0), at("first.end", 2),
                                 at("outer.between", 2), at("instant.begin", 2),
                                 at("instant.end", 2), at("middle.begin", 2), at("deep.begin", 2),
                                 at("deep.end", 3), at("middle.end", 3), at("outer.end", 4)));
    EXPECT_FALSE(host->IsSequenceRunning(handle));
    EXPECT_EQ(runtime->sequences().RunningCount(), 0u);
}

Sequence NestedCounter(int* steps, FrameToken token) {
    // The move leaves the copy of the token in the inner Counter's frame alone. The use count can
    // therefore fall back to one only if stopping the outer sequence frees the inner frame as
    // well.
    co_await Counter(steps, std::move(token));
}

TEST_F(SequenceTest, StopSequenceByHandleEndsItAndFreesItsFrame) {
    int steps = 0, otherSteps = 0;
    auto token = std::make_shared<int>();
    auto otherToken = std::make_shared<int>();
    SequenceHandle handle = host->StartSequence(NestedCounter(&steps, token));
    SequenceHandle kept = host->StartSequence(Counter(&otherSteps, otherToken));
    StepFrames(2);
    EXPECT_EQ(steps, 3);
    EXPECT_GT(token.use_count(), 1);

    other->StopSequence(handle);  // any component may stop it by its handle
    EXPECT_FALSE(host->IsSequenceRunning(handle));
    EXPECT_TRUE(host->IsSequenceRunning(kept));
    EXPECT_EQ(token.use_count(), 1) << "the stopped sequence's frames are still alive";
    StepFrames(3);
    EXPECT_EQ(steps, 3);
    // One step at the start, 2 in the frames before the stop and 3 after it: the neighbour on the
    // same component missed none.
    EXPECT_EQ(otherSteps, 6);
    host->StopSequence(handle);  // again: nothing
    // A default handle names no sequence, so stopping it must leave `kept` running.
    host->StopSequence(SequenceHandle{});
    EXPECT_TRUE(host->IsSequenceRunning(kept));
}

// Takes the address of the handle because the handle does not exist yet when the arguments are
// made: StartSequence returns it only after the first step has run.
Sequence SelfStopping(Recorder* host, SequenceHandle* self, int* steps, FrameToken /*token*/) {
    ++*steps;
    // This wait has to come before `*self` is read. Until StartSequence returns, the test's
    // variable still holds an empty handle and the stop would do nothing.
    co_await NextFrame();
    ++*steps;
    // The coroutine is executing at this point, so its frame cannot be freed inside the call. The
    // stop takes effect when the body reaches its next wait.
    host->StopSequence(*self);
    ++*steps;  // runs on to its next wait
    co_await NextFrame();
    ++*steps;  // never
}

TEST_F(SequenceTest, ASequenceCanStopItself) {
    int steps = 0;
    SequenceHandle handle;
    auto token = std::make_shared<int>();
    handle = host->StartSequence(SelfStopping(host, &handle, &steps, token));
    StepFrames(1);
    // One step at the start, then two in the next frame, on either side of the stop.
    EXPECT_EQ(steps, 3);
    EXPECT_FALSE(host->IsSequenceRunning(handle));
    EXPECT_EQ(token.use_count(), 1);
    StepFrames(3);
    EXPECT_EQ(steps, 3);
}

TEST_F(SequenceTest, StopAllSequencesStopsOnlyThatComponentsSequences) {
    int a = 0, b = 0, c = 0;
    host->StartSequence(Counter(&a, nullptr));
    host->StartSequence(Counter(&b, nullptr));
    other->StartSequence(Counter(&c, nullptr));
    host->StopAllSequences();
    StepFrames(2);
    // Both were stopped in the frame they started in and keep the 1 from their first step, while
    // `c` gets 1 + 2 = 3.
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(c, 3);
}

TEST_F(SequenceTest, SequencesStopWhenTheirComponentOrObjectIsDestroyed) {
    int objectSteps = 0, componentSteps = 0, survivorSteps = 0;
    auto objectToken = std::make_shared<int>();
    auto componentToken = std::make_shared<int>();
    host->StartSequence(Counter(&objectSteps, objectToken));
    // Sits on the same object as `other`, so destroying this component alone must leave the
    // sequence of its neighbour running.
    Recorder& second = AddRecorder(other->gameObject(), "Second");
    second.StartSequence(Counter(&componentSteps, componentToken));
    other->StartSequence(Counter(&survivorSteps, nullptr));
    StepFrames(1);

    GameObject::Destroy(host->gameObject());
    GameObject::Destroy(second);
    StepFrames(1);  // they still run during the frame of the Destroy
    // One step at the start, one in the frame before the Destroy and one in the frame of the
    // Destroy itself, at whose end the object goes.
    EXPECT_EQ(objectSteps, 3);
    EXPECT_EQ(componentSteps, 3);
    EXPECT_EQ(objectToken.use_count(), 1);
    EXPECT_EQ(componentToken.use_count(), 1);
    StepFrames(3);
    EXPECT_EQ(objectSteps, 3);
    EXPECT_EQ(componentSteps, 3);
    EXPECT_EQ(survivorSteps, 6);
    host = nullptr;
}

TEST_F(SequenceTest, SequencesStopWhenTheirObjectIsDeactivatedButNotWhenDisabled) {
    int steps = 0, disabledSteps = 0;
    auto token = std::make_shared<int>();
    host->StartSequence(Counter(&steps, token));
    other->StartSequence(Counter(&disabledSteps, nullptr));
    other->SetEnabled(false);
    StepFrames(2);
    EXPECT_EQ(disabledSteps, 3) << "disabling the component alone keeps its sequences";

    host->gameObject().SetActive(false);
    // Unlike Destroy, deactivating stops the sequences and frees their frames within the call,
    // before another frame is stepped.
    EXPECT_EQ(token.use_count(), 1);
    StepFrames(2);
    host->gameObject().SetActive(true);  // they do not come back
    StepFrames(2);
    EXPECT_EQ(steps, 3);
    // The one left is the counter of the disabled `other`.
    EXPECT_EQ(runtime->sequences().RunningCount(), 1u);
}

TEST_F(SequenceTest, SequencesStopWhenAnAncestorIsDeactivated) {
    GameObject& child = host->gameObject().CreateChild("Child");
    Recorder& childRecorder = AddRecorder(child);
    int steps = 0;
    childRecorder.StartSequence(Counter(&steps, nullptr));
    host->gameObject().SetActive(false);
    // No frame passes between the two calls, so the stop must happen inside SetActive(false). A
    // check made once per frame would find the object active and miss it.
    host->gameObject().SetActive(true);
    StepFrames(2);
    EXPECT_EQ(steps, 1);
}

TEST_F(SequenceTest, StartSequenceIsRefusedOnAnInactiveObject) {
    int steps = 0;
    auto token = std::make_shared<int>();
    host->gameObject().SetActive(false);
    Log::ClearHistory();
    SequenceHandle handle = host->StartSequence(Counter(&steps, token));
    EXPECT_FALSE(handle);
    // Calling Counter only creates the coroutine; its body waits for StartSequence. A refused
    // sequence is thus dropped without a single step, and its copy of the token goes with it.
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(token.use_count(), 1);
    EXPECT_TRUE(Log::Contains("inactive"));
    EXPECT_FALSE(host->Invoke([&steps] { ++steps; }, 0.0f));
    EXPECT_FALSE(host->InvokeRepeating([&steps] { ++steps; }, 0.0f, 0.1f));
    host->gameObject().SetActive(true);
    // Half a second of game time, long enough for the zero delay and several 0.1 s periods to show
    // if either call had been accepted.
    StepFrames(30);
    EXPECT_EQ(steps, 0);
}

Sequence DestroyLater(Handle<GameObject> target, std::vector<std::string>* log) {
    co_await NextFrame();
    co_await NextFrame();
    GameObject::Destroy(*target);
    // Destroy takes effect at the end of the frame, so the handle still finds the object here and
    // turns false only before the next resume.
    log->push_back(target ? "target still there" : "target gone at once");
    co_await NextFrame();
    log->push_back(target ? "target still there" : "target gone");
}

TEST_F(SequenceTest, ASequenceCanDestroyObjects) {
    Handle<GameObject> target = GameObject::Create("Target");
    std::vector<std::string> log;
    SequenceHandle handle = host->StartSequence(DestroyLater(target, &log));
    StepFrames(2);
    EXPECT_THAT(log, ElementsAre("target still there"));
    EXPECT_FALSE(target);
    StepFrames(1);
    EXPECT_THAT(log, ElementsAre("target still there", "target gone"));
    EXPECT_FALSE(host->IsSequenceRunning(handle));
}

Sequence DestroyOwnObject(Recorder* owner, int* steps, FrameToken /*token*/) {
    co_await NextFrame();
    GameObject::Destroy(owner->gameObject());
    ++*steps;
    // The object goes at the end of this frame and takes the waiting sequence with it, so the step
    // after this wait is not reached.
    co_await Wait(1.0f);
    ++*steps;
}

TEST_F(SequenceTest, ASequenceCanDestroyItsOwnObject) {
    int steps = 0;
    auto token = std::make_shared<int>();
    // `host` dangles after the next frame, so the handle, which turns false with its object, is
    // used to ask whether it is gone.
    Handle<GameObject> object = host->gameObject();
    host->StartSequence(DestroyOwnObject(host, &steps, token));
    StepFrames(1);
    EXPECT_FALSE(object);
    EXPECT_EQ(token.use_count(), 1);
    // 120 frames are 2 s, twice the wait, so a sequence that had survived would have made its
    // second step by now.
    StepFrames(120);
    EXPECT_EQ(steps, 1);
    host = nullptr;
}

Sequence DeactivateOwnObject(Recorder* owner, int* steps, FrameToken /*token*/) {
    co_await NextFrame();
    owner->gameObject().SetActive(false);
    ++*steps;  // runs on to its next wait
    co_await NextFrame();
    ++*steps;
}

TEST_F(SequenceTest, ASequenceThatDeactivatesItsOwnObjectEndsAtItsNextWait) {
    int steps = 0;
    auto token = std::make_shared<int>();
    host->StartSequence(DeactivateOwnObject(host, &steps, token));
    StepFrames(1);
    EXPECT_EQ(steps, 1);
    // The frame was freed as soon as the body reached its next wait, in the same frame of the game
    // as the deactivation.
    EXPECT_EQ(token.use_count(), 1);
    host->gameObject().SetActive(true);
    StepFrames(3);
    EXPECT_EQ(steps, 1);
}

// --- Invoke and InvokeRepeating ---------------------------------------------------------------

TEST_F(SequenceTest, InvokeCallsOnceAfterItsDelayInGameSeconds) {
    for (float scale : {1.0f, 0.2f}) {
        SCOPED_TRACE(scale);
        Time::SetTimeScale(scale);
        int calls = 0;
        double calledAt = -1.0;
        const double start = Time::timeAsDouble();
        EXPECT_TRUE(host->Invoke(
            [&] {
                ++calls;
                calledAt = Time::timeAsDouble();
            },
            0.5f));
        const int frames = StepUntil([&] { return calls > 0; }, 1000);
        // 0.5 game seconds are 30 frames at scale 1 and 0.5 / (0.2 / 60) = 150 frames at scale
        // 0.2.
        EXPECT_NEAR(frames, 0.5 / (scale * kDt), 1.0);
        EXPECT_GE(calledAt - start, 0.5 - 1e-6);
        // Dividing by the scale makes this 3 game seconds in both rounds, six times the delay, so
        // a second call would show.
        StepSeconds(3.0 / scale);
        EXPECT_EQ(calls, 1);
    }
}

TEST_F(SequenceTest, InvokeRepeatingKeepsItsFirstDelayAndPeriodUnderEachTimeScale) {
    struct Row {
        float scale;
        float first;
        float period;
        double gameSeconds;
        int expectedCalls;
    };
    // Calls fall at first, first + period and so on: 1.0 to 10.0 in steps of 0.5 is 19 calls, and
    // 0 to 5.0 in steps of 0.25 is 21. Each limit lies between two due times, so that rounding
    // cannot add or lose a call.
    for (const Row& row : {Row{1.0f, 1.0f, 0.5f, 10.05, 19}, Row{0.2f, 1.0f, 0.5f, 10.05, 19},
                           Row{1.0f, 0.0f, 0.25f, 5.1, 21}, Row{0.2f, 0.0f, 0.25f, 5.1, 21},
                           Row{0.2f, 2.0f, 1.0f, 2.5, 1}, Row{1.0f, 3.0f, 1.0f, 2.9, 0}}) {
        SCOPED_TRACE(::testing::Message() << "scale " << row.scale << " first " << row.first
                                          << " period " << row.period);
        Time::SetTimeScale(row.scale);
        std::vector<double> calls;
        const double start = Time::timeAsDouble();
        SequenceHandle handle = host->InvokeRepeating(
            [&] { calls.push_back(Time::timeAsDouble() - start); }, row.first, row.period);
        ASSERT_TRUE(handle);
        StepUntil([&] { return Time::timeAsDouble() - start >= row.gameSeconds; }, 100000);
        EXPECT_EQ(static_cast<int>(calls.size()), row.expectedCalls);
        const double gameDt = row.scale * kDt;
        for (size_t i = 0; i < calls.size(); ++i) {
            const double due = row.first + row.period * static_cast<double>(i);
            EXPECT_GE(calls[i], due - 1e-5) << "call " << i;
            // A call due at 0 cannot come before the next frame, so its lateness is measured from
            // one frame on. At scale 1 it may come up to 2 / 60 = 0.033 s after the start.
            EXPECT_LE(calls[i], std::max(due, gameDt) + gameDt + 1e-5) << "call " << i;
        }
        // The callback refers to this row's `calls` and `start`. Left running, it would write to
        // them after they are gone when the next row steps.
        host->StopSequence(handle);
    }
}

TEST_F(SequenceTest, InvokeRepeatingDoesNotDriftOverManyPeriods) {
    for (float scale : {1.0f, 0.2f}) {
        SCOPED_TRACE(scale);
        Time::SetTimeScale(scale);
        const double seconds = scale == 1.0f ? 100.05 : 20.05;  // game seconds
        int calls = 0;
        double worstLateness = 0.0;
        const double start = Time::timeAsDouble();
        SequenceHandle handle = host->InvokeRepeating(
            [&] {
                // `calls` still holds the number of earlier calls here, so the first is due at 0.1
                // and the tenth at 1.0.
                const double due = 0.1 * (calls + 1);
                worstLateness = std::max(worstLateness, Time::timeAsDouble() - start - due);
                ++calls;
            },
            0.1f, 0.1f);
        StepUntil([&] { return Time::timeAsDouble() - start >= seconds; }, 100000);
        EXPECT_EQ(calls, static_cast<int>(std::floor(seconds / 0.1)));
        // The last of 1000 calls may be no later than the first, about one frame. If each period
        // were counted from the frame of the previous call, the lateness would add up. The 1e-4
        // leaves room for 0.1f not being exactly 0.1.
        EXPECT_LE(worstLateness, scale * kDt + 1e-4);
        host->StopSequence(handle);
    }
}

TEST_F(SequenceTest, InvokeRepeatingCatchesUpAfterALateFrame) {
    int calls = 0;
    const double start = Time::timeAsDouble();
    host->InvokeRepeating([&] { ++calls; }, 0.1f, 0.1f);
    StepFrames(30);       // 0.5 s
    // One frame this long spans several due times. The test does not ask in which frame the missed
    // calls are made, only that all 30 are there by 3.05.
    runtime->Step(0.3f);  // a stall of 0.3 s
    StepUntil([&] { return Time::timeAsDouble() - start >= 3.05; }, 1000);
    EXPECT_EQ(calls, 30);  // 0.1, 0.2, ... 3.0: the stall pushed nothing back
}

TEST_F(SequenceTest, InvokesAreCancelledWhenTheirObjectIsDestroyedOrDeactivated) {
    int once = 0, repeating = 0, deactivated = 0;
    host->Invoke([&] { ++once; }, 1.0f);
    host->InvokeRepeating([&] { ++repeating; }, 0.1f, 0.1f);
    Recorder& spare = AddRecorder(GameObject::Create("Spare"));
    spare.InvokeRepeating([&] { ++deactivated; }, 0.1f, 0.1f);
    StepSeconds(0.55);
    EXPECT_EQ(repeating, 5);
    EXPECT_EQ(deactivated, 5);
    // Sequences still run during the frame of the Destroy. At 0.55 s the next repeat is due at 0.6
    // and that frame ends near 0.567, so no sixth call slips in.
    GameObject::Destroy(host->gameObject());
    spare.gameObject().SetActive(false);
    // Runs past 1.0 s, when the single Invoke would have been due.
    StepSeconds(2.0);
    EXPECT_EQ(once, 0);
    EXPECT_EQ(repeating, 5);
    EXPECT_EQ(deactivated, 5);
    spare.gameObject().SetActive(true);
    StepSeconds(1.0);
    EXPECT_EQ(deactivated, 5);
    host = nullptr;
}

TEST_F(SequenceTest, AnInvokeCanBeStoppedByItsHandle) {
    int calls = 0;
    // Invoke hands back the same kind of handle as StartSequence, so stopping and asking work on
    // it unchanged.
    SequenceHandle handle = host->Invoke([&] { ++calls; }, 0.5f);
    EXPECT_TRUE(host->IsSequenceRunning(handle));
    host->StopSequence(handle);
    StepSeconds(1.0);
    EXPECT_EQ(calls, 0);
}

TEST_F(SequenceTest, InvokeRepeatingRefusesAPeriodThatIsNotPositive) {
    Log::ClearHistory();
    // With a period of zero each call would be due at the moment of the one before, without end,
    // so the request is turned down instead of scheduled.
    EXPECT_FALSE(host->InvokeRepeating([] {}, 0.0f, 0.0f));
    EXPECT_FALSE(host->InvokeRepeating([] {}, 0.0f, -1.0f));
    EXPECT_TRUE(Log::Contains("period"));
    EXPECT_EQ(runtime->sequences().RunningCount(), 0u);
}

}  // namespace
}  // namespace lurno::test

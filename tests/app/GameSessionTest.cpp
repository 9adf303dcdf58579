/*
 * Drives a game session through its life: opening the profile, running the boot scene until it
 * hands over, stepping frames and shutting down. Results are read from the return values and from
 * the shared clock, log and preference store. Most cases get their session from one helper that
 * opens the profile first, and the boot run then steps the frames itself.
 */
#include "app/GameSession.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/RunnerScenes.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/store/DataFolder.h"
#include "engine/store/PrefsStore.h"
#include "engine/store/TempProfile.h"

namespace lurno {
namespace {

class GameSessionTest : public test::SessionTest {
protected:
    // Uses EXPECT because ASSERT can't be used in a function that returns a value. The boot scene
    // is not started here.
    std::unique_ptr<GameSession> Make(const char* bootScene) {
        auto made = std::make_unique<GameSession>(bootScene, kFrame);
        EXPECT_TRUE(made->OpenProfile());
        return made;
    }
};

TEST_F(GameSessionTest, TheBootRunEndsWhenTheBootHandsOver) {
    session = Make("HandoverBoot");
    EXPECT_EQ(session->RunBoot(10.0f), "RunnerNext");
    // Built in frame 1, started in frame 2, hands over half a second later.
    EXPECT_NEAR(Time::timeAsDouble(), 0.5 + 2 * kFrame, 2 * kFrame);
}

TEST_F(GameSessionTest, TheBootRunGivesUpAfterItsLimit) {
    session = Make("RunnerBoot");
    EXPECT_EQ(session->RunBoot(1.0f), std::nullopt);
    EXPECT_NEAR(Time::timeAsDouble(), 1.0, kFrame);
    EXPECT_TRUE(Log::Contains("did not hand over within 1 s"));
}

TEST_F(GameSessionTest, TheBootRunStopsWhenTheGameQuits) {
    session = Make("HandoverBoot");
    // The quit is already pending when the boot run begins, so not even one frame may pass.
    session->RequestQuit();
    EXPECT_EQ(session->RunBoot(10.0f), std::nullopt);
    EXPECT_EQ(Time::frameCount(), 0);
}

TEST_F(GameSessionTest, AMissingBootSceneIsReportedNotLoaded) {
    session = Make("NoSuchBoot");
    EXPECT_FALSE(session->Start());
    EXPECT_EQ(session->RunBoot(10.0f), std::nullopt);
    EXPECT_TRUE(Log::Contains("the boot scene \"NoSuchBoot\" is not registered"));
}

TEST_F(GameSessionTest, FramesCountGameSecondsOrUnscaledOnesWhilePaused) {
    session = Make("RunnerBoot");
    // At scale 0.5 a frame counts half its length, but at 0 it counts in full, so a count of
    // seconds still advances while the game is paused.
    for (const auto& [scale, counted] :
         {std::pair{1.0f, kFrame}, std::pair{0.5f, kFrame / 2}, std::pair{0.0f, kFrame}}) {
        Time::SetTimeScale(scale);
        EXPECT_FLOAT_EQ(session->StepFrame(), counted) << "time scale " << scale;
    }
}

TEST_F(GameSessionTest, AProfileThatCannotBeOpenedLeavesTheGameRunning) {
    // A plain file stands where the data folder's parent should be, so the folder can't be
    // created.
    test::WriteFile(folder.Path() / "file", "not a folder");
    DataFolder::SetOverride(folder.Path() / "file" / "data");
    session = std::make_unique<GameSession>("HandoverBoot", kFrame);
    EXPECT_FALSE(session->OpenProfile());
    EXPECT_TRUE(Log::Contains("playing on without saving"));
    // With no profile open the write is dropped, and the read gives 0 rather than 5.
    PrefsStore::SetInt("Money", 5);
    EXPECT_EQ(PrefsStore::GetInt("Money"), 0);
    EXPECT_EQ(session->RunBoot(10.0f), "RunnerNext");
}

TEST_F(GameSessionTest, EndingTheSessionUnloadsScenesBeforeClosingTheProfile) {
    session = Make("HandoverBoot");
    ASSERT_EQ(session->RunBoot(10.0f), "RunnerNext");
    // Destroying the session must close the store. Reopening it reads back what was saved, so the
    // value is found only if the scene wrote it before the close.
    session.reset();
    EXPECT_FALSE(PrefsStore::IsOpen());
    ASSERT_TRUE(PrefsStore::Open(DataFolder::ProfileFile()));
    EXPECT_EQ(PrefsStore::GetInt("savedOnExit"), 1) << "the scene's OnDestroy write was lost";
    PrefsStore::Close();
}

}  // namespace
}  // namespace lurno

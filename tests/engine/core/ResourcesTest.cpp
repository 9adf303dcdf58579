/*
 * Checks that a factory registered under a path runs at the first load and not before, and that
 * later loads share its result until the path is registered again or the store is cleared.
 * Registration and loading go through static calls, so the fixture resets class state before each
 * test and empties the store after it. Failing loads are judged twice: by the null they return and
 * by what the log recorded.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/EngineClassState.h"
#include "engine/core/ClassState.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace lurno {
namespace {

struct Palette {
    std::string name;
};
// Unrelated to Palette, so that asking for it at a Palette path causes a type mismatch.
struct Sound {};

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        EngineClassState::Register();
        ClassState::ResetAll();
        // Contains still finds messages while the log is quiet; the tests of failing loads rely on
        // that.
        Log::SetQuiet(true);
    }
    void TearDown() override {
        Resources::Clear();
        Log::SetQuiet(false);
    }
};

TEST_F(ResourcesTest, OnePathMakesOneInstanceOnFirstLoad) {
    int made = 0;
    Resources::Register<Palette>("Art/Palette", [&made] {
        ++made;
        return std::make_shared<Palette>(Palette{"warm"});
    });
    EXPECT_EQ(made, 0);
    auto first = Resources::Load<Palette>("Art/Palette");
    auto second = Resources::Load<Palette>("Art/Palette");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->name, "warm");
    EXPECT_EQ(made, 1);
}

TEST_F(ResourcesTest, BadLoadsLogThePathAndGiveNull) {
    Resources::Register<Palette>("Art/Palette", [] { return std::make_shared<Palette>(); });
    // A registered path whose factory yields null must fail like an unknown one.
    Resources::Register<Palette>("Art/Broken", [] { return std::shared_ptr<Palette>(); });

    EXPECT_EQ(Resources::Load<Palette>("Art/Missing"), nullptr);
    EXPECT_TRUE(Log::Contains("Art/Missing"));
    EXPECT_EQ(Resources::Load<Sound>("Art/Palette"), nullptr);
    EXPECT_TRUE(Log::Contains("not of the requested type"));
    EXPECT_EQ(Resources::Load<Palette>("Art/Broken"), nullptr);
    EXPECT_TRUE(Log::Contains("Art/Broken"));
    // A type mismatch must not spoil the path for readers of the right type.
    EXPECT_NE(Resources::Load<Palette>("Art/Palette"), nullptr);
}

TEST_F(ResourcesTest, RegisteringAgainReplacesTheInstanceAndClearForgetsAll) {
    Resources::Register<Palette>("Art/Palette",
                                 [] { return std::make_shared<Palette>(Palette{"old"}); });
    // Loading before the second Register matters: it makes an instance that the new registration
    // has to drop.
    auto old = Resources::Load<Palette>("Art/Palette");
    Resources::Register<Palette>("Art/Palette",
                                 [] { return std::make_shared<Palette>(Palette{"new"}); });
    auto replaced = Resources::Load<Palette>("Art/Palette");
    ASSERT_NE(replaced, nullptr);
    EXPECT_EQ(replaced->name, "new");
    EXPECT_EQ(old->name, "old");  // holders of the old instance keep it

    Resources::Clear();
    EXPECT_FALSE(Resources::IsRegistered("Art/Palette"));
    EXPECT_EQ(Resources::Load<Palette>("Art/Palette"), nullptr);
}

}  // namespace
}  // namespace lurno

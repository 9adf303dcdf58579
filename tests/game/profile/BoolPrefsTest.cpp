/*
 * Checks how booleans sit on top of integer preferences: true is stored as 1, false as 0, and
 * reading gives true for the integer 1 and false for the other integers tried, for a missing key
 * and for a string or float of 1.
 */
#include "game/profile/BoolPrefs.h"

#include <gtest/gtest.h>

#include "engine/store/PrefsStore.h"
#include "engine/store/TempProfile.h"

namespace lurno::test {
namespace {

using BoolPrefsTest = TempProfileTest;

TEST_F(BoolPrefsTest, OnlyTheIntegerOneIsTrue) {
    struct Case {
        int32_t stored;
        bool expected;
    };
    for (const Case& c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
        PrefsStore::SetInt("isMusicPlay", c.stored);
        EXPECT_EQ(BoolPrefs::GetBool("isMusicPlay"), c.expected) << c.stored;
    }
    EXPECT_FALSE(BoolPrefs::GetBool("never written"));
    PrefsStore::SetString("isMusicPlay", "1");
    EXPECT_FALSE(BoolPrefs::GetBool("isMusicPlay"));
    PrefsStore::SetFloat("isMusicPlay", 1.0f);
    EXPECT_FALSE(BoolPrefs::GetBool("isMusicPlay"));
}

TEST_F(BoolPrefsTest, SetBoolStoresOneOrZeroForIntegerReaders) {
    EXPECT_TRUE(BoolPrefs::SetBool("Garage2", true));
    EXPECT_EQ(PrefsStore::KindOf("Garage2"), PrefsStore::PrefKind::Int);
    EXPECT_EQ(PrefsStore::GetInt("Garage2"), 1);
    EXPECT_TRUE(BoolPrefs::GetBool("Garage2"));
    EXPECT_TRUE(BoolPrefs::SetBool("Garage2", false));
    EXPECT_EQ(PrefsStore::GetInt("Garage2"), 0);
    // False is written as 0 rather than by deleting the key, so HasKey can tell it from a value
    // never set.
    EXPECT_TRUE(PrefsStore::HasKey("Garage2"));
    EXPECT_FALSE(BoolPrefs::GetBool("Garage2"));
}

}  // namespace
}  // namespace lurno::test

/*
 * Checks how arrays of floats, ints and bools are packed into one string preference and read back.
 * A stored value is Base64 over a type byte and the elements, low byte first; the bool block also
 * has a four-byte count before its packed bits. Writers are compared with texts prepared by hand,
 * and readers are fed good, missing and damaged texts. A missing key reads as empty, or as a zero
 * colour, in silence; a damaged one reads the same but leaves a log message, so the tests look at
 * the log history as well as the result.
 */
#include "game/profile/ArrayPrefs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/PrefsStore.h"
#include "engine/store/TempProfile.h"

namespace lurno::test {
namespace {

// The expected texts are Base64 of byte blocks written out by hand:
//   floats: 00 | 00 00 80 3F | 00 00 00 3F | 00 00 80 3E | 00 00 00 00   (1, 0.5, 0.25, 0)
//   ints:   01 | 01 00 00 00 | FE FF FF FF | 04 03 02 01                 (1, -2, 0x01020304)
//   bools:  02 | 0A 00 00 00 | 0D F3        (ten elements: 1 0 1 1 0 0 0 0, then 1 1; the six
//                                            high bits of F3 lie past the count)
constexpr const char* kColorText = "AAAAgD8AAAA/AACAPgAAAAA=";
// The four bytes of -2 are FE FF FF FF, two's complement with the low byte first; the bytes of
// 0x01020304 all differ, so a swapped order would show.
constexpr const char* kIntsText = "AQEAAAD+////BAMCAQ==";
// Bits run from the lowest up: 0D is 1 + 4 + 8, which gives 1 0 1 1 0 0 0 0, and the two low bits
// of F3 give the last two elements.
constexpr const char* kTenBoolsText = "AgoAAAAN8w==";

using ArrayPrefsTest = TempProfileTest;

TEST_F(ArrayPrefsTest, ColorIsStoredAsAFloatBlock) {
    ArrayPrefs::SetColor("Camaro_withDoor_BodyColor", {1.0f, 0.5f, 0.25f, 0.0f});
    EXPECT_EQ(PrefsStore::GetString("Camaro_withDoor_BodyColor"), kColorText);
    EXPECT_EQ(ArrayPrefs::GetColor("Camaro_withDoor_BodyColor"),
              glm::vec4(1.0f, 0.5f, 0.25f, 0.0f));
}

TEST_F(ArrayPrefsTest, ColorReadsTheFirstFourOfLongerFloatBlocks) {
    // 00 | 0.1 0.2 0.3 0.4 9.0
    PrefsStore::SetString("S600_withDoor_BodyColor", "AM3MzD3NzEw+mpmZPs3MzD4AABBB");
    EXPECT_EQ(ArrayPrefs::GetColor("S600_withDoor_BodyColor"), glm::vec4(0.1f, 0.2f, 0.3f, 0.4f));
}

TEST_F(ArrayPrefsTest, IntArrayIsStoredAsAnIntBlock) {
    const std::vector<int32_t> values = {1, -2, 0x01020304};
    ArrayPrefs::SetIntArray("photoNumbers", values);
    EXPECT_EQ(PrefsStore::GetString("photoNumbers"), kIntsText);
    EXPECT_EQ(ArrayPrefs::GetIntArray("photoNumbers"), values);

    // An empty array is still written, as the type byte alone, so the key exists and reads back
    // without a log message.
    ArrayPrefs::SetIntArray("photoNumbers", {});
    EXPECT_EQ(PrefsStore::GetString("photoNumbers"), "AQ==");
    EXPECT_TRUE(ArrayPrefs::GetIntArray("photoNumbers").empty());
    EXPECT_TRUE(Log::History().empty());
}

TEST_F(ArrayPrefsTest, BoolArrayIsCutToItsStoredCount) {
    PrefsStore::SetString("flags", kTenBoolsText);
    // Two packed bytes hold sixteen bits, so the count of ten is what keeps the spare six from
    // coming back as elements.
    EXPECT_EQ(ArrayPrefs::GetBoolArray("flags"), (std::vector<bool>{1, 0, 1, 1, 0, 0, 0, 0, 1, 1}));
    PrefsStore::SetString("flags", "AgAAAAA=");  // 02 | count 0
    EXPECT_TRUE(ArrayPrefs::GetBoolArray("flags").empty());
    EXPECT_TRUE(Log::History().empty());
}

TEST_F(ArrayPrefsTest, MissingKeysReadEmptyWithoutComplaint) {
    EXPECT_TRUE(ArrayPrefs::GetBoolArray("SellBuy_CarSelect").empty());
    EXPECT_TRUE(ArrayPrefs::GetIntArray("photoNumbers").empty());
    EXPECT_EQ(ArrayPrefs::GetColor("i8_withDoor_BodyColor"), glm::vec4(0.0f));
    // A key holding an int is not a stored array either.
    PrefsStore::SetInt("photoNumbers", 3);
    EXPECT_TRUE(ArrayPrefs::GetIntArray("photoNumbers").empty());
    EXPECT_TRUE(Log::History().empty());
}

TEST_F(ArrayPrefsTest, UndecodableValuesLogAndReadEmptyLeavingTheProfileAlone) {
    enum class Reader { Bools, Ints, Color };
    struct Case {
        const char* name;
        const char* stored;
        Reader reader;
        std::string message;
    };
    // The message tells which check refused the text. One that cannot be decoded, or whose length
    // or count does not fit, is reported as corrupt; a sound block of another type and a colour
    // with fewer than four channels get messages of their own.
    const std::vector<Case> cases = {
        {"bool block of four bytes", "AgEAAA==", Reader::Bools, "Corrupt preference file for K"},
        {"bool block of type 1", "AQEAAAAB", Reader::Bools, "K is not a boolean array"},
        {"bool count beyond the bits", "AgkAAAD/", Reader::Bools, "Corrupt preference file for K"},
        {"negative bool count", "Av//////", Reader::Bools, "Corrupt preference file for K"},
        {"bools not Base64", "not base64!", Reader::Bools, "Corrupt preference file for K"},
        {"int block of wrong length", "AQEAAA==", Reader::Ints, "Corrupt preference file for K"},
        {"int array from a float block", kColorText, Reader::Ints, "K is not an int array"},
        {"ints not Base64", "AQ=A", Reader::Ints, "Corrupt preference file for K"},
        {"colour from an int block", kIntsText, Reader::Color, "K is not a float array"},
        {"colour of two floats", "AAAAgD8AAIA/", Reader::Color, "K holds 2 colour channels"},
        {"colour block of wrong length", "AAAAgD8A", Reader::Color,
         "Corrupt preference file for K"},
        {"colour not Base64", "#FF0000", Reader::Color, "Corrupt preference file for K"},
    };
    PrefsStore::SetInt("Money", 500000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared per case, or a message from an earlier case could satisfy the check.
        Log::ClearHistory();
        PrefsStore::SetString("K", c.stored);
        switch (c.reader) {
            case Reader::Bools:
                EXPECT_TRUE(ArrayPrefs::GetBoolArray("K").empty());
                break;
            case Reader::Ints:
                EXPECT_TRUE(ArrayPrefs::GetIntArray("K").empty());
                break;
            case Reader::Color:
                EXPECT_EQ(ArrayPrefs::GetColor("K"), glm::vec4(0.0f));
                break;
        }
        EXPECT_TRUE(Log::Contains(c.message));
        // Reading a bad value destroys nothing.
        EXPECT_EQ(PrefsStore::GetString("K"), c.stored);
        EXPECT_EQ(PrefsStore::GetInt("Money"), 500000);
    }
}

}  // namespace
}  // namespace lurno::test

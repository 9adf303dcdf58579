// The decal layout files: an exact round trip, and damaged or hostile files that load no more
// than their sound entries, with one log line per refusal, and never touch another car's files.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/DataFolder.h"
#include "engine/store/TempProfile.h"
#include "game/custom/DecalLayoutFile.h"

namespace lurno::test {
namespace {

// Entries differ by index so that a mix-up in order shows. Indices 0 to 4 cover all four flip
// pairs: none at 0, both at 1, only flipX at 3, only flipY at 4. The damage tests search for the
// exact text written for Sample(0), such as 1.5855248 and NUMBER7, so changing a value here means
// changing them too.
DecalRecord Sample(int i) {
    DecalRecord decal;
    decal.lastControlUIPosition = {5.2151957f + i, 0.9784374f, -7.72f};
    decal.scaleVector3 = glm::vec3(1.5855248f);
    decal.positionVector3 = {-0.09532732f, 0.1f * static_cast<float>(i) - 0.3f, -0.001f * (i + 1)};
    decal.eulerAnglesVector3 = {0.0f, 0.0f, 1e-5f + 33.3f * i};
    decal.color = {0.1f, 0.2f, 1.0f / 3.0f, 1.0f};
    decal.decalName = i % 2 == 0 ? "NUMBER7" : "FLAG4";
    decal.decalCategory = i % 2 == 0 ? "NUMBERS" : "FLAGS";
    decal.sortingOrder = i + 1;
    decal.flipX = i % 2 == 1;
    decal.flipY = i % 3 == 1;
    decal.imageSizeDelta = {41.600002f, 52.0f};
    return decal;
}

// Copies byte for byte with no terminator added, so text that is not valid XML or not even text
// reaches the parser unchanged.
std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

// The sound frame around a list, so that a case built with it can fail only through what is put
// inside.
std::string EntryXml(const std::string& inner) {
    return "<?xml version=\"1.0\"?><DecalsDataBase><AllDecalProps>" + inner +
           "</AllDecalProps></DecalsDataBase>";
}

// Cuts one entry, closing tag included, out of what the writer really produces. The damaged cases
// therefore follow the file format without a second copy of it here.
std::string Prop(const DecalRecord& decal) {
    const std::string text = DecalLayoutFile::Write(std::vector<DecalRecord>{decal});
    const size_t begin = text.find("<DecalProp>");
    const size_t end = text.find("</DecalProp>") + std::string("</DecalProp>").size();
    return text.substr(begin, end - begin);
}

class DecalLayoutFileTest : public TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        // Quiet logging still keeps its history, which Log::Contains searches. The refusals these
        // tests provoke stay out of the output but can be checked.
        Log::SetQuiet(true);
        Log::ClearHistory();
    }
    void TearDown() override {
        Log::SetQuiet(false);
        TempFolderTest::TearDown();
    }
};

TEST_F(DecalLayoutFileTest, EveryFieldReadsBackExactlyInOrder) {
    std::vector<DecalRecord> decals;
    for (int i = 0; i < 5; ++i) {
        decals.push_back(Sample(i));
    }
    ASSERT_TRUE(DataFolder::Ensure());
    const auto file = DecalLayoutFile::FileOf("Skyline_withDoor");
    ASSERT_TRUE(DecalLayoutFile::Save(decals, file));
    // Compares whole vectors, so every value must come back equal and the entries must keep their
    // order.
    EXPECT_EQ(DecalLayoutFile::Load(file), decals);
    const std::string text = ReadFile(file);
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // test that the text begins with the XML declaration.
    EXPECT_EQ(text.rfind("<?xml", 0), 0u);
    // Comes from the z rotation of Sample(0), which is 1e-5f + 33.3f * 0.
    EXPECT_NE(text.find("<z>1e-05</z>"), std::string::npos) << "the shortest exact form";
    const char* order[] = {"lastControlUIPosition",
                           "scaleVector3",
                           "positionVector3",
                           "eulerAnglesVector3",
                           "color",
                           "decalName",
                           "decalCategory",
                           "sortingOrder",
                           "flipX",
                           "flipY",
                           "imageSizeDelta"};
    // Each search starts where the previous element was found, so the position only moves forward
    // through the text.
    size_t at = 0;
    for (const char* element : order) {
        const size_t found = text.find(std::string("<") + element + ">", at);
        ASSERT_NE(found, std::string::npos) << element << " in its place";
        at = found;
    }
}

TEST_F(DecalLayoutFileTest, AnEmptyLayoutIsAValidFileWithAnEmptyList) {
    const std::string text = DecalLayoutFile::Write({});
    // Left without its closing bracket so that both a self-closing element and an opening and
    // closing pair match.
    EXPECT_NE(text.find("<AllDecalProps"), std::string::npos);
    EXPECT_TRUE(DecalLayoutFile::Parse(Bytes(text), "empty").empty());
    EXPECT_FALSE(Log::Contains("XMLSaveLoadDecalProps")) << "an empty layout is not an error";
}

TEST_F(DecalLayoutFileTest, DamagedFilesLoadOnlyTheirSoundEntriesAndNameTheFileAndEntry) {
    const std::string good = Prop(Sample(0));
    // Damages the first match in a copy of the good entry and leaves the original for the next
    // case. The check reports a search text that the writer no longer produces, before replace
    // throws on the missing position.
    const auto with = [&](const std::string& from, const std::string& to) {
        std::string prop = good;
        const size_t at = prop.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return prop.replace(at, from.size(), to);
    };
    struct Case {
        const char* what;
        std::string text;
        size_t loaded;
        const char* logged;  // empty: no log line
    };
    std::string deep;
    for (int i = 0; i < 100; ++i) {
        deep += "<a>";
    }
    for (int i = 0; i < 100; ++i) {
        deep += "</a>";
    }
    // The truncated case keeps half of these two entries, which leaves elements unclosed. Such a
    // file is refused as a whole.
    const std::string full = DecalLayoutFile::Write(std::vector<DecalRecord>{Sample(0), Sample(1)});
    // The log counts entries from 0. One case puts the bad entry before the good one and expects
    // "decal 0", another puts it after and expects "decal 1", and both load 1: a refused entry
    // neither stops the ones after it nor discards the ones before it.
    const std::vector<Case> cases = {
        {"junk", "\x89PNG not a layout at all", 0, "not read"},
        {"truncated", full.substr(0, full.size() / 2), 0, "not read"},
        {"another root", "<Cars><AllDecalProps>" + good + "</AllDecalProps></Cars>", 0, "has no"},
        {"unknown elements are ignored",
         EntryXml("<Extra/>" + with("<flipX>", "<Shiny>1</Shiny><flipX>")), 1, ""},
        {"a number that is not one",
         EntryXml(with("<sortingOrder>1<", "<sortingOrder>one<") + good), 1, "decal 0"},
        {"an absurd scale", EntryXml(good + with("<x>1.5855248</x>", "<x>1e30</x>")), 1, "decal 1"},
        {"not a number", EntryXml(with("<r>0.1</r>", "<r>nan</r>")), 0, "decal 0"},
        {"off the canvas", EntryXml(with("<x>-0.09532732</x>", "<x>-40</x>")), 0, "off the canvas"},
        {"a negative order", EntryXml(with("<sortingOrder>1<", "<sortingOrder>-3<")), 0,
         "sorting order"},
        {"a missing field", EntryXml(with("<flipY>false</flipY>", "")), 0, "flipY"},
        {"a path for a name", EntryXml(with("NUMBER7", "../../profile")), 0, "template name"},
        {"an unknown category", EntryXml(with("NUMBERS", "BODY")), 0, "not a decal category"},
        {"deep nesting", EntryXml(deep), 0, "nested"},
    };
    for (const Case& c : cases) {
        // Without this, a message from an earlier case could satisfy the check, or break the one
        // that expects no message.
        Log::ClearHistory();
        // The second argument is only the name used in messages, as the bytes are passed in
        // directly and no such file is written.
        const std::vector<DecalRecord> decals =
            DecalLayoutFile::Parse(Bytes(c.text), "Test_withDoor.xml");
        EXPECT_EQ(decals.size(), c.loaded) << c.what;
        if (std::string(c.logged).empty()) {
            EXPECT_FALSE(Log::Contains("XMLSaveLoadDecalProps")) << c.what;
        } else {
            EXPECT_TRUE(Log::Contains(c.logged)) << c.what;
            EXPECT_TRUE(Log::Contains("Test_withDoor.xml")) << c.what << ": the file is named";
        }
    }
}

TEST_F(DecalLayoutFileTest, RandomBytesNeverCrashTheReader) {
    // The fixed seed gives the same bytes on every run, so a failing round can be repeated.
    std::mt19937 random(17);
    const std::string seed = DecalLayoutFile::Write(std::vector<DecalRecord>{Sample(0), Sample(1)});
    for (int round = 0; round < 300; ++round) {
        std::string text = seed;
        // Overwrites 1 to 8 bytes: one in round 0, eight in round 7, then one again in round 8.
        // Few changes keep most of the text well formed, so the damage also gets past the XML
        // parser to the checks on single fields.
        for (int flips = 0; flips < 1 + round % 8; ++flips) {
            text[random() % text.size()] = static_cast<char>(random() % 256);
        }
        const std::vector<DecalRecord> decals = DecalLayoutFile::Parse(Bytes(text), "fuzz");
        // The starting text holds two entries, and damage must not turn them into more.
        EXPECT_LE(decals.size(), 2u);
    }
}

TEST_F(DecalLayoutFileTest, AMissingFileLoadsNothingAndLogs) {
    // This test saves nothing, so the file cannot exist. The caller gets an empty layout and the
    // log names the file.
    EXPECT_TRUE(DecalLayoutFile::Load(DecalLayoutFile::FileOf("i8_withDoor")).empty());
    EXPECT_TRUE(Log::Contains("i8_withDoor.xml"));
}

}  // namespace
}  // namespace lurno::test

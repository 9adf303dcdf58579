/*
 * Exercises the process-wide PrefsStore against real SQLite files in a temporary folder: typed
 * values and keys, batches, and what Open does with files it cannot use. Three fixtures differ in
 * who opens the store. PrefsStoreTest starts with an empty open profile, while BadProfileTest and
 * UnsavableProfileTest start closed so that a test can prepare the file first. A damaged or
 * foreign file must be moved aside and replaced, but a healthy one that merely cannot be saved
 * must stay in place. RawSqlite looks at the files through a second connection, and
 * FaultyFileLayer makes the disk fail on demand.
 */
#include "engine/store/PrefsStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/FaultyFileLayer.h"
#include "engine/store/RawSqlite.h"
#include "engine/store/TempProfile.h"

namespace lurno::test {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using PrefKind = PrefsStore::PrefKind;
using Health = PrefsStore::Health;
using Fault = FaultyFileLayer::Fault;

using PrefsStoreTest = TempProfileTest;

TEST_F(PrefsStoreTest, KeyNeverWrittenReadsAsZeroOfEveryKind) {
    EXPECT_EQ(PrefsStore::GetInt("Money"), 0);
    // Compares bits because -0.0f == 0.0f: a result of 0x80000000 would pass a float comparison
    // but fails here.
    EXPECT_EQ(std::bit_cast<uint32_t>(PrefsStore::GetFloat("Money")), 0u);
    EXPECT_EQ(PrefsStore::GetString("Money"), "");
    // Asked after the three reads, so it also shows that reading a key does not create it.
    EXPECT_FALSE(PrefsStore::HasKey("Money"));
    EXPECT_EQ(PrefsStore::KindOf("Money"), PrefKind::None);
}

TEST_F(PrefsStoreTest, IntsRoundTrip) {
    // One key is reused, so each pass after the first also overwrites an existing value; the two
    // limits would show a column or cast narrower than 32 bits.
    for (int32_t value : {0, 1, -1, 500000, std::numeric_limits<int32_t>::min(),
                          std::numeric_limits<int32_t>::max()}) {
        PrefsStore::SetInt("Money", value);
        EXPECT_EQ(PrefsStore::GetInt("Money"), value);
        EXPECT_EQ(PrefsStore::KindOf("Money"), PrefKind::Int);
    }
}

TEST_F(PrefsStoreTest, FloatsRoundTripBitExact) {
    // -0, a subnormal, infinities and NaNs with payloads are where a lossy column shows.
    for (uint32_t bits : {0x00000000u, 0x80000000u, 0x3DF5C28Fu /* 0.12 */, 0x00000001u,
                          0x7F7FFFFFu, 0x7F800000u, 0xFF800000u, 0x7FC12345u, 0x7F800001u}) {
        PrefsStore::SetFloat("musicVolume", std::bit_cast<float>(bits));
        // A float comparison would not do: a NaN never equals itself, so correct NaN results would
        // fail, and -0 read back as +0 would pass.
        EXPECT_EQ(std::bit_cast<uint32_t>(PrefsStore::GetFloat("musicVolume")), bits)
            << std::hex << bits;
    }
    EXPECT_EQ(PrefsStore::KindOf("musicVolume"), PrefKind::Float);
}

TEST_F(PrefsStoreTest, StringsRoundTripByteForByte) {
    std::string longText;
    // Whole pieces are appended until the size reaches 200000 bytes, so the text ends slightly
    // past that and never in the middle of a multi-byte character.
    while (longText.size() < 200000) {
        longText += "Ünïcødé 🚗 sürücü — ";
    }
    // The s suffix keeps the length of "a\0b" at 3; as a plain C string it would end at the zero
    // byte and the test would compare only "a".
    for (const std::string& value : {""s, "Garage2"s, "a\0b"s, longText}) {
        PrefsStore::SetString("SelectedGarageName", value);
        EXPECT_EQ(PrefsStore::GetString("SelectedGarageName"), value);
        EXPECT_EQ(PrefsStore::KindOf("SelectedGarageName"), PrefKind::String);
    }
}

TEST_F(PrefsStoreTest, KeysAreDistinctExactlyAsSpelled) {
    // Quotes and SQL in a key are just bytes; a concatenated query would break on them.
    const std::vector<std::string> keys = {"Garage2",
                                           "garage2",
                                           "GARAGE2",
                                           "Garage2 ",
                                           "it's",
                                           "\"quoted\"",
                                           "'; DROP TABLE prefs; --",
                                           "x' OR '1'='1",
                                           "ключ",
                                           "車🚗",
                                           "",
                                           "a\0b"s,
                                           "a"};
    // Every key is written before any is read, so two keys treated as one show up: if case were
    // ignored, "garage2" (101) would overwrite "Garage2" (100). Adding 100 keeps each value away
    // from 0, which is what a missing key reads as.
    for (size_t i = 0; i < keys.size(); ++i) {
        PrefsStore::SetInt(keys[i], static_cast<int32_t>(i) + 100);
    }
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(PrefsStore::GetInt(keys[i]), static_cast<int32_t>(i) + 100) << keys[i];
    }
    // A prefix of several stored keys, yet never written itself, so a lookup by prefix would be
    // caught.
    EXPECT_FALSE(PrefsStore::HasKey("Garage"));
}

TEST_F(PrefsStoreTest, ReadingAnotherKindGivesThatKindsZero) {
    PrefsStore::SetInt("Level", 7);
    PrefsStore::SetFloat("Global_Volume", 1.0f);
    PrefsStore::SetString("Save", "Vorandel");
    EXPECT_EQ(PrefsStore::GetFloat("Level"), 0.0f);
    EXPECT_EQ(PrefsStore::GetString("Level"), "");
    EXPECT_EQ(PrefsStore::GetInt("Global_Volume"), 0);
    EXPECT_EQ(PrefsStore::GetString("Global_Volume"), "");
    EXPECT_EQ(PrefsStore::GetInt("Save"), 0);
    EXPECT_EQ(PrefsStore::GetFloat("Save"), 0.0f);
    // The mismatched reads changed nothing.
    EXPECT_EQ(PrefsStore::GetInt("Level"), 7);
    EXPECT_EQ(PrefsStore::GetFloat("Global_Volume"), 1.0f);
    EXPECT_EQ(PrefsStore::GetString("Save"), "Vorandel");
    // Reading the wrong kind is an ordinary outcome for callers, so it must not leave a log line
    // either.
    EXPECT_FALSE(Log::Contains("PrefsStore"));
}

// A key holds one value of one kind. After each write the previous kind's getter must fall back to
// its zero, which would fail if values of different kinds were kept side by side.
TEST_F(PrefsStoreTest, WritingAnotherKindReplacesTheValueAndItsKind) {
    PrefsStore::SetInt("photoNumbers", 3);
    PrefsStore::SetString("photoNumbers", "AQ==");
    EXPECT_EQ(PrefsStore::KindOf("photoNumbers"), PrefKind::String);
    EXPECT_EQ(PrefsStore::GetInt("photoNumbers"), 0);
    EXPECT_EQ(PrefsStore::GetString("photoNumbers"), "AQ==");
    PrefsStore::SetFloat("photoNumbers", 2.5f);
    EXPECT_EQ(PrefsStore::KindOf("photoNumbers"), PrefKind::Float);
    EXPECT_EQ(PrefsStore::GetString("photoNumbers"), "");
    EXPECT_EQ(PrefsStore::GetFloat("photoNumbers"), 2.5f);
}

TEST_F(PrefsStoreTest, DeleteKeyRemovesOnlyThatKeyAndDeleteAllEmptiesTheProfile) {
    PrefsStore::SetInt("Money", 500000);
    PrefsStore::SetInt("PMoney", 2500);
    PrefsStore::SetString("Save", "Vorandel");
    PrefsStore::DeleteKey("Money");
    // Deleting an absent key is a quiet no-op; the log check at the end of the test covers this
    // call too.
    PrefsStore::DeleteKey("never written");
    EXPECT_FALSE(PrefsStore::HasKey("Money"));
    EXPECT_EQ(PrefsStore::GetInt("PMoney"), 2500);
    PrefsStore::DeleteAll();
    EXPECT_FALSE(PrefsStore::HasKey("PMoney"));
    EXPECT_FALSE(PrefsStore::HasKey("Save"));
    // DeleteAll empties the profile but leaves it open and writable.
    PrefsStore::SetInt("Money", 1);
    EXPECT_EQ(PrefsStore::GetInt("Money"), 1);
    EXPECT_FALSE(Log::Contains("PrefsStore"));
}

TEST_F(PrefsStoreTest, ValuesSurviveClosingAndReopening) {
    PrefsStore::SetInt("Level", 12);
    PrefsStore::SetFloat("usingTimeBattery", 37.25f);
    PrefsStore::SetString("SelectedGarageName", "Garage2");
    PrefsStore::SetInt("Money", 1);
    // A deletion has to survive reopening just as a written value does, so the key is written and
    // removed before the close.
    PrefsStore::DeleteKey("Money");
    PrefsStore::Close();
    EXPECT_FALSE(PrefsStore::IsOpen());
    EXPECT_EQ(PrefsStore::Path(), fs::path());

    // Stops the test on failure, since a closed store answers with zeros and the checks below
    // would only repeat the same failure.
    ASSERT_TRUE(PrefsStore::Open(ProfileFile()));
    EXPECT_TRUE(PrefsStore::IsOpen());
    EXPECT_EQ(PrefsStore::Path(), ProfileFile());
    EXPECT_EQ(PrefsStore::GetInt("Level"), 12);
    EXPECT_EQ(PrefsStore::GetFloat("usingTimeBattery"), 37.25f);
    EXPECT_EQ(PrefsStore::GetString("SelectedGarageName"), "Garage2");
    EXPECT_FALSE(PrefsStore::HasKey("Money"));
    // Reopening must accept the store's own file; had it been judged damaged, a fresh profile
    // would have taken its place and the old one would carry this prefix.
    EXPECT_TRUE(NamesStartingWith(folder.Path(), "profile.db.corrupt").empty());
}

TEST_F(PrefsStoreTest, OpenCreatesMissingFolders) {
    const fs::path nested = folder.Path() / "a" / "b" / "profile.db";
    // The fixture's profile is still open here, so this also covers opening a second path without
    // calling Close first.
    ASSERT_TRUE(PrefsStore::Open(nested));
    PrefsStore::SetInt("Level", 1);
    EXPECT_EQ(PrefsStore::GetInt("Level"), 1);
    EXPECT_TRUE(fs::exists(nested));
}

TEST_F(PrefsStoreTest, ClosedStoreReadsZerosAndLogsWrites) {
    PrefsStore::SetInt("Money", 5);
    PrefsStore::Close();
    EXPECT_EQ(PrefsStore::GetInt("Money"), 0);
    EXPECT_FALSE(PrefsStore::HasKey("Money"));
    // A write to a closed store is dropped, not queued: after reopening, the value is still 5 and
    // not 6.
    PrefsStore::SetInt("Money", 6);
    EXPECT_TRUE(Log::Contains("PrefsStore: cannot write \"Money\": no profile is open"));
    ASSERT_TRUE(PrefsStore::Open(ProfileFile()));
    EXPECT_EQ(PrefsStore::GetInt("Money"), 5);
}

TEST_F(PrefsStoreTest, AHealthyProfileIsSaved) {
    EXPECT_EQ(PrefsStore::ProfileHealth(), Health::Healthy);
    EXPECT_TRUE(PrefsStore::IsSaving());
    PrefsStore::Close();
    EXPECT_EQ(PrefsStore::ProfileHealth(), Health::Closed);
    EXPECT_FALSE(PrefsStore::IsSaving());
}

TEST_F(PrefsStoreTest, FailedWriteLogsTheKeyAndKeepsTheOldValue) {
    PrefsStore::SetInt("Money", 5);
    {
        // Another connection holding the write lock makes our write fail once the wait ends.
        RawSqlite other(ProfileFile());
        // BEGIN IMMEDIATE takes the write lock at once. The uncommitted DELETE must stay invisible
        // to the store, and the ROLLBACK below brings the rows back.
        other.Exec("BEGIN IMMEDIATE; DELETE FROM prefs;");
        PrefsStore::SetInt("Money", 6);
        other.Exec("ROLLBACK");
    }
    EXPECT_TRUE(Log::Contains("PrefsStore: cannot write \"Money\": database is locked"));
    EXPECT_EQ(PrefsStore::GetInt("Money"), 5);
    // The failed write must not leave the store stuck: the next one succeeds without reopening.
    PrefsStore::SetInt("Money", 7);
    EXPECT_EQ(PrefsStore::GetInt("Money"), 7);
}

// Opening over a file that is not a healthy profile.
class BadProfileTest : public TempFolderTest {
protected:
    // The moved-aside store files; companions ("-wal", "-shm") travel with them.
    std::vector<std::string> MovedAside() const {
        std::vector<std::string> stores;
        for (const std::string& name : NamesStartingWith(folder.Path(), "profile.db.corrupt-")) {
            // Companion names are the store's name plus a suffix, so without this filter one file
            // moved together with its log would count as two or three.
            if (!name.ends_with("-wal") && !name.ends_with("-shm")) {
                stores.push_back(name);
            }
        }
        return stores;
    }

    // Opens over the prepared file and checks what must hold for every bad file: one log line
    // names both paths, the file is kept under its new name, and a fresh profile works.
    // Returns the moved-aside path.
    fs::path OpenAndExpectMovedAside() {
        // EXPECT is used throughout because gtest's ASSERT macros return without a value and do
        // not compile in a function that returns a path.
        EXPECT_TRUE(PrefsStore::Open(ProfileFile()));
        const std::vector<std::string> moved = MovedAside();
        EXPECT_EQ(moved.size(), 1u);
        // The failed expectation above does not stop the function, so this guards the call to
        // front() on an empty vector.
        if (moved.empty()) {
            return {};
        }
        const fs::path movedTo = folder.Path() / moved.front();
        bool oneLineNamesBoth = false;
        for (const std::string& line : Log::History()) {
            // The space after the path matters: the moved-aside path begins with the profile's own
            // path, so a bare "profile.db" would also match inside "profile.db.corrupt-" and a
            // line naming only the new path would pass.
            oneLineNamesBoth =
                oneLineNamesBoth || (line.find(ProfileFile().string() + " ") != std::string::npos &&
                                     line.find(movedTo.string()) != std::string::npos);
        }
        EXPECT_TRUE(oneLineNamesBoth);

        // Some prepared files did hold "Money"; finding it here would mean that old content leaked
        // into the fresh profile.
        EXPECT_FALSE(PrefsStore::HasKey("Money"));
        PrefsStore::SetInt("Money", 42);
        PrefsStore::Close();
        // The second open proves that the replacement is itself accepted: 42 is still there and
        // the count of moved-aside files stays at one.
        EXPECT_TRUE(PrefsStore::Open(ProfileFile()));
        EXPECT_EQ(PrefsStore::GetInt("Money"), 42);
        EXPECT_EQ(MovedAside().size(), 1u);
        PrefsStore::Close();
        return movedTo;
    }

    // A real profile with enough values to span many pages.
    void WriteLargeProfile() {
        ASSERT_TRUE(PrefsStore::Open(ProfileFile()));
        // The values alone come to 2000 * 100 = 200000 bytes, more than SQLite's largest page of
        // 65536, so cutting the file in half removes whole pages of content.
        for (int i = 0; i < 2000; ++i) {
            PrefsStore::SetString("key" + std::to_string(i), std::string(100, 'x'));
        }
        PrefsStore::Close();
    }
};

TEST_F(BadProfileTest, FilesThatAreNotProfilesAreMovedAsideByteForByte) {
    struct Case {
        std::string name;
        std::function<void()> prepare;
    };
    const std::vector<Case> cases = {
        {"random bytes",
         [this] {
             // The fixed seed gives the same bytes on every run, so a failure can be repeated.
             std::mt19937 random(7);
             std::string bytes(8192, '\0');
             for (char& byte : bytes) {
                 byte = static_cast<char>(random());
             }
             WriteFile(ProfileFile(), bytes);
         }},
        {"truncated profile",
         [this] {
             WriteLargeProfile();
             // The start of the file stays intact, so a check of the header's signature alone
             // would accept it.
             fs::resize_file(ProfileFile(), fs::file_size(ProfileFile()) / 2);
         }},
        {"only the header left",
         [this] {
             WriteLargeProfile();
             // 100 bytes is exactly the length of the SQLite database header, so the signature is
             // right but no table can be read.
             fs::resize_file(ProfileFile(), 100);
         }},
        {"another program's table",
         [this] {
             // The temporary connection closes at the end of this statement, so the file is
             // complete before its bytes are read for comparison.
             RawSqlite(ProfileFile())
                 .Exec(
                     "CREATE TABLE scores(player TEXT, points INTEGER);"
                     "INSERT INTO scores VALUES('anna', 3);");
         }},
        {"a prefs table of another layout",
         [this] {
             // The table name and both column names look plausible here, so recognising a profile
             // by the name of its table is not enough.
             RawSqlite(ProfileFile())
                 .Exec(
                     "CREATE TABLE prefs(key TEXT PRIMARY KEY, value TEXT);"
                     "INSERT INTO prefs VALUES('Money', '12');");
         }},
        {"a key renamed in the file's bytes",
         [this] {
             // "PMoney" becomes "ZMoney": the keys are no longer in order, so a lookup of
             // "StartMoney" would find nothing while the file still looks well formed.
             ASSERT_TRUE(PrefsStore::Open(ProfileFile()));
             PrefsStore::SetInt("Money", 500000);
             PrefsStore::SetInt("PMoney", 2500);
             PrefsStore::SetInt("StartMoney", 1);
             PrefsStore::SetString("Save", "Vorandel");
             PrefsStore::Close();
             std::string bytes = ReadFile(ProfileFile());
             const size_t at = bytes.find("PMoney");
             ASSERT_NE(at, std::string::npos);
             // The name must occur only once in the file; with a second copy, changing one byte
             // would leave the two disagreeing, which is a different kind of damage.
             ASSERT_EQ(bytes.find("PMoney", at + 1), std::string::npos);
             // The stored order becomes Money, ZMoney, Save, StartMoney. A search for "StartMoney"
             // that meets "ZMoney" turns towards the smaller keys, away from the entry it wants.
             bytes[at] = 'Z';
             WriteFile(ProfileFile(), bytes);
         }},
        {"a profile with an extra table",
         [this] {
             // The prefs table is whole and full of values; the additional table alone must be
             // enough for the file to be rejected.
             WriteLargeProfile();
             RawSqlite(ProfileFile()).Exec("CREATE TABLE extra(x);");
         }},
        {"a header naming a schema format no SQLite writes",
         [this] {
             // SQLite calls this a plain error, not damage: the file would never be saved again.
             WriteLargeProfile();
             std::string bytes = ReadFile(ProfileFile());
             bytes[47] = 9;  // the schema format number, big-endian at offset 44; 4 is current
             WriteFile(ProfileFile(), bytes);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs an empty folder, because OpenAndExpectMovedAside expects exactly one
        // moved-aside file. The log is cleared for the same reason: an earlier case's line must
        // not satisfy this one.
        fs::remove_all(folder.Path());
        fs::create_directories(folder.Path());
        Log::ClearHistory();
        c.prepare();
        // Must be read before opening, since Open renames the file and puts a new profile under
        // its old name.
        const std::string original = ReadFile(ProfileFile());
        const fs::path movedTo = OpenAndExpectMovedAside();
        EXPECT_EQ(ReadFile(movedTo), original);
    }
}

TEST_F(BadProfileTest, ForeignDatabaseKeepsItsUncheckpointedLogBesideIt) {
    // Copying the files while the writer is open captures a row that lives only in the log.
    const fs::path wal = fs::path(ProfileFile()) += "-wal";
    {
        const fs::path source = folder.Path() / "source.db";
        RawSqlite writer(source);
        // With automatic checkpoints off, the inserted row stays in "source.db-wal". Closing the
        // writer would fold the log into the database and delete it, so both copies are made
        // inside this block.
        writer.Exec(
            "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;"
            "CREATE TABLE scores(points INTEGER); INSERT INTO scores VALUES(31);");
        fs::copy_file(source, ProfileFile());
        fs::copy_file(fs::path(source) += "-wal", wal);
    }
    const std::string original = ReadFile(ProfileFile());
    const std::string originalWal = ReadFile(wal);
    const fs::path movedTo = OpenAndExpectMovedAside();
    EXPECT_EQ(ReadFile(movedTo), original);
    EXPECT_EQ(ReadFile(fs::path(movedTo) += "-wal"), originalWal);
    // Comes last because opening the pair with SQLite may replay the log and change the files
    // compared above. The row is found only if the log was renamed to match its database.
    EXPECT_EQ(RawSqlite(movedTo).Exec("SELECT points FROM scores"), "31");
}

TEST_F(BadProfileTest, FolderInThePlaceOfTheFileIsMovedAside) {
    // The nested folder gives the directory some content, so a move that handles only empty
    // directories or plain files would fail.
    fs::create_directories(ProfileFile() / "inside");
    const fs::path movedTo = OpenAndExpectMovedAside();
    EXPECT_TRUE(fs::is_directory(movedTo / "inside"));
}

TEST_F(BadProfileTest, SecondBadFileInTheSameSecondGetsItsOwnName) {
    WriteFile(ProfileFile(), "first");
    ASSERT_TRUE(PrefsStore::Open(ProfileFile()));
    PrefsStore::Close();
    // The first open left a fresh profile here; it is removed so that the next bad file takes the
    // same place.
    fs::remove(ProfileFile());
    WriteFile(ProfileFile(), "second");
    ASSERT_TRUE(PrefsStore::Open(ProfileFile()));

    std::vector<std::string> contents;
    for (const std::string& name : MovedAside()) {
        contents.push_back(ReadFile(folder.Path() / name));
    }
    // Sorted by content, so the test does not depend on how the two moved-aside names compare. If
    // the second move had reused the first name, only one text would be left.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first", "second"}));
}

TEST_F(BadProfileTest, ProfileLockedByAnotherProcessIsLeftAlone) {
    ASSERT_TRUE(PrefsStore::Open(ProfileFile()));
    PrefsStore::SetInt("Money", 9);
    PrefsStore::Close();
    {
        RawSqlite other(ProfileFile());
        // In exclusive locking mode SQLite keeps the file lock after COMMIT until the connection
        // closes, so the profile stays locked for the whole block with no transaction open.
        other.Exec("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT;");
        EXPECT_FALSE(PrefsStore::Open(ProfileFile()));
        EXPECT_EQ(PrefsStore::ProfileHealth(), Health::Locked);
        EXPECT_TRUE(Log::Contains("is locked by another process"));
    }
    // A lock says nothing about the file's content, so it must not be treated as damage: once the
    // other connection closes, the same file opens with its value.
    EXPECT_TRUE(MovedAside().empty());
    ASSERT_TRUE(PrefsStore::Open(ProfileFile()));
    EXPECT_EQ(PrefsStore::GetInt("Money"), 9);
}

// Writes grouped in a batch.
TEST_F(PrefsStoreTest, ABatchIsKeptWhole) {
    PrefsStore::SetInt("Money", 1);
    {
        PrefsStore::Batch batch;
        PrefsStore::SetInt("Money", 2);
        PrefsStore::SetString("Save", "Vorandel");
        // "Level" was never written; deleting an absent key inside a batch must not spoil the
        // batch.
        PrefsStore::DeleteKey("Level");
        EXPECT_EQ(PrefsStore::GetInt("Money"), 2) << "a batch reads its own writes";
        // A separate connection sees only committed data, so it still reads 1 while the store
        // itself already reads 2.
        EXPECT_EQ(RawSqlite(ProfileFile()).Exec("SELECT value FROM prefs WHERE key = 'Money'"), "1")
            << "the batch showed before it committed";
        EXPECT_TRUE(batch.Commit());
    }
    // Exactly the rows for "Money" and "Save".
    EXPECT_EQ(RawSqlite(ProfileFile()).Exec("SELECT count(*) FROM prefs"), "2");
    PrefsStore::Close();
    ASSERT_TRUE(PrefsStore::Open(ProfileFile()));
    EXPECT_EQ(PrefsStore::GetInt("Money"), 2);
    EXPECT_EQ(PrefsStore::GetString("Save"), "Vorandel");
}

TEST_F(PrefsStoreTest, ABatchEndedWithoutCommittingKeepsNothing) {
    PrefsStore::SetInt("Money", 1);
    {
        // Leaving the scope without Commit makes the destructor roll back both writes: "Money"
        // returns to 1 and "PMoney" does not exist.
        PrefsStore::Batch batch;
        PrefsStore::SetInt("Money", 2);
        PrefsStore::SetInt("PMoney", 3);
    }
    EXPECT_EQ(PrefsStore::GetInt("Money"), 1);
    EXPECT_FALSE(PrefsStore::HasKey("PMoney"));
    // Writing the same key again shows that the rolled-back batch left no open transaction behind;
    // otherwise 4 would be missing after the reopen.
    PrefsStore::SetInt("PMoney", 4);
    PrefsStore::Close();
    ASSERT_TRUE(PrefsStore::Open(ProfileFile()));
    EXPECT_EQ(PrefsStore::GetInt("Money"), 1);
    EXPECT_EQ(PrefsStore::GetInt("PMoney"), 4);
}

TEST_F(PrefsStoreTest, WritesFromAnotherThreadWaitForTheBatchAndAreNotPartOfIt) {
    // Declared outside the block because the thread can finish only after the batch ends; joining
    // it while the batch is alive would wait forever.
    std::thread other;
    {
        PrefsStore::Batch batch;
        PrefsStore::SetInt("Money", 2);
        other = std::thread([] { PrefsStore::SetInt("Level", 5); });
        // Room for the other write to start; were it let in, the rollback would take it back.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    other.join();
    // The rollback took back only the batch's own write, while the other thread's "Level" went in
    // afterwards and stayed.
    EXPECT_FALSE(PrefsStore::HasKey("Money"));
    EXPECT_EQ(PrefsStore::GetInt("Level"), 5);
}

TEST_F(PrefsStoreTest, ABatchThatCannotBeKeptKeepsNothingAndSaysSo) {
    PrefsStore::Close();
    {
        // A batch may be started with no profile open; the failure is reported by Commit and the
        // log, not by the constructor.
        PrefsStore::Batch batch;
        PrefsStore::SetInt("Money", 2);
        EXPECT_FALSE(batch.Commit());
    }
    EXPECT_TRUE(Log::Contains("none of a batch of writes was kept: no profile is open"));

    FaultyFileLayer layer;
    ASSERT_TRUE(PrefsStore::Open(ProfileFile()));
    PrefsStore::SetInt("Money", 1);
    {
        PrefsStore::Batch batch;
        PrefsStore::SetInt("Money", 2);
        PrefsStore::SetInt("PMoney", 3);
        // The fault starts only after both writes have been accepted, so the failure falls on the
        // commit and must undo values the batch had already taken in.
        layer.Inject(Fault::DiskFull);
        EXPECT_FALSE(batch.Commit());
    }
    EXPECT_TRUE(Log::Contains("none of a batch of writes was kept: cannot commit it"));
    layer.Inject(Fault::None);
    EXPECT_EQ(PrefsStore::GetInt("Money"), 1);
    EXPECT_FALSE(PrefsStore::HasKey("PMoney"));
    // The store has to be usable again as soon as the disk is, without reopening, and the failed
    // batch must not reappear with this later write.
    PrefsStore::SetInt("Money", 4);
    PrefsStore::Close();
    ASSERT_TRUE(PrefsStore::Open(ProfileFile()));
    EXPECT_EQ(PrefsStore::GetInt("Money"), 4);
    EXPECT_FALSE(PrefsStore::HasKey("PMoney"));
}

// Opening a healthy profile that this game cannot save to: the file must stay where it is,
// untouched, so that the progress in it is there again once the cause is gone.
class UnsavableProfileTest : public TempFolderTest {
protected:
    // A profile as a normal exit leaves it: only "profile.db", no log or shared-memory file.
    void WriteProfile() {
        ASSERT_TRUE(PrefsStore::Open(ProfileFile()));
        PrefsStore::SetInt("Money", 500000);
        PrefsStore::SetString("Save", "Vorandel");
        PrefsStore::Close();
        // Guards the byte comparison made later: with a log file still present, "profile.db" alone
        // would not hold the whole profile.
        ASSERT_EQ(NamesStartingWith(folder.Path(), "profile.db"),
                  std::vector<std::string>{"profile.db"});
        original = ReadFile(ProfileFile());
    }

    // Opens over the prepared cause and checks what must hold for every one: nothing is
    // saved, the player's values read as they are (when the file can be read at all), and a
    // log line says why.
    void OpenAndExpectNotSaving(Health reason, bool valuesRead) {
        // False here means that nothing will be saved, not that nothing can be read; with
        // valuesRead set, the getters below still answer from the file.
        EXPECT_FALSE(PrefsStore::Open(ProfileFile()));
        EXPECT_EQ(PrefsStore::ProfileHealth(), reason) << ToString(PrefsStore::ProfileHealth());
        EXPECT_FALSE(PrefsStore::IsSaving());
        EXPECT_TRUE(Log::Contains("PrefsStore: cannot save to " + ProfileFile().string() + " (" +
                                  std::string(ToString(reason)) + ": "));
        EXPECT_EQ(PrefsStore::GetInt("Money"), valuesRead ? 500000 : 0);
        EXPECT_EQ(PrefsStore::GetString("Save"), valuesRead ? "Vorandel" : "");
        PrefsStore::SetInt("Money", 1);
        PrefsStore::DeleteKey("Save");
        // The write of 1 is dropped altogether and not kept in memory: the old 500000 shows when
        // the file is readable, and 0 when it is not.
        EXPECT_EQ(PrefsStore::GetInt("Money"), valuesRead ? 500000 : 0);
        PrefsStore::Close();
    }

    // Once the cause is gone, the same profile opens and saves again.
    void ExpectTheProfileUntouched() {
        EXPECT_TRUE(NamesStartingWith(folder.Path(), "profile.db.corrupt").empty());
        // Compared before opening, because a successful open may itself change bytes in the file.
        EXPECT_EQ(ReadFile(ProfileFile()), original);
        ASSERT_TRUE(PrefsStore::Open(ProfileFile()));
        EXPECT_EQ(PrefsStore::ProfileHealth(), Health::Healthy);
        EXPECT_EQ(PrefsStore::GetInt("Money"), 500000);
        EXPECT_EQ(PrefsStore::GetString("Save"), "Vorandel");
        PrefsStore::Close();
    }

    // The bytes of "profile.db" as WriteProfile last left them; each call replaces them, so a loop
    // must call it again after clearing the folder.
    std::string original;
};

TEST_F(UnsavableProfileTest, AFullOrFailingDiskLeavesTheProfileWhereItIs) {
    struct Case {
        Fault fault;
        Health reason;
        bool valuesRead;
    };
    // A full disk still serves reads, so the saved values show. With a disk error nothing can be
    // read, and the getters fall back to zeros.
    for (const Case& c : {Case{Fault::DiskFull, Health::DiskFull, true},
                          Case{Fault::DiskError, Health::DiskError, false}}) {
        SCOPED_TRACE(std::string(ToString(c.reason)));
        // Clears the previous round's profile and any companions, since WriteProfile expects to
        // find exactly one file afterwards.
        for (const std::string& name : NamesStartingWith(folder.Path(), "profile.db")) {
            fs::remove(folder.Path() / name);
        }
        Log::ClearHistory();
        WriteProfile();
        {
            // The layer lives only in this block, so the profile is written before it and checked
            // after it with the disk working normally.
            FaultyFileLayer layer;
            layer.Inject(c.fault);
            OpenAndExpectNotSaving(c.reason, c.valuesRead);
        }
        ExpectTheProfileUntouched();
    }
}

TEST_F(UnsavableProfileTest, AProfileInANewerFormatIsReadButNotWritten) {
    // The header's write version: SQLite reads such a file but refuses to change it. With the
    // read version of a rollback journal, the refusal comes already at the switch to
    // write-ahead logging.
    constexpr size_t kWriteVersion = 18;
    constexpr size_t kReadVersion = 19;
    for (const char readVersion : {2, 1}) {
        SCOPED_TRACE(::testing::Message() << "read version " << int{readVersion});
        fs::remove_all(folder.Path());
        fs::create_directories(folder.Path());
        WriteProfile();
        std::string newer = original;
        // SQLite knows versions 1 (rollback journal) and 2 (write-ahead log); 3 is the first one
        // it must treat as newer.
        newer[kWriteVersion] = 3;
        newer[kReadVersion] = readVersion;
        WriteFile(ProfileFile(), newer);
        OpenAndExpectNotSaving(Health::NewerFormat, true);
        EXPECT_EQ(ReadFile(ProfileFile()), newer);
        // Restoring the bytes stands for the cause going away; ExpectTheProfileUntouched compares
        // against the original, not the altered copy.
        WriteFile(ProfileFile(), original);
        ExpectTheProfileUntouched();
    }
}

TEST_F(UnsavableProfileTest, AReadOnlyProfileOrFolderIsReadButNotWritten) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "running as root, which writes read-only files and folders anyway";
    }
    struct Case {
        std::string name;
        fs::path made;
        mode_t mode;
    };
    // With a read-only folder the file itself stays writable, but SQLite cannot create its
    // companion files beside it, so saving is impossible all the same.
    for (const Case& c : {Case{"read-only file", ProfileFile(), 0444},
                          Case{"read-only folder", folder.Path(), 0555}}) {
        SCOPED_TRACE(c.name);
        for (const std::string& name : NamesStartingWith(folder.Path(), "profile.db")) {
            fs::remove(folder.Path() / name);
        }
        Log::ClearHistory();
        WriteProfile();
        const fs::perms before = fs::status(c.made).permissions();
        ASSERT_EQ(chmod(c.made.c_str(), c.mode), 0);
        OpenAndExpectNotSaving(Health::ReadOnly, true);
        // Restored before the next check, which needs to save again, and so that the folder can be
        // emptied afterwards. OpenAndExpectNotSaving uses only EXPECT, so a failed check there
        // does not skip this step.
        fs::permissions(c.made, before);
        ExpectTheProfileUntouched();
    }
}

}  // namespace
}  // namespace lurno::test

/*
 * Checks that AtomicFile::Write puts the whole new content in place or else leaves what was there,
 * without leaving a temporary file behind. The failures come from real file system conditions: a
 * missing folder, a directory where the target should be, and a limit on file size.
 */
#include "engine/store/AtomicFile.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/store/TempProfile.h"

namespace lurno::test {
namespace {

namespace fs = std::filesystem;

class AtomicFileTest : public TempFolderTest {
protected:
    fs::path Target() const { return folder.Path() / "Camaro_withDoor.xml"; }
    // Everything in the folder except the target: temporary files must never be left behind.
    std::vector<std::string> Leftovers() const {
        // The empty prefix matches every name.
        std::vector<std::string> names = NamesStartingWith(folder.Path(), "");
        std::erase(names, Target().filename().string());
        return names;
    }
};

TEST_F(AtomicFileTest, CreatesThenReplacesTheWholeFile) {
    ASSERT_TRUE(AtomicFile::Write(Target(), "a much longer first version of the layout"));
    EXPECT_EQ(ReadFile(Target()), "a much longer first version of the layout");
    // Null and 0xFF show that the content is treated as bytes; the expected string needs its
    // length of 3 because of the null.
    const std::byte bytes[] = {std::byte{0}, std::byte{0xFF}, std::byte{'x'}};
    ASSERT_TRUE(AtomicFile::Write(Target(), bytes));
    EXPECT_EQ(ReadFile(Target()), std::string("\0\xFFx", 3));
    ASSERT_TRUE(AtomicFile::Write(Target(), ""));
    EXPECT_EQ(ReadFile(Target()), "");
    EXPECT_TRUE(Leftovers().empty());
}

TEST_F(AtomicFileTest, MissingFolderFailsWithALogLine) {
    EXPECT_FALSE(AtomicFile::Write(folder.Path() / "photos" / "Photo1.png", "png"));
    EXPECT_TRUE(Log::Contains("AtomicFile: cannot write " +
                              (folder.Path() / "photos" / "Photo1.png").string()));
    // The missing parent folder is not created along the way.
    EXPECT_FALSE(fs::exists(folder.Path() / "photos"));
}

TEST_F(AtomicFileTest, FailedRenameLeavesTheTargetAndNoTemporaryFile) {
    // A file cannot be renamed over a directory, so the write gets as far as its last step and
    // fails there.
    fs::create_directories(Target() / "kept");
    EXPECT_FALSE(AtomicFile::Write(Target(), "new"));
    EXPECT_TRUE(Log::Contains("renaming"));
    EXPECT_TRUE(fs::is_directory(Target() / "kept"));
    EXPECT_TRUE(Leftovers().empty());
}

TEST_F(AtomicFileTest, FailedWriteLeavesTheOldContentAndNoTemporaryFile) {
    ASSERT_TRUE(AtomicFile::Write(Target(), "old layout"));
    // A file size limit makes the write itself fail part way, like a full disk.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default this signal ends the process; when it is ignored, the write returns an error
    // instead.
    const auto previousHandler = signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    // The first 4096 of the 100000 bytes fit. Only the soft limit is lowered, so it can be raised
    // again.
    limited.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const bool written = AtomicFile::Write(Target(), std::string(100000, 'n'));
    // Restored before any check, because the limit applies to every file this process writes.
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(written);
    EXPECT_TRUE(Log::Contains("AtomicFile: cannot write " + Target().string()));
    EXPECT_EQ(ReadFile(Target()), "old layout");
    EXPECT_TRUE(Leftovers().empty());
}

}  // namespace
}  // namespace lurno::test

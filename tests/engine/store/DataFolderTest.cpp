/*
 * Checks how the data folder is chosen from XDG_DATA_HOME, HOME and an explicit override, and what
 * happens when it has to be created. Environment variables and the override are process-wide
 * state, so scoped objects put back the former and the fixture clears the latter around a test.
 * Paths that are really created lie under the fixture's temporary folder.
 */
#include "engine/store/DataFolder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/TempProfile.h"

namespace lurno::test {
namespace {

namespace fs = std::filesystem;

// Sets or clears an environment variable for one scope and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name(name) {
        if (const char* old = getenv(name)) {
            // Copied into a string, because the pointer from getenv may become invalid once the
            // variable is changed.
            saved = old;
        }
        // Null removes the variable, while an empty string leaves it set but empty. The path cases
        // below need both.
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { saved ? setenv(name, saved->c_str(), 1) : unsetenv(name); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Only the pointer is kept, so the name must outlive this object, as a string literal does.
    const char* name;
    std::optional<std::string> saved;
};

class DataFolderTest : public TempFolderTest {
protected:
    // These tests are about where the folder is when nothing overrides it.
    void SetUp() override {
        TempFolderTest::SetUp();
        DataFolder::SetOverride({});
    }
    void TearDown() override {
        DataFolder::SetOverride({});
        TempFolderTest::TearDown();
    }
};

TEST_F(DataFolderTest, FollowsXdgThenHomeUnlessOverridden) {
    struct Case {
        const char* xdg;
        const char* home;
        fs::path expected;
    };
    const std::vector<Case> cases = {
        {"/xdg/data", "/home/anna", "/xdg/data/lurno"},
        {nullptr, "/home/anna", "/home/anna/.local/share/lurno"},
        {"", "/home/anna", "/home/anna/.local/share/lurno"},
        // Relative XDG paths are to be ignored.
        {"relative/data", "/home/anna", "/home/anna/.local/share/lurno"},
    };
    for (const Case& c : cases) {
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(DataFolder::Root(), c.expected) << (c.xdg ? c.xdg : "unset");
        EXPECT_EQ(DataFolder::ProfileFile(), c.expected / "profile.db");
    }
    ScopedEnv xdg("XDG_DATA_HOME", "/xdg/data");
    // XDG_DATA_HOME stays set here, which shows that the override wins and that an empty path
    // removes it again.
    DataFolder::SetOverride(folder.Path() / "device2");
    EXPECT_EQ(DataFolder::Root(), folder.Path() / "device2");
    DataFolder::SetOverride({});
    EXPECT_EQ(DataFolder::Root(), "/xdg/data/lurno");
}

TEST_F(DataFolderTest, EnsureCreatesTheFolderOnce) {
    ScopedEnv xdg("XDG_DATA_HOME", (folder.Path() / "share").c_str());
    ASSERT_TRUE(DataFolder::Ensure());
    EXPECT_TRUE(fs::is_directory(folder.Path() / "share" / "lurno"));
    // The folder exists by now, and that must count as success.
    EXPECT_TRUE(DataFolder::Ensure());
}

TEST_F(DataFolderTest, EnsureFailsWithALogLineWhenAFileIsInTheWay) {
    WriteFile(folder.Path() / "blocked", "not a folder");
    DataFolder::SetOverride(folder.Path() / "blocked" / "lurno");
    EXPECT_FALSE(DataFolder::Ensure());
    EXPECT_TRUE(Log::Contains("DataFolder: cannot create " +
                              (folder.Path() / "blocked" / "lurno").string()));
}

}  // namespace
}  // namespace lurno::test

// Test support for everything stored on disk: a temporary folder removed with everything in
// it, and a fixture that gives each test a fresh, empty profile of its own.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/EngineClassState.h"
#include "engine/core/ClassState.h"
#include "engine/core/Log.h"
#include "engine/store/DataFolder.h"
#include "engine/store/PrefsStore.h"

namespace lurno::test {

class TempFolder {
public:
    TempFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "lurno-test-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            ADD_FAILURE() << "cannot create a temporary folder from " << pattern;
        }
        path = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path; }

private:
    std::filesystem::path path;
};

inline std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// The names in `folder` that start with `prefix`, sorted.
inline std::vector<std::string> NamesStartingWith(const std::filesystem::path& folder,
                                                  const std::string& prefix) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(prefix)) {
            names.push_back(name);
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A fresh temporary folder per test, with the place of its profile file; the store is closed
// after each test. The data folder points into it, so that nothing a test runs (analytics
// lines, cloud saves beside the data folder) reaches the user's own data folder.
class TempFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        EngineClassState::Register();
        ClassState::ResetAll();
        DataFolder::SetOverride(folder.Path() / "data");
    }
    void TearDown() override {
        PrefsStore::Close();
        DataFolder::SetOverride({});
    }

    std::filesystem::path ProfileFile() const { return folder.Path() / "profile.db"; }

    TempFolder folder;
};

// Each test runs against its own empty profile, opened before the test.
class TempProfileTest : public TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        ASSERT_TRUE(PrefsStore::Open(ProfileFile()));
    }
};

}  // namespace lurno::test

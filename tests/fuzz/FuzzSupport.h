// Shared pieces of the fuzz targets: a scratch folder for the files a reader is given, and a
// check that stops the run with a message when a reader breaks its own promise (a crash that
// libFuzzer keeps as an input, like any sanitizer report).
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <string_view>

#define FUZZ_CHECK(cond, what)                                                                \
    do {                                                                                      \
        if (!(cond)) {                                                                        \
            std::fprintf(stderr, "fuzz check failed at %s:%d: %s (%s)\n", __FILE__, __LINE__, \
                         what, #cond);                                                        \
            std::abort();                                                                     \
        }                                                                                     \
    } while (false)

namespace lurno::fuzz {

inline std::string_view AsText(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A folder of this process's own, on a memory file system when there is one (the readers that
// go through files run thousands of times a second), removed when the run ends.
class ScratchFolder {
public:
    explicit ScratchFolder(std::string_view target) {
        std::error_code error;
        std::filesystem::path base = "/dev/shm";
        if (!std::filesystem::is_directory(base, error)) {
            base = std::filesystem::temp_directory_path();
        }
        path_ = base / ("lurno-fuzz-" + std::string(target) + "-" + std::to_string(getpid()));
        std::filesystem::remove_all(path_, error);
        std::filesystem::create_directories(path_, error);
        FUZZ_CHECK(!error, "cannot make the scratch folder");
    }
    ~ScratchFolder() {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

    // Empties the folder, keeping the folder itself.
    void Clear() const {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(path_, error)) {
            std::filesystem::remove_all(entry.path(), error);
        }
    }

private:
    std::filesystem::path path_;
};

inline void WriteFile(const std::filesystem::path& file, std::span<const uint8_t> bytes) {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    FUZZ_CHECK(out.good(), "cannot write a scratch file");
}

}  // namespace lurno::fuzz

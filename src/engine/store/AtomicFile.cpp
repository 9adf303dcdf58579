#include "engine/store/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"

namespace lurno {
namespace {

namespace fs = std::filesystem;

// Closes a descriptor on every path out.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd(fd) {}
    ~Descriptor() {
        if (fd >= 0) {
            ::close(fd);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int Get() const { return fd; }
    // Closing can report a delayed write error, so the writer asks for it explicitly.
    bool Close() {
        const int closing = fd;
        fd = -1;
        return ::close(closing) == 0;
    }

private:
    int fd;
};

bool WriteAll(int fd, std::span<const std::byte> bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        bytes = bytes.subspan(static_cast<size_t>(written));
    }
    return true;
}

// A name in the target's folder that no other writer uses: the process id and a counter, with
// a leading dot so that folder listings skip it.
fs::path TemporaryName(const fs::path& file) {
    static std::atomic<unsigned> counter{0};
    return file.parent_path() /
           fmt::format(".{}.{}-{}.tmp", file.filename().string(), ::getpid(), counter++);
}

bool Fail(const fs::path& file, std::string_view step, int reason) {
    Log::Error("AtomicFile: cannot write {}: {} failed: {}", file.string(), step,
               std::strerror(reason));
    return false;
}

// Removes the temporary file of a failed write and reports the step that failed.
bool Discard(const fs::path& temporary, const fs::path& file, std::string_view step) {
    const int reason = errno;
    ::unlink(temporary.c_str());
    return Fail(file, fmt::format("{} {}", step, temporary.string()), reason);
}

}  // namespace

bool AtomicFile::Write(const fs::path& file, std::span<const std::byte> bytes) {
    if (file.filename().empty()) {
        Log::Error("AtomicFile: cannot write {}: it names a folder", file.string());
        return false;
    }
    fs::path temporary;
    int fd = -1;
    // A leftover from a killed process that had the same id is skipped, never reused.
    for (int attempt = 0; fd < 0 && attempt < 16; ++attempt) {
        temporary = TemporaryName(file);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) {
            break;
        }
    }
    if (fd < 0) {
        return Fail(file, "creating " + temporary.string(), errno);
    }
    Descriptor out(fd);
    const bool flushed = WriteAll(out.Get(), bytes) && ::fsync(out.Get()) == 0;
    if (!out.Close() || !flushed) {
        return Discard(temporary, file, "writing");
    }
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        return Discard(temporary, file, "renaming");
    }
    // The rename itself is only durable once the folder's entry list is on disk.
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    Descriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.Get() < 0 || ::fsync(directory.Get()) != 0) {
        return Fail(file, "flushing the folder " + folder.string(), errno);
    }
    return true;
}

bool AtomicFile::Write(const fs::path& file, std::string_view text) {
    return Write(file, std::as_bytes(std::span(text.data(), text.size())));
}

}  // namespace lurno

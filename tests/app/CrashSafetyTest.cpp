// The real game, killed with SIGKILL at random moments while it writes profile values, saves a
// body texture and commits the cloud slot (the runner's write-sequence), and started on a data
// folder that is full or read-only. Whatever it acknowledged is on disk afterwards, whole.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/services/GamesService.h"
#include "engine/store/Png.h"
#include "engine/store/PrefsStore.h"
#include "engine/store/TempProfile.h"

namespace lurno {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// What the game printed as kept before it died or ended: the highest number of each kind.
struct Acknowledged {
    int32_t sequence = 0;
    int32_t texture = 0;
    int32_t slot = 0;
};

struct GameRun {
    Acknowledged acknowledged;
    bool killed = false;
    int exitStatus = -1;  // when it ended by itself
};

struct Folders {
    fs::path data;
    fs::path cloud;
    fs::path log;  // the game's stderr
};

void ReadAcknowledgement(const std::string& line, const std::string& key, Acknowledged& out) {
    std::istringstream words(line);
    std::string kind;
    std::string named;
    int32_t number = 0;
    if (!(words >> kind >> named >> number) || named != key) {
        return;
    }
    if (kind == "sequence") {
        EXPECT_EQ(number, out.sequence + 1) << "values are acknowledged in order";
        out.sequence = number;
    } else if (kind == "texture") {
        out.texture = number;
    } else if (kind == "slot") {
        out.slot = number;
    }
}

// Runs the game headless on `folders` with `script`. With `killAfter`, kills it that long after
// its first acknowledgement (or after start, with `fromStart`), else lets it end.
GameRun RunGame(const Folders& folders, const fs::path& script, const std::string& key,
                std::optional<milliseconds> killAfter = std::nullopt, bool fromStart = false) {
    GameRun run;
    int out[2];
    if (pipe(out) != 0) {
        ADD_FAILURE() << "pipe: " << std::strerror(errno);
        return run;
    }
    const pid_t child = fork();
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        const int log = open(folders.log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        dup2(log, STDERR_FILENO);
        close(out[0]);
        execl(LURNO_EXECUTABLE, LURNO_EXECUTABLE, "--headless", "--data-dir", folders.data.c_str(),
              "--cloud-dir", folders.cloud.c_str(), "--script", script.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    const Clock::time_point start = Clock::now();
    std::optional<Clock::time_point> killAt;
    if (killAfter && fromStart) {
        killAt = start + *killAfter;
    }
    std::string pending;
    char buffer[1 << 14];
    while (true) {
        int wait = 200;
        if (killAt && !run.killed) {
            const auto left = std::chrono::duration_cast<milliseconds>(*killAt - Clock::now());
            wait = static_cast<int>(std::max<int64_t>(0, left.count()));
        }
        pollfd readable{out[0], POLLIN, 0};
        const int ready = poll(&readable, 1, wait);
        if (ready > 0) {
            const ssize_t got = read(out[0], buffer, sizeof buffer);
            if (got <= 0) {
                break;  // the game has ended or died
            }
            pending.append(buffer, static_cast<size_t>(got));
            for (size_t end; (end = pending.find('\n')) != std::string::npos;) {
                ReadAcknowledgement(pending.substr(0, end), key, run.acknowledged);
                pending.erase(0, end + 1);
            }
            if (killAfter && !killAt && run.acknowledged.sequence > 0) {
                killAt = Clock::now() + *killAfter;
            }
        }
        if (killAt && !run.killed && Clock::now() >= *killAt) {
            kill(child, SIGKILL);
            run.killed = true;
        }
        if (Clock::now() - start > std::chrono::seconds(120) && !run.killed) {
            ADD_FAILURE() << "the game did not end within two minutes";
            kill(child, SIGKILL);
            run.killed = true;
        }
    }
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFEXITED(status)) {
        run.exitStatus = WEXITSTATUS(status);
    }
    return run;
}

fs::path WriteScript(const fs::path& folder, const std::string& name, const std::string& text) {
    const fs::path file = folder / name;
    test::WriteFile(file, text);
    return file;
}

// Every file the game left, checked against what it acknowledged; counts the lost values.
class Inspection {
public:
    Inspection(const Folders& folders, const std::string& key) : folders_(folders), key_(key) {}

    void CheckProfile(int32_t acknowledged, int32_t& lost) const {
        EXPECT_TRUE(test::NamesStartingWith(folders_.data, "profile.db.corrupt").empty())
            << "a profile was moved aside as damaged";
        ASSERT_TRUE(PrefsStore::Open(folders_.data / "profile.db"));
        EXPECT_EQ(PrefsStore::ProfileHealth(), PrefsStore::Health::Healthy);
        {
            PrefsStore::Batch reads;
            for (int32_t n = 1; n <= acknowledged; ++n) {
                lost += PrefsStore::GetInt(key_ + std::to_string(n)) == n ? 0 : 1;
            }
            EXPECT_TRUE(reads.Commit());
        }
        PrefsStore::Close();
    }

    // The texture is whole whenever it exists, and no older than acknowledged.
    void CheckTexture(int32_t acknowledged) const {
        const fs::path file = folders_.data / (key_ + "_Texture.png");
        if (!fs::exists(file)) {
            EXPECT_EQ(acknowledged, 0) << "an acknowledged texture is missing";
            return;
        }
        const PngResult loaded = Png::Load(file);
        ASSERT_TRUE(loaded.ok()) << loaded.error;
        const std::vector<uint8_t>& pixels = loaded.image.pixels;
        ASSERT_GE(pixels.size(), 4u);
        const int32_t number = static_cast<int32_t>(pixels[0] | pixels[1] << 8 | pixels[2] << 16 |
                                                    static_cast<uint32_t>(pixels[3]) << 24);
        for (size_t at = 0; at < pixels.size(); at += 4) {
            ASSERT_TRUE(std::equal(pixels.begin(), pixels.begin() + 4, pixels.begin() + at))
                << "the texture mixes two versions";
        }
        EXPECT_GE(number, acknowledged);
    }

    // The slot opens and reads whenever it exists, holding no less than acknowledged.
    void CheckSlot(int32_t acknowledged) const {
        if (!fs::exists(folders_.cloud / (key_ + ".slot"))) {
            EXPECT_EQ(acknowledged, 0) << "an acknowledged slot is missing";
            return;
        }
        Runtime runtime;
        LocalGamesService service(LocalGamesServiceSettings{folders_.cloud});
        std::optional<SavedGame> opened;
        std::optional<std::pair<SavedGameStatus, std::vector<uint8_t>>> read;
        service.Authenticate(SignInPrompt::Never, [&](SignInStatus) {
            service.OpenSavedGame(key_, SavedGameSource::CacheOrNetwork,
                                  SavedGameConflictPolicy::LongestPlaytime,
                                  [&](SavedGameStatus status, SavedGame game) {
                                      EXPECT_EQ(status, SavedGameStatus::Success);
                                      opened = game;
                                  });
        });
        for (int frame = 0; frame < 10 && !opened; ++frame) {
            runtime.Step(1.0f / 60.0f);
        }
        ASSERT_TRUE(opened.has_value());
        service.ReadSavedGame(*opened, [&](SavedGameStatus status, std::vector<uint8_t> bytes) {
            read.emplace(status, std::move(bytes));
        });
        for (int frame = 0; frame < 10 && !read; ++frame) {
            runtime.Step(1.0f / 60.0f);
        }
        ASSERT_TRUE(read.has_value());
        ASSERT_EQ(read->first, SavedGameStatus::Success) << "the slot is damaged";
        const std::string data(read->second.begin(), read->second.end());
        const std::string prefix = key_ + " ";
        ASSERT_TRUE(data.starts_with(prefix)) << data;
        EXPECT_GE(std::stoi(data.substr(prefix.size())), acknowledged);
    }

private:
    const Folders& folders_;
    std::string key_;
};

class CrashSafetyTest : public test::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        folders_ = {folder.Path() / "data", folder.Path() / "cloud", folder.Path() / "game.log"};
    }

    Folders folders_;
};

TEST_F(CrashSafetyTest, EveryAcknowledgedWriteSurvivesAKillAtARandomMoment) {
    constexpr int kTrials = 100;
    const std::string key = "Trial";
    // Far more than a trial lives to write.
    const fs::path script =
        WriteScript(folder.Path(), "write.lurno", "write-sequence " + key + " 5000000\nquit\n");
    std::mt19937 random(20261230);
    std::uniform_int_distribution<int> afterFirstWrite(0, 300);
    std::uniform_int_distribution<int> duringStart(0, 80);
    std::uniform_int_distribution<int> oneIn(0, 9);
    const Inspection inspect(folders_, key);

    int64_t acknowledged = 0;
    int32_t lost = 0;
    int killedAtStart = 0;
    for (int trial = 0; trial < kTrials; ++trial) {
        // Mostly while writing; sometimes while the game starts and opens the profile.
        const bool atStart = oneIn(random) == 0;
        const milliseconds delay(atStart ? duringStart(random) : afterFirstWrite(random));
        SCOPED_TRACE(::testing::Message()
                     << "trial " << trial << ", killed " << delay.count() << " ms after "
                     << (atStart ? "start" : "its first write"));
        const GameRun run = RunGame(folders_, script, key, delay, atStart);
        ASSERT_TRUE(run.killed) << "the game ended by itself with status " << run.exitStatus
                                << "; see " << folders_.log;
        killedAtStart += atStart ? 1 : 0;
        acknowledged += run.acknowledged.sequence;
        inspect.CheckProfile(run.acknowledged.sequence, lost);
        inspect.CheckTexture(run.acknowledged.texture);
        inspect.CheckSlot(run.acknowledged.slot);
        if (HasFatalFailure()) {
            return;
        }
    }
    // A kill in the middle of a texture save leaves its temporary file; the texture itself is
    // whole (checked above) and the temporary files are never read.
    const size_t leftovers = test::NamesStartingWith(folders_.data, "." + key + "_Texture").size();
    EXPECT_EQ(lost, 0) << "acknowledged writes lost";
    EXPECT_GT(acknowledged, kTrials * 100) << "the trials wrote too little to mean anything";
    std::printf(
        "[ trials   ] %d kills (%d while starting), %lld acknowledged writes, %d lost, %zu "
        "temporary texture files left\n",
        kTrials, killedAtStart, static_cast<long long>(acknowledged), lost, leftovers);
}

// A small memory file system of its own for the data and cloud folders, which can be filled or
// made read-only. Mounting one needs the right to (root, as in CI's container); elsewhere the
// tests are skipped, and the store's tests play the same faults in its file layer.
class SmallDiskTest : public CrashSafetyTest {
protected:
    static constexpr const char* kRoom = "size=16m";

    void SetUp() override {
        CrashSafetyTest::SetUp();
        disk_ = folder.Path() / "disk";
        fs::create_directories(disk_);
        if (mount("tmpfs", disk_.c_str(), "tmpfs", 0, kRoom) != 0) {
            GTEST_SKIP() << "cannot mount a small tmpfs here (" << std::strerror(errno) << ")";
        }
        mounted_ = true;
        folders_.data = disk_ / "data";
        folders_.cloud = disk_ / "cloud";
    }
    void TearDown() override {
        PrefsStore::Close();
        if (mounted_) {
            umount2(disk_.c_str(), MNT_DETACH);
        }
        CrashSafetyTest::TearDown();
    }

    void Remount(unsigned long flags, const char* options) {
        ASSERT_EQ(mount("tmpfs", disk_.c_str(), "tmpfs", MS_REMOUNT | flags, options), 0)
            << std::strerror(errno);
    }

    // Fills the room that is left but `leave` bytes with one file.
    void Fill(uintmax_t leave = 0) {
        const int fd = open((disk_ / "filler").c_str(), O_WRONLY | O_CREAT, 0644);
        ASSERT_GE(fd, 0);
        const std::vector<char> block(4096, 'x');
        while (fs::space(disk_).available > leave && write(fd, block.data(), block.size()) > 0) {
        }
        close(fd);
    }

    std::string GameLog() const { return test::ReadFile(folders_.log); }
    // The game's log tells of a full disk: the store's own words, or SQLite's.
    bool LogSaysDiskFull() const {
        const std::string log = GameLog();
        return log.find("disk full") != std::string::npos ||
               log.find("disk is full") != std::string::npos;
    }

    // The game writes `count` values of `key` with room to spare and quits.
    void SaveFirst(const std::string& key, int32_t count) {
        const fs::path script = WriteScript(
            folder.Path(), "first.lurno", fmt::format("write-sequence {} {}\nquit\n", key, count));
        const GameRun run = RunGame(folders_, script, key);
        ASSERT_EQ(run.exitStatus, 0) << "see " << folders_.log;
        ASSERT_EQ(run.acknowledged.sequence, count);
    }

    fs::path disk_;
    bool mounted_ = false;
};

TEST_F(SmallDiskTest, AGameStartedOnAFullDiskKeepsTheProfileAndPlaysOn) {
    SaveFirst("Saved", 300);
    Fill();
    const fs::path script =
        WriteScript(folder.Path(), "full.lurno", "write-sequence More 300\nwait 1\nquit\n");
    const GameRun run = RunGame(folders_, script, "More");
    EXPECT_EQ(run.exitStatus, 0) << "the game did not play on to the end of its script";
    EXPECT_TRUE(LogSaysDiskFull()) << "see " << folders_.log;

    fs::remove(disk_ / "filler");
    int32_t lost = 0;
    const Inspection saved(folders_, "Saved");
    saved.CheckProfile(300, lost);
    Inspection(folders_, "More").CheckProfile(run.acknowledged.sequence, lost);
    saved.CheckTexture(300);
    saved.CheckSlot(300);
    EXPECT_EQ(lost, 0);
}

TEST_F(SmallDiskTest, ADiskThatFillsWhileWritingKeepsWhatWasAcknowledged) {
    SaveFirst("Saved", 300);
    // Room for a few hundred values: the disk fills part of the way through.
    Fill(512 * 1024);
    const fs::path script =
        WriteScript(folder.Path(), "fill.lurno", "write-sequence Fill 20000\nwait 1\nquit\n");
    const GameRun run = RunGame(folders_, script, "Fill");
    EXPECT_EQ(run.exitStatus, 0) << "the game did not play on to the end of its script";
    EXPECT_LT(run.acknowledged.sequence, 20000) << "the disk never filled";
    EXPECT_TRUE(LogSaysDiskFull()) << "see " << folders_.log;

    fs::remove(disk_ / "filler");
    int32_t lost = 0;
    Inspection(folders_, "Saved").CheckProfile(300, lost);
    const Inspection filled(folders_, "Fill");
    filled.CheckProfile(run.acknowledged.sequence, lost);
    filled.CheckTexture(run.acknowledged.texture);
    filled.CheckSlot(run.acknowledged.slot);
    EXPECT_EQ(lost, 0);
}

TEST_F(SmallDiskTest, AReadOnlyDataFolderKeepsTheProfileAndPlaysOn) {
    SaveFirst("Saved", 300);
    Remount(MS_RDONLY, kRoom);
    const fs::path script =
        WriteScript(folder.Path(), "readonly.lurno", "write-sequence More 300\nwait 1\nquit\n");
    const GameRun run = RunGame(folders_, script, "More");
    EXPECT_EQ(run.exitStatus, 0) << "the game did not play on to the end of its script";
    EXPECT_EQ(run.acknowledged.sequence, 0) << "writes to a read-only disk were acknowledged";
    EXPECT_NE(GameLog().find("read-only"), std::string::npos) << "see " << folders_.log;

    Remount(0, kRoom);
    int32_t lost = 0;
    const Inspection saved(folders_, "Saved");
    saved.CheckProfile(300, lost);
    saved.CheckTexture(300);
    saved.CheckSlot(300);
    EXPECT_EQ(lost, 0);
}

}  // namespace
}  // namespace lurno

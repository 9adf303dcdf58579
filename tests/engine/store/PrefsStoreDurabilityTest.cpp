// Writer processes: one killed at a random moment, and two copies of the game starting together
// on an empty folder. Every write a writer had finished must be found.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/store/PrefsStore.h"
#include "engine/store/RawSqlite.h"
#include "engine/store/TempProfile.h"

namespace lurno::test {
namespace {

constexpr int32_t kMaxWrites = 100000;

std::string KeyOf(int round, int32_t i) {
    return "round" + std::to_string(round) + "/" + std::to_string(i);
}

// Long enough that the log fills and checkpoints run while the writer may be killed.
std::string TextOf(int32_t i) {
    return "value " + std::to_string(i) + std::string(300, '~');
}

// Write i has a kind chosen by i, so every kind is exercised across the sequence.
void WriteValue(int round, int32_t i) {
    const std::string key = KeyOf(round, i);
    switch (i % 3) {
        case 0:
            PrefsStore::SetInt(key, i * 7919 - 5000000);
            break;
        case 1:
            PrefsStore::SetFloat(key, static_cast<float>(i) * 0.37f);
            break;
        default:
            PrefsStore::SetString(key, TextOf(i));
            break;
    }
    PrefsStore::SetInt("last", i);
}

bool HasValue(int round, int32_t i) {
    const std::string key = KeyOf(round, i);
    switch (i % 3) {
        case 0:
            return PrefsStore::GetInt(key) == i * 7919 - 5000000;
        case 1:
            return PrefsStore::GetFloat(key) == static_cast<float>(i) * 0.37f;
        default:
            return PrefsStore::GetString(key) == TextOf(i);
    }
}

// Runs in the forked child: never returns, and reports each write only once it has returned.
[[noreturn]] void WriteUntilKilled(const std::filesystem::path& file, int round, int ackFd) {
    if (!PrefsStore::Open(file)) {
        _exit(2);
    }
    for (int32_t i = 0; i < kMaxWrites; ++i) {
        WriteValue(round, i);
        if (write(ackFd, &i, sizeof i) != sizeof i) {
            _exit(3);
        }
    }
    _exit(0);
}

// Reads the child's acknowledgements in order; false once the pipe is closed.
class Acks {
public:
    explicit Acks(int fd) : fd(fd) {}
    bool ReadOne() {
        int32_t index = 0;
        if (read(fd, &index, sizeof index) != sizeof index) {
            return false;
        }
        EXPECT_EQ(index, count);
        count = index + 1;
        return true;
    }
    int32_t Count() const { return count; }

private:
    int fd;
    int32_t count = 0;
};

using PrefsStoreDurabilityTest = TempFolderTest;

TEST_F(PrefsStoreDurabilityTest, EveryReturnedWriteSurvivesSigkill) {
    std::random_device seedSource;
    const unsigned seed = seedSource();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);

    constexpr int kRounds = 6;
    int32_t acked[kRounds] = {};
    for (int round = 0; round < kRounds; ++round) {
        // The child must not inherit an open connection: closing it there would disturb ours.
        ASSERT_FALSE(PrefsStore::IsOpen());
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            WriteUntilKilled(ProfileFile(), round, pipeFds[1]);
        }
        close(pipeFds[1]);

        // Wait for a random number of acknowledged writes, then a random extra delay, so the
        // kill lands anywhere: mid-commit, mid-checkpoint, between writes.
        const int32_t killAfter = std::uniform_int_distribution<int32_t>(1, 4000)(random);
        Acks acks(pipeFds[0]);
        while (acks.Count() < killAfter && acks.ReadOne()) {
        }
        usleep(std::uniform_int_distribution<useconds_t>(0, 3000)(random));
        kill(child, SIGKILL);
        while (acks.ReadOne()) {
        }
        acked[round] = acks.Count();
        close(pipeFds[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer ended by itself with status " << status;
        SCOPED_TRACE("round " + std::to_string(round) + ", acknowledged " +
                     std::to_string(acked[round]));

        EXPECT_EQ(RawSqlite(ProfileFile()).Exec("PRAGMA integrity_check"), "ok");
        ASSERT_TRUE(PrefsStore::Open(ProfileFile()));
        EXPECT_TRUE(NamesStartingWith(folder.Path(), "profile.db.corrupt").empty());
        EXPECT_GE(PrefsStore::GetInt("last"), acked[round] - 1);
        for (int earlier = 0; earlier <= round; ++earlier) {
            int32_t missing = 0;
            for (int32_t i = 0; i < acked[earlier]; ++i) {
                missing += HasValue(earlier, i) ? 0 : 1;
            }
            EXPECT_EQ(missing, 0) << "writes of round " << earlier << " lost";
        }
        PrefsStore::Close();
    }
}

// Runs in a forked child: waits for `goFd` to open, so that both copies start at once, then
// writes `count` numbered keys, acknowledging each once it has returned. Exits with 2 when the
// store did not open for saving.
[[noreturn]] void StartTogetherAndWrite(const std::filesystem::path& file, int copy, int count,
                                        int goFd, int ackFd) {
    char go = 0;
    if (read(goFd, &go, 1) != 1) {
        _exit(3);
    }
    if (!PrefsStore::Open(file)) {
        _exit(2);
    }
    for (int32_t i = 0; i < count; ++i) {
        PrefsStore::SetInt("copy" + std::to_string(copy) + "/" + std::to_string(i), i);
        if (write(ackFd, &i, sizeof i) != sizeof i) {
            _exit(3);
        }
    }
    _exit(0);
}

TEST_F(PrefsStoreDurabilityTest, TwoCopiesStartingTogetherOnAnEmptyFolderKeepEveryWrite) {
    // Each copy finds an empty folder and creates the profile; one write each is where losing
    // the race showed most, more writes catch a copy whose file was moved aside mid-stream.
    constexpr int kTrials = 20;
    constexpr int kCopies = 2;
    for (int trial = 0; trial < kTrials; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        const int count = trial % 2 == 0 ? 1 : 200;
        for (const std::string& name : NamesStartingWith(folder.Path(), "profile.db")) {
            std::filesystem::remove_all(folder.Path() / name);
        }
        ASSERT_FALSE(PrefsStore::IsOpen());
        int goFds[2];
        ASSERT_EQ(pipe(goFds), 0);
        std::vector<pid_t> children;
        std::vector<int> ackFds;
        for (int copy = 0; copy < kCopies; ++copy) {
            int ack[2];
            ASSERT_EQ(pipe(ack), 0);
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                close(goFds[1]);
                close(ack[0]);
                StartTogetherAndWrite(ProfileFile(), copy, count, goFds[0], ack[1]);
            }
            close(ack[1]);
            children.push_back(child);
            ackFds.push_back(ack[0]);
        }
        close(goFds[0]);
        ASSERT_EQ(write(goFds[1], "gg", kCopies), kCopies);
        close(goFds[1]);

        std::vector<int32_t> acked;
        for (int copy = 0; copy < kCopies; ++copy) {
            Acks acks(ackFds[copy]);
            while (acks.ReadOne()) {
            }
            acked.push_back(acks.Count());
            close(ackFds[copy]);
            int status = 0;
            ASSERT_EQ(waitpid(children[copy], &status, 0), children[copy]);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
                << "copy " << copy << " did not save (status " << status << ")";
        }

        EXPECT_TRUE(NamesStartingWith(folder.Path(), "profile.db.corrupt").empty());
        ASSERT_TRUE(PrefsStore::Open(ProfileFile()));
        for (int copy = 0; copy < kCopies; ++copy) {
            int32_t missing = 0;
            for (int32_t i = 0; i < acked[copy]; ++i) {
                const std::string key = "copy" + std::to_string(copy) + "/" + std::to_string(i);
                missing += PrefsStore::HasKey(key) ? 0 : 1;
            }
            EXPECT_EQ(missing, 0) << "acknowledged writes of copy " << copy << " lost";
        }
        PrefsStore::Close();
    }
}

}  // namespace
}  // namespace lurno::test

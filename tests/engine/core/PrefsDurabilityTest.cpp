// Saves that survive a crash: a child process saves changing records in a loop and is killed with SIGKILL at
// random moments; after each kill the store on disk must hold one whole save, the last one the child saw
// finished or the one it was writing, never a mix of two, never less than an earlier kill left.

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/core/FileStorage.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"

namespace fs = std::filesystem;

namespace {

constexpr int kKills = 1000;
constexpr int kCoinsKey = 6;

// Every value of save n follows from n, so a store mixing two saves shows.
struct Save {
    int number;
    int strength() const { return number % 21; }
    float restore() const { return static_cast<float>(number % 300) + 0.5f; }
    // Sizes that change from save to save, so a torn file cannot pass for a whole one.
    std::string date() const {
        return std::string(static_cast<std::size_t>(number % 97), 'd') + std::to_string(number);
    }
    std::string padding() const { return std::string(static_cast<std::size_t>(number * 37 % 4000), 'p'); }
    int coins() const { return number * 7; }

    void Write() const {
        Prefs::SetInt("saveNumber", number);
        Prefs::SetInt("curStrength", strength());
        Prefs::SetFloat("curRestoreStrengthTime", restore());
        Prefs::SetString("oldDateTime", date());
        Prefs::SetString("padding", padding());
        TypedPrefs::SetInt(kCoinsKey, coins());
    }
    // What the loaded store holds does not belong to this save.
    std::string Mismatch() const {
        if (Prefs::GetInt("curStrength", -1) != strength()) return "curStrength";
        if (Prefs::GetFloat("curRestoreStrengthTime", -1) != restore()) return "curRestoreStrengthTime";
        if (Prefs::GetString("oldDateTime") != date()) return "oldDateTime";
        if (Prefs::GetString("padding") != padding()) return "padding";
        if (TypedPrefs::GetInt(kCoinsKey, -1) != coins()) return "coins";
        return "";
    }
};

// The child: continues from the save it finds and reports each number once its save has returned.
[[noreturn]] void SaveForever(const fs::path& dir, int reportFd) {
    Prefs::Open(dir);
    for (int n = Prefs::GetInt("saveNumber", 0) + 1;; ++n) {
        Save{n}.Write();
        if (!Prefs::Save()) _exit(3);
        if (write(reportFd, &n, sizeof n) != sizeof n) _exit(4);
    }
}

// The last number the child reported whole (0 when none).
int LastReported(int readFd) {
    int last = 0, n = 0;
    while (read(readFd, &n, sizeof n) == sizeof n) last = n;
    return last;
}

}  // namespace

TEST(durability, SigkillAtRandomMomentsLeavesTheLastOrTheNextSaveWhole) {
    std::string pattern = (fs::temp_directory_path() / "lotescape-durability-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    const FileStorage files(dir);
    std::mt19937 random(20261224);
    std::uniform_int_distribution<int> delayMicros(200, 4000);

    int saved = 0;  // the save number the store held after the last kill
    int midSave = 0, failures = 0;
    for (int kill = 0; kill < kKills && failures == 0; ++kill) {
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            SaveForever(dir, pipeFds[1]);
        }
        close(pipeFds[1]);
        usleep(static_cast<useconds_t>(delayMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        const int reported = LastReported(pipeFds[0]);
        close(pipeFds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child ended by itself, status " << status;

        // A save cut short leaves its temporary file. Fill it with a store that no save wrote: a load that
        // read it would show it.
        const std::vector<fs::path> leftovers = files.Leftovers();
        midSave += leftovers.empty() ? 0 : 1;
        for (const fs::path& leftover : leftovers)
            std::ofstream(leftover, std::ios::trunc)
                << R"({"version": 1, "plain": {"saveNumber": {"int": 999999999}}, "typed": {}})";
        LogCapture log;
        Prefs::Open(dir);
        const int held = Prefs::GetInt("saveNumber", 0);
        const int before = saved;
        saved = held;
        if (log.Count(LogLevel::Warning) + log.Count(LogLevel::Error) > 0) {
            ADD_FAILURE() << "kill " << kill << ": the store did not load cleanly";
            ++failures;
        } else if (held < before || held < reported || held > std::max(reported, before) + 1) {
            ADD_FAILURE() << "kill " << kill << ": holds save " << held << " after save " << reported
                          << " was reported and " << before << " was on disk";
            ++failures;
        } else if (held > 0 && !Save{held}.Mismatch().empty()) {
            ADD_FAILURE() << "kill " << kill << ": save " << held << " is mixed (" << Save{held}.Mismatch() << ")";
            ++failures;
        }
        Prefs::OpenMemory();
    }
    std::printf("durability: %d kills, %d saves written, %d kills inside a save, %d torn or lost saves\n", kKills,
                saved, midSave, failures);
    EXPECT_GT(saved, 0) << "the children should have finished some saves";
    EXPECT_GT(midSave, 0) << "some kills should land inside a save";
    fs::remove_all(dir);
}

// Every program of ours answers --help with its usage and refuses an argument it does not know with its usage,
// before it reads or writes anything. The programs run for real, each in an empty folder of its own.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/TestFiles.h"

namespace fs = std::filesystem;

namespace {

struct ProgramRun {
    int status = -1;
    std::string out;
    std::string err;
};

// The program run with one argument in an empty working folder, which must stay empty.
ProgramRun RunIn(const fs::path& folder, const std::string& program, const std::string& argument) {
    fs::remove_all(folder);
    fs::create_directories(folder / "work");
    const std::string command = "cd '" + (folder / "work").string() + "' && '" + program + "' '" + argument +
                                "' >'" + (folder / "out").string() + "' 2>'" + (folder / "err").string() + "'";
    const int status = std::system(command.c_str());
    ProgramRun run;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = FileBytes(folder / "out");
    run.err = FileBytes(folder / "err");
    EXPECT_TRUE(fs::is_empty(folder / "work")) << program << " " << argument << " wrote files";
    return run;
}

class CommandLine : public testing::TestWithParam<const char*> {};

TEST_P(CommandLine, HelpPrintsTheUsageAndAnUnknownArgumentIsRefusedWithIt) {
    const std::string program = GetParam();
    const fs::path folder = NewTempFolder("command_line_" + fs::path(program).filename().string());
    ASSERT_FALSE(folder.empty());
    for (const char* help : {"--help", "-h"}) {
        const ProgramRun run = RunIn(folder, program, help);
        EXPECT_EQ(run.status, 0) << program << " " << help << "\n" << run.err;
        EXPECT_EQ(run.out.rfind("usage: ", 0), 0u) << program << " " << help << " printed:\n" << run.out;
    }
    const ProgramRun unknown = RunIn(folder, program, "--no-such-option");
    EXPECT_EQ(unknown.status, 2) << program;
    EXPECT_NE(unknown.err.find("usage: "), std::string::npos) << program << " printed:\n" << unknown.err;
    fs::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(OurPrograms, CommandLine,
                         testing::Values(LOTESCAPE_PROGRAM_LOTESCAPE, LOTESCAPE_PROGRAM_LEVELCHECK,
                                         LOTESCAPE_PROGRAM_LEVELGEN, LOTESCAPE_PROGRAM_AUDIOBAKE,
                                         LOTESCAPE_PROGRAM_ADREVENUE, LOTESCAPE_PROGRAM_FONTBAKE,
                                         LOTESCAPE_PROGRAM_APPICONS),
                         [](const testing::TestParamInfo<const char*>& program) {
                             return fs::path(program.param).filename().string();
                         });

// `levelgen endless A B DIR` writes a content folder: it never empties a folder that holds anything.
TEST(Levelgen, EndlessWritesOnlyANewOrEmptyFolder) {
    const fs::path folder = NewTempFolder("levelgen_endless");
    ASSERT_FALSE(folder.empty());
    fs::create_directories(folder / "taken");
    std::ofstream(folder / "taken" / "keep.txt") << "mine";
    const auto run = [&](const fs::path& out) {
        const std::string command = std::string("'") + LOTESCAPE_PROGRAM_LEVELGEN + "' endless 26 26 '" +
                                    out.string() + "' >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    EXPECT_EQ(run(folder / "taken"), 2);
    EXPECT_EQ(FileBytes(folder / "taken" / "keep.txt"), "mine");
    EXPECT_EQ(run(folder / "new"), 0);
    EXPECT_TRUE(fs::exists(folder / "new" / "levels" / "database.json"));
    fs::remove_all(folder);
}

}  // namespace

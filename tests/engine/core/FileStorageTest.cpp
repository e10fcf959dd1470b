// The steps of a durable save, seen through the file-system calls it makes: what reads the file back cannot
// tell a synced save from one that only reached the page cache, so the order itself is what is checked.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/FileStorage.h"
#include "support/TestFiles.h"

namespace fs = std::filesystem;

namespace {

// The real calls, each written down as a step ("sync temp", "rename temp to file", ...) naming what it acted
// on; `failing` makes the named step fail without doing it.
class RecordingCalls final : public PosixFileCalls {
public:
    // `file` is the final path of the save; the step names are worked out by comparing paths with
    // it.
    explicit RecordingCalls(fs::path file) : file_(std::move(file)) {}

    // Steps in the order they were asked for, including one that failed.
    std::vector<std::string> steps;
    // Must match a step's text exactly, such as "sync temp". Left empty it matches none, and all
    // calls go through.
    std::string failing;

    // The path arrives as a pattern, the final name plus ".tmp." and ending in XXXXXX. Any other
    // pattern is recorded with its full path and so breaks the expected list. `temp_` is taken
    // after the real call, once the pattern has become the name in use.
    int CreateUnique(std::string& path) override {
        const bool fresh = path.rfind(file_.string() + ".tmp.", 0) == 0 && path.ends_with("XXXXXX");
        if (!Step(fresh ? "create temp" : "create " + path)) return -1;
        const int fd = PosixFileCalls::CreateUnique(path);
        temp_ = path;
        names_[fd] = "temp";
        return fd;
    }
    // The step comes first, so a failing one short-circuits and the real write is not reached.
    bool WriteAll(int fd, std::string_view bytes) override {
        return Step("write " + names_[fd]) && PosixFileCalls::WriteAll(fd, bytes);
    }
    bool Sync(int fd) override { return Step("sync " + names_[fd]) && PosixFileCalls::Sync(fd); }
    // Unlike the other calls, the real close runs even when the step is to fail, so no descriptor
    // leaks. The name is dropped beforehand because the system may hand the same number out again,
    // here to the folder.
    bool Close(int fd) override {
        const std::string name = names_[fd];
        names_.erase(fd);
        const bool closed = PosixFileCalls::Close(fd);
        return Step("close " + name) && closed;
    }
    bool Rename(const std::string& from, const std::string& to) override {
        return Step("rename " + Name(from) + " to " + Name(to)) && PosixFileCalls::Rename(from, to);
    }
    bool Remove(const std::string& path) override {
        return Step("remove " + Name(path)) && PosixFileCalls::Remove(path);
    }
    // Only the folder that holds the final file counts as "folder"; syncing another one would not
    // make the rename durable.
    int OpenDirectory(const std::string& path) override {
        if (!Step(path == file_.parent_path() ? "open folder" : "open " + path)) return -1;
        const int fd = PosixFileCalls::OpenDirectory(path);
        names_[fd] = "folder";
        return fd;
    }

private:
    // Returns whether the real call may go on. errno is set last, after the push_back that might
    // change it, so the caller finds EIO as the cause of the failure.
    bool Step(std::string step) {
        const bool fails = step == failing;
        steps.push_back(std::move(step));
        if (fails) errno = EIO;
        return !fails;
    }
    // A path that is neither the final nor the temporary file shows by its bare name, which makes
    // an unexpected rename or removal readable in a failed comparison.
    std::string Name(const fs::path& path) const {
        if (path == file_) return "file";
        if (path == temp_) return "temp";
        return path.filename().string();
    }

    fs::path file_;
    fs::path temp_;
    std::map<int, std::string> names_;
};

class FileStorageTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "lotescape-files-XXXXXX").string();
        // mkdtemp replaces the X's inside `pattern` itself, so `dir_` can be set only afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path File() const { return dir_ / "prefs.json"; }
    // The order of a directory listing is unspecified; the tests compare it with a single name,
    // where that does not matter.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename().string());
        return names;
    }

    fs::path dir_;
};

}  // namespace

// Syncing the file before the rename keeps the final name from pointing at bytes that are not yet
// on disk; syncing the folder after it makes the rename itself last.
TEST_F(FileStorageTest, ASaveWritesSyncsRenamesThenSyncsTheFolder) {
    RecordingCalls calls(File());
    FileStorage storage(dir_, "prefs.json", calls);
    std::string error;
    ASSERT_TRUE(storage.Save("new", error)) << error;
    const std::vector<std::string> expected = {"create temp", "write temp",          "sync temp",
                                               "close temp",  "rename temp to file", "open folder",
                                               "sync folder", "close folder"};
    EXPECT_EQ(calls.steps, expected);
    EXPECT_EQ(FileBytes(File()), "new");
    EXPECT_EQ(Names(), std::vector<std::string>{"prefs.json"});
}

TEST_F(FileStorageTest, AFailedStepKeepsTheOldFileAndLeavesNoTemporaryFile) {
    struct Case {
        std::string failing;
        std::string lastStep;  // nothing after it may run
        // True only for "sync folder": by then the rename is done, so the new bytes are in place
        // although Save reports failure.
        bool replaced;
    };
    // When the creation fails there is nothing to clean up, so it is also the last step. From the
    // write to the rename, a failure must end with the temporary file removed.
    const std::vector<Case> cases = {
        {"create temp", "create temp", false},         {"write temp", "remove temp", false},
        {"sync temp", "remove temp", false},           {"close temp", "remove temp", false},
        {"rename temp to file", "remove temp", false}, {"sync folder", "close folder", true},
    };
    for (const Case& c : cases) {
        // Puts the old content back, so what a case finds afterwards is its own doing.
        std::ofstream(File(), std::ios::trunc) << "old";
        RecordingCalls calls(File());
        calls.failing = c.failing;
        FileStorage storage(dir_, "prefs.json", calls);
        std::string error;
        EXPECT_FALSE(storage.Save("new", error)) << c.failing;
        EXPECT_FALSE(error.empty()) << c.failing;
        ASSERT_FALSE(calls.steps.empty());
        EXPECT_EQ(calls.steps.back(), c.lastStep) << c.failing;
        EXPECT_EQ(FileBytes(File()), c.replaced ? "new" : "old") << c.failing;
        EXPECT_EQ(Names(), std::vector<std::string>{"prefs.json"}) << c.failing;
    }
}

TEST_F(FileStorageTest, ALinkPlantedAtTheTemporaryNameRedirectsNothing) {
    const fs::path victim = dir_ / "victim.txt";
    std::ofstream(victim) << "precious";
    fs::create_directory(dir_ / "store");
    // One link sits at a plain ".tmp" name and leads to a real file; writing through it would
    // overwrite "precious".
    fs::create_symlink(victim, dir_ / "store" / "prefs.json.tmp");
    // This link dangles and its name fits the unique pattern; creating a file through it would
    // make missing.txt appear.
    fs::create_symlink(dir_ / "missing.txt", dir_ / "store" / "prefs.json.tmp.AAAAAA");

    FileStorage storage(dir_ / "store");
    std::string error;
    ASSERT_TRUE(storage.Save("new", error)) << error;
    EXPECT_EQ(FileBytes(victim), "precious");
    EXPECT_FALSE(fs::exists(dir_ / "missing.txt"));
    EXPECT_EQ(FileBytes(dir_ / "store" / "prefs.json"), "new");
    // is_symlink looks at the entry itself, while exists and the byte comparison follow links, so
    // this shows the saved file is a regular entry.
    EXPECT_FALSE(fs::is_symlink(dir_ / "store" / "prefs.json"));

    // The next load clears the leftovers away, links and all, and leaves what they pointed to alone.
    EXPECT_EQ(storage.Leftovers().size(), 2u);
    EXPECT_EQ(storage.Load().bytes, "new");
    EXPECT_TRUE(storage.Leftovers().empty());
    EXPECT_EQ(FileBytes(victim), "precious");
}

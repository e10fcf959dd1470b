/*
 * Checks the key-value store behind Prefs and TypedPrefs: what survives a restart, when it is
 * written, and what happens when its file is broken or cannot be written. Both classes are static
 * faces of one current store, which Prefs::Open replaces, so a test opens a store, changes values,
 * flushes or saves, then reopens and reads back. Most tests use a real folder; those about failing
 * writes pass in a FakeStorage. Logged warnings and errors are counted as part of the expected
 * behaviour.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Storage.h"
#include "support/TestFiles.h"

namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes exact, and the temporary stream closes at the end of the statement,
// so the next Open sees them all.
void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Compares floats by their bits, because NAN is unequal to itself and -0.0f equals 0.0f, which
// would hide a lost sign.
std::uint32_t Bits(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Info lines do not count: a missing store writes one and is no problem.
int Problems(const LogCapture& log) { return log.Count(LogLevel::Warning) + log.Count(LogLevel::Error); }

// Gives a test its own folder. The store is global, so it is opened here and swapped for one in
// memory at the end, leaving nothing for the next test to inherit.
class PrefsTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "lotescape-prefs-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        Prefs::Open(dir_);
    }
    void TearDown() override {
        // The store on disk is let go first, so nothing uses the folder when it is deleted.
        Prefs::OpenMemory();
        fs::remove_all(dir_);
    }
    // A restart: the running store goes away (what the last frame flushed is on disk) and a new one loads.
    void Restart() {
        Prefs::OpenMemory();
        Prefs::Open(dir_);
    }
    fs::path File() const { return dir_ / "prefs.json"; }

    fs::path dir_;
};

}  // namespace

TEST_F(PrefsTest, ValuesSurviveARestartExactly) {
    const float floats[] = {0.1f, -0.0f, FLT_MAX, -FLT_MAX, FLT_TRUE_MIN, 299.98f, INFINITY, -INFINITY, NAN};
    for (int i = 0; i < 9; ++i) Prefs::SetFloat("f" + std::to_string(i), floats[i]);
    Prefs::SetInt("min", INT_MIN);
    Prefs::SetInt("max", INT_MAX);
    // The third text holds a NUL, so its length of 7 is given; without it the string would stop
    // before the "z".
    const std::string texts[] = {"挪车出库 第3天", "", std::string("q\"\\\n\t\0z", 7), "😀"};
    for (int i = 0; i < 4; ++i) Prefs::SetString("s" + std::to_string(i), texts[i]);
    Prefs::SetString("体力", "满");
    TypedPrefs::SetFloat(1, 0.1f);
    TypedPrefs::SetInt(-3, 42);
    TypedPrefs::SetString(5, "环境");
    Prefs::FlushIfDirty();

    LogCapture log;
    Restart();
    EXPECT_EQ(Problems(log), 0);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(Bits(Prefs::GetFloat("f" + std::to_string(i), 7.0f)), Bits(floats[i])) << i;
    EXPECT_EQ(Prefs::GetInt("min"), INT_MIN);
    EXPECT_EQ(Prefs::GetInt("max"), INT_MAX);
    // The default "?" tells a stored empty string from a missing key.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Prefs::GetString("s" + std::to_string(i), "?"), texts[i]) << i;
    EXPECT_EQ(Prefs::GetString("体力"), "满");
    EXPECT_EQ(TypedPrefs::GetFloat(1), 0.1f);
    EXPECT_EQ(TypedPrefs::GetInt(-3), 42);
    EXPECT_EQ(TypedPrefs::GetString(5), "环境");
}

TEST_F(PrefsTest, WritesOnceAtTheEndOfAFrameNotPerChange) {
    for (int i = 0; i < 100; ++i) Prefs::SetInt("curStrength", i);
    EXPECT_TRUE(Prefs::dirty());
    // A hundred changes have only marked the store dirty; the file appears with the flush.
    EXPECT_FALSE(fs::exists(File()));

    Prefs::FlushIfDirty();
    EXPECT_FALSE(Prefs::dirty());
    EXPECT_TRUE(fs::exists(File()));
    EXPECT_FALSE(fs::exists(dir_ / "prefs.json.tmp"));

    // Writing a value that is already stored changes nothing, so the next frame writes nothing.
    Prefs::SetInt("curStrength", 99);
    EXPECT_FALSE(Prefs::dirty());
    Restart();
    EXPECT_EQ(Prefs::GetInt("curStrength"), 99);
}

TEST_F(PrefsTest, WriteInterruptedBeforeTheRenameLeavesTheOldValues) {
    Prefs::SetInt("lastDay", 19000);
    Prefs::SetString("oldDateTime", "old");
    ASSERT_TRUE(Prefs::Save());
    // Cut off in the middle of a key, as a write that stopped halfway would leave it. It carries
    // 19001, so reading 19000 later shows that this file was not used.
    const std::string newer = R"({"version": 1, "plain": {"lastDay": {"int": 19001}, "oldDa)";
    WriteBytes(dir_ / "prefs.json.tmp", newer);

    LogCapture log;
    Restart();
    // A leftover temporary file is no broken store, so it is passed over without a warning.
    EXPECT_EQ(Problems(log), 0);
    EXPECT_EQ(Prefs::GetInt("lastDay"), 19000);
    EXPECT_EQ(Prefs::GetString("oldDateTime"), "old");

    Prefs::SetInt("lastDay", 19002);
    ASSERT_TRUE(Prefs::Save());
    EXPECT_FALSE(fs::exists(dir_ / "prefs.json.tmp"));
    Restart();
    EXPECT_EQ(Prefs::GetInt("lastDay"), 19002);
}

TEST_F(PrefsTest, MissingStoreMeansDefaultsAndOneInfoLine) {
    const fs::path nested = dir_ / "a" / "b";
    LogCapture log;
    Prefs::Open(nested);
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].level, LogLevel::Info);
    EXPECT_TRUE(log.ContainsFragment((nested / "prefs.json").string()));
    // Open creates the missing folders on the way, here both "a" and "b", so a later save has
    // somewhere to go.
    EXPECT_TRUE(fs::is_directory(nested));
    EXPECT_EQ(Prefs::GetInt("curStrength", 20), 20);
    EXPECT_FALSE(TypedPrefs::HasKey(0));
}

// Every broken store reads as defaults with one log line, and its bytes are kept aside, untouched by later
// saves.
TEST_F(PrefsTest, BrokenStoresGiveDefaultsAndAreKeptAside) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // A sound entry placed before the faulty one. The trailing comma and space join it to the next
    // entry; the typed-key case cuts those two characters off because nothing follows there.
    const std::string keep = R"("keep": {"int": 5}, )";
    struct Case {
        const char* name;
        std::string bytes;
        int keep;  // what "keep" reads as: 5 where the rest of the file could be read
    };
    // The cases fall into two groups. Where the text or its outer structure is unusable, all
    // values are lost and "keep" reads 0. Where a single entry is wrong, only that entry is
    // dropped and "keep" still reads 5. So 4294967296 (2^32, beyond int) costs one entry, while
    // 1e400, beyond a double, fails the parse and costs the whole file.
    const Case cases[] = {
        {"empty", "", 0},
        {"truncated", R"({"version": 1, "plain": {"a": {"int": 3}, "b": {"fl)", 0},
        {"garbage", std::string("\x00\x01garbage\xff\xfe", 11), 0},
        {"non-UTF-8 string", "{\"version\": 1, \"plain\": {\"a\": {\"string\": \"\xC3\x28\"}}}", 0},
        {"array root", "[1, 2, 3]", 0},
        {"future version", R"({"version": 2, "plain": {"a": {"int": 3}}})", 0},
        {"no version", R"({"plain": {"a": {"int": 3}}})", 0},
        {"plain is a list", R"({"version": 1, "plain": [1]})", 0},
        {"deep nesting", deep, 0},
        {"number overflow", R"({"version": 1, "plain": {"a": {"int": 1e400}}})", 0},
        {"int out of range", R"({"version": 1, "plain": {)" + keep + R"("a": {"int": 4294967296}}})", 5},
        {"fractional int", R"({"version": 1, "plain": {)" + keep + R"("a": {"int": 1.5}}})", 5},
        {"int as text", R"({"version": 1, "plain": {)" + keep + R"("a": {"int": "3"}}})", 5},
        {"float beyond float", R"({"version": 1, "plain": {)" + keep + R"("a": {"float": 1e39}}})", 5},
        {"two types", R"({"version": 1, "plain": {)" + keep + R"("a": {"int": 1, "float": 2}}})", 5},
        {"unknown type", R"({"version": 1, "plain": {)" + keep + R"("a": {"bool": true}}})", 5},
        // Nesting past what any file of ours needs refuses the whole text before it is parsed.
        {"nested value", R"({"version": 1, "plain": {)" + keep + R"("a": )" + deep + "}}", 0},
        {"bad typed key",
         R"({"version": 1, "plain": {)" + keep.substr(0, keep.size() - 2) + R"(}, "typed": {"07": {"int": 1}}})",
         5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs::OpenMemory();
        // Emptied for each case so that the set-aside copy gets the plain name prefs.json.corrupt;
        // with one already there it would be numbered.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        WriteBytes(File(), c.bytes);

        LogCapture log;
        Prefs::Open(dir_);
        EXPECT_EQ(Problems(log), 1);
        EXPECT_TRUE(log.ContainsFragment(File().string()));
        // The faulty entry must not come through as either type, not even as a rounded or clipped
        // value, so both reads give their default.
        EXPECT_EQ(Prefs::GetInt("a", -1), -1);
        EXPECT_EQ(Prefs::GetFloat("a", -1.0f), -1.0f);
        EXPECT_EQ(Prefs::GetInt("keep"), c.keep);
        EXPECT_EQ(FileBytes(dir_ / "prefs.json.corrupt"), c.bytes);

        Prefs::SetInt("a", 9);
        ASSERT_TRUE(Prefs::Save());
        // Drops the message from the first load; what is counted next belongs to the restart
        // alone.
        log.Clear();
        Restart();
        EXPECT_EQ(Problems(log), 0);
        EXPECT_EQ(Prefs::GetInt("a"), 9);
        // A surviving entry was carried over into the newly saved file, not just held in memory.
        EXPECT_EQ(Prefs::GetInt("keep"), c.keep);
        EXPECT_EQ(FileBytes(dir_ / "prefs.json.corrupt"), c.bytes);
    }
}

// The first copy takes the name prefs.json.corrupt and the second gets ".1", so a later fault does
// not overwrite the evidence of an earlier one.
TEST_F(PrefsTest, EachBrokenStoreGetsItsOwnSetAsideCopy) {
    for (const char* bytes : {"first{", "second{"}) {
        Prefs::OpenMemory();
        WriteBytes(File(), bytes);
        Prefs::Open(dir_);
    }
    EXPECT_EQ(FileBytes(dir_ / "prefs.json.corrupt"), "first{");
    EXPECT_EQ(FileBytes(dir_ / "prefs.json.corrupt.1"), "second{");
}

TEST_F(PrefsTest, DirectoryInPlaceOfTheStoreIsMovedAside) {
    Prefs::OpenMemory();
    // The inner folder makes the directory non-empty and shows that it was moved with its content.
    // Once it is out of the way, a save can put a file under that name.
    fs::create_directories(File() / "inside");
    LogCapture log;
    Prefs::Open(dir_);
    EXPECT_EQ(Problems(log), 1);
    EXPECT_TRUE(fs::is_directory(dir_ / "prefs.json.corrupt" / "inside"));
    Prefs::SetInt("a", 1);
    EXPECT_TRUE(Prefs::Save());
}

// A key holds one value of one type. Reading it as another type gives the default and converts
// nothing.
TEST_F(PrefsTest, SettingAnotherTypeReplacesTheValue) {
    Prefs::SetInt("k", 1);
    Prefs::SetString("k", "text");
    EXPECT_TRUE(Prefs::HasKey("k"));
    EXPECT_EQ(Prefs::GetInt("k", -1), -1);
    EXPECT_EQ(Prefs::GetString("k"), "text");
    Prefs::SetFloat("k", 2.5f);
    Prefs::FlushIfDirty();
    Restart();
    // The text from before the last change must not come back from disk next to the float.
    EXPECT_EQ(Prefs::GetString("k", "none"), "none");
    EXPECT_EQ(Prefs::GetInt("k", -1), -1);
    EXPECT_EQ(Prefs::GetFloat("k"), 2.5f);
}

TEST_F(PrefsTest, DeleteKeyAndDeleteAllAreStoredToo) {
    Prefs::SetInt("isAgree", 1);
    Prefs::SetString("AntiID", "abc");
    TypedPrefs::SetInt(6, 300);
    Prefs::DeleteKey("isAgree");
    EXPECT_FALSE(Prefs::HasKey("isAgree"));
    EXPECT_TRUE(Prefs::HasKey("AntiID"));
    Prefs::FlushIfDirty();
    Restart();
    EXPECT_FALSE(Prefs::HasKey("isAgree"));
    EXPECT_EQ(Prefs::GetString("AntiID"), "abc");

    // Removing a key that is not there changes nothing, so the store stays unmarked and no write
    // follows.
    Prefs::DeleteKey("never-set");
    EXPECT_FALSE(Prefs::dirty());
    Prefs::DeleteAll();
    Prefs::FlushIfDirty();
    Restart();
    EXPECT_FALSE(Prefs::HasKey("AntiID"));
    // DeleteAll goes through Prefs but clears the typed keys as well.
    EXPECT_FALSE(TypedPrefs::HasKey(6));
}

TEST_F(PrefsTest, TypedKeysAreIndependentOfStringKeys) {
    enum class Key { Vibration = 0, Volume = 1 };
    TypedPrefs::SetInt(Key::Vibration, 1);
    TypedPrefs::SetFloat(Key::Volume, 0.5f);
    Prefs::SetInt("0", 7);
    Prefs::SetInt("1", 8);
    // An enum key and its plain number name the same entry: Key::Vibration is 0. The string "0" is
    // a different key and holds 7.
    EXPECT_EQ(TypedPrefs::GetInt(0), 1);
    EXPECT_EQ(TypedPrefs::GetFloat(1), 0.5f);

    // One key is deleted on each side, and its namesake on the other side must survive the
    // restart.
    TypedPrefs::DeleteKey(Key::Vibration);
    Prefs::DeleteKey("1");
    Prefs::FlushIfDirty();
    Restart();
    EXPECT_FALSE(TypedPrefs::HasKey(Key::Vibration));
    EXPECT_EQ(Prefs::GetInt("0"), 7);
    EXPECT_EQ(TypedPrefs::GetFloat(Key::Volume), 0.5f);
    EXPECT_FALSE(Prefs::HasKey("1"));
}

// The literals are split because a hex escape would swallow the following "cd" as more digits.
// Every invalid byte becomes one U+FFFD: the cut-off sequence E6 8C gives two, and so does C0 AF.
TEST_F(PrefsTest, InvalidUtf8IsRefusedAsKeyAndReplacedInValues) {
    LogCapture log;
    Prefs::SetString("name",
                     "ab\xFF"
                     "cd\xE6\x8C");
    TypedPrefs::SetString(3, "\xC0\xAF");
    Prefs::SetInt("bad\xFF", 1);
    // Two values were repaired and one key was refused, with one warning for each.
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);
    EXPECT_FALSE(Prefs::HasKey("bad\xFF"));
    ASSERT_TRUE(Prefs::Save());
    Restart();
    EXPECT_EQ(Prefs::GetString("name"),
              "ab\uFFFD"
              "cd\uFFFD\uFFFD");
    EXPECT_EQ(TypedPrefs::GetString(3), "\uFFFD\uFFFD");
}

namespace {

// A storage whose writes or set-asides fail, recording how often it was asked.
struct FakeStorage final : Storage {
    // Held through a shared_ptr so that a test can go on counting after the storage itself has
    // moved into Prefs.
    struct Calls {
        int saves = 0;
    };
    // Handed out by Load as it is; a test fills it in to play a store with given content.
    StorageRead read;
    bool saveWorks = true;
    bool setAsideWorks = true;
    std::shared_ptr<Calls> calls = std::make_shared<Calls>();

    std::string Describe() const override { return "fake"; }
    StorageRead Load() override { return read; }
    // The error text is filled in on success too, so the caller has to go by the return value.
    bool Save(std::string_view, std::string& error) override {
        ++calls->saves;
        error = "disk full";
        return saveWorks;
    }
    bool SetAside(std::string& where, std::string& error) override {
        where = "aside";
        error = "read-only";
        return setAsideWorks;
    }
};

}  // namespace

TEST_F(PrefsTest, FailedWriteKeepsValuesAndWaitsForTheNextChange) {
    auto storage = std::make_unique<FakeStorage>();
    storage->saveWorks = false;
    auto calls = storage->calls;
    Prefs::Open(std::move(storage));

    LogCapture log;
    Prefs::SetInt("curStrength", 19);
    // Five frames pass but only one write is tried: after a failure the flush waits for a new
    // change, so a full disk is not hit again every frame.
    for (int frame = 0; frame < 5; ++frame) Prefs::FlushIfDirty();
    EXPECT_EQ(calls->saves, 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.ContainsFragment("disk full"));
    EXPECT_TRUE(Prefs::dirty());
    EXPECT_EQ(Prefs::GetInt("curStrength"), 19);

    Prefs::SetInt("curStrength", 18);
    Prefs::FlushIfDirty();
    EXPECT_EQ(calls->saves, 2);
    // An explicit Save does not wait for a change and tries again at once, which makes the third
    // call.
    EXPECT_FALSE(Prefs::Save());
    EXPECT_EQ(calls->saves, 3);
}

TEST_F(PrefsTest, AStoreThatCannotBeWrittenIsReportedOnceUntilAWriteSucceeds) {
    auto owned = std::make_unique<FakeStorage>();
    // Taken before the move. Prefs owns the object from then on, and the reference holds as long
    // as this store stays open.
    FakeStorage& storage = *owned;
    storage.saveWorks = false;
    Prefs::Open(std::move(owned));

    LogCapture log;
    for (int change = 0; change < 50; ++change) {
        Prefs::SetInt("curStrength", change);
        Prefs::FlushIfDirty();
    }
    // Every change brings another attempt, 50 in all, but only the first failure is logged.
    EXPECT_EQ(storage.calls->saves, 50);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(Prefs::GetInt("curStrength"), 49);

    storage.saveWorks = true;
    Prefs::SetInt("curStrength", 7);
    Prefs::FlushIfDirty();
    EXPECT_FALSE(Prefs::dirty());
    // The recovery is logged once a write works, and that also ends the run of failures.
    EXPECT_TRUE(log.ContainsFragment("fake written again"));

    // A new run of failures is news again.
    storage.saveWorks = false;
    Prefs::SetInt("curStrength", 6);
    Prefs::FlushIfDirty();
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST_F(PrefsTest, UnreadableBytesThatCannotBeSetAsideAreNeverOverwritten) {
    auto storage = std::make_unique<FakeStorage>();
    // Status Ok says only that the bytes could be read; "garbage" then fails to parse, which leads
    // to the attempt to set it aside.
    storage->read = {StorageRead::Status::Ok, "garbage", ""};
    storage->setAsideWorks = false;
    auto calls = storage->calls;

    LogCapture log;
    Prefs::Open(std::move(storage));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.ContainsFragment("read-only"));
    Prefs::SetInt("a", 1);
    Prefs::FlushIfDirty();
    EXPECT_FALSE(Prefs::Save());
    // With no copy kept, the file on disk is the sole one left, so neither the flush nor the
    // explicit Save may reach the storage. Values still work in memory.
    EXPECT_EQ(calls->saves, 0);
    EXPECT_EQ(Prefs::GetInt("a"), 1);
}

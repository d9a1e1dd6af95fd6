/*
 * Runs the setting store against real files and checks what reaches the disk, what a second store
 * reads back, and what happens to corrupt, unreadable or half-written files. The usual path is
 * Open, some Set calls, Save, then either the raw bytes or a new store opened on the same path.
 * Log captures tell a reported fallback from a silent conversion. The last test forks a writer and
 * kills it to show that a save replaces the file as a whole.
 */
#include "framework/core/setting_store.h"

#include "tests/framework/framework_test.h"

#include "engine/core/log.h"
#include "engine/storage/atomic_file.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using test_support::ReadFile;

// Each test gets its own directory.
class TempDir : public test_support::TempDir {
public:
    TempDir() : test_support::TempDir("fw_settings_test") {}
};

// The stream is a temporary, so it is flushed and closed by the end of the statement and the
// content is on file before a store opens it.
void WriteFile(const fs::path& file, const std::string& content) {
    std::ofstream(file, std::ios::binary) << content;
}

// Directory order is unspecified, hence the sort before names are compared with fixed lists. Names
// with a leading dot are included, so leftover temporaries show up.
std::vector<std::string> DirectoryNames(const fs::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class SettingStoreTest : public fw::test::FrameworkTest {
protected:
    // Nothing in the fixture creates the "save" folder, so a store opened here has to cope with a
    // missing parent folder as well as a missing file.
    fs::path File() const { return m_dir.Path() / "save" / "settings.json"; }

    TempDir m_dir;
};

TEST_F(SettingStoreTest, ValuesSurviveSaveAndOpenWithTheirTypes) {
    fw::SettingStore store;
    std::string error;
    ASSERT_TRUE(store.Open(File(), &error)) << error;
    // A file that does not exist yet is an empty store, not an error.
    EXPECT_EQ(store.Count(), 0);
    store.SetBool("sound.on", true);
    store.SetInt("level", -12);
    store.SetFloat("volume", 0.1f);
    store.SetFloat("scale", 2.0f);
    store.SetFloat("largest", std::numeric_limits<float>::max());
    store.SetString("name", "Ann \xE2\x98\x85 \"quoted\"");
    // Replaces the -12 set above, so seven Set calls leave six names.
    store.SetInt("level", 7);
    ASSERT_TRUE(store.Save());

    const auto json = nlohmann::json::parse(ReadFile(File()));
    EXPECT_TRUE(json["sound.on"].is_boolean());
    EXPECT_TRUE(json["level"].is_number_integer());
    EXPECT_TRUE(json["volume"].is_number_float());
    // 2.0 has to be written with its fraction; as plain 2 it would parse as an integer and lose
    // its type.
    EXPECT_TRUE(json["scale"].is_number_float());
    EXPECT_TRUE(json["name"].is_string());
    // Widened to double, 0.1f would print as 0.10000000149011612, so the store has to write the
    // short text that still reads back as the same float. No comma precedes the line break because
    // "volume" sorts last.
    EXPECT_NE(ReadFile(File()).find("\"volume\": 0.1\n"), std::string::npos) << ReadFile(File());

    fw::SettingStore reopened;
    ASSERT_TRUE(reopened.Open(File(), &error)) << error;
    EXPECT_EQ(reopened.Count(), 6);
    EXPECT_TRUE(reopened.GetBool("sound.on"));
    EXPECT_EQ(reopened.GetInt("level"), 7);
    EXPECT_EQ(reopened.GetFloat("volume"), 0.1f);
    EXPECT_EQ(reopened.GetFloat("scale"), 2.0f);
    // The largest float sits right at the limit: its text must not round up to something that Open
    // rejects as past the float range.
    EXPECT_EQ(reopened.GetFloat("largest"), std::numeric_limits<float>::max());
    EXPECT_EQ(reopened.GetString("name"), "Ann \xE2\x98\x85 \"quoted\"");
    EXPECT_EQ(reopened.GetAllSettingNames(),
              (std::vector<std::string>{"largest", "level", "name", "scale", "sound.on", "volume"}));
}

TEST_F(SettingStoreTest, SavedTextIsStableAndSorted) {
    fw::SettingStore store;
    ASSERT_TRUE(store.Open(File(), nullptr));
    store.SetString("b", "2");
    store.SetInt("a", 1);
    store.SetBool("c", false);
    ASSERT_TRUE(store.Save());
    const std::string first = ReadFile(File());
    // The names were set in the order b, a, c and come out sorted, with two spaces of indent and a
    // final line break.
    EXPECT_EQ(first, "{\n  \"a\": 1,\n  \"b\": \"2\",\n  \"c\": false\n}\n");
    fw::SettingStore again;
    ASSERT_TRUE(again.Open(File(), nullptr));
    // This store sets nothing itself, so reading and writing alone must reproduce the file byte
    // for byte.
    ASSERT_TRUE(again.Save());
    EXPECT_EQ(ReadFile(File()), first);
}

TEST_F(SettingStoreTest, ReadingAsAnotherTypeConvertsWhereSensible) {
    fw::SettingStore store;
    ASSERT_TRUE(store.Open(File(), nullptr));
    store.SetInt("int", 3);
    store.SetInt("zero", 0);
    store.SetFloat("float", -2.75f);
    // Too large for an int, so the int read below has no result to convert to and must fall back.
    store.SetFloat("huge", 3.0e20f);
    store.SetBool("bool", true);
    store.SetString("string", "5");

    eng::LogCapture log;
    EXPECT_FLOAT_EQ(store.GetFloat("int"), 3.0f);
    EXPECT_TRUE(store.GetBool("int"));
    // The default is true, so a false result can come only from the stored zero and not from a
    // fallback.
    EXPECT_FALSE(store.GetBool("zero", true));
    // Conversion cuts toward zero: -2.75 gives -2, where rounding or flooring would give -3.
    EXPECT_EQ(store.GetInt("float"), -2);
    EXPECT_EQ(store.GetInt("bool"), 1);
    EXPECT_EQ(log.Count(eng::LogLevel::Warn), 0);

    struct Mismatch {
        const char* name;
        const char* as;
    };
    // Pairs of a stored name and the type it is read as. For these the caller's default comes
    // back, together with a warning that names the setting.
    const Mismatch mismatches[] = {{"huge", "int"},     {"float", "bool"},  {"bool", "float"},
                                   {"string", "int"},   {"string", "bool"}, {"string", "float"},
                                   {"int", "string"}};
    for (const Mismatch& m : mismatches) {
        SCOPED_TRACE(std::string(m.name) + " as " + m.as);
        // A new capture for each pair keeps an earlier pair's warning from satisfying this one's
        // check.
        eng::LogCapture warning;
        const std::string as = m.as;
        if (as == "int") {
            EXPECT_EQ(store.GetInt(m.name, 99), 99);
        } else if (as == "bool") {
            EXPECT_TRUE(store.GetBool(m.name, true));
        } else if (as == "float") {
            EXPECT_FLOAT_EQ(store.GetFloat(m.name, 9.5f), 9.5f);
        } else {
            EXPECT_EQ(store.GetString(m.name, "dflt"), "dflt");
        }
        // The warning is what tells a fallback from a conversion with the same outcome: -2.75 read
        // as a bool could also have come out true.
        EXPECT_TRUE(warning.Contains(std::string("'") + m.name + "'", eng::LogLevel::Warn));
    }
}

TEST_F(SettingStoreTest, AbsentKeysGiveDefaultsAndRemovalWorks) {
    fw::SettingStore store;
    ASSERT_TRUE(store.Open(File(), nullptr));
    EXPECT_FALSE(store.GetBool("x"));
    EXPECT_EQ(store.GetInt("x"), 0);
    EXPECT_EQ(store.GetFloat("x"), 0.0f);
    EXPECT_EQ(store.GetString("x"), "");
    // Without a default an absent name gives the type's zero value; with one, it gives the
    // default.
    EXPECT_EQ(store.GetInt("x", 4), 4);

    store.SetInt("a", 1);
    store.SetInt("b", 2);
    EXPECT_TRUE(store.HasSetting("a"));
    EXPECT_TRUE(store.RemoveSetting("a"));
    EXPECT_FALSE(store.RemoveSetting("a"));
    EXPECT_FALSE(store.HasSetting("a"));
    EXPECT_EQ(store.Count(), 1);
    store.RemoveAllSettings();
    EXPECT_EQ(store.Count(), 0);
    EXPECT_TRUE(store.GetAllSettingNames().empty());
}

TEST_F(SettingStoreTest, NonFiniteFloatsAreRefused) {
    fw::SettingStore store;
    ASSERT_TRUE(store.Open(File(), nullptr));
    store.SetFloat("v", 1.0f);
    eng::LogCapture log;
    // JSON has no number for infinity or NaN. Refusing the set leaves the earlier 1.0 in place,
    // and a refused new name is not created at all.
    store.SetFloat("v", std::numeric_limits<float>::infinity());
    store.SetFloat("w", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(store.GetFloat("v"), 1.0f);
    EXPECT_FALSE(store.HasSetting("w"));
    EXPECT_TRUE(log.Contains("'v'", eng::LogLevel::Error));
}

TEST_F(SettingStoreTest, ACorruptFileIsMovedAsideAndReported) {
    struct Case {
        const char* name;
        std::string content;
        int line;  // where the report points; 0 when it names the file alone
    };
    // The line is where the offending text stands, counted from 1. A whole document of the wrong
    // kind, such as an array, parses well and has no single bad line, hence 0. The number cases
    // overflow different types: 99999999999 exceeds a 32-bit int, 1e400 exceeds a double, and 1e39
    // fits a double but not a float, whose maximum is about 3.4e38. The deep case would exhaust
    // the stack of a parser that recurses per level.
    const Case cases[] = {
        {"cut short", "{\"a\": 1,", 1},
        {"an array", "[1, 2]", 0},
        {"a string", "\"text\"", 0},
        {"empty", "", 1},
        {"a null", "{\n  \"b\": 2,\n  \"a\": null\n}", 3},
        {"an array value", "{\"a\": [1]}", 1},
        {"an object value", "{\"a\": {\"b\": 1}}", 1},
        {"past int", "{\n  \"a\": 99999999999\n}", 2},
        {"past double", "{\n  \"b\": 1,\n  \"a\": 1e400\n}", 3},
        {"past float", "{\n  \"a\": 1e39\n}", 2},
        {"nested 100000 deep", "{\n\"a\":\n" + std::string(100000, '[') + std::string(100000, ']') + "\n}", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path file = dir.Path() / "settings.json";
        WriteFile(file, c.content);
        eng::LogCapture log;
        fw::SettingStore store;
        std::string error;
        // Corruption does not make Open fail: the store is open and empty, and the defaults apply.
        ASSERT_TRUE(store.Open(file, &error)) << error;
        EXPECT_EQ(store.Count(), 0);
        EXPECT_EQ(store.GetInt("a", 5), 5);
        const std::string place = c.line > 0 ? file.string() + ":" + std::to_string(c.line) + ":" : file.string();
        EXPECT_TRUE(log.Contains(place, eng::LogLevel::Error)) << log.Text();
        EXPECT_TRUE(log.Contains("corrupt", eng::LogLevel::Error)) << log.Text();

        const auto names = DirectoryNames(dir.Path());
        // One entry means the file was renamed, not copied: settings.json itself is gone until the
        // next Save.
        ASSERT_EQ(names.size(), 1u);
        EXPECT_TRUE(names[0].starts_with("settings.json.corrupt-")) << names[0];
        const fs::path aside = dir.Path() / names[0];
        // Compared without printing: the deep case is 200 000 bytes.
        EXPECT_TRUE(ReadFile(aside) == c.content);

        // Saving writes a fresh file and leaves the moved-aside one alone.
        store.SetInt("a", 1);
        ASSERT_TRUE(store.Save());
        EXPECT_TRUE(ReadFile(aside) == c.content);
        EXPECT_EQ(DirectoryNames(dir.Path()).size(), 2u);
    }
}

TEST_F(SettingStoreTest, ASecondCorruptionInTheSameSecondGetsItsOwnName) {
    const fs::path file = m_dir.Path() / "settings.json";
    eng::LogCapture log;
    // No Save runs here, so each pass writes settings.json anew after the previous store moved its
    // file aside. If both passes picked the same name, the second rename would replace the first
    // file and one content would be lost.
    for (const char* content : {"first", "second"}) {
        WriteFile(file, content);
        fw::SettingStore store;
        ASSERT_TRUE(store.Open(file, nullptr));
    }
    std::vector<std::string> contents;
    // Contents are compared because the names vary from run to run.
    for (const auto& name : DirectoryNames(m_dir.Path())) contents.push_back(ReadFile(m_dir.Path() / name));
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first", "second"}));
}

TEST_F(SettingStoreTest, SaveRefusesWhenNotOpen) {
    eng::LogCapture log;
    fw::SettingStore store;
    // Setting a value on a store that was not opened is accepted in memory; it is Save that
    // refuses, having no file to write to.
    store.SetInt("a", 1);
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(log.Contains("not open", eng::LogLevel::Error));
}

TEST_F(SettingStoreTest, AFileThatCanNotBeReadFailsOpenAndIsNeverOverwritten) {
    const fs::path file = m_dir.Path() / "settings.json";
    // A directory at the file's path can't be read as a file whatever the user's permissions. Its
    // child shows afterwards that the directory was neither moved aside nor replaced.
    fs::create_directories(file / "inside");
    eng::LogCapture log;
    fw::SettingStore store;
    std::string error;
    EXPECT_FALSE(store.Open(file, &error));
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    EXPECT_FALSE(store.IsOpen());
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(fs::is_directory(file / "inside"));
}

// Makes a file look last written `age` ago.
void Age(const fs::path& file, std::chrono::seconds age) {
    // Takes the time from the file clock itself, whose epoch may differ from the system clock's.
    fs::last_write_time(file, fs::file_time_type::clock::now() - age);
}

TEST_F(SettingStoreTest, OpenClearsTemporariesLeftByACrashedSave) {
    fw::SettingStore store;
    ASSERT_TRUE(store.Open(File(), nullptr));
    store.SetString("k", "v");
    ASSERT_TRUE(store.Save());
    const fs::path directory = File().parent_path();
    // A temporary is named after its target with a leading dot, then ".tmp-", the writer's process
    // id and one more number.
    const fs::path crashed = directory / ".settings.json.tmp-99999-0";
    WriteFile(crashed, "{\"k\": \"half");
    Age(crashed, eng::kStaleTemporaryAge + std::chrono::seconds(1));
    // One of this process's own, from a Save that did not finish: no write of ours is using it.
    WriteFile(directory / (".settings.json.tmp-" + std::to_string(::getpid()) + "-999"), "{");
    WriteFile(directory / "other.json", "{}");
    // Old enough to be stale, but it belongs to other.json. Opening settings.json must clear its
    // own temporaries and leave a neighbour's alone.
    WriteFile(directory / ".other.json.tmp-99999-0", "{");
    Age(directory / ".other.json.tmp-99999-0", std::chrono::hours(1));

    fw::SettingStore reopened;
    ASSERT_TRUE(reopened.Open(File(), nullptr));
    EXPECT_EQ(reopened.GetString("k"), "v");
    EXPECT_EQ(DirectoryNames(directory),
              (std::vector<std::string>{".other.json.tmp-99999-0", "other.json", "settings.json"}));
}

// Another process's fresh temporary may be a live writer's, about to be renamed into place: it must survive.
TEST_F(SettingStoreTest, OpenLeavesAnotherWritersFreshTemporaryAlone) {
    const fs::path directory = File().parent_path();
    fs::create_directories(directory);
    struct Case {
        const char* name;
        std::chrono::seconds age;
        bool removed;
    };
    // The five seconds on either side of the limit absorb the time that passes between ageing the
    // files and opening the store.
    const Case cases[] = {
        {".settings.json.tmp-99999-1", std::chrono::seconds(0), false},
        {".settings.json.tmp-99998-1", eng::kStaleTemporaryAge - std::chrono::seconds(5), false},
        {".settings.json.tmp-99997-1", eng::kStaleTemporaryAge + std::chrono::seconds(5), true},
    };
    for (const Case& c : cases) {
        WriteFile(directory / c.name, "{\"k\": \"being written");
        Age(directory / c.name, c.age);
    }
    fw::SettingStore store;
    ASSERT_TRUE(store.Open(File(), nullptr));
    for (const Case& c : cases) EXPECT_EQ(!fs::exists(directory / c.name), c.removed) << c.name;
    EXPECT_EQ(ReadFile(directory / cases[0].name), "{\"k\": \"being written");
}

// A child process saves two large contents in turn and is killed at random moments; after every kill the file
// must hold one of the two in full. The seed is fixed, so a failure replays; it is printed with the result.
TEST_F(SettingStoreTest, SurvivesBeingKilledWhileSaving) {
    constexpr unsigned kSeed = 20261230;
    constexpr int kRounds = 40;
    RecordProperty("seed", static_cast<int>(kSeed));
    std::printf("SurvivesBeingKilledWhileSaving: seed %u\n", kSeed);
    SCOPED_TRACE("seed " + std::to_string(kSeed));
    // Many pages each, so a torn write would show, yet quick to save, so each round is short.
    std::string contentA;
    std::string contentB;
    // The two contents differ in letters and in length, so a mix or a truncated copy equals
    // neither of the saved forms.
    for (int i = 0; contentA.size() < 96 * 1024; ++i) contentA += "A" + std::to_string(i) + ",";
    for (int i = 0; contentB.size() < 128 * 1024; ++i) contentB += "B" + std::to_string(i * 7) + ";";

    // The exact bytes each content saves as; the file starts out holding A.
    auto saveAs = [&](const std::string& content) {
        fw::SettingStore store;
        EXPECT_TRUE(store.Open(File(), nullptr));
        store.SetString("payload", content);
        EXPECT_TRUE(store.Save());
        return ReadFile(File());
    };
    // B is saved first and A second, so the file holds A when the rounds begin, and the measured
    // time covers one open and one save.
    const std::string bytesB = saveAs(contentB);
    const auto saveStart = std::chrono::steady_clock::now();
    const std::string bytesA = saveAs(contentA);
    const auto saveTime = std::chrono::steady_clock::now() - saveStart;
    ASSERT_NE(bytesA, bytesB);

    // Delays up to two open-and-save times, so kills land before, during and after the child's renames.
    const auto maxDelayUs = std::chrono::duration_cast<std::chrono::microseconds>(saveTime * 2).count() + 2000;
    std::mt19937 random(kSeed);
    // If an open and save took 1 ms, the delays would run from 0 to 1000 * 2 + 2000 = 4000
    // microseconds. The fixed 2000 keeps the range wide when saving is very quick.
    std::uniform_int_distribution<long> delayUs(0, maxDelayUs);

    int sawA = 0;
    int sawB = 0;
    for (int round = 0; round < kRounds; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child leaves through _exit or a signal rather than by returning, so the test runner
        // and the fixture's clean-up run in the parent alone. The parent-death signal ends the
        // endless loop if the test process dies first.
        if (child == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            fw::SettingStore store;
            if (!store.Open(File(), nullptr)) ::_exit(2);
            for (long i = 0;; ++i) {
                // Alternating the contents makes consecutive saves change the file, starting with
                // B.
                store.SetString("payload", i % 2 == 0 ? contentB : contentA);
                if (!store.Save()) ::_exit(3);
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        // An exited child that has not been waited for still accepts a signal, so kill succeeds
        // even if the child stopped early. The check on the wait status catches that; an exit code
        // of 2 from Open shows there as 512, and 3 from Save as 768.
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        // Once the child is reaped it can't change the file any more, so the read below sees a
        // settled state.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped on its own, status " << status;

        SCOPED_TRACE("round " + std::to_string(round));
        // The path must exist after a kill at any moment, which rules out deleting the old file
        // before the new one is in place.
        ASSERT_TRUE(fs::exists(File()));
        const std::string bytes = ReadFile(File());
        if (bytes == bytesA) {
            ++sawA;
        } else if (bytes == bytesB) {
            ++sawB;
        } else {
            FAIL() << "the file holds neither content in full (" << bytes.size() << " bytes)";
        }
        for (const auto& name : DirectoryNames(File().parent_path())) {
            // A killed save may leave its temporary behind; that is fine until the clean-up below,
            // but no other name may appear.
            EXPECT_TRUE(name == "settings.json" || name.starts_with(".settings.json.tmp-")) << name;
        }
    }
    // Both contents were seen, so the kills really interrupted a working writer.
    EXPECT_GT(sawA, 0);
    EXPECT_GT(sawB, 0);

    // The killed writers' temporaries are fresh, so they could still be live writers'; once old enough they are
    // known to be left behind, and opening the store clears them all.
    for (const auto& name : DirectoryNames(File().parent_path())) {
        // Set exactly to the limit, so with the time that passes before Open the file is at or
        // beyond it.
        if (name != "settings.json") Age(File().parent_path() / name, eng::kStaleTemporaryAge);
    }
    eng::LogCapture log;
    fw::SettingStore store;
    ASSERT_TRUE(store.Open(File(), nullptr));
    // Reading through the store also shows that the surviving file still parses, not just that its
    // bytes match.
    const std::string payload = store.GetString("payload");
    EXPECT_TRUE(payload == contentA || payload == contentB);
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0) << log.Text();
    EXPECT_EQ(DirectoryNames(File().parent_path()), (std::vector<std::string>{"settings.json"}));
}

}  // namespace

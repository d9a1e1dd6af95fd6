/*
 * Checks that PreferenceStore keeps typed values through Save and a later Open, and protects what
 * is on disk when a file is damaged or unreadable. Tests set values in one store, save, and read
 * them through a second store on the same path. Damaged content is moved aside and the store
 * starts empty, whereas a path that cannot be read makes Open fail. The last test covers the
 * shared store, whose place follows the application's save directory.
 */
#include "engine/storage/preference_store.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "tests/engine/engine_test.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

namespace eng::test {
namespace {

namespace fs = std::filesystem;
using test_support::ReadFile;

class PreferenceStoreTest : public EngineTest {
protected:
    // The "save" directory does not exist at first, so a first Open and Save have to cope with
    // that.
    fs::path File() const { return m_dir.Path() / "save" / "sdk_preferences.json"; }

    // The files next to the store whose names start with the store's, the store itself excluded.
    std::vector<fs::path> AsideFiles() const {
        // The directory must exist before this is called, since the iterator throws otherwise.
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(File().parent_path())) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with("sdk_preferences.json.corrupt-")) found.push_back(entry.path());
        }
        return found;
    }

    LogCapture m_log;
    test_support::TempDir m_dir{"preference_store_test"};
};

TEST_F(PreferenceStoreTest, ValuesSurviveSaveAndReopenWithTheirTypes) {
    {
        // The block ends this store before the file is opened again, so the second one can only
        // know what Save wrote.
        PreferenceStore store;
        ASSERT_TRUE(store.Open(File(), nullptr));
        EXPECT_EQ(store.GetInt("st_key_privacy_panel", -1), -1) << "a fresh install has nothing";
        store.SetInt("st_key_privacy_panel", 1);
        store.SetInt("min", std::numeric_limits<int>::min());
        store.SetFloat("whole", 2.0f);
        store.SetFloat("tenth", 0.1f);
        store.SetString("st_key_uuid", "d1e2 \"quoted\" 组件");
        store.SetString("empty", "");
        ASSERT_TRUE(store.Save());
    }
    PreferenceStore reopened;
    ASSERT_TRUE(reopened.Open(File(), nullptr));
    EXPECT_EQ(reopened.GetInt("st_key_privacy_panel", -1), 1);
    EXPECT_EQ(reopened.GetInt("min", 0), std::numeric_limits<int>::min());
    EXPECT_EQ(reopened.GetFloat("whole", 0), 2.0f) << "2.0 stays a float, not an int";
    EXPECT_EQ(reopened.GetFloat("tenth", 0), 0.1f);
    EXPECT_EQ(reopened.GetString("st_key_uuid", "x"), "d1e2 \"quoted\" 组件");
    EXPECT_TRUE(reopened.HasKey("empty"));
    EXPECT_EQ(reopened.GetString("empty", "x"), "");
    // 0.1f widened to double is about 0.10000000149. Finding those digits would mean the file
    // holds the widened number instead of the short text.
    EXPECT_EQ(ReadFile(File()).find("0.10000000149"), std::string::npos) << ReadFile(File());
}

TEST_F(PreferenceStoreTest, AKeyOfAnotherTypeReadsAsTheDefaultWithAWarning) {
    PreferenceStore store;
    ASSERT_TRUE(store.Open(File(), nullptr));
    store.SetString("st_key_uid", "12");
    store.SetFloat("f", 1.5f);
    store.SetInt("i", 3);
    // "12" looks like a number but was stored as a string, so the default is returned. No
    // conversion takes place, not even from int to float two lines below.
    EXPECT_EQ(store.GetInt("st_key_uid", -1), -1);
    EXPECT_EQ(store.GetString("f", "d"), "d");
    EXPECT_EQ(store.GetFloat("i", 0.5f), 0.5f);
    // The warning names the key, the stored type and the type asked for.
    EXPECT_TRUE(m_log.HasLine({"st_key_uid", "string", "int"}, LogLevel::Warn)) << m_log.Text();
    // A missing key is no problem: no warning.
    EXPECT_EQ(store.GetInt("absent", 7), 7);
    EXPECT_FALSE(m_log.Contains("absent"));
}

TEST_F(PreferenceStoreTest, NonFiniteFloatsAreRefusedAndTheOldValueStays) {
    PreferenceStore store;
    ASSERT_TRUE(store.Open(File(), nullptr));
    store.SetFloat("f", 1.0f);
    // JSON has no notation for NaN or infinity. Both are turned away when set, so 1.0 stays and
    // the later Save still succeeds.
    store.SetFloat("f", std::nanf(""));
    store.SetFloat("f", std::numeric_limits<float>::infinity());
    EXPECT_EQ(store.GetFloat("f", 0), 1.0f);
    EXPECT_TRUE(m_log.HasLine({"'f'", "refused"}, LogLevel::Error)) << m_log.Text();
    EXPECT_TRUE(store.Save());
}

TEST_F(PreferenceStoreTest, ACorruptFileIsMovedAsideReportedAndTheStoreStartsEmpty) {
    // Valid JSON can count as corrupt too: a top-level array, a nested object, a bool, or
    // 3000000000, which is above the largest int, 2147483647.
    const std::pair<const char*, const char*> cases[] = {
        {"half a file", R"({"st_key_uid": 12, "st_key_uuid": "abc)"},
        {"not an object", R"([1, 2])"},
        {"a nested value", R"({"a": {"b": 1}})"},
        {"a bool", R"({"a": true})"},
        {"an int out of range", R"({"a": 3000000000})"},
        {"empty", ""},
    };
    for (const auto& [what, content] : cases) {
        SCOPED_TRACE(what);
        fs::create_directories(File().parent_path());
        // Removes what the previous case left, so that exactly one file can be expected below.
        for (const fs::path& old : AsideFiles()) fs::remove(old);
        // Binary mode writes the bytes unchanged, which the comparison with the moved file relies
        // on.
        std::ofstream(File(), std::ios::binary) << content;
        LogCapture log;

        PreferenceStore store;
        std::string error;
        ASSERT_TRUE(store.Open(File(), &error)) << error;
        EXPECT_TRUE(store.IsOpen());
        EXPECT_FALSE(store.HasKey("st_key_uid"));
        // The original path is free again after the move; Save below puts a new file there.
        EXPECT_FALSE(fs::exists(File()));
        const auto aside = AsideFiles();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadFile(aside[0]), content) << "the damaged data is kept whole";
        EXPECT_TRUE(log.HasLine({File().string(), aside[0].string(), "corrupt"}, LogLevel::Error)) << log.Text();

        store.SetInt("st_key_uid", 5);
        ASSERT_TRUE(store.Save());
        PreferenceStore reopened;
        ASSERT_TRUE(reopened.Open(File(), nullptr));
        EXPECT_EQ(reopened.GetInt("st_key_uid", -1), 5);
    }
}

TEST_F(PreferenceStoreTest, AFileThatCanNotBeReadFailsOpenAndIsNeverOverwritten) {
    // A directory in place of the file can be neither read nor judged corrupt, so it must stay
    // where it is.
    fs::create_directories(File() / "inside");
    PreferenceStore store;
    std::string error;
    EXPECT_FALSE(store.Open(File(), &error));
    EXPECT_NE(error.find(File().string()), std::string::npos) << error;
    EXPECT_FALSE(store.IsOpen());
    // The store is not open, so this value has nowhere to go; Save must refuse instead of writing
    // over the path.
    store.SetInt("k", 1);
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(fs::is_directory(File() / "inside"));
    EXPECT_TRUE(m_log.Contains("not open", LogLevel::Error)) << m_log.Text();
}

TEST_F(PreferenceStoreTest, TheSharedStoreLivesInTheSaveDirAndIsReadAgainAfterARestart) {
    Application::SetPersistentDataPath(m_dir.Path() / "save");
    PreferenceStore::Shared().SetInt("levelComplateCount", 3);
    ASSERT_TRUE(PreferenceStore::Shared().Save());
    EXPECT_EQ(PreferenceStore::Shared().FilePath(), File());
    EXPECT_TRUE(fs::exists(File()));

    // Drops the store held in memory, so the 3 below has to come from the file, as after a
    // restart.
    PreferenceStore::CloseShared();
    EXPECT_EQ(PreferenceStore::Shared().GetInt("levelComplateCount", 0), 3);

    // Another save dir is another store.
    Application::SetPersistentDataPath(m_dir.Path() / "other");
    // The new directory has no file yet, hence the default. No CloseShared is needed when the path
    // changes.
    EXPECT_EQ(PreferenceStore::Shared().GetInt("levelComplateCount", 0), 0);
    EXPECT_EQ(PreferenceStore::Shared().FilePath(), m_dir.Path() / "other" / "sdk_preferences.json");
}

}  // namespace
}  // namespace eng::test

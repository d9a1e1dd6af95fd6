/*
 * Checks the typed getters and setters of QOLocalStorage against the JSON file that holds their
 * values. The fixture points the persistent data path at a temporary directory before any storage
 * call; the tests then read the file directly, or close the shared store so that the next call
 * opens it afresh.
 */
#include "sdk/qo_local_storage.h"

#include "engine/core/application.h"
#include "engine/storage/preference_store.h"
#include "tests/sdk/sdk_test.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace sdk_test {
namespace {

namespace fs = std::filesystem;

class QOLocalStorageTest : public SdkTest {
protected:
    QOLocalStorageTest() { eng::Application::SetPersistentDataPath(m_dir.Path()); }

    fs::path File() const { return m_dir.Path() / "sdk_preferences.json"; }
    // What a restarted program reads: the store opened afresh from its file.
    static void Restart() { eng::PreferenceStore::CloseShared(); }

    // As a member it is built before the constructor body, which already needs its path.
    test_support::TempDir m_dir{"qo_local_storage_test"};
};

TEST_F(QOLocalStorageTest, AFreshInstallReadsTheDefaultsAndWrittenValuesSurviveARestart) {
    EXPECT_EQ(QOLocalStorage::getIntItem("st_key_privacy_panel", -1), -1);
    EXPECT_EQ(QOLocalStorage::getStringItem("st_key_uuid", ""), "");
    // 0.25 and the 1.5 written below have exact binary forms, so the floats can be compared for
    // equality.
    EXPECT_EQ(QOLocalStorage::getFloatItem("f", 0.25f), 0.25f);
    EXPECT_FALSE(fs::exists(File())) << "reading writes nothing";

    QOLocalStorage::setIntItem("st_key_privacy_panel", 1);
    // Saved at once: the file holds the value before anything else happens.
    EXPECT_EQ(nlohmann::json::parse(std::ifstream(File()))["st_key_privacy_panel"], 1);
    QOLocalStorage::setStringItem("can_show_good_review", "show_good_review");
    QOLocalStorage::setFloatItem("f", 1.5f);
    // The key is absent, so this stores 0 + 1, the 1 expected after the restart.
    QOLocalStorage::setIntItem("levelComplateCount", QOLocalStorage::getIntItem("levelComplateCount", 0) + 1);

    Restart();
    EXPECT_EQ(QOLocalStorage::getIntItem("st_key_privacy_panel", -1), 1);
    EXPECT_EQ(QOLocalStorage::getStringItem("can_show_good_review", ""), "show_good_review");
    EXPECT_EQ(QOLocalStorage::getFloatItem("f", 0), 1.5f);
    EXPECT_EQ(QOLocalStorage::getIntItem("levelComplateCount", 0), 1);
    // A key written as a string is no int.
    EXPECT_EQ(QOLocalStorage::getIntItem("can_show_good_review", -1), -1);
}

TEST_F(QOLocalStorageTest, ACorruptFileIsMovedAsideAndReportedAndWritingGoesOn) {
    // The text breaks off after a key, so it does not parse and the getter gives -1, not the 12
    // that can still be read in it. The temporary stream closes at the end of this statement,
    // which puts the text on disk before the store opens it.
    std::ofstream(File(), std::ios::binary) << R"({"st_key_uid": 12, "st_key_uuid": )";
    EXPECT_EQ(QOLocalStorage::getIntItem("st_key_uid", -1), -1);
    EXPECT_TRUE(m_log.HasLine({"corrupt", File().string()}, eng::LogLevel::Error)) << m_log.Text();
    int aside = 0;
    for (const auto& entry : fs::directory_iterator(m_dir.Path())) {
        aside += entry.path().filename().string().starts_with("sdk_preferences.json.corrupt-") ? 1 : 0;
    }
    // Matched by prefix, as the rest of the name is left open; one read must leave one such file.
    EXPECT_EQ(aside, 1);

    QOLocalStorage::setIntItem("st_key_uid", 7);
    Restart();
    EXPECT_EQ(QOLocalStorage::getIntItem("st_key_uid", -1), 7);
}

}  // namespace
}  // namespace sdk_test

/*
 * Tests SaveData together with the setting store behind it, across launches. LoadOrDef has two
 * ways: without a stored "isSave" it writes 30 defaults over whatever is there, and with it set it
 * reads the values and writes nothing. Relaunch opens the store again from its file, and the
 * "setting_saved" entries of the trace show which keys were saved and in what order. Direct calls
 * on Store() prepare or inspect the data without going through SaveData.
 */
#include "shell/save_data.h"

#include "framework_fixture.h"

#include <fstream>
#include <ostream>
#include <string>

namespace {

// The 30 keys Def writes, in its order.
std::vector<std::string> DefaultKeys() {
    // Seven single keys, 14 skins and three levels with three keys each make 30. The numbers in
    // the keys start at 1.
    std::vector<std::string> keys = {"cameraAnimation", "selectCharacter", "curSkin", "coin", "sfx", "music", "vibra"};
    for (int n = 1; n <= 14; ++n) keys.push_back("skin" + std::to_string(n));
    for (int n = 1; n <= 3; ++n) {
        keys.push_back("levelProgress" + std::to_string(n));
        keys.push_back("levelCoin" + std::to_string(n));
        keys.push_back("levelUnlock" + std::to_string(n));
    }
    return keys;
}

class SaveDataTest : public FrameworkFixture {
protected:
    fw::SettingComponent& Store() { return *Vostrel::GameEntry::Setting(); }

    // What the loading screen does at every launch.
    void LoadingSequence() { SaveData::Instance().LoadOrDef(); }
};

TEST_F(SaveDataTest, FirstLaunchWritesTheDefaultsInOrderWithoutIsSave) {
    LoadingSequence();
    // Compares the whole sequence, so a missing, doubled or reordered write fails here.
    EXPECT_EQ(TraceValues("setting_saved", "key"), DefaultKeys());
    // With this key absent the next launch takes the defaults again, as
    // RelaunchBeforeTheGuideRewritesTheDefaults shows.
    EXPECT_FALSE(Store().HasSetting("isSave"));
    EXPECT_TRUE(Store().GetBool("sfx"));
    EXPECT_TRUE(Store().GetBool("music"));
    EXPECT_TRUE(Store().GetBool("vibra"));
    EXPECT_TRUE(Store().GetBool("levelUnlock1"));
    EXPECT_FALSE(Store().GetBool("levelUnlock2"));
    EXPECT_FALSE(Store().GetBool("cameraAnimation"));
    EXPECT_EQ(Store().GetInt("curSkin"), 0);
    EXPECT_EQ(Store().Count(), 30);

    // Every Set saved at once: a relaunch reads the same store back from the file.
    Relaunch();
    EXPECT_EQ(Store().Count(), 30);
    EXPECT_TRUE(Store().GetBool("levelUnlock1"));
}

TEST_F(SaveDataTest, SavedGameLoadsAndWritesNothing) {
    Store().SetBool("isSave", true);
    Store().SetBool("cameraAnimation", true);
    Store().SetInt("curSkin", 5);
    Store().SetInt("coin", 120);
    Store().SetBool("sfx", false);
    Store().SetBool("skin6", true);
    Store().SetInt("levelProgress2", 7);
    Store().SetInt("levelCoin3", 15);
    Store().SetBool("levelUnlock2", true);
    // Relaunch reads from the file, so the values set above have to be saved first.
    ASSERT_TRUE(Store().Save());
    Relaunch();
    // Drops the saves made while preparing, so that the last check sees only those of the loading
    // sequence.
    m_trace.clear();

    LoadingSequence();
    const SaveData& save = SaveData::Instance();
    EXPECT_TRUE(save.isSave);
    EXPECT_TRUE(save.isCameraAnimation);
    EXPECT_FALSE(save.isSelectCharacter);
    EXPECT_EQ(save.curSkin, 5);
    EXPECT_EQ(save.coin, 120);
    EXPECT_FALSE(save.sfx);
    // Keys count from 1 and arrays from 0: "skin6" lands in skinUnlock[5], "levelProgress2" in
    // levelProgress[1] and "levelCoin3" in levelCoin[2].
    EXPECT_TRUE(save.skinUnlock[5]);
    EXPECT_FALSE(save.skinUnlock[4]);
    EXPECT_EQ(save.levelProgress[1], 7);
    EXPECT_EQ(save.levelCoin[2], 15);
    EXPECT_TRUE(save.levelUnlock[1]);
    EXPECT_TRUE(TraceValues("setting_saved", "key").empty());
}

// "isSave" is not set here, so the stored coin 99 and the muted music are overwritten instead of
// loaded.
TEST_F(SaveDataTest, RelaunchBeforeTheGuideRewritesTheDefaults) {
    Store().SetInt("coin", 99);
    Store().SetBool("music", false);
    LoadingSequence();
    EXPECT_EQ(Store().GetInt("coin"), 0);
    EXPECT_TRUE(Store().GetBool("music"));
}

// A key and an integer outside the range SaveData accepts for it.
struct BadValue {
    const char* key;
    int stored;
};

// GoogleTest finds this function through the namespace of BadValue and prints the pair in failure
// messages, instead of the raw bytes of the struct.
void PrintTo(const BadValue& bad, std::ostream* out) {
    *out << bad.key << " = " << bad.stored;
}

class SaveDataRangeTest : public SaveDataTest, public ::testing::WithParamInterface<BadValue> {};

TEST_P(SaveDataRangeTest, OutOfRangeValuesLoadAsDefaultsWithAWarning) {
    // Without this the defaults would be written over the bad value and it would never be read.
    Store().SetBool("isSave", true);
    Store().SetInt(GetParam().key, GetParam().stored);
    eng::LogCapture log(eng::LogLevel::Warn);
    LoadingSequence();
    const SaveData& save = SaveData::Instance();
    EXPECT_GE(save.curSkin, 0);
    // Valid skins run from 0 to one below the count, which is why both 14 and -1 are among the bad
    // values.
    EXPECT_LT(save.curSkin, SaveData::kSkinCount);
    EXPECT_GE(save.coin, 0);
    for (int i = 0; i < SaveData::kMapCount; ++i) {
        EXPECT_GE(save.levelProgress[static_cast<std::size_t>(i)], 0);
        EXPECT_GE(save.levelCoin[static_cast<std::size_t>(i)], 0);
    }
    // Exactly one: the bad key warns, while the keys missing from this store do not.
    EXPECT_EQ(log.Count(eng::LogLevel::Warn), 1) << log.Text();
}

INSTANTIATE_TEST_SUITE_P(Keys, SaveDataRangeTest,
                         ::testing::Values(BadValue{"curSkin", 14}, BadValue{"curSkin", -1}, BadValue{"coin", -5},
                                           BadValue{"levelProgress1", -2}, BadValue{"levelCoin3", -1}),
                         [](const ::testing::TestParamInfo<BadValue>& info) {
                             // Test names may not contain a minus sign, so curSkin with -1 becomes
                             // curSkinMinus1 and curSkin with 14 becomes curSkin14.
                             const int stored = info.param.stored;
                             return std::string(info.param.key) + (stored < 0 ? "Minus" : "") +
                                    std::to_string(stored < 0 ? -stored : stored);
                         });

TEST_F(SaveDataTest, GetAndSetOfOtherTypesLeaveTheStoreAlone) {
    SaveData& save = SaveData::Instance();
    save.Set<float>("speed", 0.1f);
    EXPECT_FLOAT_EQ(save.Get<float>("speed"), 0.1f);
    save.Set<std::string>("name", "runner");
    EXPECT_EQ(save.Get<std::string>("name"), "runner");
    // Taken after the float and the string, which are stored, so the comparison concerns the
    // double alone.
    const int before = Store().Count();
    save.Set<double>("other", 2.0);
    EXPECT_EQ(Store().Count(), before);
    EXPECT_EQ(save.Get<double>("other"), 0.0);
    // Even a type the store cannot hold saves the store.
    EXPECT_EQ(TraceValues("setting_saved", "key").back(), "other");
}

TEST_F(SaveDataTest, ACorruptStoreIsMovedAsideAndDefaultsAreUsed) {
    Store().SetInt("coin", 50);
    ASSERT_TRUE(Store().Save());
    // Copied while the store still exists; the shutdown below takes the store away.
    const std::filesystem::path file = Store().Store().FilePath();
    fw::Framework::Shutdown();
    m_runtime.reset();
    // The temporary stream closes at the end of the statement, so the broken text is on disk
    // before the relaunch reads it.
    std::ofstream(file, std::ios::trunc) << "{ broken";

    eng::LogCapture log(eng::LogLevel::Error);
    Relaunch();
    EXPECT_TRUE(log.Contains(file.filename().string(), eng::LogLevel::Error)) << log.Text();
    // Reading back the default of -1 shows that neither the old 50 nor any other coin value
    // survived.
    EXPECT_EQ(Store().GetInt("coin", -1), -1);
    int asideFiles = 0;
    for (const auto& entry : std::filesystem::directory_iterator(m_saveDir)) {
        // Adds one for each file whose name carries the corrupt mark.
        asideFiles += entry.path().filename().string().find(".corrupt-") != std::string::npos;
    }
    EXPECT_EQ(asideFiles, 1);
}

}  // namespace

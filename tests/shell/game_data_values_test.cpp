/*
 * Checks the values GameData keeps in the setting store, above all the sign-in rule built on
 * "lastDay". The fixture replaces LocalClock with a function that reads m_now, so a test moves
 * time by assigning that field. The tests put a last day into the store, as raw text or through
 * SetLastDay, and compare what IsSignin and GetTimeUntilNextSignin make of it. Reading through
 * lastDay() leaves the store alone, while IsSignin writes the day back, which is why the tests
 * also look at the stored text.
 */
#include "shell/game_data_values.h"

#include "framework/setting_component.h"
#include "shell/game_entry.h"
#include "tests/shell/framework_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace {

using namespace std::chrono;
using ::testing::HasSubstr;
using Vostrel::GameData;
using Vostrel::LocalDateTime;

// Builds a local time from whole days plus the time of day. The parts are simply added, so the
// fraction in micros survives and is there for the truncation cases.
LocalDateTime At(int y, unsigned mo, unsigned d, int h, int mi, int s, int micros = 0) {
    return LocalDateTime{local_days{year{y} / mo / d}} + hours{h} + minutes{mi} + seconds{s} + microseconds{micros};
}

// The expected countdown text. Numbers carry no leading zeros, and parts that are zero are still
// printed.
std::string Countdown(int d, int h, int m, int s) {
    return "距离下一次可签到时间还剩：" + std::to_string(d) + "天 " + std::to_string(h) + "小时 " + std::to_string(m) +
           "分钟 " + std::to_string(s) + "秒";
}

// Expected only while the stored second is the current one; a last day further ahead gives a
// countdown instead.
const std::string kAlready = "今日已签到，无需等待下次签到时间。";

class GameDataValuesTest : public FrameworkFixture {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        // The function reads m_now at each call, so a test that changes the field changes the time
        // at once.
        Vostrel::LocalClock::Set([this] { return m_now; });
    }
    void TearDown() override {
        // The clock function holds a pointer to this fixture and has to be gone before the fixture
        // is.
        Vostrel::LocalClock::Set({});
        FrameworkFixture::TearDown();
    }

    fw::SettingComponent& Store() { return *Vostrel::GameEntry::Setting(); }
    // The default text tells an absent key apart from anything a test stores.
    std::string StoredLastDay() { return Store().GetString("lastDay", "(missing)"); }

    // Midnight is 3 h 15 min 20 s away from this time, the countdown most cases below are built
    // on.
    LocalDateTime m_now = At(2024, 5, 10, 20, 44, 40);
};

TEST_F(GameDataValuesTest, MissingKeysReadTheirDefaultsAndTheSettersOnlyWriteTheStore) {
    EXPECT_EQ(GameData::GamePass(), 1);
    EXPECT_EQ(GameData::Money(), 0);
    EXPECT_TRUE(GameData::Issound());
    auto last = GameData::lastDay();
    ASSERT_TRUE(last.Ok()) << last.Error();
    EXPECT_EQ(last.Value(), At(1, 1, 1, 0, 0, 0));
    // Has to be checked before the setters run, as SetLastDay creates the key.
    EXPECT_FALSE(Store().HasSetting("lastDay")) << "reading does not write";

    GameData::SetGamePass(4);
    GameData::SetMoney(250);
    GameData::SetIssound(false);
    GameData::SetLastDay(At(2024, 5, 10, 8, 5, 9, 700000));
    EXPECT_EQ(GameData::GamePass(), 4);
    EXPECT_EQ(GameData::Money(), 250);
    EXPECT_FALSE(GameData::Issound());
    EXPECT_EQ(Store().GetInt("Money"), 250);
    EXPECT_EQ(StoredLastDay(), "2024-05-10 08:05:09") << "the stored pattern, fraction dropped";
    ASSERT_TRUE(GameData::lastDay().Ok());
    EXPECT_EQ(GameData::lastDay().Value(), At(2024, 5, 10, 8, 5, 9));
    // The setters change the store in memory; the file would appear only with a save.
    EXPECT_FALSE(std::filesystem::exists(Store().Store().FilePath())) << "no setter saves the store";
}

// Unlike lastDay(), which only reports the default for a missing key, IsSignin stores it.
TEST_F(GameDataValuesTest, TheFirstSigninTestIsDueAndStoresTheEarliestTime) {
    auto due = GameData::IsSignin();
    ASSERT_TRUE(due.Ok()) << due.Error();
    EXPECT_TRUE(due.Value());
    EXPECT_EQ(StoredLastDay(), "0001-01-01 00:00:00");
}

// One row of the table below: the stored text and the clock going in, the two answers coming out.
struct SigninCase {
    const char* what;
    std::optional<std::string> stored;  // nullopt: no "lastDay"
    LocalDateTime now;
    bool due;
    std::string text;
};

TEST_F(GameDataValuesTest, TheSigninTestAndTheCountdownFollowLastDay) {
    // When sign-in is due, the countdown runs to the next midnight and drops the fraction: from
    // 20:44:40.25 there are 3:15:19.75 left, shown as 19 seconds. When the last day lies ahead, it
    // runs to one second past it: from 10:00:00 to 08:00:00 the next day is 22 hours, shown as 22
    // hours and 1 second.
    const SigninCase cases[] = {
        {"nothing stored, on the second", std::nullopt, At(2024, 5, 10, 20, 44, 40), true, Countdown(0, 3, 15, 20)},
        {"nothing stored, with a fraction", std::nullopt, At(2024, 5, 10, 20, 44, 40, 250000), true,
         Countdown(0, 3, 15, 19)},
        {"signed in this second", "2024-05-10 20:44:40", At(2024, 5, 10, 20, 44, 40, 600000), false, kAlready},
        {"signed in a second ago", "2024-05-10 20:44:39", At(2024, 5, 10, 20, 44, 40), true, Countdown(0, 3, 15, 20)},
        {"signed in yesterday", "2024-05-09 23:00:00", At(2024, 5, 10, 0, 0, 1), true, Countdown(0, 23, 59, 59)},
        {"over the year's end", std::nullopt, At(2024, 12, 31, 23, 59, 59, 999000), true, Countdown(0, 0, 0, 0)},
        {"later date, earlier clock time", "2024-05-11 08:00:00", At(2024, 5, 10, 10, 0, 0), false,
         Countdown(0, 22, 0, 1)},
        {"days later, with a fraction", "2024-05-13 12:30:00", At(2024, 5, 10, 10, 0, 0, 500000), false,
         Countdown(3, 2, 30, 0)},
        {"later in this very day", "2024-05-10 21:00:00", At(2024, 5, 10, 20, 44, 40), false, Countdown(0, 0, 15, 21)},
    };
    for (const SigninCase& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.stored) {
            Store().SetString("lastDay", *c.stored);
        } else {
            // The store lives through the whole loop and IsSignin writes to it, so the key left by
            // the case before has to be removed.
            Store().RemoveSetting("lastDay");
        }
        m_now = c.now;
        auto due = GameData::IsSignin();
        ASSERT_TRUE(due.Ok()) << due.Error();
        EXPECT_EQ(due.Value(), c.due);
        auto text = GameData::GetTimeUntilNextSignin();
        ASSERT_TRUE(text.Ok()) << text.Error();
        EXPECT_EQ(text.Value(), c.text);
        EXPECT_EQ(StoredLastDay(), c.stored.value_or("0001-01-01 00:00:00")) << "written back unchanged";
    }
}

TEST_F(GameDataValuesTest, ASigninRecordedNowIsDueAgainOneSecondLater) {
    m_now = At(2024, 5, 10, 20, 44, 40, 100000);
    GameData::SetLastDay(m_now);
    ASSERT_TRUE(GameData::IsSignin().Ok());
    EXPECT_FALSE(GameData::IsSignin().Value());
    EXPECT_EQ(GameData::GetTimeUntilNextSignin().Value(), kAlready);

    m_now += seconds{1};
    EXPECT_TRUE(GameData::IsSignin().Value());
    // The store kept 20:44:40 without its fraction, and the clock now reads 20:44:41.1. That
    // leaves 3:15:18.9 to midnight, cut to 18 seconds.
    EXPECT_EQ(GameData::GetTimeUntilNextSignin().Value(), Countdown(0, 3, 15, 18)) << "from 20:44:41.1";
}

TEST_F(GameDataValuesTest, AStoredTextThatIsNoDateIsAnErrorForEveryReader) {
    // Each text breaks one rule: no date at all, month 13, 29 February outside a leap year, hour
    // 24, year 0, a T as separator, missing seconds.
    const char* texts[] = {"yesterday",           "2024-13-01 00:00:00", "2023-02-29 10:00:00", "2024-05-10 24:00:00",
                           "0000-01-01 00:00:00", "2024-05-10T08:00:00", "2024-05-10 08:00"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        Store().SetString("lastDay", text);
        auto last = GameData::lastDay();
        ASSERT_FALSE(last.Ok());
        EXPECT_THAT(last.Error(), HasSubstr("\"lastDay\""));
        EXPECT_THAT(last.Error(), HasSubstr(text));
        auto due = GameData::IsSignin();
        ASSERT_FALSE(due.Ok());
        // Both readers pass on the error of lastDay() word for word, so the key and the bad text
        // reach the caller whichever function was asked.
        EXPECT_EQ(due.Error(), last.Error());
        auto countdown = GameData::GetTimeUntilNextSignin();
        ASSERT_FALSE(countdown.Ok());
        EXPECT_EQ(countdown.Error(), last.Error());
        EXPECT_EQ(StoredLastDay(), text) << "a failed read writes nothing back";
    }
}

}  // namespace

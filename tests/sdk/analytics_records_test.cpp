// The analytics records' JSON forms: which keys each writes, in which order, and what each leaves out.
#include "sdk/ad_event_parameter.h"
#include "sdk/event_ad_data.h"
#include "sdk/event_ad_info.h"
#include "sdk/event_level_info.h"
#include "sdk/level_status.h"
#include "tests/sdk/sdk_test.h"

#include <optional>
#include <string>

namespace sdk_test {
namespace {

using RecordsTest = SdkTest;

// Each case compares the whole dumped text, so a key out of order fails just as a missing one
// does. The four known words become 1 to 4; for any other word, the empty one included, the status
// key is absent rather than 0 or null.
TEST_F(RecordsTest, ALevelEventNumbersItsStatusAndLeavesAnUnknownWordOut) {
    struct Case {
        std::string status;
        const char* json;
    };
    const Case cases[] = {
        {LevelStatus::GameStart, R"({"level_id":3,"status":1,"time":1700000000000})"},
        {LevelStatus::GameWin, R"({"level_id":3,"status":2,"time":1700000000000})"},
        {LevelStatus::GameFail, R"({"level_id":3,"status":3,"time":1700000000000})"},
        {LevelStatus::GameSkip, R"({"level_id":3,"status":4,"time":1700000000000})"},
        {"paused", R"({"level_id":3,"time":1700000000000})"},
        {"", R"({"level_id":3,"time":1700000000000})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        const EventLevelInfo info(3, c.status);
        // The record keeps the word as given even where the JSON drops it: "paused" stays in
        // levelStatus and gives no status key.
        EXPECT_EQ(info.levelStatus, c.status);
        EXPECT_EQ(info.levelID, 3);
        // The record takes its time from the clock when it is built, which is why the expected
        // texts can carry a fixed number.
        EXPECT_EQ(info.time, kClock);
        EXPECT_EQ(info.toJsonData().dump(), c.json);
    }
}

TEST_F(RecordsTest, AnAdParameterWritesItsIdAlwaysAndTheRestOnlyWhenGiven) {
    struct Case {
        const char* what;
        AdEventParameter parameter;
        const char* json;
    };
    // A code of 0 or -1 is a real code and is written; kNoCode alone suppresses it. Message and
    // tag are each left out when empty, independently of one another, while an empty id is still
    // written.
    const Case cases[] = {
        {"id only", AdEventParameter("pos-1"), R"({"adId":"pos-1"})"},
        {"empty id", AdEventParameter(""), R"({"adId":""})"},
        {"code and message", AdEventParameter("pos-1", 0, "ok"), R"({"adId":"pos-1","code":0,"msg":"ok"})"},
        {"no code", AdEventParameter("pos-1", AdEventParameter::kNoCode, "m"), R"({"adId":"pos-1","msg":"m"})"},
        {"empty message", AdEventParameter("pos-1", -1, ""), R"({"adId":"pos-1","code":-1})"},
        {"all four", AdEventParameter("pos-1", 7, "no fill", "t"),
         R"({"adId":"pos-1","code":7,"msg":"no fill","tag":"t"})"},
        {"tag without message", AdEventParameter("pos-1", 7, "", "t"), R"({"adId":"pos-1","code":7,"tag":"t"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.parameter.toJsonData().dump(), c.json);
    }
    const AdEventParameter defaults("x");
    // The number is written out instead of the constant's name, so a change of the default fails
    // here.
    EXPECT_EQ(defaults.code, -999);
    EXPECT_EQ(defaults.msg, "");
    EXPECT_EQ(defaults.tag, "");
}

TEST_F(RecordsTest, AnAdEventNamesItsIdAndDetailsOnlyWhenItHasThem) {
    struct Case {
        const char* what;
        std::optional<AdEventParameter> parameter;
        const char* json;
    };
    // The id shows up twice, as ad_id beside the type and as adId inside ad_info. With an empty id
    // the outer key goes, but ad_info stays, because details were given.
    const Case cases[] = {
        {"no details", std::nullopt, R"({"ad_type":3,"ad_status":6,"time":1700000000000})"},
        {"details with an id", AdEventParameter("pos-9", 2, "shown"),
         R"({"ad_type":3,"ad_status":6,"ad_id":"pos-9","ad_info":{"adId":"pos-9","code":2,"msg":"shown"},)"
         R"("time":1700000000000})"},
        {"details without an id", AdEventParameter(""),
         R"({"ad_type":3,"ad_status":6,"ad_info":{"adId":""},"time":1700000000000})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const EventAdInfo info(KdAdType::REWARD_VIDEO, KdAdStatus::REWARD_SUCCESS, c.parameter);
        EXPECT_EQ(info.time, kClock);
        EXPECT_EQ(info.toJsonData().dump(), c.json);
    }
    // The enumerations' own numbers, gaps included.
    const EventAdInfo last(KdAdType::NATIVE_TEMPLATE_BANNER, KdAdStatus::AD_ID_REQUEST_FAIL, std::nullopt);
    EXPECT_EQ(last.toJsonData().dump(), R"({"ad_type":14,"ad_status":12,"time":1700000000000})");
}

TEST_F(RecordsTest, AdDataHoldsItsValuesInOrder) {
    // With no values the key is still there and holds an empty array.
    EXPECT_EQ(EventAdData{}.toJsonData().dump(), R"({"ad_data":[]})");
    // An object and a bare text side by side: values of different kinds go in unchanged.
    const EventAdData data{{eng::Json{{"b", 1}}, eng::Json("a")}};
    EXPECT_EQ(data.toJsonData().dump(), R"({"ad_data":[{"b":1},"a"]})");
}

}  // namespace
}  // namespace sdk_test

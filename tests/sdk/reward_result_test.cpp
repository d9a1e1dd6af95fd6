// Rewarded videos: the pending request, the host's result text and which action it runs, on the placeholder
// back-end and through the Android host stand-in.
#include "engine/core/subsystems.h"
#include "engine/host/host_stand_in.h"
#include "sdk/qo_constant.h"
#include "sdk/qorin_ad_mgr.h"
#include "tests/sdk/ad_test.h"

#include <optional>

namespace ad_test {
namespace {

// Each action built by Request appends to `outcomes`, so comparing the whole vector shows which
// action ran, with what message, in what order, and that no other ran. The pending request itself
// lives in QoUtils::adManager, so tests look there to see whether it was cleared.
class RewardResultTest : public AdTest {
protected:
    // A request whose actions write "success" or "fail <msg>" under `name` into `outcomes`.
    RewardVideoCallBack Request(std::string name) {
        // The success action comes first, then the failure one. `name` is captured by value
        // because the parameter is gone once Request returns; `this` is a plain pointer, so the
        // actions must not run after the fixture is destroyed.
        return {[this, name] { outcomes.push_back(name + " success"); },
                [this, name](const std::string& msg) { outcomes.push_back(name + " fail " + msg); }};
    }

    std::vector<std::string> outcomes;
};

TEST_F(RewardResultTest, TheCodeChoosesTheActionAndClearsThePendingRequest) {
    struct Case {
        const char* result;
        const char* outcome;
    };
    // Code 1 selects success, as a number or as the string "1"; 0, -3 and "2" all select failure
    // with the message. A numeric msg arrives as its text, so 7 gives "fail 7", and the order of
    // the keys does not matter.
    const Case cases[] = {
        {R"({"code":1,"msg":"ok"})", "a success"},           {R"({"code":"1","msg":"ok"})", "a success"},
        {R"({"code":0,"msg":"no fill"})", "a fail no fill"}, {R"({"code":-3,"msg":7})", "a fail 7"},
        {R"({"msg":"late","code":"2"})", "a fail late"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        LaunchRecording();
        outcomes.clear();
        QoUtils::adManager->showReardVideoAd(Request("a"));
        // Without this check, the one after the result would also pass if the request had never
        // been stored.
        ASSERT_TRUE(QoUtils::adManager->rewardVideoCallBackObj);
        QoUtils::rewardVideoAdCallBack(c.result);
        EXPECT_EQ(outcomes, std::vector<std::string>{c.outcome});
        EXPECT_FALSE(QoUtils::adManager->rewardVideoCallBackObj);
        // A second success code must leave the count at 1: the first result used the request up,
        // so there is no action left to run.
        QoUtils::rewardVideoAdCallBack(R"({"code":1,"msg":"again"})");
        EXPECT_EQ(outcomes.size(), 1u) << "a result with nothing pending runs nothing";
    }
}

TEST_F(RewardResultTest, AMalformedResultIsAnEngineErrorAndKeepsTheRequestPending) {
    // A result needs an object with both code and msg, and a code that is a whole number in range.
    // 4294967297 is 2^32 + 1, which would become 1, a success, if it were cut to 32 bits. The
    // string "1.0" and the boolean true must not pass for 1 either.
    for (const char* result :
         {"", "not json", "[1,2]", R"("text")", R"({"msg":"ok"})", R"({"code":1})", R"({"code":1.5,"msg":"ok"})",
          R"({"code":"x","msg":"ok"})", R"({"code":"1.0","msg":"ok"})", R"({"code":4294967297,"msg":"ok"})",
          R"({"code":true,"msg":"ok"})"}) {
        SCOPED_TRACE(result);
        LaunchRecording();
        outcomes.clear();
        // Created inside the loop, so the count of one error below applies to this result alone.
        eng::LogCapture log;
        QoUtils::adManager->showReardVideoAd(Request("a"));
        QoUtils::rewardVideoAdCallBack(result);
        EXPECT_EQ(outcomes, std::vector<std::string>{});
        EXPECT_EQ(log.Count(eng::LogLevel::Error), 1) << log.Text();
        ASSERT_TRUE(QoUtils::adManager->rewardVideoCallBackObj) << "still pending";
        // A valid result sent afterwards still reaches the original request, so the malformed one
        // neither used it up nor damaged its actions.
        QoUtils::rewardVideoAdCallBack(R"({"code":1,"msg":"ok"})");
        EXPECT_EQ(outcomes, std::vector<std::string>{"a success"});
    }
}

TEST_F(RewardResultTest, ANewRequestReplacesThePendingOneWithoutRunningIt) {
    LaunchRecording();
    QoUtils::adManager->showReardVideoAd(Request("first"));
    QoUtils::adManager->showReardVideoAd(Request("second"));
    QoUtils::rewardVideoAdCallBack(R"({"code":1,"msg":"ok"})");
    // One entry in all: the replaced request gets neither its success nor its failure action.
    EXPECT_EQ(outcomes, std::vector<std::string>{"second success"});
}

TEST_F(RewardResultTest, ASuccessActionThatAsksAgainKeepsItsNewRequest) {
    LaunchRecording();
    QorinAdMgr facade;
    // The game's way: the shared callback is overwritten right before asking, here from inside its own action.
    facade.rewardVideoCallBack = {[&] {
                                      // This action overwrites the field it was assigned from
                                      // while it is still running, so the running action has to be
                                      // held somewhere else than in that field. The pending
                                      // request must also be cleared before the action runs:
                                      // clearing it afterwards would throw away "second", which
                                      // ShowReward has just stored.
                                      outcomes.push_back("first success");
                                      facade.rewardVideoCallBack = Request("second");
                                      facade.ShowReward();
                                  },
                                  nullptr};
    facade.ShowReward();
    QoUtils::rewardVideoAdCallBack(R"({"code":1,"msg":"ok"})");
    ASSERT_TRUE(QoUtils::adManager->rewardVideoCallBackObj) << "the request made inside the action";
    // The second result goes to the request made inside the action; a failure code is used so the
    // two outcomes cannot be mixed up.
    QoUtils::rewardVideoAdCallBack(R"({"code":0,"msg":"closed"})");
    EXPECT_EQ(outcomes, (std::vector<std::string>{"first success", "second fail closed"}));
}

TEST_F(RewardResultTest, EmptyActionsAreNeverCalledAndAThrowingOneIsContained) {
    LaunchRecording();
    eng::LogCapture log;
    // Both codes are sent, so each of the two empty actions has its turn. Calling an empty
    // std::function throws, and a throwing action is logged as an error, as the last part of this
    // test shows; zero errors therefore means the empty ones are skipped, not called and caught.
    QoUtils::adManager->showReardVideoAd(RewardVideoCallBack{});
    QoUtils::rewardVideoAdCallBack(R"({"code":1,"msg":"ok"})");
    QoUtils::adManager->showReardVideoAd(RewardVideoCallBack{});
    QoUtils::rewardVideoAdCallBack(R"({"code":0,"msg":"fail"})");
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0) << log.Text();

    QoUtils::adManager->showReardVideoAd(RewardVideoCallBack{[] { throw std::runtime_error("boom"); }, nullptr});
    QoUtils::rewardVideoAdCallBack(R"({"code":1,"msg":"ok"})");
    EXPECT_TRUE(log.Contains("boom", eng::LogLevel::Error));
    // The request is used up although its action threw, so a later result cannot run it again.
    EXPECT_FALSE(QoUtils::adManager->rewardVideoCallBackObj);
}

TEST_F(RewardResultTest, ARequestWithoutCallbackLeavesAnOlderPendingOneInPlace) {
    RecordingAgent& agent = LaunchRecording();
    QoUtils::adManager->showReardVideoAd(Request("older"));
    // The agent still receives this second request, but it does not touch the pending slot. The
    // next result therefore runs the older request's action, whichever video it came from.
    QoUtils::adManager->showReardVideoAd();
    EXPECT_EQ(agent.calls, (std::vector<std::string>{"reward with callback", "reward without callback"}));
    QoUtils::rewardVideoAdCallBack(R"({"code":1,"msg":"ok"})");
    EXPECT_EQ(outcomes, std::vector<std::string>{"older success"});
}

TEST_F(RewardResultTest, ThePlaceholderGrantsAtOnceAndTheRequestStaysPending) {
    MakeSdkScene();
    Launch();
    QorinAdMgr facade;
    facade.rewardVideoCallBack = Request("a");
    facade.ShowReward();
    // The action has already run when ShowReward returns; no frame is ticked and no host result is
    // sent.
    EXPECT_EQ(outcomes, std::vector<std::string>{"a success"});
    EXPECT_TRUE(QoUtils::adManager->rewardVideoCallBackObj) << "no host reports a result outside Android";
    EXPECT_EQ(TakeAdLines(), (std::vector<AdLine>{{0, "reward", 0, true}}));
}

// A scene object "QoUtils" that takes the host's messages as the SDK component does, without starting the SDK.
class RewardReceiver : public eng::Component, public eng::HostMessageReceiver {
public:
    // Any other method name is ignored.
    void OnHostMessage(std::string_view method, const std::string& argument) override {
        if (method == "rewardVideoAdCallBack") QoUtils::rewardVideoAdCallBack(argument);
    }
};

class AndroidRewardTest : public RewardResultTest {
protected:
    AndroidRewardTest() {
        eng::Application::SetPlatform(eng::Platform::Android);
        eng::HostStandInScript script;
        script.className = QoConstant::JniClassName;
        // `nextResult` is read when the reply is made, not when the script is set up, so a test
        // can change it between two requests.
        script.replies["showVideo"] = [this] {
            return eng::HostMessage{"QoUtils", "rewardVideoAdCallBack", nextResult};
        };
        m_host.emplace(std::move(script));
        // Must follow the emplace above, since it dereferences the optional.
        m_binding = eng::Subsystems::Provide<eng::HostBridge>(*m_host);
        m_delivery = m_runtime.AddStep({"host messages",
                                        eng::FramePhase::Input,
                                        eng::HostBridge::kMessageOrder,
                                        [this] { m_host->DeliverMessages(); },
                                        {}});
        Make("QoUtils")->AddComponent<RewardReceiver>();
    }

    std::string nextResult = R"({"code":1,"msg":"ok"})";
    std::optional<eng::HostStandIn> m_host;

private:
    eng::Subsystems::Binding m_binding;
    eng::Connection m_delivery;
};

TEST_F(AndroidRewardTest, TheVideoStartsOnTheHostAndItsResultArrivesAFrameLater) {
    Launch();
    QorinAdMgr facade;
    facade.rewardVideoCallBack = Request("a");
    facade.ShowReward();
    ASSERT_EQ(m_host->CallsOf("showVideo").size(), 1u);
    // The host has been called, but its message waits for the delivery step, so nothing is
    // reported before the first Tick.
    EXPECT_EQ(outcomes, std::vector<std::string>{});
    Tick(2);
    EXPECT_EQ(outcomes, std::vector<std::string>{"a success"});
    EXPECT_FALSE(QoUtils::adManager->rewardVideoCallBackObj);

    nextResult = R"({"code":0,"msg":"fail"})";
    // The facade's callback was not set again: the field keeps its value after a request, so the
    // same "a" actions become pending once more.
    facade.ShowReward();
    Tick(2);
    EXPECT_EQ(outcomes, (std::vector<std::string>{"a success", "a fail fail"}));
}

TEST_F(AndroidRewardTest, TheEndOfLevelVideosResultRunsAnOlderPendingRequest) {
    Launch();
    nextResult = "";  // the first video's result is unreadable: its request stays pending
    QoUtils::adManager->showReardVideoAd(Request("older"));
    Tick(2);
    ASSERT_TRUE(QoUtils::adManager->rewardVideoCallBackObj);
    nextResult = R"({"code":1,"msg":"ok"})";
    QoUtils::adManager->showReardVideoAd();  // the end-of-level video, without a callback
    Tick(2);
    EXPECT_EQ(m_host->CallsOf("showVideo").size(), 2u);
    // The result text carries no mark of the request it belongs to, so the second video's success
    // is credited to the request left over from the first.
    EXPECT_EQ(outcomes, std::vector<std::string>{"older success"});
}

}  // namespace
}  // namespace ad_test

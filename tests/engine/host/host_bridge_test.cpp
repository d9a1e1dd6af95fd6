// The phone host bridge: class handles with and without a host, the stand-in's record and answers, and the
// delivery of host messages to named scene objects in the input phase.
#include "engine/core/subsystems.h"
#include "engine/core/trace.h"
#include "engine/host/host_class.h"
#include "engine/host/host_stand_in.h"
#include "tests/engine/scene_fixture.h"

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace eng::test {
namespace {

// Takes host messages and writes each down as "method(argument)@frame".
class Inbox : public Component, public HostMessageReceiver {
public:
    std::vector<std::string> got;
    std::function<void()> onMessage;

    void OnHostMessage(std::string_view method, const std::string& argument) override {
        // The message is written down before the callback runs, so one that throws is still
        // recorded. Method "n" with argument "0" in frame 0 gives "n(0)@0".
        got.push_back(std::string(method) + "(" + argument + ")@" + std::to_string(Time::FrameCount()));
        if (onMessage) onMessage();
    }
};

class HostBridgeTest : public SceneTest {
protected:
    HostBridgeTest() {
        HostStandInScript script;
        script.className = "host.Bridge";
        // The answer is a function that reads m_answer when it is called, so a test can change the
        // text between two calls.
        script.answers.emplace("getText", [this] { return m_answer; });
        script.replies.emplace("startJob", [] { return HostMessage{"Receiver", "jobDone", R"({"code":1})"}; });
        m_host = std::make_unique<HostStandIn>(std::move(script));
    }

    // The stand-in in use, delivering at its place in the input phase.
    void Install() {
        m_binding = Subsystems::Provide<HostBridge>(*m_host);
        m_step = m_runtime.AddStep(
            {"host messages", FramePhase::Input, HostBridge::kMessageOrder, [this] { m_host->DeliverMessages(); }, {}});
    }

    std::string m_answer = "answer text";
    std::unique_ptr<HostStandIn> m_host;
    Subsystems::Binding m_binding;
    Connection m_step;
};

TEST_F(HostBridgeTest, WithoutAHostEveryClassHandleFails) {
    EXPECT_EQ(HostBridge::Current(), nullptr);
    // Written out as try and catch because the text of the error is checked too. ADD_FAILURE is
    // reached only if Find returns normally.
    try {
        (void)HostClass::Find("host.Bridge");
        ADD_FAILURE() << "a handle without a host";
    } catch (const HostError& e) {
        EXPECT_NE(std::string(e.what()).find("no host"), std::string::npos) << e.what();
    }
}

TEST_F(HostBridgeTest, AnUnknownClassFailsAndTheStandInsClassAnswers) {
    Install();
    EXPECT_THROW((void)HostClass::Find("other.Class"), HostError);
    HostClass bridge = HostClass::Find("host.Bridge");
    EXPECT_EQ(bridge.CallStaticString("getText"), "answer text");
    m_answer = "made at each call";
    EXPECT_EQ(bridge.CallStaticString("getText"), "made at each call");
    // A method with no scripted answer yields an empty string, not an error; only an unknown class
    // throws.
    EXPECT_EQ(bridge.CallStaticString("showNothing"), "");
}

TEST_F(HostBridgeTest, TheStandInRecordsEachCallWithItsArgumentsAndTracesTheMethodOnly) {
    Install();
    std::vector<std::string> trace;
    Connection listener = Trace::AddListener([&](const std::string& line) { trace.push_back(line); });
    HostClass bridge = HostClass::Find("host.Bridge");
    bridge.CallStatic("eventLevel", {std::int32_t{3}, std::string("start"), std::string("secret-name")});
    // 2^40 does not fit in 32 bits and would become 0 if cut down to them, so the check below
    // shows that the argument keeps its full width.
    bridge.CallStatic("vibrate", {std::int64_t{1} << 40, 2.5f});

    ASSERT_EQ(m_host->Calls().size(), 2u);
    const HostStandIn::Call& first = m_host->Calls()[0];
    EXPECT_EQ(first.method, "eventLevel");
    ASSERT_EQ(first.args.size(), 3u);
    EXPECT_EQ(std::get<std::int32_t>(first.args[0]), 3);
    EXPECT_EQ(std::get<std::string>(first.args[2]), "secret-name");
    const HostStandIn::Call& second = m_host->Calls()[1];
    EXPECT_EQ(std::get<std::int64_t>(second.args[0]), std::int64_t{1} << 40);
    EXPECT_EQ(HostValueText(second.args[1]), "2.5");
    EXPECT_EQ(m_host->CallsOf("vibrate").size(), 1u);

    ASSERT_EQ(trace.size(), 2u);
    const auto line = nlohmann::json::parse(trace[0]);
    EXPECT_EQ(line["event"], "host_call");
    EXPECT_EQ(line["method"], "eventLevel");
    EXPECT_EQ(trace[0].find("secret-name"), std::string::npos);
}

TEST_F(HostBridgeTest, ARepliedCallIsAnsweredInTheNextFramesInputPhase) {
    Install();
    SceneObject* receiver = Make("Receiver");
    Inbox* inbox = receiver->AddComponent<Inbox>();
    // Calls made during frame 0's updates.
    Connection caller = m_runtime.AddStep({"caller",
                                           FramePhase::Update,
                                           500,
                                           [&] {
                                               // Limited to frame 0 so that exactly one reply is
                                               // due. The update phase comes after the input phase,
                                               // so the earliest delivery is in frame 1.
                                               if (Time::FrameCount() == 0)
                                                   HostClass::Find("host.Bridge").CallStatic("startJob");
                                           },
                                           {}});
    bool seenBeforeUpdate = false;
    Connection probe = m_runtime.AddStep({"probe",
                                          FramePhase::Starts,
                                          500,
                                          [&] {
                                              // The starts phase lies between input and update, so
                                              // finding the message here proves that it came in
                                              // before the frame's starts.
                                              if (Time::FrameCount() == 1) seenBeforeUpdate = !inbox->got.empty();
                                          },
                                          {}});
    Tick();
    EXPECT_TRUE(inbox->got.empty()) << "answered inside the frame of the call";
    EXPECT_EQ(m_host->PendingMessages(), 1u);
    Tick();
    EXPECT_EQ(inbox->got, (std::vector<std::string>{R"(jobDone({"code":1})@1)"}));
    EXPECT_TRUE(seenBeforeUpdate) << "delivered in the input phase, before the frame's starts and updates";
    EXPECT_EQ(m_host->PendingMessages(), 0u);
    // Two further frames show that a delivered message is not handed out again.
    Tick(2);
    EXPECT_EQ(inbox->got.size(), 1u);
}

TEST_F(HostBridgeTest, MessagesPostedFromAnotherThreadArriveInOrderOnTheMainThread) {
    Install();
    Inbox* inbox = Make("Receiver")->AddComponent<Inbox>();
    const std::thread::id mainThread = std::this_thread::get_id();
    bool onMain = true;
    // The && makes the flag stick: one message handled on the wrong thread turns it false for
    // good.
    inbox->onMessage = [&] { onMain = onMain && std::this_thread::get_id() == mainThread; };
    std::thread host([this] {
        for (int i = 0; i < 3; ++i) m_host->PostMessage({"Receiver", "n", std::to_string(i)});
    });
    // Joining before the tick makes sure that all three messages are queued when frame 0 delivers,
    // which is why each is expected with "@0".
    host.join();
    Tick();
    EXPECT_EQ(inbox->got, (std::vector<std::string>{"n(0)@0", "n(1)@0", "n(2)@0"}));
    EXPECT_TRUE(onMain);
}

TEST_F(HostBridgeTest, AMessageWithoutItsTargetIsLoggedAndDropped) {
    Install();
    SceneObject* inactive = Make("Sleeping");
    Inbox* sleeping = inactive->AddComponent<Inbox>();
    inactive->SetActive(false);
    Make("Plain")->AddComponent<Plain>();
    // Three ways to miss: no object of that name, an object that is inactive, and an active one
    // without a receiver. The first two count as dropped, the third has a warning of its own.
    m_host->PostMessage({"Nobody", "m", "1"});
    m_host->PostMessage({"Sleeping", "m", "2"});
    m_host->PostMessage({"Plain", "m", "3"});
    Tick(2);
    EXPECT_TRUE(sleeping->got.empty());
    EXPECT_TRUE(m_log.HasLine({"'m'", "'Nobody'", "dropped"}, LogLevel::Warn)) << m_log.Text();
    EXPECT_TRUE(m_log.HasLine({"'m'", "'Sleeping'", "dropped"}, LogLevel::Warn)) << m_log.Text();
    EXPECT_TRUE(m_log.HasLine({"'Plain'", "takes no host messages"}, LogLevel::Warn)) << m_log.Text();
    EXPECT_EQ(m_host->PendingMessages(), 0u);
}

TEST_F(HostBridgeTest, AReceiverThatThrowsIsLoggedAndTheOthersStillGetTheMessage) {
    Install();
    SceneObject* receiver = Make("Receiver");
    Inbox* first = receiver->AddComponent<Inbox>();
    Inbox* second = receiver->AddComponent<Inbox>();
    first->onMessage = [] { throw std::runtime_error("receiver broke"); };
    m_host->PostMessage({"Receiver", "m", "x"});
    m_host->PostMessage({"Receiver", "m", "y"});
    Tick();
    // Two entries each show that the exception stops neither the second receiver nor the next
    // message. The first inbox also has both, as it records before it throws.
    EXPECT_EQ(first->got.size(), 2u);
    EXPECT_EQ(second->got.size(), 2u);
    EXPECT_TRUE(m_log.HasLine({"host's message 'm' to 'Receiver'", "receiver broke"}, LogLevel::Error)) << m_log.Text();
}

TEST_F(HostBridgeTest, ACallAfterTheBridgeWentFails) {
    Install();
    HostClass bridge = HostClass::Find("host.Bridge");
    // The handle was found while the bridge was in place. The call must still fail, so a handle
    // cannot count on the bridge that was there when it was made.
    m_binding.Reset();
    EXPECT_THROW(bridge.CallStatic("getText"), HostError);
}

}  // namespace
}  // namespace eng::test

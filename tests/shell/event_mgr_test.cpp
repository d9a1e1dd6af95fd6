/*
 * Checks what listeners of the event manager can rely on: who is called, in what order, and when
 * changes to the list take effect. Each test starts a runtime, takes the manager from Instance and
 * registers methods of Recorder objects. The recorders append to one shared vector, so a single
 * comparison covers callers, order and data.
 */
#include "shell/event_mgr.h"

#include "engine/core/log.h"
#include "engine/core/subsystems.h"
#include "engine/runtime/runtime.h"

#include <gtest/gtest.h>

#include <any>
#include <stdexcept>
#include <string>
#include <vector>

namespace event_mgr_test {

using Vostrel::EventMgr;

// Records every call as "<who>:<event>:<udata int>".
struct Recorder {
    std::string who;
    std::vector<std::string>* calls;

    void OnEvent(const std::string& event_name, const fw::UserData& udata) {
        // The pointer form of any_cast gives null for an empty or differently typed value instead
        // of throwing, and such calls are recorded with "-".
        const int* value = std::any_cast<int>(&udata);
        calls->push_back(who + ":" + event_name + ":" + (value ? std::to_string(*value) : "-"));
    }
    void Throw(const std::string&, const fw::UserData&) { throw std::runtime_error("listener failed"); }
};

class EventMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Subsystems::Get<eng::SceneManager>().CreateScene("Test");
        m_mgr = EventMgr::Instance();
    }
    // Handlers built from the same method and object compare equal, so a new one made here can
    // remove one added earlier.
    EventMgr::event_handler Handler(Recorder& r) { return EventMgr::event_handler::Bind<&Recorder::OnEvent>(&r); }

    eng::Runtime m_runtime;
    EventMgr* m_mgr = nullptr;
    std::vector<std::string> m_calls;
    Recorder m_a{"a", &m_calls};
    Recorder m_b{"b", &m_calls};
};

TEST_F(EventMgrTest, EmitWithoutListenersDoesNothing) {
    m_mgr->Emit(Vostrel::EventName::EventName_.data(), fw::UserData(1));
    EXPECT_TRUE(m_calls.empty());
    EXPECT_FALSE(m_mgr->HasEvent("EventName_"));
    EXPECT_EQ(Vostrel::EventName::EventName_, "EventName_");
}

TEST_F(EventMgrTest, ListenersRunInOrderOncePerAddWithNameAndData) {
    m_mgr->AddListener("coin", Handler(m_a));
    m_mgr->AddListener("coin", Handler(m_b));
    // Adding the same handler again is not ignored: it is called once for each time it was added.
    m_mgr->AddListener("coin", Handler(m_a));
    m_mgr->AddListener("other", Handler(m_b));
    m_mgr->Emit("coin", fw::UserData(5));
    EXPECT_EQ(m_calls, (std::vector<std::string>{"a:coin:5", "b:coin:5", "a:coin:5"}));
}

TEST_F(EventMgrTest, RemoveTakesTheLastOccurrenceAndEmptyListsDropTheName) {
    m_mgr->AddListener("coin", Handler(m_a));
    m_mgr->AddListener("coin", Handler(m_b));
    m_mgr->AddListener("coin", Handler(m_a));

    // The list is a, b, a. Removing the last a leaves a, b; removing the first would leave b, a
    // and fail the next check.
    m_mgr->RemoveListener("coin", Handler(m_a));
    m_mgr->Emit("coin", {});
    EXPECT_EQ(m_calls, (std::vector<std::string>{"a:coin:-", "b:coin:-"}));

    // Uses the same method on another object. The object is part of the match, so nothing is
    // removed.
    Recorder stranger{"c", &m_calls};
    m_mgr->RemoveListener("coin", Handler(stranger));
    m_mgr->RemoveListener("unknown", Handler(m_a));
    EXPECT_EQ(m_mgr->ListenerCount("coin"), 2);

    m_mgr->RemoveListener("coin", Handler(m_a));
    m_mgr->RemoveListener("coin", Handler(m_b));
    EXPECT_FALSE(m_mgr->HasEvent("coin"));

    m_calls.clear();
    m_mgr->AddListener("coin", Handler(m_b));
    m_mgr->Emit("coin", fw::UserData(2));
    EXPECT_EQ(m_calls, (std::vector<std::string>{"b:coin:2"}));
}

TEST_F(EventMgrTest, AThrowingListenerIsLoggedAndTheRestStillRun) {
    // The exception must stay inside Emit, or the second listener would never run.
    m_mgr->AddListener("coin", EventMgr::event_handler::Bind<&Recorder::Throw>(&m_a));
    m_mgr->AddListener("coin", Handler(m_b));
    eng::LogCapture log;
    m_mgr->Emit("coin", fw::UserData(1));
    EXPECT_TRUE(log.Contains("listener failed", eng::LogLevel::Error));
    EXPECT_EQ(m_calls, (std::vector<std::string>{"b:coin:1"}));
}

TEST_F(EventMgrTest, ListenerChangesDuringEmitApplyFromTheNextEmit) {
    Recorder remover{"r", &m_calls};
    // Empties the whole list, itself included, and adds a new listener while Emit is still calling
    // handlers.
    struct SelfRemover {
        EventMgr* mgr;
        Recorder* next;
        void OnEvent(const std::string& name, const fw::UserData&) {
            mgr->Clear_Event_handler();
            mgr->AddListener(name, EventMgr::event_handler::Bind<&Recorder::OnEvent>(next));
        }
    } self{m_mgr, &m_b};
    m_mgr->AddListener("coin", EventMgr::event_handler::Bind<&SelfRemover::OnEvent>(&self));
    m_mgr->AddListener("coin", Handler(m_a));
    m_mgr->Emit("coin", {});
    // The running emit keeps to the listeners it began with: a is still called although it was
    // cleared, and b has to wait. The next emit reaches only b.
    EXPECT_EQ(m_calls, (std::vector<std::string>{"a:coin:-"}));
    m_mgr->Emit("coin", {});
    EXPECT_EQ(m_calls, (std::vector<std::string>{"a:coin:-", "b:coin:-"}));
}

TEST_F(EventMgrTest, ClearRemovesEveryName) {
    // Two names are used to show that clearing is not limited to one event.
    m_mgr->AddListener("coin", Handler(m_a));
    m_mgr->AddListener("death", Handler(m_b));
    m_mgr->Clear_Event_handler();
    m_mgr->Emit("coin", {});
    m_mgr->Emit("death", {});
    EXPECT_TRUE(m_calls.empty());
    EXPECT_FALSE(m_mgr->HasEvent("coin"));
}

TEST_F(EventMgrTest, InstanceLivesInThePersistentSceneAndASecondCopyDestroysItself) {
    EXPECT_EQ(EventMgr::Instance(), m_mgr);
    EXPECT_EQ(m_mgr->GetSceneObject()->Name(), "EventMgr");
    EXPECT_EQ(m_mgr->GetSceneObject()->GetScene(), &eng::Subsystems::Get<eng::SceneManager>().PersistentScene());

    eng::Ref<eng::SceneObject> copy(eng::SceneObject::Create("Second EventMgr"));
    copy->AddComponent<EventMgr>();
    // The extra copy is only marked for destruction when it is added, so the reference turns false
    // once the deferred destroys have run.
    eng::Subsystems::Get<eng::SceneManager>().RunDeferredDestroys();
    EXPECT_FALSE(copy);
    // Destroying the copy must not reset the shared instance.
    EXPECT_EQ(EventMgr::Instance(), m_mgr);
}

}  // namespace event_mgr_test

/*
 * Follows a CustomEvent through its life: Create takes an instance from the reference pool and
 * fills in the text, EventManager hands it to the subscribers, and releasing it clears the text
 * and returns the instance for reuse. Whoever creates an event without firing it must release it.
 */
#include "shell/custom_event.h"

#include "framework/core/event_manager.h"
#include "framework/core/reference_pool.h"
#include "tests/shell/game_state_test.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace custom_event_test {

using Vostrel::CustomEvent;

class CustomEventTest : public Vostrel::test::GameStateTest {};

TEST_F(CustomEventTest, IdIsTheTypesStableEventId) {
    const int id = CustomEvent::EventId();
    EXPECT_EQ(id, fw::EventIdOf<CustomEvent>());
    EXPECT_EQ(CustomEvent::EventId(), id);
    CustomEvent* e = CustomEvent::Create("a");
    EXPECT_EQ(e->Id(), id);
    fw::ReferencePool::Release(e);
}

TEST_F(CustomEventTest, ReleaseClearsThePayloadAndTheNextCreateReusesTheInstance) {
    CustomEvent* first = CustomEvent::Create("payload");
    ASSERT_EQ(first->string_, std::optional<std::string>("payload"));
    fw::ReferencePool::Release(first);
    EXPECT_FALSE(first->string_.has_value());  // the pool keeps the released object alive for reuse

    CustomEvent* second = CustomEvent::Create("");
    // The same address shows that the instance was reused, which is why a payload left uncleared
    // would leak into the next event.
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->string_, std::optional<std::string>(""));  // an empty payload is still a payload
    fw::ReferencePool::Release(second);
}

TEST_F(CustomEventTest, FiredEventReachesHandlersAndGoesBackToThePool) {
    fw::EventManager events;
    std::optional<std::string> heard;
    events.Subscribe(CustomEvent::EventId(),
                     fw::EventHandler::FromCallable([&heard](const fw::UserData&, const fw::GameEventArgs& e) {
                         heard = static_cast<const CustomEvent&>(e).string_;
                     }));
    // The count covers the whole process, so the checks compare with this starting value instead
    // of zero.
    const int inUse = fw::ReferencePool::UsingCount<CustomEvent>();
    events.Fire({}, CustomEvent::Create("go"));
    EXPECT_EQ(fw::ReferencePool::UsingCount<CustomEvent>(), inUse + 1);
    // Fire only queues the event; Update runs the handlers and then releases it. Handlers must
    // therefore copy what they need, as this one does.
    events.Update(0, 0);
    EXPECT_EQ(heard, std::optional<std::string>("go"));
    EXPECT_EQ(fw::ReferencePool::UsingCount<CustomEvent>(), inUse);
}

}  // namespace custom_event_test

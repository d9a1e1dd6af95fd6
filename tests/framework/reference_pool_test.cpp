/*
 * Checks that ReferencePool recycles objects per type and keeps its counters right. An object goes
 * from Acquire to the caller and back through Release, which calls Clear before the object can be
 * handed out again. The small types each expose one aspect: visible state, type separation, real
 * destruction, and a Clear that throws. The pool is reached through static calls, so its state is
 * shared by the tests and counts are read relative to a known start.
 */
#include "framework/core/reference_pool.h"

#include "engine/core/log.h"
#include "tests/framework/framework_test.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using fw::ReferencePool;

// Has a number and a string so that a missed Clear shows up as leftover content.
struct Message : fw::IReference {
    int value = 0;
    std::string text;
    void Clear() override {
        value = 0;
        text.clear();
    }
};

struct Other : fw::IReference {
    void Clear() override {}
};

// Counts constructed minus destroyed objects, which shows whether the pool really deletes
// something or just forgets it.
std::atomic<int> g_countedAlive{0};
struct Counted : fw::IReference {
    Counted() { ++g_countedAlive; }
    ~Counted() override { --g_countedAlive; }
    void Clear() override {}
};

struct ThrowsOnClear : fw::IReference {
    void Clear() override { throw std::runtime_error("clear failed"); }
};

class ReferencePoolTest : public fw::test::FrameworkTest {};

TEST_F(ReferencePoolTest, ReleasedObjectIsClearedAndHandedOutAgain) {
    Message* first = ReferencePool::Acquire<Message>();
    first->value = 7;
    first->text = "hello";
    EXPECT_EQ(ReferencePool::UsingCount<Message>(), 1);
    EXPECT_EQ(ReferencePool::UnusedCount<Message>(), 0);

    ReferencePool::Release(first);
    EXPECT_EQ(ReferencePool::UsingCount<Message>(), 0);
    EXPECT_EQ(ReferencePool::UnusedCount<Message>(), 1);

    Message* second = ReferencePool::Acquire<Message>();
    // The same address comes back: the unused object is taken before a new one is made.
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->value, 0);
    EXPECT_TRUE(second->text.empty());
    // Counts hand-outs, not objects: one object acquired twice gives 2.
    EXPECT_EQ(ReferencePool::AcquireCount<Message>(), 2);
    EXPECT_EQ(ReferencePool::UnusedCount<Message>(), 0);
    ReferencePool::Release(second);
}

TEST_F(ReferencePoolTest, EachTypeHasItsOwnObjects) {
    Message* a = ReferencePool::Acquire<Message>();
    Message* b = ReferencePool::Acquire<Message>();
    EXPECT_NE(a, b);
    ReferencePool::Release(a);

    Other* other = ReferencePool::Acquire<Other>();
    // The two types are unrelated, so the pointers are compared as void pointers. The released
    // Message must not serve as storage for an Other.
    EXPECT_NE(static_cast<void*>(other), static_cast<void*>(a));
    EXPECT_EQ(ReferencePool::UnusedCount<Message>(), 1);
    EXPECT_EQ(ReferencePool::UsingCount<Message>(), 1);
    EXPECT_EQ(ReferencePool::UsingCount<Other>(), 1);
    EXPECT_EQ(ReferencePool::AcquireCount<Other>(), 1);
    ReferencePool::Release(b);
    ReferencePool::Release(other);
}

TEST_F(ReferencePoolTest, BadReleasesAreLoggedAndChangeNothing) {
    struct Case {
        const char* name;
        // The lambdas below capture nothing, so they convert to this plain function pointer. Each
        // receives both objects and releases the one its case is about, or null.
        void (*release)(Message* pooledAndReleased, Message* foreign);
        const char* expected;
    };
    const Case cases[] = {
        {"null", [](Message*, Message*) { ReferencePool::Release(nullptr); }, "null reference"},
        {"twice", [](Message* pooled, Message*) { ReferencePool::Release(pooled); }, "released twice"},
        {"foreign", [](Message*, Message* foreign) { ReferencePool::Release(foreign); }, "never handed out"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Resets the pool for each case, so the counts of 1 unused and 0 in use below do not
        // depend on the case before.
        ReferencePool::ClearAll();
        Message* pooled = ReferencePool::Acquire<Message>();
        ReferencePool::Release(pooled);
        // Lives on the stack. If the pool adopted it, the pool would keep a pointer to an object
        // that ends with this loop pass.
        Message foreign;
        foreign.value = 5;

        eng::LogCapture log;
        c.release(pooled, &foreign);

        EXPECT_TRUE(log.Contains(c.expected, eng::LogLevel::Error)) << log.Text();
        EXPECT_EQ(ReferencePool::UnusedCount<Message>(), 1);
        EXPECT_EQ(ReferencePool::UsingCount<Message>(), 0);
        EXPECT_EQ(foreign.value, 5);  // neither cleared nor adopted
        // After a refused second release the object is still handed out once, not twice.
        Message* again = ReferencePool::Acquire<Message>();
        // Acquired while the first is still held. Had the refused release stored the object a
        // second time, this call would return the same pointer.
        Message* fresh = ReferencePool::Acquire<Message>();
        EXPECT_EQ(again, pooled);
        EXPECT_NE(fresh, pooled);
        ReferencePool::Release(again);
        ReferencePool::Release(fresh);
    }
}

TEST_F(ReferencePoolTest, ObjectWhoseClearThrowsIsNotReused) {
    ThrowsOnClear* object = ReferencePool::Acquire<ThrowsOnClear>();
    eng::LogCapture log;
    ReferencePool::Release(object);
    EXPECT_TRUE(log.Contains("clear failed", eng::LogLevel::Error)) << log.Text();
    // The object leaves the in-use count but does not join the unused ones, so both are zero and
    // its half-cleared state cannot reach another caller.
    EXPECT_EQ(ReferencePool::UsingCount<ThrowsOnClear>(), 0);
    EXPECT_EQ(ReferencePool::UnusedCount<ThrowsOnClear>(), 0);
}

TEST_F(ReferencePoolTest, ClearAllDestroysUnusedObjectsAndKeepsThoseInUse) {
    // Other Counted objects may already exist in the pool, so the test compares differences from
    // this baseline.
    const int aliveBefore = g_countedAlive;
    Counted* kept = ReferencePool::Acquire<Counted>();
    Counted* dropped = ReferencePool::Acquire<Counted>();
    ReferencePool::Release(dropped);
    EXPECT_EQ(g_countedAlive - aliveBefore, 2);

    ReferencePool::ClearAll();
    // The released object is deleted and the held one survives. ClearAll sets the acquire count
    // back to zero but keeps the in-use count, which the later Release needs.
    EXPECT_EQ(g_countedAlive - aliveBefore, 1);
    EXPECT_EQ(ReferencePool::AcquireCount<Counted>(), 0);
    EXPECT_EQ(ReferencePool::UsingCount<Counted>(), 1);

    eng::LogCapture log;
    ReferencePool::Release(kept);
    // The pool still recognizes an object handed out before ClearAll, so its release is not
    // reported as foreign.
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0) << log.Text();
    EXPECT_EQ(ReferencePool::UnusedCount<Counted>(), 1);
    EXPECT_EQ(ReferencePool::Acquire<Counted>(), kept);
    ReferencePool::Release(kept);
}

TEST_F(ReferencePoolTest, ConcurrentAcquireAndReleaseKeepTheCountsRight) {
    constexpr int kThreads = 8;
    constexpr int kRounds = 2000;
    std::atomic<int> wrongValues{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &wrongValues] {
            for (int i = 0; i < kRounds; ++i) {
                Message* message = ReferencePool::Acquire<Message>();
                if (message->value != 0) ++wrongValues;
                // The added 1 keeps the value from being zero: thread 0, round 0 writes 1, and
                // thread 7, round 1999 writes 16000. A message that was not cleared is therefore
                // always noticed by the next thread to get it.
                message->value = t * kRounds + i + 1;
                ReferencePool::Release(message);
            }
        });
    }
    for (std::thread& thread : threads) thread.join();

    EXPECT_EQ(wrongValues, 0);
    EXPECT_EQ(ReferencePool::AcquireCount<Message>(), kThreads * kRounds);
    EXPECT_EQ(ReferencePool::UsingCount<Message>(), 0);
    EXPECT_GE(ReferencePool::UnusedCount<Message>(), 1);
    // Each thread holds at most one message at a time, so no more than 8 are ever needed at once,
    // although there are 16000 acquires.
    EXPECT_LE(ReferencePool::UnusedCount<Message>(), kThreads);
}

}  // namespace

/*
 * Checks the lazily built singleton template for thread safety, for recovery from a failed
 * construction and for use with a class that does not derive from it. Static counters in the test
 * classes record how often a constructor ran, which the instance alone could not show. Since an
 * instance lasts beyond the test that made it, each test uses a class of its own.
 */
#include "shell/singleton.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <latch>
#include <stdexcept>
#include <thread>
#include <vector>

namespace singleton_test {

class Counter : public Singleton<Counter> {
public:
    Counter() {
        ++s_constructed;
        // Widens the window in which racing first calls could each make one.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    static inline std::atomic<int> s_constructed{0};
};

TEST(Singleton, ConcurrentFirstCallsMakeExactlyOneInstance) {
    constexpr int kThreads = 24;
    // Holds each thread until all 24 have arrived, so the first calls to instance() overlap.
    std::latch start(kThreads);
    std::vector<Counter*> seen(kThreads, nullptr);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&, i] {
            start.arrive_and_wait();
            // Each thread writes only its own element, so the vector needs no lock; the joins come
            // before the first read.
            seen[static_cast<std::size_t>(i)] = &Counter::instance();
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(Counter::s_constructed.load(), 1);
    for (Counter* p : seen) EXPECT_EQ(p, seen.front());
    EXPECT_EQ(&Counter::instance(), seen.front());
    EXPECT_EQ(Counter::s_constructed.load(), 1);
}

class FailsOnce : public Singleton<FailsOnce> {
public:
    FailsOnce() {
        // The old value is tested: the first attempt sees 0, leaves 1 and throws; the second sees
        // 1, leaves 2 and completes.
        if (s_attempts++ == 0) throw std::runtime_error("first construction fails");
    }
    int value = 7;
    static inline int s_attempts = 0;
};

TEST(Singleton, AThrowingConstructorLetsALaterCallRetry) {
    EXPECT_THROW(FailsOnce::instance(), std::runtime_error);
    FailsOnce& made = FailsOnce::instance();
    EXPECT_EQ(made.value, 7);
    EXPECT_EQ(FailsOnce::s_attempts, 2);
    EXPECT_EQ(&FailsOnce::instance(), &made);
}

// T need not derive from Singleton.
struct Plain {
    int value = 3;
};

TEST(Singleton, WorksForAPlainClass) {
    EXPECT_EQ(Singleton<Plain>::instance().value, 3);
    EXPECT_EQ(&Singleton<Plain>::instance(), &Singleton<Plain>::instance());
}

}  // namespace singleton_test

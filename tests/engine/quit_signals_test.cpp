// SIGINT and SIGTERM noted for the frame loop instead of ending the process, raised here in-process.
#include "engine/platform/quit_signals.h"

#include <gtest/gtest.h>

#include <csignal>

namespace eng {
namespace {

using SignalHandler = void (*)(int);

// A null new action makes sigaction a pure query: the installed handler comes back in `current`
// and stays installed. std::signal could report it only by replacing it.
SignalHandler HandlerOf(int signal) {
    struct sigaction current {};
    sigaction(signal, nullptr, &current);
    return current.sa_handler;
}

TEST(QuitSignalsTest, ASignalIsNotedOnceAndTheNextOneWouldEndTheProcess) {
    for (const int signal : {SIGINT, SIGTERM}) {
        const SignalHandler before = HandlerOf(signal);
        {
            QuitSignals signals;
            EXPECT_EQ(QuitSignals::Received(), 0);
            // std::raise returns after the handler has run in this thread, so the next check needs
            // no waiting. It has to come while `signals` is alive, since the default action would
            // end the test process.
            ASSERT_EQ(std::raise(signal), 0);
            EXPECT_EQ(QuitSignals::Received(), signal) << QuitSignals::Name(signal);
            EXPECT_EQ(HandlerOf(signal), SIG_DFL) << "a second " << QuitSignals::Name(signal) << " is not caught";
        }
        EXPECT_EQ(HandlerOf(signal), before) << "the earlier handler is back";
        EXPECT_EQ(QuitSignals::Received(), signal) << "a noted signal outlives the handlers";
        QuitSignals fresh;
        EXPECT_EQ(QuitSignals::Received(), 0) << "new handlers start with nothing noted";
    }
}

TEST(QuitSignalsTest, ASignalTheParentIgnoresStaysIgnored) {
    const SignalHandler before = std::signal(SIGTERM, SIG_IGN);
    {
        QuitSignals signals;
        EXPECT_EQ(HandlerOf(SIGTERM), SIG_IGN);
        // With SIG_IGN left in place the raise is dropped, so Received() stays 0 and the test goes
        // on.
        ASSERT_EQ(std::raise(SIGTERM), 0);
        EXPECT_EQ(QuitSignals::Received(), 0);
        EXPECT_NE(HandlerOf(SIGINT), SIG_IGN) << "the other signal is still handled";
    }
    std::signal(SIGTERM, before);
}

}  // namespace
}  // namespace eng

/*
 * Turns SIGINT and SIGTERM into a number the program polls. The constructor swaps in a handler
 * that stores the signal, and the destructor puts the saved actions back. The state is file-wide
 * because a signal handler is given no object, which also lets Received() work without an
 * instance.
 */
#include "engine/platform/quit_signals.h"

#include <SDL.h>

#include <array>
#include <csignal>

namespace eng {
namespace {

constexpr std::array<int, 2> kQuitSignals{SIGINT, SIGTERM};

// The type a handler may write while ordinary code is interrupted at any point.
volatile std::sig_atomic_t s_received = 0;
std::array<struct sigaction, kQuitSignals.size()> s_previous{};
std::array<bool, kQuitSignals.size()> s_installed{};  // s_previous[i] holds what to put back

void NoteQuitSignal(int signal) {
    s_received = signal;
}

}  // namespace

QuitSignals::QuitSignals() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    s_received = 0;
    for (std::size_t i = 0; i < kQuitSignals.size(); ++i) {
        struct sigaction current {};
        if (sigaction(kQuitSignals[i], nullptr, &current) != 0) continue;
        // The skipped signal keeps s_installed false, so the destructor leaves it alone as well.
        if (current.sa_handler == SIG_IGN) continue;
        struct sigaction action {};
        action.sa_handler = &NoteQuitSignal;
        sigemptyset(&action.sa_mask);
        // Interrupted reads and writes resume, so no trace line is cut short by the signal.
        action.sa_flags = SA_RESTART | SA_RESETHAND;
        if (sigaction(kQuitSignals[i], &action, &s_previous[i]) == 0) s_installed[i] = true;
    }
}

QuitSignals::~QuitSignals() {
    for (std::size_t i = 0; i < kQuitSignals.size(); ++i) {
        if (!s_installed[i]) continue;
        sigaction(kQuitSignals[i], &s_previous[i], nullptr);
        s_installed[i] = false;
    }
}

int QuitSignals::Received() {
    return s_received;
}

int QuitSignals::ExitStatus(int signal) {
    return 128 + signal;
}

const char* QuitSignals::Name(int signal) {
    switch (signal) {
        case SIGINT: return "SIGINT";
        case SIGTERM: return "SIGTERM";
        default: return "a signal";
    }
}

}  // namespace eng

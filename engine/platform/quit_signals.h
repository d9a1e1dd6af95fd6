#pragma once
// eng::QuitSignals: SIGINT and SIGTERM as a request to end the run. The handlers only note which signal came (an
// async-signal-safe store); the frame loop reads it between frames and ends the run the ordinary way, so the
// current frame finishes, the trace is closed and the saved state is written as on any other quit.
//
// SDL would install handlers of its own that speak only through its event queue, which a headless run never
// reads; making a QuitSignals keeps them out, so make it before SDL starts any subsystem. A signal the parent process
// set to be ignored (nohup, a shell's background job) stays ignored. Each handler is one-shot: a second signal
// of the same kind ends the process at once, for a run stuck inside a frame. One at a time, on the main thread.
namespace eng {

class QuitSignals {
public:
    // Installs the handlers for SIGINT and SIGTERM and clears any signal noted before.
    QuitSignals();
    // Puts back the handlers that were there before; a noted signal stays noted.
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    // The signal received since the last QuitSignals was made (SIGINT or SIGTERM), or 0 for none.
    static int Received();
    // The exit status for a run ended by `signal`: 128 + its number, the shell's convention (130, 143).
    static int ExitStatus(int signal);
    // "SIGINT", "SIGTERM", else "a signal".
    static const char* Name(int signal);
};

}  // namespace eng

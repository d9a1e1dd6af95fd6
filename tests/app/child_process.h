#pragma once
// A program run as a child process the test can watch: started with its own arguments (no shell), its output
// into a file, signalled, and waited for with a time limit. The child starts with SIGINT and SIGTERM at their
// defaults whatever the test runner inherited. A child still running when the object goes is killed.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace test_support {

struct ChildExit {
    int status = -1;            // exit status; -1 when a signal ended it
    int signal = 0;             // the signal that ended it, 0 for none
    long maxResidentKb = 0;     // its peak resident memory (kilobytes)
};

class ChildProcess {
public:
    // Runs `program` with `args`; stdout and stderr go to `output`; `unsetEnvironment` names variables it
    // does not get.
    ChildProcess(const std::string& program, const std::vector<std::string>& args, const std::filesystem::path& output,
                 const std::vector<std::string>& unsetEnvironment = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return m_pid > 0; }
    void Signal(int signal) const;
    // How it ended, or nullopt if it is still running after `limit`.
    std::optional<ChildExit> Wait(std::chrono::milliseconds limit);

private:
    pid_t m_pid = -1;
};

}  // namespace test_support

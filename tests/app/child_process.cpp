/*
 * Starts a program with fork and execv, then polls it with wait4 until it ends or a time limit
 * passes. m_pid carries the state: above zero there is a child that can still be signalled, waited
 * for or killed; otherwise those calls touch no process.
 */
#include "tests/app/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <thread>

namespace test_support {

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& args,
                           const std::filesystem::path& output, const std::vector<std::string>& unsetEnvironment) {
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), args.begin(), args.end());
    // Built before the fork, since allocating memory in the child can deadlock if the parent has
    // other threads; execv needs the closing null pointer.
    std::vector<char*> pointers;
    for (std::string& arg : argv) pointers.push_back(arg.data());
    pointers.push_back(nullptr);
    const std::string outputFile = output.string();

    m_pid = fork();
    // Returns in the parent, and also when fork fails, which leaves m_pid at -1 and Started()
    // false.
    if (m_pid != 0) return;
    // The child: only calls that are safe between fork and exec.
    const int fd = open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
        dup2(fd, STDOUT_FILENO);
        dup2(fd, STDERR_FILENO);
        close(fd);
    }
    for (const std::string& name : unsetEnvironment) unsetenv(name.c_str());
    signal(SIGINT, SIG_DFL);
    signal(SIGTERM, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    execv(pointers[0], pointers.data());
    _exit(127);
}

ChildProcess::~ChildProcess() {
    if (m_pid <= 0) return;
    kill(m_pid, SIGKILL);
    waitpid(m_pid, nullptr, 0);
}

void ChildProcess::Signal(int signal) const {
    if (m_pid > 0) kill(m_pid, signal);
}

std::optional<ChildExit> ChildProcess::Wait(std::chrono::milliseconds limit) {
    if (m_pid <= 0) return ChildExit{};
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (true) {
        int raw = 0;
        rusage usage{};
        const pid_t done = wait4(m_pid, &raw, WNOHANG, &usage);
        if (done == m_pid) {
            // Once reaped, the pid can be given to another process, so it must be forgotten or the
            // destructor could kill a stranger.
            m_pid = -1;
            ChildExit exit;
            // An exit(3) gives status 3 and signal 0; a SIGKILL gives -1 and 9.
            exit.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
            exit.signal = WIFSIGNALED(raw) ? WTERMSIG(raw) : 0;
            exit.maxResidentKb = usage.ru_maxrss;
            return exit;
        }
        if (done < 0 || std::chrono::steady_clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

}  // namespace test_support

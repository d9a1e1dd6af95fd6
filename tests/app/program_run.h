#pragma once
// A headless run of the program as a child process, and what it left behind: its exit status, its trace and its
// output.
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace test_support {

struct ProgramRun {
    int status = -1;  // -1 when it did not start, ended by a signal or ran past its time limit
    std::vector<nlohmann::json> trace;
    std::string log;  // stdout and stderr

    // The trace lines of `event`, in order.
    std::vector<nlohmann::json> Events(const std::string& event) const;
};

// Runs the program with `--headless --save-dir DIR/save --trace DIR/t.jsonl`, then `args`, without a display, for
// at most `limit`; its output goes to DIR/log.txt. A trace left by an earlier run in DIR is removed first.
ProgramRun RunHeadless(const std::filesystem::path& dir, const std::vector<std::string>& args,
                       std::chrono::milliseconds limit = std::chrono::seconds(110));

}  // namespace test_support

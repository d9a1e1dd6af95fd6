/*
 * Runs the program as a child process until it exits or its time is up, then parses its trace line
 * by line and reads its log, so that tests can pick events out by name.
 */
#include "tests/app/program_run.h"

#include "tests/app/child_process.h"

#include <fstream>
#include <iterator>

namespace test_support {

std::vector<nlohmann::json> ProgramRun::Events(const std::string& event) const {
    std::vector<nlohmann::json> out;
    for (const auto& line : trace) {
        if (line["event"] == event) out.push_back(line);
    }
    return out;
}

ProgramRun RunHeadless(const std::filesystem::path& dir, const std::vector<std::string>& args,
                       std::chrono::milliseconds limit) {
    const std::filesystem::path trace = dir / "t.jsonl";
    const std::filesystem::path log = dir / "log.txt";
    // Tests may run twice in one directory; a run that wrote no trace would otherwise return the
    // earlier run's events.
    std::filesystem::remove(trace);
    std::vector<std::string> all{"--headless", "--save-dir", (dir / "save").string(), "--trace", trace.string()};
    all.insert(all.end(), args.begin(), args.end());
    ProgramRun run;
    {
        ChildProcess child(PARKOUR_PROGRAM, all, log, {"DISPLAY", "WAYLAND_DISPLAY"});
        if (!child.Started()) return run;
        // On a timeout the status stays -1, but the trace and log are still read.
        if (const auto exit = child.Wait(limit)) run.status = exit->status;
    }
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) run.trace.push_back(nlohmann::json::parse(line));
    std::ifstream logIn(log);
    run.log.assign(std::istreambuf_iterator<char>(logIn), {});
    return run;
}

}  // namespace test_support

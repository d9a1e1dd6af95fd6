/*
 * Turns argv into LaunchOptions by way of one table, kFlags, whose rows pair a flag's name and
 * help text with a function that stores its value. ParseCommandLine walks the arguments from left
 * to right, finds the row, works out which value belongs to it and lets the row's function judge
 * that value; the first failure ends the parse. Rules that involve two flags wait until the
 * arguments are all read, so the order of flags does not affect them. CommandLineUsage prints the
 * same table, so a new row is parsed and documented together.
 */
#include "app/command_line.h"

#include "engine/core/text.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <set>

namespace {

using eng::ParseNumber;
using eng::Platform;
using eng::PlatformName;

// Parses a whole number in the given type, the entire text and nothing else (no sign, no spaces).
template <typename T>
std::optional<T> ParseWhole(std::string_view text) {
    // Refused here for signed types too, so a stored count is zero or more and "-5" gives an empty
    // result.
    if (text.starts_with('-')) return std::nullopt;
    return ParseNumber<T>(text);
}

std::optional<float> ParsePositiveSeconds(std::string_view text) {
    const std::optional<float> value = ParseNumber<float>(text);
    if (!value || *value <= 0.0f) return std::nullopt;
    return value;
}

std::optional<Platform> ParsePlatform(std::string_view text) {
    // The match is exact and takes its spelling from PlatformName; a new platform is accepted only
    // once it joins this list.
    for (Platform p : {Platform::Desktop, Platform::Android, Platform::Editor}) {
        if (text == PlatformName(p)) return p;
    }
    return std::nullopt;
}

// Stores one flag's value; returns false when the value does not fit.
using Apply = bool (*)(LaunchOptions& options, std::string_view value);

struct Flag {
    std::string_view name;
    std::string_view valueName;  // empty for a switch that takes no value
    std::string_view expects;    // how an error describes a good value
    std::string_view help;
    bool repeatable;
    // Lambdas without captures convert to this plain pointer, which lets the table be constexpr.
    Apply apply;
};

// Row order is the order of the help text. Most rows assign first and test afterwards, so a
// rejected value may already have replaced the option; this relies on ParseCommandLine returning
// an error instead of the options in that case.
constexpr Flag kFlags[] = {
    {"--headless", "", "", "no window, null renderer, dummy audio, fixed time step, as fast as possible", false,
     [](LaunchOptions& o, std::string_view) { return o.headless = true; }},
    {"--frames", "N", "a whole number >= 0", "stop after N frames", false,
     [](LaunchOptions& o, std::string_view v) { return (o.frames = ParseWhole<std::int64_t>(v)).has_value(); }},
    {"--dt", "S", "a number of seconds > 0", "fixed frame time in seconds (headless default 1/60)", false,
     [](LaunchOptions& o, std::string_view v) { return (o.dt = ParsePositiveSeconds(v)).has_value(); }},
    {"--data", "DIR", "a directory", "data root (default: the built copy next to the program)", false,
     [](LaunchOptions& o, std::string_view v) { return !(o.dataDir = v).empty(); }},
    {"--save-dir", "DIR", "a directory", "where saved settings and preferences live", false,
     [](LaunchOptions& o, std::string_view v) { return !(o.saveDir = v).empty(); }},
    {"--platform", "NAME", "desktop, android or editor", "the platform to behave as: desktop, android or editor", false,
     [](LaunchOptions& o, std::string_view v) {
         auto p = ParsePlatform(v);
         if (p) o.platform = *p;
         return p.has_value();
     }},
    {"--seed", "N", "a whole number >= 0", "seed of the random generator", false,
     [](LaunchOptions& o, std::string_view v) { return (o.seed = ParseWhole<std::uint64_t>(v)).has_value(); }},
    {"--input-script", "FILE", "a file", "play scripted input by frame from FILE", false,
     [](LaunchOptions& o, std::string_view v) { return !(o.inputScript = v).empty(); }},
    {"--trace", "FILE", "a file", "write notable events to FILE as JSON lines", false,
     [](LaunchOptions& o, std::string_view v) { return !(o.trace = v).empty(); }},
    {"--screenshot", "FILE", "a file", "save what the camera shows at --at-frame as a PNG", false,
     [](LaunchOptions& o, std::string_view v) { return !(o.screenshot = v).empty(); }},
    {"--at-frame", "N", "a whole number >= 0", "frame of the --screenshot", false,
     [](LaunchOptions& o, std::string_view v) { return (o.atFrame = ParseWhole<std::int64_t>(v)).has_value(); }},
    {"--scene", "NAME", "a scene name or path",
     "after start-up, start a run in this level scene as a returning player, skipping the menus", false,
     [](LaunchOptions& o, std::string_view v) { return !(o.scene = v).empty(); }},
    {"--setting", "KEY=VALUE", "KEY=VALUE", "override one setting (repeatable)", true,
     [](LaunchOptions& o, std::string_view v) {
         // Splits at the first '=' only: "a=b=c" stores key "a" with value "b=c", and "a=" stores
         // an empty value, but "=b" has no key and is refused.
         const auto equals = v.find('=');
         if (equals == std::string_view::npos || equals == 0) return false;
         o.settings.emplace_back(std::string(v.substr(0, equals)), std::string(v.substr(equals + 1)));
         return true;
     }},
    {"--help", "", "", "show this text", false, [](LaunchOptions& o, std::string_view) { return o.help = true; }},
};

const Flag* FindFlag(std::string_view name) {
    // Mapped before the lookup, so "-h --help" counts as the same flag given twice.
    if (name == "-h") name = "--help";
    for (const Flag& flag : kFlags) {
        if (flag.name == name) return &flag;
    }
    return nullptr;
}

// Returns the error text, or an empty string when the options fit together.
std::string CheckCombinations(const LaunchOptions& o) {
    if (!o.screenshot.empty() && !o.atFrame) return "--screenshot needs --at-frame N";
    if (o.atFrame && o.screenshot.empty()) return "--at-frame needs --screenshot FILE";
    // Frames count from 0: with --frames 10 the last one is 9, so --at-frame 9 passes and
    // --at-frame 10 is refused.
    if (o.atFrame && o.frames && *o.atFrame >= *o.frames) {
        return fmt::format("--at-frame {} is never reached: --frames {} runs frames 0 to {}", *o.atFrame, *o.frames,
                           *o.frames - 1);
    }
    return {};
}

}  // namespace

std::optional<float> LaunchOptions::FixedStep() const {
    if (dt) return dt;
    if (headless) return kHeadlessStep;
    return std::nullopt;
}

CommandLineResult ParseCommandLine(int argc, const char* const* argv) {
    LaunchOptions options;
    std::set<std::string_view> seen;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // An empty argument fails here too, while "-x" gets past and fails the lookup as an
        // unknown flag.
        if (!arg.starts_with("-")) {
            return CommandLineResult::Fail(fmt::format("unexpected argument '{}'; flags start with --", arg));
        }
        const auto equals = arg.find('=');
        // Without an '=' the position is npos, and substr then yields the whole argument.
        const std::string_view name = arg.substr(0, equals);
        const Flag* flag = FindFlag(name);
        if (!flag) return CommandLineResult::Fail(fmt::format("unknown flag '{}' (see --help)", name));
        if (!flag->repeatable && !seen.insert(flag->name).second) {
            return CommandLineResult::Fail(fmt::format("{} is given more than once", flag->name));
        }
        std::optional<std::string_view> value;
        // "--flag=" yields a value that is present but empty, which is not the same as none. A
        // following argument is taken only when it does not start with "--": "--frames --headless"
        // leaves --frames without a value, whereas "--frames -5" hands "-5" to ParseWhole, which
        // refuses it. A value that itself starts with "--" needs the '=' form.
        if (equals != std::string_view::npos) {
            value = arg.substr(equals + 1);
        } else if (!flag->valueName.empty() && i + 1 < argc && !std::string_view(argv[i + 1]).starts_with("--")) {
            // Advancing i keeps the loop from reading the value again as a flag.
            value = argv[++i];
        }
        if (flag->valueName.empty()) {
            if (value) return CommandLineResult::Fail(fmt::format("{} takes no value, got '{}'", flag->name, *value));
            flag->apply(options, {});
            continue;
        }
        if (!value) {
            return CommandLineResult::Fail(fmt::format("{} expects {}, got nothing", flag->name, flag->expects));
        }
        if (!flag->apply(options, *value)) {
            return CommandLineResult::Fail(fmt::format("{} expects {}, got '{}'", flag->name, flag->expects, *value));
        }
    }
    // Runs with --help as well, so "--help --at-frame 3" is an error and not a request for the
    // text.
    if (std::string error = CheckCombinations(options); !error.empty()) return CommandLineResult::Fail(error);
    return CommandLineResult::Ok(std::move(options));
}

std::string CommandLineUsage() {
    std::string text = "usage: parkour [flags]\n\nflags (\"--flag value\" or \"--flag=value\"):\n";
    for (const Flag& flag : kFlags) {
        std::string left(flag.name);
        if (!flag.valueName.empty()) left += fmt::format(" {}", flag.valueName);
        // Pads the left column to 24 characters: "--input-script FILE" has 19 and gets 5 spaces.
        // Longer text is not cut; it pushes the help to the right.
        text += fmt::format("  {:<24} {}\n", left, flag.help);
    }
    return text;
}

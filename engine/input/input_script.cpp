/*
 * Turns script text into steps sorted by frame and plays them back as the frames come. Parse
 * strips and trims each line, ParseStep takes the frame and action words, and ReadArguments fills
 * the rest of the step through an ArgumentReader. Errors travel up as strings, empty meaning
 * success, and Parse puts the file and line in front. The player walks the sorted steps with an
 * index that only moves forward, applying keys and quit itself and passing the others to the
 * pointer handler, which must be set before such steps come due.
 */
#include "engine/input/input_script.h"

#include "engine/core/text.h"

#include "engine/core/guarded_call.h"
#include "engine/core/log.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <optional>

namespace eng {
namespace {

// Indexed by InputAction and searched the other way by ActionFromName, so the order must follow
// the enum. A missing name would compile and leave an empty entry at the end. The list in
// ParseStep's error message is written out separately and needs the same update.
constexpr std::array<std::string_view, kInputActionCount> kActionNames = {
    "key_down",   "key_up",   "mouse_down", "mouse_up", "mouse_move", "touch_down",
    "touch_move", "touch_up", "click",      "hold",     "quit",
};

bool IsSpace(char c) {
    // std::isspace is undefined for negative values, which a plain char can hold for bytes above
    // 127, so the cast must stay.
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// Carriage returns count as white space, so lines ending in CR LF parse like any others even
// though LoadFile reads in binary mode.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

// Cuts the first word off `text` (already trimmed) and returns it; `text` keeps the trimmed rest.
std::string_view TakeWord(std::string_view& text) {
    // Empty text gives an empty word rather than an error; the caller's parse then fails and Got
    // reports it as "nothing".
    std::size_t end = 0;
    while (end < text.size() && !IsSpace(text[end])) ++end;
    const std::string_view word = text.substr(0, end);
    text = Trim(text.substr(end));
    return word;
}

// A '#' starts a comment at the start of a line or after white space, so a path may still contain one.
std::string_view WithoutComment(std::string_view line) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        // "Item#2" stays whole, while "quit # done" is cut to "quit " and trimmed later by Parse.
        if (line[i] == '#' && (i == 0 || IsSpace(line[i - 1]))) return line.substr(0, i);
    }
    return line;
}

std::optional<int> ParseButton(std::string_view text) {
    constexpr std::array<std::string_view, 3> kButtons = {"left", "right", "middle"};
    for (std::size_t i = 0; i < kButtons.size(); ++i) {
        // The place in the table is the button number, so "middle" and "2" both give 2. Names
        // match by exact case.
        if (text == kButtons[i] || text == std::to_string(i)) return static_cast<int>(i);
    }
    return std::nullopt;
}

std::string Got(std::string_view word) {
    return word.empty() ? std::string("nothing") : fmt::format("'{}'", word);
}

// Reads one line's arguments into a step; each Read* returns false after recording what was expected.
class ArgumentReader {
public:
    // Both arguments are kept as views, so the text behind them must outlive the reader. The
    // arguments must come in trimmed, which ReadPathAndSeconds relies on.
    ArgumentReader(std::string_view action, std::string_view arguments) : m_action(action), m_rest(arguments) {}

    bool ReadKey(KeyCode& key) {
        // A key name may hold spaces, so it takes the whole rest: "Left Shift" is one name, and "W
        // extra" fails as an unknown key instead of reaching ReadEnd.
        const std::string_view name = TakeRest();
        const auto parsed = KeyCodeFromName(name);
        if (!parsed) return Expected("a key name", name);
        key = *parsed;
        return true;
    }

    bool ReadButton(int& button) {
        const std::string_view word = TakeWord(m_rest);
        const auto parsed = ParseButton(word);
        if (!parsed) return Expected("a button (left, right, middle, 0, 1 or 2)", word);
        button = *parsed;
        return true;
    }

    bool ReadTouchId(int& id) {
        const std::string_view word = TakeWord(m_rest);
        const auto parsed = ParseNumber<int>(word);
        if (!parsed || *parsed < 0) return Expected("a touch id (a whole number >= 0)", word);
        id = *parsed;
        return true;
    }

    // A screen position, pixels >= 0.
    bool ReadPosition(float& x, float& y) {
        // The && stops at the first bad coordinate, so the error names X when both are wrong.
        return ReadCoordinate("an X position (pixels >= 0)", x, true) &&
               ReadCoordinate("a Y position (pixels >= 0)", y, true);
    }

    bool ReadDelta(float& dx, float& dy) {
        return ReadCoordinate("a DX (pixels)", dx, false) && ReadCoordinate("a DY (pixels)", dy, false);
    }

    bool ReadPath(std::string& path) {
        const std::string_view rest = TakeRest();
        if (rest.empty()) return Expected("a UI path", rest);
        path = rest;
        return true;
    }

    // PATH SECONDS: the path is everything before the last word.
    bool ReadPathAndSeconds(std::string& path, float& seconds) {
        // Searches from the back because the path may hold spaces itself. The rest is trimmed, so
        // a space that is found has text on both sides.
        const auto lastSpace = std::find_if(m_rest.rbegin(), m_rest.rend(), IsSpace);
        if (m_rest.empty()) return Expected("a UI path", m_rest);
        if (lastSpace == m_rest.rend()) return Expected("seconds after the path", {});
        // The distance from the reverse end is the index just after that space. "Main Menu/Play
        // 1.5" has 18 characters and the search passes 3, so the split is 15: "1.5" from there on,
        // and the path before it once trimmed.
        const std::size_t split = static_cast<std::size_t>(m_rest.rend() - lastSpace);
        const std::string_view word = m_rest.substr(split);
        path = Trim(m_rest.substr(0, split));
        m_rest = {};
        const auto parsed = ParseNumber<float>(word);
        if (!parsed || *parsed <= 0.0f) return Expected("seconds > 0", word);
        seconds = *parsed;
        return true;
    }

    // After the last argument: anything left over is an error.
    bool ReadEnd() {
        // For quit this is the only argument check: "5 quit now" fails here with the extra
        // argument 'now'.
        if (m_rest.empty()) return true;
        m_error = fmt::format("{} has an extra argument '{}'", m_action, TakeWord(m_rest));
        return false;
    }

    const std::string& Error() const { return m_error; }

private:
    std::string_view TakeRest() {
        const std::string_view rest = m_rest;
        m_rest = {};
        return rest;
    }

    bool ReadCoordinate(std::string_view what, float& value, bool position) {
        const std::string_view word = TakeWord(m_rest);
        const auto parsed = ParseNumber<float>(word);
        // Positions refuse negative numbers; a mouse_move delta passes false, since it may go left
        // or up.
        if (!parsed || (position && *parsed < 0.0f)) return Expected(what, word);
        value = *parsed;
        return true;
    }

    // Returns false in every case, so a reader can record the message and fail in one return
    // statement.
    bool Expected(std::string_view what, std::string_view got) {
        m_error = fmt::format("{} expects {}, got {}", m_action, what, Got(got));
        return false;
    }

    std::string_view m_action;
    std::string_view m_rest;
    std::string m_error;
};

// Parses the arguments of `step.action`; returns an error message, or an empty string.
std::string ReadArguments(InputStep& step, std::string_view arguments) {
    ArgumentReader in(InputActionName(step.action), arguments);
    bool ok = false;
    switch (step.action) {
        case InputAction::KeyDown:
        case InputAction::KeyUp:
            ok = in.ReadKey(step.key);
            break;
        case InputAction::MouseDown:
        case InputAction::MouseUp:
            ok = in.ReadButton(step.button) && in.ReadPosition(step.x, step.y);
            break;
        case InputAction::MouseMove:
            // The movement shares x and y with the positions of other actions, so their meaning
            // depends on step.action.
            ok = in.ReadDelta(step.x, step.y);
            break;
        case InputAction::TouchDown:
        case InputAction::TouchMove:
        case InputAction::TouchUp:
            ok = in.ReadTouchId(step.touchId) && in.ReadPosition(step.x, step.y);
            break;
        case InputAction::Click:
            ok = in.ReadPath(step.path);
            break;
        case InputAction::Hold:
            ok = in.ReadPathAndSeconds(step.path, step.seconds);
            break;
        case InputAction::Quit:
            ok = true;
            break;
    }
    // Runs only after the arguments were read, so that a complaint about leftovers can't replace
    // the first error.
    if (ok) ok = in.ReadEnd();
    return ok ? std::string() : in.Error();
}

std::optional<InputAction> ActionFromName(std::string_view name) {
    for (std::size_t i = 0; i < kActionNames.size(); ++i) {
        if (kActionNames[i] == name) return static_cast<InputAction>(i);
    }
    return std::nullopt;
}

// Parses one line that is not blank or a comment; returns an error message, or an empty string.
std::string ParseStep(std::string_view text, InputStep& step) {
    // Each TakeWord shortens this local view: "12 key_down Left Shift" gives "12", then
    // "key_down", and leaves "Left Shift" for the arguments.
    const std::string_view frameWord = TakeWord(text);
    const auto frame = ParseNumber<std::int64_t>(frameWord);
    if (!frame || *frame < 0) return fmt::format("expected a frame number >= 0 first, got {}", Got(frameWord));
    step.frame = *frame;

    const std::string_view actionWord = TakeWord(text);
    const auto action = ActionFromName(actionWord);
    if (!action) {
        return fmt::format(
            "expected an action (key_down, key_up, mouse_down, mouse_up, mouse_move, touch_down, touch_move, "
            "touch_up, click, hold or quit), got {}",
            Got(actionWord));
    }
    step.action = *action;
    return ReadArguments(step, text);
}

}  // namespace

std::string_view InputActionName(InputAction action) {
    const auto i = static_cast<std::size_t>(action);
    // The bound check covers a value cast from outside the enum, which would otherwise index past
    // the table.
    return i < kActionNames.size() ? kActionNames[i] : std::string_view("unknown");
}

InputScriptResult InputScript::Parse(std::string_view text, std::string_view fileName) {
    InputScript script;
    script.m_fileName = fileName;
    int lineNumber = 0;
    while (!text.empty()) {
        // Counted before blank and comment lines are skipped, so messages give the line number an
        // editor shows.
        ++lineNumber;
        const auto newline = text.find('\n');
        // Measured before the comment is cut and without the newline; a last line with no newline
        // runs to the end of the text.
        if ((newline == std::string_view::npos ? text.size() : newline) > kMaxLineLength) {
            return InputScriptResult::Fail(
                fmt::format("{}:{}: the line is longer than {} characters", fileName, lineNumber, kMaxLineLength));
        }
        const std::string_view line = Trim(WithoutComment(text.substr(0, newline)));
        // Text that ends in a newline becomes empty here just as text without one does, so neither
        // adds an extra line.
        text = newline == std::string_view::npos ? std::string_view{} : text.substr(newline + 1);
        if (line.empty()) continue;

        InputStep step;
        step.line = lineNumber;
        if (std::string error = ParseStep(line, step); !error.empty()) {
            return InputScriptResult::Fail(fmt::format("{}:{}: {}", fileName, lineNumber, error));
        }
        script.m_steps.push_back(std::move(step));
    }
    // Scripts are usually written in frame order; sorting those would only move every step about.
    if (!std::ranges::is_sorted(script.m_steps, {}, &InputStep::frame)) {
        // The sort must be stable: a mouse_down and mouse_up written for the same frame would
        // otherwise be free to swap.
        std::ranges::stable_sort(script.m_steps, {}, &InputStep::frame);
    }
    return InputScriptResult::Ok(std::move(script));
}

InputScriptResult InputScript::LoadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::error_code ec;
    // On some platforms opening a directory as a stream succeeds, so it is ruled out separately.
    // The error_code overload keeps that check from throwing.
    if (!in || std::filesystem::is_directory(file, ec)) {
        return InputScriptResult::Fail(fmt::format("{}: cannot read the input script", file.string()));
    }
    // Read in chunks up to one byte past the cap, so a small script costs little and an endless one stops there.
    std::string text;
    char chunk[64 * 1024];
    while (text.size() <= kMaxFileBytes && in) {
        // After 256 full chunks the text is exactly 16 MiB and the loop runs once more for a
        // single byte. If that byte exists the file is over the cap; if not, the file just fits.
        const std::size_t want = std::min(sizeof chunk, kMaxFileBytes + 1 - text.size());
        in.read(chunk, static_cast<std::streamsize>(want));
        // The last read usually falls short and sets the stream's fail state, but its bytes still
        // count, so gcount decides how much to append.
        text.append(chunk, static_cast<std::size_t>(in.gcount()));
    }
    // Running into the end of the file is the normal way out of the loop; only bad() means that
    // reading itself failed.
    if (in.bad()) return InputScriptResult::Fail(fmt::format("{}: cannot read the input script", file.string()));
    if (text.size() > kMaxFileBytes) {
        return InputScriptResult::Fail(
            fmt::format("{}: the input script is larger than {} MiB", file.string(), kMaxFileBytes / (1024 * 1024)));
    }
    // Steps and file name are copied into the script, so nothing in the result refers to this
    // local text.
    return Parse(text, file.string());
}

std::span<const InputStep> InputScript::StepsAt(std::int64_t frame) const {
    // The binary search relies on the order Parse leaves. A frame without steps gives an empty
    // span, and the span is valid only while the script lives unchanged.
    const auto [first, last] = std::ranges::equal_range(m_steps, frame, {}, &InputStep::frame);
    return {first, last};
}

InputScriptPlayer::InputScriptPlayer(InputScript script) : m_script(std::move(script)) {}

void InputScriptPlayer::SetPointerHandler(PointerHandler handler) {
    m_pointerHandler = std::move(handler);
}

void InputScriptPlayer::ApplyFrame(std::int64_t frame) {
    const std::span<const InputStep> steps = m_script.Steps();
    // With steps at frames 3, 3 and 7, a call for 3 applies two, one for 5 applies none and one
    // for 8 applies the last. Going back to a smaller frame replays nothing.
    for (; m_next < steps.size() && steps[m_next].frame <= frame; ++m_next) {
        const InputStep& step = steps[m_next];
        switch (step.action) {
            case InputAction::KeyDown:
                Input::SetKeyState(step.key, true);
                break;
            case InputAction::KeyUp:
                Input::SetKeyState(step.key, false);
                break;
            case InputAction::Quit:
                // Only raises the flag; later steps that are due in the same call still run.
                m_quitRequested = true;
                break;
            default:
                HandOver(step);
                break;
        }
    }
}

void InputScriptPlayer::HandOver(const InputStep& step) {
    if (!m_pointerHandler) {
        const auto kind = static_cast<std::size_t>(step.action);
        // One bit per action, so a missing handler warns once for click and once for hold however
        // many steps follow.
        if (!m_reportedUnavailable[kind]) {
            m_reportedUnavailable[kind] = true;
            Log::Warn("{}:{}: {} is not available in this program; skipping such steps", m_script.FileName(), step.line,
                      InputActionName(step.action));
        }
        return;
    }
    const auto context = [&] {
        return fmt::format("{}:{}: {}", m_script.FileName(), step.line, InputActionName(step.action));
    };
    // The guard keeps a handler's exception out of the loop in ApplyFrame, which would otherwise
    // leave before moving past this step.
    GuardedCall(context, m_pointerHandler, step);
}

}  // namespace eng

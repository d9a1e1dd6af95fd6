#include "engine/input/keyboard.h"

#include "engine/core/text.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace eng {
namespace {

constexpr std::size_t kKeyCount = static_cast<std::size_t>(KeyCode::F12) + 1;

// Indexed by KeyCode; the names SDL_GetKeyName gives.
// clang-format off
constexpr std::array<std::string_view, kKeyCount> kKeyNames = {
    "",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "Space", "Return", "Escape", "Tab", "Backspace",
    "Up", "Down", "Left", "Right",
    "Left Shift", "Right Shift", "Left Ctrl", "Right Ctrl", "Left Alt", "Right Alt",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
};
// clang-format on
static_assert(kKeyNames.back() == "F12", "kKeyNames must follow the order of KeyCode");

// The name-table slot of a real key; None (and any value outside the enum) has none.
std::optional<std::size_t> Slot(KeyCode key) {
    const auto i = static_cast<std::size_t>(key);
    if (key == KeyCode::None || i >= kKeyCount) return std::nullopt;
    return i;
}

}  // namespace

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    if (name.empty()) return std::nullopt;
    for (std::size_t i = 1; i < kKeyCount; ++i) {
        if (EqualsIgnoreCase(name, kKeyNames[i])) return static_cast<KeyCode>(i);
    }
    return std::nullopt;
}

std::string_view KeyCodeName(KeyCode key) {
    const auto i = Slot(key);
    return i ? kKeyNames[*i] : std::string_view{};
}

}  // namespace eng

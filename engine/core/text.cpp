/*
 * Compares and trims text character by character on views, copying nothing, so a trimmed result
 * points into the caller's text and lasts only as long as that text does.
 */
#include "engine/core/text.h"

#include <algorithm>
#include <cctype>

namespace eng {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        // The casts matter: tolower is undefined for negative values other than EOF, and a plain
        // char outside ASCII can be negative.
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

std::string_view TrimSpace(std::string_view text) {
    const auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace eng

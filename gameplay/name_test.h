#pragma once
// The name tests of the level rules: scene objects are recognised by parts of their names, either ordinal and
// case-sensitive (the collision rules) or ignoring ASCII letter case (checkpoints, coin and kill triggers).
#include <algorithm>
#include <cctype>
#include <string_view>

inline bool NameContains(std::string_view name, std::string_view part) {
    return name.find(part) != std::string_view::npos;
}

inline bool NameContainsIgnoreCase(std::string_view name, std::string_view part) {
    const auto lower = [](unsigned char c) { return static_cast<char>(std::tolower(c)); };
    return std::search(name.begin(), name.end(), part.begin(), part.end(), [&](char a, char b) {
               return lower(static_cast<unsigned char>(a)) == lower(static_cast<unsigned char>(b));
           }) != name.end();
}

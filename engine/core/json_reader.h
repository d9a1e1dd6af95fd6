#pragma once
// Reading JSON files that a person wrote: every failure comes back as a message naming the file and the line
// (never as an exception), nesting is bounded before anything recurses into the document, and the lines of the
// document's objects and arrays are kept so later checks can point at the value they refuse.
//
// Why the depth bound: the parser itself does not recurse, but copying, printing and walking a document do, so a
// file nested thousands deep would overflow the stack there. kJsonMaxDepth is far above any hand-made file.
//
// This header only forward-declares the JSON library; the .cpp files that look inside a document include
// <nlohmann/json.hpp> themselves.
#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace eng {

// Key order is part of the file formats (components and fields are read in the order written).
using Json = nlohmann::ordered_json;

inline constexpr int kJsonMaxDepth = 256;  // objects and arrays inside one another, the top level counting as 1

// Where the objects and arrays of one parsed document start, and on which line each key of an object stands.
// Lines count from 1; 0 means not known (a number or string value, or a value copied out of the document).
// Lookups go by the value's storage, which stays put while the document lives, even when the document is moved;
// it never reads through what it holds, so asking after the document is gone gives 0 or a stale line, no crash.
class JsonLines {
public:
    int LineOf(const Json& value) const;
    // The line of `key` inside `object`, else the line of the object itself.
    int LineOfKey(const Json& object, std::string_view key) const;

private:
    friend class JsonLineRecorder;
    struct Entry {
        int line = 0;
        std::vector<std::pair<std::string, int>> keys;
    };
    std::unordered_map<const void*, Entry> m_entries;
};

// Parses `text`, read from `fileName` (for messages). On failure `out` is left null and `error` reads
// "FILE:LINE:COLUMN: not valid JSON: WHAT" (a syntax error, a number out of range such as 1e400) or
// "FILE:LINE:COLUMN: nested deeper than 256 levels". The message never quotes the text, which may be a secret.
[[nodiscard]] bool ParseJson(std::string_view text, std::string_view fileName, Json& out, std::string& error,
                             JsonLines* lines = nullptr);
// Reads the whole file and parses it; "FILE: cannot be read" when it cannot be opened.
[[nodiscard]] bool ReadJsonFile(const std::filesystem::path& file, Json& out, std::string& error,
                                JsonLines* lines = nullptr);

// "FILE:LINE" for a message about a place in a document, or just "FILE" when the line is unknown (0).
std::string JsonPlace(std::string_view file, int line);

}  // namespace eng

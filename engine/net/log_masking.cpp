#include "engine/net/log_masking.h"

#include <fmt/format.h>

#include <cctype>

namespace eng {
namespace {

bool IsNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
}

std::size_t SkipSpaces(std::string_view text, std::size_t at) {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\r' || text[at] == '\n')) ++at;
    return at;
}

// Where the JSON value starting at `at` ends (one past it). A string runs to its closing quote, escapes
// included; anything else (a number, true, null) to the next separator. Nested values are not identifiers and
// are left alone: they end at once.
std::size_t JsonValueEnd(std::string_view text, std::size_t at) {
    if (at >= text.size()) return at;
    if (text[at] == '"') {
        std::size_t i = at + 1;
        while (i < text.size() && text[i] != '"') i += text[i] == '\\' ? 2 : 1;
        return i < text.size() ? i + 1 : text.size();
    }
    if (text[at] == '{' || text[at] == '[') return at;
    std::size_t i = at;
    while (i < text.size() && text[i] != ',' && text[i] != '}' && text[i] != ']' && !std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    return i;
}

// When a masked key's member or field starts at `at`, the range of its value; else nothing.
struct Span {
    std::size_t begin = 0;
    std::size_t end = 0;
    bool quoted = false;
};

bool MatchKey(std::string_view text, std::size_t at, std::string_view key, Span* value) {
    const bool quoted = text[at] == '"';
    const std::size_t nameStart = quoted ? at + 1 : at;
    if (text.substr(nameStart, key.size()) != key) return false;
    std::size_t after = nameStart + key.size();
    if (quoted) {
        if (after >= text.size() || text[after] != '"') return false;
        after = SkipSpaces(text, after + 1);
        if (after >= text.size() || text[after] != ':') return false;
        value->begin = SkipSpaces(text, after + 1);
        value->end = JsonValueEnd(text, value->begin);
        value->quoted = value->begin < text.size() && text[value->begin] == '"';
        return value->end > value->begin;
    }
    // A form or query field: the whole name, then '='.
    if (at > 0 && IsNameChar(text[at - 1])) return false;
    if (after >= text.size() || text[after] != '=') return false;
    value->begin = after + 1;
    value->end = value->begin;
    while (value->end < text.size() && text[value->end] != '&' && text[value->end] != '"' &&
           !std::isspace(static_cast<unsigned char>(text[value->end]))) {
        ++value->end;
    }
    value->quoted = false;
    return true;
}

void AppendEscaped(std::string& out, char c) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\n') {
        out += "\\n";
    } else if (c == '\r') {
        out += "\\r";
    } else if (c == '\t') {
        out += "\\t";
    } else if (byte < 0x20 || byte == 0x7f) {
        out += fmt::format("\\x{:02x}", byte);
    } else {
        out.push_back(c);
    }
}

}  // namespace

std::string MaskForLog(std::string_view text, std::span<const std::string_view> keys) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        Span value;
        bool masked = false;
        for (std::string_view key : keys) {
            if (key.empty() || !MatchKey(text, i, key, &value)) continue;
            for (std::size_t k = i; k < value.begin; ++k) AppendEscaped(out, text[k]);
            out += value.quoted ? "\"***\"" : "***";
            i = value.end;
            masked = true;
            break;
        }
        if (!masked) AppendEscaped(out, text[i++]);
    }
    return out;
}

}  // namespace eng

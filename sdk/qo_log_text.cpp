#include "sdk/qo_log_text.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <array>

namespace QoLogText {
namespace {

constexpr std::array<std::string_view, 3> kIdentifyingKeys = {"uid", "uuid", "app_id"};

void MaskInPlace(eng::Json& value, int depth) {
    if (depth > eng::kJsonMaxDepth) return;
    if (value.is_object()) {
        for (auto& [key, member] : value.items()) {
            if (IsIdentifyingKey(key)) {
                member = std::string(kMask);
            } else {
                MaskInPlace(member, depth + 1);
            }
        }
    } else if (value.is_array()) {
        for (eng::Json& element : value) MaskInPlace(element, depth + 1);
    }
}

// The end of the value that starts at `pos` in JSON-like text: a quoted string (escapes honoured), or whatever
// runs up to the next ',', '}', ']' or line end.
std::size_t ValueEnd(std::string_view text, std::size_t pos) {
    if (pos < text.size() && text[pos] == '"') {
        for (std::size_t i = pos + 1; i < text.size(); ++i) {
            if (text[i] == '\\') {
                ++i;
            } else if (text[i] == '"') {
                return i + 1;
            }
        }
        return text.size();
    }
    std::size_t end = pos;
    while (end < text.size() && text[end] != ',' && text[end] != '}' && text[end] != ']' && text[end] != '\n') ++end;
    return end;
}

// Masks "key": value pairs of identifying keys in text that is not valid JSON.
std::string MaskPairs(std::string_view text) {
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '"') {
            out += text[i++];
            continue;
        }
        const std::size_t close = text.find('"', i + 1);
        if (close == std::string_view::npos) {
            out += text.substr(i);
            break;
        }
        const std::string_view key = text.substr(i + 1, close - i - 1);
        out += text.substr(i, close + 1 - i);
        i = close + 1;
        if (!IsIdentifyingKey(key)) continue;
        std::size_t colon = i;
        while (colon < text.size() && (text[colon] == ' ' || text[colon] == '\t')) ++colon;
        if (colon >= text.size() || text[colon] != ':') continue;
        std::size_t value = colon + 1;
        while (value < text.size() && (text[value] == ' ' || text[value] == '\t')) ++value;
        out += text.substr(i, value - i);
        out += '"';
        out += kMask;
        out += '"';
        i = ValueEnd(text, value);
    }
    return out;
}

}  // namespace

bool IsIdentifyingKey(std::string_view key) {
    for (std::string_view identifying : kIdentifyingKeys) {
        if (key == identifying) return true;
    }
    return false;
}

std::string MaskedJson(const eng::Json& value) {
    eng::Json copy = value;
    MaskInPlace(copy, 1);
    // The dump escapes control characters inside strings already; replace keeps invalid UTF-8 from throwing.
    return copy.dump(-1, ' ', false, eng::Json::error_handler_t::replace);
}

std::string MaskedText(std::string_view text) {
    eng::Json parsed;
    std::string error;
    if (!text.empty() && eng::ParseJson(text, "log", parsed, error) && (parsed.is_object() || parsed.is_array())) {
        return Escaped(MaskedJson(parsed));
    }
    return Escaped(MaskPairs(text));
}

std::string ValueFor(std::string_view key, std::string_view text) {
    // A value may itself be JSON text (a string getter over an array or object): its own identifiers too.
    return IsIdentifyingKey(key) ? std::string(kMask) : MaskedText(text);
}

std::string Escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (byte < 0x20 || byte == 0x7f) {
            out += fmt::format("\\u{:04x}", byte);
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace QoLogText

#include "engine/core/json_reader.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <iterator>
#include <sstream>

namespace eng {
namespace {

// The place of the last character the parser took. A newline belongs to the line it ends, so a parser that has
// looked one character past a number (and put it back) still reports the number's line.
struct TextPosition {
    int line = 1;
    int column = 0;
    bool afterNewline = false;

    void Take(char c) {
        if (afterNewline) {
            ++line;
            column = 0;
        }
        ++column;
        afterNewline = c == '\n';
    }
};

// Walks the text for the parser and keeps TextPosition up to date, so every callback and every error knows its
// line without a second pass over the text.
class CountingIterator {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    CountingIterator(const char* at, TextPosition* position) : m_at(at), m_position(position) {}
    reference operator*() const { return *m_at; }
    CountingIterator& operator++() {
        m_position->Take(*m_at);
        ++m_at;
        return *this;
    }
    CountingIterator operator++(int) {
        CountingIterator before = *this;
        ++*this;
        return before;
    }
    friend bool operator==(const CountingIterator& a, const CountingIterator& b) { return a.m_at == b.m_at; }

private:
    const char* m_at;
    TextPosition* m_position;
};

struct TooDeep {};

// nlohmann's messages read "[json.exception.parse_error.101] parse error at line L, column C: WHAT; last read:
// 'TEXT'". The tag and the position are ours to give, and the text last read may be a secret: keep WHAT.
std::string ParserReason(const nlohmann::json::exception& e) {
    if (dynamic_cast<const nlohmann::json::out_of_range*>(&e)) return "a number is out of range";
    std::string_view message = e.what();
    if (message.starts_with("[")) {
        if (const auto close = message.find("] "); close != std::string_view::npos) message.remove_prefix(close + 2);
    }
    if (message.starts_with("parse error")) {
        if (const auto colon = message.find(": "); colon != std::string_view::npos) message.remove_prefix(colon + 2);
    }
    return std::string(message.substr(0, message.find("; last read:")));
}

}  // namespace

// Builds JsonLines from the parser's events: a frame per open object or array, closed into an entry keyed by
// the value's storage once the parser hands over the finished value.
class JsonLineRecorder {
public:
    JsonLineRecorder(JsonLines* lines, const TextPosition& position) : m_lines(lines), m_position(position) {}

    bool OnEvent(int depth, Json::parse_event_t event, Json& parsed) {
        using Event = Json::parse_event_t;
        if (event == Event::object_start || event == Event::array_start) {
            // `depth` counts the containers around this one.
            if (depth + 1 > kJsonMaxDepth) throw TooDeep{};
            if (m_lines) m_open.push_back({m_position.line, {}});
        } else if (!m_lines) {
            return true;
        } else if (event == Event::key && !m_open.empty()) {
            m_open.back().keys.emplace_back(parsed.get<std::string>(), m_position.line);
        } else if (event == Event::object_end || event == Event::array_end) {
            const void* storage = event == Event::object_end
                                      ? static_cast<const void*>(parsed.get_ptr<Json::object_t*>())
                                      : static_cast<const void*>(parsed.get_ptr<Json::array_t*>());
            if (storage) m_lines->m_entries[storage] = m_open.back();
            m_closed.push_back(std::move(m_open.back()));
            m_open.pop_back();
        }
        return true;
    }

    // The parser copies the values of an object's earlier keys when a later key makes the object's storage grow
    // (ordered_json keeps its members in a vector whose pairs cannot be moved), so storage seen at an end event
    // need not be the storage of the finished document. Containers end in post-order, so a post-order walk of
    // the document meets them in the order they closed: key the entries by that walk instead. A document in
    // which a repeated key replaced a value has fewer containers than closed; it keeps the event keys.
    void Rekey(const Json& document) {
        if (!m_lines) return;
        std::vector<const void*> storage;
        storage.reserve(m_closed.size());
        CollectPostOrder(document, storage);
        if (storage.size() != m_closed.size()) return;
        m_lines->m_entries.clear();
        for (std::size_t i = 0; i < storage.size(); ++i) m_lines->m_entries[storage[i]] = std::move(m_closed[i]);
    }

private:
    static void CollectPostOrder(const Json& value, std::vector<const void*>& out) {
        if (value.is_object()) {
            for (const auto& member : *value.get_ptr<const Json::object_t*>()) CollectPostOrder(member.second, out);
            out.push_back(value.get_ptr<const Json::object_t*>());
        } else if (value.is_array()) {
            for (const Json& element : *value.get_ptr<const Json::array_t*>()) CollectPostOrder(element, out);
            out.push_back(value.get_ptr<const Json::array_t*>());
        }
    }

    JsonLines* m_lines;
    const TextPosition& m_position;
    std::vector<JsonLines::Entry> m_open;
    std::vector<JsonLines::Entry> m_closed;  // in the order the containers ended
};

namespace {

const void* StorageOf(const Json& value) {
    if (value.is_object()) return value.get_ptr<const Json::object_t*>();
    if (value.is_array()) return value.get_ptr<const Json::array_t*>();
    return nullptr;
}

}  // namespace

int JsonLines::LineOf(const Json& value) const {
    const void* storage = StorageOf(value);
    auto it = storage ? m_entries.find(storage) : m_entries.end();
    return it == m_entries.end() ? 0 : it->second.line;
}

int JsonLines::LineOfKey(const Json& object, std::string_view key) const {
    const void* storage = StorageOf(object);
    auto it = storage ? m_entries.find(storage) : m_entries.end();
    if (it == m_entries.end()) return 0;
    for (const auto& [name, line] : it->second.keys) {
        if (name == key) return line;
    }
    return it->second.line;
}

bool ParseJson(std::string_view text, std::string_view fileName, Json& out, std::string& error, JsonLines* lines) {
    TextPosition position;
    JsonLineRecorder recorder(lines, position);
    auto fail = [&](std::string_view what) {
        out = nullptr;
        if (lines) *lines = {};
        error = fmt::format("{}:{}:{}: {}", fileName, position.line, std::max(position.column, 1), what);
        return false;
    };
    try {
        out = Json::parse(CountingIterator(text.data(), &position),
                          CountingIterator(text.data() + text.size(), &position),
                          [&recorder](int depth, Json::parse_event_t event, Json& parsed) {
                              return recorder.OnEvent(depth, event, parsed);
                          });
    } catch (const TooDeep&) {
        return fail(fmt::format("nested deeper than {} levels", kJsonMaxDepth));
    } catch (const nlohmann::json::exception& e) {
        return fail("not valid JSON: " + ParserReason(e));
    }
    recorder.Rekey(out);
    return true;
}

bool ReadJsonFile(const std::filesystem::path& file, Json& out, std::string& error, JsonLines* lines) {
    std::error_code ec;
    std::ifstream in(file, std::ios::binary);
    if (!in || std::filesystem::is_directory(file, ec)) {
        error = file.string() + ": cannot be read";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ParseJson(text.str(), file.string(), out, error, lines);
}

std::string JsonPlace(std::string_view file, int line) {
    return line > 0 ? fmt::format("{}:{}", file, line) : std::string(file);
}

}  // namespace eng

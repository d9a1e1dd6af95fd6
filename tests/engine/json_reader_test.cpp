/*
 * Parses JSON from strings and files and checks the values, the error messages and the line
 * numbers kept for objects and arrays. ParseJson fills the document and, when given one, a
 * JsonLines table that is later asked about values inside that same document. Failures come back
 * as false with a message that starts with the file name, so the tests compare parts of that text.
 */
#include "engine/core/json_reader.h"

#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

namespace eng {
namespace {

// Puts all the opening pieces before all the closing ones: Nested(3, "[", "]") gives "[[[]]]".
std::string Nested(int depth, const std::string& open, const std::string& close) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += open;
    for (int i = 0; i < depth; ++i) text += close;
    return text;
}

TEST(JsonReaderTest, BadTextFailsWithTheFileAndThePlace) {
    struct Case {
        const char* name;
        std::string text;
        std::string expected;  // the start of the message
        std::string reason;    // a piece of it
    };
    const Case cases[] = {
        {"overflowing number", "{\n  \"a\": 1e400\n}", "f.json:2:", "number is out of range"},
        {"overflowing negative number", "[1,\n-1e999]", "f.json:2:", "number is out of range"},
        {"overflow before a newline", "{\"a\": 1e400\n}", "f.json:1:", "number is out of range"},
        {"syntax error", "{\n  \"a\": 1,\n  oops\n}", "f.json:3:3:", "syntax error"},
        {"truncated", "{\"a\": ", "f.json:1:", "not valid JSON"},
        {"empty", "", "f.json:1:", "not valid JSON"},
        {"arrays 10 000 deep", Nested(10000, "[", "]"), "f.json:1:257:", "nested deeper than 256 levels"},
        {"objects 10 000 deep", "{\"a\":" + Nested(9999, "{\"a\":", "}") + "1}",
         "f.json:1:", "nested deeper than 256 levels"},
        {"one level too deep", Nested(257, "[", "]"), "f.json:1:257:", "nested deeper"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts as an object, so the null check at the end proves that a failed parse clears what
        // the caller passed in.
        Json out = Json::object();
        std::string error;
        JsonLines lines;
        EXPECT_FALSE(ParseJson(c.text, "f.json", out, error, &lines));
        EXPECT_TRUE(error.starts_with(c.expected)) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_TRUE(out.is_null());
    }
}

TEST(JsonReaderTest, NestingUpToTheLimitIsRead) {
    Json out;
    std::string error;
    ASSERT_TRUE(ParseJson(Nested(kJsonMaxDepth, "[", "]"), "f.json", out, error)) << error;
    int depth = 0;
    // Steps into the first element until the innermost array, which is empty and is counted before
    // the break: "[[]]" gives 2. Without the break, the loop condition would go through a null
    // pointer.
    for (const Json* at = &out; at->is_array(); at = at->empty() ? nullptr : &(*at)[0]) {
        ++depth;
        if (at->empty()) break;
    }
    EXPECT_EQ(depth, kJsonMaxDepth);
}

TEST(JsonReaderTest, MessagesDoNotQuoteTheText) {
    // The word sits in a valid string before the error, in a string that never ends, and in the
    // bad token itself. The library's own exception text can quote what it last read, so passing
    // it on unchanged could put file contents into a log.
    for (const char* text : {R"({"password": "hunter2" x})", R"({"iv": "hunter2)", "{\"key\": hunter2}"}) {
        Json out;
        std::string error;
        EXPECT_FALSE(ParseJson(text, "f.json", out, error));
        EXPECT_EQ(error.find("hunter"), std::string::npos) << error;
        EXPECT_EQ(error.find("json.exception"), std::string::npos) << error;
    }
}

TEST(JsonReaderTest, LinesOfObjectsArraysAndKeysSurviveAMove) {
    const char* text =
        "{\n"
        "  \"name\": \"Root\",\n"
        "  \"children\": [\n"
        "    { \"name\": \"A\",\n"
        "      \"color\": [0.1, 0.2] }\n"
        "  ]\n"
        "}\n";
    Json parsed;
    std::string error;
    JsonLines lines;
    ASSERT_TRUE(ParseJson(text, "f.json", parsed, error, &lines)) << error;
    // The move creates a new root object but hands over the storage of its contents, and lines
    // must still be found through it. The copy at the end of the test has storage of its own and
    // is unknown to the table.
    const Json moved = std::move(parsed);
    EXPECT_EQ(lines.LineOf(moved), 1);
    EXPECT_EQ(lines.LineOfKey(moved, "children"), 3);
    EXPECT_EQ(lines.LineOf(moved["children"]), 3);
    const Json& child = moved["children"][0];
    EXPECT_EQ(lines.LineOf(child), 4);
    EXPECT_EQ(lines.LineOfKey(child, "color"), 5);
    EXPECT_EQ(lines.LineOfKey(child, "absent"), 4) << "an absent key falls back to its object";
    EXPECT_EQ(lines.LineOf(child["name"]), 0) << "plain values have no line of their own";
    const Json copy = child;
    EXPECT_EQ(lines.LineOf(copy), 0) << "a copy is not part of the document";
}

// Keys after a nested value make the parser copy that value as the object grows; its lines stay known.
TEST(JsonReaderTest, LinesOfValuesUnderEarlierKeysSurviveTheKeysAfterThem) {
    const char* text =
        "{\n"
        "  \"children\": [\n"
        "    { \"name\": \"A\", \"parts\": [1, 2] },\n"
        "    { \"name\": \"B\" }],\n"
        "  \"components\": [\n"
        "    { \"type\": \"C\" }],\n"
        "  \"active\": true, \"layer\": 3, \"tags\": { \"x\": {} }\n"
        "}\n";
    Json parsed;
    std::string error;
    JsonLines lines;
    ASSERT_TRUE(ParseJson(text, "f.json", parsed, error, &lines)) << error;
    // Four more keys follow "children" in the text, so its lines are asked for after the root
    // object has grown several times.
    EXPECT_EQ(lines.LineOf(parsed["children"]), 2);
    EXPECT_EQ(lines.LineOf(parsed["children"][0]), 3);
    EXPECT_EQ(lines.LineOf(parsed["children"][0]["parts"]), 3);
    EXPECT_EQ(lines.LineOf(parsed["children"][1]), 4);
    EXPECT_EQ(lines.LineOf(parsed["components"][0]), 6);
    // An empty object has a line too.
    EXPECT_EQ(lines.LineOf(parsed["tags"]["x"]), 7);
    EXPECT_EQ(lines.LineOfKey(parsed["children"][0], "parts"), 3);
}

TEST(JsonReaderTest, FilesAreReadOrNamed) {
    test_support::TempDir dir;
    const auto file = dir.Path() / "a.json";
    dir.Write("a.json", "{\"a\": [1, 2]}");
    Json out;
    std::string error;
    ASSERT_TRUE(ReadJsonFile(file, out, error)) << error;
    EXPECT_EQ(out["a"][1], 2);
    EXPECT_FALSE(ReadJsonFile(dir.Path() / "absent.json", out, error));
    EXPECT_NE(error.find("absent.json: cannot be read"), std::string::npos) << error;
    // On some systems a directory can be opened like a file and fails only when read. It has to be
    // reported as unreadable, not as empty JSON.
    EXPECT_FALSE(ReadJsonFile(dir.Path(), out, error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
}

TEST(JsonReaderTest, PlacesNameTheLineWhenKnown) {
    EXPECT_EQ(JsonPlace("a.prefab", 14), "a.prefab:14");
    // 0 is what JsonLines returns for an unknown line, so it is left out instead of printed as
    // ":0".
    EXPECT_EQ(JsonPlace("a.prefab", 0), "a.prefab");
}

}  // namespace
}  // namespace eng

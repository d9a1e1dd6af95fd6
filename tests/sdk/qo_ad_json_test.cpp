// How the ad side reads the texts of JSON values: 32-bit whole numbers, booleans and floats, strictly.
#include "sdk/qo_ad_json.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <limits>
#include <optional>

namespace {

// Feeds single JSON values to the readers for whole numbers, booleans, floats and texts. The input
// is parsed first, so the number 1 and the text "1" are separate cases. A value that a reader
// refuses gives nullopt and no exception.
eng::Json Parse(const char* text) {
    return eng::Json::parse(text);
}

TEST(QoAdJsonTest, WholeNumbers) {
    struct Case {
        const char* json;
        std::optional<std::int32_t> expected;
    };
    // The range ends are exact: 2147483647 is read and 2147483648 is refused, not wrapped. 1.0 is
    // refused although its value is whole. A text may carry one plus sign but no space.
    const Case cases[] = {
        {"1", 1},
        {R"("1")", 1},
        {"-7", -7},
        {R"("+12")", 12},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"2147483648", std::nullopt},
        {"1.5", std::nullopt},
        {"1.0", std::nullopt},
        {R"("1.0")", std::nullopt},
        {R"("x")", std::nullopt},
        {R"(" 1")", std::nullopt},
        {R"("")", std::nullopt},
        {R"("+-1")", std::nullopt},
        {"true", std::nullopt},
        {"null", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(QoAdJson::ReadInt32(Parse(c.json)), c.expected) << c.json;
}

TEST(QoAdJsonTest, Booleans) {
    struct Case {
        const char* json;
        std::optional<bool> expected;
    };
    // Upper and lower case do not matter in a text, but the number 1 does not count as true.
    const Case cases[] = {
        {"true", true},          {"false", false},           {R"("TRUE")", true},
        {R"("False")", false},   {R"("yes")", std::nullopt}, {"1", std::nullopt},
        {R"("")", std::nullopt}, {"null", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(QoAdJson::ReadBool(Parse(c.json)), c.expected) << c.json;
}

TEST(QoAdJsonTest, FloatsAndTexts) {
    EXPECT_EQ(QoAdJson::ReadFloat(Parse("120.5")), 120.5f);
    EXPECT_EQ(QoAdJson::ReadFloat(Parse(R"("90")")), 90.0f);
    EXPECT_EQ(QoAdJson::ReadFloat(Parse(R"("3e2")")), 300.0f);
    EXPECT_EQ(QoAdJson::ReadFloat(Parse(R"("1,5")")), std::nullopt) << "no culture's decimal comma";
    EXPECT_EQ(QoAdJson::ReadFloat(Parse(R"("nan")")), std::nullopt);
    // A JSON text comes back without its quotes, other values as compact JSON.
    EXPECT_EQ(QoAdJson::Text(Parse(R"("ok")")), "ok");
    EXPECT_EQ(QoAdJson::Text(Parse("7")), "7");
    EXPECT_EQ(QoAdJson::Text(Parse(R"({"a":1})")), R"({"a":1})");
}

}  // namespace

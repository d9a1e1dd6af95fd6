/*
 * Checks the JSON field wrappers from both sides: which numbers count as whole and in range, and
 * whether a document built through FieldWriter reads back the same through FieldValue. Writers
 * change the document they were made from, so nested writers need no step to hand their result
 * back.
 */
#include "engine/scene/field_value.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <string>

namespace eng {
namespace {

TEST(FieldValueTest, WholeNumbersFitOnlyTheirRange) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    struct Case {
        const char* json;
        std::int64_t min;
        std::int64_t max;
        bool fits;
    };
    // Both ends of the range belong to it: 10 fits 0..10 and 11 does not. The kind of value counts
    // too, so 1.0 is refused although it is whole, and so is a quoted "3".
    const Case cases[] = {
        {"5", 0, 10, true},
        {"10", 0, 10, true},
        {"11", 0, 10, false},
        {"-1", 0, 10, false},
        {"-1", -1, 10, true},
        {"0", 1, 10, false},
        {"18446744073709551615", 0, kMax, false},  // past int64: read as unsigned by the parser
        {"9223372036854775807", 0, kMax, true},
        {"3000000000", -2147483648LL, 2147483647LL, false},
        {"1.0", 0, 10, false},
        {"\"3\"", 0, 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const Json j = Json::parse(c.json);
        EXPECT_EQ(FieldValue(j).FitsInteger(c.min, c.max), c.fits);
    }
}

TEST(FieldValueTest, WritersBuildWhatReadersSee) {
    Json document;
    // The document starts as JSON null; asking for the first member turns it into an object.
    FieldWriter root(document);
    root.Member("flag").SetBool(true);
    root.Member("count").SetInteger(-3);
    // The largest unsigned value does not fit a signed 64-bit integer, so it needs its own setter
    // and getter.
    root.Member("id").SetUnsigned(std::numeric_limits<std::uint64_t>::max());
    root.Member("name").SetString("Door");
    root.Member("none").SetNull();
    root.Member("pos").SetNumbers({1.5f, 2.0f});
    FieldWriter list = root.Member("list");
    list.SetList();
    list.Append().SetNumber(0.25);
    // The appended element becomes an object through Member, while the one before it stays a plain
    // number.
    list.Append().Member("ref").SetInteger(2);

    const FieldValue read(document);
    ASSERT_TRUE(read.IsObject());
    EXPECT_EQ(read.Size(), 7u);
    EXPECT_TRUE(read.Member("flag").AsBool());
    EXPECT_EQ(read.Member("count").AsInteger(), -3);
    EXPECT_EQ(read.Member("id").AsUnsigned(), std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(read.Member("name").AsString(), "Door");
    EXPECT_TRUE(read.Member("none").IsNull());
    ASSERT_TRUE(read.Member("pos").IsList());
    // 1.5 is exact in float, so widening it to double loses nothing.
    EXPECT_DOUBLE_EQ(read.Member("pos").At(0).AsNumber(), 1.5);
    const FieldValue items = read.Member("list");
    ASSERT_EQ(items.Size(), 2u);
    EXPECT_DOUBLE_EQ(items.At(0).AsNumber(), 0.25);
    EXPECT_TRUE(items.At(1).Has("ref"));
    EXPECT_FALSE(items.At(0).Has("ref")) << "a number has no members";

    std::string order;
    // The key is added before the visitor answers, so "name", where it stops, is still in the
    // list, while none, pos and list are not reached.
    const bool all = read.ForEachMember([&](std::string_view key, const FieldValue&) {
        order += std::string(key) + " ";
        return key != "name";
    });
    EXPECT_FALSE(all) << "a visitor that stops makes the walk report it";
    EXPECT_EQ(order, "flag count id name ") << "members come in file order";
}

}  // namespace
}  // namespace eng

#include "engine/net/log_masking.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

namespace eng::test {
namespace {

TEST(LogMaskingTest, IdentifyingValuesAreMaskedWhereverTheyStand) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"code":1,"uid":4711,"msg":"ok"})", R"({"code":1,"uid":***,"msg":"ok"})"},
        {R"({"uuid" : "d1e2-ff", "app_id":"a-99"})", R"({"uuid" : "***", "app_id":"***"})"},
        {R"({"data":{"uid":-3}})", R"({"data":{"uid":***}})"},
        {R"({"uid":"with \"quote\" inside","n":2})", R"({"uid":"***","n":2})"},
        {"https://x.example/login?uid=4711&app_id=a-99&level=3", "https://x.example/login?uid=***&app_id=***&level=3"},
        // Whole keys only: these are other keys.
        {R"({"kd_app_id":"k1","uidx":5,"myuid":6})", R"({"kd_app_id":"k1","uidx":5,"myuid":6})"},
        {"kd_app_id=k1&puid=2", "kd_app_id=k1&puid=2"},
        // A key in a value is not a member.
        {R"({"msg":"uid"})", R"({"msg":"uid"})"},
        // A nested value under a masked key is no identifier; it is left as it is.
        {R"({"uid":{"a":1}})", R"({"uid":{"a":1}})"},
        {"plain text", "plain text"},
        {R"({"uid":)", R"({"uid":)"},
    };
    for (const auto& [text, masked] : cases) EXPECT_EQ(MaskForLog(text), masked) << text;
}

TEST(LogMaskingTest, ControlCharactersAreEscapedSoAReplyCanNotForgeLogLines) {
    EXPECT_EQ(MaskForLog("ok\n[QoCommon]:forged\r\t\x01\x7f end"), "ok\\n[QoCommon]:forged\\r\\t\\x01\\x7f end");
    EXPECT_EQ(MaskForLog("{\"uid\":\n12}"), "{\"uid\":\\n***}");
    // Bytes of UTF-8 text pass unchanged.
    EXPECT_EQ(MaskForLog("组件初始化成功"), "组件初始化成功");
}

TEST(LogMaskingTest, TheCallerChoosesTheKeys) {
    constexpr std::array<std::string_view, 1> kKeys = {"token"};
    EXPECT_EQ(MaskForLog(R"({"token":"abc","uid":1})", kKeys), R"({"token":"***","uid":1})");
}

}  // namespace
}  // namespace eng::test

// Asset names to files under the data root, and the names that must never reach outside it.
#include "engine/core/asset_path.h"
#include "engine/core/application.h"
#include "tests/engine/engine_test.h"

#include <gtest/gtest.h>

#include <string>

namespace eng {
namespace {

class AssetPathTest : public eng::test::EngineTest {
protected:
    // The root is only a prefix for the expected results: they are compared as paths, and no test
    // here opens a file below it.
    AssetPathTest() { Application::SetDataPath("/data/root"); }
};

TEST_F(AssetPathTest, NamesUnderThePrefixMapIntoTheDataRoot) {
    // The prefix gives way to the root and the rest is kept. The last row also pins normalization:
    // path equality goes element by element, so a "." left in the middle would fail the
    // comparison.
    const struct {
        std::string name;
        std::string file;
    } cases[] = {
        {"Assets/GameMain/Res/Skin/1.png", "/data/root/Res/Skin/1.png"},
        {"Assets/GameMain/Fonts/a.ttf", "/data/root/Fonts/a.ttf"},
        {"Assets/GameMain/Res/./x.png", "/data/root/Res/x.png"},
    };
    for (const auto& c : cases) {
        auto resolved = ResolveAssetPath(c.name);
        ASSERT_TRUE(resolved.Ok()) << c.name << ": " << resolved.Error();
        EXPECT_EQ(resolved.Value(), std::filesystem::path(c.file)) << c.name;
    }
}

TEST_F(AssetPathTest, RefusesNamesThatCouldLeaveTheDataRoot) {
    // Each reason is a fragment of the error text, so a name has to be refused by its own rule and
    // not by some other one. "Res/.." is refused although it would only lead back to the root
    // itself.
    const struct {
        // A std::string keeps the embedded NUL of one row; a C string would end there and leave an
        // acceptable name.
        std::string name;
        std::string reason;
    } cases[] = {
        {"Res/Skin/1.png", "does not start with"},
        {"assets/gamemain/Res/1.png", "does not start with"},
        {"Assets/GameMain/", "nothing follows"},
        {"Assets/GameMain//etc/passwd", "absolute"},
        {"Assets/GameMain/../secret.txt", "'..'"},
        {"Assets/GameMain/Res/../../secret.txt", "'..'"},
        {"Assets/GameMain/Res/..", "'..'"},
        {"Assets/GameMain/Res\\..\\x", "backslash"},
        {std::string("Assets/GameMain/Res/a") + '\0' + "b", "NUL"},
        {"Assets/GameMain/.", "inside the data root"},
    };
    for (const auto& c : cases) {
        auto resolved = ResolveAssetPath(c.name);
        ASSERT_FALSE(resolved.Ok()) << c.name << " resolved to " << resolved.Value();
        EXPECT_NE(resolved.Error().find(c.reason), std::string::npos) << c.name << ": " << resolved.Error();
    }
}

TEST_F(AssetPathTest, RefusesEverythingWithoutADataRoot) {
    Application::SetDataPath("");
    // This name has the right prefix and no ".." in it, so the refusal has to come from the root.
    auto resolved = ResolveAssetPath("Assets/GameMain/Res/1.png");
    ASSERT_FALSE(resolved.Ok());
    EXPECT_NE(resolved.Error().find("no data root"), std::string::npos) << resolved.Error();
}

}  // namespace
}  // namespace eng

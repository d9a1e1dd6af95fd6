// Reading pictures and writing PNGs: a round trip keeps every pixel and the row order, and failures name the file.
#include "engine/render/image_file.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>

namespace eng {
namespace {

TEST(ImageFileTest, PngRoundTripKeepsPixelsAndRowOrder) {
    test_support::TempDir dir("parkour_image");
    // 3 x 2: the top row red, green, blue; the bottom row half-transparent white, black, clear.
    const std::vector<std::uint8_t> rgba = {255, 0,   0,   255, 0, 255, 0, 255, 0, 0, 255, 255,
                                            255, 255, 255, 128, 0, 0,   0, 255, 0, 0, 0,   0};
    std::string error;
    const auto file = dir.Path() / "sub/dir/picture.png";
    ASSERT_TRUE(ImageFile::SavePng(file, 3, 2, rgba, &error)) << error;
    auto loaded = ImageFile::Load(file);
    ASSERT_TRUE(loaded.Ok()) << loaded.Error();
    EXPECT_EQ(loaded->width, 3);
    EXPECT_EQ(loaded->height, 2);
    EXPECT_EQ(loaded->rgba, rgba);
}

TEST(ImageFileTest, FailuresNameTheFile) {
    test_support::TempDir dir("parkour_image");
    dir.Write("broken.png", "not a picture");
    for (const auto& file : {dir.Path() / "missing.png", dir.Path() / "broken.png"}) {
        auto loaded = ImageFile::Load(file);
        ASSERT_FALSE(loaded.Ok()) << file;
        EXPECT_NE(loaded.Error().find(file.string()), std::string::npos) << loaded.Error();
    }
    std::string error;
    const std::vector<std::uint8_t> tooShort(4 * 3, 0);
    EXPECT_FALSE(ImageFile::SavePng(dir.Path() / "short.png", 2, 2, tooShort, &error));
    EXPECT_NE(error.find("short.png"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "short.png"));
}

}  // namespace
}  // namespace eng

// Reading pictures and writing PNGs: a round trip keeps every pixel and the row order, and failures name the file.
// Decoding a PNG from memory takes PNG alone, within its size limits, whatever else the bytes hold.
#include "engine/render/image_file.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace eng {
namespace {

TEST(ImageFileTest, PngRoundTripKeepsPixelsAndRowOrder) {
    test_support::TempDir dir("parkour_image");
    // 3 x 2: the top row red, green, blue; the bottom row half-transparent white, black, clear.
    const std::vector<std::uint8_t> rgba = {255, 0,   0,   255, 0, 255, 0, 255, 0, 0, 255, 255,
                                            255, 255, 255, 128, 0, 0,   0, 255, 0, 0, 0,   0};
    std::string error;
    // Nothing in the test creates sub/dir, so a successful save also shows that SavePng makes the
    // missing parent folders.
    const auto file = dir.Path() / "sub/dir/picture.png";
    ASSERT_TRUE(ImageFile::SavePng(file, 3, 2, rgba, &error)) << error;
    auto loaded = ImageFile::Load(file);
    ASSERT_TRUE(loaded.Ok()) << loaded.Error();
    EXPECT_EQ(loaded->width, 3);
    EXPECT_EQ(loaded->height, 2);
    // Comparing all 24 bytes catches more than wrong sizes: flipped rows would put the white pixel
    // first, and colour multiplied by alpha would turn 255, 255, 255, 128 into 128, 128, 128, 128.
    EXPECT_EQ(loaded->rgba, rgba);
}

TEST(ImageFileTest, FailuresNameTheFile) {
    test_support::TempDir dir("parkour_image");
    dir.Write("broken.png", "not a picture");
    // The two files fail at different stages: one cannot be opened, the other opens but holds no
    // picture. Both errors must carry the full path.
    for (const auto& file : {dir.Path() / "missing.png", dir.Path() / "broken.png"}) {
        auto loaded = ImageFile::Load(file);
        ASSERT_FALSE(loaded.Ok()) << file;
        EXPECT_NE(loaded.Error().find(file.string()), std::string::npos) << loaded.Error();
    }
    std::string error;
    // 12 bytes, while a 2 x 2 picture needs 2 * 2 * 4 = 16. SavePng must notice the mismatch
    // itself, and the last check shows that it leaves no file behind.
    const std::vector<std::uint8_t> tooShort(4 * 3, 0);
    EXPECT_FALSE(ImageFile::SavePng(dir.Path() / "short.png", 2, 2, tooShort, &error));
    EXPECT_NE(error.find("short.png"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "short.png"));
}

// The bytes of a PNG file of width x height pixels with a gradient, written through SavePng.
std::vector<std::uint8_t> PngBytes(const test_support::TempDir& dir, int width, int height) {
    // The cast widens the first factor, so the whole product is computed as std::size_t and not as
    // int.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    // The values wrap at 256: byte 36 is 252 and byte 37 is 259 - 256 = 3. Neighbouring bytes
    // always differ, so shifted data would show.
    for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<std::uint8_t>(i * 7);
    // The size is the name, so a 5 x 3 picture lands in p5x3.png, which the decoding test opens by
    // that name. Asking for the same size again in one folder overwrites the file.
    const auto file = dir.Path() / ("p" + std::to_string(width) + "x" + std::to_string(height) + ".png");
    std::string error;
    // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and this
    // function has to return one.
    EXPECT_TRUE(ImageFile::SavePng(file, width, height, rgba, &error)) << error;
    std::ifstream in(file, std::ios::binary);
    // Binary mode and the stream buffer iterators copy the bytes untouched; text mode could change
    // line ends, and formatted reading would skip whitespace bytes.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ImageFileTest, DecodesAPngFromMemoryToTheSamePixelsAsTheFile) {
    test_support::TempDir dir("parkour_image");
    const std::vector<std::uint8_t> bytes = PngBytes(dir, 5, 3);
    auto decoded = ImageFile::DecodePng(bytes, "gradient");
    ASSERT_TRUE(decoded.Ok()) << decoded.Error();
    auto loaded = ImageFile::Load(dir.Path() / "p5x3.png");
    ASSERT_TRUE(loaded.Ok()) << loaded.Error();
    EXPECT_EQ(decoded->width, 5);
    EXPECT_EQ(decoded->height, 3);
    // Loading the same file is the reference here, so the two ways in must agree on every pixel,
    // not only on the size.
    EXPECT_EQ(decoded->rgba, loaded->rgba);
}

TEST(ImageFileTest, DecodingFromMemoryRefusesAllButPngWithinItsLimits) {
    test_support::TempDir dir("parkour_image");
    const std::vector<std::uint8_t> small = PngBytes(dir, 4, 2);
    // A PNG starts with an 8-byte signature and a 25-byte header chunk, so 40 bytes keep both and
    // cut into what follows. The data passes as PNG and fails only in decoding.
    std::vector<std::uint8_t> truncated(small.begin(), small.begin() + 40);
    // A 2 x 1 BMP that stb would read: the format is what is refused, not the decoding.
    const std::vector<std::uint8_t> bmp = {'B', 'M', 62, 0, 0, 0, 0, 0,  0, 0, 54, 0, 0,   0, 40, 0, 0,   0, 2, 0, 0,
                                           0,   1,   0,  0, 0, 1, 0, 24, 0, 0, 0,  0, 0,   8, 0,  0, 0,   0, 0, 0, 0,
                                           0,   0,   0,  0, 0, 0, 0, 0,  0, 0, 0,  0, 255, 0, 0,  0, 255, 0, 0, 0};
    dir.Write("two.bmp", std::string(bmp.begin(), bmp.end()));
    ASSERT_TRUE(ImageFile::Load(dir.Path() / "two.bmp").Ok()) << "the BMP itself is a readable picture";
    const std::vector<std::uint8_t> text = {'<', 'h', 't', 'm', 'l', '>'};
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
        // An empty initializer takes the default limits; the other rows give the largest width,
        // height and byte count, in that order.
        PngLimits limits;
        const char* reason;
    } cases[] = {
        {"text", text, {}, "not a PNG"},
        {"empty", {}, {}, "not a PNG"},
        {"bmp", bmp, {}, "not a PNG"},
        {"truncated", truncated, {}, "could not be decoded"},
        {"too wide", PngBytes(dir, 4097, 1), {}, "4097 x 1 pixels"},
        {"too tall", PngBytes(dir, 1, 4097), {}, "1 x 4097 pixels"},
        {"over a tighter limit", small, {3, 4096, 8u << 20}, "4 x 2 pixels"},
        {"more bytes than allowed", small, {4096, 4096, small.size() - 1}, "bytes, more than"},
    };
    // The name passed as the source must appear in the error beside the reason. The tight rows
    // miss by one: width 4 against a limit of 3, and a byte limit one below the file's size.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto decoded = ImageFile::DecodePng(c.bytes, c.name, c.limits);
        ASSERT_FALSE(decoded.Ok());
        EXPECT_NE(decoded.Error().find(c.name), std::string::npos) << decoded.Error();
        EXPECT_NE(decoded.Error().find(c.reason), std::string::npos) << decoded.Error();
    }
    // The counterpart of the 4097 rows: 4096 itself is accepted, so the default limit is
    // inclusive.
    EXPECT_TRUE(ImageFile::DecodePng(PngBytes(dir, 4096, 1), "at the limit").Ok());
}

}  // namespace
}  // namespace eng

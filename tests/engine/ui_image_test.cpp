/*
 * Checks Image's fill geometry, its choice between sprite and texture, aspect fitting, and the
 * Texture class. FillShape returns a triangle fan in the unit square, with (0, 0) at the bottom
 * left, and the tests measure the fan's area and centroid rather than compare vertices. FillShape
 * may therefore add or reorder points as long as the fan covers the same region. The images here
 * stand alone, without a scene object or canvas.
 */
#include "engine/ui/image.h"

#include "engine/core/log.h"
#include "engine/core/texture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace eng::test {
namespace {

// The area of a triangle fan (vertex 0 with each following pair).
float FanArea(const std::vector<Vector2>& fan) {
    float area = 0.0f;
    // With fewer than three points the loop does not run and the area is 0. Writing the bound as
    // size() - 1 would wrap round on an empty vector.
    for (std::size_t i = 1; i + 1 < fan.size(); ++i) {
        const Vector2 a = fan[i] - fan[0];
        const Vector2 b = fan[i + 1] - fan[0];
        // Half the cross product is the triangle's area. abs makes the winding irrelevant, but a
        // fan that folds over itself adds up rather than cancels.
        area += 0.5f * std::abs(a.x * b.y - a.y * b.x);
    }
    return area;
}

Vector2 FanCentroid(const std::vector<Vector2>& fan) {
    Vector2 sum(0.0f);
    float total = 0.0f;
    for (std::size_t i = 1; i + 1 < fan.size(); ++i) {
        const Vector2 a = fan[i] - fan[0];
        const Vector2 b = fan[i + 1] - fan[0];
        const float area = 0.5f * std::abs(a.x * b.y - a.y * b.x);
        sum += (fan[0] + fan[i] + fan[i + 1]) / 3.0f * area;
        total += area;
    }
    // An empty or flat fan has no centroid; returning (0, 0) avoids dividing by zero.
    return total > 0.0f ? sum / total : Vector2(0.0f);
}

TEST(ImageFillTest, TheFillShapeCoversTheFilledShareFromItsOrigin) {
    struct Case {
        const char* name;
        FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        float area;
        Vector2 centroid;  // where the filled part lies
    };
    // Area alone cannot tell a left third from a right one, hence the centroid. The radial eighth
    // is the triangle (0.5, 0.5), (1, 0.5), (1, 1), with centroid (2.5 / 3, 2 / 3). The radial
    // amounts are multiples of an eighth, where a swept angle and the area it cuts agree; a
    // sixteenth of a turn would cut about 0.052, not 0.0625.
    const Case cases[] = {
        {"left third", FillMethod::Horizontal, kFillOriginLeft, true, 0.3f, 0.3f, {0.15f, 0.5f}},
        {"right third", FillMethod::Horizontal, kFillOriginRight, true, 0.3f, 0.3f, {0.85f, 0.5f}},
        {"bottom quarter", FillMethod::Vertical, kFillOriginBottom, true, 0.25f, 0.25f, {0.5f, 0.125f}},
        {"top quarter", FillMethod::Vertical, kFillOriginTop, true, 0.25f, 0.25f, {0.5f, 0.875f}},
        // From six o'clock clockwise the first quarter is the lower-left quadrant; the other way the lower right.
        {"radial quarter clockwise", FillMethod::Radial360, kRadialOriginBottom, true, 0.25f, 0.25f, {0.25f, 0.25f}},
        {"radial quarter anticlockwise",
         FillMethod::Radial360,
         kRadialOriginBottom,
         false,
         0.25f,
         0.25f,
         {0.75f, 0.25f}},
        {"radial half from the top", FillMethod::Radial360, kRadialOriginTop, true, 0.5f, 0.5f, {0.75f, 0.5f}},
        {"radial eighth from the right",
         FillMethod::Radial360,
         kRadialOriginRight,
         false,
         0.125f,
         0.125f,
         {5.0f / 6.0f, 2.0f / 3.0f}},
        {"radial full", FillMethod::Radial360, kRadialOriginLeft, true, 1.0f, 1.0f, {0.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Image image;
        image.SetType(ImageType::Filled);
        image.SetFillMethod(c.method);
        image.SetFillOrigin(c.origin);
        image.SetFillClockwise(c.clockwise);
        image.SetFillAmount(c.amount);
        const std::vector<Vector2> fan = image.FillShape();
        EXPECT_NEAR(FanArea(fan), c.area, 1e-4f);
        const Vector2 centroid = FanCentroid(fan);
        EXPECT_NEAR(centroid.x, c.centroid.x, 1e-3f);
        EXPECT_NEAR(centroid.y, c.centroid.y, 1e-3f);
        // A radial fill ends at the square's border, not on a circle around it; the small margin
        // allows for rounding.
        for (const Vector2& p : fan) {
            EXPECT_GE(p.x, -1e-6f);
            EXPECT_LE(p.x, 1 + 1e-6f);
            EXPECT_GE(p.y, -1e-6f);
            EXPECT_LE(p.y, 1 + 1e-6f);
        }
    }
}

TEST(ImageFillTest, AmountsAreClampedAndNothingShowsAtZero) {
    Image image;
    image.SetType(ImageType::Filled);
    image.SetFillAmount(1.7f);
    EXPECT_FLOAT_EQ(image.FillAmount(), 1.0f);
    image.SetFillAmount(-0.2f);
    EXPECT_FLOAT_EQ(image.FillAmount(), 0.0f);
    EXPECT_TRUE(image.FillShape().empty());
    // The amount is still 0 here, yet the full square comes back.
    image.SetType(ImageType::Simple);
    EXPECT_NEAR(FanArea(image.FillShape()), 1.0f, 1e-6f) << "a simple image ignores the fill";
}

TEST(ImageTest, ASpriteAndATextureReplaceEachOther) {
    Image image;
    image.SetSprite("Assets/GameMain/Res/Icons/3.png");
    auto texture = Texture::Create(1, 1, {255, 0, 0, 255});
    image.SetTexture(texture);
    EXPECT_TRUE(image.Sprite().empty());
    EXPECT_EQ(image.GetTexture(), texture);
    image.SetSprite("Assets/GameMain/Res/Icons/4.png");
    EXPECT_EQ(image.GetTexture(), nullptr);
}

TEST(ImageTest, FitAspectKeepsThePicturesShapeInsideTheRectangleByThePivot) {
    // The smaller ratio sets the scale: min(200 / 50, 100 / 50) = 2 gives 100 x 100, and the pivot
    // shares out the spare width, 100 x 0.5 = 50.
    const Rect wide = Image::FitAspect({0, 0, 200, 100}, 50, 50, {0.5f, 0.5f});
    EXPECT_EQ(wide, (Rect{50, 0, 100, 100}));
    const Rect tall = Image::FitAspect({0, 0, 100, 300}, 200, 100, {0.5f, 0.0f});
    EXPECT_EQ(tall, (Rect{0, 0, 100, 50}));
    // The scale is 100 / 200 = 0.5, so 250 units of height are spare; pivot 1 puts them all below
    // the picture: 10 + 250 = 260.
    const Rect top = Image::FitAspect({10, 10, 100, 300}, 200, 100, {0.5f, 1.0f});
    EXPECT_EQ(top, (Rect{10, 260, 100, 50}));
    // A picture without width has no ratio to keep, so the rectangle comes back unchanged.
    EXPECT_EQ(Image::FitAspect({0, 0, 100, 100}, 0, 10, {0.5f, 0.5f}), (Rect{0, 0, 100, 100}));
}

TEST(TextureTest, PixelsMustFitTheSizeAndChangesBumpTheVersion) {
    LogCapture log;
    auto texture = Texture::Create(2, 1, std::vector<std::uint8_t>(8, 9));
    EXPECT_EQ(texture->Width(), 2);
    EXPECT_EQ(texture->Version(), 1u);
    EXPECT_EQ(Texture::FindLive(texture->Id()), texture);
    // Four bytes a pixel: 3 x 3 x 4 = 36, but 4 are given. The refusal leaves the version alone.
    EXPECT_FALSE(texture->SetPixels(3, 3, std::vector<std::uint8_t>(4)));
    EXPECT_EQ(texture->Version(), 1u);
    EXPECT_TRUE(log.Contains("3 x 3 pixels need 36 bytes", LogLevel::Error));
    EXPECT_TRUE(texture->SetPixels(1, 1, {1, 2, 3, 4}));
    EXPECT_EQ(texture->Version(), 2u);
    EXPECT_EQ(texture->Pixels().size(), 4u);
    // 64 bytes are needed and 3 given; Create still returns an object, with width 0, rather than
    // null.
    auto broken = Texture::Create(4, 4, {1, 2, 3});
    EXPECT_EQ(broken->Width(), 0);
    // Read before the reset, which ends the texture: FindLive does not keep it alive.
    const std::uint64_t id = texture->Id();
    texture.reset();
    EXPECT_EQ(Texture::FindLive(id), nullptr);
}

}  // namespace
}  // namespace eng::test

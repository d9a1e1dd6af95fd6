// The GL device on SDL's offscreen driver (no X server): render targets with depth made, drawn into, blitted and
// read back, and the count of live GL objects going up and down with the objects that hold them.
#include "engine/render/gl_device.h"
#include "tests/engine/engine_test.h"
#include "tests/engine/gl_fixture.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

namespace eng::test {
namespace {

// Flat-coloured triangles in clip space, with their depth.
constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 a_position;
void main() { gl_Position = vec4(a_position, 1.0); }
)";
constexpr const char* kFragmentShader = R"(#version 330 core
uniform vec4 u_color;
out vec4 o_color;
void main() { o_color = u_color; }
)";
// One attribute of three floats, matching `a_position` at location 0; the 18 floats of a band
// therefore make six vertices.
constexpr std::array<int, 1> kPositionOnly{3};

// Shares one offscreen context, device, program and vertex stream among the tests of the suite.
// Whatever fails during setup leaves `s_device` null and its reason in `s_error`, so SetUp has one
// thing to check. Device state such as depth mode carries over from test to test, and tests that
// switch depth on switch it off again.
class GlDeviceTest : public EngineTest {
protected:
    static void SetUpTestSuite() {
        s_platform = OpenOffscreenContext(&s_error);
        if (!s_platform) return;
        auto device = GlDevice::Create();
        if (!device) {
            s_error = device.Error();
            return;
        }
        s_device = std::move(device.Value());
        auto program = s_device->CreateProgram(kVertexShader, kFragmentShader);
        if (!program) {
            s_error = program.Error();
            // Without a program the tests cannot draw, so the device is dropped as well and SetUp
            // reports the program's error.
            s_device.reset();
            return;
        }
        s_program = std::make_unique<GlProgram>(std::move(program.Value()));
        s_stream = std::make_unique<GlVertexStream>(s_device->CreateVertexStream(kPositionOnly));
    }
    static void TearDownTestSuite() {
        // The reverse of the order of creation: the GL objects have to go while the device and its
        // context still exist.
        s_stream.reset();
        s_program.reset();
        s_device.reset();
        s_platform.reset();
    }
    // A fatal failure in SetUp keeps the test body from running, so Device() is not reached with a
    // null pointer.
    void SetUp() override { ASSERT_TRUE(s_device) << "no offscreen GL: " << s_error; }

    static GlDevice& Device() { return *s_device; }

    static GlRenderTarget MakeTarget(int width, int height, bool depth) {
        auto target = Device().CreateRenderTarget({.width = width, .height = height, .depth = depth});
        EXPECT_TRUE(target.Ok()) << target.Error();
        // On failure the caller gets an empty target, and the expectation above has already
        // recorded the error.
        return target ? std::move(target.Value()) : GlRenderTarget{};
    }

    // A rectangle over clip-space x from `left` to `right`, the full height, at depth `z` (-1 near .. 1 far).
    static void DrawBand(float left, float right, float z, Color color) {
        // Two triangles that share the diagonal from bottom left to top right. Both wind
        // clockwise, which matters as soon as culling is on.
        const std::array<float, 18> vertices{left, -1, z, left,  1, z, right, 1,  z,
                                             left, -1, z, right, 1, z, right, -1, z};
        // The program is made current first, because a GL uniform is set on the program in use.
        Device().Use(*s_program);
        Device().SetUniform(s_program->Location("u_color"), color);
        s_stream->Upload(vertices);
        Device().DrawTriangles(*s_stream);
    }

    static inline std::unique_ptr<SdlPlatform> s_platform;
    static inline std::unique_ptr<GlDevice> s_device;
    static inline std::unique_ptr<GlProgram> s_program;
    static inline std::unique_ptr<GlVertexStream> s_stream;
    static inline std::string s_error;
};

TEST_F(GlDeviceTest, ARenderTargetKeepsWhatIsDrawnAndReadsBackTopRowFirst) {
    // A baseline and not zero, since the suite's own program and vertex stream are alive as well.
    const GlObjectCounts before = Device().LiveObjects();
    {
        GlRenderTarget target = MakeTarget(64, 32, true);
        EXPECT_TRUE(target.HasDepth());
        EXPECT_FALSE(target.IsWindow());
        Device().Bind(target);
        Device().SetScissor(std::nullopt);
        Device().Clear(kRed, true);
        // The scissor counts rows from the bottom, so y 16 with height 16 is the upper half. Red
        // stays in rows 0 to 15 and green fills 16 to 31.
        Device().SetScissor(PixelRect{0, 16, 64, 16});
        Device().Clear(kGreen, false);
        Device().SetScissor(std::nullopt);

        const ImageData image = Device().ReadPixels(target);
        ASSERT_EQ(image.width, 64);
        ASSERT_EQ(image.height, 32);
        // Alpha is set to 255 on the read side so that the comparison is about the colour alone.
        EXPECT_TRUE(Near(Color32{image.rgba[0], image.rgba[1], image.rgba[2], 255}, ToColor32(kGreen)))
            << "the first row of the picture is the top one";
        // ReadBack counts rows from the bottom, the opposite of the image: At(0, 0) is red
        // although the image's first pixel is green.
        const ReadBack pixels(image);
        EXPECT_TRUE(Near(pixels.At(0, 0), ToColor32(kRed))) << Describe(pixels.At(0, 0));
        EXPECT_TRUE(Near(pixels.At(63, 15), ToColor32(kRed)));
        EXPECT_TRUE(Near(pixels.At(0, 16), ToColor32(kGreen))) << Describe(pixels.At(0, 16));
        EXPECT_TRUE(Near(pixels.At(63, 31), ToColor32(kGreen)));

        GlObjectCounts expected = before;
        ++expected.framebuffers;
        ++expected.textures;
        ++expected.renderbuffers;
        EXPECT_EQ(Device().LiveObjects(), expected) << "a framebuffer, its colour texture and its depth buffer";
        GlRenderTarget flat = MakeTarget(8, 8, false);
        EXPECT_FALSE(flat.HasDepth());
        EXPECT_EQ(Device().LiveObjects().renderbuffers, expected.renderbuffers) << "no depth, no depth buffer";
        // Assigning over a live target must free what it held. Two framebuffers were made here and
        // one is left, hence the baseline plus one.
        target = std::move(flat);
        EXPECT_EQ(Device().LiveObjects().framebuffers, before.framebuffers + 1) << "the one replaced is gone";
    }
    EXPECT_EQ(Device().LiveObjects(), before) << "every object went with its holder";
}

TEST_F(GlDeviceTest, TheDepthBufferKeepsTheNearestSurface) {
    const struct {
        bool depth;
        // With depth, blue at 0.5 loses to red at 0; without it, the later draw wins. The left
        // half cannot tell the cases apart, because green is both nearest and last.
        Color right;  // the right half after red at depth 0 and then blue farther back
    } cases[] = {{true, kRed}, {false, kBlue}};
    for (const auto& c : cases) {
        GlRenderTarget target = MakeTarget(64, 32, c.depth);
        Device().Bind(target);
        Device().SetScissor(std::nullopt);
        Device().SetBlend(BlendMode::Opaque);
        Device().SetCulling(CullMode::Off);
        Device().SetDepth(DepthMode::TestWrite);
        Device().Clear(Color{0.0f, 0.0f, 0.0f, 1.0f}, true);
        DrawBand(-1.0f, 1.0f, 0.0f, kRed);
        DrawBand(-1.0f, 1.0f, 0.5f, kBlue);
        DrawBand(-1.0f, 0.0f, -0.5f, kGreen);
        const ReadBack pixels(Device().ReadPixels(target));
        const std::string label = c.depth ? "with depth" : "without depth";
        // Of the 64 columns, 10 lies in the left half, which green covers, and 50 in the right
        // half, which it leaves alone.
        EXPECT_TRUE(Near(pixels.At(10, 16), ToColor32(kGreen))) << label << ": " << Describe(pixels.At(10, 16));
        EXPECT_TRUE(Near(pixels.At(50, 16), ToColor32(c.right))) << label << ": " << Describe(pixels.At(50, 16));
        if (!c.depth) continue;

        // Clearing only the depth lets the far surface through everywhere, over the colours that stay.
        Device().Clear(std::nullopt, true);
        // The same depth of 0.5 that lost to red before now passes. The band covers the right half
        // alone, so the green on the left shows that the colours survived the clear.
        DrawBand(0.0f, 1.0f, 0.5f, kBlue);
        const ReadBack cleared(Device().ReadPixels(target));
        EXPECT_TRUE(Near(cleared.At(10, 16), ToColor32(kGreen))) << Describe(cleared.At(10, 16));
        EXPECT_TRUE(Near(cleared.At(50, 16), ToColor32(kBlue))) << Describe(cleared.At(50, 16));
    }
    // The device is shared by the suite, so the depth mode is put back for the tests that follow.
    Device().SetDepth(DepthMode::Off);
}

TEST_F(GlDeviceTest, ABlitCopiesColourScaledAndDepthAtTheSameSize) {
    GlRenderTarget source = MakeTarget(32, 16, true);
    Device().Bind(source);
    Device().SetScissor(std::nullopt);
    Device().SetBlend(BlendMode::Opaque);
    Device().SetDepth(DepthMode::TestWrite);
    Device().Clear(kRed, true);
    DrawBand(-1.0f, 0.0f, -0.5f, kGreen);  // the left half, near

    // Twice the size of the source in both directions, so the seam between green and red moves
    // from column 16 to column 32.
    GlRenderTarget large = MakeTarget(64, 32, false);
    Device().Blit(source, large);
    const ReadBack scaled(Device().ReadPixels(large));
    EXPECT_TRUE(Near(scaled.At(5, 5), ToColor32(kGreen))) << Describe(scaled.At(5, 5));
    // Columns 28 and 36 lie four pixels to either side of the seam, which leaves room for blending
    // between neighbours when the picture is scaled.
    EXPECT_TRUE(Near(scaled.At(28, 30), ToColor32(kGreen)));
    EXPECT_TRUE(Near(scaled.At(36, 1), ToColor32(kRed))) << Describe(scaled.At(36, 1));
    EXPECT_TRUE(Near(scaled.At(63, 31), ToColor32(kRed)));

    GlRenderTarget copy = MakeTarget(32, 16, true);
    Device().Bind(copy);
    // Black and cleared to the far depth, so green pixels and a near surface found later can only
    // have come from the blit.
    Device().Clear(Color{0.0f, 0.0f, 0.0f, 1.0f}, true);
    Device().Blit(source, copy, true);
    // A surface between the two: behind the copied near half, in front of the cleared far one.
    DrawBand(-1.0f, 1.0f, 0.0f, kBlue);
    const ReadBack pixels(Device().ReadPixels(copy));
    EXPECT_TRUE(Near(pixels.At(4, 8), ToColor32(kGreen))) << "the depth came along: " << Describe(pixels.At(4, 8));
    // On this side the source held the cleared depth, farther than 0, so blue replaces the copied
    // red.
    EXPECT_TRUE(Near(pixels.At(28, 8), ToColor32(kBlue))) << Describe(pixels.At(28, 8));
    Device().SetDepth(DepthMode::Off);
}

TEST_F(GlDeviceTest, ProgramsThatDoNotBuildSayWhichStageFailed) {
    const GlObjectCounts before = Device().LiveObjects();
    // Each case pairs a stage that uses an undeclared name with a working one, so the stage named
    // in the message has to be the broken one.
    const struct {
        const char* vertex;
        const char* fragment;
        const char* reason;
    } cases[] = {
        {"#version 330 core\nvoid main() { gl_Position = nope; }\n", kFragmentShader, "the vertex shader did not compile"},
        {kVertexShader, "#version 330 core\nout vec4 o; void main() { o = nope; }\n",
         "the fragment shader did not compile"},
    };
    for (const auto& c : cases) {
        auto program = Device().CreateProgram(c.vertex, c.fragment);
        ASSERT_FALSE(program.Ok());
        EXPECT_NE(program.Error().find(c.reason), std::string::npos) << program.Error();
    }
    // A failed build must free what it had made by then, including the stage that did compile, as
    // far as the counts cover it.
    EXPECT_EQ(Device().LiveObjects(), before);
}

}  // namespace
}  // namespace eng::test

// The 3D half of the OpenGL back-end on SDL's offscreen driver: a camera's view of lit and unlit primitives over
// its sky colour, read back pixel by pixel: the sky, light and shade, depth, alpha blending, extra material
// slots and outlines, textures and their offsets, particles, cameras in order and the canvas above them.
#include "engine/core/application.h"
#include "engine/render/camera.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_frame.h"
#include "engine/render/scene_pass.h"
#include "engine/render/shader.h"
#include "engine/scene/transform.h"
#include "tests/engine/gl_fixture.h"
#include "tests/engine/ui_fixture.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace eng::test {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;
constexpr Color kSky{0.25f, 0.5f, 0.75f, 1.0f};

class GlSceneTest : public UITest {
protected:
    static void SetUpTestSuite() {
        s_renderer = OpenOffscreenRenderer(s_platform, &s_error);
        if (s_renderer) EnsureScenePass(*s_renderer);
    }
    static void TearDownTestSuite() {
        s_renderer.reset();
        s_platform.reset();
    }

    void SetUp() override {
        if (!s_renderer) GTEST_SKIP() << "no offscreen GL: " << s_error;
        Application::SetDataPath(std::filesystem::path(PARKOUR_SOURCE_DIR) / "GameMain");
        Application::SetScreenSize(kWidth, kHeight);
    }

    // A camera 5 units in front of the origin, looking at it.
    Camera* MakeCamera(Color sky = kSky, float depth = 0.0f, std::string name = "Camera") {
        SceneObject* object = Make(std::move(name));
        object->GetTransform()->SetPosition({0.0f, 0.0f, -5.0f});
        Camera* camera = object->AddComponent<Camera>();
        camera->SetBackgroundColor(sky);
        camera->SetDepth(depth);
        return camera;
    }

    MeshRenderer* MakeMesh(std::string name, PrimitiveMesh mesh, Vector3 position, Vector3 scale,
                           std::vector<std::shared_ptr<Material>> materials) {
        SceneObject* object = Make(std::move(name));
        object->GetTransform()->SetPosition(position);
        object->GetTransform()->SetLocalScale(scale);
        MeshRenderer* renderer = object->AddComponent<MeshRenderer>();
        renderer->SetMesh(mesh);
        renderer->SetMaterials(std::move(materials));
        return renderer;
    }

    static std::shared_ptr<Material> MakeMaterial(std::string shader, Color color) {
        auto material = std::make_shared<Material>(std::move(shader));
        material->SetColor("_Color", color);
        return material;
    }

    // A quad facing the camera, drawn unlit in `color`.
    MeshRenderer* MakeQuad(std::string name, Vector3 position, float size, Color color) {
        return MakeMesh(std::move(name), PrimitiveMesh::Quad, position, {size, size, size},
                        {MakeMaterial("Unlit", color)});
    }

    ReadBack Render() {
        Tick();
        RenderFrame(*s_renderer, kWidth, kHeight);
        return ReadBack(s_renderer->ReadPixels());
    }

    static int Brightness(Color32 c) { return c.r + c.g + c.b; }
    // The screen's centre pixel, and one `dx` pixels right of it.
    static Color32 Centre(const ReadBack& frame, int dx = 0) { return frame.At(kWidth / 2 + dx, kHeight / 2); }

    static inline std::unique_ptr<SdlPlatform> s_platform;
    static inline std::unique_ptr<GlRenderer> s_renderer;
    static inline std::string s_error;
};

TEST_F(GlSceneTest, ALitBoxOverTheSkyShowsALitAndAShadedFace) {
    MakeCamera();
    // Turned 45 degrees, the box shows two faces: the one on the left faces -x, the one on the right +x.
    MeshRenderer* box = MakeMesh("Box", PrimitiveMesh::Box, {}, {1.5f, 1.5f, 1.5f},
                                 {MakeMaterial("Standard", Color::kWhite)});
    box->GetTransform()->SetEulerAngles({0.0f, 45.0f, 0.0f});
    SceneObject* sun = Make("Sun");
    sun->GetTransform()->SetRotation(LookRotation(Vector3{1.0f, -0.2f, 0.3f}));
    sun->AddComponent<Light>()->SetColor(Color::kWhite);

    const ReadBack frame = Render();
    EXPECT_TRUE(Near(frame.At(5, 5), ToColor32(kSky))) << Describe(frame.At(5, 5));
    EXPECT_TRUE(Near(frame.At(kWidth - 5, kHeight - 5), ToColor32(kSky)));
    const Color32 lit = frame.At(kWidth / 2 - 20, kHeight / 2);
    const Color32 shaded = frame.At(kWidth / 2 + 20, kHeight / 2);
    EXPECT_FALSE(Near(lit, ToColor32(kSky), 10)) << "the box covers the centre: " << Describe(lit);
    EXPECT_GT(Brightness(lit), Brightness(shaded) + 150) << Describe(lit) << " against " << Describe(shaded);
    // The shaded face still shows the ambient light: it is not black.
    EXPECT_GT(Brightness(shaded), 150) << Describe(shaded);
    EXPECT_EQ(s_renderer->FrameStats().meshes, 1);
    EXPECT_EQ(s_renderer->FrameStats().views, 1);
}

TEST_F(GlSceneTest, NearerSurfacesHideFartherOnesWhateverTheOrderTheyAreDrawnIn) {
    MakeCamera();
    for (const bool nearFirst : {true, false}) {
        SCOPED_TRACE(nearFirst ? "near one first" : "far one first");
        std::vector<SceneObject*> made;
        auto near = [&] { made.push_back(MakeQuad("Near", {}, 1.0f, kRed)->GetSceneObject()); };
        auto far = [&] { made.push_back(MakeQuad("Far", {0.0f, 0.0f, 3.0f}, 6.0f, kGreen)->GetSceneObject()); };
        if (nearFirst) {
            near();
            far();
        } else {
            far();
            near();
        }
        const ReadBack frame = Render();
        EXPECT_TRUE(Near(Centre(frame), ToColor32(kRed))) << Describe(Centre(frame));
        EXPECT_TRUE(Near(Centre(frame, 60), ToColor32(kGreen))) << Describe(Centre(frame, 60));
        for (SceneObject* object : made) object->SetActive(false);
    }
}

TEST_F(GlSceneTest, TransparentSurfacesBlendFarthestFirstAndStayBehindNearerOpaqueOnes) {
    MakeCamera();
    // Made nearest first, so drawing them in the order they were made would put the blue one on top.
    MeshRenderer* red = MakeQuad("Red", {-0.5f, 0.0f, 0.0f}, 1.0f, kRed);
    red->GetMaterial()->SetFloat("_Alpha", 0.5f);
    MakeQuad("Blue", {-0.5f, 0.0f, 1.0f}, 1.0f, Color{0.0f, 0.0f, 1.0f, 0.5f});
    // A faded surface behind an opaque one does not show through it.
    MakeQuad("Wall", {1.0f, 0.0f, 0.0f}, 1.0f, Color::kWhite);
    MakeQuad("Hidden", {1.0f, 0.0f, 2.0f}, 2.0f, Color{1.0f, 0.0f, 0.0f, 0.5f});

    const ReadBack frame = Render();
    // Blue over the sky, then red over that: (0.5625, 0.125, 0.4375).
    const Color32 stacked = Centre(frame, -21);
    EXPECT_TRUE(Near(stacked, Color32{143, 32, 112, 255}, 4)) << Describe(stacked);
    EXPECT_TRUE(Near(Centre(frame, 42), ToColor32(Color::kWhite))) << Describe(Centre(frame, 42));
    EXPECT_EQ(s_renderer->FrameStats().meshes, 4);
}

TEST_F(GlSceneTest, EveryMaterialSlotDrawsTheMeshAgainAndAnOutlineRingsItsSurface) {
    MakeCamera();
    auto glaze = MakeMaterial("Unlit", kBlue);
    glaze->SetFloat("_Alpha", 0.5f);
    MakeMesh("Glazed", PrimitiveMesh::Box, {-1.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f},
             {MakeMaterial("Unlit", kRed), nullptr, glaze});
    auto outlined = MakeMaterial("Outline", Color::kWhite);
    outlined->SetColor("_OutlineColor", kGreen);
    outlined->SetFloat("_OutlineWidth", 0.2f);
    MakeMesh("Outlined", PrimitiveMesh::Sphere, {1.5f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, {outlined});

    const ReadBack frame = Render();
    // The second slot is blended over the first: half red, half blue.
    EXPECT_TRUE(Near(Centre(frame, -42), Color32{128, 0, 128, 255}, 4)) << Describe(Centre(frame, -42));
    // The sphere (radius 0.5, 21 pixels) in its lit colour (ambient only, no light), its hull 0.2 further out.
    const int sphere = 62;  // 1.5 units right of the centre
    EXPECT_FALSE(Near(Centre(frame, sphere), ToColor32(kGreen), 60)) << Describe(Centre(frame, sphere));
    EXPECT_TRUE(Near(Centre(frame, sphere + 25), ToColor32(kGreen))) << Describe(Centre(frame, sphere + 25));
    EXPECT_TRUE(Near(Centre(frame, sphere + 34), ToColor32(kSky))) << Describe(Centre(frame, sphere + 34));
    EXPECT_EQ(s_renderer->FrameStats().meshes, 3) << "one per filled slot";
}

TEST_F(GlSceneTest, ATexturesOffsetMovesItOverTheSurfaceAndWrapsAround) {
    // A picture of two pixels, red on the left and green on the right, as an asset.
    test_support::TempDir data("parkour_gl_scene");
    const std::vector<std::uint8_t> pixels{255, 0, 0, 255, 0, 255, 0, 255};
    std::string error;
    std::filesystem::create_directories(data.Path() / "Textures");
    ASSERT_TRUE(ImageFile::SavePng(data.Path() / "Textures/split.png", 2, 1, pixels, &error)) << error;
    Application::SetDataPath(data.Path());

    MakeCamera();
    MeshRenderer* quad =
        MakeMesh("Quad", PrimitiveMesh::Quad, {}, {2.0f, 2.0f, 2.0f}, {MakeMaterial("Unlit", Color::kWhite)});
    quad->GetMaterial()->SetTexture("_MainTex", std::string("Assets/GameMain/Textures/split.png"));
    for (const auto& [offset, left, right] : {std::tuple{0.0f, kRed, kGreen}, std::tuple{0.5f, kGreen, kRed},
                                              std::tuple{-1.5f, kGreen, kRed}}) {
        SCOPED_TRACE(offset);
        quad->GetMaterial()->SetTextureOffset("_MainTex", {offset, 0.0f});
        const ReadBack frame = Render();
        EXPECT_TRUE(Near(Centre(frame, -21), ToColor32(left), 10)) << Describe(Centre(frame, -21));
        EXPECT_TRUE(Near(Centre(frame, 21), ToColor32(right), 10)) << Describe(Centre(frame, 21));
    }
}

TEST_F(GlSceneTest, ParticlesAreRoundSpotsFacingTheCameraFromAnySide) {
    Camera* camera = MakeCamera();
    SceneObject* effect = Make("Effect");
    ParticleSystem* particles = effect->AddComponent<ParticleSystem>();
    particles->SetStartSpeed(0.0f);
    particles->SetStartSize(1.0f);
    particles->SetStartColor(kRed);
    Tick(30);
    const Quaternion sideways = LookRotation(Vector3{-1.0f, 0.0f, 0.0f});
    for (const auto& [position, rotation] : {std::pair{Vector3{0.0f, 0.0f, -5.0f}, Quaternion{1.0f, 0.0f, 0.0f, 0.0f}},
                                            std::pair{Vector3{5.0f, 0.0f, 0.0f}, sideways}}) {
        camera->GetTransform()->SetPosition(position);
        camera->GetTransform()->SetRotation(rotation);
        const ReadBack frame = Render();
        const Color32 spot = Centre(frame);
        EXPECT_GT(spot.r, 220) << Describe(spot);
        EXPECT_LT(spot.b, 40) << Describe(spot);
        // A square would reach its corner 0.5 units across and up; the round spot leaves the sky there.
        const Color32 corner = frame.At(kWidth / 2 + 19, kHeight / 2 + 19);
        EXPECT_TRUE(Near(corner, ToColor32(kSky), 12)) << Describe(corner);
        EXPECT_GE(s_renderer->FrameStats().particles, 5);
    }
}

TEST_F(GlSceneTest, TheLastCameraCoversTheEarlierOnesAndTheCanvasIsDrawnOverThem) {
    Camera* first = MakeCamera(kRed, 0.0f, "First");
    MakeCamera(kBlue, 1.0f, "Second");
    SceneObject* canvas = MakeCanvas("Canvas");
    MakeImage("Panel", canvas, {0.0f, 0.0f}, {40.0f, 40.0f})->SetColor(kGreen);

    ReadBack frame = Render();
    EXPECT_TRUE(Near(frame.At(5, 5), ToColor32(kBlue))) << Describe(frame.At(5, 5));
    EXPECT_TRUE(Near(Centre(frame), ToColor32(kGreen))) << Describe(Centre(frame));
    EXPECT_EQ(s_renderer->FrameStats().views, 2);

    first->SetDepth(2.0f);
    frame = Render();
    EXPECT_TRUE(Near(frame.At(5, 5), ToColor32(kRed))) << Describe(frame.At(5, 5));
    EXPECT_TRUE(Near(Centre(frame), ToColor32(kGreen))) << Describe(Centre(frame));
}

}  // namespace
}  // namespace eng::test

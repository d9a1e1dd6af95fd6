// The 3D half of the OpenGL back-end on SDL's offscreen driver: a camera's view of lit and unlit primitives over
// its sky colour, read back pixel by pixel: the sky, light and shade, alpha blending, extra material slots,
// textures and their offsets, particles, and cameras in order.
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
#include "tests/engine/scene_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace eng::test {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;
constexpr Color kSky{0.25f, 0.5f, 0.75f, 1.0f};

class GlSceneTest : public SceneTest {
protected:
    static void SetUpTestSuite() {
        s_platform = OpenOffscreenContext(&s_error);
        if (!s_platform) return;
        auto created = GlRenderer::Create({.offscreen = true});
        if (!created) {
            s_error = created.Error();
            return;
        }
        s_renderer = std::move(created.Value());
        EnsureScenePass(*s_renderer);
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

    ReadBack Render() {
        Tick();
        RenderFrame(*s_renderer, kWidth, kHeight);
        return ReadBack(s_renderer->ReadPixels());
    }

    static int Brightness(Color32 c) { return c.r + c.g + c.b; }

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

}  // namespace
}  // namespace eng::test

// The scene pass on the null renderer: what it asks each camera's view to draw, as the record keeps it - views in
// camera order with their sky, matrices and lights; every filled material slot with its values as they were at
// the draw; opaque slots before transparent ones, farthest first; particles of playing systems as billboards -
// and the shader registry behind the materials.
#include "engine/core/application.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/null_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_frame.h"
#include "engine/render/scene_pass.h"
#include "engine/render/shader.h"
#include "engine/scene/transform.h"
#include "tests/engine/scene_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace eng::test {
namespace {

// Builds small scenes of cameras, lights, meshes and particle systems, renders them on the null
// renderer and compares its record of the frame with what the scene should have drawn. The fixture
// registers the scene pass on its renderer once, and its Render moves the scene on by one tick
// before drawing, so each call replaces the record with that of a new frame. Cameras stand at z =
// -10 and objects at z = 0 or beyond, so a larger z means farther away, which the sorting tests
// rely on. The last two tests look up shaders directly, without a scene.
constexpr Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Color kBlue{0.0f, 0.0f, 1.0f, 1.0f};

class ScenePassTest : public SceneTest {
protected:
    ScenePassTest() {
        Application::SetScreenSize(1280, 720);
        // Has to come before the first RenderFrame, since it is the scene pass that draws the
        // cameras' views.
        EnsureScenePass(m_renderer);
    }

    Camera* MakeCamera(std::string name, Color sky, float depth = 0.0f) {
        SceneObject* object = Make(std::move(name));
        object->GetTransform()->SetPosition({0.0f, 0.0f, -10.0f});
        Camera* camera = object->AddComponent<Camera>();
        camera->SetBackgroundColor(sky);
        camera->SetDepth(depth);
        return camera;
    }

    // Each entry of materials fills the slot of its index; a null entry leaves that slot empty,
    // and nothing is drawn for it.
    MeshRenderer* MakeMesh(std::string name, Vector3 position, std::vector<std::shared_ptr<Material>> materials) {
        SceneObject* object = Make(std::move(name));
        object->GetTransform()->SetPosition(position);
        MeshRenderer* renderer = object->AddComponent<MeshRenderer>();
        renderer->SetMesh(PrimitiveMesh::Sphere);
        renderer->SetSharedMaterials(std::move(materials));
        return renderer;
    }

    static std::shared_ptr<Material> MakeMaterial(std::string shader, Color color = Color::kWhite) {
        auto material = std::make_shared<Material>(std::move(shader));
        material->SetColor("_Color", color);
        return material;
    }

    void Render() {
        Tick();
        RenderFrame(m_renderer, 1280, 720);
    }

    std::vector<std::string> DrawnObjects() const {
        std::vector<std::string> names;
        // The list covers the whole frame, so with two cameras each visible object would appear
        // once per view.
        for (const NullRenderer::MeshItem& item : m_renderer.FrameMeshes()) names.push_back(item.object);
        return names;
    }

    NullRenderer m_renderer;
};

TEST_F(ScenePassTest, EachCameraDrawsAViewInDepthOrderWithItsSkyMatricesAndTheLights) {
    MakeMesh("Ball", {}, {MakeMaterial("Standard")});
    Render();
    EXPECT_TRUE(m_renderer.FrameViews().empty()) << "no camera, no view";
    EXPECT_TRUE(m_renderer.FrameMeshes().empty());

    // Made before Early but given the higher depth, so the expected order can only come from
    // sorting by depth.
    Camera* late = MakeCamera("Late", kBlue, 1.0f);
    Camera* early = MakeCamera("Early", kRed, -1.0f);
    MakeCamera("Off", kRed)->GetSceneObject()->SetActive(false);
    Make("Sun")->AddComponent<Light>();
    // Disabled, so the views below count one light and not two.
    Make("Dark")->AddComponent<Light>()->SetEnabled(false);
    Render();

    const auto& views = m_renderer.FrameViews();
    ASSERT_EQ(views.size(), 2u);
    EXPECT_EQ(views[0].camera, "Early");
    EXPECT_EQ(views[0].background, kRed);
    EXPECT_EQ(views[1].camera, "Late");
    EXPECT_EQ(views[1].background, kBlue);
    EXPECT_EQ(views[1].view, late->ViewMatrix());
    // The projection uses the aspect of the rendered frame, 1280 / 720, or about 1.78.
    EXPECT_EQ(views[0].projection, early->ProjectionMatrix(1280.0f / 720.0f));
    EXPECT_EQ(views[0].lights, 1);
    EXPECT_EQ(views[0].target.id, 0u) << "drawn into the frame";
    // Every view draws the whole scene.
    EXPECT_EQ(views[0].meshCount, 1u);
    // firstMesh is an index into the list shared by all views: the first view holds item 0, so the
    // second starts at 1.
    EXPECT_EQ(views[1].firstMesh, 1u);
    EXPECT_EQ(m_renderer.FrameStats().views, 2);
    EXPECT_EQ(m_renderer.FramePasses().front().name, ScenePass::kName) << "before the canvas pass";
}

TEST_F(ScenePassTest, EveryFilledSlotIsRecordedWithItsMaterialAsItWasAtTheDraw) {
    MakeCamera("Camera", kBlue);
    auto shared = MakeMaterial("Standard", kRed);
    auto lava = MakeMaterial("Unlit");
    lava->SetTexture("_MainTex", std::string("Assets/GameMain/Textures/lava.png"));
    // The empty slot in the middle shows that the record keeps slot numbers and does not renumber:
    // the draws are slots 0 and 2.
    MeshRenderer* lit = MakeMesh("Lava", {}, {shared, nullptr, lava});
    MakeMesh("Neighbour", {}, {shared});
    MakeMesh("Hidden", {}, {shared})->SetEnabled(false);
    MakeMesh("Away", {}, {shared})->GetSceneObject()->SetActive(false);

    // The renderer's own copies take the writes; the shared material keeps its colour.
    lit->Materials()[2]->SetTextureOffset("_MainTex", {0.25f, 0.0f});
    lit->GetMaterial()->SetFloat("_Alpha", 1.0f);
    lit->GetMaterial()->SetColor("_Color", kBlue);
    Render();

    ASSERT_EQ(DrawnObjects(), (std::vector<std::string>{"Lava", "Lava", "Neighbour"}));
    const std::vector<const NullRenderer::MeshItem*> lavaDraws = m_renderer.MeshesOf("Lava");
    EXPECT_EQ(lavaDraws[0]->slot, 0);
    EXPECT_EQ(lavaDraws[1]->slot, 2);
    EXPECT_EQ(lavaDraws[0]->mesh, PrimitiveMesh::Sphere);
    EXPECT_EQ(lavaDraws[0]->material.ColorOf("_Color"), kBlue);
    // The fallback of -1 could not pass for the written 1, so this proves the value is in the
    // record.
    EXPECT_EQ(lavaDraws[0]->material.Float("_Alpha", -1.0f), 1.0f);
    // Writing through GetMaterial gave this renderer a copy with an id of its own, which is why
    // Neighbour below still shows the shared material in red.
    EXPECT_NE(lavaDraws[0]->material.id, shared->Id());
    EXPECT_EQ(lavaDraws[1]->material.shader, "Unlit");
    EXPECT_EQ(lavaDraws[1]->material.textures.at("_MainTex"), "Assets/GameMain/Textures/lava.png");
    EXPECT_EQ(lavaDraws[1]->material.Offset("_MainTex"), (Vector2{0.25f, 0.0f}));
    const NullRenderer::MeshItem& neighbour = *m_renderer.MeshesOf("Neighbour").front();
    EXPECT_EQ(neighbour.material.id, shared->Id());
    EXPECT_EQ(neighbour.material.ColorOf("_Color"), kRed);

    // A write after the frame leaves its record alone and shows in the next one.
    lit->Materials()[2]->SetTextureOffset("_MainTex", {0.5f, 0.0f});
    EXPECT_EQ(m_renderer.MeshesOf("Lava")[1]->material.Offset("_MainTex"), (Vector2{0.25f, 0.0f}));
    Render();
    EXPECT_EQ(m_renderer.MeshesOf("Lava")[1]->material.Offset("_MainTex"), (Vector2{0.5f, 0.0f}));
    // Two filled slots of Lava and one of Neighbour; the disabled and the inactive object add
    // nothing.
    EXPECT_EQ(m_renderer.FrameStats().meshes, 3);
}

TEST_F(ScenePassTest, OpaqueSlotsComeFirstThenTransparentOnesFarthestFirst) {
    MakeCamera("Camera", kBlue);
    auto faded = MakeMaterial("Standard");
    // Each transparent object gets there by another way: this one by the _Alpha value, NearGlass
    // by the alpha of its colour, and MidSpark by its shader alone.
    faded->SetFloat("_Alpha", 0.5f);
    MakeMesh("NearGlass", {0.0f, 0.0f, 0.0f}, {MakeMaterial("Unlit", Color{1.0f, 1.0f, 1.0f, 0.5f})});
    MakeMesh("FarFade", {0.0f, 0.0f, 20.0f}, {faded});
    MakeMesh("Solid", {0.0f, 0.0f, 5.0f}, {MakeMaterial("Standard")});
    MakeMesh("MidSpark", {0.0f, 0.0f, 10.0f}, {MakeMaterial("Particles")});
    Render();

    // From the camera at z = -10 the distances are 15 for Solid, 30 for FarFade, 20 for MidSpark
    // and 10 for NearGlass. Solid leads because it is opaque, and the rest follow from far to
    // near, unlike the order they were made in.
    EXPECT_EQ(DrawnObjects(), (std::vector<std::string>{"Solid", "FarFade", "MidSpark", "NearGlass"}));
    for (const NullRenderer::MeshItem& item : m_renderer.FrameMeshes()) {
        EXPECT_EQ(item.transparent, item.object != "Solid") << item.object;
    }
}

TEST_F(ScenePassTest, AMaterialNamingAnUnknownShaderIsDrawnAsStandardWithOneWarning) {
    MakeCamera("Camera", kBlue);
    MakeMesh("A", {}, {MakeMaterial("Custom/NeverRegistered")});
    MakeMesh("B", {}, {MakeMaterial("Custom/NeverRegistered")});
    Render();
    Render();
    EXPECT_EQ(m_renderer.FrameMeshes().size(), 2u);
    // The record keeps the name the material asked for; that "Standard" was used instead shows
    // only in the draw calls.
    EXPECT_EQ(m_renderer.FrameMeshes()[0].material.shader, "Custom/NeverRegistered");
    EXPECT_EQ(m_renderer.FrameStats().drawCalls, 2) << "one pass of \"Standard\" each";
    // Two materials over two frames meet the unknown name four times, but it is warned about once.
    EXPECT_EQ(m_log.Count(LogLevel::Warn), 1) << m_log.Text();
    EXPECT_TRUE(m_log.Contains("Custom/NeverRegistered", LogLevel::Warn));
}

TEST_F(ScenePassTest, PlayingSystemsDrawTheirParticlesFarthestSystemAndParticleFirst) {
    MakeCamera("Camera", kBlue);
    auto makeSystem = [&](std::string name, Vector3 position) {
        SceneObject* object = Make(std::move(name));
        object->GetTransform()->SetPosition(position);
        ParticleSystem* system = object->AddComponent<ParticleSystem>();
        system->SetStartColor(kRed);
        system->SetStartSize(0.5f);
        system->SetStartSpeed(2.0f);
        return system;
    };
    makeSystem("Near", {0.0f, 0.0f, 0.0f});
    ParticleSystem* far = makeSystem("Far", {0.0f, 0.0f, 30.0f});
    ParticleSystem* stopped = makeSystem("Stopped", {0.0f, 0.0f, 10.0f});
    // Stopped before any time passes, so it has nothing to draw and is missing from the record,
    // though it stands between the other two.
    stopped->Stop();
    // Gives the systems, which play on awake by default, half a second to emit, so there are
    // enough particles to compare.
    Tick(30);
    Render();

    const auto& drawn = m_renderer.FrameParticles();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].object, "Far");
    EXPECT_EQ(drawn[1].object, "Near");
    int billboards = 0;
    const Vector3 eye{0.0f, 0.0f, -10.0f};
    for (const NullRenderer::ParticlesItem& item : drawn) {
        ASSERT_GE(item.billboards.size(), 4u) << item.object;
        billboards += static_cast<int>(item.billboards.size());
        for (std::size_t i = 1; i < item.billboards.size(); ++i) {
            // Squared distances sort the same way as distances, and equal ones are allowed.
            EXPECT_GE(SqrMagnitude(item.billboards[i - 1].position - eye),
                      SqrMagnitude(item.billboards[i].position - eye));
        }
        EXPECT_EQ(item.billboards.front().size, 0.5f);
        EXPECT_EQ(item.billboards.front().color.r, 1.0f);
        // The start colour has an alpha of 1, so a lower value can only come from fading.
        EXPECT_LT(item.billboards.front().color.a, 1.0f) << "particles fade with age";
    }
    EXPECT_EQ(m_renderer.FrameStats().particles, billboards);

    far->Stop();
    // Stopping takes the particles already in the air out of the next frame too; they are not left
    // to fade.
    Render();
    ASSERT_EQ(m_renderer.FrameParticles().size(), 1u);
    EXPECT_EQ(m_renderer.FrameParticles()[0].object, "Near");
}

TEST(ShaderRegistryTest, HoldsTheBuiltInShadersAndTakesNewOnesOrReplacementsInPlace) {
    for (const auto& [name, passes] : {std::pair{"Standard", 1}, std::pair{"Unlit", 1}, std::pair{"Outline", 2},
                                       std::pair{"Particles", 1}}) {
        const Shader* shader = Shader::Find(name);
        ASSERT_NE(shader, nullptr) << name;
        EXPECT_EQ(shader->PassCount(), passes) << name;
    }
    EXPECT_EQ(Shader::Find("Custom/Nothing"), nullptr);

    ShaderDefinition definition;
    definition.name = "Test/Registered";
    definition.passes.resize(2);
    // The definition is passed without a move, so it can be changed and registered again below.
    const Shader* made = Shader::Register(definition);
    EXPECT_EQ(Shader::Find("Test/Registered"), made);
    EXPECT_EQ(made->PassCount(), 2);
    {
        NullRenderer renderer;
        renderer.BeginFrame(4, 4);  // the renderer in use from here on
        renderer.EndFrame();
        EXPECT_TRUE(made->IsSupported()) << "the null renderer draws every registered shader";
    }
    // Read before the replacement: the pointer stays the same, so the higher version is what tells
    // a holder that the shader changed.
    const std::uint64_t version = made->Version();
    definition.passes.resize(4);
    EXPECT_EQ(Shader::Register(definition), made) << "replaced in place";
    EXPECT_EQ(made->PassCount(), 4);
    EXPECT_GT(made->Version(), version);
}

TEST(ShaderRegistryTest, SurfacesGoTransparentBelowFullAlphaAndParticlesAlways) {
    const Shader& standard = *Shader::Find("Standard");
    const Shader& particles = *Shader::Find("Particles");
    // Sets no property, so the first checks see what each shader does by default.
    Material material;
    EXPECT_EQ(standard.QueueFor(material), RenderQueue::Opaque);
    EXPECT_EQ(particles.QueueFor(material), RenderQueue::Transparent);
    EXPECT_EQ(standard.FloatOf(material, "_Alpha"), 1.0f) << "the shader's default";
    material.SetFloat("_Alpha", 0.5f);
    material.SetColor("_Color", Color{1.0f, 1.0f, 1.0f, 0.5f});
    // The two alphas multiply: 0.5 from _Alpha times 0.5 from the colour is 0.25, which is below 1
    // and moves the surface to the transparent queue.
    EXPECT_FLOAT_EQ(standard.AlphaOf(material), 0.25f);
    EXPECT_EQ(standard.QueueFor(material), RenderQueue::Transparent);
}

}  // namespace
}  // namespace eng::test

// Lava: its texture scrolls along x, one width every 50 s, on the renderer's own copy of its second material;
// the first material and the shared one stay as they are.
#include "gameplay/magma.h"
#include "tests/gameplay/hazard_fixture.h"

namespace {

class MagmaTest : public HazardFixture {};

TEST_F(MagmaTest, TheOffsetScrollsOnTheSecondMaterialOnlyInTheRenderersOwnCopy) {
    eng::SceneObject* lava = Load(Lava("Lava"));
    ASSERT_NE(lava, nullptr);
    // Both slots shared with other renderers, as a level's material assets would be.
    auto rock = std::make_shared<eng::Material>();
    auto glow = std::make_shared<eng::Material>();
    auto* renderer = lava->GetComponent<eng::MeshRenderer>();
    renderer->SetSharedMaterials({rock, glow});

    TickSeconds(5);
    ASSERT_EQ(renderer->SharedMaterials().size(), 2u);
    const eng::Material* second = MaterialOf(lava, 1);
    EXPECT_NE(second, glow.get()) << "the second slot became the renderer's own copy";
    EXPECT_NEAR(second->GetTextureOffset("_MainTex").x, 5.0f / 50, 1e-3f);
    EXPECT_EQ(second->GetTextureOffset("_MainTex").y, 0.0f);
    EXPECT_FALSE(MaterialOf(lava, 0)->HasProperty("_MainTex"));
    EXPECT_FALSE(glow->HasProperty("_MainTex"));
    EXPECT_FALSE(rock->HasProperty("_MainTex"));
    EXPECT_FLOAT_EQ(lava->GetComponent<Magma>()->_offset.x, second->GetTextureOffset("_MainTex").x);

    TickSeconds(20);
    EXPECT_NEAR(MaterialOf(lava, 1)->GetTextureOffset("_MainTex").x, 25.0f / 50, 2e-3f);
}

}  // namespace

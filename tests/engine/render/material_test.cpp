// Materials and the renderers that hold them: properties, copies that leave shared materials alone, material
// assets, and materials written in scene and template files.
#include "engine/render/material.h"
#include "engine/core/application.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/template.h"
#include "tests/engine/scene_fixture.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

namespace eng::test {
namespace {

// Checks property storage and copying on a bare Material, then who owns the material in a
// MeshRenderer slot, then JSON assets and templates that fill such slots. The thread through it is
// the difference between a shared material, which several renderers may point at, and a renderer's
// own copy, made when GetMaterial() or Materials() first meets a shared slot. SharedMaterials()
// looks at a slot without copying, so the tests use it wherever a slot has to stay shared. For the
// file tests, a temporary directory serves as the data path: Material::Load and ParseTemplate read
// from it, and Instantiate turns the parsed text into objects.
class MaterialTest : public SceneTest {};

TEST_F(MaterialTest, PropertiesOfEachKindAreKeptApartAndMissingOnesReadAsDefaults) {
    Material m("Custom/Lava");
    EXPECT_EQ(m.Shader(), "Custom/Lava");
    EXPECT_FALSE(m.HasProperty("_Color"));
    EXPECT_EQ(m.GetColor("_Color"), Color::kWhite);
    EXPECT_FLOAT_EQ(m.GetFloat("_Alpha"), 0.0f);
    EXPECT_EQ(m.GetTexture("_MainTex"), "");
    // The extra parentheses keep the preprocessor from splitting the macro's arguments at the
    // comma inside the braces.
    EXPECT_EQ(m.GetTextureOffset("_MainTex"), (Vector2{0, 0}));

    m.SetColor("_Color", {1, 0.5f, 0, 1});
    m.SetFloat("_Alpha", 0.25f);
    m.SetTexture("_MainTex", "Assets/GameMain/Res/lava.png");
    m.SetTextureOffset("_MainTex", {0.5f, 0});
    EXPECT_EQ(m.GetColor("_Color"), (Color{1, 0.5f, 0, 1}));
    EXPECT_FLOAT_EQ(m.GetFloat("_Alpha"), 0.25f);
    EXPECT_EQ(m.GetTexture("_MainTex"), "Assets/GameMain/Res/lava.png");
    EXPECT_EQ(m.GetTextureOffset("_MainTex"), (Vector2{0.5f, 0}));
    EXPECT_TRUE(m.HasProperty("_Color"));
    EXPECT_TRUE(m.HasProperty("_Alpha"));
    EXPECT_TRUE(m.HasProperty("_MainTex"));
    EXPECT_FALSE(m.HasProperty("_OutlineColor"));
    // A float named like a colour does not touch the colour.
    m.SetFloat("_Color", 3.0f);
    EXPECT_EQ(m.GetColor("_Color"), (Color{1, 0.5f, 0, 1}));
}

TEST_F(MaterialTest, ACopyStartsEqualAndThenGoesItsOwnWay) {
    auto shared = std::make_shared<Material>("Standard");
    shared->SetName("Stone");
    shared->SetColor("_Color", {0.2f, 0.2f, 0.2f, 1});
    auto copy = std::make_shared<Material>(*shared);
    // A copy gets its own id, so FindLive() can tell it from its source, and its name gains the "
    // (Instance)" suffix.
    EXPECT_NE(copy->Id(), shared->Id());
    EXPECT_EQ(copy->Name(), "Stone (Instance)");
    EXPECT_EQ(copy->GetColor("_Color"), shared->GetColor("_Color"));
    copy->SetColor("_Color", Color::kBlack);
    copy->SetFloat("_Alpha", 0.5f);
    EXPECT_EQ(shared->GetColor("_Color"), (Color{0.2f, 0.2f, 0.2f, 1}));
    EXPECT_FALSE(shared->HasProperty("_Alpha"));

    EXPECT_EQ(Material::FindLive(copy->Id()), copy);
    // The id is saved first because `copy` is null after the reset. FindLive() must not keep a
    // material alive: once the last owner lets go, the lookup gives null.
    const std::uint64_t id = copy->Id();
    copy.reset();
    EXPECT_EQ(Material::FindLive(id), nullptr);
}

TEST_F(MaterialTest, ARenderersOwnCopiesNeverChangeTheSharedMaterial) {
    auto outline = std::make_shared<Material>("Outline");
    auto body = std::make_shared<Material>("Standard");
    auto* first = Make("First")->AddComponent<MeshRenderer>();
    auto* second = Make("Second")->AddComponent<MeshRenderer>();
    // Both renderers hold the same two materials, so a write that leaked through one would show in
    // the other.
    first->SetSharedMaterials({body, outline});
    second->SetSharedMaterials({body, outline});

    Material* own = first->GetMaterial();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, body.get());
    // `own` is a raw pointer to what the slot holds. Copying again on a later call would drop the
    // changes made through it and could leave it dangling.
    EXPECT_EQ(first->GetMaterial(), own) << "slot 0 is copied once";
    own->SetColor("_Color", {1, 0, 0, 1});
    // HasProperty() is asked rather than GetColor(), which answers white for a missing colour and
    // so cannot tell unset from set to white.
    EXPECT_FALSE(body->HasProperty("_Color"));
    EXPECT_EQ(second->SharedMaterial(), body);
    EXPECT_TRUE(first->OwnsMaterial(0));
    EXPECT_FALSE(first->OwnsMaterial(1));
    EXPECT_EQ(first->SharedMaterials()[1], outline);

    // Materials() copies the slots still shared, and only those.
    const auto& all = first->Materials();
    ASSERT_EQ(all.size(), 2u);
    // Slot 0 became the renderer's own through GetMaterial() above, so it keeps its pointer here;
    // slot 1 was still shared and is replaced by a copy.
    EXPECT_EQ(all[0].get(), own);
    EXPECT_NE(all[1], outline);
    all[1]->SetColor("_OutlineColor", {0, 1, 0, 1});
    EXPECT_FALSE(outline->HasProperty("_OutlineColor"));
    EXPECT_EQ(first->Materials()[1], all[1]);

    // A material the caller made is the renderer's own as it is; a shared one set again is shared.
    auto mine = std::make_shared<Material>(*body);
    second->SetMaterial(mine);
    EXPECT_EQ(second->GetMaterial(), mine.get());
    second->SetSharedMaterial(body);
    // Ownership is checked before GetMaterial(), which would copy `body` into the slot and make it
    // the renderer's own again.
    EXPECT_FALSE(second->OwnsMaterial(0));
    EXPECT_NE(second->GetMaterial(), body.get());

    auto* empty = Make("Empty")->AddComponent<MeshRenderer>();
    EXPECT_EQ(empty->GetMaterial(), nullptr);
    EXPECT_TRUE(empty->Materials().empty());
}

// Adds one material asset on disk. Asset paths starting with "Assets/GameMain/" resolve below the
// data path, so "Assets/GameMain/Res/Stone.material.json" is the file written as
// "Res/Stone.material.json".
class MaterialFileTest : public MaterialTest {
protected:
    MaterialFileTest() {
        Application::SetDataPath(m_dir.Path());
        m_dir.Write("Res/Stone.material.json",
                    R"({"shader": "Standard", "colors": {"_Color": [0.5, 0.5, 0.5, 1]}, "floats": {"_Alpha": 1},
                        "textures": {"_MainTex": "Assets/GameMain/Res/stone.png"}, "offsets": {"_MainTex": [0.25, 0]}})");
    }
    test_support::TempDir m_dir;
};

TEST_F(MaterialFileTest, AnAssetIsOneSharedMaterialWhileHeld) {
    auto first = Material::Load("Assets/GameMain/Res/Stone.material.json");
    ASSERT_TRUE(first.Ok()) << first.Error();
    const Material& stone = *first.Value();
    // The JSON has no name key; the name is the file name without ".material.json".
    EXPECT_EQ(stone.Name(), "Stone");
    EXPECT_EQ(stone.GetColor("_Color"), (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_FLOAT_EQ(stone.GetFloat("_Alpha"), 1.0f);
    EXPECT_EQ(stone.GetTexture("_MainTex"), "Assets/GameMain/Res/stone.png");
    EXPECT_EQ(stone.GetTextureOffset("_MainTex"), (Vector2{0.25f, 0}));
    auto again = Material::Load("Assets/GameMain/Res/Stone.material.json");
    ASSERT_TRUE(again.Ok());
    // `first` still holds the material, so the second load hands out the same object instead of
    // building another from the file.
    EXPECT_EQ(again.Value(), first.Value());

    auto missing = Material::Load("Assets/GameMain/Res/None.material.json");
    EXPECT_FALSE(missing.Ok());
    // Unix systems have a file at this path, so the failure does not depend on the file being
    // absent.
    auto outside = Material::Load("/etc/passwd");
    EXPECT_FALSE(outside.Ok());
}

TEST_F(MaterialFileTest, TemplatesNameSharedAssetsOrWriteMaterialsOfTheirOwn) {
    // Wall A fills its three slots in the three accepted ways: an asset path, a material written
    // in place, and null. Wall B names the same asset and gives no mesh, which yields a Box.
    auto parsed = ParseTemplate(R"({"name": "Wall", "children": [
        {"name": "A", "components": [{"type": "MeshRenderer", "mesh": "Cylinder", "materials": [
            "Assets/GameMain/Res/Stone.material.json",
            {"name": "Glow", "shader": "Unlit", "colors": {"_Color": [1, 1, 0, 1]}}, null]}]},
        {"name": "B", "components": [{"type": "MeshRenderer", "materials": ["Assets/GameMain/Res/Stone.material.json"]}]}]})",
                                "Wall.prefab");
    ASSERT_TRUE(parsed.Ok()) << parsed.Error();
    SceneObject* wall = Instantiate(parsed.Value(), nullptr);
    ASSERT_NE(wall, nullptr);
    auto* a = wall->Find("A")->GetComponent<MeshRenderer>();
    auto* b = wall->Find("B")->GetComponent<MeshRenderer>();
    EXPECT_EQ(a->Mesh(), PrimitiveMesh::Cylinder);
    EXPECT_EQ(b->Mesh(), PrimitiveMesh::Box);
    ASSERT_EQ(a->SharedMaterials().size(), 3u);
    // Compared before A's GetMaterial() call below, which swaps A's slot 0 for a copy and ends the
    // sharing.
    EXPECT_EQ(a->SharedMaterials()[0], b->SharedMaterials()[0]) << "one asset, one shared material";
    EXPECT_EQ(a->SharedMaterials()[1]->Name(), "Glow");
    EXPECT_EQ(a->SharedMaterials()[1]->Shader(), "Unlit");
    // A null entry keeps its place as an empty slot, so the list still has three.
    EXPECT_EQ(a->SharedMaterials()[2], nullptr);

    // Recolouring one wall's own copy leaves the other, and the asset, as they were.
    a->GetMaterial()->SetColor("_Color", Color::kBlack);
    EXPECT_EQ(b->SharedMaterials()[0]->GetColor("_Color"), (Color{0.5f, 0.5f, 0.5f, 1}));

    EXPECT_TRUE(a->OwnsMaterial(1)) << "a material written in the file is the renderer's own";
    EXPECT_FALSE(b->OwnsMaterial(0));

    // A copy of the live wall draws with the same materials as the original: the shared ones themselves, and
    // copies of the original's own, so that neither's later changes reach the other.
    SceneObject* copy = Instantiate(*wall, nullptr);
    ASSERT_NE(copy, nullptr);
    auto* copyA = copy->Find("A")->GetComponent<MeshRenderer>();
    // The vectors compare by pointer: B's slot was never copied, so the new wall's B holds the
    // very same asset material.
    EXPECT_EQ(copy->Find("B")->GetComponent<MeshRenderer>()->SharedMaterials(), b->SharedMaterials());
    EXPECT_EQ(copyA->Mesh(), PrimitiveMesh::Cylinder);
    ASSERT_EQ(copyA->SharedMaterials().size(), 3u);
    // Both slots are A's own by now, slot 0 through GetMaterial() and slot 1 from the file. The
    // loop stops at 2 because slot 2 is null and is checked after it.
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const Material* own = copyA->SharedMaterials()[i].get();
        const Material* original = a->SharedMaterials()[i].get();
        ASSERT_NE(own, nullptr);
        EXPECT_NE(own, original);
        EXPECT_TRUE(copyA->OwnsMaterial(i));
        // Instantiate() keeps the name as it was: "Glow" stays "Glow", without the suffix a plain
        // Material copy adds.
        EXPECT_EQ(own->Name(), original->Name());
        EXPECT_EQ(own->Shader(), original->Shader());
        EXPECT_EQ(own->Colors(), original->Colors());
    }
    EXPECT_EQ(copyA->SharedMaterials()[2], nullptr);
    // Changes are tried in both directions: the original turns white while the copy keeps the
    // black it was made with, then the copy's alpha drops to 0.5 while the original keeps the
    // asset's 1.
    a->GetMaterial()->SetColor("_Color", Color::kWhite);
    EXPECT_EQ(copyA->SharedMaterials()[0]->GetColor("_Color"), Color::kBlack);
    copyA->GetMaterial()->SetFloat("_Alpha", 0.5f);
    EXPECT_FLOAT_EQ(a->SharedMaterials()[0]->GetFloat("_Alpha"), 1.0f);
}

TEST_F(MaterialFileTest, BadMaterialsStopTheFileWithTheReason) {
    // Each case pairs the JSON value for "materials" with a piece of text the error has to
    // contain, such as the key path "colors._Color" for a colour of two numbers.
    const std::pair<const char*, const char*> cases[] = {
        {R"(["Assets/GameMain/Res/None.material.json"])", "cannot be read"},
        {R"(["../outside.material.json"])", "../outside.material.json"},
        {R"([{"colors": {"_Color": [1, 0]}}])", "colors._Color"},
        {R"([{"textures": {"_MainTex": "/etc/passwd"}}])", "textures._MainTex"},
        {R"([{"shine": 1}])", "no key \"shine\""},
        {R"([{"live": 1}])", "\"live\""},
        {R"("Assets/GameMain/Res/Stone.material.json")", "expected a list"},
        {R"([3])", "expected a material"},
    };
    for (const auto& [materials, message] : cases) {
        SCOPED_TRACE(materials);
        // The case is spliced in as the last value, and "}]}" closes the component, the component
        // list and the object.
        auto parsed = ParseTemplate(
            std::string(R"({"name": "X", "components": [{"type": "MeshRenderer", "materials": )") + materials + "}]}",
            "X.prefab");
        ASSERT_FALSE(parsed.Ok());
        EXPECT_NE(parsed.Error().find(message), std::string::npos) << parsed.Error();
        EXPECT_NE(parsed.Error().find("X.prefab:1"), std::string::npos) << parsed.Error();
    }
    auto mesh =
        ParseTemplate(R"({"name": "X", "components": [{"type": "MeshRenderer", "mesh": "Torus"}]})", "X.prefab");
    ASSERT_FALSE(mesh.Ok());
    // The input never mentions "Quad", so finding it shows that the error lists accepted mesh
    // names.
    EXPECT_NE(mesh.Error().find("\"Quad\""), std::string::npos) << mesh.Error();
}

}  // namespace
}  // namespace eng::test

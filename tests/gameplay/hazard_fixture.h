#pragma once
// HazardFixture: the level fixture with the course hazards written as a level scene holds them (scene JSON, so
// their load checks run), built into the level or another scene, the readings their tests share, and a runner
// on a checkpoint to walk onto them.
//
// Hazard nodes (positions in units; `top` is the centre of a platform's top face):
// - FadingPlatform: "Platform_Fade..." with `PlatformFade`; child 0 "Body" (box collider and renderer with one
//   material), child 1 "Edge" (a plain child, hidden and shown with the body);
// - Glass: "Glass..." with `PlatformGlass`; child 0 "PlatformGlassChild" (the pane: collider and renderer),
//   child "Vfx_Glass" (the effect, inactive);
// - TimedHazard: a box with `PlatformFadeKill` of a type ("hazardType"), its renderer and its collider on the same
// object;
// - Lava: a quad with `Magma` and a renderer of two materials.
#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "tests/gameplay/level_fixture.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

class HazardFixture : public LevelFixture {
protected:
    using Json = nlohmann::json;

    static Json Vec(eng::Vector3 v) { return Json::array({v.x, v.y, v.z}); }

    // An inline material: "_Color" white, with "_Alpha" 1 when `withAlpha`.
    static Json FadeMaterial(bool withAlpha) {
        Json material = {{"name", "Fade"}, {"colors", {{"_Color", {1, 1, 1, 1}}}}};
        if (withAlpha) material["floats"] = {{"_Alpha", 1}};
        return material;
    }

    static Json Solid(const std::string& name, eng::Vector3 center, eng::Vector3 size, Json materials) {
        return {{"name", name},
                {"pos", Vec(center)},
                {"scale", Vec(size)},
                {"components",
                 {{{"type", "BoxCollider"}}, {{"type", "MeshRenderer"}, {"mesh", "Box"}, {"materials", materials}}}}};
    }

    static Json FadingPlatform(const std::string& name, eng::Vector3 top, bool withAlpha = true,
                               eng::Vector3 size = {4, 1, 4}) {
        return {
            {"name", name},
            {"pos", Vec(top - eng::Vector3{0, size.y / 2, 0})},
            {"components", {{{"type", "PlatformFade"}}}},
            {"children", {Solid("Body", {0, 0, 0}, size, Json::array({FadeMaterial(withAlpha)})), {{"name", "Edge"}}}}};
    }

    static Json Glass(const std::string& name, eng::Vector3 top, eng::Vector3 size = {4, 1, 4}) {
        const Json pane = {{"name", "Glass"}, {"colors", {{"_Color", {0.7, 0.9, 1, 0.5}}}}};
        return {{"name", name},
                {"pos", Vec(top - eng::Vector3{0, size.y / 2, 0})},
                {"components", {{{"type", "PlatformGlass"}}}},
                {"children",
                 {Solid("PlatformGlassChild", {0, 0, 0}, size, Json::array({pane})),
                  {{"name", "Vfx_Glass"}, {"active", false}}}}};
    }

    static Json TimedHazard(const std::string& name, eng::Vector3 top, int type, eng::Vector3 size = {4, 1, 8}) {
        Json hazard = Solid(name, top - eng::Vector3{0, size.y / 2, 0}, size, Json::array({FadeMaterial(false)}));
        hazard["components"].push_back({{"type", "PlatformFadeKill"}, {"hazardType", type}});
        return hazard;
    }

    static Json Lava(const std::string& name) {
        const Json rock = {{"name", "Rock"}, {"colors", {{"_Color", {0.2, 0.1, 0.1, 1}}}}};
        const Json glow = {{"name", "Glow"}, {"textures", {{"_MainTex", "Assets/GameMain/Textures/Lava.png"}}}};
        return {{"name", name},
                {"components",
                 {{{"type", "Magma"}}, {{"type", "MeshRenderer"}, {"mesh", "Quad"}, {"materials", {rock, glow}}}}}};
    }

    // The load error of a scene holding these objects; empty when it loads (it is built into `scene` then).
    std::string LoadError(const std::vector<Json>& objects, eng::Scene* scene = nullptr) {
        const Json file = {{"name", "Hazards"}, {"objects", objects}};
        auto desc = eng::ParseScene(file.dump(2), "Scenes/Hazards.scene.json");
        if (!desc) return desc.Error();
        std::string error;
        if (!eng::BuildScene(desc.Value(), scene ? *scene : *m_level, &error)) return error;
        return {};
    }

    // Builds one object into `scene` (the level by default) and returns it; fails the test when refused.
    eng::SceneObject* Load(const Json& object, eng::Scene* scene = nullptr) {
        const std::string error = LoadError({object}, scene);
        EXPECT_EQ(error, "");
        eng::Scene* into = scene ? scene : m_level;
        return error.empty() ? into->FindRoot(object["name"].get<std::string>()) : nullptr;
    }

    // Checkpoints with their tops at `tops` (4 x 4 platforms without coins) and the player standing on the first,
    // the run started.
    void StartOnCheckpoints(const std::vector<eng::Vector3>& tops = {{0, 0, 0}}) {
        for (const eng::Vector3& top : tops) m_course->AddCheckpoint({.top = top, .withCoin = false});
        AddPlayerAndController();
        StartRun();
        Tick(10);  // settle onto the platform
    }

    // Walks along +z (5 units a second) for `seconds`, then stands.
    void WalkFor(float seconds) {
        Hold(eng::KeyCode::W);
        TickSeconds(seconds);
        Release(eng::KeyCode::W);
        Tick(2);
    }

    static eng::Material* MaterialOf(eng::SceneObject* object, std::size_t slot = 0) {
        auto* renderer = object->GetComponent<eng::MeshRenderer>();
        return renderer && renderer->SharedMaterials().size() > slot ? renderer->SharedMaterials()[slot].get()
                                                                     : nullptr;
    }
};

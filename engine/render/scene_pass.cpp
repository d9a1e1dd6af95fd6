/*
 * Turns the live cameras, lights, mesh renderers and particle systems into draw calls on the
 * Renderer. Draw passes DrawView to PostEffectChain as a callback, so the chain decides when the
 * view is drawn. DrawView sends meshes, then particles, between BeginView and EndView, both sorted
 * by distance from the same camera position. EnsureScenePass puts the pass into the renderer's
 * list.
 */
#include "engine/render/scene_pass.h"

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/enabled_components.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_billboards.h"
#include "engine/render/particle_system.h"
#include "engine/render/post_effect_chain.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace eng {
namespace {

// The shader a material draws with: its own, or "Standard" for a name nobody registered.
const Shader* ShaderOf(const Material& material) {
    if (const Shader* shader = Shader::Find(material.Shader())) return shader;
    static std::set<std::string, std::less<>> reported;
    // insert().second is true only for a new name, so a bad material met in every frame does not
    // flood the log.
    if (reported.insert(material.Shader()).second) {
        Log::Warn("No shader '{}' (material '{}'): drawn with \"Standard\"", material.Shader(), material.Name());
    }
    // DrawRenderers uses the result without a null check, so it relies on "Standard" being
    // registered.
    return Shader::Find("Standard");
}

SceneLighting LightingNow() {
    SceneLighting lighting;
    for (const Light* light : Light::ActiveLights()) {
        // The arrays hold kMaxLights entries; lights beyond that are left out by their place in
        // the list, not by brightness.
        if (lighting.count == SceneLighting::kMaxLights) break;
        const Color c = light->GetColor();
        const float i = light->Intensity();
        lighting.directions[static_cast<std::size_t>(lighting.count)] = light->Direction();
        // Intensity is folded into the colour and alpha is left alone: (1, 0.5, 0) at intensity 2
        // is stored as (2, 1, 0), with no clamping here.
        lighting.colors[static_cast<std::size_t>(lighting.count)] = Color{c.r * i, c.g * i, c.b * i, c.a};
        ++lighting.count;
    }
    return lighting;
}

// A draw waiting for its turn, with its distance from the camera for the back-to-front order.
struct Pending {
    MeshDraw draw;
    float distance = 0.0f;
};

void DrawRenderers(Renderer& renderer, Vector3 eye) {
    std::vector<Pending> transparent;
    for (MeshRenderer* meshRenderer : EnabledComponents<MeshRenderer>::Live()) {
        const SceneObject* object = meshRenderer->GetSceneObject();
        const Transform* transform = meshRenderer->GetTransform();
        const auto& materials = meshRenderer->SharedMaterials();
        for (std::size_t slot = 0; slot < materials.size(); ++slot) {
            const Material* material = materials[slot].get();
            if (!material) continue;
            const Shader* shader = ShaderOf(*material);
            MeshDraw draw{object,   meshRenderer->Mesh(), transform->WorldMatrix(), material,
                          shader,   static_cast<int>(slot), false};
            // The queue is chosen per material, so slots of one renderer can land in different
            // queues.
            if (shader->QueueFor(*material) == RenderQueue::Opaque) {
                renderer.DrawMesh(draw);
                continue;
            }
            draw.transparent = true;
            // The distance is to the object's position, so all slots of one renderer tie.
            transparent.push_back({draw, Distance(eye, transform->Position())});
        }
    }
    // Distances 2, 9, 5 are drawn as 9, 5, 2. The stable sort keeps ties in the order gathered, so
    // slots of one object blend in slot order.
    std::stable_sort(transparent.begin(), transparent.end(),
                     [](const Pending& a, const Pending& b) { return a.distance > b.distance; });
    for (const Pending& pending : transparent) renderer.DrawMesh(pending.draw);
}

void DrawParticles(Renderer& renderer, Vector3 eye) {
    struct System {
        const ParticleSystem* system;
        float distance;
    };
    std::vector<System> systems;
    for (const ParticleSystem* system : EnabledComponents<ParticleSystem>::Live()) {
        if (system->IsPlaying()) systems.push_back({system, Distance(eye, system->GetTransform()->Position())});
    }
    std::stable_sort(systems.begin(), systems.end(),
                     [](const System& a, const System& b) { return a.distance > b.distance; });
    std::vector<Billboard> billboards;
    for (const System& entry : systems) {
        ParticleBillboards(*entry.system, billboards);
        // Squared distances give the same order without square roots. Particles are sorted only
        // within their own system, so overlapping systems do not interleave.
        std::stable_sort(billboards.begin(), billboards.end(), [eye](const Billboard& a, const Billboard& b) {
            return SqrMagnitude(a.position - eye) > SqrMagnitude(b.position - eye);
        });
        renderer.DrawParticles({entry.system->GetSceneObject(), billboards});
    }
}

}  // namespace

void ScenePass::Draw(Renderer& renderer) {
    for (const Camera* camera : Camera::AllCameras()) {
        PostEffectChain::Render(renderer, *camera, [&renderer, camera] { DrawView(renderer, *camera); });
    }
}

void ScenePass::DrawView(Renderer& renderer, const Camera& camera) {
    const int width = renderer.FrameWidth();
    const int height = renderer.FrameHeight();
    // The casts come first because integer division would turn 1920 by 1080 into 1 instead of
    // about 1.78. An empty frame takes 1, which avoids dividing by zero.
    const float aspect = width > 0 && height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    ViewDraw view;
    view.camera = &camera;
    view.view = camera.ViewMatrix();
    view.projection = camera.ProjectionMatrix(aspect);
    view.position = camera.GetTransform()->Position();
    view.background = camera.BackgroundColor();
    view.lighting = LightingNow();
    renderer.BeginView(view);
    DrawRenderers(renderer, view.position);
    DrawParticles(renderer, view.position);
    renderer.EndView();
}

void EnsureScenePass(Renderer& renderer) {
    for (const RenderPass* pass : renderer.Passes().InOrder()) {
        // The match is by name, so a second call adds nothing.
        if (pass->Name() == ScenePass::kName) return;
    }
    renderer.Passes().AddScenePass(std::make_unique<ScenePass>());
}

}  // namespace eng

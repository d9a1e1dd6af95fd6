#include "engine/render/post_effect_chain.h"

#include "engine/core/guarded_call.h"
#include "engine/render/post_effect.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

namespace eng {
namespace {

// Depth of the target the view is drawn into: the frame's own depth buffer is 24 bits.
constexpr int kViewDepthBits = 24;

struct ActiveEffect {
    PostEffect* effect;
    const Component* component;
};

std::vector<ActiveEffect> ActiveEffectsOn(const SceneObject& object) {
    std::vector<ActiveEffect> effects;
    for (const auto& owned : object.Components()) {
        auto* effect = dynamic_cast<PostEffect*>(owned.get());
        if (effect && owned->IsActiveAndEnabled() && !owned->IsDestroying()) effects.push_back({effect, owned.get()});
    }
    return effects;
}

}  // namespace

void PostEffectChain::Render(Renderer& renderer, const Component& camera, const std::function<void()>& drawView) {
    const SceneObject* object = camera.GetSceneObject();
    const std::vector<ActiveEffect> effects = object ? ActiveEffectsOn(*object) : std::vector<ActiveEffect>{};
    RenderTexture* const frameTarget = renderer.RenderTarget();
    RenderTexture* source = effects.empty() ? nullptr
                                            : renderer.GetTemporary({renderer.FrameWidth(),
                                                                           renderer.FrameHeight(), kViewDepthBits});
    if (!source) {
        // No effect, or no target to run them through (logged by the back-end): the view goes straight out.
        drawView();
        return;
    }
    renderer.SetRenderTarget(source);
    drawView();
    for (std::size_t i = 0; i < effects.size(); ++i) {
        const bool last = i + 1 == effects.size();
        RenderTexture* destination =
            last ? frameTarget : renderer.GetTemporary({source->Width(), source->Height(), 0, source->Format()});
        if (!last && !destination) {
            // The chain cannot go on: what there is so far goes out.
            destination = frameTarget;
        }
        const std::vector<RenderTexture*> takenBefore = renderer.Temporaries().Taken();
        const bool ran = GuardedCall(
            [&] { return fmt::format("The post effect '{}' of '{}'", effects[i].component->TypeName(),
                                     object->Path()); },
            [&] { effects[i].effect->OnRenderImage(source, destination); });
        if (!ran) {
            // What the effect took before it threw goes back, or every frame would take more.
            for (RenderTexture* taken : renderer.Temporaries().Taken()) {
                if (std::find(takenBefore.begin(), takenBefore.end(), taken) == takenBefore.end()) {
                    renderer.ReleaseTemporary(taken);
                }
            }
            renderer.Blit(*source, destination);
        }
        renderer.ReleaseTemporary(source);
        source = destination;
        if (source == frameTarget) break;
    }
    renderer.SetRenderTarget(frameTarget);
}

}  // namespace eng

#pragma once
// CustomBloomEffect: the camera's bloom. When the camera renders, the frame goes through the shader
// "Custom/CustomBloom": its bright parts (pass 0) into a target of half the frame's size, blurred down a chain of
// `iterations` targets each half the one before (pass 1), and the smallest composited over the frame as
// "_BlurTex" (pass 3).
//
// Lifetime: the material is built when the component is enabled and destroyed when it is disabled; render
// targets come from the renderer's pool and all go back within the pass that took them, after the composite has
// read them, so nothing of a frame's size outlives the frame. Without a usable shader the component switches
// itself off and the camera renders without it.
#include "engine/core/math.h"
#include "engine/render/post_effect.h"
#include "engine/scene/component.h"

#include <array>
#include <memory>
#include <string>

namespace eng {
class Material;
class RenderTexture;
class Shader;
}  // namespace eng

// Registers the component "CustomBloomEffect" (its scene values, the shader by name, the load check) and its
// shader.
void RegisterCustomBloomEffect();

class CustomBloomEffect : public eng::Component, public eng::PostEffect {
public:
    static constexpr const char* kShaderName = "Custom/CustomBloom";
    static constexpr int kMaxIterations = 4;  // the slots of blurTextures

    // Scene values.
    const eng::Shader* bloomShader = nullptr;  // looked up by kShaderName when none is set
    eng::Color color = eng::Color::kWhite;     // tint of the bloom ("_BloomTint")
    float intensity = 1.0f;                    // "_Intensity"
    float threshold = 0.7f;                    // brightness the bloom starts at, 0..1 ("_Threshold")
    float blurSize = 0.005f;                   // blur step in fractions of the picture ("_BlurSize")
    int iterations = 3;                        // down-sized levels, 1..kMaxIterations (refused otherwise at load)

    // The load check: `iterations` within 1..kMaxIterations.
    static bool CheckLoad(const CustomBloomEffect& bloom, std::string& error);

    void OnRenderImage(eng::RenderTexture* source, eng::RenderTexture* destination) override;

    // The material of the passes, while enabled with a usable shader; null otherwise.
    eng::Material* BloomMaterial() const { return bloomMaterial.get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::unique_ptr<eng::Material> bloomMaterial;
    std::array<eng::RenderTexture*, kMaxIterations> blurTextures{};  // the levels of the frame being drawn
};

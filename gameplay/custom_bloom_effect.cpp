/*
 * Registers the bloom component for scenes and runs its passes on each rendered frame. OnEnable
 * resolves the shader and builds the material OnRenderImage depends on; without that material the
 * frame is copied unchanged. Within a frame the bright target feeds the first blur level, each
 * level feeds the next, and the composite reads the last. The slots of blurTextures are filled and
 * emptied within one call.
 */
#include "gameplay/custom_bloom_effect.h"

#include "engine/core/log.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/render_texture.h"
#include "engine/render/shader.h"
#include "engine/scene/component_fields.h"
#include "gameplay/custom_bloom_shader.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

// A shader field: the name of a registered shader, or null for none.
eng::ValueCodec<const eng::Shader*> ShaderByName() {
    eng::ValueCodec<const eng::Shader*> codec;
    codec.read = [](const eng::Shader*& out, const eng::FieldValue& j, eng::LoadContext&, std::string& error) {
        if (j.IsNull()) {
            out = nullptr;
            return true;
        }
        // The comma expression stores the message in `error` and then yields false.
        if (!j.IsString()) return error = "expected a shader's name or null", false;
        out = eng::Shader::Find(j.AsString());
        if (!out) return error = fmt::format("no shader is called '{}'", j.AsString()), false;
        return true;
    };
    codec.write = [](const eng::Shader* const& shader, eng::FieldWriter& j, eng::SaveContext&) {
        if (shader) {
            j.SetString(shader->Name());
        } else {
            j.SetNull();
        }
    };
    return codec;
}

}  // namespace

void RegisterCustomBloomEffect() {
    RegisterCustomBloomShader();
    eng::ComponentRegistry::Register<CustomBloomEffect>("CustomBloomEffect")
        .Field("bloomShader", &CustomBloomEffect::bloomShader, ShaderByName())
        .Field("color", &CustomBloomEffect::color)
        .Field("intensity", &CustomBloomEffect::intensity)
        .Field("threshold", &CustomBloomEffect::threshold)
        .Field("blurSize", &CustomBloomEffect::blurSize)
        .Field("iterations", &CustomBloomEffect::iterations)
        .Check(&CustomBloomEffect::CheckLoad);
}

// The range matches the slots of blurTextures, which OnRenderImage indexes by level: 0 and 5 are
// refused, 1 and 4 pass.
bool CustomBloomEffect::CheckLoad(const CustomBloomEffect& bloom, std::string& error) {
    if (bloom.iterations >= 1 && bloom.iterations <= kMaxIterations) return true;
    error = fmt::format("the bloom's iterations must be 1 to {}, not {}", kMaxIterations, bloom.iterations);
    return false;
}

void CustomBloomEffect::OnEnable() {
    // The fallback is stored in the field itself, so a later save writes the shader's name instead
    // of null.
    if (!bloomShader) bloomShader = eng::Shader::Find(kShaderName);
    if (bloomShader && bloomShader->IsSupported()) {
        bloomMaterial = std::make_unique<eng::Material>(bloomShader->Name());
        bloomMaterial->SetHideFlags(eng::HideFlags::HideAndDontSave);
        return;
    }
    SetEnabled(false);
    eng::Log::Warn("Bloom shader not found or not supported");
}

void CustomBloomEffect::OnDisable() {
    bloomMaterial.reset();
}

void CustomBloomEffect::OnRenderImage(eng::RenderTexture* source, eng::RenderTexture* destination) {
    using eng::RenderTexture;
    // The picture still has to reach `destination`, so a missing material means a plain copy.
    if (!bloomMaterial || !source) {
        eng::Graphics::Blit(source, destination);
        return;
    }
    eng::Material& material = *bloomMaterial;
    material.SetColor("_BloomTint", color);
    material.SetFloat("_Intensity", intensity);
    material.SetFloat("_Threshold", threshold);
    material.SetFloat("_BlurSize", blurSize);

    // The load refuses other counts; one set from code is kept inside the slots.
    const int levels = std::clamp(iterations, 1, kMaxIterations);
    const int w = source->Width();
    const int h = source->Height();
    RenderTexture* bright = RenderTexture::GetTemporary(w / 2, h / 2, 0, source->Format());
    if (!bright) {
        eng::Graphics::Blit(source, destination);
        return;
    }
    eng::Graphics::Blit(source, bright, &material, 0);
    RenderTexture* above = bright;
    int filled = 0;
    for (int i = 0; i < levels; ++i) {
        if (!blurTextures[i]) {
            // The divisor runs 2, 4, 8, 16. A 1920x1080 frame gives levels of 960x540, 480x270 and
            // 240x135 at three iterations, the first being as large as `bright`.
            const int divisor = 2 << i;
            blurTextures[i] = RenderTexture::GetTemporary(w / divisor, h / divisor, 0, source->Format());
        }
        // If even the first level fails, `above` is still `bright`, and the composite gets the
        // bright parts unblurred.
        if (!blurTextures[i]) break;
        eng::Graphics::Blit(above, blurTextures[i], &material, 1);
        above = blurTextures[i];
        filled = i + 1;
    }
    // The smallest level (or, should the pool run out, the last one made).
    material.SetTexture("_BlurTex", above);
    // The composite reads the levels, so they go back only after it.
    eng::Graphics::Blit(source, destination, &material, 3);
    // Unbound before the release, so the material does not go on pointing at a target that is back
    // in the pool.
    material.SetTexture("_BlurTex", nullptr);
    RenderTexture::ReleaseTemporary(bright);
    for (int i = 0; i < filled; ++i) {
        RenderTexture::ReleaseTemporary(blurTextures[i]);
        // The loop above takes a new target only for a null slot, so a pointer left here would be
        // drawn into next frame after its release.
        blurTextures[i] = nullptr;
    }
}

/*
 * Keeps shaders by name in one map shared by the whole program, and works out which queue a
 * material belongs in. Find and Register both go through Registry, so the built-ins are present
 * before any lookup or replacement. QueueFor rests on AlphaOf, which reads its float through
 * FloatOf.
 */
#include "engine/render/shader.h"

#include "engine/render/builtin_shaders.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"

#include <cassert>
#include <memory>

namespace eng {
namespace {

using ShaderMap = std::map<std::string, std::unique_ptr<Shader>, std::less<>>;

// The registry, with the built-in shaders put in at its first use.
ShaderMap& Registry() {
    static ShaderMap shaders;
    // Initialising this static runs the lambda once, on the first call; its value is not used.
    static const bool builtIns = [] {
        for (ShaderDefinition& definition : BuiltInShaderDefinitions()) {
            // The name is copied first because the definition is moved from in the same call that
            // needs the key.
            std::string name = definition.name;
            shaders.emplace(std::move(name), std::make_unique<Shader>(std::move(definition)));
        }
        return true;
    }();
    (void)builtIns;
    return shaders;
}

}  // namespace

const Shader* Shader::Find(std::string_view name) {
    const ShaderMap& shaders = Registry();
    const auto it = shaders.find(name);
    return it == shaders.end() ? nullptr : it->second.get();
}

const Shader* Shader::Register(ShaderDefinition definition) {
    assert(!definition.name.empty() && !definition.passes.empty() && "a shader needs a name and a pass");
    ShaderMap& shaders = Registry();
    const auto it = shaders.find(definition.name);
    if (it != shaders.end()) {
        Shader& shader = *it->second;
        // Overwriting in place keeps pointers held elsewhere valid; the version, 1 at first,
        // becomes 2 at the first replacement.
        shader.m_definition = std::move(definition);
        ++shader.m_version;
        return &shader;
    }
    std::string name = definition.name;
    return shaders.emplace(std::move(name), std::make_unique<Shader>(std::move(definition))).first->second.get();
}

const ShaderPassSource& Shader::Pass(int index) const {
    assert(index >= 0 && index < PassCount() && "no such shader pass");
    return m_definition.passes[static_cast<std::size_t>(index)];
}

bool Shader::IsSupported() const {
    Renderer* renderer = Renderer::InUse();
    return !renderer || renderer->SupportsShader(*this);
}

float Shader::FloatOf(const Material& material, std::string_view property) const {
    const auto& floats = material.Floats();
    // A value set on the material wins over the default, even when it is 0.
    if (const auto it = floats.find(property); it != floats.end()) return it->second;
    const auto& defaults = m_definition.floatDefaults;
    const auto it = defaults.find(property);
    return it == defaults.end() ? 0.0f : it->second;
}

float Shader::AlphaOf(const Material& material) const {
    // Without a value or a default, "_Alpha" does not dim anything.
    const bool known = material.Floats().contains("_Alpha") || m_definition.floatDefaults.contains("_Alpha");
    // A colour alpha of 0.8 with "_Alpha" 0.5 gives 0.4. FloatOf alone would give 0 for an unknown
    // "_Alpha" and make the surface vanish.
    return material.GetColor("_Color").a * (known ? FloatOf(material, "_Alpha") : 1.0f);
}

RenderQueue Shader::QueueFor(const Material& material) const {
    // Material alpha can move an opaque shader to the transparent queue, never the reverse; an
    // alpha of exactly 1 stays opaque.
    if (m_definition.queue == RenderQueue::Transparent) return RenderQueue::Transparent;
    if (m_definition.transparentBelowFullAlpha && AlphaOf(material) < 1.0f) return RenderQueue::Transparent;
    return RenderQueue::Opaque;
}

}  // namespace eng

#pragma once
// eng::Material: how a surface is drawn: a shader name and named properties (floats, colours, textures by
// asset name, and texture offsets). Renderers hold materials through shared pointers: one material may be
// shared by many renderers (a material asset, or the one a template names), so a renderer that wants to
// recolour itself first takes a copy of its own (MeshRenderer::Materials / GetMaterial) and leaves the shared
// one untouched.
//
// Properties: a name holds one value of its kind; names of different kinds are separate ("_Color" the colour
// and "_Color" the float can both exist). HasProperty is true when any kind holds the name. Getters of a missing
// property return the kind's default (0, white, "", zero offset); the shader's own defaults are the drawing
// code's business.
//
// Textures are asset names or render targets (a post effect's intermediate image, bound by SetTexture with a
// RenderTexture); a texture name holds one or the other, the last set. A bound render target is held through
// eng::Ref: once its pool drops it, the binding reads as none. Render-target bindings live only in the running
// program: material files and copies written to files leave them out.
//
// Hide flags mark materials the program makes for itself (a post effect's): hidden from object listings and
// never saved with a scene.
//
// Material assets: "Assets/GameMain/....material.json" loaded by Load, one shared instance per asset name while
// any holder keeps it. Live materials can be found by id while they exist (copies of live objects name them).
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/result.h"
#include "engine/render/render_texture.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace eng {

enum class HideFlags {
    None,
    HideAndDontSave,  // not listed, not saved with the scene
};

class Material : public std::enable_shared_from_this<Material> {
public:
    explicit Material(std::string shader = "Standard");
    // A copy holds the same shader and properties, a new id and the name "<name> (Instance)" (none for none).
    Material(const Material& other);
    Material& operator=(const Material& other) = delete;
    ~Material();

    std::uint64_t Id() const { return m_id; }
    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& Shader() const { return m_shader; }
    void SetShader(std::string shader) { m_shader = std::move(shader); }

    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetColor(std::string_view name, Color value);
    Color GetColor(std::string_view name) const;
    // A texture by its asset name ("Assets/GameMain/..."); empty for none (and for a bound render target).
    void SetTexture(std::string_view name, std::string assetName);
    std::string GetTexture(std::string_view name) const;
    // A render target as the texture `name`; null unbinds it.
    void SetTexture(std::string_view name, RenderTexture* texture);
    // The render target bound as `name`; null when none is, or once it is gone.
    RenderTexture* GetRenderTexture(std::string_view name) const;
    // The offset of a texture's coordinates, in texture widths and heights.
    void SetTextureOffset(std::string_view name, Vector2 offset);
    Vector2 GetTextureOffset(std::string_view name) const;
    bool HasProperty(std::string_view name) const;

    const std::map<std::string, float, std::less<>>& Floats() const { return m_floats; }
    const std::map<std::string, Color, std::less<>>& Colors() const { return m_colors; }
    const std::map<std::string, std::string, std::less<>>& Textures() const { return m_textures; }
    const std::map<std::string, Vector2, std::less<>>& TextureOffsets() const { return m_offsets; }
    const std::map<std::string, Ref<RenderTexture>, std::less<>>& RenderTextures() const { return m_renderTextures; }

    HideFlags GetHideFlags() const { return m_hideFlags; }
    void SetHideFlags(HideFlags flags) { m_hideFlags = flags; }

    // The shared material of an asset, loaded at the first call; the reason when it does not load.
    [[nodiscard]] static Result<std::shared_ptr<Material>> Load(std::string_view assetName);
    // A live material by id, or null once it is gone (or when it is not held by a shared pointer).
    static std::shared_ptr<Material> FindLive(std::uint64_t id);

private:
    std::uint64_t m_id;
    std::string m_name;
    std::string m_shader;
    std::map<std::string, float, std::less<>> m_floats;
    std::map<std::string, Color, std::less<>> m_colors;
    std::map<std::string, std::string, std::less<>> m_textures;
    std::map<std::string, Vector2, std::less<>> m_offsets;
    std::map<std::string, Ref<RenderTexture>, std::less<>> m_renderTextures;
    HideFlags m_hideFlags = HideFlags::None;
};

}  // namespace eng

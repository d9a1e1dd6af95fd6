#pragma once
// eng::NullRenderer: the back-end of headless runs. It draws nothing and needs no GPU, but keeps a record of
// every item of the last finished frame, pass by pass, so tests can see what each pass of a frame asked for: the
// 2D items (FrameItems); the camera views (FrameViews) and their 3D draws (FrameMeshes, FrameParticles), each 3D
// draw with a copy of what it was drawn with, so a test sees a material's values as they were at the draw even
// when the material changed or went away since; and every temporary render target taken and given back and
// every blit, in one ordered list, so tests can see the order and sizes of a camera's post-effect passes.
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class NullRenderer : public Renderer {
public:
    enum class ItemKind { Sprite, Text };

    // One drawn item, copied out of its draw call.
    struct Item {
        ItemKind kind = ItemKind::Sprite;
        ScreenQuad corners{};
        Color color;
        std::optional<Rect> clip;       // the clip in force when it was drawn
        std::vector<Vector2> fan;       // sprites: the fan over the unit square
        Rect uvRect;                    // sprites
        std::string asset;              // sprites: the asset name; empty for none
        std::uint64_t textureId = 0;    // sprites: the in-memory texture's id; 0 for none
        std::string text;               // texts: the UTF-8 text
        std::string font;               // texts: the font asset; empty = the default
        int pixelSize = 0;              // texts
        Vector2 alignment{0.0f, 0.0f};  // texts
        bool wrap = false;              // texts
    };

    // One pass of a frame: its name and the run of FrameItems it drew.
    struct Pass {
        std::string name;
        std::size_t first = 0;  // index of its first item in FrameItems
        std::size_t count = 0;
    };

    enum class TargetEventKind { Take, Release, Blit };

    // A render target as a record names it: 0 for the frame.
    struct TargetRef {
        std::uint64_t id = 0;  // RenderTexture::InstanceId
        int width = 0;
        int height = 0;
        int depthBits = 0;
        friend bool operator==(const TargetRef&, const TargetRef&) = default;
    };

    // A render target bound to the blit's material.
    struct BoundTarget {
        std::string name;  // the property ("_BlurTex")
        TargetRef target;
    };

    // A temporary target taken (target) or given back (target), or a blit (source -> destination).
    struct TargetEvent {
        TargetEventKind kind = TargetEventKind::Take;
        TargetRef target;       // Take, Release
        TargetRef source;       // Blit
        TargetRef destination;  // Blit; id 0 with the frame's size for the camera's output
        std::string shader;     // Blit: the shader drawn with; empty for a plain copy
        int pass = 0;           // Blit
        std::vector<BoundTarget> boundTargets;  // Blit: the material's render-target textures, by name
    };

    // A material's properties as they were at a draw.
    struct MaterialSnapshot {
        std::uint64_t id = 0;  // Material::Id
        std::string name;
        std::string shader;
        std::map<std::string, float, std::less<>> floats;
        std::map<std::string, Color, std::less<>> colors;
        std::map<std::string, std::string, std::less<>> textures;
        std::map<std::string, Vector2, std::less<>> offsets;

        // The float of that name, or `fallback` when the material had none.
        float Float(std::string_view property, float fallback = 0.0f) const;
        // The colour of that name, or `fallback` (white) when the material had none.
        Color ColorOf(std::string_view property, Color fallback = Color::kWhite) const;
        // The texture offset of that name, or zero.
        Vector2 Offset(std::string_view property) const;
    };

    // One camera's view.
    struct View {
        std::string camera;               // the camera's object name; empty without a camera
        std::uint64_t cameraId = 0;       // the camera's InstanceId; 0 without one
        TargetRef target;                 // where it was drawn (id 0: the frame)
        Color background;
        glm::mat4 view{1.0f};
        glm::mat4 projection{1.0f};
        int lights = 0;                   // lights it was shaded with
        std::size_t firstMesh = 0;        // its draws: indices into FrameMeshes
        std::size_t meshCount = 0;
        std::size_t firstParticles = 0;   // and into FrameParticles
        std::size_t particlesCount = 0;
    };

    // One material slot of a mesh renderer, drawn.
    struct MeshItem {
        std::size_t view = 0;        // index in FrameViews
        std::string object;          // the renderer's object name
        std::uint64_t objectId = 0;  // its InstanceId
        PrimitiveMesh mesh = PrimitiveMesh::Box;
        glm::mat4 model{1.0f};
        Vector3 position{};          // the model matrix's origin
        int slot = 0;
        bool transparent = false;
        MaterialSnapshot material;
    };

    // The particles of one system, drawn.
    struct ParticlesItem {
        std::size_t view = 0;
        std::string object;
        std::uint64_t objectId = 0;
        std::vector<Billboard> billboards;
    };

    std::optional<Vector2> PictureSize(const SpriteSource& source) override;
    bool SupportsShader(const Shader&) override { return true; }

    // The items of the last finished frame, in drawing order, all passes together.
    const std::vector<Item>& FrameItems() const { return m_lastItems; }
    // The passes of the last finished frame, in drawing order.
    const std::vector<Pass>& FramePasses() const { return m_lastPasses; }
    // The items the pass called `name` drew in the last finished frame; empty when no pass had that name.
    std::span<const Item> PassItems(std::string_view name) const;
    // The render-target events of the last finished frame, in order.
    const std::vector<TargetEvent>& FrameTargetEvents() const { return m_lastTargetEvents; }
    // The camera views of the last finished frame, in drawing order.
    const std::vector<View>& FrameViews() const { return m_lastViews; }
    // The mesh draws of the last finished frame, in drawing order, all views together.
    const std::vector<MeshItem>& FrameMeshes() const { return m_lastMeshes; }
    // The particle draws of the last finished frame, in drawing order.
    const std::vector<ParticlesItem>& FrameParticles() const { return m_lastParticles; }
    // The mesh draws of the last finished frame whose object is called `object`, in drawing order.
    std::vector<const MeshItem*> MeshesOf(std::string_view object) const;

protected:
    void OnBeginFrame() override;
    void OnBeginPass(std::string_view name) override;
    void OnClipChanged() override {}
    void OnDrawSprite(const SpriteDraw& sprite) override;
    void OnDrawText(const TextDraw& text) override;
    void OnEndPass() override;
    void OnEndFrame() override;
    std::unique_ptr<RenderTexture> OnCreateRenderTexture(const RenderTextureDesc& desc) override;
    void OnRenderTargetChanged() override {}
    void OnBlit(const RenderTexture& source, RenderTexture* destination, const Material* material,
                const Shader* shader, int pass) override;
    void OnTemporaryTaken(const RenderTexture& texture) override;
    void OnTemporaryReleased(const RenderTexture& texture) override;
    void OnBeginView(const ViewDraw& view) override;
    void OnDrawMesh(const MeshDraw& mesh) override;
    void OnDrawParticles(const ParticleDraw& particles) override;
    void OnEndView() override;

private:
    TargetRef RefTo(const RenderTexture* texture) const;

    std::vector<TargetEvent> m_targetEvents;
    std::vector<TargetEvent> m_lastTargetEvents;
    std::vector<Item> m_items;
    std::vector<Pass> m_passes;
    std::vector<View> m_views;
    std::vector<MeshItem> m_meshes;
    std::vector<ParticlesItem> m_particles;
    std::vector<Item> m_lastItems;
    std::vector<Pass> m_lastPasses;
    std::vector<View> m_lastViews;
    std::vector<MeshItem> m_lastMeshes;
    std::vector<ParticlesItem> m_lastParticles;
};

}  // namespace eng

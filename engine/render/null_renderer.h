#pragma once
// eng::NullRenderer: the back-end of headless runs. It draws nothing and needs no GPU, but keeps a record of
// every item of the last finished frame, pass by pass, so tests can see what each pass of a frame asked for; and
// of every temporary render target taken and given back and every blit, in one ordered list, so tests can see
// the order and sizes of a camera's post-effect passes.
#include "engine/render/renderer.h"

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
        std::string shader;     // Blit: the material's shader; empty for a plain copy
        int pass = 0;           // Blit
        std::vector<BoundTarget> boundTargets;  // Blit: the material's render-target textures, by name
    };

    std::optional<Vector2> PictureSize(const SpriteSource& source) override;

    // The items of the last finished frame, in drawing order, all passes together.
    const std::vector<Item>& FrameItems() const { return m_lastItems; }
    // The passes of the last finished frame, in drawing order.
    const std::vector<Pass>& FramePasses() const { return m_lastPasses; }
    // The items the pass called `name` drew in the last finished frame; empty when no pass had that name.
    std::span<const Item> PassItems(std::string_view name) const;
    // The render-target events of the last finished frame, in order.
    const std::vector<TargetEvent>& FrameTargetEvents() const { return m_lastTargetEvents; }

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
                std::string_view shader, int pass) override;
    void OnTemporaryTaken(const RenderTexture& texture) override;
    void OnTemporaryReleased(const RenderTexture& texture) override;

private:
    TargetRef RefTo(const RenderTexture* texture) const;

    std::vector<TargetEvent> m_targetEvents;
    std::vector<TargetEvent> m_lastTargetEvents;
    std::vector<Item> m_items;
    std::vector<Pass> m_passes;
    std::vector<Item> m_lastItems;
    std::vector<Pass> m_lastPasses;
};

}  // namespace eng

#pragma once
// eng::Renderer: what a frame is drawn with, behind one interface with two back-ends: GlRenderer (OpenGL 3.3,
// in a window or offscreen) and NullRenderer (draws nothing, records what it was asked to draw, for headless
// runs and tests).
//
// A frame is BeginFrame, then its passes, then EndFrame; a pass is BeginPass, draws, EndPass (RenderFrame draws
// the renderer's own Passes() so). The passes share the frame's target: the scene passes first, the canvas pass
// last, over them. The 2D draws are in screen pixels with (0, 0) at the bottom-left corner of the screen:
// sprites (a picture, or plain colour, over a quadrilateral, optionally cut to a triangle fan) and text laid out
// in a quadrilateral. A clip rectangle, when set, limits every later draw of the pass until it changes. The draw
// structs only borrow their strings, textures and spans for the call.
//
// The 3D draws come from the scene pass, one camera's view at a time: BeginView (which clears the current target
// to the camera's background colour and the farthest depth), mesh and particle draws in world space, EndView.
// A view may be drawn into a render target of a post effect rather than the frame (the target bound when the
// view begins); its aspect ratio is the frame's.
//
// Every back-end counts the same items (FrameStats), so a test can observe a frame whichever one it uses.
#include "engine/core/math.h"
#include "engine/render/mesh.h"
#include "engine/render/render_pass_list.h"
#include "engine/render/render_texture_pool.h"

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>

namespace eng {

class Camera;
class Material;
class SceneObject;
class Shader;
class Texture;

// The corners of a quadrilateral on screen: lower left, upper left, upper right, lower right (screen pixels).
using ScreenQuad = std::array<Vector2, 4>;

// The point of a quadrilateral at fractions `p` of its sides, (0, 0) at its first corner, (1, 1) at its third.
Vector2 QuadPoint(const ScreenQuad& corners, Vector2 p);

// What a sprite shows: an in-memory texture when set, else the image file of `asset` ("Assets/GameMain/..."),
// else plain colour.
struct SpriteSource {
    const Texture* texture = nullptr;
    std::string_view asset;
};

// The whole unit square as a triangle fan.
inline constexpr std::array<Vector2, 4> kUnitSquareFan{Vector2{0.0f, 0.0f}, Vector2{0.0f, 1.0f}, Vector2{1.0f, 1.0f},
                                                       Vector2{1.0f, 0.0f}};

struct SpriteDraw {
    SpriteSource source;
    ScreenQuad corners{};
    // The visible part as a triangle fan over the unit square of the quad ((0, 0) lower left, (1, 1) upper right):
    // vertex 0 and each following pair make a triangle. Fewer than 3 points draw nothing (a fill of 0).
    std::span<const Vector2> fan = kUnitSquareFan;
    // The part of the picture stretched over the unit square, in picture fractions with (0, 0) its lower left.
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};
    Color color;
};

struct TextDraw {
    std::string_view text;  // UTF-8
    std::string_view font;  // font asset name; empty = the default font
    int pixelSize = 14;     // font size in screen pixels, >= 1
    // Where the block of lines sits in the quad, as fractions: x 0 left .. 1 right, y 0 bottom .. 1 top. The
    // lines are aligned by x among themselves too.
    Vector2 alignment{0.0f, 1.0f};
    float lineSpacing = 1.0f;  // multiple of the font's line height
    bool wrap = true;          // break lines at the quad's width; off, they run past it
    ScreenQuad corners{};
    Color color;
};

// The scene's lights as a view is shaded with them (engine/render/light.h).
struct SceneLighting {
    static constexpr int kMaxLights = 4;
    int count = 0;                                   // lights in use, 0..kMaxLights
    std::array<Vector3, kMaxLights> directions{};    // unit directions the light travels, world space
    std::array<Color, kMaxLights> colors{};          // colour times intensity
    Color ambient{0.35f, 0.37f, 0.42f, 1.0f};
};

// One camera's view, as BeginView takes it.
struct ViewDraw {
    const Camera* camera = nullptr;  // for the record; may be null in tests
    glm::mat4 view{1.0f};            // world to view (Camera::ViewMatrix)
    glm::mat4 projection{1.0f};      // view to clip (Camera::ProjectionMatrix)
    Vector3 position{};              // the camera's world position
    Color background;                // what the view is cleared to
    SceneLighting lighting;
};

// One material slot of a mesh renderer: the mesh drawn with every pass of `shader`.
struct MeshDraw {
    const SceneObject* object = nullptr;  // the renderer's object, for the record
    PrimitiveMesh mesh = PrimitiveMesh::Box;
    glm::mat4 model{1.0f};                // the object's local-to-world matrix
    const Material* material = nullptr;   // not null
    const Shader* shader = nullptr;       // the material's shader, not null
    int slot = 0;                         // the material's index among the renderer's materials
    bool transparent = false;             // drawn in the transparent queue (alpha blended, no depth writes)
};

// A particle drawn as a square facing the camera.
struct Billboard {
    Vector3 position{};  // world centre
    float size = 0.1f;   // side length (units)
    Color color;
};

// The live particles of one particle system.
struct ParticleDraw {
    const SceneObject* object = nullptr;  // the system's object, for the record
    std::span<const Billboard> billboards;
};

// Counts of one frame. Items are counted as they are asked for, whatever the back-end does with them.
struct RenderStats {
    int sprites = 0;      // DrawSprite calls that showed something
    int texts = 0;        // DrawText calls with non-empty text
    int triangles = 0;    // triangles of the sprites drawn
    int clipChanges = 0;  // SetClipRect calls that changed the clip
    int drawCalls = 0;    // GPU draw calls (GlRenderer); one per item for NullRenderer, which batches nothing
    int passes = 0;       // passes drawn
    int views = 0;          // camera views begun
    int meshes = 0;         // DrawMesh calls (one per material slot of a renderer)
    int meshTriangles = 0;  // triangles of the meshes drawn, times the passes of their shaders
    int particles = 0;      // billboards drawn
    friend bool operator==(const RenderStats&, const RenderStats&) = default;
};

class Renderer {
public:
    Renderer();
    virtual ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Starts a frame of `width` x `height` pixels, cleared to the clear colour (and the farthest depth).
    void BeginFrame(int width, int height);
    // Starts a pass of the frame, named for the record (RenderPass::Name); it starts with no clip.
    void BeginPass(std::string_view name);
    // Limits later draws of the pass to `clip` (screen pixels); nullopt draws everywhere.
    void SetClipRect(std::optional<Rect> clip);
    void DrawSprite(const SpriteDraw& sprite);
    void DrawText(const TextDraw& text);
    // Starts a camera's view inside a pass: clears the current target to `view.background` and the farthest
    // depth, and takes the view's matrices and lighting for the draws up to EndView.
    void BeginView(const ViewDraw& view);
    void DrawMesh(const MeshDraw& mesh);
    // Draws nothing (and counts nothing) for an empty list.
    void DrawParticles(const ParticleDraw& particles);
    void EndView();

    // Whether this back-end can draw every pass of `shader` (the null renderer: always).
    virtual bool SupportsShader(const Shader& shader) = 0;

    // Finishes the pass: what it drew is on the frame's target before the next pass begins.
    void EndPass();
    // Finishes the frame; FrameStats then describe it.
    void EndFrame();

    // The passes RenderFrame draws, in order: the scene passes, then the canvas pass.
    RenderPassList& Passes() { return m_passes; }

    // The counts of the last finished frame.
    const RenderStats& FrameStats() const { return m_lastStats; }
    std::int64_t FramesRendered() const { return m_frames; }
    bool InFrame() const { return m_inFrame; }
    // The frame's size in pixels, as the last BeginFrame gave it.
    int FrameWidth() const { return m_width; }
    int FrameHeight() const { return m_height; }
    std::optional<Rect> ClipRect() const { return m_clip; }

    // Size in pixels of the picture a sprite source shows, when the back-end knows it (for aspect fitting).
    virtual std::optional<Vector2> PictureSize(const SpriteSource& source) = 0;

    // Colour of an empty screen (default dark slate); from the next BeginFrame.
    Color ClearColor() const { return m_clearColor; }
    void SetClearColor(Color color) { m_clearColor = color; }

    // Render targets and blits (post effects). The renderer in use is the one made or given a frame last (and
    // still alive); RenderTexture's and Graphics' static calls go to it.
    static Renderer* InUse();
    // A temporary target from the renderer's pool (RenderTexture::GetTemporary comes here); null when the
    // back-end cannot make it.
    RenderTexture* GetTemporary(const RenderTextureDesc& desc);
    // Gives a temporary target back (RenderTexture::ReleaseTemporary); anything else, null included, is ignored.
    void ReleaseTemporary(RenderTexture* texture);
    const RenderTexturePool& Temporaries() const { return m_temporaries; }
    // Where the draws of the frame go from now on: `target`, or the frame itself for null (the default; every
    // pass starts on the frame). Inside a frame.
    void SetRenderTarget(RenderTexture* target);
    RenderTexture* RenderTarget() const { return m_renderTarget; }
    // Draws `source` over all of `destination` (null: the frame, the camera's output) through pass `pass` of the
    // material's shader; without a material, or when its shader or pass does not exist (logged), a plain copy,
    // scaled when the sizes differ. The source is the shader's "_MainTex". Leaves the render target at
    // `destination`. Inside a frame.
    void Blit(const RenderTexture& source, RenderTexture* destination, const Material* material = nullptr,
              int pass = 0);

protected:
    virtual void OnBeginFrame() = 0;
    virtual void OnBeginPass(std::string_view name) = 0;
    virtual void OnClipChanged() = 0;
    // Called for items that show something; the base has counted them already.
    virtual void OnDrawSprite(const SpriteDraw& sprite) = 0;
    virtual void OnDrawText(const TextDraw& text) = 0;
    virtual void OnBeginView(const ViewDraw& view) = 0;
    virtual void OnDrawMesh(const MeshDraw& mesh) = 0;
    virtual void OnDrawParticles(const ParticleDraw& particles) = 0;
    virtual void OnEndView() = 0;
    virtual void OnEndPass() = 0;
    virtual void OnEndFrame() = 0;
    // A new render target of the back-end's kind; null (with the reason logged) when it cannot be made.
    virtual std::unique_ptr<RenderTexture> OnCreateRenderTexture(const RenderTextureDesc& desc) = 0;
    // The draw target changed (RenderTarget(), null for the frame).
    virtual void OnRenderTargetChanged() = 0;
    // A temporary target was handed out, or given back.
    virtual void OnTemporaryTaken(const RenderTexture&) {}
    virtual void OnTemporaryReleased(const RenderTexture&) {}
    // A blit, its shader pass resolved (a pass of `shader` that exists); `shader` null for a plain copy.
    virtual void OnBlit(const RenderTexture& source, RenderTexture* destination, const Material* material,
                        const Shader* shader, int pass) = 0;

    RenderStats& CurrentStats() { return m_stats; }
    // Drops every pooled target; a back-end calls it before the objects its targets are made on go.
    void ClearTemporaries() { m_temporaries.Clear(); }

private:
    RenderPassList m_passes;
    RenderTexturePool m_temporaries;
    RenderTexture* m_renderTarget = nullptr;
    std::set<std::string, std::less<>> m_missingBlitShaders;  // warned about once each
    RenderStats m_stats;
    RenderStats m_lastStats;
    std::optional<Rect> m_clip;
    Color m_clearColor{0.094f, 0.110f, 0.141f, 1.0f};
    std::int64_t m_frames = 0;
    int m_width = 0;
    int m_height = 0;
    bool m_inFrame = false;
    bool m_inPass = false;
    bool m_inView = false;
};

// The triangles of a sprite draw: a fan of n points makes n - 2 (none below 3 points).
int SpriteTriangles(const SpriteDraw& sprite);

}  // namespace eng

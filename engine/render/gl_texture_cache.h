#pragma once
// eng::GlTextureCache: the GPU copies of every picture the GL back-end draws, so each is decoded and uploaded
// once: image files by asset name (kept for the cache's lifetime; a file that fails to load is reported once
// and then drawn as plain colour), in-memory Textures by id (uploaded again when their version changes,
// released once the Texture is gone) and rendered texts by their layout key (released when unused for a while).
//
// Its textures are made on a GlDevice, which must outlive the cache (with the context current). Main thread only.
#include "engine/platform/text_rasterizer.h"
#include "engine/render/gl_objects.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace eng {

class GlDevice;
class Texture;

// Everything that changes the picture of a text.
struct TextKey {
    std::string text;
    std::string font;
    int pixelSize = 0;
    int wrapWidth = 0;
    float alignX = 0.0f;
    float lineSpacing = 1.0f;

    friend auto operator<=>(const TextKey&, const TextKey&) = default;
};

struct TextureCacheStats {
    int uploads = 0;        // textures sent to the GPU since the cache was made (first uploads and re-uploads)
    int textsRendered = 0;  // texts laid out and drawn by the rasterizer since the cache was made
};

class GlTextureCache {
public:
    static constexpr std::int64_t kTextKeepFrames = 120;  // frames an unused text stays cached (default 120)

    explicit GlTextureCache(GlDevice& device);
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    // A plain white pixel, for sprites without a picture.
    const GlTexture& White() const { return m_white; }
    // The pointers below stay valid until the next Sweep.
    // Null when the asset cannot be loaded (reported once per name).
    const GlTexture* ForAsset(std::string_view asset);
    // Null for an empty (0 x 0) texture.
    const GlTexture* ForTexture(const Texture& texture);
    // Null when the text has nothing to draw or no font opens. `frame` marks the entry as used.
    const GlTexture* ForText(const TextKey& key, std::int64_t frame);
    // Releases texts unused since `frame - kTextKeepFrames` and the copies of Textures that no longer exist.
    void Sweep(std::int64_t frame);

    const TextureCacheStats& Stats() const { return m_stats; }

private:
    struct MemoryEntry {
        GlTexture texture;
        std::uint64_t version = 0;
    };
    struct TextEntry {
        GlTexture texture;  // empty when the text has nothing to draw
        std::int64_t lastUsed = 0;
    };

    // Uploads into `texture` (making it on the device when it is empty).
    void Upload(GlTexture& texture, int width, int height, const std::uint8_t* rgba);

    GlDevice& m_device;
    TextRasterizer m_rasterizer;
    GlTexture m_white;
    std::map<std::string, std::optional<GlTexture>, std::less<>> m_assets;  // nullopt: failed to load
    std::unordered_map<std::uint64_t, MemoryEntry> m_memory;                     // by Texture::Id()
    std::map<TextKey, TextEntry> m_texts;
    TextureCacheStats m_stats;
};

}  // namespace eng

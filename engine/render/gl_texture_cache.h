#pragma once
// eng::GlTextureCache: the GPU copies of every picture the GL back-end draws, so each is decoded and uploaded
// once: image files by asset name (kept for the cache's lifetime; a file that fails to load is reported once
// and then drawn as plain colour), in-memory Textures by id (uploaded again when their version changes,
// released once the Texture is gone) and rendered texts by their layout key (released when unused for a while).
//
// Needs the GL context current for its whole lifetime, including destruction. Main thread only.
#include "engine/render/text_rasterizer.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace eng {

class Texture;

// A texture on the GPU; rows are stored from the top of the picture.
struct GlTextureEntry {
    unsigned int id = 0;  // GL texture name; 0 when there is nothing to draw
    int width = 0;
    int height = 0;
};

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

    GlTextureCache();
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    // A plain white pixel, for sprites without a picture.
    const GlTextureEntry& White() const { return m_white; }
    // Null when the asset cannot be loaded (reported once per name).
    const GlTextureEntry* ForAsset(std::string_view asset);
    // Null for an empty (0 x 0) texture.
    const GlTextureEntry* ForTexture(const Texture& texture);
    // Null when the text has nothing to draw or no font opens. `frame` marks the entry as used.
    const GlTextureEntry* ForText(const TextKey& key, std::int64_t frame);
    // Releases texts unused since `frame - kTextKeepFrames` and the copies of Textures that no longer exist.
    void Sweep(std::int64_t frame);

    const TextureCacheStats& Stats() const { return m_stats; }

private:
    struct MemoryEntry {
        GlTextureEntry texture;
        std::uint64_t version = 0;
    };
    struct TextEntry {
        GlTextureEntry texture;
        std::int64_t lastUsed = 0;
    };

    // Uploads into `entry` (creating its GL texture when it has none).
    void Upload(GlTextureEntry& entry, int width, int height, const std::uint8_t* rgba);

    TextRasterizer m_rasterizer;
    GlTextureEntry m_white;
    std::map<std::string, std::optional<GlTextureEntry>, std::less<>> m_assets;  // nullopt: failed to load
    std::unordered_map<std::uint64_t, MemoryEntry> m_memory;                     // by Texture::Id()
    std::map<TextKey, TextEntry> m_texts;
    TextureCacheStats m_stats;
};

}  // namespace eng

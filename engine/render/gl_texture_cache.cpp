/*
 * Keeps GL textures for image files, in-memory textures and rendered text, and makes them when
 * first asked for. The three lookups return pointers into the cache's maps, or null when there is
 * nothing to show. Sweep erases old texts and the copies of textures that are gone, so it must not
 * run while a sprite batch still holds one of those pointers. File images are not swept.
 */
#include "engine/render/gl_texture_cache.h"

#include "engine/core/asset_path.h"
#include "engine/core/log.h"
#include "engine/core/texture.h"
#include "engine/render/gl_device.h"
#include "engine/render/image_file.h"

namespace eng {

GlTextureCache::GlTextureCache(GlDevice& device) : m_device(device) {
    const std::uint8_t white[4] = {255, 255, 255, 255};
    Upload(m_white, 1, 1, white);
}

GlTextureCache::~GlTextureCache() = default;

// Refills an existing GL texture in place, so pointers already handed out stay valid and show the
// new pixels.
void GlTextureCache::Upload(GlTexture& texture, int width, int height, const std::uint8_t* rgba) {
    if (texture) {
        texture.Upload(width, height, rgba);
    } else {
        texture = m_device.CreateTexture(width, height, rgba);
    }
    ++m_stats.uploads;
}

const GlTexture* GlTextureCache::ForAsset(std::string_view asset) {
    if (auto it = m_assets.find(asset); it != m_assets.end()) return it->second ? &*it->second : nullptr;
    // The empty slot goes in before loading, so a failure is remembered: later calls return null
    // without another disk access or log line.
    auto& slot = m_assets[std::string(asset)];
    auto file = ResolveAssetPath(asset);
    if (!file) {
        Log::Error("Sprite not drawn: {}", file.Error());
        return nullptr;
    }
    auto image = ImageFile::Load(file.Value());
    if (!image) {
        Log::Error("Sprite '{}' not drawn: {}", asset, image.Error());
        return nullptr;
    }
    slot.emplace();
    Upload(*slot, image->width, image->height, image->rgba.data());
    return &*slot;
}

const GlTexture* GlTextureCache::ForTexture(const Texture& texture) {
    if (texture.Width() <= 0 || texture.Height() <= 0) return nullptr;
    MemoryEntry& entry = m_memory[texture.Id()];
    // Pixels are sent again only when the version differs, so a change to them shows once the
    // version has moved too.
    if (entry.version != texture.Version()) {
        Upload(entry.texture, texture.Width(), texture.Height(), texture.Pixels().data());
        entry.version = texture.Version();
    }
    return &entry.texture;
}

const GlTexture* GlTextureCache::ForText(const TextKey& key, std::int64_t frame) {
    auto it = m_texts.find(key);
    if (it == m_texts.end()) {
        TextEntry entry;
        TextRequest request;
        request.text = key.text;
        request.font = key.font;
        request.pixelSize = key.pixelSize;
        request.wrapWidth = key.wrapWidth;
        request.alignX = key.alignX;
        request.lineSpacing = key.lineSpacing;
        ++m_stats.textsRendered;
        // A failure (nothing to draw, no font) is cached too, so it is not tried again every frame; the
        // rasterizer has reported font trouble already.
        if (auto image = m_rasterizer.Render(request)) {
            Upload(entry.texture, image->width, image->height, image->rgba.data());
        }
        it = m_texts.emplace(key, std::move(entry)).first;
    }
    // Stamped on hits, new entries and cached failures alike, so a failed text is retried only
    // after it has gone unused long enough to be swept.
    it->second.lastUsed = frame;
    return it->second.texture ? &it->second.texture : nullptr;
}

void GlTextureCache::Sweep(std::int64_t frame) {
    for (auto it = m_texts.begin(); it != m_texts.end();) {
        // A text last used in frame 100 survives up to and including frame 100 + kTextKeepFrames.
        if (frame - it->second.lastUsed <= kTextKeepFrames) {
            ++it;
            continue;
        }
        it = m_texts.erase(it);
    }
    for (auto it = m_memory.begin(); it != m_memory.end();) {
        // Looked up by id, since the cache holds no reference that would keep the texture alive.
        if (Texture::FindLive(it->first)) {
            ++it;
            continue;
        }
        it = m_memory.erase(it);
    }
}

}  // namespace eng

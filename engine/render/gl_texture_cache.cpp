#include "engine/render/gl_texture_cache.h"

#include "engine/core/asset_path.h"
#include "engine/core/log.h"
#include "engine/core/texture.h"
#include "engine/render/image_file.h"

#include <epoxy/gl.h>

namespace eng {
namespace {

void Release(GlTextureEntry& entry) {
    if (entry.id) glDeleteTextures(1, &entry.id);
    entry = {};
}

}  // namespace

GlTextureCache::GlTextureCache() {
    const std::uint8_t white[4] = {255, 255, 255, 255};
    Upload(m_white, 1, 1, white);
}

GlTextureCache::~GlTextureCache() {
    Release(m_white);
    for (auto& [name, entry] : m_assets) {
        if (entry) Release(*entry);
    }
    for (auto& [id, entry] : m_memory) Release(entry.texture);
    for (auto& [key, entry] : m_texts) Release(entry.texture);
}

void GlTextureCache::Upload(GlTextureEntry& entry, int width, int height, const std::uint8_t* rgba) {
    if (!entry.id) {
        glGenTextures(1, &entry.id);
        glBindTexture(GL_TEXTURE_2D, entry.id);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    } else {
        glBindTexture(GL_TEXTURE_2D, entry.id);
    }
    // Rows of any width: the default 4-byte row alignment already fits RGBA, but say so for the reader.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    entry.width = width;
    entry.height = height;
    ++m_stats.uploads;
}

const GlTextureEntry* GlTextureCache::ForAsset(std::string_view asset) {
    if (auto it = m_assets.find(asset); it != m_assets.end()) return it->second ? &*it->second : nullptr;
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
    GlTextureEntry entry;
    Upload(entry, image->width, image->height, image->rgba.data());
    slot = entry;
    return &*slot;
}

const GlTextureEntry* GlTextureCache::ForTexture(const Texture& texture) {
    if (texture.Width() <= 0 || texture.Height() <= 0) return nullptr;
    MemoryEntry& entry = m_memory[texture.Id()];
    if (entry.version != texture.Version()) {
        Upload(entry.texture, texture.Width(), texture.Height(), texture.Pixels().data());
        entry.version = texture.Version();
    }
    return &entry.texture;
}

const GlTextureEntry* GlTextureCache::ForText(const TextKey& key, std::int64_t frame) {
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
        it = m_texts.emplace(key, entry).first;
    }
    it->second.lastUsed = frame;
    return it->second.texture.id ? &it->second.texture : nullptr;
}

void GlTextureCache::Sweep(std::int64_t frame) {
    for (auto it = m_texts.begin(); it != m_texts.end();) {
        if (frame - it->second.lastUsed <= kTextKeepFrames) {
            ++it;
            continue;
        }
        Release(it->second.texture);
        it = m_texts.erase(it);
    }
    for (auto it = m_memory.begin(); it != m_memory.end();) {
        if (Texture::FindLive(it->first)) {
            ++it;
            continue;
        }
        Release(it->second.texture);
        it = m_memory.erase(it);
    }
}

}  // namespace eng

/*
 * Creates textures with ids from a running counter and enters them in a table of weak pointers,
 * through which an id leads back to its texture while someone still holds it. The destructor takes
 * the entry out again. Creating and replacing a picture share one size check, and a replacement
 * that passes it raises the version.
 */
#include "engine/core/texture.h"

#include "engine/core/log.h"

#include <unordered_map>

namespace eng {
namespace {

std::uint64_t s_nextId = 1;

// Weak entries: the table never keeps a picture alive. Main thread only, like everything that shows textures.
std::unordered_map<std::uint64_t, std::weak_ptr<Texture>>& LiveTextures() {
    static std::unordered_map<std::uint64_t, std::weak_ptr<Texture>> table;
    return table;
}

// Negative sizes are refused before the casts, which would turn them into huge values. 2 x 3
// pixels need exactly 24 bytes; 0 x 0 fits an empty buffer.
bool FitsSize(int width, int height, std::size_t bytes) {
    return width >= 0 && height >= 0 && static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4 == bytes;
}

}  // namespace

std::shared_ptr<Texture> Texture::Create(int width, int height, std::vector<std::uint8_t> rgba) {
    // The constructor is private, so std::make_shared could not call it.
    auto texture = std::shared_ptr<Texture>(new Texture());
    texture->m_id = s_nextId++;
    if (FitsSize(width, height, rgba.size())) {
        texture->m_width = width;
        texture->m_height = height;
        texture->m_rgba = std::move(rgba);
    } else {
        Log::Error("A texture of {} x {} pixels needs {} bytes of RGBA, got {}; it stays empty", width, height,
                   static_cast<long long>(width) * height * 4, rgba.size());
    }
    // A texture whose size was refused is entered too: it has a valid id and can be filled later
    // with SetPixels.
    LiveTextures()[texture->m_id] = texture;
    return texture;
}

std::shared_ptr<Texture> Texture::FindLive(std::uint64_t id) {
    auto it = LiveTextures().find(id);
    // lock() gives null once the last owner is gone, even if the entry has not been erased yet.
    return it == LiveTextures().end() ? nullptr : it->second.lock();
}

Texture::~Texture() {
    LiveTextures().erase(m_id);
}

bool Texture::SetPixels(int width, int height, std::vector<std::uint8_t> rgba) {
    if (!FitsSize(width, height, rgba.size())) {
        Log::Error("Texture {}: {} x {} pixels need {} bytes of RGBA, got {}; the old picture stays", m_id, width,
                   height, static_cast<long long>(width) * height * 4, rgba.size());
        return false;
    }
    m_width = width;
    m_height = height;
    m_rgba = std::move(rgba);
    ++m_version;
    return true;
}

}  // namespace eng

#pragma once
// eng::Texture: an RGBA image held in memory (a downloaded picture, a generated icon) that UI graphics show and
// the renderer uploads. Shared by shared_ptr: whoever shows it keeps it alive. The version grows with every change
// of the pixels, so a renderer re-uploads only when it differs from the one it uploaded.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace eng {

class Texture {
public:
    // `rgba` holds width * height * 4 bytes, rows from the top; a size that does not fit gives an empty
    // (0 x 0) texture and a logged error.
    static std::shared_ptr<Texture> Create(int width, int height, std::vector<std::uint8_t> rgba);
    // The live texture with this id, or null; lets copies of live objects keep showing the same picture.
    static std::shared_ptr<Texture> FindLive(std::uint64_t id);

    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    std::span<const std::uint8_t> Pixels() const { return m_rgba; }
    // Starts at 1; every SetPixels adds one.
    std::uint64_t Version() const { return m_version; }
    // Unique for the run, never reused.
    std::uint64_t Id() const { return m_id; }

    // Replaces the picture (same rules as Create); returns false and keeps the old one when the size does not fit.
    bool SetPixels(int width, int height, std::vector<std::uint8_t> rgba);

private:
    Texture() = default;

    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint8_t> m_rgba;
    std::uint64_t m_version = 1;
    std::uint64_t m_id = 0;
};

}  // namespace eng

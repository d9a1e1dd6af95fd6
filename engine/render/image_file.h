#pragma once
// Image files on disk for the renderer: decoding pictures (PNG, JPEG and the other formats stb_image reads) into
// RGBA pixels, and writing PNG files (screenshots). CPU only; no GL context needed.
#include "engine/core/result.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace eng {

// RGBA pixels, 4 bytes each, rows from the top.
struct ImageData {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

class ImageFile {
public:
    // The picture in `file`, converted to RGBA; the error names the file and what was wrong.
    [[nodiscard]] static Result<ImageData> Load(const std::filesystem::path& file);
    // Writes `rgba` (width * height * 4 bytes, rows from the top) as a PNG; false with the reason in `error`.
    [[nodiscard]] static bool SavePng(const std::filesystem::path& file, int width, int height,
                                      std::span<const std::uint8_t> rgba, std::string* error);
};

}  // namespace eng

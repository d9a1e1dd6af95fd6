#pragma once
// Image files for the renderer: decoding pictures on disk (PNG, JPEG and the other formats stb_image reads) into
// RGBA pixels, decoding a PNG held in memory (a downloaded picture), and writing PNG files (screenshots). CPU
// only; no GL context needed.
#include "engine/core/result.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

namespace eng {

// RGBA pixels, 4 bytes each, rows from the top.
struct ImageData {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// What a picture from outside the program may be before it is decoded: bounds on its size, checked from its
// header, so a hostile file never makes the decoder allocate more than maxWidth * maxHeight * 4 bytes.
struct PngLimits {
    int maxWidth = 4096;              // pixels (>= 1)
    int maxHeight = 4096;             // pixels (>= 1)
    std::size_t maxBytes = 8u << 20;  // the encoded file (bytes; default 8 MiB, the download cap)
};

class ImageFile {
public:
    // The picture in `file`, converted to RGBA; the error names the file and what was wrong.
    [[nodiscard]] static Result<ImageData> Load(const std::filesystem::path& file);
    // The PNG in `bytes`, converted to RGBA. Only PNG is taken (by its signature; any other format fails even
    // when the decoder could read it), and only within `limits`; `what` names the picture in the error.
    [[nodiscard]] static Result<ImageData> DecodePng(std::span<const std::uint8_t> bytes, std::string_view what,
                                                     const PngLimits& limits = {});
    // Writes `rgba` (width * height * 4 bytes, rows from the top) as a PNG; false with the reason in `error`.
    [[nodiscard]] static bool SavePng(const std::filesystem::path& file, int width, int height,
                                      std::span<const std::uint8_t> rgba, std::string* error);
};

}  // namespace eng

/*
 * Decodes a PNG through stb_image, whose PNG decoder is compiled here, into 8-bit RGBA rows that
 * tests then look up by pixel and compare within a tolerance.
 */
#include "tests/app/png_image.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

#include <cstdlib>

namespace test_support {

PngImage PngImage::Read(const std::filesystem::path& file) {
    PngImage png;
    int channels = 0;
    // Asking for 4 channels makes stb_image supply alpha 255 where the file has none, so such a
    // file counts as opaque.
    unsigned char* pixels = stbi_load(file.c_str(), &png.width, &png.height, &channels, 4);
    if (!pixels) return {};
    png.opaque = true;
    const std::size_t size = static_cast<std::size_t>(png.width) * png.height * 4;
    for (std::size_t i = 3; i < size; i += 4) png.opaque = png.opaque && pixels[i] == 255;
    png.rgba.assign(pixels, pixels + size);
    stbi_image_free(pixels);
    return png;
}

Rgb PngImage::At(int x, int y) const {
    // At width 1280, (10, 2) is pixel 2570 and starts at byte 10280.
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
}

bool Near(Rgb actual, Rgb expected, int tolerance) {
    for (int c = 0; c < 3; ++c) {
        if (std::abs(actual[c] - expected[c]) > tolerance) return false;
    }
    return true;
}

std::string Describe(Rgb colour) {
    return "(" + std::to_string(colour[0]) + ", " + std::to_string(colour[1]) + ", " + std::to_string(colour[2]) + ")";
}

}  // namespace test_support

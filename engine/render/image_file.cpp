/*
 * Turns encoded pictures into RGBA pixel vectors and back through stb. Both decoding paths ask stb
 * for four channels and hand its buffer to TakePixels, which copies and frees it. Decoding from
 * memory goes from cheap checks to costly work: byte count, signature, header dimensions, then the
 * pixels. Saving checks the buffer's size before it touches the disk.
 */
#include "engine/render/image_file.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>
#include <limits>

// The one translation unit that holds the stb image code.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

namespace eng {
namespace {

constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Takes ownership of `pixels`, so callers must not use the pointer afterwards. The buffer must
// hold four bytes per pixel: a 2 x 3 picture copies 24 bytes.
ImageData TakePixels(stbi_uc* pixels, int width, int height) {
    ImageData image;
    image.width = width;
    image.height = height;
    // The cast comes first so the product is computed in std::size_t; as int, 32768 x 16384 x 4
    // would overflow.
    image.rgba.assign(pixels, pixels + static_cast<std::size_t>(width) * height * 4);
    stbi_image_free(pixels);
    return image;
}

}  // namespace

Result<ImageData> ImageFile::Load(const std::filesystem::path& file) {
    int width = 0, height = 0, channels = 0;
    // The final 4 makes stb convert to RGBA; `channels` receives the file's own count and is not
    // used.
    stbi_uc* pixels = stbi_load(file.c_str(), &width, &height, &channels, 4);
    if (!pixels) {
        return Result<ImageData>::Fail(
            fmt::format("image '{}' could not be read: {}", file.string(), stbi_failure_reason()));
    }
    return Result<ImageData>::Ok(TakePixels(pixels, width, height));
}

Result<ImageData> ImageFile::DecodePng(std::span<const std::uint8_t> bytes, std::string_view what,
                                       const PngLimits& limits) {
    const auto fail = [&](const std::string& why) {
        return Result<ImageData>::Fail(fmt::format("picture '{}' refused: {}", what, why));
    };
    if (bytes.size() > limits.maxBytes) {
        return fail(fmt::format("{} bytes, more than the {} allowed", bytes.size(), limits.maxBytes));
    }
    // The size test must come first, because std::equal reads eight bytes from `bytes`.
    if (bytes.size() < sizeof(kPngSignature) ||
        !std::equal(std::begin(kPngSignature), std::end(kPngSignature), bytes.begin())) {
        return fail("not a PNG file");
    }
    // stb reads lengths as int; the byte cap above keeps far below that, but say so rather than wrap.
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return fail("too large");
    const int length = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    // Reads the dimensions without decoding, so the limits apply before memory for the pixels is
    // allocated.
    if (!stbi_info_from_memory(bytes.data(), length, &width, &height, &channels)) {
        return fail(fmt::format("its header could not be read: {}", stbi_failure_reason()));
    }
    if (width < 1 || height < 1 || width > limits.maxWidth || height > limits.maxHeight) {
        return fail(
            fmt::format("{} x {} pixels, outside 1 x 1 to {} x {}", width, height, limits.maxWidth, limits.maxHeight));
    }
    stbi_uc* pixels = stbi_load_from_memory(bytes.data(), length, &width, &height, &channels, 4);
    if (!pixels) return fail(fmt::format("it could not be decoded: {}", stbi_failure_reason()));
    return Result<ImageData>::Ok(TakePixels(pixels, width, height));
}

bool ImageFile::SavePng(const std::filesystem::path& file, int width, int height, std::span<const std::uint8_t> rgba,
                        std::string* error) {
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4) {
        *error = fmt::format("PNG '{}' not written: {} x {} pixels need {} bytes of RGBA, got {}", file.string(), width,
                             height, static_cast<long long>(width) * height * 4, rgba.size());
        return false;
    }
    if (file.has_parent_path()) {
        std::error_code ec;
        // With `ec` a failure does not throw; a folder that is still missing makes the write below
        // fail.
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    // The last argument is the row stride: rows are packed without padding.
    if (!stbi_write_png(file.c_str(), width, height, 4, rgba.data(), width * 4)) {
        *error = fmt::format("PNG '{}' could not be written (is the folder writable?)", file.string());
        return false;
    }
    return true;
}

}  // namespace eng

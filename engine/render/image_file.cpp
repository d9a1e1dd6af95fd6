#include "engine/render/image_file.h"

#include <fmt/format.h>

// The one translation unit that holds the stb image code.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

namespace eng {

Result<ImageData> ImageFile::Load(const std::filesystem::path& file) {
    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels = stbi_load(file.c_str(), &width, &height, &channels, 4);
    if (!pixels) {
        return Result<ImageData>::Fail(
            fmt::format("image '{}' could not be read: {}", file.string(), stbi_failure_reason()));
    }
    ImageData image;
    image.width = width;
    image.height = height;
    image.rgba.assign(pixels, pixels + static_cast<std::size_t>(width) * height * 4);
    stbi_image_free(pixels);
    return Result<ImageData>::Ok(std::move(image));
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
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    if (!stbi_write_png(file.c_str(), width, height, 4, rgba.data(), width * 4)) {
        *error = fmt::format("PNG '{}' could not be written (is the folder writable?)", file.string());
        return false;
    }
    return true;
}

}  // namespace eng

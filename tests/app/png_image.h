#pragma once
// PngImage: a PNG file the program wrote (a screenshot), decoded for tests that look at its pixels, with the
// colour comparisons they make. The app tests do not link the engine, so they decode with stb_image themselves.
#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace test_support {

// An 8-bit colour, red, green, blue.
using Rgb = std::array<int, 3>;

struct PngImage {
    int width = 0;
    int height = 0;
    bool opaque = false;              // every pixel's alpha is 255
    std::vector<unsigned char> rgba;  // rows from the top

    // The file decoded; an image of size 0 when it does not read.
    static PngImage Read(const std::filesystem::path& file);

    // The colour at (x, y), counted from the top left; (x, y) must lie inside the image.
    Rgb At(int x, int y) const;
};

// Every channel within `tolerance` of the expected one.
bool Near(Rgb actual, Rgb expected, int tolerance = 12);
// "(r, g, b)" for failure messages.
std::string Describe(Rgb colour);

}  // namespace test_support

#pragma once
// eng::TextRasterizer: turns a UTF-8 string into a picture of its glyphs through SDL2_ttf, with the line layout
// the UI needs: lines broken at newlines and, when a wrap width is given, between words and between CJK
// characters (never before closing punctuation); lines aligned among themselves; a line spacing.
//
// Fonts are asset names ("Assets/GameMain/Fonts/x.ttf", or a name under the data root such as "Fonts/x", with
// .ttf, .ttc or .otf tried when it has no suffix). A name with no file of its own may be an alias: the font
// folder's "font_aliases.json", an object of name -> file name in that folder ({"SIMHEI": "x.ttc"}), says which
// file it stands for. An empty name uses the default font; a font that cannot be found or opened falls back to
// it, with one warning per name. Opened fonts stay open for the rasterizer's
// lifetime. CPU only: the GL back-end uploads the pictures. Main thread only.
#include "engine/core/result.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

inline constexpr std::string_view kDefaultFontAsset = "Assets/GameMain/Fonts/wqy-microhei.ttc";
// The alias table of a font folder: font names without a file of their own -> file names in that folder.
inline constexpr std::string_view kFontAliasFile = "font_aliases.json";

struct TextRequest {
    std::string_view text;     // UTF-8
    std::string_view font;     // font asset name; empty = the default font
    int pixelSize = 14;        // >= 1
    int wrapWidth = 0;         // pixels; 0 = break at newlines only
    float alignX = 0.0f;       // 0 left .. 1 right: where each line sits within the widest one
    float lineSpacing = 1.0f;  // multiple of the font's line height
};

// White glyphs whose alpha is their coverage, 4 bytes per pixel (RGBA), rows from the top.
struct TextImage {
    int width = 0;
    int height = 0;
    int lines = 0;
    std::vector<std::uint8_t> rgba;
};

class TextRasterizer {
public:
    TextRasterizer();
    ~TextRasterizer();
    TextRasterizer(const TextRasterizer&) = delete;
    TextRasterizer& operator=(const TextRasterizer&) = delete;

    // The picture of the text; fails (with the reason) when no font opens, or when the text has nothing to
    // draw (empty, or only line breaks and spaces).
    [[nodiscard]] Result<TextImage> Render(const TextRequest& request);
    // The lines the text breaks into for this request, without drawing them.
    [[nodiscard]] Result<std::vector<std::string>> BreakLines(const TextRequest& request);

    // The file a font asset name stands for after the fallbacks; empty when not even the default font exists.
    std::filesystem::path FontFile(std::string_view fontAsset);

private:
    struct State;
    std::unique_ptr<State> m_state;
};

}  // namespace eng

#pragma once
// eng::Text: a label of UTF-8 text (any script the font covers, Chinese included) laid out by the renderer
// inside the element's rectangle: aligned by one of nine anchors, wrapped at the rectangle's width unless
// wrapping is off. The font is an asset name ("Fonts/Main"); empty means the renderer's default font.
// fontSize is in canvas units, so a label grows with the canvas's scale factor.
#include "engine/ui/graphic.h"

#include <string>

namespace eng {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// Where an anchor sits in a rectangle as fractions: x 0 left .. 1 right, y 0 bottom .. 1 top.
Vector2 TextAnchorFraction(TextAnchor anchor);

class Text : public Graphic {
public:
    GraphicKind Kind() const override { return GraphicKind::Text; }

    const std::string& GetText() const { return m_text; }
    void SetText(std::string text) { m_text = std::move(text); }
    const std::string& Font() const { return m_font; }
    void SetFont(std::string assetName) { m_font = std::move(assetName); }
    // Canvas units, >= 1 (default 14).
    int FontSize() const { return m_fontSize; }
    void SetFontSize(int size);
    TextAnchor Alignment() const { return m_alignment; }
    void SetAlignment(TextAnchor alignment) { m_alignment = alignment; }
    // Multiple of the font's line height (default 1).
    float LineSpacing() const { return m_lineSpacing; }
    void SetLineSpacing(float spacing) { m_lineSpacing = spacing; }
    // Wrap lines at the rectangle's width (default true); off, lines run past it.
    bool Wrap() const { return m_wrap; }
    void SetWrap(bool wrap) { m_wrap = wrap; }

private:
    friend void RegisterUIComponents();

    std::string m_text;
    std::string m_font;
    int m_fontSize = 14;
    TextAnchor m_alignment = TextAnchor::UpperLeft;
    float m_lineSpacing = 1.0f;
    bool m_wrap = true;
};

}  // namespace eng

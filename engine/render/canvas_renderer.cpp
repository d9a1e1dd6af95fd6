/*
 * Translates UI draw items into the renderer's sprite and text draws. Draw walks the items in the
 * order given, sets the clip, and passes each to the helper for its kind. The helpers take
 * placement and colour from the item and the remaining settings from the graphic itself, so both
 * must still be alive during the call.
 */
#include "engine/render/canvas_renderer.h"

#include "engine/render/renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace eng {
namespace {

// The corners of the part of the picture's rectangle that keeps the picture's aspect.
ScreenQuad FitCorners(const ScreenQuad& corners, Vector2 picture, Vector2 pivot) {
    // Lengths are taken along the edges (corner 0 to 3 is the width, 0 to 1 the height), so a
    // rotated rectangle is measured correctly too.
    const float width = glm::length(corners[3] - corners[0]);
    const float height = glm::length(corners[1] - corners[0]);
    if (width <= 0.0f || height <= 0.0f) return corners;
    const Rect fitted = Image::FitAspect(Rect{0.0f, 0.0f, width, height}, picture.x, picture.y, pivot);
    // Fractions of the rectangle: a fitted part at x 50 and 100 wide, inside 200 x 100 at full
    // height, gives low (0.25, 0) and high (0.75, 1).
    const Vector2 low{fitted.x / width, fitted.y / height};
    const Vector2 high{(fitted.x + fitted.width) / width, (fitted.y + fitted.height) / height};
    return {QuadPoint(corners, low), QuadPoint(corners, {low.x, high.y}), QuadPoint(corners, high),
            QuadPoint(corners, {high.x, low.y})};
}

void DrawImage(Renderer& renderer, const UIDrawItem& item, const Image& image) {
    SpriteDraw sprite;
    if (image.GetTexture()) {
        sprite.source.texture = image.GetTexture().get();
    } else {
        sprite.source.asset = image.Sprite();
    }
    sprite.corners = item.corners;
    if (image.PreserveAspect()) {
        // While the picture's size is not available, the item's full corners stay in use.
        if (auto picture = renderer.PictureSize(sprite.source)) {
            const RectTransform* rect = image.GetRectTransform();
            sprite.corners = FitCorners(item.corners, *picture, rect ? rect->Pivot() : Vector2{0.5f, 0.5f});
        }
    }
    const std::vector<Vector2> fan = image.FillShape();
    sprite.fan = fan;
    sprite.color = item.color;
    renderer.DrawSprite(sprite);
}

void DrawRawImage(Renderer& renderer, const UIDrawItem& item, const RawImage& image) {
    SpriteDraw sprite;
    sprite.source.texture = image.GetTexture().get();
    sprite.corners = item.corners;
    sprite.uvRect = image.UvRect();
    sprite.color = item.color;
    renderer.DrawSprite(sprite);
}

void DrawLabel(Renderer& renderer, const UIDrawItem& item, const Text& label) {
    TextDraw text;
    text.text = label.GetText();
    text.font = label.Font();
    text.pixelSize = CanvasRenderer::PixelFontSize(label.FontSize(), item.scaleFactor);
    text.alignment = TextAnchorFraction(label.Alignment());
    text.lineSpacing = label.LineSpacing();
    text.wrap = label.Wrap();
    text.corners = item.corners;
    text.color = item.color;
    renderer.DrawText(text);
}

}  // namespace

int CanvasRenderer::PixelFontSize(int fontSize, float scaleFactor) {
    // Halves round away from zero: size 14 at scale 1.25 is 17.5 and becomes 18. A scale of 0
    // still yields 1.
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * scaleFactor)));
}

void CanvasRenderer::Draw(Renderer& renderer, std::span<const UIDrawItem> items) {
    for (const UIDrawItem& item : items) {
        if (!item.graphic || item.color.a <= 0.0f) continue;
        // Set for each drawn item, also when it has no clip, so that one item's mask does not
        // carry over to the next.
        renderer.SetClipRect(item.clip);
        switch (item.kind) {
            case GraphicKind::Image:
                // The casts are unchecked: an item's kind must match the real type of its graphic.
                DrawImage(renderer, item, static_cast<const Image&>(*item.graphic));
                break;
            case GraphicKind::RawImage:
                DrawRawImage(renderer, item, static_cast<const RawImage&>(*item.graphic));
                break;
            case GraphicKind::Text:
                DrawLabel(renderer, item, static_cast<const Text&>(*item.graphic));
                break;
        }
    }
    // Leaves the renderer unclipped for whatever is drawn afterwards.
    renderer.SetClipRect(std::nullopt);
}

}  // namespace eng

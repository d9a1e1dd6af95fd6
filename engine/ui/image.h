#pragma once
// eng::Image: a picture stretched over its rectangle, either a sprite named by its asset ("Assets/GameMain/Res/
// Icons/1.png") or an in-memory Texture; it shows the texture when it has one. A filled image shows only part
// of itself (a progress bar, a countdown ring): the fill amount's share, cut horizontally, vertically or as a
// pie around the centre. The renderer draws the FillShape() fan over the rectangle; preserveAspect asks it to
// fit the picture inside the rectangle (FitAspect) instead of stretching it.
#include "engine/ui/graphic.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {

class Texture;

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

// Where a fill starts, by method. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom,
// 1 right, 2 top, 3 left.
inline constexpr int kFillOriginLeft = 0;
inline constexpr int kFillOriginRight = 1;
inline constexpr int kFillOriginBottom = 0;
inline constexpr int kFillOriginTop = 1;
inline constexpr int kRadialOriginBottom = 0;
inline constexpr int kRadialOriginRight = 1;
inline constexpr int kRadialOriginTop = 2;
inline constexpr int kRadialOriginLeft = 3;

class Image : public Graphic {
public:
    GraphicKind Kind() const override { return GraphicKind::Image; }

    // The sprite's asset name; empty for none. Setting one drops the texture, and the other way round.
    const std::string& Sprite() const { return m_sprite; }
    void SetSprite(std::string assetName);
    const std::shared_ptr<Texture>& GetTexture() const { return m_texture; }
    void SetTexture(std::shared_ptr<Texture> texture);

    ImageType Type() const { return m_type; }
    void SetType(ImageType type) { m_type = type; }
    FillMethod GetFillMethod() const { return m_fillMethod; }
    void SetFillMethod(FillMethod method) { m_fillMethod = method; }
    int FillOrigin() const { return m_fillOrigin; }
    void SetFillOrigin(int origin) { m_fillOrigin = origin; }
    // Radial fills only (default true).
    bool FillClockwise() const { return m_fillClockwise; }
    void SetFillClockwise(bool clockwise) { m_fillClockwise = clockwise; }
    // 0..1 (default 1); values outside are clamped.
    float FillAmount() const { return m_fillAmount; }
    void SetFillAmount(float amount);
    bool PreserveAspect() const { return m_preserveAspect; }
    void SetPreserveAspect(bool preserve) { m_preserveAspect = preserve; }

    // The visible part as a triangle fan in the unit square of the rectangle ((0, 0) lower left, (1, 1) upper
    // right): vertex 0 and each following pair make a triangle. The same coordinates serve as texture
    // coordinates. Empty when nothing shows; the whole square for Simple images.
    std::vector<Vector2> FillShape() const;
    // The largest rectangle inside `rect` with the picture's aspect ratio, placed by `pivot` (fractions of the
    // leftover room); `rect` itself when a size is not positive.
    static eng::Rect FitAspect(eng::Rect rect, float pictureWidth, float pictureHeight, Vector2 pivot);

private:
    friend void RegisterUIComponents();

    std::string m_sprite;
    std::shared_ptr<Texture> m_texture;
    ImageType m_type = ImageType::Simple;
    FillMethod m_fillMethod = FillMethod::Radial360;
    int m_fillOrigin = 0;
    bool m_fillClockwise = true;
    float m_fillAmount = 1.0f;
    bool m_preserveAspect = false;
};

}  // namespace eng

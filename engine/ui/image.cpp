#include "engine/ui/image.h"

#include "engine/core/texture.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {
namespace {

constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;

// Where a ray from the centre of the unit square at `degrees` (counter-clockwise from +x) leaves it.
Vector2 BorderPoint(float degrees) {
    const float radians = degrees / kDegrees;
    const Vector2 direction(std::cos(radians), std::sin(radians));
    const float reach = 0.5f / std::max(std::abs(direction.x), std::abs(direction.y));
    return Vector2(0.5f, 0.5f) + direction * reach;
}

std::vector<Vector2> Quad(float x0, float y0, float x1, float y1) {
    return {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
}

std::vector<Vector2> RadialFan(int origin, bool clockwise, float amount) {
    static constexpr float kStartDegrees[] = {270.0f, 0.0f, 90.0f, 180.0f};  // bottom, right, top, left
    const float start = kStartDegrees[std::clamp(origin, 0, 3)];
    const float sweep = amount * 360.0f;
    const float turn = clockwise ? -1.0f : 1.0f;
    std::vector<Vector2> fan{{0.5f, 0.5f}, BorderPoint(start)};
    // The corners the sweep passes, in the order it reaches them.
    std::vector<float> passed;
    for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
        float along = std::fmod((corner - start) * turn + 720.0f, 360.0f);
        if (along > 0.0f && along < sweep) passed.push_back(along);
    }
    std::sort(passed.begin(), passed.end());
    for (float along : passed) fan.push_back(BorderPoint(start + along * turn));
    fan.push_back(BorderPoint(start + sweep * turn));
    return fan;
}

}  // namespace

void Image::SetSprite(std::string assetName) {
    m_sprite = std::move(assetName);
    m_texture.reset();
}

void Image::SetTexture(std::shared_ptr<Texture> texture) {
    m_texture = std::move(texture);
    m_sprite.clear();
}

void Image::SetFillAmount(float amount) {
    m_fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

std::vector<Vector2> Image::FillShape() const {
    if (m_type == ImageType::Simple) return Quad(0.0f, 0.0f, 1.0f, 1.0f);
    const float amount = std::clamp(m_fillAmount, 0.0f, 1.0f);
    if (amount <= 0.0f) return {};
    switch (m_fillMethod) {
        case FillMethod::Horizontal:
            return m_fillOrigin == kFillOriginRight ? Quad(1.0f - amount, 0.0f, 1.0f, 1.0f)
                                                    : Quad(0.0f, 0.0f, amount, 1.0f);
        case FillMethod::Vertical:
            return m_fillOrigin == kFillOriginTop ? Quad(0.0f, 1.0f - amount, 1.0f, 1.0f)
                                                  : Quad(0.0f, 0.0f, 1.0f, amount);
        case FillMethod::Radial360:
            return RadialFan(m_fillOrigin, m_fillClockwise, amount);
    }
    return {};
}

eng::Rect Image::FitAspect(eng::Rect rect, float pictureWidth, float pictureHeight, Vector2 pivot) {
    if (pictureWidth <= 0.0f || pictureHeight <= 0.0f || rect.width <= 0.0f || rect.height <= 0.0f) return rect;
    const float aspect = pictureWidth / pictureHeight;
    eng::Rect fitted = rect;
    if (rect.width / rect.height > aspect) {
        fitted.width = rect.height * aspect;
        fitted.x += (rect.width - fitted.width) * pivot.x;
    } else {
        fitted.height = rect.width / aspect;
        fitted.y += (rect.height - fitted.height) * pivot.y;
    }
    return fitted;
}

}  // namespace eng

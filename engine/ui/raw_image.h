#pragma once
// eng::RawImage: an in-memory Texture (a downloaded picture) shown over its rectangle, with a choice of which
// part of the texture to show (uvRect, in texture fractions, (0, 0) its lower-left corner). Without a texture
// it draws its colour.
#include "engine/ui/graphic.h"

#include <memory>

namespace eng {

class Texture;

class RawImage : public Graphic {
public:
    GraphicKind Kind() const override { return GraphicKind::RawImage; }

    const std::shared_ptr<Texture>& GetTexture() const { return m_texture; }
    void SetTexture(std::shared_ptr<Texture> texture) { m_texture = std::move(texture); }
    // Default (0, 0, 1, 1): the whole texture.
    eng::Rect UvRect() const { return m_uvRect; }
    void SetUvRect(eng::Rect uvRect) { m_uvRect = uvRect; }

private:
    friend void RegisterUIComponents();

    std::shared_ptr<Texture> m_texture;
    eng::Rect m_uvRect{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace eng

#pragma once
// eng::PostEffect: an image effect of a camera. A component on a camera's object that also derives from
// PostEffect takes part in the camera's PostEffectChain while it is enabled and active: the chain hands it the
// camera's picture so far (`source`) and where its result goes (`destination`; null for the camera's output, the
// frame). It must write all of `destination` (Graphics::Blit), copying the source when it has nothing to add.
//
// Both targets belong to the chain and live for the call only: an effect keeps neither, and gives back every
// temporary target it takes (RenderTexture::GetTemporary) before it returns.
namespace eng {

class RenderTexture;

class PostEffect {
public:
    virtual ~PostEffect() = default;
    virtual void OnRenderImage(RenderTexture* source, RenderTexture* destination) = 0;
};

}  // namespace eng

#pragma once
// eng::PostEffectChain: how a camera's view reaches the frame through the post effects on its object. The scene
// pass calls Render for each camera; `drawView` draws the camera's view into whatever render target is current.
//
// With no enabled post effect (a component deriving from eng::PostEffect, enabled and active) on the camera's
// object, the view is drawn straight into the frame. Otherwise it is drawn into a temporary target of the frame's
// size with depth, and the effects run in component order, each reading the one before's result; the last writes
// the frame. Every temporary target the chain takes goes back before Render returns; an effect that throws is
// logged, the targets it took are given back, and the chain copies its source on so the frame still shows the
// view.
#include <functional>

namespace eng {

class Component;
class Renderer;

class PostEffectChain {
public:
    // Inside a frame of `renderer`; `camera` is the camera component whose object holds the effects.
    static void Render(Renderer& renderer, const Component& camera, const std::function<void()>& drawView);
};

}  // namespace eng

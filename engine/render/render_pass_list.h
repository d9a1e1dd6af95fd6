#pragma once
// eng::RenderPassList: the passes of a frame in drawing order. The scene passes come first, in the order they
// were added (the 3D renderer adds one per camera, each drawing its camera's view and blitting it through its
// post effects); the canvas pass comes last, always, since canvases are overlays on the screen.
//
// The list owns its passes. Passes are not added or removed while a frame is being drawn.
#include "engine/render/render_pass.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace eng {

class RenderPassList {
public:
    // A list with only the canvas pass.
    RenderPassList();
    ~RenderPassList();
    RenderPassList(const RenderPassList&) = delete;
    RenderPassList& operator=(const RenderPassList&) = delete;

    // Adds a scene pass after the scene passes already there, before the canvas pass; returns it.
    RenderPass& AddScenePass(std::unique_ptr<RenderPass> pass);
    // Drops a scene pass added before; false when `pass` is not one of them (the canvas pass never goes).
    bool RemoveScenePass(const RenderPass& pass);
    std::size_t ScenePassCount() const { return m_scenePasses.size(); }

    // Every pass, in drawing order.
    std::vector<RenderPass*> InOrder() const;
    // Calls `fn(RenderPass&)` for every pass in drawing order, without building a list (the per-frame path).
    template <class F>
    void ForEachInOrder(F&& fn) const {
        for (const auto& pass : m_scenePasses) fn(*pass);
        fn(*m_canvasPass);
    }

private:
    std::vector<std::unique_ptr<RenderPass>> m_scenePasses;
    std::unique_ptr<RenderPass> m_canvasPass;
};

}  // namespace eng

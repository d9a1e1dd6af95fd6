/*
 * Keeps the scene passes in a vector and the canvas pass in a pointer of its own, so no add or
 * remove can move the canvas pass from the end.
 */
#include "engine/render/render_pass_list.h"

#include "engine/render/canvas_pass.h"

#include <algorithm>
#include <cassert>

namespace eng {

RenderPassList::RenderPassList() : m_canvasPass(std::make_unique<CanvasPass>()) {}

RenderPassList::~RenderPassList() = default;

RenderPass& RenderPassList::AddScenePass(std::unique_ptr<RenderPass> pass) {
    assert(pass && "AddScenePass without a pass");
    // The reference is to the pass itself, not to the vector's element, so it survives later
    // additions until RemoveScenePass destroys the pass.
    return *m_scenePasses.emplace_back(std::move(pass));
}

bool RenderPassList::RemoveScenePass(const RenderPass& pass) {
    return std::erase_if(m_scenePasses, [&](const auto& held) { return held.get() == &pass; }) > 0;
}

std::vector<RenderPass*> RenderPassList::InOrder() const {
    std::vector<RenderPass*> passes;
    passes.reserve(m_scenePasses.size() + 1);
    ForEachInOrder([&passes](RenderPass& pass) { passes.push_back(&pass); });
    return passes;
}

}  // namespace eng

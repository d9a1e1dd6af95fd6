/*
 * Resolves the game's scene layer names to numbers through one shared cache, which the public
 * getters read.
 */
#include "shell/constant.h"

#include "engine/scene/layers.h"

namespace Vostrel::Constant {
namespace {

struct LayerIds {
    int defaultLayer;
    int ui;
    int targetableObject;
};

const LayerIds& Ids() {
    // Initialised once, even with concurrent first callers, so the names are looked up together.
    static const LayerIds ids{eng::Layers::NameToLayer(Layer::DefaultLayerName),
                              eng::Layers::NameToLayer(Layer::UILayerName),
                              eng::Layers::NameToLayer(Layer::TargetableObjectLayerName)};
    return ids;
}

}  // namespace

int Layer::DefaultLayerId() {
    return Ids().defaultLayer;
}

int Layer::UILayerId() {
    return Ids().ui;
}

int Layer::TargetableObjectLayerId() {
    return Ids().targetableObject;
}

}  // namespace Vostrel::Constant

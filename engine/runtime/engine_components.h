#pragma once
// Registers the engine's own component types (the UI toolkit's now; renderers, colliders and animators as they
// arrive) in the component registry. The runtime calls it once as it starts; calling it again does nothing new.
// It sits in the runtime because only the composition root may know every subsystem's components.
namespace eng {

void RegisterEngineComponents();

}  // namespace eng

#pragma once
// Registers the drawn components ("MeshRenderer", "ParticleSystem") in the component registry. The runtime
// calls it through RegisterEngineComponents; calling it again rebuilds the same entries.
namespace eng {

void RegisterRenderComponents();

}  // namespace eng

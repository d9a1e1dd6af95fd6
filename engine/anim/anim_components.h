#pragma once
// Registers the animation components ("Animator") in the component registry. The runtime calls it through
// RegisterEngineComponents; calling it again rebuilds the same entries.
namespace eng {

void RegisterAnimComponents();

}  // namespace eng

#pragma once
// The definitions of the built-in shaders ("Standard", "Unlit", "Outline", "Particles"; engine/render/shader.h
// says what each draws). The registry takes them at its first use; nothing else should call this.
#include "engine/render/shader.h"

#include <vector>

namespace eng {

std::vector<ShaderDefinition> BuiltInShaderDefinitions();

}  // namespace eng

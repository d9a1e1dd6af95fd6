#pragma once
// The file form of a material, shared by material assets ("<name>.material.json") and the materials written
// inline in scene and template files:
//
//   { "name": "Lava", "shader": "Standard",
//     "floats": { "_Alpha": 1 }, "colors": { "_Color": [r, g, b, a] },
//     "textures": { "_MainTex": "Assets/GameMain/..." }, "offsets": { "_MainTex": [x, y] } }
//
// Every key is optional (shader "Standard", no properties). Texture names must be asset names; they are checked
// for form here, not opened.
#include "engine/render/material.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace eng {

class FieldValue;
class FieldWriter;

inline constexpr std::string_view kMaterialFileSuffix = ".material.json";

// Fills `out` from `j`; false with `error` naming the key when the value does not fit (then `out` is partly set).
[[nodiscard]] bool ReadMaterialDesc(const FieldValue& j, Material& out, std::string& error);
void WriteMaterialDesc(const Material& material, FieldWriter& out);
// The file name without the material suffix ("Lava" for "Lava.material.json").
std::string MaterialFileStem(const std::filesystem::path& file);

}  // namespace eng

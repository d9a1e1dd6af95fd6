/*
 * Translates between a material and its object form. Reading walks the members of the object and
 * dispatches on the key; the four property tables share ReadTable, which takes a callback that
 * parses one value and stores it through the material's setters. Errors gain their key on the way
 * out. Writing emits the same keys and leaves out whatever is empty, except the shader.
 */
#include "engine/render/material_file.h"

#include "engine/core/asset_path.h"
#include "engine/scene/component_fields.h"
#include "engine/scene/field_value.h"

namespace eng {
namespace {

// Each property kind: how to read one value and store it.
template <class Read>
bool ReadTable(const FieldValue& table, std::string_view key, std::string& error, Read read) {
    // The comma expression sets `error` and then yields false, here and in the similar returns
    // below.
    if (!table.IsObject()) return error = std::string(key) + ": expected an object", false;
    return table.ForEachMember([&](std::string_view name, const FieldValue& value) {
        if (read(name, value, error)) return true;
        // Puts the path in front of the reader's message, so a bad "_Alpha" is reported as
        // "floats._Alpha: " and the reason.
        error = std::string(key) + "." + std::string(name) + ": " + error;
        return false;
    });
}

}  // namespace

bool ReadMaterialDesc(const FieldValue& j, Material& out, std::string& error) {
    if (!j.IsObject()) return error = "expected a material object", false;
    return j.ForEachMember([&](std::string_view key, const FieldValue& value) {
        if (key == "name" || key == "shader") {
            std::string text;
            if (!ReadString(text, value, error)) return error = std::string(key) + ": " + error, false;
            key == "name" ? out.SetName(std::move(text)) : out.SetShader(std::move(text));
            return true;
        }
        if (key == "floats") {
            return ReadTable(value, key, error, [&](std::string_view name, const FieldValue& v, std::string& e) {
                float f = 0;
                if (!ReadFloat(f, v, e)) return false;
                out.SetFloat(name, f);
                return true;
            });
        }
        if (key == "colors") {
            return ReadTable(value, key, error, [&](std::string_view name, const FieldValue& v, std::string& e) {
                Color c;
                // Fills r, g, b and a through a pointer to the first, so Color must keep these
                // four floats adjacent and in this order. Vector2 is filled the same way below.
                if (!ReadFloats(v, &c.r, 4, e)) return false;
                out.SetColor(name, c);
                return true;
            });
        }
        if (key == "textures") {
            return ReadTable(value, key, error, [&](std::string_view name, const FieldValue& v, std::string& e) {
                std::string asset;
                if (!ReadString(asset, v, e)) return false;
                // An empty name skips the check and is stored as it is, so the property exists but
                // names no asset.
                if (!asset.empty()) {
                    // Checked for form only: the drawing code opens it.
                    auto file = ResolveAssetPath(asset, "/");
                    if (!file) return e = file.Error(), false;
                }
                out.SetTexture(name, std::move(asset));
                return true;
            });
        }
        if (key == "offsets") {
            return ReadTable(value, key, error, [&](std::string_view name, const FieldValue& v, std::string& e) {
                Vector2 offset;
                if (!ReadFloats(v, &offset.x, 2, e)) return false;
                out.SetTextureOffset(name, offset);
                return true;
            });
        }
        // An unknown key is an error, so a misspelt one such as "color" is reported instead of
        // being ignored.
        error = "no key \"" + std::string(key) + "\" (name, shader, floats, colors, textures, offsets)";
        return false;
    });
}

// Render-target bindings and hide flags are not written, so a material read back from this output
// lacks them.
void WriteMaterialDesc(const Material& material, FieldWriter& out) {
    if (!material.Name().empty()) out.Member("name").SetString(material.Name());
    out.Member("shader").SetString(material.Shader());
    if (!material.Floats().empty()) {
        FieldWriter floats = out.Member("floats");
        for (const auto& [name, value] : material.Floats()) floats.Member(name).SetNumber(value);
    }
    if (!material.Colors().empty()) {
        FieldWriter colors = out.Member("colors");
        for (const auto& [name, c] : material.Colors()) colors.Member(name).SetNumbers({c.r, c.g, c.b, c.a});
    }
    if (!material.Textures().empty()) {
        FieldWriter textures = out.Member("textures");
        for (const auto& [name, asset] : material.Textures()) textures.Member(name).SetString(asset);
    }
    if (!material.TextureOffsets().empty()) {
        FieldWriter offsets = out.Member("offsets");
        for (const auto& [name, o] : material.TextureOffsets()) offsets.Member(name).SetNumbers({o.x, o.y});
    }
}

std::string MaterialFileStem(const std::filesystem::path& file) {
    std::string name = file.filename().string();
    // The strict size test keeps a file named just ".material.json" from ending up with an empty
    // name. "Lava.material.json" has 18 characters and loses 14, leaving "Lava"; "Lava.json" is
    // returned whole.
    if (name.size() > kMaterialFileSuffix.size() && name.ends_with(kMaterialFileSuffix)) {
        name.resize(name.size() - kMaterialFileSuffix.size());
    }
    return name;
}

}  // namespace eng

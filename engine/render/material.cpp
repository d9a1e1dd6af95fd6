/*
 * Stores a material's properties in one map per kind and keeps two tables over the materials
 * themselves. Constructors enter each material in the id table and the destructor withdraws it,
 * while Load keeps a weak entry per asset name so that holders share one instance. Neither table
 * owns anything, so a material lives just as long as its holders keep it.
 */
#include "engine/render/material.h"

#include "engine/core/asset_path.h"
#include "engine/core/json_reader.h"
#include "engine/render/material_file.h"
#include "engine/scene/field_value.h"

#include <nlohmann/json.hpp>

#include <unordered_map>

namespace eng {
namespace {

std::uint64_t s_nextId = 1;

// Raw entries, withdrawn by the destructor; FindLive hands out shared pointers through the material's own weak
// reference, so the table never keeps a material alive. Main thread only, like everything that draws.
std::unordered_map<std::uint64_t, Material*>& LiveMaterials() {
    static std::unordered_map<std::uint64_t, Material*> table;
    return table;
}

// Asset name to the shared instance; weak, so an asset nobody holds is read again at its next use.
std::unordered_map<std::string, std::weak_ptr<Material>>& LoadedAssets() {
    static std::unordered_map<std::string, std::weak_ptr<Material>> table;
    return table;
}

// Looks up by string_view without building a std::string, which the maps' std::less<> comparison
// allows. The result is a copy, so it stays valid when the map changes.
template <class Map>
auto FindOr(const Map& map, std::string_view name, typename Map::mapped_type fallback) {
    auto it = map.find(name);
    return it == map.end() ? fallback : it->second;
}

template <class Map, class V>
void Put(Map& map, std::string_view name, V value) {
    auto it = map.find(name);
    if (it == map.end()) {
        // The key string is built only here, when the name is new; overwriting an existing
        // property needs no key.
        map.emplace(std::string(name), std::move(value));
    } else {
        it->second = std::move(value);
    }
}

}  // namespace

Material::Material(std::string shader) : m_id(s_nextId++), m_shader(std::move(shader)) {
    LiveMaterials()[m_id] = this;
}

// The base is default-constructed rather than copied, so the copy starts without an owner and
// shares none with `other`. A copy of "Lava" is named "Lava (Instance)", and a copy of that one
// "Lava (Instance) (Instance)".
Material::Material(const Material& other)
    : std::enable_shared_from_this<Material>(),
      m_id(s_nextId++),
      m_name(other.m_name.empty() ? std::string() : other.m_name + " (Instance)"),
      m_shader(other.m_shader),
      m_floats(other.m_floats),
      m_colors(other.m_colors),
      m_textures(other.m_textures),
      m_offsets(other.m_offsets),
      m_renderTextures(other.m_renderTextures),
      m_hideFlags(other.m_hideFlags) {
    LiveMaterials()[m_id] = this;
}

Material::~Material() {
    LiveMaterials().erase(m_id);
}

void Material::SetFloat(std::string_view name, float value) {
    Put(m_floats, name, value);
}
float Material::GetFloat(std::string_view name) const {
    return FindOr(m_floats, name, 0.0f);
}
void Material::SetColor(std::string_view name, Color value) {
    Put(m_colors, name, value);
}
Color Material::GetColor(std::string_view name) const {
    return FindOr(m_colors, name, Color::kWhite);
}
void Material::SetTexture(std::string_view name, std::string assetName) {
    // Dropping the render target first keeps the name in one of the two texture maps; otherwise
    // GetRenderTexture would still return the old binding.
    if (auto it = m_renderTextures.find(name); it != m_renderTextures.end()) m_renderTextures.erase(it);
    Put(m_textures, name, std::move(assetName));
}
std::string Material::GetTexture(std::string_view name) const {
    return FindOr(m_textures, name, std::string());
}
void Material::SetTexture(std::string_view name, RenderTexture* texture) {
    // The asset name goes even when `texture` is null, so unbinding leaves the name with no
    // texture of either sort.
    if (auto it = m_textures.find(name); it != m_textures.end()) m_textures.erase(it);
    if (!texture) {
        if (auto it = m_renderTextures.find(name); it != m_renderTextures.end()) m_renderTextures.erase(it);
        return;
    }
    Put(m_renderTextures, name, Ref<RenderTexture>(texture));
}
RenderTexture* Material::GetRenderTexture(std::string_view name) const {
    auto it = m_renderTextures.find(name);
    return it == m_renderTextures.end() ? nullptr : it->second.Get();
}
void Material::SetTextureOffset(std::string_view name, Vector2 offset) {
    Put(m_offsets, name, offset);
}
Vector2 Material::GetTextureOffset(std::string_view name) const {
    return FindOr(m_offsets, name, Vector2{0.0f, 0.0f});
}

bool Material::HasProperty(std::string_view name) const {
    return m_floats.contains(name) || m_colors.contains(name) || m_textures.contains(name) ||
           m_offsets.contains(name) || m_renderTextures.contains(name);
}

Result<std::shared_ptr<Material>> Material::Load(std::string_view assetName) {
    const std::string key(assetName);
    // operator[] adds an empty weak pointer for a new name. Locking that, or one whose material is
    // gone, gives null, and the file is read.
    if (auto loaded = LoadedAssets()[key].lock()) return Result<std::shared_ptr<Material>>::Ok(std::move(loaded));
    auto file = ResolveAssetPath(assetName);
    if (!file) return Result<std::shared_ptr<Material>>::Fail("material " + key + ": " + file.Error());
    Json json;
    std::string error;
    if (!ReadJsonFile(file.Value(), json, error)) return Result<std::shared_ptr<Material>>::Fail(error);
    auto material = std::make_shared<Material>();
    if (!ReadMaterialDesc(FieldValue(json), *material, error)) {
        return Result<std::shared_ptr<Material>>::Fail(file.Value().string() + ": " + error);
    }
    if (material->Name().empty()) material->SetName(MaterialFileStem(file.Value()));
    // Stored only after reading succeeded, so a file that failed is tried again at the next call.
    LoadedAssets()[key] = material;
    return Result<std::shared_ptr<Material>>::Ok(std::move(material));
}

std::shared_ptr<Material> Material::FindLive(std::uint64_t id) {
    auto it = LiveMaterials().find(id);
    // The raw pointer is valid because the destructor erases its entry. lock() gives null for a
    // material no shared pointer owns, such as one on the stack.
    return it == LiveMaterials().end() ? nullptr : it->second->weak_from_this().lock();
}

}  // namespace eng

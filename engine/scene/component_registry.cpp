/*
 * Keeps the process-wide table of component types and answers lookups by registered name or by a
 * component's run-time type. Add appends an entry, empties an existing one for refilling, or
 * refuses with null, and the builder then fills the entry through the returned pointer. Lookups
 * scan in registration order.
 */
#include "engine/scene/component_registry.h"

#include "engine/core/log.h"
#include "engine/core/type_name.h"

#include <deque>
#include <typeinfo>

namespace eng {
namespace {

// A deque keeps references to entries stable while more types register.
std::deque<ComponentType>& Types() {
    static std::deque<ComponentType> types;
    return types;
}

}  // namespace

const FieldBinding* ComponentType::FindField(std::string_view field) const {
    for (const auto& f : fields) {
        if (f.name == field) return &f;
    }
    return nullptr;
}

ComponentType* ComponentRegistry::Add(std::string name, std::type_index type,
                                      std::function<std::unique_ptr<Component>()> create) {
    for (auto& existing : Types()) {
        if (existing.name != name) continue;
        if (existing.type != type) {
            Log::Error("Component type name \"{}\" is registered twice: it stays with {}, {} is refused", name,
                       TypeName(existing.type), TypeName(type));
            return nullptr;
        }
        // Reuses the entry in place, so pointers to it stay valid. Without the clear, registering
        // the type again would list its fields twice.
        existing.create = std::move(create);
        existing.fields.clear();
        existing.check = nullptr;
        return &existing;
    }
    ComponentType& added = Types().emplace_back();
    added.name = std::move(name);
    added.type = type;
    added.create = std::move(create);
    return &added;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
    for (const auto& t : Types()) {
        if (t.name == name) return &t;
    }
    return nullptr;
}

const ComponentType* ComponentRegistry::FindFor(const Component& component) {
    // Matches the exact dynamic type: a component of an unregistered subclass gives null even when
    // its base is registered.
    std::type_index index(typeid(component));
    for (const auto& t : Types()) {
        if (t.type == index) return &t;
    }
    return nullptr;
}

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> names;
    for (const auto& t : Types()) names.push_back(t.name);
    return names;
}

}  // namespace eng

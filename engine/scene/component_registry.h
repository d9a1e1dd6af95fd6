#pragma once
// The component registry: every component type that scene and template files may name registers its type
// name and its fields here, once, at start-up. The loader refuses unknown types and fields.
//
//   ComponentRegistry::Register<Spinner>("Spinner").Field("speed", &Spinner::speed).Field("target",
//   &Spinner::target);
//
// Field() is defined in component_fields.h, which only the registering .cpp files include (it pulls in the
// JSON library); this header stays light.
#include "engine/scene/component.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace eng {

using Json = nlohmann::ordered_json;
class LoadContext;
class SaveContext;

struct FieldBinding {
    std::string name;
    // Reads the field from JSON; false with `error` set when the value does not fit.
    std::function<bool(Component&, const Json&, LoadContext&, std::string& error)> read;
    // Writes the field's present value (used to copy live objects).
    std::function<void(const Component&, Json&, SaveContext&)> write;
};

struct ComponentType {
    std::string name;
    std::type_index type{typeid(void)};
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldBinding> fields;

    const FieldBinding* FindField(std::string_view field) const;
};

template <class T>
class ComponentTypeBuilder {
public:
    explicit ComponentTypeBuilder(ComponentType& type) : m_type(type) {}

    // A data member of T (or of a base of T); its type must have a codec in component_fields.h.
    template <class C, class M>
    ComponentTypeBuilder& Field(std::string name, M C::*member);
    // A field with its own reader and writer (nested records, properties with side effects).
    ComponentTypeBuilder& Custom(std::string name,
                                 std::function<bool(T&, const Json&, LoadContext&, std::string&)> read,
                                 std::function<void(const T&, Json&, SaveContext&)> write);

private:
    ComponentType& m_type;
};

class ComponentRegistry {
public:
    // Registering a name twice replaces the earlier entry (tests register their own fixtures).
    template <class T>
    static ComponentTypeBuilder<T> Register(std::string name) {
        ComponentType& type = Add(std::move(name), typeid(T), [] { return std::unique_ptr<Component>(new T()); });
        return ComponentTypeBuilder<T>(type);
    }
    static const ComponentType* Find(std::string_view name);
    static const ComponentType* FindFor(const Component& component);
    static std::vector<std::string> Names();

private:
    static ComponentType& Add(std::string name, std::type_index type,
                              std::function<std::unique_ptr<Component>()> create);
};

}  // namespace eng

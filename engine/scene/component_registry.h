#pragma once
// The component registry: every component type that scene and template files may name registers its type
// name and its fields here, once, at start-up. The loader refuses unknown types and fields.
//
//   ComponentRegistry::Register<Spinner>("Spinner").Field("speed", &Spinner::speed).Field("target",
//   &Spinner::target);
//
// A type may also check each built component as a whole once its tree is complete (Check below).
//
// A type without fields needs only this header. Field() and Property() are defined in component_fields.h, which
// only the .cpp files registering fields include; this header stays light (no JSON library, no codecs).
//
// Names are unique: registering a name that another C++ type holds is refused with an error and leaves the
// first registration in place. Registering the same type under the same name again (every runtime registers
// the engine's types) rebuilds its entry.
#include "engine/scene/component.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace eng {

class FieldValue;
class FieldWriter;
class LoadContext;
class SaveContext;
template <class V>
struct ValueCodec;

struct FieldBinding {
    std::string name;
    // Checks a value from a file without a component to put it in (files are checked when they are read);
    // false with `error` set when the value does not fit.
    std::function<bool(const FieldValue&, LoadContext&, std::string& error)> check;
    // Reads the field into a component; false with `error` set when the value does not fit.
    std::function<bool(Component&, const FieldValue&, LoadContext&, std::string& error)> read;
    // Writes the field's present value (used to copy live objects); null for fields that copies leave out.
    std::function<void(const Component&, FieldWriter&, SaveContext&)> write;
};

struct ComponentType {
    std::string name;
    std::type_index type{typeid(void)};
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldBinding> fields;
    // Checks a component that a scene or template built, once the whole tree exists and its references are
    // bound; false with `error` set refuses the load. Null: every component of the type is accepted.
    std::function<bool(const Component&, std::string& error)> check;

    const FieldBinding* FindField(std::string_view field) const;
};

template <class T>
class ComponentTypeBuilder {
public:
    // `type` null: the registration was refused and the fields go nowhere.
    explicit ComponentTypeBuilder(ComponentType* type) : m_type(type) {}

    // A data member of T (or of a base of T), by its type's codec or by `codec`.
    template <class C, class M>
    ComponentTypeBuilder& Field(std::string name, M C::*member);
    template <class C, class M>
    ComponentTypeBuilder& Field(std::string name, M C::*member, ValueCodec<M> codec);
    // A value read and written through the component's getter and setter (for values with rules, such as a
    // clamp). Either may be a member function (`&Lamp::Range`) or a callable taking the component; the value
    // cannot hold references (they bind after the setter has run).
    template <class Get, class Set>
    ComponentTypeBuilder& Property(std::string name, Get get, Set set);
    template <class Get, class Set, class V>
    ComponentTypeBuilder& Property(std::string name, Get get, Set set, ValueCodec<V> codec);

    // A load check of the whole component (see ComponentType::check), for values that only make sense together
    // or against the tree: a material slot the component will index, a child it will use. Several checks run
    // in the order given, the first refusal stopping the load.
    ComponentTypeBuilder& Check(std::function<bool(const T&, std::string& error)> check) {
        if (!m_type) return *this;
        m_type->check = [before = std::move(m_type->check), check = std::move(check)](const Component& component,
                                                                                        std::string& error) {
            if (before && !before(component, error)) return false;
            return check(static_cast<const T&>(component), error);
        };
        return *this;
    }

private:
    template <class V, class Read, class Get>
    ComponentTypeBuilder& Add(std::string name, const ValueCodec<V>& codec, Read read, Get get);

    ComponentType* m_type;
};

class ComponentRegistry {
public:
    // A refused registration (see above) returns a builder whose fields go nowhere.
    template <class T>
    static ComponentTypeBuilder<T> Register(std::string name) {
        static_assert(std::is_base_of_v<Component, T>, "registered types derive from eng::Component");
        return ComponentTypeBuilder<T>(
            Add(std::move(name), typeid(T), [] { return std::unique_ptr<Component>(std::make_unique<T>()); }));
    }

    static const ComponentType* Find(std::string_view name);
    static const ComponentType* FindFor(const Component& component);
    static std::vector<std::string> Names();

private:
    // The entry to fill, or nullptr when the name belongs to another type (logged).
    static ComponentType* Add(std::string name, std::type_index type,
                              std::function<std::unique_ptr<Component>()> create);
};

}  // namespace eng

#pragma once
// Field codecs for the component registry: how each field type reads from and writes to the JSON of scene
// and template files. Included only by .cpp files that register components.
//
// References: an object or component field holds {"ref": NODE_ID} (a node of the same file; a component
// reference takes the first component of that type on the node), or null. In copies of live objects, a
// reference to something outside the copied tree is written as {"external": INSTANCE_ID} and keeps pointing
// at the original target.
#include "engine/core/math.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include <nlohmann/json.hpp>

#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace eng {

class LoadContext {
public:
    std::string file;
    std::unordered_map<int, SceneObject*> nodes;
    std::vector<std::function<bool(std::string& error)>> deferred;

    // The object a reference names; nullptr with `error` set when it names nothing.
    SceneObject* ResolveObject(const Json& value, std::string& error) const;
};

class SaveContext {
public:
    std::unordered_map<const SceneObject*, int> ids;
    Json RefTo(const SceneObject* target) const;
};

template <class M, class Enable = void>
struct FieldCodec;

template <>
struct FieldCodec<bool> {
    static bool Read(bool& out, const Json& j, LoadContext&, std::string& error) {
        if (!j.is_boolean()) return error = "expected true or false", false;
        out = j.get<bool>();
        return true;
    }
    static void Write(const bool& v, Json& j, SaveContext&) { j = v; }
};

template <class M>
struct FieldCodec<M, std::enable_if_t<std::is_integral_v<M> && !std::is_same_v<M, bool>>> {
    static bool Read(M& out, const Json& j, LoadContext&, std::string& error) {
        if (!j.is_number_integer()) return error = "expected a whole number", false;
        out = j.get<M>();
        return true;
    }
    static void Write(const M& v, Json& j, SaveContext&) { j = v; }
};

template <class M>
struct FieldCodec<M, std::enable_if_t<std::is_floating_point_v<M>>> {
    static bool Read(M& out, const Json& j, LoadContext&, std::string& error) {
        if (!j.is_number()) return error = "expected a number", false;
        out = j.get<M>();
        return true;
    }
    static void Write(const M& v, Json& j, SaveContext&) { j = v; }
};

template <class M>
struct FieldCodec<M, std::enable_if_t<std::is_enum_v<M>>> {
    static bool Read(M& out, const Json& j, LoadContext&, std::string& error) {
        if (!j.is_number_integer()) return error = "expected a whole number", false;
        out = static_cast<M>(j.get<std::underlying_type_t<M>>());
        return true;
    }
    static void Write(const M& v, Json& j, SaveContext&) { j = static_cast<std::underlying_type_t<M>>(v); }
};

template <>
struct FieldCodec<std::string> {
    static bool Read(std::string& out, const Json& j, LoadContext&, std::string& error) {
        if (!j.is_string()) return error = "expected a string", false;
        out = j.get<std::string>();
        return true;
    }
    static void Write(const std::string& v, Json& j, SaveContext&) { j = v; }
};

bool ReadFloats(const Json& j, float* out, int count, std::string& error);

template <>
struct FieldCodec<Vector2> {
    static bool Read(Vector2& out, const Json& j, LoadContext&, std::string& e) { return ReadFloats(j, &out.x, 2, e); }
    static void Write(const Vector2& v, Json& j, SaveContext&) { j = Json::array({v.x, v.y}); }
};
template <>
struct FieldCodec<Vector3> {
    static bool Read(Vector3& out, const Json& j, LoadContext&, std::string& e) { return ReadFloats(j, &out.x, 3, e); }
    static void Write(const Vector3& v, Json& j, SaveContext&) { j = Json::array({v.x, v.y, v.z}); }
};
template <>
struct FieldCodec<Vector4> {
    static bool Read(Vector4& out, const Json& j, LoadContext&, std::string& e) { return ReadFloats(j, &out.x, 4, e); }
    static void Write(const Vector4& v, Json& j, SaveContext&) { j = Json::array({v.x, v.y, v.z, v.w}); }
};
template <>
struct FieldCodec<Color> {
    static bool Read(Color& out, const Json& j, LoadContext&, std::string& e) { return ReadFloats(j, &out.r, 4, e); }
    static void Write(const Color& v, Json& j, SaveContext&) { j = Json::array({v.r, v.g, v.b, v.a}); }
};
// Rotations are written as Euler angles in degrees.
template <>
struct FieldCodec<Quaternion> {
    static bool Read(Quaternion& out, const Json& j, LoadContext&, std::string& e) {
        Vector3 euler;
        if (!ReadFloats(j, &euler.x, 3, e)) return false;
        out = EulerToQuaternion(euler);
        return true;
    }
    static void Write(const Quaternion& v, Json& j, SaveContext&) {
        Vector3 e = QuaternionToEuler(v);
        j = Json::array({e.x, e.y, e.z});
    }
};

template <class U>
struct FieldCodec<Ref<U>> {
    static bool Read(Ref<U>& out, const Json& j, LoadContext& context, std::string& error) {
        out.Reset();
        if (j.is_null()) return true;
        if (!j.is_object() || (!j.contains("ref") && !j.contains("external"))) {
            return error = "expected {\"ref\": NODE_ID} or null", false;
        }
        Ref<U>* target = &out;
        Json copy = j;
        context.deferred.push_back([target, copy, &context](std::string& err) {
            SceneObject* object = context.ResolveObject(copy, err);
            if (!object) return false;
            if constexpr (std::is_same_v<U, SceneObject>) {
                *target = Ref<U>(object);
            } else if constexpr (std::is_same_v<U, Transform>) {
                *target = Ref<U>(object->GetTransform());
            } else {
                U* component = object->GetComponent<U>();
                if (!component) {
                    err = "node '" + object->Name() + "' has no component of the referenced type";
                    return false;
                }
                *target = Ref<U>(component);
            }
            return true;
        });
        return true;
    }
    static void Write(const Ref<U>& v, Json& j, SaveContext& context) {
        const U* target = v.Get();
        if (!target) {
            j = nullptr;
            return;
        }
        if constexpr (std::is_same_v<U, SceneObject>) {
            j = context.RefTo(target);
        } else {
            j = context.RefTo(target->GetSceneObject());
        }
    }
};

template <class E>
struct FieldCodec<std::vector<E>> {
    static bool Read(std::vector<E>& out, const Json& j, LoadContext& context, std::string& error) {
        if (!j.is_array()) return error = "expected a list", false;
        // Sized first so deferred references keep pointing at stable elements.
        out.clear();
        out.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            if (!FieldCodec<E>::Read(out[i], j[i], context, error)) {
                error = "element " + std::to_string(i) + ": " + error;
                return false;
            }
        }
        return true;
    }
    static void Write(const std::vector<E>& v, Json& j, SaveContext& context) {
        j = Json::array();
        for (const E& e : v) {
            Json item;
            FieldCodec<E>::Write(e, item, context);
            j.push_back(std::move(item));
        }
    }
};

template <class T>
template <class C, class M>
ComponentTypeBuilder<T>& ComponentTypeBuilder<T>::Field(std::string name, M C::*member) {
    static_assert(std::is_base_of_v<C, T>, "the member must belong to the component or one of its bases");
    FieldBinding binding;
    binding.name = std::move(name);
    binding.read = [member](Component& c, const Json& j, LoadContext& context, std::string& error) {
        return FieldCodec<M>::Read(static_cast<T&>(c).*member, j, context, error);
    };
    binding.write = [member](const Component& c, Json& j, SaveContext& context) {
        FieldCodec<M>::Write(static_cast<const T&>(c).*member, j, context);
    };
    m_type.fields.push_back(std::move(binding));
    return *this;
}

template <class T>
ComponentTypeBuilder<T>& ComponentTypeBuilder<T>::Custom(
    std::string name, std::function<bool(T&, const Json&, LoadContext&, std::string&)> read,
    std::function<void(const T&, Json&, SaveContext&)> write) {
    FieldBinding binding;
    binding.name = std::move(name);
    binding.read = [read](Component& c, const Json& j, LoadContext& context, std::string& error) {
        return read(static_cast<T&>(c), j, context, error);
    };
    binding.write = [write](const Component& c, Json& j, SaveContext& context) {
        if (write) write(static_cast<const T&>(c), j, context);
    };
    m_type.fields.push_back(std::move(binding));
    return *this;
}

}  // namespace eng

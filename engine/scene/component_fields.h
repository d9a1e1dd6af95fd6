#pragma once
// Field codecs and the registration builder's fields: how each field type reads from and writes to scene and
// template files. Included only by .cpp files that register components; it sees values through FieldValue and
// FieldWriter, never through the JSON library.
//
//   ComponentRegistry::Register<Lamp>("Lamp")
//       .Field("color", &Lamp::color)                                   // a member, by its type's codec
//       .Field("mode", &Lamp::mode, NamedEnum<LampMode>({{LampMode::On, "On"}, {LampMode::Off, "Off"}}))
//       .Property("range", &Lamp::Range, &Lamp::SetRange);              // through a getter and a setter
//
// Every field is checked when its file is read (with a scratch value, no component), so a bad value stops the
// file's loading instead of an instantiation later; reading into a component and writing copies use the same
// codec.
//
// References: an object or component field holds {"ref": NODE_ID} (a node of the same file; a component
// reference takes the first component of that type on the node), or null. In copies of live objects, a
// reference to something outside the copied tree is written as {"external": INSTANCE_ID} and keeps pointing
// at the original target; files cannot hold those.
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/field_value.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace eng {

// What reading fields needs beyond the value: the references, which resolve only once every node exists.
class LoadContext {
public:
    struct Reference {
        bool external = false;  // an instance id of a live object (copies) rather than a node id of the file
        std::uint64_t id = 0;
        // Takes the target once the tree exists; may refuse it with an error. Null while only checking.
        std::function<bool(SceneObject& target, std::string& error)> bind;
        std::string where;  // the file, line, node and field, for the loader's messages
    };

    // Checking a file (scratch values, nothing to bind) rather than building objects.
    bool checking = false;
    // Every reference read so far, in order.
    std::vector<Reference> references;

    // Reads a reference; false with `error` set when `value` is not {"ref": NODE_ID} (or, outside checks, an
    // {"external": ID}).
    bool DeferReference(const FieldValue& value, std::function<bool(SceneObject&, std::string&)> bind,
                        std::string& error);
};

// What writing fields of a live tree needs: the ids given to the tree's objects.
class SaveContext {
public:
    std::unordered_map<const SceneObject*, int> ids;
    void WriteReference(const SceneObject* target, FieldWriter& out) const;
};

template <class M, class Enable = void>
struct FieldCodec;

// A reader and a writer for one field type; the default is FieldCodec<V>'s.
template <class V>
struct ValueCodec {
    std::function<bool(V&, const FieldValue&, LoadContext&, std::string& error)> read;
    std::function<void(const V&, FieldWriter&, SaveContext&)> write;  // null: copies leave the field out
};

template <class V>
ValueCodec<V> CodecOf() {
    return {&FieldCodec<V>::Read, &FieldCodec<V>::Write};
}

bool ReadBool(bool& out, const FieldValue& j, std::string& error);
bool ReadWholeNumber(std::int64_t& out, const FieldValue& j, std::int64_t min, std::int64_t max, std::string& error);
bool ReadFloat(float& out, const FieldValue& j, std::string& error);
bool ReadString(std::string& out, const FieldValue& j, std::string& error);
// A list of exactly `count` numbers, each within the range of a float.
bool ReadFloats(const FieldValue& j, float* out, int count, std::string& error);

template <>
struct FieldCodec<bool> {
    static bool Read(bool& out, const FieldValue& j, LoadContext&, std::string& error) {
        return ReadBool(out, j, error);
    }
    static void Write(const bool& v, FieldWriter& j, SaveContext&) { j.SetBool(v); }
};

template <class M>
struct FieldCodec<M, std::enable_if_t<std::is_integral_v<M> && !std::is_same_v<M, bool>>> {
    static bool Read(M& out, const FieldValue& j, LoadContext&, std::string& error) {
        constexpr std::int64_t kMin = static_cast<std::int64_t>(std::numeric_limits<M>::min());
        constexpr std::int64_t kMax = std::numeric_limits<M>::max() > std::numeric_limits<std::int64_t>::max()
                                          ? std::numeric_limits<std::int64_t>::max()
                                          : static_cast<std::int64_t>(std::numeric_limits<M>::max());
        std::int64_t value = 0;
        if (!ReadWholeNumber(value, j, kMin, kMax, error)) return false;
        out = static_cast<M>(value);
        return true;
    }
    static void Write(const M& v, FieldWriter& j, SaveContext&) {
        if constexpr (std::is_signed_v<M>) {
            j.SetInteger(v);
        } else {
            j.SetUnsigned(v);
        }
    }
};

template <class M>
struct FieldCodec<M, std::enable_if_t<std::is_floating_point_v<M>>> {
    static bool Read(M& out, const FieldValue& j, LoadContext&, std::string& error) {
        float value = 0;
        if (!ReadFloat(value, j, error)) return false;
        out = static_cast<M>(value);
        return true;
    }
    static void Write(const M& v, FieldWriter& j, SaveContext&) { j.SetNumber(v); }
};

// Enumerations by their numbers; NamedEnum reads their names too.
template <class M>
struct FieldCodec<M, std::enable_if_t<std::is_enum_v<M>>> {
    using Underlying = std::underlying_type_t<M>;
    static bool Read(M& out, const FieldValue& j, LoadContext& context, std::string& error) {
        Underlying value{};
        if (!FieldCodec<Underlying>::Read(value, j, context, error)) return false;
        out = static_cast<M>(value);
        return true;
    }
    static void Write(const M& v, FieldWriter& j, SaveContext& context) {
        FieldCodec<Underlying>::Write(static_cast<Underlying>(v), j, context);
    }
};

template <>
struct FieldCodec<std::string> {
    static bool Read(std::string& out, const FieldValue& j, LoadContext&, std::string& error) {
        return ReadString(out, j, error);
    }
    static void Write(const std::string& v, FieldWriter& j, SaveContext&) { j.SetString(v); }
};

template <>
struct FieldCodec<Vector2> {
    static bool Read(Vector2& out, const FieldValue& j, LoadContext&, std::string& e) {
        return ReadFloats(j, &out.x, 2, e);
    }
    static void Write(const Vector2& v, FieldWriter& j, SaveContext&) { j.SetNumbers({v.x, v.y}); }
};
template <>
struct FieldCodec<Vector3> {
    static bool Read(Vector3& out, const FieldValue& j, LoadContext&, std::string& e) {
        return ReadFloats(j, &out.x, 3, e);
    }
    static void Write(const Vector3& v, FieldWriter& j, SaveContext&) { j.SetNumbers({v.x, v.y, v.z}); }
};
template <>
struct FieldCodec<Vector4> {
    static bool Read(Vector4& out, const FieldValue& j, LoadContext&, std::string& e) {
        return ReadFloats(j, &out.x, 4, e);
    }
    static void Write(const Vector4& v, FieldWriter& j, SaveContext&) { j.SetNumbers({v.x, v.y, v.z, v.w}); }
};
template <>
struct FieldCodec<Color> {
    static bool Read(Color& out, const FieldValue& j, LoadContext&, std::string& e) {
        return ReadFloats(j, &out.r, 4, e);
    }
    static void Write(const Color& v, FieldWriter& j, SaveContext&) { j.SetNumbers({v.r, v.g, v.b, v.a}); }
};
// Rectangles as [x, y, width, height].
template <>
struct FieldCodec<Rect> {
    static bool Read(Rect& out, const FieldValue& j, LoadContext&, std::string& e) {
        return ReadFloats(j, &out.x, 4, e);
    }
    static void Write(const Rect& v, FieldWriter& j, SaveContext&) { j.SetNumbers({v.x, v.y, v.width, v.height}); }
};
// Rotations are written as Euler angles in degrees.
template <>
struct FieldCodec<Quaternion> {
    static bool Read(Quaternion& out, const FieldValue& j, LoadContext&, std::string& e) {
        Vector3 euler;
        if (!ReadFloats(j, &euler.x, 3, e)) return false;
        out = EulerToQuaternion(euler);
        return true;
    }
    static void Write(const Quaternion& v, FieldWriter& j, SaveContext&) {
        const Vector3 e = QuaternionToEuler(v);
        j.SetNumbers({e.x, e.y, e.z});
    }
};

template <class U>
struct FieldCodec<Ref<U>> {
    static bool Read(Ref<U>& out, const FieldValue& j, LoadContext& context, std::string& error) {
        out.Reset();
        if (j.IsNull()) return true;
        Ref<U>* target = &out;
        return context.DeferReference(
            j,
            [target](SceneObject& object, std::string& err) {
                if constexpr (std::is_same_v<U, SceneObject>) {
                    *target = Ref<U>(&object);
                } else if constexpr (std::is_same_v<U, Transform>) {
                    *target = Ref<U>(object.GetTransform());
                } else {
                    U* component = object.GetComponent<U>();
                    if (!component) {
                        err = "node '" + object.Name() + "' has no component of the referenced type";
                        return false;
                    }
                    *target = Ref<U>(component);
                }
                return true;
            },
            error);
    }
    static void Write(const Ref<U>& v, FieldWriter& j, SaveContext& context) {
        const U* target = v.Get();
        if (!target) {
            j.SetNull();
        } else if constexpr (std::is_same_v<U, SceneObject>) {
            context.WriteReference(target, j);
        } else {
            context.WriteReference(target->GetSceneObject(), j);
        }
    }
};

template <class E>
struct FieldCodec<std::vector<E>> {
    static bool Read(std::vector<E>& out, const FieldValue& j, LoadContext& context, std::string& error) {
        if (!j.IsList()) return error = "expected a list", false;
        // Sized first so deferred references keep pointing at stable elements.
        out.clear();
        out.resize(j.Size());
        for (std::size_t i = 0; i < j.Size(); ++i) {
            if (!FieldCodec<E>::Read(out[i], j.At(i), context, error)) {
                error = "element " + std::to_string(i) + ": " + error;
                return false;
            }
        }
        return true;
    }
    static void Write(const std::vector<E>& v, FieldWriter& j, SaveContext& context) {
        j.SetList();
        for (const E& e : v) {
            FieldWriter item = j.Append();
            FieldCodec<E>::Write(e, item, context);
        }
    }
};

template <class E>
using EnumNames = std::vector<std::pair<E, const char*>>;

// An enumeration written by name; read by name or by number.
template <class E>
ValueCodec<E> NamedEnum(EnumNames<E> names) {
    ValueCodec<E> codec;
    codec.read = [names](E& out, const FieldValue& j, LoadContext&, std::string& error) {
        for (const auto& [e, n] : names) {
            if ((j.IsString() && j.AsString() == n) ||
                (j.IsInteger() && j.FitsInteger(static_cast<std::int64_t>(e), static_cast<std::int64_t>(e)))) {
                out = e;
                return true;
            }
        }
        error = "expected one of";
        for (const auto& [e, n] : names) error += std::string(" \"") + n + "\"";
        error += " or its number";
        return false;
    };
    codec.write = [names](const E& value, FieldWriter& j, SaveContext&) {
        for (const auto& [e, n] : names) {
            if (e == value) j.SetString(n);
        }
    };
    return codec;
}

template <class T>
template <class C, class M>
ComponentTypeBuilder<T>& ComponentTypeBuilder<T>::Field(std::string name, M C::*member) {
    return Field(std::move(name), member, CodecOf<M>());
}

template <class T>
template <class C, class M>
ComponentTypeBuilder<T>& ComponentTypeBuilder<T>::Field(std::string name, M C::*member, ValueCodec<M> codec) {
    static_assert(std::is_base_of_v<C, T>, "the member must belong to the component or one of its bases");
    // Read in place: a reference binds later, into the component's own member.
    return Add<M>(
        std::move(name), codec,
        [read = codec.read, member](Component& c, const FieldValue& j, LoadContext& context, std::string& error) {
            return read(static_cast<T&>(c).*member, j, context, error);
        },
        [member](const T& c) -> const M& { return c.*member; });
}

template <class T>
template <class Get, class Set>
ComponentTypeBuilder<T>& ComponentTypeBuilder<T>::Property(std::string name, Get get, Set set) {
    using V = std::decay_t<std::invoke_result_t<Get, const T&>>;
    return Property(std::move(name), std::move(get), std::move(set), CodecOf<V>());
}

template <class T>
template <class Get, class Set, class V>
ComponentTypeBuilder<T>& ComponentTypeBuilder<T>::Property(std::string name, Get get, Set set, ValueCodec<V> codec) {
    return Add<V>(
        std::move(name), codec,
        [read = codec.read, set](Component& c, const FieldValue& j, LoadContext& context, std::string& error) {
            V value{};
            const std::size_t referencesBefore = context.references.size();
            if (!read(value, j, context, error)) return false;
            // A reference binds later, through its address: one into this local would dangle.
            if (context.references.size() != referencesBefore) {
                context.references.resize(referencesBefore);
                error = "a property cannot hold references";
                return false;
            }
            std::invoke(set, static_cast<T&>(c), std::move(value));
            return true;
        },
        [get](const T& c) -> V { return std::invoke(get, c); });
}

template <class T>
template <class V, class Read, class Get>
ComponentTypeBuilder<T>& ComponentTypeBuilder<T>::Add(std::string name, const ValueCodec<V>& codec, Read read,
                                                      Get get) {
    if (!m_type) return *this;
    FieldBinding binding;
    binding.name = std::move(name);
    binding.check = [read = codec.read](const FieldValue& j, LoadContext& context, std::string& error) {
        V scratch{};
        return read(scratch, j, context, error);
    };
    binding.read = std::move(read);
    if (codec.write) {
        binding.write = [write = codec.write, get](const Component& c, FieldWriter& j, SaveContext& context) {
            write(get(static_cast<const T&>(c)), j, context);
        };
    }
    m_type->fields.push_back(std::move(binding));
    return *this;
}

}  // namespace eng

/*
 * Turns field values into C++ values and object references into records that are bound later. The
 * readers return false with a message in `error` when a value has the wrong type or range, and the
 * codecs pass that on. References can't be resolved while nodes are still being read, so
 * DeferReference queues them in the context in reading order. WriteReference produces the two
 * forms that DeferReference accepts.
 */
#include "engine/scene/component_fields.h"

#include <fmt/format.h>

#include <cmath>

namespace eng {

bool ReadBool(bool& out, const FieldValue& j, std::string& error) {
    if (!j.IsBool()) return error = "expected true or false", false;
    out = j.AsBool();
    return true;
}

bool ReadWholeNumber(std::int64_t& out, const FieldValue& j, std::int64_t min, std::int64_t max, std::string& error) {
    if (!j.IsInteger()) return error = "expected a whole number", false;
    // The integer codecs pass their type's limits, so their later narrowing cast loses nothing:
    // for an 8-bit unsigned field, 255 passes and 256 is refused.
    if (!j.FitsInteger(min, max)) return error = fmt::format("expected a whole number from {} to {}", min, max), false;
    out = j.AsInteger();
    return true;
}

bool ReadFloat(float& out, const FieldValue& j, std::string& error) {
    if (!j.IsNumber()) return error = "expected a number", false;
    const double value = j.AsNumber();
    // Tested after narrowing: 1e39 is finite as a double but becomes infinite as a float.
    if (!std::isfinite(static_cast<float>(value)))
        return error = "expected a number within the range of a float", false;
    out = static_cast<float>(value);
    return true;
}

bool ReadString(std::string& out, const FieldValue& j, std::string& error) {
    if (!j.IsString()) return error = "expected a string", false;
    out = j.AsString();
    return true;
}

bool ReadFloats(const FieldValue& j, float* out, int count, std::string& error) {
    const std::string expected = "expected a list of " + std::to_string(count) + " numbers";
    if (!j.IsList() || j.Size() != static_cast<std::size_t>(count)) return error = expected, false;
    for (int i = 0; i < count; ++i) {
        if (!ReadFloat(out[i], j.At(static_cast<std::size_t>(i)), error)) {
            // Wraps the inner message, for example "expected a list of 3 numbers (element 1:
            // expected a number)". Elements before the failing one have already been written to
            // `out`.
            error = expected + " (element " + std::to_string(i) + ": " + error + ")";
            return false;
        }
    }
    return true;
}

bool LoadContext::DeferReference(const FieldValue& value, std::function<bool(SceneObject&, std::string&)> bind,
                                 std::string& error) {
    Reference reference;
    // The size test refuses an object that carries any key besides "ref".
    if (value.IsObject() && value.Size() == 1 && value.Has("ref")) {
        const FieldValue id = value.Member("ref");
        if (!id.IsInteger() || !id.FitsInteger(1, std::numeric_limits<int>::max())) {
            return error = "\"ref\" must be a node id (a whole number > 0)", false;
        }
        reference.id = static_cast<std::uint64_t>(id.AsInteger());
    } else if (!checking && value.IsObject() && value.Size() == 1 && value.Has("external") &&
               value.Member("external").IsInteger()) {
        reference.external = true;
        reference.id = value.Member("external").AsUnsigned();
    } else {
        return error = "expected {\"ref\": NODE_ID} or null", false;
    }
    // While checking, the target is a scratch value that dies when the check returns, so a
    // callback holding its address must not be kept.
    if (!checking) reference.bind = std::move(bind);
    references.push_back(std::move(reference));
    return true;
}

// Expects a non-null target, because the external branch dereferences it; the Ref codec writes
// null itself for an empty reference.
void SaveContext::WriteReference(const SceneObject* target, FieldWriter& out) const {
    auto it = ids.find(target);
    if (it != ids.end()) {
        out.Member("ref").SetInteger(it->second);
    } else {
        out.Member("external").SetUnsigned(target->InstanceId());
    }
}

}  // namespace eng

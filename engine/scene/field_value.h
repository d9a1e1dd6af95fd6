#pragma once
// Field values of scene and template files, seen through two small handles so that code registering components
// reads and writes them without including the JSON library (which costs every including file seconds).
//
// FieldValue is a read-only view of one value; FieldWriter fills one value in. Both point into a document owned
// elsewhere and must not outlive it. Asking a value for the wrong kind (AsString of a number, an element past
// the end) is a programmer error: check the kind first, as every codec does.
#include "engine/core/json_reader.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

namespace eng {

class FieldValue {
public:
    explicit FieldValue(const Json& json) : m_json(&json) {}

    bool IsNull() const;
    bool IsBool() const;
    bool IsInteger() const;  // a number written without a fraction or exponent
    bool IsNumber() const;
    bool IsString() const;
    bool IsList() const;
    bool IsObject() const;

    bool AsBool() const;
    // Whole numbers: IsInteger() first; FitsInteger tells whether the value lies within [min, max].
    bool FitsInteger(std::int64_t min, std::int64_t max) const;
    std::int64_t AsInteger() const;
    std::uint64_t AsUnsigned() const;
    double AsNumber() const;
    std::string AsString() const;

    // Elements of a list, or members of an object.
    std::size_t Size() const;
    FieldValue At(std::size_t index) const;
    bool Has(std::string_view key) const;
    FieldValue Member(std::string_view key) const;
    // The members of an object in file order; stops early when `visit` returns false, and returns false then.
    bool ForEachMember(const std::function<bool(std::string_view key, const FieldValue& value)>& visit) const;

private:
    const Json* m_json;
};

class FieldWriter {
public:
    explicit FieldWriter(Json& json) : m_json(&json) {}

    void SetNull();
    void SetBool(bool value);
    void SetInteger(std::int64_t value);
    void SetUnsigned(std::uint64_t value);
    void SetNumber(double value);
    void SetString(std::string_view value);
    // A list of numbers (vectors, colours, rectangles).
    void SetNumbers(std::initializer_list<float> values);
    // Makes the value an empty list.
    void SetList();
    // A new last element of the list (the value becomes a list first if it is not one), and the member `key` of
    // the object (added, null, when absent; the value becomes an object first). Pitfall: the writer returned is
    // good until the next Append or Member on the same value; fill each element before adding the next.
    FieldWriter Append();
    FieldWriter Member(std::string_view key);

private:
    Json* m_json;
};

}  // namespace eng

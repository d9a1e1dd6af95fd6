/*
 * Implements both handles as thin calls on a JSON node they point to but do not own. Reads return
 * copied scalars or new handles into the same document, and writes replace the node's value in
 * place. At and Member check their preconditions by assert alone.
 */
#include "engine/scene/field_value.h"

#include <nlohmann/json.hpp>

#include <cassert>

namespace eng {

bool FieldValue::IsNull() const {
    return m_json->is_null();
}
bool FieldValue::IsBool() const {
    return m_json->is_boolean();
}
bool FieldValue::IsInteger() const {
    // True for signed and unsigned storage alike; 3.0 is stored as floating point and gives false.
    return m_json->is_number_integer();
}
bool FieldValue::IsNumber() const {
    return m_json->is_number();
}
bool FieldValue::IsString() const {
    return m_json->is_string();
}
bool FieldValue::IsList() const {
    return m_json->is_array();
}
bool FieldValue::IsObject() const {
    return m_json->is_object();
}

bool FieldValue::AsBool() const {
    return m_json->get<bool>();
}

bool FieldValue::FitsInteger(std::int64_t min, std::int64_t max) const {
    // Unsigned values are compared as unsigned because a large one would wrap as int64:
    // 18446744073709551615 would read as -1 and pass a range of -1 to 5. A negative max rejects
    // everything here, and a min of zero or less needs no lower test.
    if (m_json->is_number_unsigned()) {
        const std::uint64_t value = m_json->get<std::uint64_t>();
        return max >= 0 && value <= static_cast<std::uint64_t>(max) &&
               (min <= 0 || value >= static_cast<std::uint64_t>(min));
    }
    if (!m_json->is_number_integer()) return false;
    const std::int64_t value = m_json->get<std::int64_t>();
    return value >= min && value <= max;
}

std::int64_t FieldValue::AsInteger() const {
    return m_json->get<std::int64_t>();
}
std::uint64_t FieldValue::AsUnsigned() const {
    return m_json->get<std::uint64_t>();
}
double FieldValue::AsNumber() const {
    return m_json->get<double>();
}
std::string FieldValue::AsString() const {
    return m_json->get<std::string>();
}

std::size_t FieldValue::Size() const {
    // The library reports size 1 for a string, number or boolean; here those count as 0.
    return m_json->is_structured() ? m_json->size() : 0;
}

FieldValue FieldValue::At(std::size_t index) const {
    assert(m_json->is_array() && index < m_json->size() && "FieldValue::At needs an element of a list");
    return FieldValue((*m_json)[index]);
}

bool FieldValue::Has(std::string_view key) const {
    return m_json->is_object() && m_json->contains(key);
}

FieldValue FieldValue::Member(std::string_view key) const {
    assert(Has(key) && "FieldValue::Member needs a member of an object");
    return FieldValue(*m_json->find(key));
}

bool FieldValue::ForEachMember(const std::function<bool(std::string_view, const FieldValue&)>& visit) const {
    // A value that is not an object counts as a completed walk, so a true result does not prove
    // that it was one.
    if (!m_json->is_object()) return true;
    for (auto it = m_json->begin(); it != m_json->end(); ++it) {
        if (!visit(it.key(), FieldValue(*it))) return false;
    }
    return true;
}

void FieldWriter::SetNull() {
    *m_json = nullptr;
}
void FieldWriter::SetBool(bool value) {
    *m_json = value;
}
void FieldWriter::SetInteger(std::int64_t value) {
    *m_json = value;
}
void FieldWriter::SetUnsigned(std::uint64_t value) {
    *m_json = value;
}
void FieldWriter::SetNumber(double value) {
    *m_json = value;
}
void FieldWriter::SetString(std::string_view value) {
    *m_json = std::string(value);
}

void FieldWriter::SetNumbers(std::initializer_list<float> values) {
    *m_json = Json::array();
    for (float v : values) m_json->push_back(v);
}

void FieldWriter::SetList() {
    *m_json = Json::array();
}

FieldWriter FieldWriter::Append() {
    // An earlier value of another kind, even a filled object, is discarded here.
    if (!m_json->is_array()) *m_json = Json::array();
    // The null is a placeholder that the returned writer fills in. A later push_back may
    // reallocate the array, which is why that writer does not survive the next Append.
    m_json->push_back(nullptr);
    return FieldWriter(m_json->back());
}

FieldWriter FieldWriter::Member(std::string_view key) {
    if (!m_json->is_object()) *m_json = Json::object();
    return FieldWriter((*m_json)[std::string(key)]);
}

}  // namespace eng

/*
 * Holds the part of a state machine that doesn't depend on the owner type: named std::any values
 * its states share, and the label for log lines.
 */
#include "framework/core/fsm.h"

#include "engine/core/type_name.h"


#include <cstdlib>

namespace fw {

FsmBase::~FsmBase() = default;

void FsmBase::SetData(std::string name, std::any value) {
    m_data.insert_or_assign(std::move(name), std::move(value));
}

std::any FsmBase::GetData(std::string_view name) const {
    auto found = m_data.find(name);
    return found == m_data.end() ? std::any() : found->second;
}

bool FsmBase::HasData(std::string_view name) const {
    return m_data.find(name) != m_data.end();
}

bool FsmBase::RemoveData(std::string_view name) {
    auto found = m_data.find(name);
    if (found == m_data.end()) return false;
    // Erasing through the iterator spares building a std::string from the view.
    m_data.erase(found);
    return true;
}

std::string FsmBase::FullName() const {
    return eng::TypeName(OwnerType()) + "." + m_name;
}

}  // namespace fw

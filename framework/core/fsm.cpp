#include "framework/core/fsm.h"

#include <cxxabi.h>

#include <cstdlib>

namespace fw {

namespace detail {

std::string TypeName(std::type_index type) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     &std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

}  // namespace detail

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
    m_data.erase(found);
    return true;
}

std::string FsmBase::FullName() const {
    return detail::TypeName(OwnerType()) + "." + m_name;
}

}  // namespace fw

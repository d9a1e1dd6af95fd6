/*
 * Demangles a type's name through the C++ ABI and finds the short form by scanning the result
 * once, counting angle brackets.
 */
#include "engine/core/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace eng {

std::string TypeName(std::type_index type) {
    int status = 0;
    // The demangler allocates its result with malloc, so free must release it, not delete.
    std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     &std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

std::string ShortTypeName(std::type_index type) {
    const std::string name = TypeName(type);
    // The last "::" outside template arguments ends the qualification.
    std::size_t start = 0;
    int depth = 0;
    for (std::size_t i = 0; i + 1 < name.size(); ++i) {
        if (name[i] == '<') ++depth;
        if (name[i] == '>') --depth;
        // In "a::B<c::D>" the first "::" sets start to 3; the second lies at depth 1 and is
        // skipped, which leaves "B<c::D>".
        if (depth == 0 && name[i] == ':' && name[i + 1] == ':') start = i + 2;
    }
    return name.substr(start);
}

}  // namespace eng

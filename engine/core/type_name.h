#pragma once
// Readable names of C++ types, for messages and for names derived from a type ("EventMgr" for an object made
// for Vostrel::EventMgr).
#include <string>
#include <typeindex>
#include <typeinfo>

namespace eng {

// The demangled, fully qualified name ("Vostrel::DRSound"); the raw name when it does not demangle.
std::string TypeName(std::type_index type);
// The name without its namespaces and enclosing classes ("DRSound"); template arguments keep theirs.
std::string ShortTypeName(std::type_index type);

}  // namespace eng

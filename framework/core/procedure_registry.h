#pragma once
// Procedures by type name, so a boot scene file can list the procedures it wants ("ProcedureSplash") and name the
// first one. Procedure types register once, typically from a static initializer next to their class; the registry
// makes a fresh instance per Create. Thread-safe.
#include "framework/core/procedure_manager.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace fw {

class ProcedureRegistry {
public:
    using Factory = std::unique_ptr<ProcedureBase> (*)();

    // Registers T under `typeName`. An empty name, or one already taken, is refused with an error log (the first
    // registration stays).
    template <class T>
    static void Register(std::string typeName) {
        static_assert(std::is_base_of_v<ProcedureBase, T>, "procedures derive from fw::ProcedureBase");
        static_assert(std::is_default_constructible_v<T>, "registered procedures need a default constructor");
        Add(std::move(typeName), [] { return std::unique_ptr<ProcedureBase>(std::make_unique<T>()); });
    }

    // A new procedure of the type registered under `typeName`; null for an unknown name (the caller reports it,
    // knowing which file asked) or when the constructor throws (logged).
    static std::unique_ptr<ProcedureBase> Create(std::string_view typeName);
    static bool Has(std::string_view typeName);
    // Every registered name, sorted.
    static std::vector<std::string> Names();

private:
    static void Add(std::string typeName, Factory factory);
};

}  // namespace fw

#include "framework/core/procedure_registry.h"

#include "engine/core/guarded_call.h"
#include "engine/core/log.h"

#include <map>
#include <mutex>

namespace fw {
namespace {

struct Registry {
    std::mutex mutex;
    std::map<std::string, ProcedureRegistry::Factory, std::less<>> factories;
};

// Built on first use, so registrations from static initializers in any translation unit find it ready.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

void ProcedureRegistry::Add(std::string typeName, Factory factory) {
    if (typeName.empty()) {
        eng::Log::Error("ProcedureRegistry: a procedure registered with an empty name");
        return;
    }
    Registry& registry = TheRegistry();
    bool added;
    {
        std::lock_guard lock(registry.mutex);
        added = registry.factories.emplace(typeName, factory).second;
    }
    if (!added) eng::Log::Error("ProcedureRegistry: procedure '{}' is registered twice", typeName);
}

std::unique_ptr<ProcedureBase> ProcedureRegistry::Create(std::string_view typeName) {
    Factory factory = nullptr;
    {
        Registry& registry = TheRegistry();
        std::lock_guard lock(registry.mutex);
        auto found = registry.factories.find(typeName);
        if (found == registry.factories.end()) return nullptr;
        factory = found->second;
    }
    std::unique_ptr<ProcedureBase> procedure;
    eng::GuardedCall([&] { return fmt::format("ProcedureRegistry: making procedure '{}'", typeName); },
                     [&] { procedure = factory(); });
    return procedure;
}

bool ProcedureRegistry::Has(std::string_view typeName) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    return registry.factories.find(typeName) != registry.factories.end();
}

std::vector<std::string> ProcedureRegistry::Names() {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    std::vector<std::string> names;
    names.reserve(registry.factories.size());
    for (const auto& [name, factory] : registry.factories) names.push_back(name);
    return names;
}

}  // namespace fw

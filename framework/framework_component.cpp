/*
 * Keeps two process-wide lists: the registered components in registration order, and the module
 * ticks sorted by ModuleOrder. A component enters the first list in Awake and leaves it in
 * OnDestroy; a module is added and removed by id. UpdateModules runs the ticks front to back and
 * Shutdown walks the components back to front, both over a copy of their list and with each call
 * guarded.
 */
#include "framework/framework_component.h"

#include "engine/core/guarded_call.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"

#include <algorithm>

namespace fw {
namespace {

struct Module {
    int id;
    ModuleOrder order;
    std::function<void(float, float)> tick;
};

std::vector<Module>& Modules() {
    static std::vector<Module> modules;
    return modules;
}

int s_nextModuleId = 1;

}  // namespace

void FrameworkComponent::Awake() {
    Framework::Register(this);
}

void FrameworkComponent::OnDestroy() {
    Framework::Unregister(this);
}

std::vector<FrameworkComponent*>& Framework::Components() {
    static std::vector<FrameworkComponent*> components;
    return components;
}

void Framework::Register(FrameworkComponent* component) {
    auto& list = Components();
    for (FrameworkComponent* existing : list) {
        // Exact dynamic types are compared, so a derived type may register beside its base. The
        // same object registering twice passes this check and is kept single by the find below.
        if (typeid(*existing) == typeid(*component) && existing != component) {
            eng::Log::Error("A second {} was created; the framework keeps the first", component->TypeName());
            return;
        }
    }
    if (std::find(list.begin(), list.end(), component) == list.end()) list.push_back(component);
}

void Framework::Unregister(FrameworkComponent* component) {
    // Erases nothing for a component that Register refused, so destroying a duplicate leaves the
    // first one registered.
    std::erase(Components(), component);
}

int Framework::AddModule(ModuleOrder order, std::function<void(float, float)> tick) {
    int id = s_nextModuleId++;
    auto& modules = Modules();
    // upper_bound places a module after those of equal order: with 0, 10, 10 and 30 present, a new
    // 10 lands just before the 30.
    auto at = std::upper_bound(modules.begin(), modules.end(), order,
                               [](ModuleOrder o, const Module& m) { return o < m.order; });
    modules.insert(at, Module{id, order, std::move(tick)});
    return id;
}

void Framework::RemoveModule(int id) {
    std::erase_if(Modules(), [id](const Module& m) { return m.id == id; });
}

void Framework::UpdateModules(float elapseSeconds, float realElapseSeconds) {
    // A copy: a tick may add or remove modules (a component created or destroyed by a procedure).
    std::vector<Module> modules = Modules();
    for (const Module& m : modules) {
        eng::GuardedCall("A framework module's update", m.tick, elapseSeconds, realElapseSeconds);
    }
}

void Framework::Shutdown() {
    std::vector<FrameworkComponent*> components = Components();
    for (auto it = components.rbegin(); it != components.rend(); ++it) {
        FrameworkComponent& component = **it;
        eng::GuardedCall([&] { return fmt::format("The framework shutdown of {}", component.TypeName()); },
                         [&] { component.OnFrameworkShutdown(); });
    }
}

void ReportAssetFailure(const std::string& assetName, const std::string& reason) {
    eng::Log::Error("Failed to load '{}': {}", assetName, reason);
    eng::Trace::Write("asset_failed", {{"asset", assetName}, {"reason", reason}});
}

}  // namespace fw

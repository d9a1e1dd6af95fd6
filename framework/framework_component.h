#pragma once
// The application framework as scene components. Each framework component registers itself with
// fw::Framework when it wakes, so game code finds it by type; the base component ticks the framework's
// modules (resources, events, state machines, forms, sounds) once per frame, in a fixed order.
#include "engine/scene/component.h"

#include <functional>
#include <typeinfo>
#include <vector>

namespace fw {

class FrameworkComponent : public eng::Component {
public:
    // Stops the component's module before the program ends; the framework calls it in reverse order of
    // registration, so the procedures leave while the event pool they unsubscribe from still works.
    virtual void OnFrameworkShutdown() {}

protected:
    void Awake() override;
    void OnDestroy() override;
};

// Modules tick in this order within a frame: loads complete first, so their events dispatch in the same
// frame, and the procedures and forms see them in that frame too.
enum class ModuleOrder { Resource = 0, Event = 10, Fsm = 20, UI = 30, Sound = 40 };

class Framework {
public:
    template <class T>
    static T* GetComponent() {
        for (FrameworkComponent* c : Components()) {
            if (auto* t = dynamic_cast<T*>(c)) return t;
        }
        return nullptr;
    }

    static void Register(FrameworkComponent* component);
    static void Unregister(FrameworkComponent* component);

    // A module's per-frame tick; removed with RemoveModule (components do so when destroyed).
    static int AddModule(ModuleOrder order, std::function<void(float elapseSeconds, float realElapseSeconds)> tick);
    static void RemoveModule(int id);
    static void UpdateModules(float elapseSeconds, float realElapseSeconds);
    // Shuts every registered component down, the last registered first.
    static void Shutdown();
    // Forgets every registered component and module without calling them, as in a fresh program. Between runs
    // only: a live component would stay unregistered.
    static void Reset();

private:
    static std::vector<FrameworkComponent*>& Components();
};

// Reports a failed load in one shape everywhere: an error log line and an "asset_failed" trace line.
void ReportAssetFailure(const std::string& assetName, const std::string& reason);

// Registers every framework component type for scene files (called once at start-up).
void RegisterFrameworkComponents();

}  // namespace fw

#pragma once
// The per-owner state machine service as a framework component: machines are created and destroyed by
// (owner type, name) and ticked once per frame.
#include "framework/core/fsm_manager.h"
#include "framework/framework_component.h"

namespace fw {

class FsmComponent : public FrameworkComponent {
public:
    template <class T>
    IFsm<T>* CreateFsm(std::string name, T* owner, std::vector<std::unique_ptr<FsmState<T>>> states) {
        return m_fsms.CreateFsm<T>(std::move(name), owner, std::move(states));
    }
    template <class T>
    bool DestroyFsm(std::string_view name) {
        return m_fsms.DestroyFsm<T>(name);
    }
    template <class T>
    bool HasFsm(std::string_view name) const {
        return m_fsms.HasFsm<T>(name);
    }
    template <class T>
    IFsm<T>* GetFsm(std::string_view name) const {
        return m_fsms.GetFsm<T>(name);
    }
    int Count() const { return m_fsms.Count(); }

    FsmManager& Manager() { return m_fsms; }
    void OnFrameworkShutdown() override { m_fsms.Shutdown(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    FsmManager m_fsms;
    int m_module = 0;
};

}  // namespace fw

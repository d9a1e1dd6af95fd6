#pragma once
// TouchControls: the touch-screen action set, built from its JSON text when constructed: one map "Touch" with
// the pass-through action "Pos" on the first two listed touches. The touch scheme builds it but polls the touches
// itself and never enables it. Lookup and load failures throw as DefControls' do.
//
// Starts disabled. Owns its set; the references stay valid while it lives.
#include "engine/input/input_action_set.h"

#include <memory>
#include <string_view>

class TouchControls {
    // First: the references below point into it, so it is built before them.
    std::unique_ptr<eng::InputActionSet> _asset;

public:
    // The action set's JSON text.
    static std::string_view Json();

    TouchControls();
    TouchControls(const TouchControls&) = delete;
    TouchControls& operator=(const TouchControls&) = delete;

    eng::InputActionSet& asset() const { return *_asset; }
    void Enable() { _asset->Enable(); }
    void Disable() { _asset->Disable(); }

    eng::InputActionMap& m_Touch;
    eng::InputAction& m_Touch_Pos;
};

#pragma once
// DefControls: the keyboard and mouse action set, built from its JSON text when constructed: one map "Key" with
// "Move" (W, S, A, D; "Press"), "Jump" (Space; "Tap") and "View" (the mouse movement). The maps and actions are
// looked up by name once; a missing one (a fault of the text) throws std::out_of_range, a text that does not load
// throws std::runtime_error with the loader's message.
//
// Starts disabled. Owns its set; the references stay valid while it lives.
#include "engine/input/input_action_set.h"

#include <memory>
#include <string_view>

class DefControls {
    // First: the references below point into it, so it is built before them.
    std::unique_ptr<eng::InputActionSet> _asset;

public:
    // The action set's JSON text.
    static std::string_view Json();

    DefControls();
    DefControls(const DefControls&) = delete;
    DefControls& operator=(const DefControls&) = delete;

    eng::InputActionSet& asset() const { return *_asset; }
    void Enable() { _asset->Enable(); }
    void Disable() { _asset->Disable(); }

    eng::InputActionMap& m_Key;
    eng::InputAction& m_Key_Move;
    eng::InputAction& m_Key_Jump;
    eng::InputAction& m_Key_View;
};

#pragma once
// eng::InputActionSystem: the frame's one pass over the enabled input actions. Enabling an action puts it on the
// list, disabling or destroying it takes it off. Update runs once per frame in the input phase, after the
// platform events and the scripted input are in eng::Input; every action signal fires inside it.
//
// A listener may enable, disable or destroy any action: one taken off during the pass is not updated after, one
// put on during it waits for the next frame. Main thread only.
#include <cstddef>

namespace eng {

class InputAction;

class InputActionSystem {
public:
    static void Update();
    static std::size_t EnabledCount();

private:
    friend class InputAction;
    static void Add(InputAction& action);
    static void Remove(InputAction& action);
};

}  // namespace eng

#pragma once
// eng::Animator: plays an animation controller asset (engine/anim/animator_controller.h) on the object it sits
// on: parameters (floats, bools, triggers) drive transitions between states; each state plays a clip, or a 1D
// blend of clips on a float parameter, whose curves move the object's descendants (local positions and
// rotations, by child path). A clip may also carry root motion: how far the object itself travels over the
// clip. With root motion applied, each frame adds the travel of that frame to the object's local position, so
// whoever owns the object (a runner's body) can take the offset over and zero it.
//
// Frame: every enabled animator advances once per frame, in the routines phase after routines and tweens
// (Animator::AdvanceAll, called by the runtime). Per layer, in this order: the first transition whose conditions
// hold fires (a trigger it tests is consumed); then the current state's time advances by the frame time times
// the state's speed; then the pose is written and the root motion delta applied. Parameters set during Update
// therefore show in the same frame. A disabled animator (or one on an inactive object) is frozen: its time,
// pose and parameters stay as they are.
//
// Controller: set by asset name ("Assets/GameMain/Res/Anim/Runner.controller.json"), loaded at once and shared
// by every animator naming it. A scene or template file naming a controller that does not load is refused;
// SetController with such a name logs the reason and leaves the animator idle. Parameters of an animator without
// a controller, and names its controller lacks, read as unset (0, false), and setting them changes nothing; each
// such name is logged once per animator. Child paths the object does not have are skipped (logged once).
//
// Lifetime: the animator keeps its controller alive. It finds the animated descendants by path at its first
// advance after a controller is bound and keeps Refs to them, so a destroyed child is skipped, not reached.
// Disabling keeps the state: enabled again, the animator goes on where it stopped.
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class AnimatorController;
struct AnimatorTransition;

struct AnimatorStateInfo {
    std::string name;             // the state's name; empty when the layer has no state
    float normalizedTime = 0.0f;  // time in the state over its clip's length: 1 = one play; keeps growing
    float length = 0.0f;          // seconds of one play at speed 1

    bool IsName(std::string_view stateName) const { return name == stateName; }
};

class Animator : public Component {
public:
    Animator();
    ~Animator() override;

    // The controller's asset name; empty for none. Setting it (re)binds at once and starts every layer in its
    // default state with the parameters at their defaults.
    const std::string& Controller() const { return m_controllerName; }
    void SetController(std::string assetName);
    // The bound controller, or null (none set, or it did not load).
    const AnimatorController* ControllerAsset() const { return m_controller.get(); }
    // Binds a controller built in code (no asset name: copies of this animator get none); restarts as above.
    void SetControllerAsset(std::shared_ptr<const AnimatorController> controller);

    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    // A trigger stays set until a transition that tests it fires (which consumes it) or ResetTrigger.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetTrigger(std::string_view name) const;

    // The state playing on `layer` (0 is the base layer); an empty info for a layer the controller lacks.
    AnimatorStateInfo GetCurrentStateInfo(int layer) const;
    int LayerCount() const;
    // Whether `layer` is cross-fading from its previous state into the current one.
    bool IsInTransition(int layer) const;

    // Root motion: off, clips' root curves are ignored and the object stays where it is put.
    bool ApplyRootMotion() const { return m_applyRootMotion; }
    void SetApplyRootMotion(bool apply) { m_applyRootMotion = apply; }

    // Advances this animator by `deltaSeconds` (>= 0), whether or not it is enabled; AdvanceAll skips disabled
    // ones. For tests and tools that step one animator by hand.
    void Advance(float deltaSeconds);
    // Advances every enabled animator on an active object by `deltaSeconds`, in the order they were enabled.
    static void AdvanceAll(float deltaSeconds);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend void RegisterAnimComponents();
    struct Runtime;

    void Bind();
    void BindTargets();
    // Index of the parameter `name` of type `wantedType` (an AnimatorParameterType), or -1 (warned once).
    int Parameter(std::string_view name, int wantedType) const;
    float StateLength(int layer, int state) const;
    bool ConditionsHold(const AnimatorTransition& transition) const;
    void RunTransitions(int layer);
    void AccumulatePose(int layer, int state, double time, float weight);
    Vector3 RootDelta(int layer, int state, double from, double to);

    std::string m_controllerName;
    bool m_applyRootMotion = false;
    std::shared_ptr<const AnimatorController> m_controller;
    std::unique_ptr<Runtime> m_state;
};

}  // namespace eng

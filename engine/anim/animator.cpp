/*
 * Plays a controller's state machines and writes the blended pose to the transforms below the
 * animated object. Setting a controller binds fresh playback state; callers then change parameters
 * by name, and AdvanceAll steps the enabled animators. For each layer, Advance runs transitions,
 * moves the state times and gathers a weighted pose, then writes the merged result once and moves
 * the object by its root motion. Parameters, layers and targets are held by index in the
 * controller's order, so they are valid only for the controller they were bound to.
 */
#include "engine/anim/animator.h"

#include "engine/anim/animator_controller.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace eng {
namespace {

// Enabled animators, in the order they were enabled. Refs, so a destroyed animator that missed its OnDisable
// cannot be reached; main thread only.
std::vector<Ref<Animator>>& EnabledAnimators() {
    static std::vector<Ref<Animator>> list;
    return list;
}

// One path's accumulated pose: weighted sums, divided out when written.
struct PoseEntry {
    // Each part has its own weight, since a curve may drive only position or only rotation. A
    // weight of 0 means nothing animated that part, and the transform is then left alone.
    Vector3 position{0.0f, 0.0f, 0.0f};
    float positionWeight = 0.0f;
    glm::vec4 rotation{0.0f};
    float rotationWeight = 0.0f;
};

// The weight of each motion of a state at a parameter value; a plain clip has one motion of weight 1.
void MotionWeights(const AnimatorState& state, float value, std::vector<float>& out) {
    // Starts with every weight at 0, so the branches below set just the one or two motions that
    // play. A state without a clip must have at least one blend entry, as front() and back() are
    // read.
    out.assign(state.clip >= 0 ? 1 : state.blend.size(), 0.0f);
    if (state.clip >= 0) {
        out[0] = 1.0f;
        return;
    }
    const auto& blend = state.blend;
    if (value <= blend.front().threshold) {
        out.front() = 1.0f;
        return;
    }
    if (value >= blend.back().threshold) {
        out.back() = 1.0f;
        return;
    }
    // Needs thresholds in ascending order. With thresholds 0, 2 and 6, a value of 3 gives f = 0.25
    // and the weights 0, 0.75 and 0.25.
    for (std::size_t i = 0; i + 1 < blend.size(); ++i) {
        if (value < blend[i + 1].threshold) {
            const float f = (value - blend[i].threshold) / (blend[i + 1].threshold - blend[i].threshold);
            out[i] = 1.0f - f;
            out[i + 1] = f;
            return;
        }
    }
}

int MotionClip(const AnimatorState& state, std::size_t motion) {
    return state.clip >= 0 ? state.clip : state.blend[motion].clip;
}

// The clip time within one play at normalised time `t`. The whole plays come off in double, so a state that has
// looped for hours samples and moves as finely as in its first second.
float PlayTime(const AnimationClip& clip, double t) {
    // At t = 2.25 a looping 4 s clip is sampled at 1 s, while one that does not loop holds its end
    // at 4 s.
    const double play = clip.loop ? t - std::floor(t) : std::clamp(t, 0.0, 1.0);
    return static_cast<float>(play) * clip.length;
}

}  // namespace

// Everything that changes while playing lives here; the controller itself is const and can be
// shared between animators.
struct Animator::Runtime {
    // What one layer is playing, and what it fades from.
    struct Layer {
        int state = 0;
        double time = 0.0;  // normalised; double, as it keeps growing while a state loops
        // -1 when no cross-fade is running; the other fade fields mean something only while this
        // is 0 or more.
        int fromState = -1;
        double fromTime = 0.0;
        float fade = 0.0f;  // seconds into the cross-fade
        float fadeDuration = 0.0f;
    };

    std::vector<float> values;  // by parameter; bools and triggers 0 or 1
    std::vector<Layer> layers;
    std::vector<Ref<Transform>> targets;  // by the controller's paths
    bool targetsBound = false;
    // Parameter names already reported. The transparent comparison lets a string_view be looked up
    // without building a string.
    std::set<std::string, std::less<>> warned;
    // Scratch, kept to spare allocations every frame.
    std::vector<PoseEntry> pose;
    std::vector<PoseEntry> layerPose;
    std::vector<float> weights;
};

Animator::Animator() : m_state(std::make_unique<Runtime>()) {}

// Defaulted here, where Runtime is a complete type, because destroying the owned Runtime needs its
// definition.
Animator::~Animator() = default;

void Animator::SetController(std::string assetName) {
    m_controllerName = std::move(assetName);
    // Dropped before loading, so a failed load leaves no controller rather than the previous one.
    // Bind then empties the playback state and Advance returns at once.
    m_controller.reset();
    if (!m_controllerName.empty()) {
        auto loaded = AnimatorController::Load(m_controllerName);
        if (loaded) {
            m_controller = loaded.Value();
        } else {
            Log::Error("Animator on '{}': {}; it stays idle", GetSceneObject() ? GetSceneObject()->Path() : "?",
                       loaded.Error());
        }
    }
    Bind();
}

// Takes a controller that was built elsewhere, so no asset name is kept. Null is accepted and
// leaves the animator idle.
void Animator::SetControllerAsset(std::shared_ptr<const AnimatorController> controller) {
    m_controllerName.clear();
    m_controller = std::move(controller);
    Bind();
}

// Restarts playback: parameters go back to their defaults and each layer to its default state at
// time 0. The targets are dropped because they are indexed by the old controller's paths; the next
// Advance looks them up again.
void Animator::Bind() {
    Runtime& s = *m_state;
    s.values.clear();
    s.layers.clear();
    s.targets.clear();
    s.targetsBound = false;
    s.warned.clear();
    if (!m_controller) return;
    for (const AnimatorParameter& p : m_controller->parameters) s.values.push_back(p.defaultValue);
    for (const AnimatorLayer& layer : m_controller->layers) s.layers.push_back(Runtime::Layer{layer.defaultState});
}

// Returns the parameter's index, or -1 when the name is unknown, has another type or there is no
// controller. Setters then do nothing and getters return 0 or false. A name is warned about once
// per Bind, so a call repeated every frame does not flood the log.
int Animator::Parameter(std::string_view name, int wantedType) const {
    const int index = m_controller ? m_controller->FindParameter(name) : -1;
    const bool fits =
        index >= 0 && static_cast<int>(m_controller->parameters[static_cast<std::size_t>(index)].type) == wantedType;
    if (fits) return index;
    if (!m_state->warned.contains(name)) {
        m_state->warned.emplace(name);
        // Indexed by `wantedType`, so the order must match the values of AnimatorParameterType.
        static constexpr const char* kTypes[] = {"float", "bool", "trigger"};
        const std::string where = GetSceneObject() ? GetSceneObject()->Path() : "?";
        if (m_controller) {
            Log::Warn("Animator on '{}': controller '{}' has no {} parameter \"{}\"", where, m_controller->name,
                      kTypes[wantedType], name);
        } else {
            Log::Warn("Animator on '{}' has no controller, so its {} parameter \"{}\" reads as unset", where,
                      kTypes[wantedType], name);
        }
    }
    return -1;
}

void Animator::SetFloat(std::string_view name, float value) {
    const int i = Parameter(name, static_cast<int>(AnimatorParameterType::Float));
    if (i >= 0) m_state->values[static_cast<std::size_t>(i)] = value;
}

float Animator::GetFloat(std::string_view name) const {
    const int i = Parameter(name, static_cast<int>(AnimatorParameterType::Float));
    return i >= 0 ? m_state->values[static_cast<std::size_t>(i)] : 0.0f;
}

void Animator::SetBool(std::string_view name, bool value) {
    const int i = Parameter(name, static_cast<int>(AnimatorParameterType::Bool));
    if (i >= 0) m_state->values[static_cast<std::size_t>(i)] = value ? 1.0f : 0.0f;
}

bool Animator::GetBool(std::string_view name) const {
    const int i = Parameter(name, static_cast<int>(AnimatorParameterType::Bool));
    return i >= 0 && m_state->values[static_cast<std::size_t>(i)] != 0.0f;
}

void Animator::SetTrigger(std::string_view name) {
    const int i = Parameter(name, static_cast<int>(AnimatorParameterType::Trigger));
    // Stays set until a transition that tests it fires or ResetTrigger clears it; setting it twice
    // before then counts once.
    if (i >= 0) m_state->values[static_cast<std::size_t>(i)] = 1.0f;
}

void Animator::ResetTrigger(std::string_view name) {
    const int i = Parameter(name, static_cast<int>(AnimatorParameterType::Trigger));
    if (i >= 0) m_state->values[static_cast<std::size_t>(i)] = 0.0f;
}

bool Animator::GetTrigger(std::string_view name) const {
    const int i = Parameter(name, static_cast<int>(AnimatorParameterType::Trigger));
    return i >= 0 && m_state->values[static_cast<std::size_t>(i)] != 0.0f;
}

// Counts the bound layers, so it is 0 without a controller. The range checks built on it therefore
// also keep callers from reading a null controller.
int Animator::LayerCount() const {
    return static_cast<int>(m_state->layers.size());
}

// Seconds of one play. A blend state's length is the weighted mean of its clips: weights 0.75 and
// 0.25 on clips of 1 s and 2 s give 1.25 s. The indices must be valid, and a blend state
// overwrites the scratch weights.
float Animator::StateLength(int layer, int state) const {
    const AnimatorState& s =
        m_controller->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(state)];
    if (s.clip >= 0) return m_controller->clips[static_cast<std::size_t>(s.clip)].length;
    MotionWeights(s, m_state->values[static_cast<std::size_t>(s.blendParameter)], m_state->weights);
    float length = 0.0f;
    for (std::size_t m = 0; m < s.blend.size(); ++m) {
        length += m_state->weights[m] * m_controller->clips[static_cast<std::size_t>(s.blend[m].clip)].length;
    }
    return length;
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const {
    if (layer < 0 || layer >= LayerCount()) return {};
    const Runtime::Layer& l = m_state->layers[static_cast<std::size_t>(layer)];
    const AnimatorState& state =
        m_controller->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(l.state)];
    // During a cross-fade this describes the state being faded in. The time includes whole loops,
    // so 2.25 means a quarter into the third play.
    return AnimatorStateInfo{state.name, static_cast<float>(l.time), StateLength(layer, l.state)};
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < LayerCount() && m_state->layers[static_cast<std::size_t>(layer)].fromState >= 0;
}

// All conditions must hold, so a transition without any passes. Greater and the less-than case are
// strict: a value equal to the threshold satisfies neither.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        const float v = m_state->values[static_cast<std::size_t>(c.parameter)];
        const bool holds = c.mode == ConditionMode::If        ? v != 0.0f
                           : c.mode == ConditionMode::IfNot   ? v == 0.0f
                           : c.mode == ConditionMode::Greater ? v > c.threshold
                                                              : v < c.threshold;
        if (!holds) return false;
    }
    return true;
}

// Fires at most one transition per call, the first in list order that qualifies. It may interrupt
// a running cross-fade: the current state becomes the one faded from, and the older source is
// dropped.
void Animator::RunTransitions(int layerIndex) {
    const AnimatorLayer& layer = m_controller->layers[static_cast<std::size_t>(layerIndex)];
    Runtime::Layer& l = m_state->layers[static_cast<std::size_t>(layerIndex)];
    for (const AnimatorTransition& t : layer.transitions) {
        // An any-state transition is skipped when its target is already playing, or it would
        // restart that state on each call while its conditions hold.
        if (t.from == kAnyState ? t.to == l.state : t.from != l.state) continue;
        // Compared with the unfolded time, so a looping state that has passed its exit time stays
        // eligible in later loops.
        if (t.exitTime && l.time < *t.exitTime) continue;
        if (!ConditionsHold(t)) continue;
        // A trigger serves one transition: the one that fires consumes it.
        for (const AnimatorCondition& c : t.conditions) {
            if (m_controller->parameters[static_cast<std::size_t>(c.parameter)].type ==
                AnimatorParameterType::Trigger) {
                m_state->values[static_cast<std::size_t>(c.parameter)] = 0.0f;
            }
        }
        // A zero duration is a hard cut. Leaving fromState at -1 also keeps Advance from dividing
        // by a fadeDuration of 0.
        l.fromState = t.duration > 0.0f ? l.state : -1;
        l.fromTime = l.time;
        l.fade = 0.0f;
        l.fadeDuration = t.duration;
        l.state = t.to;
        l.time = 0.0f;
        return;
    }
}

// Adds a state's pose at normalised time `time`, with `weight`, to the scratch layer pose.
void Animator::AccumulatePose(int layer, int state, double time, float weight) {
    const AnimatorState& s =
        m_controller->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(state)];
    // The blend parameter is read only for blend states; for a plain clip the value is ignored.
    MotionWeights(s, s.clip >= 0 ? 0.0f : m_state->values[static_cast<std::size_t>(s.blendParameter)],
                  m_state->weights);
    for (std::size_t m = 0; m < m_state->weights.size(); ++m) {
        const float w = m_state->weights[m] * weight;
        if (w <= 0.0f) continue;
        const AnimationClip& clip = m_controller->clips[static_cast<std::size_t>(MotionClip(s, m))];
        // All motions share one normalised time, which keeps clips of different lengths in phase:
        // at 0.5, clips of 1 s and 2 s are sampled at 0.5 s and 1 s.
        const float at = PlayTime(clip, time);
        for (const TransformCurve& curve : clip.curves) {
            PoseEntry& e = m_state->layerPose[static_cast<std::size_t>(curve.target)];
            if (!curve.positions.empty()) {
                e.position += SamplePositions(curve.positions, at) * w;
                e.positionWeight += w;
            }
            if (!curve.rotations.empty()) {
                const Quaternion q = SampleRotations(curve.rotations, at);
                glm::vec4 v{q.w, q.x, q.y, q.z};
                // q and -q are one turn: sum them on one side so opposite signs do not cancel.
                if (glm::dot(v, e.rotation) < 0.0f) v = -v;
                e.rotation += v * w;
                e.rotationWeight += w;
            }
        }
    }
}

// Root travel between two normalised times, weighted over the state's motions.
Vector3 Animator::RootDelta(int layer, int state, double from, double to) {
    const AnimatorState& s =
        m_controller->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(state)];
    MotionWeights(s, s.clip >= 0 ? 0.0f : m_state->values[static_cast<std::size_t>(s.blendParameter)],
                  m_state->weights);
    Vector3 delta{0.0f, 0.0f, 0.0f};
    for (std::size_t m = 0; m < m_state->weights.size(); ++m) {
        const AnimationClip& clip = m_controller->clips[static_cast<std::size_t>(MotionClip(s, m))];
        Vector3 travel = clip.RootTravel(PlayTime(clip, to)) - clip.RootTravel(PlayTime(clip, from));
        // PlayTime drops whole plays, so they are added back here. For a clip moving an even 2
        // units per play, going from 0.9 to 1.1 gives 0.2 - 1.8 = -1.6, plus one play of 2, which
        // is 0.4.
        if (clip.loop) travel += clip.RootTravel(clip.length) * static_cast<float>(std::floor(to) - std::floor(from));
        delta += travel * m_state->weights[m];
    }
    return delta;
}

void Animator::BindTargets() {
    Runtime& s = *m_state;
    // Set before the lookup, so missing paths are searched for and warned about once per Bind. A
    // child added afterwards is not picked up until a controller is set again.
    s.targetsBound = true;
    s.targets.assign(m_controller->paths.size(), nullptr);
    SceneObject* object = GetSceneObject();
    if (!object) return;
    for (std::size_t i = 0; i < m_controller->paths.size(); ++i) {
        if (SceneObject* child = object->Find(m_controller->paths[i])) {
            s.targets[i] = child->GetTransform();
        } else {
            Log::Warn("Animator on '{}': controller '{}' animates '{}', which the object does not have", object->Path(),
                      m_controller->name, m_controller->paths[i]);
        }
    }
}

void Animator::Advance(float deltaSeconds) {
    // A delta of 0 is let through: transitions still run and the pose is still written.
    if (!m_controller || deltaSeconds < 0.0f) return;
    Runtime& s = *m_state;
    if (!s.targetsBound) BindTargets();
    s.pose.assign(m_controller->paths.size(), PoseEntry{});
    Vector3 rootDelta{0.0f, 0.0f, 0.0f};
    for (int li = 0; li < LayerCount(); ++li) {
        // Runs before the times move, so a state entered now also advances by this frame's delta,
        // and `before` below is already the new state's 0.
        RunTransitions(li);
        Runtime::Layer& l = s.layers[static_cast<std::size_t>(li)];
        const auto& states = m_controller->layers[static_cast<std::size_t>(li)].states;
        // Converts seconds to normalised time: 0.5 s at speed 2 in a state 4 s long is a step of
        // 0.25. A state of length 0 does not move.
        auto step = [&](int state) {
            const float length = StateLength(li, state);
            return length > 0.0f
                       ? static_cast<double>(deltaSeconds * states[static_cast<std::size_t>(state)].speed) / length
                       : 0.0;
        };
        const double before = l.time;
        l.time += step(l.state);
        const double fromBefore = l.fromTime;
        float toWeight = 1.0f;
        // Copied because l.fromState may be cleared below, while the blending still needs the
        // index.
        const int fromState = l.fromState;
        if (fromState >= 0) {
            l.fromTime += step(fromState);
            l.fade += deltaSeconds;
            // 0.1 s into a 0.25 s fade gives the new state 0.4 and the old one 0.6. Once the
            // weight reaches 1 the old state adds nothing.
            toWeight = std::min(l.fade / l.fadeDuration, 1.0f);
            if (l.fade >= l.fadeDuration) l.fromState = -1;
        }

        s.layerPose.assign(m_controller->paths.size(), PoseEntry{});
        AccumulatePose(li, l.state, l.time, toWeight);
        if (toWeight < 1.0f) AccumulatePose(li, fromState, l.fromTime, 1.0f - toWeight);
        // A later layer overrides what it animates.
        for (std::size_t i = 0; i < s.pose.size(); ++i) {
            const PoseEntry& e = s.layerPose[i];
            if (e.positionWeight > 0.0f) {
                s.pose[i].position = e.position;
                s.pose[i].positionWeight = e.positionWeight;
            }
            if (e.rotationWeight > 0.0f) {
                s.pose[i].rotation = e.rotation;
                s.pose[i].rotationWeight = e.rotationWeight;
            }
        }
        // Only the first layer moves the object; both sides of a fade contribute travel by their
        // weights.
        if (li == 0 && m_applyRootMotion) {
            rootDelta = RootDelta(li, l.state, before, l.time) * toWeight;
            if (toWeight < 1.0f) rootDelta += RootDelta(li, fromState, fromBefore, l.fromTime) * (1.0f - toWeight);
        }
    }

    for (std::size_t i = 0; i < s.pose.size(); ++i) {
        Transform* target = s.targets[i].Get();
        const PoseEntry& e = s.pose[i];
        if (!target) continue;
        // Dividing by the summed weight matters when one side of a fade lacks this curve: a lone
        // share of 0.4 still gives the full position, not 0.4 of it.
        if (e.positionWeight > 0.0f) target->SetLocalPosition(e.position / e.positionWeight);
        if (e.rotationWeight > 0.0f) {
            const glm::vec4 v = glm::normalize(e.rotation);
            // The sum was packed with w first, so v.x goes back in as w, in the order the
            // constructor takes.
            target->SetLocalRotation(Quaternion{v.x, v.y, v.z, v.w});
        }
    }
    if (m_applyRootMotion && rootDelta != Vector3{0.0f, 0.0f, 0.0f}) {
        Transform* self = GetTransform();
        // Travel is in the object's own axes, so it is turned by the local rotation before being
        // added to the position in the parent's space.
        self->SetLocalPosition(self->LocalPosition() + Rotate(self->LocalRotation(), rootDelta));
    }
}

void Animator::AdvanceAll(float deltaSeconds) {
    auto& list = EnabledAnimators();
    std::erase_if(list, [](const Ref<Animator>& a) { return !a; });
    // By index: advancing runs no outside code, but keep the walk safe should that change.
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (Animator* animator = list[i].Get(); animator && animator->IsActiveAndEnabled()) {
            animator->Advance(deltaSeconds);
        }
    }
}

void Animator::OnEnable() {
    auto& list = EnabledAnimators();
    // The check prevents a second entry, which would advance the animator twice per frame.
    if (std::find(list.begin(), list.end(), this) == list.end()) list.emplace_back(this);
}

// Only leaves the list; states, times and parameters are kept, so enabling it again resumes where
// it stopped.
void Animator::OnDisable() {
    auto& list = EnabledAnimators();
    std::erase_if(list, [this](const Ref<Animator>& a) { return a == this; });
}

}  // namespace eng

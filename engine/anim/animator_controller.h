#pragma once
// eng::AnimatorController: the asset an Animator plays: parameters, clips, and layers of states joined by
// transitions. A JSON file ("<name>.controller.json"; the format is in docs/formats.md) parsed and checked as a
// whole when it is read, so a controller that loads can be played without further checks. Immutable once built
// and shared by every animator that names it.
//
// States play a clip, or a 1D blend of clips on a float parameter (weights by the clips' thresholds). A state's
// clock is its normalised time (1 = one play of its motion, the blended length for a blend), so blended clips
// stay in step. Transitions leave a given state, or any state ("*", never to the state itself), when all their
// conditions hold and, with an exit time, once the state's normalised time has reached it; a transition without
// conditions needs an exit time. They may cross-fade the pose over `duration` seconds.
#include "engine/anim/animation_clip.h"
#include "engine/core/result.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class AnimatorParameterType { Float, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultValue = 0.0f;  // floats; bools and triggers 0 or 1
};

enum class ConditionMode { If, IfNot, Greater, Less };

struct AnimatorCondition {
    int parameter = 0;  // index in the controller's parameters
    ConditionMode mode = ConditionMode::If;
    float threshold = 0.0f;  // Greater and Less
};

struct BlendMotion {
    int clip = 0;  // index in the controller's clips
    float threshold = 0.0f;
};

struct AnimatorState {
    std::string name;
    float speed = 1.0f;              // playback speed (>= 0)
    int clip = -1;                   // index of the clip played, or -1 for a blend
    int blendParameter = -1;         // float parameter of the blend
    std::vector<BlendMotion> blend;  // by threshold, ascending
};

inline constexpr int kAnyState = -1;

struct AnimatorTransition {
    int from = kAnyState;  // state index in the layer, or kAnyState
    int to = 0;
    std::vector<AnimatorCondition> conditions;  // all must hold
    std::optional<float> exitTime;              // normalised time of the source state
    float duration = 0.0f;                      // cross-fade seconds (>= 0)
};

struct AnimatorLayer {
    std::string name;
    int defaultState = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;  // any-state ones first, then in file order

    int FindState(std::string_view stateName) const;
};

inline constexpr std::string_view kControllerFileSuffix = ".controller.json";

class AnimatorController {
public:
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimationClip> clips;
    std::vector<AnimatorLayer> layers;  // at least one; layer 0 carries root motion
    std::vector<std::string> paths;     // every descendant path some clip animates, once each

    // Index of a parameter, or -1.
    int FindParameter(std::string_view parameterName) const;

    // Parses and checks a whole controller; errors read "FILE:LINE: WHAT".
    [[nodiscard]] static Result<std::shared_ptr<const AnimatorController>> Parse(std::string_view json,
                                                                                 std::string_view fileName);
    [[nodiscard]] static Result<std::shared_ptr<const AnimatorController>> LoadFile(const std::filesystem::path& file);
    // The shared controller of an asset name ("Assets/GameMain/....controller.json"), read at the first use and
    // kept while any animator holds it.
    [[nodiscard]] static Result<std::shared_ptr<const AnimatorController>> Load(std::string_view assetName);

private:
    std::map<std::string, int, std::less<>> m_parameterIndex;
    friend class ControllerParser;
};

}  // namespace eng

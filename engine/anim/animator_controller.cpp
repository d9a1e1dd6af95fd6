/*
 * Turns the JSON text of an animator controller into an AnimatorController and shares the loaded
 * ones by asset name. Load first looks in a table of live controllers, then resolves the name to a
 * file; LoadFile reads the bytes, and Parse runs a ControllerParser over the document. The parser
 * fills the controller in a fixed order, parameters, then clips, then layers, because blends,
 * conditions and states store indices into the lists read before them. The first problem sets one
 * error message and unwinds every step with false, so a half-filled controller is dropped and
 * callers get either a complete one or the reason.
 */
#include "engine/anim/animator_controller.h"

#include "engine/core/asset_path.h"
#include "engine/core/json_reader.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <unordered_map>

namespace eng {

// Linear search returning the index, or -1. The parser also calls it on a layer that is still
// being filled, to catch a repeated state name and to turn the names in transitions into indices.
int AnimatorLayer::FindState(std::string_view stateName) const {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == stateName) return static_cast<int>(i);
    }
    return -1;
}

// The map is filled in step with `parameters`, so the number found is a valid index into that
// list; -1 means the name is not declared.
int AnimatorController::FindParameter(std::string_view parameterName) const {
    auto it = m_parameterIndex.find(parameterName);
    return it == m_parameterIndex.end() ? -1 : it->second;
}

// Reads one document into a controller; the first problem stops it with a message naming the file and line.
class ControllerParser {
public:
    // Holds references to the line table and the controller, so both must outlive the parser; the
    // file name is its own copy.
    ControllerParser(std::string file, const JsonLines& lines, AnimatorController& out)
        : m_file(std::move(file)), m_lines(lines), m_out(out) {}

    const std::string& Error() const { return m_error; }

    // Reads the sections in dependency order, not in the order of the file: a document may write
    // "layers" first and its clips and parameters are still known when the layers are read.
    bool Document(const Json& j) {
        // Has to come before Keys: asking an iterator for its key throws when the JSON value is
        // not an object.
        if (!j.is_object()) return Fail(j, "a controller must be a JSON object");
        if (!Keys(j, {"parameters", "clips", "layers"})) return false;
        if (j.contains("parameters") &&
            !List(j["parameters"], "parameters", [this](const Json& p) { return Parameter(p); })) {
            return false;
        }
        if (j.contains("clips") && !List(j["clips"], "clips", [this](const Json& c) { return Clip(c); })) return false;
        if (!j.contains("layers") || !j["layers"].is_array() || j["layers"].empty()) {
            return Fail(j, "\"layers\" must be a list of at least one layer");
        }
        return List(j["layers"], "layers", [this](const Json& l) { return Layer(l); });
    }

private:
    // Always returns false, so a caller can record the message and stop in one return statement.
    // `at` only supplies the line shown in the message.
    bool Fail(const Json& at, const std::string& what) {
        m_error = JsonPlace(m_file, m_lines.LineOf(at)) + ": " + what;
        return false;
    }

    // Refuses any key outside `allowed`, so a misspelt optional key is an error and does not
    // silently leave a default in place. With {"name", "clip"} allowed, a key "clp" gives: unknown
    // key "clp" (expected name, clip). `j` must already be known to be an object.
    bool Keys(const Json& j, std::initializer_list<std::string_view> allowed) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (std::find(allowed.begin(), allowed.end(), it.key()) != allowed.end()) continue;
            std::string names;
            for (std::string_view a : allowed) names += (names.empty() ? "" : ", ") + std::string(a);
            return Fail(j, "unknown key \"" + it.key() + "\" (expected " + names + ")");
        }
        return true;
    }

    // Stops at the first item for which `each` returns false and adds no message of its own, so
    // `each` must have called Fail. An empty list passes; callers that need an entry check for
    // that themselves.
    template <class Each>
    bool List(const Json& j, std::string_view what, Each each) {
        if (!j.is_array()) return Fail(j, "\"" + std::string(what) + "\" must be a list");
        for (const Json& item : j) {
            if (!each(item)) return false;
        }
        return true;
    }

    // Checks for an object first, which lets callers chain Keys after it with `||`. Since empty
    // names are refused here, an empty string can later stand for a missing name and never match
    // anything.
    bool Name(const Json& j, std::string& out, std::string_view what) {
        if (!j.is_object()) return Fail(j, std::string(what) + " must be a JSON object");
        if (!j.contains("name") || !j["name"].is_string() || j["name"].get_ref<const std::string&>().empty()) {
            return Fail(j, std::string(what) + " needs a non-empty \"name\"");
        }
        out = j["name"].get<std::string>();
        return true;
    }

    // An absent key succeeds and leaves `out` at the default the caller put there, so a required
    // key needs its own check. `min` itself is accepted.
    bool Number(const Json& j, const char* key, float& out, float min) {
        if (!j.contains(key)) return true;
        const Json& v = j[key];
        // The range is tested as a double, before narrowing: 1e39 fits a double but not a float,
        // and is refused here instead of being converted out of range.
        if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < min ||
            v.get<double>() > std::numeric_limits<float>::max()) {
            return Fail(v.is_structured() ? v : j,
                        std::string("\"") + key + "\" must be a number of at least " + std::to_string(min));
        }
        out = v.get<float>();
        return true;
    }

    bool Parameter(const Json& j) {
        AnimatorParameter p;
        if (!Name(j, p.name, "a parameter") || !Keys(j, {"name", "type", "default"})) return false;
        // A missing or non-string "type" becomes an empty string and ends in the last branch, with
        // the same message as an unknown type.
        const std::string type = j.contains("type") && j["type"].is_string() ? j["type"].get<std::string>() : "";
        if (type == "Float") {
            p.type = AnimatorParameterType::Float;
            if (j.contains("default") && !j["default"].is_number()) return Fail(j, "a float's default is a number");
            if (j.contains("default")) p.defaultValue = j["default"].get<float>();
        } else if (type == "Bool") {
            p.type = AnimatorParameterType::Bool;
            if (j.contains("default") && !j["default"].is_boolean())
                return Fail(j, "a bool's default is true or false");
            // Bools share the float default field, as 1 or 0. The type check above matters,
            // because value() throws when the key holds something other than a boolean.
            p.defaultValue = j.value("default", false) ? 1.0f : 0.0f;
        } else if (type == "Trigger") {
            p.type = AnimatorParameterType::Trigger;
            if (j.contains("default")) return Fail(j, "a trigger has no default (it starts unset)");
        } else {
            return Fail(j, "parameter '" + p.name + "': \"type\" must be \"Float\", \"Bool\" or \"Trigger\"");
        }
        if (m_out.FindParameter(p.name) >= 0) return Fail(j, "parameter '" + p.name + "' is declared twice");
        // The index is the list's size before the push, so the first parameter gets 0. This must
        // happen before `p` is moved, as the map copies its name.
        m_out.m_parameterIndex.emplace(p.name, static_cast<int>(m_out.parameters.size()));
        m_out.parameters.push_back(std::move(p));
        return true;
    }

    // [time, x, y, z] lists, times ascending within [0, length].
    template <class Key, class Make>
    bool Keys4(const Json& j, const char* key, float length, std::vector<Key>& out, Make make) {
        // An absent key is fine and leaves `out` empty, but a list that is present must hold at
        // least one key.
        if (!j.contains(key)) return true;
        const Json& list = j[key];
        if (!list.is_array() || list.empty()) return Fail(j, std::string("\"") + key + "\" must be a list of keys");
        // Starts below zero so that a first key at time 0 passes the `time <= last` test. In a
        // clip of length 2, times 0, 0.5, 2 are accepted, while 0, 0.5, 0.5 fails at the third
        // key, so two neighbouring keys never share a time.
        float last = -1.0f;
        for (const Json& k : list) {
            if (!k.is_array() || k.size() != 4 ||
                !std::all_of(k.begin(), k.end(), [](const Json& v) { return v.is_number(); })) {
                return Fail(k, std::string("a key of \"") + key + "\" is [time, x, y, z]");
            }
            const float time = k[0].get<float>();
            if (time < 0.0f || time > length || time <= last) {
                return Fail(k,
                            std::string("the keys of \"") + key + "\" need ascending times within the clip's length");
            }
            last = time;
            out.push_back(make(time, Vector3{k[1].get<float>(), k[2].get<float>(), k[3].get<float>()}));
        }
        return true;
    }

    bool Clip(const Json& j) {
        AnimationClip clip;
        if (!Name(j, clip.name, "a clip") || !Keys(j, {"name", "length", "loop", "curves", "rootMotion"})) return false;
        // Needed because Number treats an absent key as success.
        if (!j.contains("length")) return Fail(j, "clip '" + clip.name + "' needs a \"length\" in seconds");
        if (!Number(j, "length", clip.length, 0.0f)) return false;
        // Number's lower bound is inclusive, so a length of 0 gets past it and is refused here.
        if (clip.length <= 0.0f) return Fail(j, "clip '" + clip.name + "': \"length\" must be above 0");
        if (j.contains("loop") && !j["loop"].is_boolean()) return Fail(j, "\"loop\" is true or false");
        clip.loop = j.value("loop", false);
        for (const AnimationClip& other : m_out.clips) {
            if (other.name == clip.name) return Fail(j, "clip '" + clip.name + "' is declared twice");
        }
        auto position = [](float t, Vector3 v) { return PositionKey{t, v}; };
        // Files give rotations as Euler angles; they are converted once at load, so the stored
        // keys are quaternions.
        auto rotation = [](float t, Vector3 euler) { return RotationKey{t, EulerToQuaternion(euler)}; };
        // Root motion and curves are read only after the length, which Keys4 uses as the upper
        // limit for key times.
        if (!Keys4(j, "rootMotion", clip.length, clip.rootMotion, position)) return false;
        if (j.contains("curves") && !List(j["curves"], "curves", [&](const Json& c) {
                TransformCurve curve;
                if (!c.is_object() || !c.contains("path") || !c["path"].is_string() ||
                    c["path"].get_ref<const std::string&>().empty()) {
                    return Fail(c, "a curve needs a \"path\" to a descendant");
                }
                if (!Keys(c, {"path", "position", "rotation"})) return false;
                curve.path = c["path"].get<std::string>();
                if (!Keys4(c, "position", clip.length, curve.positions, position) ||
                    !Keys4(c, "rotation", clip.length, curve.rotations, rotation)) {
                    return false;
                }
                // Stores a controller-wide number for the path next to its text, so curves of
                // different clips that move the same child carry the same target.
                curve.target = PathIndex(curve.path);
                clip.curves.push_back(std::move(curve));
                return true;
            })) {
            return false;
        }
        m_out.clips.push_back(std::move(clip));
        return true;
    }

    // Returns the index of `path` in the controller's list, adding it when new. If two clips both
    // move "Body/Arm" and it came first, both curves get 0, and "Body/Leg" then gets 1. Indices
    // handed out stay valid because entries are only appended.
    int PathIndex(const std::string& path) {
        auto it = std::find(m_out.paths.begin(), m_out.paths.end(), path);
        if (it != m_out.paths.end()) return static_cast<int>(it - m_out.paths.begin());
        m_out.paths.push_back(path);
        return static_cast<int>(m_out.paths.size()) - 1;
    }

    // Sees only clips already stored, which is why Document reads "clips" before "layers".
    int ClipIndex(std::string_view clipName) const {
        for (std::size_t i = 0; i < m_out.clips.size(); ++i) {
            if (m_out.clips[i].name == clipName) return static_cast<int>(i);
        }
        return -1;
    }

    bool State(const Json& j, AnimatorLayer& layer) {
        AnimatorState state;
        if (!Name(j, state.name, "a state") || !Keys(j, {"name", "clip", "blend", "speed"})) return false;
        if (layer.FindState(state.name) >= 0) return Fail(j, "state '" + state.name + "' is declared twice");
        // A speed of 0 is allowed and a negative one is not; without the key the state keeps its
        // default speed.
        if (!Number(j, "speed", state.speed, 0.0f)) return false;
        // Equal answers mean both keys are present or neither is, and both cases are refused. Past
        // this point exactly one of them exists, so the else branch can read "blend" without
        // checking.
        if (j.contains("clip") == j.contains("blend")) {
            return Fail(j, "state '" + state.name + "' plays either a \"clip\" or a \"blend\"");
        }
        if (j.contains("clip")) {
            state.clip = j["clip"].is_string() ? ClipIndex(j["clip"].get<std::string>()) : -1;
            if (state.clip < 0) return Fail(j, "state '" + state.name + "': \"clip\" names no clip of the controller");
        } else {
            const Json& b = j["blend"];
            if (!b.is_object() || !Keys(b, {"parameter", "motions"})) return Fail(b, "a blend is an object");
            state.blendParameter = b.contains("parameter") && b["parameter"].is_string()
                                       ? m_out.FindParameter(b["parameter"].get<std::string>())
                                       : -1;
            // The order of the two tests matters: -1 must be ruled out before the value is used as
            // an index.
            if (state.blendParameter < 0 ||
                m_out.parameters[static_cast<std::size_t>(state.blendParameter)].type != AnimatorParameterType::Float) {
                return Fail(b, "state '" + state.name + "': a blend's \"parameter\" must name a float parameter");
            }
            if (!b.contains("motions") || !b["motions"].is_array() || b["motions"].empty()) {
                return Fail(b, "state '" + state.name + "': a blend needs a list of \"motions\"");
            }
            for (const Json& m : b["motions"]) {
                BlendMotion motion;
                if (!m.is_object() || !m.contains("clip") || !m["clip"].is_string() || !m.contains("threshold") ||
                    !m["threshold"].is_number() || !Keys(m, {"clip", "threshold"})) {
                    return Fail(m, "a blend motion is {\"clip\": NAME, \"threshold\": NUMBER}");
                }
                motion.clip = ClipIndex(m["clip"].get<std::string>());
                if (motion.clip < 0) return Fail(m, "a blend motion's \"clip\" names no clip of the controller");
                motion.threshold = m["threshold"].get<float>();
                // Strictly ascending keeps the motions sorted with no two thresholds equal: 0, 2,
                // 5 is accepted, 0, 2, 2 is refused at the third motion.
                if (!state.blend.empty() && motion.threshold <= state.blend.back().threshold) {
                    return Fail(m, "blend thresholds must ascend");
                }
                state.blend.push_back(motion);
            }
        }
        layer.states.push_back(std::move(state));
        return true;
    }

    // Resolves the parameter first, because its type decides which modes are allowed: a float
    // takes Greater or Less with a threshold, a bool takes If or IfNot, and a trigger takes If
    // alone.
    bool Condition(const Json& j, AnimatorCondition& out) {
        if (!j.is_object() || !Keys(j, {"parameter", "mode", "threshold"})) return Fail(j, "a condition is an object");
        out.parameter = j.contains("parameter") && j["parameter"].is_string()
                            ? m_out.FindParameter(j["parameter"].get<std::string>())
                            : -1;
        if (out.parameter < 0) return Fail(j, "a condition's \"parameter\" must name a parameter of the controller");
        const AnimatorParameter& p = m_out.parameters[static_cast<std::size_t>(out.parameter)];
        const std::string mode = j.contains("mode") && j["mode"].is_string() ? j["mode"].get<std::string>() : "";
        const bool isFloat = p.type == AnimatorParameterType::Float;
        if (mode == "If" && !isFloat) {
            out.mode = ConditionMode::If;
        } else if (mode == "IfNot" && p.type == AnimatorParameterType::Bool) {
            out.mode = ConditionMode::IfNot;
        } else if ((mode == "Greater" || mode == "Less") && isFloat) {
            out.mode = mode == "Greater" ? ConditionMode::Greater : ConditionMode::Less;
            // Only the float modes require a threshold; there is no default to fall back on.
            if (!j.contains("threshold") || !j["threshold"].is_number()) {
                return Fail(j, "a \"" + mode + "\" condition needs a number \"threshold\"");
            }
            out.threshold = j["threshold"].get<float>();
        } else {
            return Fail(j, "parameter '" + p.name + "' takes " +
                               (isFloat                                 ? "\"Greater\" or \"Less\""
                                : p.type == AnimatorParameterType::Bool ? "\"If\" or \"IfNot\""
                                                                        : "\"If\""));
        }
        return true;
    }

    // Resolves the state names to indices and files the transition under one of two lists,
    // depending on whether it starts from any state or from a named one. All states of the layer
    // must have been read before.
    bool Transition(const Json& j, AnimatorLayer& layer, std::vector<AnimatorTransition>& anyState,
                    std::vector<AnimatorTransition>& fromStates) {
        if (!j.is_object() || !Keys(j, {"from", "to", "conditions", "exitTime", "duration"})) {
            return Fail(j, "a transition is an object");
        }
        AnimatorTransition t;
        // A missing "from" or "to" becomes an empty string, which matches no state because Name
        // refuses empty names, so it is reported like an unknown one.
        const std::string from = j.contains("from") && j["from"].is_string() ? j["from"].get<std::string>() : "";
        const std::string to = j.contains("to") && j["to"].is_string() ? j["to"].get<std::string>() : "";
        t.from = from == "*" ? kAnyState : layer.FindState(from);
        t.to = layer.FindState(to);
        // The "*" test comes first so that kAnyState is not judged as a state index.
        if (from != "*" && t.from < 0) return Fail(j, "\"from\" must name a state of the layer, or be \"*\"");
        if (t.to < 0) return Fail(j, "\"to\" must name a state of the layer");
        if (j.contains("exitTime")) {
            // Number writes to a plain float, so the value goes through a local. The transition's
            // own exitTime is set only when the key is present, and the check on empty conditions
            // below relies on that.
            float exit = 0.0f;
            if (!Number(j, "exitTime", exit, 0.0f)) return false;
            t.exitTime = exit;
        }
        if (!Number(j, "duration", t.duration, 0.0f)) return false;
        if (j.contains("conditions") && !List(j["conditions"], "conditions", [&](const Json& c) {
                // The condition is built in place in the vector. If it fails, the partly filled
                // entry disappears with the local transition.
                return Condition(c, t.conditions.emplace_back());
            })) {
            return false;
        }
        if (t.conditions.empty() && !t.exitTime) {
            return Fail(j, "a transition without conditions needs an \"exitTime\" (it would fire at once)");
        }
        (t.from == kAnyState ? anyState : fromStates).push_back(std::move(t));
        return true;
    }

    bool Layer(const Json& j) {
        AnimatorLayer layer;
        if (!Name(j, layer.name, "a layer") || !Keys(j, {"name", "defaultState", "states", "transitions"}))
            return false;
        if (!j.contains("states") || !j["states"].is_array() || j["states"].empty()) {
            return Fail(j, "layer '" + layer.name + "' needs a list of \"states\"");
        }
        // States come first: the default state and both ends of each transition are looked up
        // among them by name.
        if (!List(j["states"], "states", [&](const Json& s) { return State(s, layer); })) return false;
        if (j.contains("defaultState")) {
            layer.defaultState =
                j["defaultState"].is_string() ? layer.FindState(j["defaultState"].get<std::string>()) : -1;
            if (layer.defaultState < 0) return Fail(j, "\"defaultState\" must name a state of the layer");
        }
        // Transitions are collected in two groups so that those from any state end up ahead of the
        // others, whatever their order in the file. A to B, * to C, B to A, * to D is stored as *
        // to C, * to D, A to B, B to A. As the first transition that holds fires, the any-state
        // ones win, and within a group the file's order decides.
        std::vector<AnimatorTransition> anyState;
        std::vector<AnimatorTransition> fromStates;
        if (j.contains("transitions") && !List(j["transitions"], "transitions", [&](const Json& t) {
                return Transition(t, layer, anyState, fromStates);
            })) {
            return false;
        }
        layer.transitions = std::move(anyState);
        layer.transitions.insert(layer.transitions.end(), fromStates.begin(), fromStates.end());
        // The layer joins the controller only once it is complete; its position in the file is its
        // layer number.
        m_out.layers.push_back(std::move(layer));
        return true;
    }

    std::string m_file;
    const JsonLines& m_lines;
    AnimatorController& m_out;
    std::string m_error;
};

namespace {

using ControllerResult = Result<std::shared_ptr<const AnimatorController>>;

// Weak pointers let the table share a controller without keeping it alive: once the last owner
// lets go, the entry expires and the next Load reads the file again. The static sits inside the
// function so that it is built on first use.
std::unordered_map<std::string, std::weak_ptr<const AnimatorController>>& LoadedControllers() {
    static std::unordered_map<std::string, std::weak_ptr<const AnimatorController>> table;
    return table;
}

// Drops the directory and, if present, the controller suffix. The size test is strict, so a file
// name that is nothing but the suffix is kept whole and not cut to an empty string.
std::string StemOf(std::string_view fileName) {
    std::string name = std::filesystem::path(fileName).filename().string();
    if (name.size() > kControllerFileSuffix.size() && name.ends_with(kControllerFileSuffix)) {
        name.resize(name.size() - kControllerFileSuffix.size());
    }
    return name;
}

}  // namespace

ControllerResult AnimatorController::Parse(std::string_view json, std::string_view fileName) {
    Json document;
    JsonLines lines;
    std::string error;
    if (!ParseJson(json, fileName, document, error, &lines)) return ControllerResult::Fail(error);
    // Stays non-const while the parser fills it and becomes pointer-to-const on return, since
    // several animators may share it.
    auto controller = std::make_shared<AnimatorController>();
    // The controller's name comes from the file name; the document has no key for it.
    controller->name = StemOf(fileName);
    ControllerParser parser{std::string(fileName), lines, *controller};
    if (!parser.Document(document)) return ControllerResult::Fail(parser.Error());
    return ControllerResult::Ok(std::move(controller));
}

ControllerResult AnimatorController::LoadFile(const std::filesystem::path& file) {
    // Binary mode hands the bytes to the parser as they are, without newline translation.
    std::ifstream in(file, std::ios::binary);
    if (!in) return ControllerResult::Fail(file.string() + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string());
}

// The key is the asset name exactly as given, so two spellings of one file would load as two
// controllers.
ControllerResult AnimatorController::Load(std::string_view assetName) {
    const std::string key(assetName);
    // For a new name operator[] inserts an empty weak pointer, whose lock() gives null just as an
    // expired one does, so both cases go on to load.
    if (auto loaded = LoadedControllers()[key].lock()) return ControllerResult::Ok(std::move(loaded));
    auto file = ResolveAssetPath(assetName);
    if (!file) return ControllerResult::Fail("animator controller " + key + ": " + file.Error());
    auto result = LoadFile(file.Value());
    // Only a success is stored, replacing the empty or expired entry. A failed load is not
    // remembered, so the next call tries the file again.
    if (result) LoadedControllers()[key] = result.Value();
    return result;
}

}  // namespace eng

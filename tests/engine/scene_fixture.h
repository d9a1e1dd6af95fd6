#pragma once
// Test support for the scene, routine and frame-loop tests: SceneTest owns a runtime (fixed 1/60 s step) with one
// active scene and a quiet log capture; Recorder is a component that writes each lifecycle hook it receives as
// "<label>.<Hook>" into a shared journal, and can run extra test code inside any hook; Probe counts live routine
// frames; ExpectNear and ExpectSameRotation compare poses.
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/component.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace eng::test {

using Journal = std::vector<std::string>;

inline void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Compares rotations, not quaternions: q and -q are the same turn.
inline void ExpectSameRotation(Quaternion actual, Quaternion expected) {
    EXPECT_NEAR(1.0f - std::abs(glm::dot(actual, expected)), 0.0f, 1e-4f);
}

class Recorder : public Component {
public:
    Recorder(Journal& journal, std::string label) : m_journal(journal), m_label(std::move(label)) {}

    // Test code run right after the hook is written down. Set before the component is added to an active
    // object to act inside its Awake or OnEnable.
    std::function<void()> onAwake, onEnable, onStart, onUpdate, onLateUpdate, onDisable, onDestroy;

protected:
    void Awake() override { Note("Awake", onAwake); }
    void OnEnable() override { Note("OnEnable", onEnable); }
    void Start() override { Note("Start", onStart); }
    void Update() override { Note("Update", onUpdate); }
    void LateUpdate() override { Note("LateUpdate", onLateUpdate); }
    void OnDisable() override { Note("OnDisable", onDisable); }
    void OnDestroy() override { Note("OnDestroy", onDestroy); }

private:
    void Note(const char* hook, const std::function<void()>& then) {
        m_journal.push_back(m_label + "." + hook);
        if (then) then();
    }

    Journal& m_journal;
    std::string m_label;
};

// A local of a routine that counts the routine frames alive, so a test sees when a frame is destroyed.
class Probe {
public:
    explicit Probe(int& live) : m_live(live) { ++m_live; }
    ~Probe() { --m_live; }
    Probe(const Probe&) = delete;
    Probe& operator=(const Probe&) = delete;

private:
    int& m_live;
};

// A component with no behaviour, to host routines or fill a slot.
class Plain : public Component {};

class SceneTest : public ::testing::Test {
protected:
    SceneTest() : m_scene(m_runtime.Scenes().CreateScene("Test")) {}

    // A new object at the root of the test scene, or under `parent`.
    SceneObject* Make(std::string name, SceneObject* parent = nullptr) {
        return SceneObject::Create(std::move(name), parent);
    }

    // Adds a recorder that writes into m_journal; `configure` sets its hook callbacks before it is attached.
    Recorder* AddRecorder(SceneObject* object, std::string label,
                          const std::function<void(Recorder&)>& configure = nullptr) {
        auto recorder = std::make_unique<Recorder>(m_journal, std::move(label));
        if (configure) configure(*recorder);
        return static_cast<Recorder*>(object->AddComponent(std::move(recorder)));
    }

    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) m_runtime.Tick();
    }

    // The journal so far, emptied.
    Journal TakeJournal() { return std::exchange(m_journal, {}); }

    // Declared before the runtime: hooks that run while the runtime shuts down still write here and log.
    Journal m_journal;
    LogCapture m_log;
    Runtime m_runtime;
    Scene& m_scene;
};

}  // namespace eng::test

#pragma once
// Test support for the action-map tests: a fixed 1/60 s clock, frames run as the runtime runs its input phase
// (input frame start, this frame's events, the action pass), and a journal of every signal an action fires,
// written "Map/Action.phase" with the value where it matters.
#include "engine/core/time.h"
#include "engine/input/input_action.h"
#include "engine/input/input_action_set.h"
#include "engine/input/input_action_system.h"
#include "engine/input/keyboard.h"
#include "tests/engine/engine_test.h"
#include "tests/support/input_printers.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace eng::test {

using Journal = std::vector<std::string>;

class ActionTest : public EngineTest {
protected:
    static constexpr float kStep = 1.0f / 60.0f;

    ActionTest() { Time::Reset(TimeSettings{kStep, std::nullopt}); }

    // One frame: `events` feeds this frame's input, then the action pass runs.
    void Frame(const std::function<void()>& events = {}) {
        Time::BeginFrame(0.0f);
        Input::BeginFrame();
        if (events) events();
        InputActionSystem::Update();
        Time::EndFrame();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    void Key(KeyCode key, bool down) {
        Frame([=] { Input::SetKeyState(key, down); });
    }

    // Writes every signal of `action` into the journal; `value` formats the context's value for it.
    void Watch(InputAction& action, std::function<std::string(const InputActionContext&)> value = {}) {
        auto note = [this, value](const char* phase) {
            return [this, phase, value](const InputActionContext& context) {
                std::string line = context.Action().FullName() + "." + phase;
                if (value) line += " " + value(context);
                m_journal.push_back(line);
            };
        };
        m_connections.push_back(action.Started().Connect(note("started")));
        m_connections.push_back(action.Performed().Connect(note("performed")));
        m_connections.push_back(action.Canceled().Connect(note("canceled")));
    }

    Journal Take() { return std::exchange(m_journal, {}); }

    static std::unique_ptr<InputActionSet> Load(std::string_view text) {
        auto loaded = InputActionSet::FromJson(text, "test.json");
        EXPECT_TRUE(loaded.Ok()) << loaded.Error();
        return loaded.Ok() ? std::move(loaded.Value()) : nullptr;
    }

    Journal m_journal;
    std::vector<Connection> m_connections;
};

}  // namespace eng::test

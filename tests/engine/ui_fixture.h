#pragma once
// Test support for the UI toolkit tests: UITest is a SceneTest on a 1280 x 720 screen with helpers that build
// canvases and elements in code and drive the pointer through eng::Input inside the frame's input phase (the
// way the platform and scripted input feed it). HandlerLog is a component that writes the pointer events it gets
// as "<name>.<event>" into a shared journal.
#include "engine/core/application.h"
#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect_transform.h"
#include "tests/engine/scene_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

namespace eng::test {

inline void ExpectRect(const Rect& actual, const Rect& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.width, expected.width, tolerance);
    EXPECT_NEAR(actual.height, expected.height, tolerance);
}

inline void ExpectPoint(Vector2 actual, Vector2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

class HandlerLog : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    explicit HandlerLog(Journal& journal) : m_journal(journal) {}
    void OnPointerDown(PointerEventData& e) override { Note("down", e); }
    void OnPointerUp(PointerEventData& e) override { Note("up", e); }
    void OnPointerClick(PointerEventData& e) override { Note("click", e); }

    // The name of the object under the pointer at the last event.
    std::string lastOver;

private:
    void Note(const char* event, PointerEventData& e) {
        m_journal.push_back(Name() + "." + event);
        lastOver = e.pointerEnter ? e.pointerEnter->Name() : "";
    }
    Journal& m_journal;
};

class UITest : public SceneTest {
protected:
    UITest() {
        Application::SetScreenSize(1280, 720);
        m_inputStep = m_runtime.AddStep({"test input", FramePhase::Input, 100,
                                         [this] {
                                             if (m_input) std::exchange(m_input, nullptr)();
                                         },
                                         {}});
    }
    ~UITest() override { Application::SetScreenSize(1280, 720); }

    // A root canvas covering the screen, with a ray caster.
    SceneObject* MakeCanvas(std::string name, int sortingOrder = 0) {
        SceneObject* object = Make(std::move(name));
        object->AddComponent<Canvas>()->SetSortingOrder(sortingOrder);
        object->AddComponent<GraphicRaycaster>();
        return object;
    }

    // A UI element under `parent` with the given layout.
    RectTransform* MakeRect(std::string name, SceneObject* parent, const RectLayout& layout) {
        SceneObject* object = Make(std::move(name), parent);
        RectTransform* rect = object->UseTransform<RectTransform>();
        rect->SetLayout(layout);
        return rect;
    }

    // An image element of `size` whose centre sits `centre` units from the parent's centre.
    Image* MakeImage(std::string name, SceneObject* parent, Vector2 centre, Vector2 size) {
        RectTransform* rect =
            MakeRect(std::move(name), parent, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, centre, size});
        return rect->GetSceneObject()->AddComponent<Image>();
    }

    EventSystem* MakeEventSystem() { return Make("EventSystem")->AddComponent<EventSystem>(); }

    // Runs one frame; `input` runs in the frame's input phase, after Input::BeginFrame.
    void Frame(std::function<void()> input = nullptr) {
        m_input = std::move(input);
        Tick();
    }
    void MouseDown(Vector2 at) {
        Frame([at] {
            Input::SetMousePosition(at);
            Input::SetMouseButton(0, true);
        });
    }
    void MouseMove(Vector2 to) {
        Frame([to] { Input::SetMousePosition(to); });
    }
    void MouseUp(Vector2 at) {
        Frame([at] {
            Input::SetMousePosition(at);
            Input::SetMouseButton(0, false);
        });
    }
    void Click(Vector2 at) {
        MouseDown(at);
        MouseUp(at);
    }
    // A mouse drag from `from` to `to` in `steps` moves, then the release.
    void Drag(Vector2 from, Vector2 to, int steps = 4) {
        MouseDown(from);
        for (int i = 1; i <= steps; ++i) MouseMove(from + (to - from) * (static_cast<float>(i) / steps));
        MouseUp(to);
    }

    HandlerLog* AddHandlerLog(SceneObject* object) { return object->AddComponent<HandlerLog>(m_journal); }

private:
    std::function<void()> m_input;
    Connection m_inputStep;
};

}  // namespace eng::test

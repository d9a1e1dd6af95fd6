#pragma once
// eng::EventSystem: turns the pointer into UI events, once per frame, in the frame's Update step. It is a
// component: the first active one is the current one, Subsystems::Find<EventSystem>() (EnsureExists makes one in
// the persistent scene when there is none); more of them stay idle. Everything else about the UI pointer is static and works without one:
// IsPointerOverUI casts at once.
//
// Each frame it lays the UI out, casts the pointer (the mouse's left button, or the first finger down) against
// the raycast-target graphics front to back (GraphicRaycaster::RaycastAll) and then:
//   - enter/exit: to the objects from the hit up through its parents that the pointer came into or left;
//   - press: the selection is cleared unless the press lands on the selected element; pointer-down goes to the
//     nearest object from the hit upwards that handles it (else the nearest that handles clicks): the press
//     owner. The nearest drag handler from the hit becomes the drag target;
//   - drag: once the pointer has moved dragThreshold pixels from the press, begin-drag, then a drag event every
//     frame it moves. When the drag target is not the press owner, the owner gets its release right then and no
//     click follows (a button inside a scroll view lets the view scroll);
//   - release: pointer-up to the press owner; a click to it too when the pointer is over it (its nearest click
//     handler from the hit is the owner); end-drag to the drag target.
// Handlers run inside Update; an exception from one is logged and the frame goes on.
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/subsystems.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer_event_data.h"

#include <vector>

namespace eng {

class EventSystem : public Component {
public:
    // The current one, or a new one on an object "EventSystem" in the persistent scene.
    static EventSystem* EnsureExists();

    // The selected element: the interactable control pressed last (a listener shared by several buttons reads
    // its object's name to tell which one was pressed). Null without an event system.
    static SceneObject* CurrentSelected();
    // Selects `object` (null: nothing), telling the old and the new selection. Ignored without an event system.
    static void SetSelected(SceneObject* object);
    // Whether the pointer (the first finger down, else the mouse) is over a graphic that takes ray casts.
    static bool IsPointerOverUI();

    // Pixels the pointer must move from the press before a drag begins (default 10).
    float DragThreshold() const { return m_dragThreshold; }
    void SetDragThreshold(float pixels) { m_dragThreshold = pixels; }
    // The pointer as of this frame's processing.
    const PointerEventData& Pointer() const { return m_pointer; }
    bool IsPressing() const { return m_pressActive; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    friend void RegisterUIComponents();

    struct Sample {
        bool present = false;
        int pointerId = -1;
        Vector2 position{};
        bool pressed = false;
        bool released = false;
    };

    Sample ReadPointer() const;
    void Process();
    void UpdateHover(SceneObject* over);
    void ClearHover();
    void Press(SceneObject* over);
    void Drag();
    void Release(SceneObject* over);
    void Select(SceneObject* object);

    float m_dragThreshold = 10.0f;
    PointerEventData m_pointer;
    bool m_pressActive = false;
    bool m_hasPosition = false;
    std::vector<Ref<SceneObject>> m_hovered;  // the hit object and its ancestors, deepest first
    Ref<SceneObject> m_selected;
    bool m_reportedDuplicate = false;
    Subsystems::Binding m_binding;  // held while this is the current event system
};

}  // namespace eng

/*
 * Turns the mouse or one finger into pointer events on UI objects. In its Update, the system bound
 * in Subsystems samples the pointer, raycasts the graphics and then runs hover, press, drag and
 * release in that order. These steps share m_pointer, the event data that handlers receive: Press
 * fills in the press and drag targets, Drag and Release act on them, and Release clears them.
 * Handlers may destroy or disable objects, so targets are held as Refs. The selected object is
 * kept apart in m_selected and outlasts a press.
 */
#include "engine/ui/event_system.h"

#include "engine/core/guarded_call.h"
#include "engine/core/log.h"
#include "engine/core/subsystems.h"
#include "engine/input/input.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/graphic_raycaster.h"

#include <algorithm>

namespace eng {
namespace {

template <class Handler>
bool HandlesOn(const SceneObject& object) {
    for (const auto& component : object.Components()) {
        // The handler interfaces do not derive from Component, so this is a cross cast to another
        // base of the same object, null when the component lacks it.
        if (dynamic_cast<Handler*>(component.get()) && component->IsActiveAndEnabled()) return true;
    }
    return false;
}

// The nearest object from `from` up through its parents with an active component that implements Handler.
template <class Handler>
SceneObject* FindHandler(SceneObject* from) {
    for (SceneObject* o = from; o; o = o->Parent()) {
        if (HandlesOn<Handler>(*o)) return o;
    }
    return nullptr;
}

// Calls `call` on every active component of `target` that implements Handler. Each call is guarded: an exception
// is logged with the event, the component and its object, and the rest still run.
template <class Handler, class Call>
void Execute(SceneObject* target, const char* event, Call&& call) {
    if (!target) return;
    // Receivers are collected before the first call because a handler may add or remove
    // components, which would upset a loop running over Components() itself.
    std::vector<Ref<Component>> receivers;
    for (const auto& component : target->Components()) {
        if (dynamic_cast<Handler*>(component.get()) && component->IsActiveAndEnabled()) {
            receivers.emplace_back(component.get());
        }
    }
    for (const Ref<Component>& receiver : receivers) {
        Component* component = receiver.Get();
        // Checked again because an earlier receiver in this same loop may have destroyed or
        // disabled this one.
        if (!component || !component->IsActiveAndEnabled()) continue;
        GuardedCall([&] { return fmt::format("{} of {} on '{}'", event, component->TypeName(), target->Path()); },
                    call, *dynamic_cast<Handler*>(component));
    }
}

bool Contains(const std::vector<Ref<SceneObject>>& list, const SceneObject* object) {
    return std::any_of(list.begin(), list.end(), [object](const Ref<SceneObject>& r) { return r.Get() == object; });
}

}  // namespace

EventSystem* EventSystem::EnsureExists() {
    if (EventSystem* current = Subsystems::Find<EventSystem>()) return current;
    SceneObject* object = SceneObject::CreateIn(Subsystems::Get<SceneManager>().PersistentScene(), "EventSystem");
    return object->AddComponent<EventSystem>();
}

SceneObject* EventSystem::CurrentSelected() {
    EventSystem* current = Subsystems::Find<EventSystem>();
    return current ? current->m_selected.Get() : nullptr;
}

void EventSystem::SetSelected(SceneObject* object) {
    if (EventSystem* current = Subsystems::Find<EventSystem>()) current->Select(object);
}

bool EventSystem::IsPointerOverUI() {
    Vector2 position;
    // Touch goes before the mouse, as in ReadPointer when no press is held. The raycast is made
    // afresh, so the answer does not depend on whether Update has run this frame.
    if (Input::TouchCount() > 0) {
        position = Input::GetTouch(0).position;
    } else if (Input::MousePresent()) {
        position = Input::MousePosition();
    } else {
        return false;
    }
    return !GraphicRaycaster::RaycastAll(position).empty();
}

void EventSystem::OnEnable() {
    if (!Subsystems::Find<EventSystem>()) m_binding = Subsystems::Provide(*this);
}

// ClearHover comes first because its exit handlers still receive m_pointer, which is reset
// afterwards. Releasing the binding lets another enabled EventSystem take over in its next Update.
void EventSystem::OnDisable() {
    ClearHover();
    m_pressActive = false;
    m_pointer = PointerEventData{};
    m_hasPosition = false;
    m_binding.Reset();
}

void EventSystem::Update() {
    // A system that found another one bound stays idle, but looks again at each Update and binds
    // itself once the place is free. The flag keeps the warning to one instead of one per frame.
    if (EventSystem* current = Subsystems::Find<EventSystem>(); current != this) {
        if (current) {
            if (!m_reportedDuplicate) {
                Log::Warn("A second EventSystem on '{}' stays idle; '{}' handles the pointer", GetSceneObject()->Path(),
                          current->GetSceneObject()->Path());
                m_reportedDuplicate = true;
            }
            return;
        }
        m_binding = Subsystems::Provide(*this);
    }
    Process();
}

EventSystem::Sample EventSystem::ReadPointer() const {
    Sample sample;
    // The sign of the id tells which device holds the press: -1 is the mouse, above 0 a finger. A
    // press stays with its device, so a finger that lands while the mouse button is held is not
    // read, and a touch press follows its own finger even if that is no longer the first.
    const bool mousePress = m_pressActive && m_pointer.pointerId < 0;
    const bool touchPress = m_pressActive && m_pointer.pointerId > 0;
    if (touchPress || (!mousePress && Input::TouchCount() > 0)) {
        const Touch* tracked = touchPress ? Input::FindTouch(m_pointer.pointerId) : nullptr;
        if (touchPress && !tracked) {
            // The finger vanished without a lift (the input was reset): end the press where it was.
            sample.present = true;
            sample.pointerId = m_pointer.pointerId;
            sample.position = m_pointer.position;
            sample.released = true;
            return sample;
        }
        const Touch touch = tracked ? *tracked : Input::GetTouch(0);
        const bool lifted = touch.HasEnded();
        sample.present = true;
        sample.pointerId = touch.fingerId;
        sample.position = touch.position;
        // A finger that went down and lifted within one frame is listed once, as ended.
        sample.pressed = touch.phase == TouchPhase::Began || (lifted && !touchPress);
        sample.released = lifted;
        return sample;
    }
    sample.present = Input::MousePresent();
    sample.pointerId = -1;
    sample.position = Input::MousePosition();
    sample.pressed = Input::GetMouseButtonDown(0);
    sample.released = Input::GetMouseButtonUp(0);
    return sample;
}

void EventSystem::Process() {
    const Sample sample = ReadPointer();
    if (!sample.present) {
        ClearHover();
        return;
    }
    m_pointer.pointerId = sample.pointerId;
    // Must be taken before the position is overwritten: from (100, 50) to (103, 50) gives (3, 0).
    // Without an earlier position it is zero, not the distance from the origin.
    m_pointer.delta = m_hasPosition ? sample.position - m_pointer.position : Vector2(0.0f);
    m_pointer.position = sample.position;
    m_hasPosition = true;

    std::vector<RaycastHit> hits = GraphicRaycaster::RaycastAll(sample.position);
    // Only the first hit counts, so the order of RaycastAll's result decides which object gets the
    // pointer.
    m_pointer.currentRaycast = hits.empty() ? RaycastHit{} : hits.front();
    SceneObject* over = m_pointer.currentRaycast.object.Get();
    m_pointer.pointerEnter = Ref<SceneObject>(over);

    // Hover comes first, so an object gets its enter before its press. Press, Drag and Release can
    // all run in one frame, so a tap that begins and ends between two frames still gives down, up
    // and click.
    UpdateHover(over);
    if (sample.pressed && !m_pressActive) Press(over);
    if (m_pressActive) Drag();
    if (sample.released && m_pressActive) Release(over);
    if (sample.released && sample.pointerId > 0) {
        // A lifted finger is no longer over anything.
        ClearHover();
        // The next touch may land far away; without this its first delta would be the jump from
        // where the last finger lifted.
        m_hasPosition = false;
    }
}

void EventSystem::UpdateHover(SceneObject* over) {
    std::vector<Ref<SceneObject>> now;
    for (SceneObject* o = over; o; o = o->Parent()) now.emplace_back(o);
    // m_hovered is replaced before handlers run, so a nested ClearHover works on the new list.
    // Objects in both lists get nothing: moving between two children of one panel sends exit to
    // the first and enter to the second, and the panel hears neither.
    const std::vector<Ref<SceneObject>> before = std::move(m_hovered);
    m_hovered = now;
    for (const Ref<SceneObject>& left : before) {
        if (left && !Contains(now, left.Get())) {
            Execute<IPointerExitHandler>(left.Get(), "OnPointerExit",
                                         [this](IPointerExitHandler& h) { h.OnPointerExit(m_pointer); });
        }
    }
    for (const Ref<SceneObject>& entered : now) {
        if (entered && !Contains(before, entered.Get())) {
            Execute<IPointerEnterHandler>(entered.Get(), "OnPointerEnter",
                                          [this](IPointerEnterHandler& h) { h.OnPointerEnter(m_pointer); });
        }
    }
}

void EventSystem::ClearHover() {
    // The list is taken out before the handlers run, so a nested call finds it empty and sends no
    // second exit.
    const std::vector<Ref<SceneObject>> before = std::move(m_hovered);
    m_hovered.clear();
    m_pointer.pointerEnter.Reset();
    for (const Ref<SceneObject>& left : before) {
        Execute<IPointerExitHandler>(left.Get(), "OnPointerExit",
                                     [this](IPointerExitHandler& h) { h.OnPointerExit(m_pointer); });
    }
}

void EventSystem::Press(SceneObject* over) {
    m_pressActive = true;
    m_pointer.pressPosition = m_pointer.position;
    m_pointer.pressRaycast = m_pointer.currentRaycast;
    m_pointer.eligibleForClick = true;
    m_pointer.dragging = false;
    // Movement that led up to the press is not dragging, so the Drag call in this same frame has
    // no delta to report.
    m_pointer.delta = Vector2(0.0f);

    // Pressing the selected object or something inside it keeps the selection; pressing elsewhere
    // drops it. Nothing is selected here: a control that wants selection has to ask for it.
    if (FindHandler<ISelectHandler>(over) != m_selected.Get()) Select(nullptr);

    SceneObject* owner = FindHandler<IPointerDownHandler>(over);
    Execute<IPointerDownHandler>(owner, "OnPointerDown",
                                 [this](IPointerDownHandler& h) { h.OnPointerDown(m_pointer); });
    // A click-only object still becomes the owner of the press, so Release can match it, though it
    // gets no OnPointerDown.
    if (!owner) owner = FindHandler<IPointerClickHandler>(over);
    m_pointer.pointerPress = Ref<SceneObject>(owner);
    m_pointer.rawPointerPress = Ref<SceneObject>(over);
    m_pointer.pointerDrag = Ref<SceneObject>(FindHandler<IDragHandler>(over));
}

void EventSystem::Drag() {
    SceneObject* target = m_pointer.pointerDrag.Get();
    if (!target) return;
    // Measures the straight distance from the press, not the path: with a threshold of 10, an
    // offset of (6, 8) is exactly 10 and starts the drag. Once started, it goes on even if the
    // pointer comes back.
    if (!m_pointer.dragging && glm::length(m_pointer.position - m_pointer.pressPosition) >= m_dragThreshold) {
        m_pointer.dragging = true;
        Execute<IBeginDragHandler>(target, "OnBeginDrag", [this](IBeginDragHandler& h) { h.OnBeginDrag(m_pointer); });
    }
    if (!m_pointer.dragging) return;
    SceneObject* owner = m_pointer.pointerPress.Get();
    // When something other than the press owner takes the drag, such as a scrolling area around a
    // button, the owner gets its OnPointerUp now and loses the click. Resetting pointerPress makes
    // this happen once and keeps Release from sending a second up. If both are the same object,
    // the press stays and a click can still follow.
    if (owner && owner != target) {
        Execute<IPointerUpHandler>(owner, "OnPointerUp", [this](IPointerUpHandler& h) { h.OnPointerUp(m_pointer); });
        m_pointer.eligibleForClick = false;
        m_pointer.pointerPress.Reset();
        m_pointer.rawPointerPress.Reset();
    }
    // Fetched again because the handlers above may have destroyed the target.
    target = m_pointer.pointerDrag.Get();
    if (target && (m_pointer.delta.x != 0.0f || m_pointer.delta.y != 0.0f)) {
        Execute<IDragHandler>(target, "OnDrag", [this](IDragHandler& h) { h.OnDrag(m_pointer); });
    }
}

void EventSystem::Release(SceneObject* over) {
    SceneObject* owner = m_pointer.pointerPress.Get();
    Execute<IPointerUpHandler>(owner, "OnPointerUp", [this](IPointerUpHandler& h) { h.OnPointerUp(m_pointer); });
    owner = m_pointer.pointerPress.Get();
    // The handler is searched upwards from the release point, so letting go over a button's label
    // still clicks the button. If the press went to an inner object that handles only
    // pointer-down, a click handler further up gets no click.
    if (owner && m_pointer.eligibleForClick && FindHandler<IPointerClickHandler>(over) == owner) {
        Execute<IPointerClickHandler>(owner, "OnPointerClick",
                                      [this](IPointerClickHandler& h) { h.OnPointerClick(m_pointer); });
    }
    // Sent only when the threshold was passed, so OnEndDrag pairs with an earlier OnBeginDrag; it
    // comes after the click.
    if (m_pointer.dragging) {
        Execute<IEndDragHandler>(m_pointer.pointerDrag.Get(), "OnEndDrag",
                                 [this](IEndDragHandler& h) { h.OnEndDrag(m_pointer); });
    }
    // Cleared only now, so the handlers above still see the press and drag state in the event
    // data.
    m_pressActive = false;
    m_pointer.pointerPress.Reset();
    m_pointer.rawPointerPress.Reset();
    m_pointer.pointerDrag.Reset();
    m_pointer.dragging = false;
    m_pointer.eligibleForClick = false;
}

void EventSystem::Select(SceneObject* object) {
    SceneObject* previous = m_selected.Get();
    if (previous == object) return;
    // Stored before the handlers run, so CurrentSelected() already gives the new object inside
    // them, and selecting that object again from a handler returns at once instead of recursing.
    m_selected = Ref<SceneObject>(object);
    Execute<IDeselectHandler>(previous, "OnDeselect", [](IDeselectHandler& h) { h.OnDeselect(); });
    Execute<ISelectHandler>(object, "OnSelect", [](ISelectHandler& h) { h.OnSelect(); });
}

}  // namespace eng

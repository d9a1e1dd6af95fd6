/*
 * Keeps the member list that toggles enter and leave by themselves, and turns the other members
 * off when one goes on. Members are held as Refs, so entries whose toggle is gone read as null;
 * they are skipped when reading and dropped at the next Join or Leave.
 */
#include "engine/ui/toggle_group.h"

#include "engine/ui/toggle.h"

#include <algorithm>

namespace eng {

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(m_toggles.begin(), m_toggles.end(), [](const Ref<Toggle>& t) { return t && t->IsOn(); });
}

std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> alive;
    for (const Ref<Toggle>& t : m_toggles) {
        if (t) alive.push_back(t.Get());
    }
    return alive;
}

void ToggleGroup::Join(Toggle& toggle) {
    std::erase_if(m_toggles, [](const Ref<Toggle>& t) { return !t; });
    // Joining twice leaves one entry, since both SetGroup and OnEnable call this.
    if (std::none_of(m_toggles.begin(), m_toggles.end(), [&](const Ref<Toggle>& t) { return t.Get() == &toggle; })) {
        m_toggles.emplace_back(&toggle);
    }
}

void ToggleGroup::Leave(Toggle& toggle) {
    std::erase_if(m_toggles, [&](const Ref<Toggle>& t) { return !t || t.Get() == &toggle; });
}

void ToggleGroup::TurnOthersOff(const Toggle& toggle, bool notify) {
    // Iterates over a copy because Set can run listeners, and those may make toggles join or leave
    // and so change m_toggles during the loop.
    const std::vector<Ref<Toggle>> members = m_toggles;
    for (const Ref<Toggle>& member : members) {
        Toggle* other = member.Get();
        if (other && other != &toggle && other->IsOn()) other->Set(false, notify);
    }
}

}  // namespace eng

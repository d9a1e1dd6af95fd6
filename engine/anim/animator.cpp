#include "engine/anim/animator.h"

#include <map>

namespace eng {

struct Animator::Runtime {
    std::map<std::string, float, std::less<>> floats;
    std::map<std::string, bool, std::less<>> bools;
};

Animator::Animator() : m_state(std::make_unique<Runtime>()) {}
Animator::~Animator() = default;

void Animator::SetController(std::string assetName) {
    m_controllerName = std::move(assetName);
}

void Animator::SetFloat(std::string_view name, float value) {
    m_state->floats[std::string(name)] = value;
}
float Animator::GetFloat(std::string_view name) const {
    auto it = m_state->floats.find(name);
    return it == m_state->floats.end() ? 0.0f : it->second;
}
void Animator::SetBool(std::string_view name, bool value) {
    m_state->bools[std::string(name)] = value;
}
bool Animator::GetBool(std::string_view name) const {
    auto it = m_state->bools.find(name);
    return it != m_state->bools.end() && it->second;
}
void Animator::SetTrigger(std::string_view name) {
    SetBool(name, true);
}
void Animator::ResetTrigger(std::string_view name) {
    SetBool(name, false);
}
bool Animator::GetTrigger(std::string_view name) const {
    return GetBool(name);
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int) const {
    return {};
}
int Animator::LayerCount() const {
    return 0;
}

void Animator::Advance(float) {}
void Animator::AdvanceAll(float) {}
void Animator::OnEnable() {}
void Animator::OnDisable() {}
void Animator::Bind() {}

}  // namespace eng

/*
 * Registers each object under a fresh id on construction and withdraws it in the base destructor,
 * after marking the shared life token dead, so an id lookup never returns a destroyed object.
 */
#include "engine/core/object.h"

#include <unordered_map>

namespace eng {
namespace {

std::uint64_t s_nextInstanceId = 1;

std::unordered_map<std::uint64_t, Object*>& Live() {
    static std::unordered_map<std::uint64_t, Object*> live;
    return live;
}

}  // namespace

Object::Object() : m_token(std::make_shared<LifeToken>()), m_instanceId(s_nextInstanceId++) {
    Live()[m_instanceId] = this;
}

Object::~Object() {
    m_token->alive = false;
    Live().erase(m_instanceId);
}

Object* Object::FindByInstanceId(std::uint64_t id) {
    auto it = Live().find(id);
    return it == Live().end() ? nullptr : it->second;
}

}  // namespace eng

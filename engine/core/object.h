#pragma once
// Base of everything that lives in a scene (scene objects and components). It owns the life token that
// eng::Ref reads, so a reference can tell that its target has been destroyed.
#include <cstdint>
#include <memory>

namespace eng {

struct LifeToken {
    bool alive = true;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Unique for the run, never reused; used to find an object again (references in copies).
    std::uint64_t InstanceId() const { return m_instanceId; }
    const std::shared_ptr<LifeToken>& Token() const { return m_token; }
    bool IsAlive() const { return m_token->alive; }

    // The live object with this id, or nullptr. Main thread only.
    static Object* FindByInstanceId(std::uint64_t id);

private:
    std::shared_ptr<LifeToken> m_token;
    std::uint64_t m_instanceId;
};

}  // namespace eng

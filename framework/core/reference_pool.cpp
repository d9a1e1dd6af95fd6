#include "framework/core/reference_pool.h"

#include "engine/core/type_name.h"

#include "engine/core/guarded_call.h"
#include "engine/core/log.h"


#include <algorithm>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace fw {
namespace {

struct Collection {
    std::unordered_map<IReference*, std::unique_ptr<IReference>> inUse;
    std::vector<std::unique_ptr<IReference>> unused;
    int acquireCount = 0;
};

struct PoolState {
    std::mutex mutex;
    std::unordered_map<std::type_index, Collection> collections;
};

// Never destroyed: objects with static lifetime (a global event queue, say) may still release references while
// other statics are being torn down at exit, so the pool must outlive all of them.
PoolState& State() {
    static PoolState* state = new PoolState();
    return *state;
}

}  // namespace

IReference::~IReference() = default;

IReference* ReferencePool::AcquireOf(std::type_index type, Factory make) {
    PoolState& state = State();
    {
        std::lock_guard lock(state.mutex);
        Collection& collection = state.collections[type];
        ++collection.acquireCount;
        if (!collection.unused.empty()) {
            std::unique_ptr<IReference> object = std::move(collection.unused.back());
            collection.unused.pop_back();
            IReference* raw = object.get();
            collection.inUse.emplace(raw, std::move(object));
            return raw;
        }
    }
    // Made outside the lock: a constructor may itself acquire pooled objects.
    std::unique_ptr<IReference> object(make());
    IReference* raw = object.get();
    std::lock_guard lock(state.mutex);
    state.collections[type].inUse.emplace(raw, std::move(object));
    return raw;
}

void ReferencePool::Release(IReference* reference) {
    if (reference == nullptr) {
        eng::Log::Error("ReferencePool: Release called with a null reference");
        return;
    }
    const std::type_index type = typeid(*reference);
    PoolState& state = State();
    std::unique_ptr<IReference> object;
    bool releasedTwice = false;
    {
        std::lock_guard lock(state.mutex);
        auto found = state.collections.find(type);
        if (found != state.collections.end()) {
            Collection& collection = found->second;
            if (auto it = collection.inUse.find(reference); it != collection.inUse.end()) {
                object = std::move(it->second);
                collection.inUse.erase(it);
            } else {
                releasedTwice = std::any_of(collection.unused.begin(), collection.unused.end(),
                                            [reference](const auto& unused) { return unused.get() == reference; });
            }
        }
    }
    if (!object) {
        if (releasedTwice) {
            eng::Log::Error("ReferencePool: a {} was released twice", eng::TypeName(type));
        } else {
            eng::Log::Error("ReferencePool: Release of a {} the pool never handed out (not deleted)",
                            eng::TypeName(type));
        }
        return;
    }
    // Cleared outside the lock: Clear may release the pooled objects this one holds.
    const auto context = [&] {
        return fmt::format("ReferencePool: Clear of a {} (the object is destroyed, not reused)", eng::TypeName(type));
    };
    if (!eng::GuardedCall(context, [&] { object->Clear(); })) return;
    std::lock_guard lock(state.mutex);
    state.collections[type].unused.push_back(std::move(object));
}

int ReferencePool::UsingCountOf(std::type_index type) {
    PoolState& state = State();
    std::lock_guard lock(state.mutex);
    auto found = state.collections.find(type);
    return found == state.collections.end() ? 0 : static_cast<int>(found->second.inUse.size());
}

int ReferencePool::UnusedCountOf(std::type_index type) {
    PoolState& state = State();
    std::lock_guard lock(state.mutex);
    auto found = state.collections.find(type);
    return found == state.collections.end() ? 0 : static_cast<int>(found->second.unused.size());
}

int ReferencePool::AcquireCountOf(std::type_index type) {
    PoolState& state = State();
    std::lock_guard lock(state.mutex);
    auto found = state.collections.find(type);
    return found == state.collections.end() ? 0 : found->second.acquireCount;
}

void ReferencePool::ClearAll() {
    PoolState& state = State();
    std::vector<std::unique_ptr<IReference>> doomed;
    {
        std::lock_guard lock(state.mutex);
        for (auto& [type, collection] : state.collections) {
            for (auto& object : collection.unused) doomed.push_back(std::move(object));
            collection.unused.clear();
            collection.acquireCount = 0;
        }
        std::erase_if(state.collections, [](const auto& entry) { return entry.second.inUse.empty(); });
    }
    // `doomed` is destroyed here, outside the lock: a destructor may release pooled objects it still holds.
}

}  // namespace fw

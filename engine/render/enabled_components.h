#pragma once
// eng::EnabledComponents<T>: the components of one type that are enabled on active objects, in the order they
// became so, kept by the components themselves (Add in OnEnable, Remove in OnDisable). The render pass walks
// these lists instead of the scene graph each frame.
//
// Entries are Refs: one whose component is gone reads as null and is dropped at the next walk. The pointers a
// walk hands out are good for the current call only.
#include "engine/core/ref.h"

#include <algorithm>
#include <vector>

namespace eng {

template <class T>
class EnabledComponents {
public:
    static void Add(T* component) {
        auto& list = List();
        if (std::find(list.begin(), list.end(), component) == list.end()) list.emplace_back(component);
    }
    static void Remove(T* component) {
        std::erase_if(List(), [component](const Ref<T>& c) { return c == component || !c; });
    }
    // The live entries that are still active and enabled, in order.
    static std::vector<T*> Live() {
        auto& list = List();
        std::erase_if(list, [](const Ref<T>& c) { return !c; });
        std::vector<T*> live;
        live.reserve(list.size());
        for (const Ref<T>& c : list) {
            if (c->IsActiveAndEnabled()) live.push_back(c.Get());
        }
        return live;
    }

private:
    static std::vector<Ref<T>>& List() {
        static std::vector<Ref<T>> list;
        return list;
    }
};

}  // namespace eng

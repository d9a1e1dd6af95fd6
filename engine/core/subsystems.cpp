#include "engine/core/subsystems.h"

#include <algorithm>
#include <vector>

namespace eng {
namespace {

struct Entry {
    const void* key;
    void* instance;
};

// A handful of entries: a flat list is faster to search than a map and keeps no allocation per lookup.
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

}  // namespace

void Subsystems::Binding::Reset() {
    if (m_key) Subsystems::Remove(m_key, m_instance);
    m_key = nullptr;
    m_instance = nullptr;
}

bool Subsystems::Add(const void* key, void* instance) {
    if (Lookup(key)) return false;
    Entries().push_back({key, instance});
    return true;
}

void* Subsystems::Lookup(const void* key) {
    for (const Entry& entry : Entries()) {
        if (entry.key == key) return entry.instance;
    }
    return nullptr;
}

void Subsystems::Remove(const void* key, void* instance) {
    std::erase_if(Entries(), [&](const Entry& e) { return e.key == key && e.instance == instance; });
}

}  // namespace eng

#pragma once
// Owns the data tables, one per (row type, name), and fills them from data assets loaded through the
// ResourceManager. The resource manager must outlive this manager; a read still in flight when its (owned) table
// or this manager is destroyed reports a failure instead of touching either.
#include "framework/core/data_table.h"
#include "framework/core/resource_manager.h"
#include "framework/core/user_data.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>

namespace fw {

class DataTableManager {
public:
    explicit DataTableManager(ResourceManager& resources);
    // Reads through whatever `resources` gives at each read; a read with none fails at once.
    explicit DataTableManager(ResourceSource resources);
    ~DataTableManager();
    DataTableManager(const DataTableManager&) = delete;
    DataTableManager& operator=(const DataTableManager&) = delete;

    // A new empty table; an existing (T, name) is refused with an error log and null.
    template <class T>
    DataTable<T>* CreateDataTable(std::string name = "") {
        if (const DataTableBase* existing = Find(typeid(T), name)) {
            ReportExisting(*existing);
            return nullptr;
        }
        auto table = std::make_unique<DataTable<T>>(std::move(name));
        auto* raw = table.get();
        Add(std::move(table));
        return raw;
    }
    template <class T>
    bool HasDataTable(const std::string& name = "") const {
        return Find(typeid(T), name) != nullptr;
    }
    // Null when there is no such table.
    template <class T>
    DataTable<T>* GetDataTable(const std::string& name = "") const {
        return static_cast<DataTable<T>*>(Find(typeid(T), name));
    }
    // False when there was no such table.
    template <class T>
    bool DestroyDataTable(const std::string& name = "") {
        return Destroy(typeid(T), name);
    }
    int Count() const { return static_cast<int>(m_tables.size()); }

    // Loads `assetName` as text (a ".bytes" asset in the bytes form, anything else as text) and parses it into
    // `table`. Callbacks run during a later ResourceManager::Update; parse errors read
    // "<assetName>:<line>: <reason>". A table not owned by this manager must outlive the read.
    void ReadData(DataTableBase& table, std::string assetName, int priority, UserData userData,
                  ReadDataCallbacks callbacks);

private:
    using Key = std::pair<std::type_index, std::string>;
    struct Entry {
        std::unique_ptr<DataTableBase> table;
        std::uint64_t serial;
    };

    DataTableBase* Find(std::type_index rowType, const std::string& name) const;
    void Add(std::unique_ptr<DataTableBase> table);
    static void ReportExisting(const DataTableBase& table);
    bool Destroy(std::type_index rowType, const std::string& name);
    bool OwnsSerial(std::uint64_t serial) const;

    ResourceSource m_resources;
    std::map<Key, Entry> m_tables;
    std::uint64_t m_nextSerial = 1;
    // Reads in flight check this to know the manager still exists.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace fw

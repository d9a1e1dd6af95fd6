/*
 * Keeps tables in a map by row type and name, and gives each a serial number when it is added. A
 * read hands the loader a parse callback that can run long after the call, so the callback carries
 * what it needs to tell whether the manager and the table still exist. Only then does it pass the
 * content to the table's text or bytes parser.
 */
#include "framework/core/data_table_manager.h"

#include "engine/core/log.h"

#include <fmt/format.h>

namespace fw {

DataTableManager::DataTableManager(ResourceManager& resources)
    : DataTableManager([&resources] { return &resources; }) {}
DataTableManager::DataTableManager(ResourceSource resources) : m_resources(std::move(resources)) {}

DataTableManager::~DataTableManager() = default;

DataTableBase* DataTableManager::Find(std::type_index rowType, const std::string& name) const {
    const auto it = m_tables.find(Key{rowType, name});
    return it == m_tables.end() ? nullptr : it->second.table.get();
}

void DataTableManager::Add(std::unique_ptr<DataTableBase> table) {
    Key key{table->RowType(), table->Name()};
    // emplace drops the new table if the key is taken, so callers check with Find first. Serials
    // start at 1, which leaves 0 to mean a table not owned here.
    m_tables.emplace(std::move(key), Entry{std::move(table), m_nextSerial++});
}

void DataTableManager::ReportExisting(const DataTableBase& table) {
    eng::Log::Error("Data table '{}' already exists.", table.FullName());
}

bool DataTableManager::Destroy(std::type_index rowType, const std::string& name) {
    return m_tables.erase(Key{rowType, name}) > 0;
}

// Compares serials, not names: if table 3 is destroyed and recreated under the same name as 4, a
// read begun for 3 still fails.
bool DataTableManager::OwnsSerial(std::uint64_t serial) const {
    for (const auto& [key, entry] : m_tables) {
        if (entry.serial == serial) return true;
    }
    return false;
}

void DataTableManager::ReadData(DataTableBase& table, std::string assetName, int priority, UserData userData,
                                ReadDataCallbacks callbacks) {
    // For an owned table remember which one it is, so a table destroyed while its data loads is noticed.
    std::uint64_t serial = 0;
    for (const auto& [key, entry] : m_tables) {
        if (entry.table.get() == &table) serial = entry.serial;
    }
    std::weak_ptr<int> alive = m_alive;
    DataTableBase* target = &table;
    const std::string fullName = table.FullName();
    // Copies assetName, which is moved away below, and uses the full name taken earlier, since the
    // table may be gone when this runs.
    auto parse = [this, alive, target, serial, fullName, source = assetName](
                     std::string_view content, bool isBytes, const UserData& data, std::string* error) {
        // Must precede OwnsSerial, which reads this manager's map through `this`.
        if (alive.expired()) {
            *error = fmt::format("{}: the data table manager was destroyed before the data arrived", source);
            return false;
        }
        if (serial != 0 && !OwnsSerial(serial)) {
            *error = fmt::format("{}: data table '{}' was destroyed before its data arrived", source, fullName);
            return false;
        }
        if (isBytes) {
            const std::span bytes(reinterpret_cast<const std::uint8_t*>(content.data()), content.size());
            return target->ParseData(bytes, data, error, source);
        }
        return target->ParseData(content, data, error, source);
    };
    ReadDataAsset(m_resources(), std::move(assetName), priority, std::move(userData), std::move(parse),
                  std::move(callbacks));
}

}  // namespace fw

#include "framework/data_table_component.h"

#include "framework/load_event_callbacks.h"
#include "framework/resource_component.h"

namespace fw {

DataTableComponent::DataTableComponent() = default;
DataTableComponent::~DataTableComponent() = default;

DataTableManager& DataTableComponent::Manager() {
    if (!m_tables) m_tables = std::make_unique<DataTableManager>(ResourceSource(&Resources));
    return *m_tables;
}

void DataTableComponent::ReadData(DataTableBase& table, std::string dataTableAssetName, int priority,
                                  UserData userData) {
    Manager().ReadData(table, std::move(dataTableAssetName), priority, std::move(userData),
                       LoadEventCallbacks<DataTableLoad>(this));
}

}  // namespace fw

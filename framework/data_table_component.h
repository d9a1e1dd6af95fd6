#pragma once
// Data tables as a framework component: tables of typed rows, created by row type and name, filled from
// table files, looked up by row id.
#include "framework/core/data_table_manager.h"
#include "framework/framework_component.h"

#include <memory>

namespace fw {

class DataTableComponent : public FrameworkComponent {
public:
    DataTableComponent();
    ~DataTableComponent() override;

    template <class T>
    DataTable<T>* CreateDataTable(std::string name = "") {
        return Manager().CreateDataTable<T>(std::move(name));
    }
    template <class T>
    bool HasDataTable(const std::string& name = "") {
        return Manager().HasDataTable<T>(name);
    }
    template <class T>
    DataTable<T>* GetDataTable(const std::string& name = "") {
        return Manager().GetDataTable<T>(name);
    }
    template <class T>
    bool DestroyDataTable(const std::string& name = "") {
        return Manager().DestroyDataTable<T>(name);
    }

    // Fires LoadDataTableSuccessEventArgs or LoadDataTableFailureEventArgs with `userData` when the read ends.
    void ReadData(DataTableBase& table, std::string dataTableAssetName, int priority, UserData userData);

    DataTableManager& Manager();

private:
    std::unique_ptr<DataTableManager> m_tables;
};

}  // namespace fw

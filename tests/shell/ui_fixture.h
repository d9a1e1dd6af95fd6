#pragma once
// The shell's framework fixture with a UI component as the boot scene sets it up (groups Main 0, Popup 1, Top 2
// with the game's group helper) and the "UIForm" table loaded. Data comes from a private copy of the built data
// tables and form templates, so a test may add templates of its own (AddTemplate).
#include "engine/core/subsystems.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/canvas_group.h"
#include "framework/data_table_component.h"
#include "framework/ui_component.h"
#include "shell/asset_utility.h"
#include "shell/data_rows.h"
#include "shell/data_table_extension.h"
#include "shell/ui_form_base.h"
#include "tests/shell/framework_fixture.h"

#include <filesystem>
#include <string>

class UIFixture : public FrameworkFixture {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        namespace fs = std::filesystem;
        const fs::path built = PARKOUR_BINARY_DIR "/GameMain";
        for (const char* folder : {"DataTables", "Entities/UI"}) {
            fs::create_directories(m_data.Path() / folder);
            fs::copy(built / folder, m_data.Path() / folder, fs::copy_options::recursive);
        }
        Vostrel::GameEntry::Resource()->Manager().SetDataRoot(m_data.Path());

        eng::SceneObject* framework = eng::Subsystems::Get<eng::SceneManager>().FindObject("Framework");
        ASSERT_NE(framework, nullptr);
        m_ui = eng::SceneObject::Create("UI", framework)->AddComponent<fw::UIComponent>();
        m_ui->uiGroups = {{"Main", 0}, {"Popup", 1}, {"Top", 2}};
        m_ui->uiGroupHelperTypeName = "Vostrel.UIGroupHelper";
        Vostrel::GameEntry::InitBuiltinComponents();
        Vostrel::DataTableExtension::LoadDataTable(Vostrel::GameEntry::DataTable(), "UIForm",
                                                   Vostrel::AssetUtility::GetDataTableAsset("UIForm", false), {});
        Tick();
        ASSERT_NE(Vostrel::GameEntry::DataTable()->GetDataTable<Vostrel::DRUIForm>(), nullptr);
        ASSERT_EQ(Vostrel::GameEntry::DataTable()->GetDataTable<Vostrel::DRUIForm>()->Count(), 9);
    }

    // Writes a form template "Entities/UI/<name>.prefab" into the test's data.
    void AddTemplate(const std::string& name, const std::string& json) {
        m_data.Write("Entities/UI/" + name + ".prefab", json);
    }

    static std::string FormAsset(const std::string& name) { return Vostrel::AssetUtility::GetUIFormAsset(name); }

    static float Alpha(const fw::UIFormLogic* form) {
        const auto* group = form->GetSceneObject()->GetComponent<eng::CanvasGroup>();
        return group ? group->Alpha() : -1.0f;
    }

    test_support::TempDir m_data{"parkour_ui_data"};
    fw::UIComponent* m_ui = nullptr;
};

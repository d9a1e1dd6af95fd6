// The game's procedures with the framework's procedure machine and UI component: what each opens and closes.
#include "screens/game_procedures.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "framework/core/procedure_manager.h"
#include "framework/fsm_component.h"
#include "shell/ui_extension.h"
#include "tests/shell/ui_fixture.h"

#include <filesystem>
#include <fstream>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

namespace {

// Gives the machine a second procedure, so that a test can leave the load procedure without
// running another real one.
class StubNext : public fw::ProcedureBase {};

class GameLoadProcedureTest : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        std::vector<std::unique_ptr<fw::ProcedureBase>> procedures;
        procedures.push_back(std::make_unique<ProcedureGameLoad>());
        procedures.push_back(std::make_unique<StubNext>());
        // Initializing the machine enters no procedure. Each test calls StartProcedure itself,
        // which leaves it time to break a file or a table first.
        ASSERT_TRUE(m_procedures.Initialize(Vostrel::GameEntry::Fsm()->Manager(), std::move(procedures)));
    }

    void TearDown() override {
        // The machine was made on the manager of the framework's Fsm component, so it is shut down
        // before the base fixture tears down.
        m_procedures.Shutdown();
        UIFixture::TearDown();
    }

    // The form_open and form_close events carry the short name, such as "LoadForm", whereas
    // asset_failed carries the full asset path, so expectations on that one use FormAsset or the
    // whole path.
    std::vector<std::string> Forms(const std::string& event) const { return TraceValues(event, "asset"); }

    fw::ProcedureManager m_procedures;
};

TEST_F(GameLoadProcedureTest, OpensTheLoadingFormOnEntryAndClosesItOnLeave) {
    m_procedures.StartProcedure<ProcedureGameLoad>();
    // Opening takes a frame: right after the start the form is only loading, and the tick below
    // turns it into an open form.
    EXPECT_TRUE(m_ui->IsLoadingUIForm(FormAsset("LoadForm")));
    Tick();
    EXPECT_EQ(Forms("form_open"), std::vector<std::string>{"LoadForm"});
    fw::UIFormLogic* form = m_ui->GetUIForm(FormAsset("LoadForm"));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->UIGroup()->Name(), "Main");

    m_procedures.GetProcedure<ProcedureGameLoad>()->ChangeProcedure<StubNext>();
    // No tick stands between the change and these checks, so the form has to be closed and gone
    // within ChangeProcedure itself.
    EXPECT_EQ(Forms("form_close"), std::vector<std::string>{"LoadForm"});
    EXPECT_FALSE(m_ui->HasUIForm(FormAsset("LoadForm")));
}

struct BrokenLoadForm {
    // Also becomes the test's name suffix, so it must be unique among the cases and hold only
    // letters, digits and underscores.
    const char* what;
    void (*breakIt)(const std::filesystem::path& data);  // the test's data folder
    const char* asset;                                   // the file the stop names
    const char* reason;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BrokenLoadForm; without it a failing case would print the struct as raw bytes.
void PrintTo(const BrokenLoadForm& c, std::ostream* out) {
    *out << c.what << ": " << c.asset;
}

void WriteFile(const std::filesystem::path& file, const char* content) {
    // The temporary stream closes at the end of the statement, so the new content is on disk
    // before the procedure starts.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << content;
}

class BrokenLoadFormTest : public GameLoadProcedureTest, public ::testing::WithParamInterface<BrokenLoadForm> {};

// The loading form is the last file the start-up needs: when it can not open, the start-up stops with status 1
// and names the file, as for the other start-up files.
TEST_P(BrokenLoadFormTest, StopsTheStartUpNamingTheFile) {
    const BrokenLoadForm& c = GetParam();
    // The fixture's set-up has already run here, so a case damages a working installation. It must
    // happen before StartProcedure, which requests the form.
    c.breakIt(m_data.Path());
    eng::LogCapture log;
    m_procedures.StartProcedure<ProcedureGameLoad>();
    Tick(3);
    EXPECT_TRUE(eng::Application::QuitRequested());
    EXPECT_EQ(eng::Application::ExitCode(), 1);
    EXPECT_TRUE(log.Contains(std::string("Start-up stopped: '") + c.asset + "' failed to load", eng::LogLevel::Error))
        << log.Text();
    EXPECT_TRUE(log.Contains(c.reason, eng::LogLevel::Error)) << log.Text();
    // Comparing the whole list also checks that the failure is traced once and for no other file.
    EXPECT_EQ(TraceValues("asset_failed", "asset"), std::vector<std::string>{c.asset});
    EXPECT_TRUE(Forms("form_open").empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenLoadFormTest,
    ::testing::Values(BrokenLoadForm{"TemplateMissing",
                                     [](const std::filesystem::path& data) {
                                         std::filesystem::remove(data / "Entities/UI/LoadForm.prefab");
                                     },
                                     "Assets/GameMain/Entities/UI/LoadForm.prefab", "LoadForm.prefab"},
                      BrokenLoadForm{"TemplateNotJson",
                                     [](const std::filesystem::path& data) {
                                         WriteFile(data / "Entities/UI/LoadForm.prefab", "{ not json");
                                     },
                                     "Assets/GameMain/Entities/UI/LoadForm.prefab", "LoadForm.prefab"},
                      BrokenLoadForm{"NoFormLogic",
                                     [](const std::filesystem::path& data) {
                                         // This is valid JSON, so parsing succeeds and the failure
                                         // comes from the later check that the template has a form
                                         // logic.
                                         WriteFile(data / "Entities/UI/LoadForm.prefab", R"({"name": "LoadForm"})");
                                     },
                                     "Assets/GameMain/Entities/UI/LoadForm.prefab", "no UI form logic"},
                      BrokenLoadForm{"EmptyUIFormTable",
                                     [](const std::filesystem::path&) {
                                         // This case swaps the table in memory and ignores the
                                         // data folder. The new table is parsed from a single
                                         // header line, so it holds no rows and the lookup of row
                                         // 1 fails.
                                         fw::DataTableComponent* tables = Vostrel::GameEntry::DataTable();
                                         // A failing ASSERT in here returns from the lambda only;
                                         // the test body would still go on to start the procedure.
                                         ASSERT_TRUE(tables->DestroyDataTable<Vostrel::DRUIForm>());
                                         std::string error;
                                         ASSERT_TRUE(tables->CreateDataTable<Vostrel::DRUIForm>()->ParseData(
                                             "#\tUIForm\n", {}, &error))
                                             << error;
                                     },
                                     "Assets/GameMain/DataTables/UIForm.txt", "it has no row 1 for the loading form"}),
    [](const ::testing::TestParamInfo<BrokenLoadForm>& info) { return std::string(info.param.what); });

// Another form's failure is not the start-up's business.
TEST_F(GameLoadProcedureTest, AnotherFormFailingDoesNotStopTheStartUp) {
    // Only the menu form's template is removed, so the loading form still opens beside the failing
    // one, and the stop must depend on which asset failed.
    std::filesystem::remove(m_data.Path() / "Entities/UI/MenuForm.prefab");
    m_procedures.StartProcedure<ProcedureGameLoad>();
    Vostrel::UIExtension::OpenUIForm(m_ui, Vostrel::UIFormId::MenuForm);
    Tick(3);
    EXPECT_EQ(TraceValues("asset_failed", "asset"), std::vector<std::string>{FormAsset("MenuForm")});
    EXPECT_FALSE(eng::Application::QuitRequested());
    EXPECT_EQ(Forms("form_open"), std::vector<std::string>{"LoadForm"});
}

}  // namespace

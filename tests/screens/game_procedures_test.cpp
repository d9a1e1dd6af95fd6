// The game's procedures with the framework's procedure machine and UI component: what each opens and closes.
#include "screens/game_procedures.h"

#include "framework/core/procedure_manager.h"
#include "framework/fsm_component.h"
#include "tests/shell/ui_fixture.h"

#include <memory>
#include <string>
#include <vector>

namespace {

class StubNext : public fw::ProcedureBase {};

class GameLoadProcedureTest : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        std::vector<std::unique_ptr<fw::ProcedureBase>> procedures;
        procedures.push_back(std::make_unique<ProcedureGameLoad>());
        procedures.push_back(std::make_unique<StubNext>());
        ASSERT_TRUE(m_procedures.Initialize(Vostrel::GameEntry::Fsm()->Manager(), std::move(procedures)));
    }

    void TearDown() override {
        m_procedures.Shutdown();
        UIFixture::TearDown();
    }

    std::vector<std::string> Forms(const std::string& event) const { return TraceValues(event, "asset"); }

    fw::ProcedureManager m_procedures;
};

TEST_F(GameLoadProcedureTest, OpensTheLoadingFormOnEntryAndClosesItOnLeave) {
    m_procedures.StartProcedure<ProcedureGameLoad>();
    EXPECT_TRUE(m_ui->IsLoadingUIForm(FormAsset("LoadForm")));
    Tick();
    EXPECT_EQ(Forms("form_open"), std::vector<std::string>{"LoadForm"});
    fw::UIFormLogic* form = m_ui->GetUIForm(FormAsset("LoadForm"));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->UIGroup()->Name(), "Main");

    m_procedures.GetProcedure<ProcedureGameLoad>()->ChangeProcedure<StubNext>();
    EXPECT_EQ(Forms("form_close"), std::vector<std::string>{"LoadForm"});
    EXPECT_FALSE(m_ui->HasUIForm(FormAsset("LoadForm")));
}

}  // namespace

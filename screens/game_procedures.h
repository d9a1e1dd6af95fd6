#pragma once
// The game's three procedures: load (the loading screen), menu, and play (one run in a level scene). The load
// procedure opens the loading form on entry and closes it on leave; the loading form is the last start-up file,
// so a form that can not open (no "UIForm" row for it, a template missing or broken) stops the start-up with
// status 1 as the other start-up files do. Its set-up (run once, when the procedure machine is made) launches
// the SDK and listens for the SDK being ready. The other screens and the music come with the game flow.
#include "framework/core/event_manager.h"
#include "screens/procedure_extend.h"

#include <string>

class ProcedureGameLoad : public ProcedureExtend {
public:
    void OnInit(fw::ProcedureOwner& owner) override;
    void OnEnter(fw::ProcedureOwner& owner) override;
    void OnLeave(fw::ProcedureOwner& owner, bool isShutdown) override;

    void OnOpenUIFormFailure(const fw::UserData& sender, const fw::GameEventArgs& e);

private:
    void OpenLoadForm();

    std::string m_loadFormAsset;  // the loading form's full asset name while its opening may still fail
};

class ProcedureGameMenu : public ProcedureExtend {};

class ProcedureGamePlay : public ProcedureExtend {};

// Registers the game's procedures and publishes the load procedure to the shell's scene hand-over.
void RegisterGameProcedures();

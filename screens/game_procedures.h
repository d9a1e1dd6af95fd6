#pragma once
// The game's three procedures: load (the loading screen), menu, and play (one run in a level scene). The load
// procedure opens the loading form on entry and closes it on leave; the other screens, the music and the SDK
// launch come with the game flow.
#include "screens/procedure_extend.h"

class ProcedureGameLoad : public ProcedureExtend {
public:
    void OnInit(fw::ProcedureOwner& owner) override;
    void OnEnter(fw::ProcedureOwner& owner) override;
    void OnLeave(fw::ProcedureOwner& owner, bool isShutdown) override;
};

class ProcedureGameMenu : public ProcedureExtend {};

class ProcedureGamePlay : public ProcedureExtend {};

// Registers the game's procedures and publishes the load procedure to the shell's scene hand-over.
void RegisterGameProcedures();

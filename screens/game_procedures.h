#pragma once
// The game's three procedures: load (the loading screen), menu, and play (one run in a level scene). The load
// procedure opens the loading form on entry and closes it on leave; the loading form is the last start-up file,
// so a form that can not open (no "UIForm" row for it, a template missing or broken) stops the start-up with
// status 1 as the other start-up files do. Its set-up (run once, when the procedure machine is made) launches
// the SDK and listens for the SDK being ready. The other screens and the music come with the game flow.
//
// The start-scene hook (the program's --scene): with a start scene set, the load procedure opens no loading form.
// On entry it does the save's load-or-defaults as the loading form would ("isSave" set: Load, else Def), takes
// the camera intro and the character choice as done (in memory only, nothing saved), and asks the scene loader
// (SceneMgr) for the scene, released at once. A map's scene name chooses that map (GameMgr::level, sceneName);
// any other name or a path plays as map 0 under the scene's own name. Once the level is in, the level controller
// exists and all 14 skins have loaded, the run starts: GameMgr::isGame, then the controller's GameLuanch. A
// scene file that cannot be read, or a scene that comes in without a level controller, ends the start-up with
// status 1.
#include "framework/core/event_manager.h"
#include "screens/procedure_extend.h"

#include <string>

class ProcedureGameLoad : public ProcedureExtend {
public:
    void OnInit(fw::ProcedureOwner& owner) override;
    void OnEnter(fw::ProcedureOwner& owner) override;
    void OnUpdate(fw::ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) override;
    void OnLeave(fw::ProcedureOwner& owner, bool isShutdown) override;

    void OnOpenUIFormFailure(const fw::UserData& sender, const fw::GameEventArgs& e);

private:
    // Where a start-scene run is on its way.
    enum class StartStep { None, Loading, WaitingForRun, Running };

    void OpenLoadForm();
    void StartInScene(const std::string& nameOrPath);
    void StartRunWhenReady();

    std::string m_loadFormAsset;  // the loading form's full asset name while its opening may still fail
    StartStep m_startStep = StartStep::None;
    std::string m_startScene;  // the start scene as given, for messages
};

class ProcedureGameMenu : public ProcedureExtend {};

class ProcedureGamePlay : public ProcedureExtend {};

// Registers the game's procedures and publishes the load procedure to the shell's scene hand-over.
void RegisterGameProcedures();

// The start scene of the hook above: a scene name (under the data root's Scenes) or a scene file's path; empty
// for the normal start. Read when the load procedure is entered; the program sets it before the boot scene loads.
void SetStartScene(std::string nameOrPath);
const std::string& StartScene();

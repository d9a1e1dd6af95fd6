#pragma once
// The game's process-wide state as one thing that can be put back, on top of the framework's, the SDK's and the
// engine's: the save model, the loaded game resources, GameMgr's run state and ad facade, the entity serial ids,
// the remembered music, the wall-clock source of the sign-in values and the published game load procedure. A program
// that starts over in the same process (a test after another test) calls ResetGameState first and sees what a
// fresh program sees; the kept scene singletons and GameEntry's components read null once their runtime is gone.
//
// Call it only while no eng::Runtime exists, as for fw::ResetFrameworkState, which it calls.
namespace Vostrel {

void ResetGameState();

}  // namespace Vostrel

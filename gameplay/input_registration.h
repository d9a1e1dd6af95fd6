#pragma once
// Registers the player's input and view components ("PlayerInput", "PlayerView") with their scene fields; part of
// the gameplay registration.
void RegisterInputComponents();

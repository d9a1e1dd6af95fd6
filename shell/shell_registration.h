#pragma once
// Registers what the shell contributes by name: its components for scene files, its start-up procedures,
// its data-row types, its localization helper and its object layers. Safe to call more than once.
namespace Vostrel {

void RegisterShell();

}  // namespace Vostrel

#pragma once
// Registers the gameplay components with their scene fields, so level scenes and templates can name them.
// Called once per runtime by the program's type registration; safe to call again.
void RegisterGameplayComponents();

#pragma once
// Vostrel::ProcedureBase: the base of the shell's five start-up procedures (launch, splash, resource
// initialisation, preload, scene hand-over). It adds nothing to the framework's procedure.
#include "framework/core/procedure_manager.h"

#include <string>

namespace Vostrel {

using ProcedureOwner = fw::ProcedureOwner;

class ProcedureBase : public fw::ProcedureBase {
public:
    ~ProcedureBase() override = default;
};

// Ends the start-up with an error: something it waits for failed, so it could never move on. Logs the asset
// and the reason and asks the program to quit with a non-zero status.
void StopStartup(const std::string& assetName, const std::string& reason);

}  // namespace Vostrel

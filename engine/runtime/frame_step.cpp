/*
 * Turns a phase into the text used by the frame order listing and the log line for a taken place.
 */
#include "engine/runtime/frame_step.h"

namespace eng {

std::string_view FramePhaseName(FramePhase phase) {
    switch (phase) {
        case FramePhase::Input: return "Input";
        case FramePhase::Network: return "Network";
        case FramePhase::Starts: return "Starts";
        case FramePhase::Update: return "Update";
        case FramePhase::Routines: return "Routines";
        case FramePhase::LateUpdate: return "LateUpdate";
        case FramePhase::Render: return "Render";
        case FramePhase::EndOfFrame: return "EndOfFrame";
        case FramePhase::SceneSteps: return "SceneSteps";
    }
    // Reached only by a value outside the enumerators, so the caller still gets printable text.
    return "?";
}

}  // namespace eng

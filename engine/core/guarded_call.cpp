#include "engine/core/guarded_call.h"

#include "engine/core/log.h"

namespace eng::detail {

void LogGuardedFailure(std::string_view context, const std::exception* error) noexcept {
    try {
        if (error) {
            Log::Error("{} threw: {}", context, error->what());
        } else {
            Log::Error("{} threw an unknown exception", context);
        }
    } catch (...) {
        // Logging itself failed (out of memory): nothing more can be said.
    }
}

void LogGuardedFailure(std::string (*describe)(const void* state), const void* state,
                       const std::exception* error) noexcept {
    try {
        LogGuardedFailure(describe(state), error);
    } catch (...) {
        // Making the context failed (out of memory): report the failure without it.
        LogGuardedFailure("A guarded call", error);
    }
}

}  // namespace eng::detail

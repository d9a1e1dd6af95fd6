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

}  // namespace eng::detail

/*
 * Asks eng::Application afresh on every call; neither answer is cached.
 */
#include "sdk/plat_utils.h"

#include "engine/core/application.h"

bool PlatUtils::isAndroid() {
    return eng::Application::RunningPlatform() == eng::Platform::Android;
}

bool PlatUtils::isDebug() {
    return eng::Application::IsEditor();
}

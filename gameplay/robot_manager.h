#pragma once
// RobotManager: the level's manager of the AI runners. Only what the level controller and the player call is
// here so far: the robots themselves, and with them these steps' work, arrive with the AI runners.
#include "engine/core/ref.h"
#include "engine/scene/component.h"

class RobotManager : public eng::Component {
public:
    // The manager of the loaded level, set when it wakes.
    static inline eng::Ref<RobotManager> instance;

    // Run start: enables the robots. Level complete: disables them. Run stop: recycles them.
    void Init();
    void Stop();
    void Recycle();

protected:
    void Awake() override;
    void OnDestroy() override;
};

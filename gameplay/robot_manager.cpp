#include "gameplay/robot_manager.h"

void RobotManager::Awake() {
    instance = this;
}

void RobotManager::OnDestroy() {
    if (instance == this) instance.Reset();
}

// The level has no robots to drive until the AI runners exist.
void RobotManager::Init() {}
void RobotManager::Stop() {}
void RobotManager::Recycle() {}

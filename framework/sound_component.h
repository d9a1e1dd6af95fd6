#pragma once
// The sound component: named sound groups with volume, mute and a number of agents. This step carries the
// group set-up of the boot scene; playing sounds comes with the audio platform.
#include "framework/framework_component.h"

#include <string>
#include <vector>

namespace fw {

struct SoundGroupDesc {
    std::string name;
    int agentCount = 1;     // sounds the group can play at once (1..32)
    float volume = 1.0f;    // 0..1
    bool mute = false;
};

class SoundComponent : public FrameworkComponent {
public:
    std::vector<SoundGroupDesc> soundGroups;

    bool HasSoundGroup(std::string_view name) const;
};

}  // namespace fw

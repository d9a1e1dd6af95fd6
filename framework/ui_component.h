#pragma once
// The UI component: named UI groups with a depth, into which forms open by asset name. This step carries the
// group set-up of the boot scene; opening, pooling and closing forms comes with the screens platform.
#include "framework/framework_component.h"

#include <string>
#include <vector>

namespace fw {

struct UIGroupDesc {
    std::string name;
    int depth = 0;
};

class UIComponent : public FrameworkComponent {
public:
    std::vector<UIGroupDesc> uiGroups;

    bool HasUIGroup(std::string_view name) const;
    int UIGroupCount() const { return static_cast<int>(uiGroups.size()); }
};

}  // namespace fw

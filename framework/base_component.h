#pragma once
// The framework's base component: framework-wide settings (editor resource mode, editor language, frame rate)
// and the once-per-frame tick of every framework module. It lives for the whole run, so the framework also uses
// it as the host of long-lived routines.
#include "framework/framework_component.h"

#include <string>

namespace fw {

class BaseComponent : public FrameworkComponent {
public:
    // Load assets straight from the data folder, without resource initialisation. Takes effect only when the
    // program runs as the editor.
    bool editorResourceMode = true;
    // The language the editor runs in, by name ("English", "ChineseSimplified").
    std::string editorLanguage = "English";
    // Frames per second in a window (1..240; default 60).
    int frameRate = 60;

    bool EditorResourceMode() const;

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace fw

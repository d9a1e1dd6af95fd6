#pragma once
// GameResources: what the game loads once at start and keeps for the whole run: the text and image
// localization assets and the 14 skin templates. One instance, made on first use. The loads complete on later
// frames; readers wait for textConfig and imageConfig to exist and for skins to hold all 14.
#include "engine/scene/template.h"
#include "shell/localization_assets.h"

#include <memory>
#include <string>
#include <vector>

class GameResources {
public:
    static GameResources& Instance();

    // The skin templates; in arrival order until the last arrives, then sorted by the number in their names so
    // that skins[i] is "Character_{i+1}_Prefab", the look of skin index i.
    std::vector<std::shared_ptr<const eng::Template>> skins;
    std::shared_ptr<const TextConfig> textConfig;
    std::shared_ptr<const ImageConfig> imageConfig;

    // Starts the loads (called once, by the preload procedure). A failed load ends the start-up with a message
    // naming the asset, since the procedures that wait for it would otherwise wait for ever.
    void LoadResources();

    // Reads every form template that the "UIForm" table names, so a form with a bad value ends the start-up as
    // any other start-up file does instead of failing when it first opens. Called by the scene-change procedure,
    // once the tables are loaded; FormsChecked() tells when every one has been read.
    void CheckForms();
    bool FormsChecked() const { return m_formsAsked && m_formsPending == 0; }

    // The number in a template name: the digits of the first "Character_<digits>_Prefab" in it, or 0 (saturating).
    static int SkinNumber(const std::string& templateName);
    // Appends one arrived skin; sorts the list once it is complete.
    void AddSkin(std::shared_ptr<const eng::Template> skin);

private:
    GameResources() = default;

    bool m_formsAsked = false;
    int m_formsPending = 0;
};

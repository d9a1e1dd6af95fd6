/*
 * Builds asset names by putting a short name into a fixed pattern for each kind of asset. Nothing
 * checks that the asset exists or that the name is non-empty, so a wrong name shows up only when
 * the asset is loaded. Configs, data tables and dictionaries also choose between a binary and a
 * text suffix.
 */
#include "shell/asset_utility.h"

#include "engine/core/log.h"
#include "engine/scene/template.h"
#include "framework/framework_component.h"
#include "framework/localization_component.h"

#include <fmt/format.h>

namespace Vostrel {
namespace {

std::string_view TextOrBytes(bool fromBytes, std::string_view textSuffix) {
    // The result is a view, so textSuffix must outlive its use; the callers here pass string
    // literals. The dot is left to their patterns.
    return fromBytes ? "bytes" : textSuffix;
}

}  // namespace

std::string AssetUtility::GetConfigAsset(std::string_view assetName, bool fromBytes) {
    // "Level" gives "Assets/GameMain/Configs/Level.bytes" when fromBytes is true and
    // "Assets/GameMain/Configs/Level.txt" when it is false.
    return fmt::format("Assets/GameMain/Configs/{0}.{1}", assetName, TextOrBytes(fromBytes, "txt"));
}

std::string AssetUtility::GetDataTableAsset(std::string_view assetName, bool fromBytes) {
    return fmt::format("Assets/GameMain/DataTables/{0}.{1}", assetName, TextOrBytes(fromBytes, "txt"));
}

std::string AssetUtility::GetDictionaryAsset(std::string_view assetName, bool fromBytes) {
    // Stays in force when there is no component, so a name is still returned, but it points into
    // the "Unspecified" folder.
    fw::Language language = fw::Language::Unspecified;
    if (auto* localization = fw::Framework::GetComponent<fw::LocalizationComponent>()) {
        language = localization->Language();
    } else {
        eng::Log::Error("Dictionary '{}': there is no localization component to give the language", assetName);
    }
    return GetDictionaryAsset(assetName, fromBytes, language);
}

std::string AssetUtility::GetDictionaryAsset(std::string_view assetName, bool fromBytes, fw::Language language) {
    // The text form is xml here, not txt as for configs and data tables.
    return fmt::format("Assets/GameMain/Localization/{0}/Dictionaries/{1}.{2}", fw::LanguageName(language),
                       assetName, TextOrBytes(fromBytes, "xml"));
}

std::string AssetUtility::GetSceneAsset(std::string_view assetName) {
    return fmt::format("Assets/GameMain/Scenes/{0}{1}", assetName, eng::kSceneFileSuffix);
}

std::string AssetUtility::GetMusicAsset(std::string_view assetName) {
    return fmt::format("Assets/GameMain/Music/{0}.ogg", assetName);
}

std::string AssetUtility::GetSoundAsset(std::string_view assetName) {
    // Only the folder is called Mp3; the files in it need the suffix .ogg.
    return fmt::format("Assets/GameMain/Mp3/{0}.ogg", assetName);
}

std::string AssetUtility::GetEntityAsset(std::string_view assetName) {
    return fmt::format("Assets/GameMain/Entities/{0}{1}", assetName, eng::kTemplateFileSuffix);
}

std::string AssetUtility::GetUIFormAsset(std::string_view assetName) {
    // Gives the same result as GetEntityAsset with "UI/" put before the name.
    return fmt::format("Assets/GameMain/Entities/UI/{0}{1}", assetName, eng::kTemplateFileSuffix);
}

std::string AssetUtility::GetFontAsset(std::string_view assetName) {
    return fmt::format("Assets/GameMain/Fonts/{0}.ttf", assetName);
}

std::string AssetUtility::GetPassXmlAsset(std::string_view assetName) {
    // Has no binary form, unlike GetConfigAsset.
    return fmt::format("Assets/GameMain/Configs/ConfigsPass/{0}.xml", assetName);
}

std::string AssetUtility::GetMaterialsAsset(std::string_view assetName) {
    // The prefix is added here, so callers pass "Red" and not "Material_Red", which would double
    // it.
    return fmt::format("Assets/GameMain/Materials/CarMaterials/Material_{0}{1}", assetName, kMaterialFileSuffix);
}

std::string AssetUtility::GetResAsset(std::string_view assetName) {
    // Adds no suffix: "Sdk/Panel.prefab" gives "Assets/GameMain/Res/Sdk/Panel.prefab".
    return fmt::format("Assets/GameMain/Res/{0}", assetName);
}

}  // namespace Vostrel

#pragma once
// Vostrel::AssetUtility: turns the short names the game uses (a table's name, a form's name, a row's AssetName)
// into full asset names under the asset root "Assets/GameMain/", with the folder and file suffix of each kind.
#include "framework/core/localization_manager.h"

#include <string>
#include <string_view>

namespace Vostrel {

class AssetUtility {
public:
    // The engine's suffix of material files.
    static constexpr std::string_view kMaterialFileSuffix = ".mat";

    // "Assets/GameMain/Configs/{name}.bytes" or ".txt".
    static std::string GetConfigAsset(std::string_view assetName, bool fromBytes);
    // "Assets/GameMain/DataTables/{name}.bytes" or ".txt".
    static std::string GetDataTableAsset(std::string_view assetName, bool fromBytes);
    // "Assets/GameMain/Localization/{language}/Dictionaries/{name}.bytes" or ".xml", for the localization
    // component's current language. Without a localization component the language is "Unspecified" (logged).
    static std::string GetDictionaryAsset(std::string_view assetName, bool fromBytes);
    // The same for a given language (its framework name, as LanguageName gives it).
    static std::string GetDictionaryAsset(std::string_view assetName, bool fromBytes, fw::Language language);
    // "Assets/GameMain/Scenes/{name}.scene.json".
    static std::string GetSceneAsset(std::string_view assetName);
    static std::string GetMusicAsset(std::string_view assetName);  // "Assets/GameMain/Music/{name}.ogg"
    static std::string GetSoundAsset(std::string_view assetName);  // "Assets/GameMain/Mp3/{name}.ogg"
    // "Assets/GameMain/Entities/{name}.prefab".
    static std::string GetEntityAsset(std::string_view assetName);
    // "Assets/GameMain/Entities/UI/{name}.prefab".
    static std::string GetUIFormAsset(std::string_view assetName);
    static std::string GetFontAsset(std::string_view assetName);  // "Assets/GameMain/Fonts/{name}.ttf"
    // "Assets/GameMain/Configs/ConfigsPass/{name}.xml".
    static std::string GetPassXmlAsset(std::string_view assetName);
    // "Assets/GameMain/Materials/CarMaterials/Material_{name}.mat".
    static std::string GetMaterialsAsset(std::string_view assetName);
    // "Assets/GameMain/Res/{path}"; the path carries its own file suffix.
    static std::string GetResAsset(std::string_view assetName);
};

}  // namespace Vostrel

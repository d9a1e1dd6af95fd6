/*
 * Checks the paths AssetUtility builds from a short asset name: a fixed root, a folder for the
 * kind, the name and an extension. Configs, data tables and dictionaries also take a flag that
 * switches between the text and the bytes extension. Dictionary paths contain a language as well,
 * given by the caller or looked up in the LocalizationComponent; the last two tests cover that
 * lookup with and without such a component.
 */
#include "shell/asset_utility.h"

#include "engine/core/log.h"
#include "engine/core/subsystems.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene_object.h"
#include "framework/localization_component.h"

#include <gtest/gtest.h>

namespace asset_utility_test {

using Vostrel::AssetUtility;

// Some paths do not follow from the method's name: sounds lie in Mp3 but end in .ogg, UI forms sit
// below Entities, materials gain the prefix "Material_", and GetResAsset adds no extension because
// the name brings its own.
TEST(AssetUtility, FormatsEveryKindUnderTheAssetRoot) {
    const std::pair<std::string, const char*> cases[] = {
        {AssetUtility::GetConfigAsset("DefaultConfig", false), "Assets/GameMain/Configs/DefaultConfig.txt"},
        {AssetUtility::GetConfigAsset("DefaultConfig", true), "Assets/GameMain/Configs/DefaultConfig.bytes"},
        {AssetUtility::GetDataTableAsset("UIForm", false), "Assets/GameMain/DataTables/UIForm.txt"},
        {AssetUtility::GetDataTableAsset("Sound", true), "Assets/GameMain/DataTables/Sound.bytes"},
        {AssetUtility::GetDictionaryAsset("Default", false, fw::Language::ChineseSimplified),
         "Assets/GameMain/Localization/ChineseSimplified/Dictionaries/Default.xml"},
        {AssetUtility::GetDictionaryAsset("Default", true, fw::Language::English),
         "Assets/GameMain/Localization/English/Dictionaries/Default.bytes"},
        {AssetUtility::GetSceneAsset("NewEasyParkour"), "Assets/GameMain/Scenes/NewEasyParkour.scene.json"},
        {AssetUtility::GetMusicAsset("bgm"), "Assets/GameMain/Music/bgm.ogg"},
        {AssetUtility::GetSoundAsset("click"), "Assets/GameMain/Mp3/click.ogg"},
        {AssetUtility::GetEntityAsset("Character_3_Prefab"), "Assets/GameMain/Entities/Character_3_Prefab.prefab"},
        {AssetUtility::GetUIFormAsset("GameForm"), "Assets/GameMain/Entities/UI/GameForm.prefab"},
        {AssetUtility::GetFontAsset("MainFont"), "Assets/GameMain/Fonts/MainFont.ttf"},
        {AssetUtility::GetPassXmlAsset("Pass1"), "Assets/GameMain/Configs/ConfigsPass/Pass1.xml"},
        {AssetUtility::GetMaterialsAsset("Red"), "Assets/GameMain/Materials/CarMaterials/Material_Red.mat"},
        {AssetUtility::GetResAsset("Skins/skin_1.png"), "Assets/GameMain/Res/Skins/skin_1.png"},
        // Braces in a name are text, not placeholders.
        {AssetUtility::GetSoundAsset("{1}"), "Assets/GameMain/Mp3/{1}.ogg"},
    };
    for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
}

TEST(AssetUtility, DictionaryTakesTheLocalizationComponentsLanguage) {
    eng::Runtime runtime;
    // The scene has to exist before the object is created, and the runtime has to exist before its
    // scene manager is asked for.
    eng::Subsystems::Get<eng::SceneManager>().CreateScene("Test");
    auto* localization = eng::SceneObject::Create("Framework")->AddComponent<fw::LocalizationComponent>();
    // French is named nowhere else in these tests, so the folder in the path can only come from
    // the component.
    localization->SetLanguage(fw::Language::French);
    EXPECT_EQ(AssetUtility::GetDictionaryAsset("Default", false),
              "Assets/GameMain/Localization/French/Dictionaries/Default.xml");
}

TEST(AssetUtility, DictionaryWithoutALocalizationComponentIsLogged) {
    eng::LogCapture log;
    // A missing component is no hard failure: the caller still gets a complete path, with
    // "Unspecified" in the language's place, and the logged error names the dictionary.
    EXPECT_EQ(AssetUtility::GetDictionaryAsset("Default", true),
              "Assets/GameMain/Localization/Unspecified/Dictionaries/Default.bytes");
    EXPECT_TRUE(log.Contains("Default", eng::LogLevel::Error));
}

}  // namespace asset_utility_test

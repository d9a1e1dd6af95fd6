/*
 * Starts the loads of the text and image configs and the skin templates, and checks the UI forms
 * by loading each one named in the "UIForm" table. LoadResources needs the resource manager and
 * CheckForms needs the loaded table, and each stops start-up when its source is absent. Results
 * come back through callbacks that write into this object. Skins are collected until the set is
 * complete and then sorted, while a counter tracks the forms still being loaded.
 */
#include "shell/game_resources.h"

#include "engine/core/log.h"
#include "framework/data_table_component.h"
#include "framework/resource_component.h"
#include "shell/asset_utility.h"
#include "shell/data_rows.h"
#include "shell/game_entry.h"
#include "shell/procedure_base.h"
#include "shell/save_data.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <string_view>

namespace {

// Builds the failure handler shared by the loads below: it reports the asset, then stops start-up.
// It captures nothing, so it may outlive the method that asked for it.
decltype(fw::LoadAssetCallbacks::failure) StopOnFailure() {
    return [](const std::string& assetName, fw::LoadResourceStatus, const std::string& error, const fw::UserData&) {
        fw::ReportAssetFailure(assetName, error);
        Vostrel::StopStartup(assetName, error);
    };
}

}  // namespace

GameResources& GameResources::Instance() {
    static GameResources instance;
    return instance;
}

void GameResources::ResetInstance() {
    // Assigns over the same object, so references obtained from Instance() earlier stay valid and
    // see the cleared state.
    Instance() = GameResources();
}

// Gives the number in the first "Character_<digits>_Prefab" found anywhere in the name:
// "Character_12_Prefab" gives 12. A name without that shape gives 0 and so sorts ahead of the
// numbered skins.
int GameResources::SkinNumber(const std::string& templateName) {
    static constexpr std::string_view kHead = "Character_";
    static constexpr std::string_view kTail = "_Prefab";
    const std::string_view name = templateName;
    // A hit without digits or without the tail moves the search on:
    // "Character_x_Character_3_Prefab" fails at the first head and gives 3 at the second.
    for (std::size_t at = name.find(kHead); at != std::string_view::npos; at = name.find(kHead, at + 1)) {
        std::size_t end = at + kHead.size();
        while (end < name.size() && name[end] >= '0' && name[end] <= '9') ++end;
        const std::string_view digits = name.substr(at + kHead.size(), end - at - kHead.size());
        if (digits.empty() || name.substr(end, kTail.size()) != kTail) continue;
        long long value = 0;
        for (char c : digits) {
            value = value * 10 + (c - '0');
            // Checked after each digit, so the long long cannot overflow however many digits
            // follow.
            if (value > INT_MAX) return INT_MAX;
        }
        return static_cast<int>(value);
    }
    return 0;
}

void GameResources::AddSkin(std::shared_ptr<const eng::Template> skin) {
    skins.push_back(std::move(skin));
    // Until the set is complete, the list is in order of arrival. Sorting by number puts skin 2
    // before skin 10, which sorting by text would not.
    if (static_cast<int>(skins.size()) == SaveData::kSkinCount) {
        std::stable_sort(skins.begin(), skins.end(), [](const auto& a, const auto& b) {
            return SkinNumber(a->name) < SkinNumber(b->name);
        });
    }
}

void GameResources::LoadResources() {
    fw::ResourceManager* found = fw::Resources();
    if (!found) {
        Vostrel::StopStartup("Assets/GameMain/Res", std::string(fw::kNoResourceManager));
        return;
    }
    fw::ResourceManager& resources = *found;
    // The resolver refers to the manager and is copied into both parsers, so the manager must
    // outlive them. A name that cannot be resolved reaches the parser as an empty path, and the
    // reason is dropped.
    auto resolver = [&resources](const std::string& name) {
        std::string ignored;
        return resources.ResolveAssetPath(name, &ignored).value_or(std::filesystem::path());
    };
    // Each parser is registered before the first load of its type is requested.
    resources.RegisterAssetType<TextConfig>(
        [resolver](const std::filesystem::path& file, std::string bytes, std::string* error) {
            return ParseTextConfig(bytes, file.string(), resolver, error);
        });
    resources.RegisterAssetType<ImageConfig>(
        [resolver](const std::filesystem::path& file, std::string bytes, std::string* error) {
            return ParseImageConfig(bytes, file.string(), resolver, error);
        });

    fw::LoadAssetCallbacks text;
    text.success = [this](const std::string&, std::shared_ptr<fw::Asset> asset, float, const fw::UserData&) {
        textConfig = std::dynamic_pointer_cast<const TextConfig>(asset);
    };
    text.failure = StopOnFailure();
    resources.LoadAsset<TextConfig>(Vostrel::AssetUtility::GetResAsset("Localization/TextData.json"), 0, text, {});

    fw::LoadAssetCallbacks image;
    image.success = [this](const std::string&, std::shared_ptr<fw::Asset> asset, float, const fw::UserData&) {
        imageConfig = std::dynamic_pointer_cast<const ImageConfig>(asset);
    };
    image.failure = StopOnFailure();
    resources.LoadAsset<ImageConfig>(Vostrel::AssetUtility::GetResAsset("Localization/ImageData.json"), 0, image, {});

    // One load for each number from 1 to kSkinCount, so AddSkin reaches its full count, and sorts,
    // only when each of them has succeeded.
    for (int n = 1; n <= SaveData::kSkinCount; ++n) {
        fw::LoadAssetCallbacks skin;
        skin.success = [this](const std::string&, std::shared_ptr<fw::Asset> asset, float, const fw::UserData&) {
            auto loaded = std::dynamic_pointer_cast<const fw::TemplateAsset>(asset);
            // This shared pointer points at the template inside the asset but shares ownership of
            // the whole asset, which therefore lives as long as the skin does.
            if (loaded) AddSkin(std::shared_ptr<const eng::Template>(loaded, &loaded->value));
        };
        skin.failure = StopOnFailure();
        std::string name = fmt::format("Skin/Character_{0}_Prefab{1}", n, eng::kTemplateFileSuffix);
        resources.LoadAsset<fw::TemplateAsset>(Vostrel::AssetUtility::GetResAsset(name), 0, skin, {});
    }
}

void GameResources::CheckForms() {
    fw::DataTableComponent* dataTables = Vostrel::GameEntry::DataTable();
    auto* table = dataTables ? dataTables->GetDataTable<Vostrel::DRUIForm>() : nullptr;
    if (!table) {
        // The forms stay unchecked, so the hand-over never goes on to a start-up that has already stopped.
        Vostrel::StopStartup("UIForm", "the \"UIForm\" data table is not loaded, so the forms cannot be checked");
        return;
    }
    // Tells "no forms pending because none were asked for yet" from "all of them loaded", since
    // the counter is 0 in both cases.
    m_formsAsked = true;
    for (const Vostrel::DRUIForm* row : table->GetAllDataRows()) {
        // Raised before the load starts, so a load that succeeds within the call brings it back to
        // 0 and not to -1. A failed load stays counted.
        ++m_formsPending;
        fw::LoadAssetCallbacks form;
        form.success = [this](const std::string&, std::shared_ptr<fw::Asset>, float, const fw::UserData&) {
            --m_formsPending;
        };
        form.failure = StopOnFailure();
        fw::LoadThroughResources(Vostrel::AssetUtility::GetUIFormAsset(row->AssetName()), typeid(fw::TemplateAsset), 0,
                                 form);
    }
}

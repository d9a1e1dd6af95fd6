/*
 * Moves the save model between its public fields and the framework's settings store. LoadOrDef
 * picks the direction at launch: Load fills the fields from the store, Def fills the store from
 * the fields. Both go through the typed Get and Set templates, which end in the key functions
 * below, and these ask Store() for the settings component on every call. Without a component,
 * reads give the type's default and writes are dropped, with an error logged.
 */
#include "shell/save_data.h"

#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "framework/setting_component.h"
#include "shell/game_entry.h"

#include <fmt/format.h>

#include <charconv>

namespace {

fw::SettingComponent* Store() {
    fw::SettingComponent* store = Vostrel::GameEntry::Setting();
    if (!store) eng::Log::Error("The save model has no settings store to work on");
    return store;
}

// Index 0 with "skin{0}" gives "skin1". The pattern arrives as a function argument, so
// fmt::runtime is needed to have it parsed at run time.
std::string Key(const char* pattern, int index) {
    return fmt::format(fmt::runtime(pattern), index + 1);
}

}  // namespace

SaveData& SaveData::Instance() {
    static SaveData instance;
    return instance;
}

// Assigns over the existing object, so references obtained from Instance() earlier stay valid and
// see the fresh values.
void SaveData::ResetInstance() {
    Instance() = SaveData();
}

// Replacements for bad values go into the fields only; the store keeps what it had until that key
// is next set. With 14 skins, a saved 13 is kept and 14 becomes 0.
void SaveData::Load() {
    isCameraAnimation = Get<bool>("cameraAnimation");
    isSelectCharacter = Get<bool>("selectCharacter");
    curSkin = Get<int>("curSkin");
    if (curSkin < 0 || curSkin >= kSkinCount) {
        eng::Log::Warn("The saved skin index {} is outside 0..{}; the first skin is used", curSkin, kSkinCount - 1);
        curSkin = 0;
    }
    coin = Get<int>("coin");
    if (coin < 0) {
        eng::Log::Warn("The saved coin total {} is negative; 0 is used", coin);
        coin = 0;
    }
    sfx = Get<bool>("sfx");
    music = Get<bool>("music");
    vibra = Get<bool>("vibra");
    for (int i = 0; i < kSkinCount; ++i) skinUnlock[static_cast<std::size_t>(i)] = Get<bool>(Key("skin{0}", i));
    for (int i = 0; i < kMapCount; ++i) {
        const auto n = static_cast<std::size_t>(i);
        levelProgress[n] = Get<int>(Key("levelProgress{0}", i));
        if (levelProgress[n] < 0) {
            eng::Log::Warn("The saved progress {} of map {} is negative; 0 is used", levelProgress[n], i + 1);
            levelProgress[n] = 0;
        }
        levelCoin[n] = Get<int>(Key("levelCoin{0}", i));
        if (levelCoin[n] < 0) {
            eng::Log::Warn("The saved coin count {} of map {} is negative; 0 is used", levelCoin[n], i + 1);
            levelCoin[n] = 0;
        }
        levelUnlock[n] = Get<bool>(Key("levelUnlock{0}", i));
    }
}

// Neither branch writes "isSave", so Def runs again on each launch until that key is set
// elsewhere.
void SaveData::LoadOrDef() {
    isSave = Get<bool>("isSave");
    if (isSave) {
        Load();
    } else {
        Def();
    }
}

// The skin, progress and coin arrays are not assigned here but written as the fields hold them:
// false and 0 in a fresh instance. Of the maps, only the first is opened.
void SaveData::Def() {
    sfx = music = vibra = true;
    isCameraAnimation = isSelectCharacter = false;
    curSkin = coin = 0;
    levelUnlock[0] = true;
    Set<bool>("cameraAnimation", isCameraAnimation);
    Set<bool>("selectCharacter", isSelectCharacter);
    Set<int>("curSkin", curSkin);
    Set<int>("coin", coin);
    Set<bool>("sfx", sfx);
    Set<bool>("music", music);
    Set<bool>("vibra", vibra);
    for (int i = 0; i < kSkinCount; ++i) Set<bool>(Key("skin{0}", i), skinUnlock[static_cast<std::size_t>(i)]);
    for (int i = 0; i < kMapCount; ++i) {
        const auto n = static_cast<std::size_t>(i);
        Set<int>(Key("levelProgress{0}", i), levelProgress[n]);
        Set<int>(Key("levelCoin{0}", i), levelCoin[n]);
        Set<bool>(Key("levelUnlock{0}", i), levelUnlock[n]);
    }
}

bool SaveData::GetBoolKey(const std::string& key) const {
    auto* store = Store();
    return store ? store->GetBool(key) : false;
}

int SaveData::GetIntKey(const std::string& key) const {
    auto* store = Store();
    return store ? store->GetInt(key) : 0;
}

float SaveData::GetFloatKey(const std::string& key) const {
    auto* store = Store();
    return store ? store->GetFloat(key) : 0.0f;
}

std::string SaveData::GetStringKey(const std::string& key) const {
    auto* store = Store();
    return store ? store->GetString(key) : std::string();
}

void SaveData::SetBoolKey(const std::string& key, bool value) {
    if (auto* store = Store()) store->SetBool(key, value);
}

void SaveData::SetIntKey(const std::string& key, int value) {
    if (auto* store = Store()) store->SetInt(key, value);
}

void SaveData::SetFloatKey(const std::string& key, float value) {
    // Stored as the value its shortest text form reads back as, so a float survives the trip exactly.
    std::string text = fmt::format("{}", value);
    // Starting from value matters, as from_chars leaves its target untouched when it cannot parse.
    float parsed = value;
    std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (auto* store = Store()) store->SetFloat(key, parsed);
}

void SaveData::SetStringKey(const std::string& key, const std::string& value) {
    if (auto* store = Store()) store->SetString(key, value);
}

// Saves the whole store; key only labels the trace entry. Set calls this after the write, so the
// new value is included.
void SaveData::SaveStore(const std::string& key) {
    auto* store = Store();
    if (!store) return;
    store->Save();
    eng::Trace::Write("setting_saved", {{"key", key}});
}

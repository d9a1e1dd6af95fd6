#pragma once
// SaveData: the save model. One instance, made on first use; its public fields mirror the saved keys of the
// framework's settings store. Load copies the store into the fields, Def writes the defaults, and every Set
// saves the store at once. Keys count maps and skins from 1 ("skin1".."skin14", "levelProgress1".."3"); the
// arrays count from 0.
#include <array>
#include <string>
#include <type_traits>

class SaveData {
public:
    static constexpr int kSkinCount = 14;
    static constexpr int kMapCount = 3;

    bool isSave = false;
    bool isCameraAnimation = false;
    bool isSelectCharacter = false;
    int curSkin = 0;
    int coin = 0;
    bool sfx = true;
    bool music = true;
    bool vibra = true;
    std::array<bool, kSkinCount> skinUnlock{};
    std::array<int, kMapCount> levelProgress{};
    std::array<int, kMapCount> levelCoin{};
    std::array<bool, kMapCount> levelUnlock{};

    static SaveData& Instance();
    // Puts the instance back to a freshly made one, for a program that starts over in the same process.
    static void ResetInstance();

    // Reads every key but "isSave" into its field. A skin index outside 0..13, or a negative progress or coin
    // count, is replaced by its default with a warning (a damaged or edited store must not index out of range).
    void Load();
    // Writes the defaults: 30 keys, each saved at once; "isSave" is left alone.
    void Def();
    // What every launch does before the menu: reads "isSave" into its field, then Load when it is set (the first
    // game has been started once), otherwise Def.
    void LoadOrDef();

    // The store's typed read for bool, int, float and std::string (absent: false, 0, 0, ""); T's default for any
    // other type, without touching the store.
    template <class T>
    T Get(const std::string& key) const;
    // The store's typed write for bool, int, float and std::string (nothing for another type); then the store
    // is saved, in every case.
    template <class T>
    void Set(const std::string& key, T value);

private:
    SaveData() = default;
    bool GetBoolKey(const std::string& key) const;
    int GetIntKey(const std::string& key) const;
    float GetFloatKey(const std::string& key) const;
    std::string GetStringKey(const std::string& key) const;
    void SetBoolKey(const std::string& key, bool value);
    void SetIntKey(const std::string& key, int value);
    void SetFloatKey(const std::string& key, float value);
    void SetStringKey(const std::string& key, const std::string& value);
    void SaveStore(const std::string& key);
};

template <class T>
T SaveData::Get(const std::string& key) const {
    if constexpr (std::is_same_v<T, bool>) {
        return GetBoolKey(key);
    } else if constexpr (std::is_same_v<T, int>) {
        return GetIntKey(key);
    } else if constexpr (std::is_same_v<T, float>) {
        return GetFloatKey(key);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return GetStringKey(key);
    } else {
        return T{};
    }
}

template <class T>
void SaveData::Set(const std::string& key, T value) {
    if constexpr (std::is_same_v<T, bool>) {
        SetBoolKey(key, value);
    } else if constexpr (std::is_same_v<T, int>) {
        SetIntKey(key, value);
    } else if constexpr (std::is_same_v<T, float>) {
        SetFloatKey(key, value);
    } else if constexpr (std::is_convertible_v<T, std::string>) {
        SetStringKey(key, std::string(value));
    }
    SaveStore(key);
}

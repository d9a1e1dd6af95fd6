#pragma once
// The two localization assets the forms take their texts, fonts and sprites from. Both are authored JSON
// files under Res/Localization; fonts and sprites are held as asset names ("Assets/GameMain/Fonts/x.ttf"),
// checked to exist when the asset loads.
#include "framework/core/asset.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct TextDataChildInfo {
    std::string childPath;  // a child below the form's root object, segments separated by "/"
    std::string str;        // the text shown there
    int font = 0;           // index into TextConfig::fontAssets
};

struct TextDataBaseInfo {
    std::string baseObj;  // the form template the entries belong to (kept with the data, not read)
    std::vector<TextDataChildInfo> childInfos;
};

struct ImageDataChildInfo {
    std::string childPath;
    std::string sprite;  // asset name of the picture
};

struct ImageDataBaseInfo {
    std::string baseObj;
    std::vector<ImageDataChildInfo> childInfos;
};

struct TextConfig : fw::Asset {
    std::vector<std::string> fontAssets;
    TextDataBaseInfo menuInfo;
    std::string strOnline;
    std::string strMap1Lock;
    std::string strMap2Lock;
    std::string strMapSoom;
    TextDataBaseInfo selectCharacterInfo;
    TextDataBaseInfo gameInfo;
    TextDataBaseInfo setInfo;
    TextDataBaseInfo gameWinInfo;
    TextDataBaseInfo skinInfo;
    std::string strSkinNeetCoin;
    std::string strSkinAd;
};

struct ImageConfig : fw::Asset {
    ImageDataBaseInfo loadInfo;
    ImageDataBaseInfo gameInfo;
    ImageDataBaseInfo setInfo;
    ImageDataBaseInfo gameWinInfo;
    ImageDataBaseInfo skinInfo;
    std::string locked;
};

// Parse the assets' JSON. `resolve` maps an asset name to its file (empty when it escapes the data folder);
// every font and sprite named must exist. Errors name the file, the field and what was expected.
using AssetPathResolver = std::function<std::filesystem::path(const std::string& assetName)>;
std::shared_ptr<TextConfig> ParseTextConfig(std::string_view json, const std::string& file,
                                            const AssetPathResolver& resolve, std::string* error);
std::shared_ptr<ImageConfig> ParseImageConfig(std::string_view json, const std::string& file,
                                              const AssetPathResolver& resolve, std::string* error);
